/*
 * Checks how craft meet the ground and what a base does for them: landing on a strip or pad,
 * rearming, choosing secondary weapons, taking off and crashing. Bases and craft are created in
 * the global unit table and moved to exact positions, then a single life cycle step is called
 * directly or the whole update_units() pass is run. The ground state set by landing decides what
 * follows, since rearming, weapon choice and take-off depend on it. Most tables change one
 * condition at a time, and cases that create new units clear the table first.
 */
#include <gtest/gtest.h>

#include "arms_fixture.h"
#include "world/life_cycle.h"
#include "world/unit_update.h"

namespace {

constexpr int AIRSTRIP = 1360;
constexpr int HELIPAD = 1361;
constexpr int HELI = 343;

class Bases : public ::testing::Test {
 protected:
  arms_fixture world;

  void SetUp() override {
    unit_type& strip = world_fixture::type(AIRSTRIP, UNIT_GROUND);
    strip.base_kind = 1;
    // The landing zone is relative to the strip's position. A strip at (1000, 380) covers x 1000
    // to 1200 and y 350 to 390, and a landed plane is set on y = 380 - 8 = 372.
    strip.pad_x = 0;
    strip.pad_y = -30;
    strip.pad_w = 200;
    strip.pad_h = 40;
    strip.pad_surface_y = -8;
    unit_type& pad = world_fixture::type(HELIPAD, UNIT_GROUND);
    pad.base_kind = 2;
    pad.centre_dx = 20;
    unit_type& h = world_fixture::type(HELI, UNIT_HELI);
    h.max_collective = 4;
    h.hit_points = 20;
    h.slots = 0xf;
  }
  unit* base(int id, int team, float x, float y) {
    unit* b = create_unit(id, team, int(x), int(y), 0, 1, nullptr);
    // Position and centre are written after create_unit() so that the test alone decides them; cx
    // carries the type's offset, which the helipad distance depends on.
    b->x = x;
    b->y = y;
    b->cx = x + b->type->centre_dx;
    b->cy = y;
    return b;
  }
  unit* helicopter(int team, float x, float y) {
    unit* h = create_unit(HELI, team, int(x), 0, 90, 1, nullptr);
    h->y = y;
    return h;
  }
};

// A landing needs an own strip, the brake control, a speed below 12 and a place inside the zone.
// The edge at 1200 still counts and 1201 does not; 11.9 lands and 12 does not.
TEST_F(Bases, SlowBrakingPlaneLandsOnAnOwnAirstripOnly) {
  struct c {
    const char* what;
    int plane_team, strip_team;
    float x, speed;
    uint16_t controls;
    bool lands;
  } cases[] = {
      {"own strip", 0, 0, 1100, 10, CONTROL_BRAKE, true},
      {"zone edge", 1, 1, 1200, 11.9f, CONTROL_BRAKE | CONTROL_PF1, true},
      {"enemy strip", 0, 1, 1100, 10, CONTROL_BRAKE, false},
      {"too fast", 0, 0, 1100, 12, CONTROL_BRAKE, false},
      {"no brake", 0, 0, 1100, 5, CONTROL_BOOST, false},
      {"beside the zone", 0, 0, 1201, 5, CONTROL_BRAKE, false},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit* strip = base(AIRSTRIP, k.strip_team, 1000, 380);
    unit* p = arms_fixture::plane(k.plane_team, k.x, 370);
    p->x = k.x;
    p->speed = k.speed;
    p->controls = k.controls;
    // Turn rate and stall start non-zero so that the checks below prove the landing clears them.
    p->turn_rate = 1.5f;
    p->stalled = 1;
    land_on_airstrip(*p);
    EXPECT_EQ(p->ground_state == GROUND_AIRSTRIP, k.lands) << k.what;
    if (!k.lands) continue;
    EXPECT_EQ(p->y, strip->y - 8) << k.what;
    // The team decides the direction of the roll: team 0 ends at 85, team 1 at 275 and flipped,
    // whatever heading the plane came in with.
    EXPECT_EQ(p->angle, k.plane_team ? 275 : 85) << k.what;
    EXPECT_EQ(p->facing, k.plane_team ? FACING_FLIPPED : FACING_NORMAL) << k.what;
    EXPECT_EQ(p->speed, 2);
    EXPECT_EQ(p->turn_rate, 0);
    EXPECT_EQ(p->stalled, 0);
    EXPECT_EQ(p->vy, 0);
  }
  // One landing sound for each of the two cases that land.
  EXPECT_EQ(world.plays_of(65), 2);
}

// The timer counts one per update: 3 becomes 1 after two, and the third rearms the plane, plays
// sound 85 and leaves -1. That value marks the stay as served. Meanwhile the roll loses 5 % of its
// speed per update.
TEST_F(Bases, LandedPlaneRollsOutAndIsRearmedOnItsBase) {
  weapon_type& rockets = arms_fixture::weapon(303);
  weapon_type& tank = arms_fixture::weapon(WEAPON_DROP_TANK);
  // A drop tank's range counts as extra fuel, which is why a full load is 1000 + 250.
  tank.range = 250;
  unit_type& t = unit_types[arms_fixture::PLANE_TYPE];
  t.hardpoints[0] = hardpoint{303, 8};
  t.hardpoints[1] = hardpoint{WEAPON_DROP_TANK, 1};
  t.shield = 5;
  base(AIRSTRIP, 0, 100, 380);
  unit* p = arms_fixture::plane(0, 150, 360);
  equip_unit(p, &weapon_types[101], nullptr, &rockets, &tank);
  p->ground_state = GROUND_AIRSTRIP;
  p->vx = 2;
  p->rearm_timer = 3;
  // Everything the base restores is first run down, so each check below shows a real refill.
  p->ammo_sf1 = 0;
  p->fuel = 10;
  p->hit_points = 3;
  p->shield = 0;
  p->chaff = 0;
  p->flares = 1;
  p->component[COMP_ENGINE] = 2;
  p->component[COMP_SF2] = 1;
  update_units();
  update_units();
  EXPECT_EQ(p->rearm_timer, 1);
  EXPECT_EQ(world.plays_of(85), 0);
  EXPECT_NEAR(p->vx, 2 * 0.95 * 0.95, 1e-5);
  update_units();
  EXPECT_EQ(p->rearm_timer, -1);
  EXPECT_EQ(world.plays_of(85), 1);
  EXPECT_EQ(p->ammo_sf1, 8);
  EXPECT_EQ(p->fuel, 1000 + 250);
  EXPECT_EQ(p->hit_points, 30);
  EXPECT_NEAR(p->shield, 5, 1e-6);
  EXPECT_EQ(p->chaff, 18);
  EXPECT_EQ(p->flares, 12);
  for (uint8_t c : p->component) EXPECT_EQ(c, 0);
  EXPECT_EQ(p->weapon[0]->id, 101);
  // Once per stay: the countdown does not run again.
  for (int i = 0; i < 200; i++) update_units();
  EXPECT_EQ(world.plays_of(85), 1);
}

TEST_F(Bases, FlyingCraftIsNotRearmed) {
  unit* p = arms_fixture::plane(0, 150, 100);
  // One counted step would finish the countdown, so a timer still at 1 shows that it never ran.
  p->rearm_timer = 1;
  p->chaff = 0;
  ground_contact(*p);
  EXPECT_EQ(p->rearm_timer, 1);
  EXPECT_EQ(p->chaff, 0);
}

// The choices are the type's hardpoints in order, here 501 and 502. Left steps secondary 1 and
// wraps from the last weapon to the first, and the step happens on every tenth tick only.
TEST_F(Bases, HumanPlayerPicksSecondariesOnAnOwnBase) {
  weapon_types[501].id = 501;
  weapon_types[502].id = 502;
  unit_type& t = unit_types[arms_fixture::PLANE_TYPE];
  t.hardpoints[0] = hardpoint{501, 4};
  t.hardpoints[1] = hardpoint{502, 2};
  unit* p = arms_fixture::plane();
  p->ai_controlled = 0;
  p->player = &player1_setup;
  p->ground_state = GROUND_AIRSTRIP;
  player1_setup.weapon_pf1 = 101;
  player1_setup.weapon_pf2 = 999;
  player1_setup.sf1_index = 0;
  player1_setup.weapon_sf1 = 501;
  player1_setup.sf2_index = 2;  // the EMPTY row sits on the list's end marker
  player1_setup.weapon_sf2 = 999;
  p->controls = CONTROL_LEFT;
  struct c {
    int tick, sf1_index, weapon, ammo;
  } steps[] = {{10, 1, 502, 2}, {15, 1, 502, 2}, {20, 0, 501, 4}, {30, 1, 502, 2}};
  for (const c& k : steps) {
    logic_ticks = k.tick;
    // Emptied before each step: a refilled count proves the unit was equipped again, and a count
    // still at 0 on tick 15 proves it was not.
    p->ammo_sf1 = 0;
    choose_secondaries_on_base(*p);
    if (k.tick % 10) {
      EXPECT_EQ(p->ammo_sf1, 0) << k.tick;
      continue;
    }
    EXPECT_EQ(player1_setup.sf1_index, k.sf1_index) << k.tick;
    EXPECT_EQ(player1_setup.weapon_sf1, k.weapon) << k.tick;
    EXPECT_EQ(p->weapon[2]->id, k.weapon) << k.tick;
    EXPECT_EQ(p->ammo_sf1, k.ammo) << k.tick;
    EXPECT_EQ(p->weapon[3]->id, WEAPON_EMPTY) << "not weapon record 0";
    EXPECT_EQ(p->weapon[0]->id, 101);
  }
  // The right control cycles secondary 2, from the EMPTY row back to the top of the list.
  p->controls = CONTROL_RIGHT;
  logic_ticks = 40;
  choose_secondaries_on_base(*p);
  EXPECT_EQ(player1_setup.sf2_index, 0);
  EXPECT_EQ(player1_setup.weapon_sf2, 501);
  EXPECT_EQ(p->weapon[3]->id, 501);
}

// The set-up would allow a choice: a human player at rest on a helipad, on a tick divisible by
// ten, holding left. Each case then breaks one of these conditions, and the index must stay at 0.
TEST_F(Bases, NoChoiceWhileRollingInTheAirForTheComputerOrWithOneShotOneKill) {
  unit_type& t = unit_types[arms_fixture::PLANE_TYPE];
  t.hardpoints[0] = hardpoint{501, 4};
  t.hardpoints[1] = hardpoint{502, 2};
  struct c {
    const char* what;
    void (*spoil)(unit&);
  } cases[] = {
      {"rolling", [](unit& x) { x.vx = -1; }},
      {"flying", [](unit& x) { x.ground_state = GROUND_FLYING; }},
      {"open ground", [](unit& x) { x.ground_state = GROUND_OPEN; }},
      {"computer", [](unit& x) { x.ai_controlled = 1; }},
      {"one shot one kill", [](unit&) { One_Shot_One_Kill = -1; }},
  };
  for (const c& k : cases) {
    // The last case changes this global option, so it is reset before every case.
    One_Shot_One_Kill = 0;
    unit* p = arms_fixture::plane();
    p->ai_controlled = 0;
    p->player = &player1_setup;
    p->ground_state = GROUND_HELIPAD;
    player1_setup.sf1_index = 0;
    p->controls = CONTROL_LEFT;
    logic_ticks = 50;
    // Runs after the set-up, which writes some of the same fields and would undo the change.
    k.spoil(*p);
    choose_secondaries_on_base(*p);
    EXPECT_EQ(player1_setup.sf1_index, 0) << k.what;
  }
  One_Shot_One_Kill = 0;
}

// A touchdown needs a sideways speed of at most 1 either way and a downward speed from 0 to 2,
// limits included. Moving upward while touching the ground, as with vy = -0.5, is a crash too.
TEST_F(Bases, HelicopterTouchesDownGentlyOrCrashes) {
  struct c {
    float vx, vy;
    bool lands;
  } cases[] = {{0.5f, 1.5f, true}, {0, 2, true}, {-1, 0, true}, {0.5f, 2.5f, false},
               {0, -0.5f, false}, {1.5f, 1, false}};
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit* h = helicopter(0, 100, 396);  // its probe at y + 5 is in the ground
    h->vx = k.vx;
    h->vy = k.vy;
    ground_contact(*h);
    if (k.lands) {
      EXPECT_EQ(h->state, UNIT_ACTIVE) << k.vx << " " << k.vy;
      EXPECT_EQ(h->ground_state, GROUND_OPEN);
      EXPECT_EQ(h->y, 400 - 6);
      EXPECT_EQ(h->vx, 0);
      EXPECT_EQ(h->vy, 0);
      EXPECT_EQ(h->angle, 90);
      EXPECT_EQ(h->collective, -3);
    } else {
      EXPECT_EQ(h->state, UNIT_DESTROYED) << k.vx << " " << k.vy;
      EXPECT_EQ(h->respawn_timer, Spawntime);
      EXPECT_FLOAT_EQ(h->x, 100);  // the crash leaves the position as it was
      EXPECT_FLOAT_EQ(h->y, 396);
    }
  }
  EXPECT_EQ(world.plays_of(50), 3);
}

