/*
 * Checks how turrets pick targets, turn and ask to fire, and how a radar passes its target to a
 * launcher. A turret looks for targets on every twentieth tick and keeps its choice in between,
 * while aiming happens on each call. A radar sweeps and tries to lock on even ticks, then tracks
 * on each tick until it loses the target. The tests set the tick counter themselves, because the
 * result of a call depends on it. Turn and fire requests are 0 or 255 and stay until someone
 * clears them.
 */
#include <gtest/gtest.h>

#include "ai_fixture.h"
#include "world/geometry.h"

namespace ai_test {
namespace {

class AiTurrets : public Ai {
 protected:
  // A gun site of team 0 at (1000, 2000) with one all-round turret of the weapon.
  unit& site(int weapon_id, int mode = 0, int slot = 1) {
    // The turret belongs to the type, not the unit. Starting again from 0 keeps the weapon under
    // test in turret 0 when a test calls this repeatedly.
    unit_types[GUN_SITE].turret_count = 0;
    add_turret(GUN_SITE, weapon_id, mode);
    unit& s = place(slot, GUN_SITE, 0, 1000, 2000, 80, 0);
    s.turrets[0].angle_min = -180;
    s.turrets[0].angle_max = 180;
    return s;
  }
};

TEST_F(AiTurrets, TargetChoiceByWeapon) {
  struct c {
    int weapon;
    int want;  // slot
  } cases[] = {
      {GUN, 2},          // air: the nearest
      {CANNON, 4},       // naval first
      {NAVAL_GUN, 4},    // naval only
      {FLAK, 3},         // big aircraft first
      {UNLISTED, 0},     // never by itself
      {LAUNCHER_WEAPON, 0},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit& s = site(k.weapon);
    // From the site the fighter is about 224 px away, the ship 350 and the bomber 424. FLAK
    // therefore takes the farthest and CANNON passes over the nearest, which shows that kind comes
    // before distance.
    place(2, FIGHTER, 1, 1100, 1800);
    place(3, BOMBER, 1, 1300, 1700);
    place(4, SHIP, 1, 1350, 2000);
    logic_ticks = 40;
    aim_unit_turrets(s);
    EXPECT_EQ(s.turrets[0].target, k.want ? &units[k.want] : nullptr) << k.weapon;
  }
}

TEST_F(AiTurrets, SearchesEveryTwentyTicksWithinRange) {
  unit& s = site(GUN);
  unit& plane = place(2, FIGHTER, 1, 1000, 1450);  // 550 > range 500
  logic_ticks = 20;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, nullptr);
  // Now 400 px away and in range, but tick 21 is no multiple of 20, so the plane is found only at
  // 40.
  plane.y = plane.cy = 1600;
  logic_ticks = 21;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, nullptr);  // not a search tick
  logic_ticks = 40;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, &plane);
  // The target is kept between searches, then dropped once out of range.
  plane.y = plane.cy = 1000;
  logic_ticks = 41;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, &plane);
  logic_ticks = 60;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, nullptr);
}

TEST_F(AiTurrets, SearchKeepsToTheArcByMode) {
  unit& s = site(GUN, 1);
  // Heading 0 centres the arc of -30 to 30 on straight up.
  s.angle = 0;
  s.turrets[0].angle_min = -30;
  s.turrets[0].angle_max = 30;
  unit& plane = place(2, FIGHTER, 1, 1300, 2000);  // bearing 90: outside
  logic_ticks = 0;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, nullptr);
  // 50 px right and 300 px up is a bearing of about 9.5 degrees, inside the arc. The tick stays 0,
  // so this call searches as well.
  plane.x = plane.cx = 1050;
  plane.y = plane.cy = 1700;
  aim_unit_turrets(s);
  EXPECT_EQ(s.turrets[0].target, &plane);
}

