/*
 * Places hand-made craft in the unit table, runs target choice, the whole AI update or the pilot
 * alone, and compares the targets, states, timers and control bits left behind. In a full update
 * the target comes first, then the aim error toward it, and the pilot turns both into requests;
 * nothing here moves a craft, so tests change positions and headings themselves. Requests stay set
 * until cleared, which is why controls go back to 0 between updates. Headings are degrees
 * clockwise from up, and y grows downward. Aim carries random noise, so aim checks use tolerances.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ai_fixture.h"
#include "world/geometry.h"

namespace ai_test {
namespace {

using AiTargets = Ai;

TEST_F(AiTargets, RolePicksTheKindOfTargetBeforeTheNearest) {
  struct c {
    int role_type;
    bool bomber_present;
    int want;  // slot, or 0 for none
  } cases[] = {
      {INTERCEPTOR, true, 3},   // the bomber, though the fighter is nearer
      {INTERCEPTOR, false, 2},  // no bomber: the nearest air unit
      {SUPERIORITY, true, 2},   // fighters first
      {FIGHTER, true, 2},       // the nearest
      {NO_ROLE, true, 0},       // never searches
  };
  for (const c& k : cases) {
    // Slot 3 is filled only when the case has a bomber, so without this wipe the bomber of the
    // first case would still be there in the second and be chosen again.
    std::memset(units, 0, sizeof units);
    unit& me = place(1, k.role_type, 0, 1000, 1000);
    place(2, FIGHTER, 1, 1200, 1000);
    if (k.bomber_present) place(3, BOMBER, 1, 2500, 1000);
    place(4, FIGHTER, 0, 1050, 1000);  // own team: never a target
    choose_ai_target(me);
    EXPECT_EQ(me.ai_target, k.want ? &units[k.want] : nullptr) << k.role_type << " " << k.bomber_present;
    // The condition groups as (want or role is not NO_ROLE) ? 120 : 0. A search starts the
    // 120-tick wait, while NO_ROLE leaves the timer at 0.
    EXPECT_EQ(me.ai_retarget_timer, k.want || k.role_type != NO_ROLE ? 120 : 0);
  }
}

TEST_F(AiTargets, KeepsItsTargetUntilTheTimerRunsOut) {
  unit& me = place(1, FIGHTER, 0, 1000, 1000);
  place(2, FIGHTER, 1, 1500, 1000);
  choose_ai_target(me);
  ASSERT_EQ(me.ai_target, &units[2]);
  place(3, FIGHTER, 1, 1100, 1000);  // nearer, but the search waits
  // Two calls count the timer 2, 1, 0 without searching. Only the third call starts at 0, so it
  // compares distances, takes slot 3 at 100 px over slot 2 at 500 px and sets the timer back to
  // 120.
  me.ai_retarget_timer = 2;
  choose_ai_target(me);
  choose_ai_target(me);
  EXPECT_EQ(me.ai_target, &units[2]);
  EXPECT_EQ(me.ai_retarget_timer, 0);
  choose_ai_target(me);
  EXPECT_EQ(me.ai_target, &units[3]);
  EXPECT_EQ(me.ai_retarget_timer, 120);
}

TEST_F(AiTargets, TargetOutOfFuelIsDroppedAtOnceAndThePlanePullsUp) {
  unit& me = place(1, FIGHTER, 0, 1000, 1000, 90);
  unit& enemy = place(2, FIGHTER, 1, 1500, 1000);
  update_ai();
  ASSERT_EQ(me.ai_target, &enemy);
  enemy.stalled = 255;
  // With 1 left, the next update only counts down to 0 and does not search, so the lost target
  // must come from the check of the target itself.
  me.ai_retarget_timer = 1;
  update_ai();
  EXPECT_EQ(me.ai_target, nullptr);
  EXPECT_EQ(me.ai_state, 2);
  EXPECT_EQ(me.ai_state_timer, 3);
  // Heading 90 lies in the right half of the circle, so the pull-up heading is 60, as in the "dive
  // right" case below; the left half gets 300.
  EXPECT_EQ(me.ai_wanted_angle, 60);
  EXPECT_EQ(me.ai_retarget_timer, 0);
  enemy.stalled = 0;
  me.controls = 0;
  update_ai();  // the timer has run out: the next search finds it again
  EXPECT_EQ(me.ai_target, &enemy);
}

TEST_F(Ai, AimErrorIsTheWrappedDifferenceToTheLeadBearing) {
  unit& me = place(1, FIGHTER, 0, 1000, 1000, 350);
  // The offsets are sin 10 = 0.17365 and cos 10 = 0.98481 times 2000 px, about 347 px right and
  // 1970 px up. The target stands still, so the lead point is the target itself.
  place(2, FIGHTER, 1, 1000 + 2000 * 0.17365f, 1000 - 2000 * 0.98481f, 0, 0);  // 10 degrees, far off
  update_ai();
  EXPECT_NEAR(me.ai_aim_angle, 10, 2);
  // The plain difference is 10 - 350 = -340, which wraps to +20. A positive error means clockwise,
  // so the request is right and the turn direction is -1.
  EXPECT_NEAR(me.ai_aim_error, 20, 2);  // clockwise across north
  EXPECT_TRUE(me.controls & CONTROL_RIGHT);
  EXPECT_EQ(me.ai_turn_dir, -1);
}

TEST_F(Ai, EnemyBehindMakesAWingedPlaneTurnOverTheTop) {
  unit& me = place(1, FIGHTER, 0, 2000, 1000, 90);
  place(2, FIGHTER, 1, 1000, 1000, 90, 0);  // 1000 px behind
  update_ai();
  EXPECT_EQ(me.ai_state, 1);
  // The target bears 270 from a heading of 90, half a circle away, so both ways round are equally
  // long. Direction 1 is anticlockwise, from 90 up through 0 to 270, which keeps the nose above
  // the horizon.
  EXPECT_EQ(me.ai_turn_dir, 1);
  EXPECT_EQ(me.controls & (CONTROL_LEFT | CONTROL_RIGHT), CONTROL_LEFT);
  EXPECT_NEAR(me.ai_wanted_angle, 270, 3);

  // Still far off: it keeps turning.
  me.controls = 0;
  // From 20 to a wanted heading near 270 there are still about 110 degrees to go.
  me.angle = 20;
  update_ai();
  EXPECT_EQ(me.ai_state, 1);
  EXPECT_TRUE(me.controls & CONTROL_LEFT);

  // Within 2 degrees of the wanted heading: back to pursuit.
  me.angle = float(me.ai_wanted_angle) + 1.5f;
  me.ai_retarget_timer = 100;
  update_ai();
  EXPECT_EQ(me.ai_state, 0);
  EXPECT_EQ(me.ai_turn_dir, 0);
}

TEST_F(Ai, LongTurnEndsOnceTheAimErrorIsWithin49) {
  unit& me = place(1, FIGHTER, 0, 2000, 1000, 90);
  place(2, FIGHTER, 1, 1000, 1000, 90, 0);
  update_ai();
  ASSERT_EQ(me.ai_state, 1);
  // The target bears 270, so at heading 300 the aim error is about -30, inside 49. The wanted
  // heading of 0 is 60 degrees away, so the heading test cannot be what ends the turn.
  me.ai_wanted_angle = 0;  // far from the heading below
  me.angle = 300;          // about 30 degrees off the aim
  update_ai();
  EXPECT_EQ(me.ai_state, 0);
  // Ending by aim error keeps the direction, while ending by heading, as in the test above, clears
  // it to 0.
  EXPECT_EQ(me.ai_turn_dir, 1);  // kept
}

TEST_F(Ai, SpaceCraftTurnsMostlyTowardTheTargetsSide) {
  int toward = 0;
  // The side is drawn at random, so the test counts over 400 fresh starts. The bounds of 240 and
  // 320 are 60 and 80 percent.
  for (int i = 0; i < 400; i++) {
    std::memset(units, 0, sizeof units);
    unit& me = place(1, SPACE, 0, 2000, 1000, 90);
    place(2, FIGHTER, 1, 1000, 1100, 90, 0);  // behind and a little below: clockwise side
    update_ai();
    ASSERT_EQ(me.ai_state, 1);
    // Positive error goes with direction -1 and negative with 1; these two lines count the turns
    // that take the shorter way, whichever side the noisy aim falls on.
    if (me.ai_aim_error > 90 && me.ai_turn_dir == -1) toward++;
    if (me.ai_aim_error < -90 && me.ai_turn_dir == 1) toward++;
  }
  EXPECT_GT(toward, 240);
  EXPECT_LT(toward, 320);
}

// One start and the pilot's expected answer. The text also becomes the test's name, so it must
// stay unique once blanks and commas are replaced.
struct manoeuvre_case {
  const char* what;
  int type;
  float y, angle, speed;
  int state, timer, wanted;
  uint16_t bits;
};

class AiManoeuvres : public Ai, public ::testing::WithParamInterface<manoeuvre_case> {};

TEST_P(AiManoeuvres, FromAFixedStart) {
  const manoeuvre_case& k = GetParam();
  unit& me = place(1, k.type, 0, 1600, k.y, k.angle, k.speed);
  // A marker: cases that expect 100 show that no manoeuvre wrote a heading. The craft is alone in
  // the world, so no target can influence the result either.
  me.ai_wanted_angle = 100;
  update_ai();
  EXPECT_EQ(me.ai_state, k.state);
  EXPECT_EQ(me.ai_state_timer, k.timer);
  EXPECT_EQ(me.ai_wanted_angle, k.wanted);
  EXPECT_EQ(me.controls, k.bits);
}

// Ground from y 2896; 4 x 20 = 80 px probes, 40 x 4 = 160 px clearance.
INSTANTIATE_TEST_SUITE_P(
    States, AiManoeuvres,
    ::testing::Values(
        manoeuvre_case{"cruising", FIGHTER, 1000, 90, 4, 0, 0, 100, 0},
        manoeuvre_case{"stall", FIGHTER, 1000, 90, 3, 3, 60, 90, CONTROL_LEFT | CONTROL_BOOST},
        manoeuvre_case{"stall left", FIGHTER, 1000, 200, 3, 3, 60, 270, CONTROL_RIGHT | CONTROL_BOOST},
        manoeuvre_case{"no stall in space", SPACE, 1000, 90, 3, 0, 0, 100, 0},
        manoeuvre_case{"dive right", FIGHTER, 2780, 170, 4, 2, 4, 60, CONTROL_LEFT},
        manoeuvre_case{"dive left", FIGHTER, 2780, 200, 4, 2, 4, 300, CONTROL_RIGHT},
        manoeuvre_case{"dive, high", FIGHTER, 2000, 170, 4, 0, 0, 100, 0},
        manoeuvre_case{"climb near ground", FIGHTER, 2870, 10, 4, 0, 0, 100, 0},
        manoeuvre_case{"ground clockwise", FIGHTER, 2850, 100, 4, 4, 3, 105, CONTROL_LEFT},
        manoeuvre_case{"ground anticlockwise", FIGHTER, 2850, 260, 4, 4, 3, 95, CONTROL_RIGHT},
        manoeuvre_case{"stall wins over ground", FIGHTER, 2850, 100, 3, 3, 60, 90, CONTROL_LEFT | CONTROL_BOOST}),
    [](const ::testing::TestParamInfo<manoeuvre_case>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "dive, high"
      // becomes "dive__high".
      std::string s = i.param.what;
      for (char& ch : s)
        if (ch == ' ' || ch == ',') ch = '_';
      return s;
    });

TEST_F(Ai, ManoeuvreEndsWhenItsTimerHasRunOut) {
  // At y 1000 with speed 5 the plane is clear of both the ground and the stall rule, so no new
  // manoeuvre can replace the one set by hand.
  unit& me = place(1, FIGHTER, 0, 1600, 1000, 90, 5);
  me.ai_state = 4;
  me.ai_turn_dir = -1;
  me.ai_wanted_angle = 92;
  me.ai_state_timer = 2;
  update_ai();
  EXPECT_EQ(me.ai_state, 4);
  EXPECT_EQ(me.ai_turn_dir, 0);  // within 3 degrees of the wanted heading
  // The turn still counts for this tick: direction -1 gives its right request although the
  // direction is cleared in the same update.
  EXPECT_EQ(me.controls, CONTROL_RIGHT);
  me.ai_state_timer = 0;
  me.controls = 0;
  update_ai();
  EXPECT_EQ(me.ai_state, 0);
}

// Fire decisions with the aim error set by hand (the pilot alone, no aim noise).
class AiFire : public Ai {
 protected:
  unit* me = nullptr;
  unit* enemy = nullptr;

  void SetUp() override {
    Ai::SetUp();
    me = &place(1, FIGHTER, 0, 1000, 1000, 90);
    enemy = &place(2, FIGHTER, 1, 1400, 1000, 90, 5);
    me->ai_target = enemy;
    me->ai_retarget_timer = 100;
  }
  // Runs the pilot once from state 0 with the given error and returns only the four fire bits, so
  // steering requests do not disturb the comparisons. Clearing the controls keeps the bits of an
  // earlier call out of the result.
  uint16_t fire(int aim_error) {
    me->controls = 0;
    me->ai_state = 0;
    me->ai_aim_error = int16_t(aim_error);
    pilot_plane(*me);
    return me->controls & (CONTROL_PF1 | CONTROL_PF2 | CONTROL_SF1 | CONTROL_SF2);
  }
};

TEST_F(AiFire, GunsFireWithinRangeAndNineDegrees) {
  me->weapon[0] = &weapon_types[GUN];
  me->weapon[1] = &weapon_types[CANNON];
  EXPECT_EQ(fire(9), CONTROL_PF1 | CONTROL_PF2);
  EXPECT_EQ(fire(-10), 0);
  enemy->ground_state = GROUND_AIRSTRIP;
  EXPECT_EQ(fire(0), 0);
  enemy->ground_state = GROUND_FLYING;
  // Only the centre moves, since range is measured to cx and cy.
  enemy->cx = 1600;  // 600 > range 500
  EXPECT_EQ(fire(0), 0);
  enemy->cx = 1400;
  me->stalled = 1;
  EXPECT_EQ(fire(0), 0);
  me->stalled = 0;
  // Both guns stay mounted, but the type now offers only the second slot, so the first gets no
  // request.
  unit_types[FIGHTER].slots = SLOT_PF2;
  EXPECT_EQ(fire(0), CONTROL_PF2);
}

TEST_F(AiFire, RearAspectMissileOnlyFromBehind) {
  me->weapon[2] = &weapon_types[REAR_MISSILE];
  me->ammo_sf1 = 2;
  enemy->angle = 270;  // head-on
  EXPECT_EQ(fire(0), 0);
  enemy->angle = 90;  // flying away: from behind
  EXPECT_EQ(fire(0), CONTROL_SF1);
  // An error of 5 would do for guns, which accept 9, but is too wide for this missile.
  EXPECT_EQ(fire(5), 0);
  enemy->cx = 1000 + 760;  // beyond 0.75 x 1000
  EXPECT_EQ(fire(0), 0);
  enemy->cx = 1000 + 140;  // too close
  EXPECT_EQ(fire(0), 0);
  enemy->cx = 1400;
  me->ammo_sf1 = 0;
  EXPECT_EQ(fire(0), 0);
}

TEST_F(AiFire, AirMissileNeedsAnAirTarget) {
  me->weapon[2] = &weapon_types[MISSILE];
  me->ammo_sf1 = 1;
  enemy->angle = 270;  // no rear-aspect rule
  EXPECT_EQ(fire(0), CONTROL_SF1);
  weapon_types[MISSILE].target_mask = 0x10;
  EXPECT_EQ(fire(0), 0);
}

TEST_F(AiFire, SameMissileInBothSlotsEmptiesTheFirstSlotFirst) {
  me->weapon[2] = me->weapon[3] = &weapon_types[MISSILE];
  me->ammo_sf1 = 1, me->ammo_sf2 = 1;
  EXPECT_EQ(fire(0), CONTROL_SF1);
  me->ammo_sf1 = 0;
  // Index 2 is the first missile slot. With the same missile in both, the second slot also waits
  // for the first one's cooldown.
  me->cooldown[2] = 5;  // slot 1 still cooling down
  EXPECT_EQ(fire(0), 0);
  me->cooldown[2] = 0;
  EXPECT_EQ(fire(0), CONTROL_SF2);
  // Different missiles fire side by side.
  me->weapon[3] = &weapon_types[REAR_MISSILE];
  // The pilot only requests fire and spends no ammunition, so the second slot still has its 1
  // round.
  me->ammo_sf1 = 1;
  enemy->angle = 90;
  EXPECT_EQ(fire(0), CONTROL_SF1 | CONTROL_SF2);
}

TEST_F(Ai, HelicopterGetsATargetAndAimButNoRequests) {
  unit& heli = place(1, HELI, 0, 1000, 1000, 90);
  // An armed helicopter with an enemy dead ahead at 200 px has every reason to fire, so empty
  // controls show that the pilot step was skipped. The aim tolerance is wide because noise weighs
  // more at short distance.
  heli.weapon[0] = &weapon_types[GUN];
  place(2, FIGHTER, 1, 1200, 1000, 90, 0);
  update_ai();
  EXPECT_EQ(heli.ai_target, &units[2]);
  EXPECT_NEAR(heli.ai_aim_angle, 90, 12);
  EXPECT_EQ(heli.controls, 0);
  EXPECT_EQ(heli.ai_state, 0);
}

TEST_F(Ai, HumanCraftAndTheLastSlotAreNeverFlown) {
  unit& human = place(1, FIGHTER, 0, 1000, 1000, 90, 2, false);  // slow enough to stall
  // Speed 2 would bring on the stall manoeuvre in a flown fighter, so state 0 shows that the pilot
  // left both craft alone.
  unit& last = place(UNIT_COUNT - 1, FIGHTER, 0, 1000, 1200, 90, 2);
  place(2, FIGHTER, 1, 1200, 1000, 90, 0);
  update_ai();
  for (const unit* u : {&human, &last}) {
    EXPECT_EQ(u->ai_target, nullptr);
    EXPECT_EQ(u->controls, 0);
    EXPECT_EQ(u->ai_state, 0);
    EXPECT_EQ(u->ai_retarget_timer, 0);
  }
}

TEST_F(Ai, BomberLeavesPastTheFarEdge) {
  BITMAP* pic = create_bitmap(61, 20);
  // Half of the 61 px picture is 30 px, so a bomber has left the map at width + 30 or at -30.
  // Standing exactly on that line does not count; half a pixel more does.
  const float edge = float(terrain_map->width_px + 30);
  unit& east = place(1, BOMBER, 0, edge, 1000, 90, 0.8f);
  east.sprite = pic;
  unit& west = place(2, BOMBER, 1, -30, 1000, 270, 0.8f);
  west.sprite = pic;
  add_turret(BOMBER, GUN);
  place(3, FIGHTER, 1, edge, 1050, 90, 0);
  logic_ticks = 20;
  update_ai();
  EXPECT_EQ(east.state, UNIT_ACTIVE);  // not past yet
  EXPECT_FLOAT_EQ(east.vx, 0.8f);
  EXPECT_FLOAT_EQ(west.vx, -0.8f);
  EXPECT_EQ(west.state, UNIT_ACTIVE);
  EXPECT_EQ(east.turrets[0].target, &units[3]);
  east.turrets[0].target = nullptr;
  east.x = edge + 0.5f;
  west.x = -30.5f;
  // Turrets search on multiples of 20, so 40 would find the fighter again if the removed bomber
  // still had its turrets served.
  logic_ticks = 40;
  update_ai();
  EXPECT_EQ(east.state, UNIT_DESTROYED);
  EXPECT_EQ(east.respawn_timer, 5000);
  EXPECT_EQ(west.state, UNIT_DESTROYED);
  EXPECT_EQ(east.turrets[0].target, nullptr);  // removed: no turret orders
  // Both bombers still point at the picture, so it may go only after the last update.
  destroy_bitmap(pic);
}

// The pilot and the turrets write only requests and their own bookkeeping.
TEST_F(Ai, WritesOnlyRequestsAndTargets) {
  add_turret(FIGHTER, GUN);
  unit& me = place(1, FIGHTER, 0, 1000, 1000, 90, 3);
  me.weapon[0] = &weapon_types[GUN];
  me.turrets[0].angle_min = -180, me.turrets[0].angle_max = 180;
  unit& enemy = place(2, FIGHTER, 1, 1300, 1000, 90, 5);
  enemy.turrets[0].angle_min = -180, enemy.turrets[0].angle_max = 180;
  static unit before[UNIT_COUNT];
  std::memcpy(before, units, sizeof units);
  // Ticks 0 to 40 take in three turret search ticks, 0, 20 and 40, and both odd and even ticks.
  for (int t = 0; t < 41; t++) {
    logic_ticks = t;
    update_ai();
  }
  // Clears the fields that the AI may write. It is applied to both copies, so a difference in any
  // other byte fails the comparison; a new field owned by the AI must be added here.
  auto forget = [](unit& u) {
    u.controls = 0;
    u.ai_state = 0;
    u.ai_target = nullptr;
    u.ai_wanted_angle = u.ai_turn_dir = u.ai_retarget_timer = u.ai_state_timer = u.ai_aim_angle =
        u.ai_aim_error = 0;
    for (turret& t : u.turrets) {
      t.target = nullptr;
      t.fire_request = t.turn_left = t.turn_right = 0;
    }
  };
  // Checked before the fields are cleared, to show that the AI really acted during the run.
  EXPECT_NE(me.controls, 0);
  EXPECT_EQ(me.turrets[0].target, &enemy);
  for (int i = 0; i < UNIT_COUNT; i++) {
    forget(units[i]);
    forget(before[i]);
  }
  EXPECT_EQ(std::memcmp(before, units, sizeof units), 0);
}

}  // namespace
}  // namespace ai_test