TEST_F(Bases, HelicopterOnAnOwnHelipadAndTakeOff) {
  struct c {
    int pad_team;
    float pad_x;
    int ground;
  } cases[] = {{0, 90, GROUND_HELIPAD}, {1, 90, GROUND_OPEN}, {0, 140, GROUND_OPEN}};
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    // The distance is measured to the pad's centre. A pad at 90 has it at 110, 10 pixels from the
    // helicopter; one at 140 has it at 160, which is too far and counts as open ground.
    base(HELIPAD, k.pad_team, k.pad_x, 396);  // centre 20 to the right of its corner
    unit* h = helicopter(0, 100, 396);
    h->vy = 1;
    ground_contact(*h);
    EXPECT_EQ(h->ground_state, k.ground) << k.pad_team << " " << k.pad_x;
  }
  // This is the helicopter of the last case, still standing on open ground in the slot after its
  // pad.
  unit* h = &units[2];
  h->controls = CONTROL_DOWN;
  take_off_helicopter(*h);
  EXPECT_EQ(h->ground_state, GROUND_OPEN);
  h->controls = CONTROL_UP;
  take_off_helicopter(*h);
  EXPECT_EQ(h->ground_state, GROUND_FLYING);
  EXPECT_FLOAT_EQ(h->collective, 2.6f);
  // A landed plane does not take off this way.
  unit* p = arms_fixture::plane();
  p->ground_state = GROUND_AIRSTRIP;
  p->controls = CONTROL_UP;
  take_off_helicopter(*p);
  EXPECT_EQ(p->ground_state, GROUND_AIRSTRIP);
}