TEST_F(AiTurrets, TurnsTowardTheTargetAndFiresWhenOnIt) {
  // This weapon never picks a target by itself, so the one set by hand is the one it aims at.
  unit& s = site(UNLISTED);
  unit& plane = place(2, FIGHTER, 1, 1000, 1000, 90, 0);  // straight up, far: little aim noise
  turret& t = s.turrets[0];
  t.target = &plane;
  struct c {
    float angle;
    uint8_t left, right, fire;
  } cases[] = {{0, 0, 0, 255}, {20, 255, 0, 0}, {340, 0, 255, 0}};
  for (const c& k : cases) {
    t.angle = k.angle;
    t.turn_left = t.turn_right = t.fire_request = 0;
    aim_unit_turrets(s);
    EXPECT_EQ(t.turn_left, k.left) << k.angle;
    EXPECT_EQ(t.turn_right, k.right) << k.angle;
    EXPECT_EQ(t.fire_request, k.fire) << k.angle;
  }
  // Recoiling, a dead target or a destroyed turret ring: no orders.
  t.angle = 20;
  // At 20 degrees a working turret would ask for left, as in the second case above, so a request
  // still at 0 means that no order was given.
  t.turn_left = 0;
  t.recoil = -0.5f;
  aim_unit_turrets(s);
  EXPECT_EQ(t.turn_left, 0);
  t.recoil = 0;
  plane.state = UNIT_DYING;
  aim_unit_turrets(s);
  EXPECT_EQ(t.turn_left, 0);
  plane.state = UNIT_ACTIVE;
  s.component[COMP_TURRETS] = 2;
  aim_unit_turrets(s);
  EXPECT_EQ(t.turn_left, 0);
  // A damaged ring (1) still turns; only a destroyed one (2) stops the orders.
  s.component[COMP_TURRETS] = 1;
  aim_unit_turrets(s);
  EXPECT_EQ(t.turn_left, 255);
}

TEST_F(AiTurrets, ShipGunRaisesItsBarrelTowardUp) {
  unit& s = site(NAVAL_GUN);
  weapon_types[NAVAL_GUN].ballistic_factor = 40;
  unit& target = place(2, SHIP, 1, 1800, 2000, 90, 0);  // 800 px right: full lift
  turret& t = s.turrets[0];
  t.target = &target;
  // Aim 90 - 40 (lift at full range) + 7.5 - 0..15 scatter, +-2.3 of lead noise.
  auto orders = [&](float angle) {
    t.angle = angle;
    t.turn_left = t.turn_right = 0;
    aim_unit_turrets(s);
    // Packs the requests into one number: 1 left, 2 right, 3 both, 0 none, so each comparison also
    // rules out the opposite request.
    return (t.turn_left ? 1 : 0) | (t.turn_right ? 2 : 0);
  };
  // The aim falls between about 40.2 and 59.8, so 63 and 36 lie outside the scatter and all 50
  // repeats must agree.
  for (int i = 0; i < 50; i++) {
    EXPECT_EQ(orders(63), 1);  // above the arc's aim: turn up
    EXPECT_EQ(orders(36), 2);
  }
  weapon_types[NAVAL_GUN].ballistic_factor = 0;  // a flat shot aims near 90
  for (int i = 0; i < 50; i++) EXPECT_EQ(orders(63), 2);
}

TEST_F(AiTurrets, HumanCraftTurretsAreAimedButItsFlightIsNot) {
  add_turret(FIGHTER, UNLISTED);
  unit& me = place(1, FIGHTER, 0, 1000, 1000, 90, 2, false);
  unit& enemy = place(2, FIGHTER, 1, 1000, 500, 90, 0);
  me.turrets[0].target = &enemy;
  update_ai();
  EXPECT_EQ(me.turrets[0].fire_request, 255);
  EXPECT_EQ(me.controls, 0);
  EXPECT_EQ(me.ai_target, nullptr);
  unit& last = place(UNIT_COUNT - 1, FIGHTER, 0, 1000, 1000, 90, 5);
  // Same type, weapon and target as the first craft; only its place in the last slot keeps the
  // fire request at 0.
  last.turrets[0].target = &enemy;
  update_ai();
  EXPECT_EQ(last.turrets[0].fire_request, 0);
}

class AiRadar : public Ai {
 protected:
  unit* radar = nullptr;
  unit* launcher = nullptr;
  unit* plane = nullptr;

  void SetUp() override {
    Ai::SetUp();
    add_turret(RADAR, BEAM);
    add_turret(LAUNCHER, LAUNCHER_WEAPON);
    radar = &place(1, RADAR, 0, 1000, 2000, 0, 0);
    radar->turrets[0].angle_min = -60;
    radar->turrets[0].angle_max = 60;
    launcher = &place(2, LAUNCHER, 0, 1100, 2000, 0, 0);
    // The launcher never searches by itself, so a target in its turret can only have come from the
    // radar.
    launcher->linked_radar = radar;
    plane = &place(3, FIGHTER, 1, 1050, 1500, 90, 0);  // about 6 degrees right of up, 500 px
  }
  turret& beam() { return radar->turrets[0]; }
  void tick() {
    // Clears the turn requests first, so that what is read afterwards belongs to this tick alone.
    // The counter moves on after the call: a test that sets it to 0 runs its first call on tick 0.
    beam().turn_left = beam().turn_right = 0;
    aim_unit_turrets(*radar);
    logic_ticks++;
  }
};

