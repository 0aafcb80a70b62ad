// Planes and space craft stepped from fixed starts. The expected values were worked out from
// the flight formulas on their own (single-precision stores, double-precision arithmetic).
#include <cmath>
#include <functional>

#include "flight_fixture.h"
#include "world/effects.h"

namespace flight_test {
namespace {

// A start, then the state expected after that many ticks. Angles are in degrees, with 0 up, 90
// level to the right and 180 down. In level flight a plane moves by two thirds of its speed and a
// space craft by all of it: speeds 3.1 to 4.0 over ten ticks add up to 35.5, so the space craft
// ends at x 1035.5 and the plane at 1023.667.
struct plane_case {
  const char* what;
  int type;
  float angle, speed, turn_rate;
  int ticks;
  float x, y, end_angle, end_speed, vx, vy;
};

// max_speed 6, acceleration 0.1, deceleration 0.05, max_turn_rate 3; start (1000, 1000).
const plane_case plane_cases[] = {
    {"level, speeding up", PLANE, 90, 3, 0, 10, 1023.66669f, 1002.2998f, 90, 4, 2.66666603f, 0.23f},
    {"level, settled at max_speed", PLANE, 90, 3, 0, 60, 1211.00012f, 1013.79883f, 90, 6, 4, 0.23f},
    {"straight down, aiming at twice max_speed", PLANE, 180, 3, 0, 20, 1000, 1070.43311f, 180, 5, 0, 4.3133316f},
    {"turning out of a dive", PLANE, 135, 4, 1, 5, 1009.64227f, 1014.09589f, 138.474792f, 4.5f, 1.98884821f,
     2.97510147f},
    {"space craft, level: no sink", SPACE, 90, 3, 0, 10, 1035.5f, 1000, 90, 4, 4, 0},
    {"space craft, turning costs speed", SPACE, 90, 3, 2, 4, 1011.40765f, 1001.34644f, 100.303406f, 2.8f, 2.75484848f,
     0.500809968f},
};

TEST_F(Flight, PlanesFromFixedStarts) {
  for (int gravity_off = 0; gravity_off < 2; gravity_off++) {
    no_gravity = gravity_off;  // the level flag moves effects only, never craft
    for (const plane_case& k : plane_cases) {
      // Each case flies alone; craft of earlier cases would otherwise still be updated along with
      // it.
      std::memset(units, 0, sizeof units);
      unit& u = make(k.type, 1000, 1000, k.angle);
      u.speed = k.speed;
      u.turn_rate = k.turn_rate;
      run(k.ticks);
      EXPECT_NEAR(u.x, k.x, 2e-3) << k.what;
      EXPECT_NEAR(u.y, k.y, 2e-3) << k.what;
      EXPECT_NEAR(u.angle, k.end_angle, 1e-3) << k.what;
      EXPECT_NEAR(u.speed, k.end_speed, 1e-4) << k.what;
      EXPECT_NEAR(u.vx, k.vx, 1e-4) << k.what;
      EXPECT_NEAR(u.vy, k.vy, 1e-4) << k.what;
      EXPECT_EQ(u.stalled, 0) << k.what;
    }
  }
}

TEST_F(Flight, StallAndRecovery) {
  // The craft starts at speed 3 and loses 0.1 a tick, which makes 2.0 after ten ticks and 1.9
  // after eleven. Only the PLANE row changes, and SetUp writes 0.05 back for the next test.
  unit_types[PLANE].deceleration = 0.1f;
  unit& u = make(PLANE, 1000, 1000, 0);  // straight up: the engine aims at speed 0
  run(10);
  EXPECT_NEAR(u.speed, 2, 1e-4);
  EXPECT_EQ(u.stalled, 0);
  run(1);  // below 2: stalled in the same tick, the climb's vx kept
  EXPECT_NEAR(u.speed, 1.9f, 1e-4);
  EXPECT_EQ(u.stalled, 1);
  EXPECT_NEAR(u.vy, -1.43666744f, 1e-4);
  run(3);  // sink + 0.15 per tick
  EXPECT_NEAR(u.vy, -1.06166756f, 1e-4);
  EXPECT_NEAR(u.y, 976.053406f, 2e-3);

  u.angle = 180;  // nose down: recovers once falling faster than 8 with fuel left
  int ticks = 0;
  // The limit of 200 ends the loop if the craft never recovers; the exact count is checked below.
  while (u.stalled && ticks < 200) {
    run(1);
    ticks++;
  }
  // vy gains 0.125 a tick from -1.0617: it is 7.94 after 72 ticks and 8.06 after 73, the first
  // value above 8. The next tick ends the stall, with vy at 8.188.
  EXPECT_EQ(ticks, 74);
  EXPECT_EQ(u.stalled, 0);
  EXPECT_NEAR(u.vy, 8.1883316f, 1e-4);
  EXPECT_NEAR(u.speed, 9, 1e-4);
  EXPECT_NEAR(u.y, 1244.36658f, 5e-3);
  EXPECT_NEAR(u.x, 1000, 1e-3);
}

TEST_F(Flight, NoseUpAtSpeedZeroStaysFinite) {
  unit& still = make(PLANE, 1000, 1000, 0);
  still.speed = still.target_speed = 0;
  unit& turning = make(PLANE, 1200, 1000, 0);
  turning.speed = turning.target_speed = 0;
  turning.turn_rate = 2;
  run(1);
  EXPECT_EQ(still.angle, 0);
  EXPECT_NEAR(turning.angle, 3.3f, 1e-5);  // the largest step: 1.1 x max_turn_rate
  run(99);
  // A position that once became infinite or not a number cannot become finite again by adding to
  // it, so one look after 100 ticks covers the earlier ones too.
  for (const unit* u : {&still, &turning}) {
    EXPECT_TRUE(std::isfinite(u->x) && std::isfinite(u->y) && std::isfinite(u->angle)) << u->x << " " << u->angle;
    EXPECT_TRUE(std::isfinite(u->vx) && std::isfinite(u->vy) && std::isfinite(u->speed));
  }
}

TEST_F(Flight, TurnRateBuildsAndDecays) {
  unit& u = make(PLANE, 1000, 1000, 90);
  const float held[] = {0.15f, 0.3f, 0.45f, 0.6f};  // +0.35 steering, -0.2 flight
  for (float r : held) {
    run(1, CONTROL_RIGHT, &u);
    EXPECT_NEAR(u.turn_rate, r, 1e-5);
  }
  // Released at 0.6: turns with 0.6, then 0.4; the 0.2 left is zeroed by the steering.
  const float released[] = {0.4f, 0.2f, 0};
  for (float r : released) {
    run(1);
    EXPECT_NEAR(u.turn_rate, r, 1e-5);
  }
  // The turn rate is now 0, so another tick must leave the heading exactly as it is.
  const float heading = u.angle;
  run(1);
  EXPECT_EQ(u.angle, heading);

  // Held more than 35 ticks a plane turns its picture round; a helicopter never does.
  unit& p = make(PLANE, 1000, 1500, 90);
  unit& h = make(HELI, 1500, 1500, 90);
  // run holds the controls of one unit only, so both craft get theirs by hand before each tick.
  for (int i = 0; i < 35; i++) {
    p.controls = h.controls = CONTROL_RIGHT;
    run(1);
  }
  EXPECT_EQ(p.facing, FACING_NORMAL);
  // This is the 36th tick with the key held, the first beyond the limit of 35.
  p.controls = h.controls = CONTROL_RIGHT;
  run(1);
  EXPECT_EQ(p.facing, FACING_FLIPPED);
  EXPECT_EQ(h.facing, FACING_NORMAL);
  for (int i = 0; i < 36; i++) run(1, CONTROL_LEFT, &p);
  EXPECT_EQ(p.facing, FACING_NORMAL);
  // Steering left must also clear the count of ticks held to the right, or a later right turn
  // would flip the picture too early.
  EXPECT_EQ(p.turn_right_ticks, 0);
}

TEST_F(Flight, AfterburnerSoundsFuelAndFlame) {
  unit& u = make(BURNER, 1000, 1000, 90);
  for (int i = 0; i < 5; i++) {
    run(1, CONTROL_BOOST, &u);
    // run has already advanced logic_ticks, so 1 is taken off to get the tick the update saw.
    // Ticks 1 to 5 show pictures 66, 67, 68, 65 and 66.
    EXPECT_EQ(u.flame_sprite, pictures[65 + (logic_ticks - 1) % 4]);
  }
  EXPECT_EQ(u.boosting, 1);
  EXPECT_NEAR(u.speed, 3 + 5 * 0.14f, 1e-4);  // 1.4 x acceleration toward boost_speed
  // Five ticks at 0.4 each take 2 from the full 1000.
  EXPECT_NEAR(u.fuel, 998, 1e-3);           // the Fuel option is off: only the burn costs fuel
  ASSERT_EQ(sounds.size(), 3u);             // loop, its retune, ignition: once
  EXPECT_TRUE(sounds[0].what == sound_call::PLAY && sounds[0].s == samples[2] && sounds[0].loop == 1);
  EXPECT_TRUE(sounds[1].what == sound_call::ADJUST && sounds[1].s == samples[2]);
  EXPECT_TRUE(sounds[2].what == sound_call::PLAY && sounds[2].s == samples[0] && sounds[2].loop == 0);
  EXPECT_EQ(sounds[0].volume, 64);
  EXPECT_EQ(sounds[0].pan, 128);

  run(1);
  EXPECT_EQ(u.boosting, 0);
  EXPECT_EQ(count_sounds(sound_call::STOP, 2), 1);
  EXPECT_EQ(count_sounds(sound_call::PLAY, 1), 1);
  run(3);
  // The three calls of the ignition plus the stop and the closing sound make five; the idle ticks
  // add none.
  EXPECT_EQ(sounds.size(), 5u);

  // A damaged afterburner: less thrust, more fuel, boost speed - 3.
  sounds.clear();
  u.component[COMP_AFTERBURNER] = 1;
  u.fuel = 100;
  run(1, CONTROL_BOOST, &u);
  // The damaged burner takes 0.8 in a tick, twice the 0.4 of an intact one.
  EXPECT_NEAR(u.fuel, 99.2f, 1e-4);
  // A destroyed one does not burn.
  u.component[COMP_AFTERBURNER] = 2;
  run(1, CONTROL_BOOST, &u);
  EXPECT_NEAR(u.fuel, 99.2f, 1e-4);
  EXPECT_EQ(u.boosting, 0);
}

TEST_F(Flight, AfterburnerBurnsDryWithoutStallingWhenFuelIsOff) {
  unit& u = make(BURNER, 1000, 1000, 90);
  u.fuel = 1;
  // The third tick still starts with 0.2 in the tank, so it burns and ends below zero. The fourth
  // finds nothing left and ends the boost. The plane flies on, unlike an empty helicopter, which
  // stalls even with the Fuel option off.
  run(3, CONTROL_BOOST, &u);  // 0.6, 0.2, -0.2
  EXPECT_EQ(u.boosting, 1);
  run(1, CONTROL_BOOST, &u);
  EXPECT_EQ(u.boosting, 0);
  EXPECT_EQ(count_sounds(sound_call::STOP, 2), 1);
  EXPECT_EQ(u.stalled, 0);
}

TEST_F(Flight, BoostByKind) {
  unit& plain = make(PLANE, 1000, 1000, 90);
  unit& space = make(SPACE, 1000, 1200, 90);
  for (unit* u : {&plain, &space}) u->speed = 6;
  for (int i = 0; i < 5; i++) {
    plain.controls = space.controls = CONTROL_BOOST;
    run(1);
  }
  EXPECT_NEAR(plain.speed, 6, 1e-5);            // an air-breathing craft without afterburner gets nothing
  // At 0.16 a tick the speed is 6.64 after four ticks; the fifth would reach 6.8 and is held at
  // 0.75 x 9 = 6.75.
  EXPECT_NEAR(space.speed, 6.75f, 1e-5);        // 0.75 x boost_speed, reached at 1.6 x acceleration
  EXPECT_NEAR(space.fuel, 1000, 1e-5);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Flight, FuelRunsOutAndTheEngineStaysOut) {
  Fuel = 1;
  unit& u = make(PLANE, 1000, 1000, 90);
  // Flying burns 0.1 a tick: 0.15, 0.05, then -0.05, so the engine stops in the third tick.
  u.fuel = 0.25f;
  run(1);
  // At a quarter of the tank the warning plays once, panned to the team's side.
  EXPECT_EQ(u.low_fuel_warned, 255);
  ASSERT_EQ(count_sounds(sound_call::PLAY, 71), 1);
  EXPECT_EQ(sounds[0].volume, 255);
  EXPECT_EQ(sounds[0].pan, 30);
  run(1);
  EXPECT_EQ(u.stalled, 0);
  run(1);
  EXPECT_EQ(u.stalled, 255);
  u.angle = 180;
  // Nose down for longer than the 74 ticks that ended the stall in StallAndRecovery. The value 255
  // marks a stall without fuel, which speed does not end.
  run(120);
  EXPECT_EQ(u.stalled, 255);
  EXPECT_EQ(count_sounds(sound_call::PLAY, 71), 1);

  // A leaking tank burns three times as fast.
  unit& leak = make(PLANE, 1500, 1000, 90);
  leak.component[COMP_TANK] = 1;
  run(10);
  // Ten ticks at 0.3 instead of 0.1 take 3 from the full 1000.
  EXPECT_NEAR(leak.fuel, 997, 1e-3);
}

TEST_F(Flight, AirbrakeSlowsAndSoundsOncePerPress) {
  unit& u = make(PLANE, 1000, 1000, 90);
  u.speed = u.target_speed = 6;
  run(5, CONTROL_BRAKE, &u);
  // Five ticks take off 0.6, leaving 5.4, still well above the 3 the brake aims at.
  EXPECT_NEAR(u.speed, 6 - 5 * 0.12f, 1e-4);  // deceleration + 0.07 toward half max_speed
  EXPECT_EQ(count_sounds(sound_call::PLAY, 44), 1);
  // One tick without the key ends the press, so the next tick counts as a new one and sounds
  // again.
  run(1);
  run(1, CONTROL_BRAKE, &u);
  EXPECT_EQ(count_sounds(sound_call::PLAY, 44), 2);
}

TEST_F(Flight, DamagedEngineAimsLower) {
  struct c {
    int state;
    float speed;
  } cases[] = {{0, 6}, {1, 4}, {2, 2}};
  // The aims are all, two thirds and one third of max_speed 6. A destroyed engine settles at
  // exactly 2, which is not yet a stall, since that needs a speed below 2.
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit& u = make(PLANE, 1000, 1000, 90);
    u.component[COMP_ENGINE] = uint8_t(k.state);
    run(120);
    EXPECT_NEAR(u.speed, k.speed, 1e-3) << k.state;
    EXPECT_EQ(u.stalled, 0) << k.state;
  }
}

TEST_F(Flight, LandedPlaneRollsOut) {
  unit& u = make(PLANE, 1000, 1000, 90);
  u.ground_state = GROUND_AIRSTRIP;
  u.vx = 4;
  u.turn_rate = 2;
  run(2, CONTROL_RIGHT, &u);
  // The speed is cut by 5 percent before each move: 4 becomes 3.8, then 3.61, so the plane rolls
  // 7.41 px in two ticks.
  EXPECT_NEAR(u.vx, 4 * 0.95f * 0.95f, 1e-5);
  EXPECT_NEAR(u.x, 1000 + 4 * 0.95f + 4 * 0.95f * 0.95f, 1e-4);
  EXPECT_EQ(u.angle, 90);  // no steering on the ground
  // Neither the steering nor the decay seen in flight touches the rate on the ground.
  EXPECT_EQ(u.turn_rate, 2);
}

}  // namespace
}  // namespace flight_test