TEST_F(Bases, PlaneTouchingGroundAlwaysCrashesAndWaterSplashes) {
  unit* shooter = arms_fixture::plane(1, 50, 50);
  // At 0.1 on both axes a helicopter would touch down; a plane outside a strip landing is
  // destroyed at any speed.
  unit* p = arms_fixture::plane(0, 300, 398);
  p->vx = 0.1f;
  p->vy = 0.1f;
  p->last_attacker = shooter;
  p->controls = CONTROL_PF1;
  ground_contact(*p);
  EXPECT_EQ(p->state, UNIT_DESTROYED);
  EXPECT_EQ(p->controls, 0);
  EXPECT_EQ(shooter->kills, 0);  // crashing credits nobody
  EXPECT_EQ(world.plays_of(92), 0);

  water_line_y = 300;
  // Four pixels above the water line already counts as contact.
  unit* q = arms_fixture::plane(0, 300, 296);
  q->last_attacker = shooter;
  ground_contact(*q);
  EXPECT_EQ(q->state, UNIT_DESTROYED);
  EXPECT_EQ(world.plays_of(92), 1);
  EXPECT_EQ(shooter->kills, 0);
}

// At y = 396 the plane is both out of hit points and touching the ground in one update. It must
// lose one life, not two, and being shot down takes precedence, so the shooter gets the kill that
// a plain crash would not give.
TEST_F(Bases, CraftShotDownJustAboveTheGroundDiesOnce) {
  unit* shooter = arms_fixture::plane(1, 50, 50);
  unit* p = arms_fixture::plane(0, 300, 396);
  p->hit_points = 0;
  p->last_attacker = shooter;
  update_units();
  EXPECT_EQ(p->state, UNIT_DESTROYED);
  EXPECT_EQ(p->losses, 1);
  EXPECT_EQ(shooter->kills, 1);
}

}  // namespace