TEST_F(AiRadar, LocksOnEvenTicksAndHandsOverAfterThirty) {
  logic_ticks = 1;
  tick();
  EXPECT_EQ(beam().radar_phase, 0);
  EXPECT_EQ(beam().turn_left, 0);  // odd tick: nothing at all
  tick();
  ASSERT_EQ(beam().radar_phase, 1);
  EXPECT_EQ(beam().target, plane);
  EXPECT_NEAR(beam().angle, bearing_to(1000, 2000, 1050, 1500), 1e-3);
  // The lock itself happened on tick 2. From there the count rises on odd ticks too, so 29 calls
  // give 29 and the thirtieth hands over.
  for (int i = 0; i < 29; i++) tick();
  EXPECT_EQ(beam().lock_ticks, 29);
  EXPECT_EQ(launcher->turrets[0].target, nullptr);
  tick();
  EXPECT_EQ(launcher->turrets[0].target, plane);
  // The launcher aims at what it was handed.
  launcher->turrets[0].angle = bearing_to(1100, 2000, 1050, 1500);
  aim_unit_turrets(*launcher);
  EXPECT_EQ(launcher->turrets[0].fire_request, 255);
}

TEST_F(AiRadar, TrackFollowsTheTargetWithTurnRequests) {
  logic_ticks = 0;
  tick();
  ASSERT_EQ(beam().radar_phase, 1);
  plane->x = plane->cx = 1100;  // now about 11 degrees: more than the turn rate away
  // This is tick 1: once locked, the radar works on odd ticks as well.
  tick();
  EXPECT_EQ(beam().turn_right, 255);
  EXPECT_EQ(beam().radar_phase, 1);
}

TEST_F(AiRadar, LosingTheTrackClearsTheLaunchersAndStartsTheCooldown) {
  struct c {
    const char* what;
    float x, y;
    int state;
  } cases[] = {
      {"out of the beam", 1300, 1600, UNIT_ACTIVE},  // half the gimbal is 10 degrees
      {"out of range", 1000 + 50 * 2, 1500 - 400, UNIT_ACTIVE},
      {"destroyed", 1050, 1500, UNIT_DYING},
  };
  for (const c& k : cases) {
    // Builds the scene anew for each case; the cooldown of 60 left by the case before would
    // otherwise prevent the lock.
    SetUp();
    logic_ticks = 0;
    // One tick to lock and 30 to hand over.
    for (int i = 0; i < 31; i++) tick();
    ASSERT_EQ(launcher->turrets[0].target, plane) << k.what;
    plane->x = plane->cx = k.x;
    plane->y = plane->cy = k.y;
    plane->state = int16_t(k.state);
    tick();
    EXPECT_EQ(beam().radar_phase, 0) << k.what;
    EXPECT_EQ(beam().target, nullptr) << k.what;
    EXPECT_EQ(beam().track_cooldown, 60) << k.what;
    EXPECT_EQ(launcher->turrets[0].target, nullptr) << k.what;
  }
}

TEST_F(AiRadar, SweepsBetweenTheArcEndsAndWaitsOutTheCooldown) {
  plane->state = UNIT_FREE;
  logic_ticks = 0;
  beam().angle = 0;
  tick();
  EXPECT_EQ(beam().turn_left, 255);
  beam().angle = -61;  // past the left end: the sweep turns round
  // Of two ticks in a row one is odd and does nothing, so the calls come in pairs that end on an
  // even tick.
  tick();
  tick();
  EXPECT_EQ(beam().sweep_dir, 1);
  tick();
  tick();
  EXPECT_EQ(beam().turn_right, 255);
  beam().angle = 61;
  tick();
  tick();
  EXPECT_EQ(beam().sweep_dir, 0);

  // In the beam but cooling down: no lock.
  plane->state = UNIT_ACTIVE;
  // The plane bears about 5.7, so it is well inside the beam and only the cooldown of 10 can
  // prevent the lock.
  beam().angle = 5;
  beam().track_cooldown = 10;
  tick();
  tick();
  EXPECT_EQ(beam().radar_phase, 0);
  EXPECT_EQ(beam().target, nullptr);
  beam().track_cooldown = 0;
  tick();
  tick();
  EXPECT_EQ(beam().radar_phase, 1);
}

}  // namespace
}  // namespace ai_test