namespace flight_test {
namespace {

// A null owner matches only effects that have no owner; it does not mean any owner.
int effects_of(int kind, const unit* owner = nullptr) {
  int n = 0;
  for (const effect& e : effects)
    if (e.active && e.kind == kind && e.owner == owner) n++;
  return n;
}

// The counts follow from the multiples within ticks 1 to 12: every 4th gives 4, 8 and 12, so 3;
// every 5th gives 5 and 10, so 2; every 8th gives tick 8 alone, with two plumes.
TEST_F(Flight, SmokeAndTrailsOfDamage) {
  struct c {
    const char* what;
    std::function<unit&(Flight&)> make_unit;
    int kind, count;  // in ticks 1 to 12
    bool owned;
  } cases[] = {
      {"damaged engine: smoke every 4th tick",
       [](Flight&) -> unit& { unit& u = make(PLANE, 1000, 1000, 90); u.component[COMP_ENGINE] = 1; return u; }, 11, 3,
       false},
      {"destroyed engine: trail every 4th tick",
       [](Flight&) -> unit& { unit& u = make(PLANE, 1000, 1000, 90); u.component[COMP_ENGINE] = 2; return u; }, 45, 3,
       false},
      {"leaking tank: a puff every 5th tick",
       [](Flight&) -> unit& { Fuel = 1; unit& u = make(PLANE, 1000, 1000, 90); u.component[COMP_TANK] = 1; return u; },
       44, 2, false},
      {"burning tank: a puff every 2nd tick",
       [](Flight&) -> unit& { Fuel = 1; unit& u = make(PLANE, 1000, 1000, 90); u.component[COMP_TANK] = 2; return u; },
       44, 6, false},
      {"damaged afterburner: a trail every 3rd tick",
       [](Flight&) -> unit& {
         unit& u = make(BURNER, 1000, 1000, 90);
         u.component[COMP_AFTERBURNER] = 1;
         return u;
       },
       45, 4, false},
      {"space craft, damaged engine: smoke every 2nd tick",
       [](Flight&) -> unit& { unit& u = make(SPACE, 1000, 1000, 90); u.component[COMP_ENGINE] = 1; return u; }, 11, 6,
       false},
      {"flare: a trail of its own every 2nd tick",
       [](Flight&) -> unit& {
         unit& craft = make(PLANE, 1000, 1000, 90);
         craft.state = UNIT_DESTROYED;
         // The flare is returned, not the craft, so the count asks for trails whose owner is the
         // flare itself.
         return *create_unit(FLARE, 0, 1000, 1000, 0, 0, &craft);
       },
       44, 6, true},
      {"badly hit bomber: two plumes every 8th tick",
       [](Flight&) -> unit& { unit& u = make(BIG, 1400, 1000, 0); u.hit_points = 50; return u; }, 3, 2, false},
      {"bomber above half its hit points: no smoke",
       [](Flight&) -> unit& { unit& u = make(BIG, 1400, 1000, 0); u.hit_points = 51; return u; }, 3, 0, false},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    clear_effects();
    logic_ticks = 1;
    Fuel = 0;
    // Built only after the resets: some of the functions set Fuel, and all create units, which the
    // lines above would wipe out.
    unit& u = k.make_unit(*this);
    for (int i = 0; i < 12; i++) run(1, u.type_index == BURNER ? CONTROL_BOOST : 0, &u);
    EXPECT_EQ(effects_of(k.kind, k.owned ? &u : nullptr), k.count) << k.what;
    if (k.kind != 3) continue;
    // The bomber's plumes rise from either wing, drifting up and along.
    for (const effect& e : effects) {
      if (!e.active || e.kind != 3) continue;
      // The bomber stands at x 1400, so the plumes start 30 px to either side. run does not step
      // the effects, so they are still where they were spawned, in spite of their speed.
      EXPECT_TRUE(e.x == 1370 || e.x == 1430) << e.x;
      EXPECT_EQ(e.y, 1000);
      EXPECT_EQ(e.vx, 1.5f);
      EXPECT_EQ(e.vy, -4);
    }
  }
}

}  // namespace
}  // namespace flight_test
