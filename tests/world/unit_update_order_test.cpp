// The unit update as a whole: water waves, angles, timers, controls, and the movement of the
// classes that do not fly themselves; the computer's large aircraft crossing the level.
#include <cmath>

#include "flight_fixture.h"
#include "world/ai.h"
#include "world/ai_big.h"

namespace flight_test {
namespace {

// Entry k moves on by 0.3 + 0.08 * k each tick. A phase already at 255 or more becomes 0 instead
// of advancing, so 254.9 may pass 255 for one tick before it wraps.
TEST_F(Flight, WaterWavesAdvanceAndWrap) {
  water_wave_phases[0] = 254.9f;
  water_wave_phases[1] = 255;
  water_wave_phases[15] = 254.9f;
  water_wave_phases[7] = 300;
  run(1);
  // The step is built by repeated addition in float, so that rounding matches; for entry 15 it
  // comes to 0.3 + 15 * 0.08 = 1.5.
  float step = 0.3f;
  for (int k = 0; k < 15; k++) step += 0.08f;
  EXPECT_FLOAT_EQ(water_wave_phases[0], 254.9f + 0.3f);
  EXPECT_EQ(water_wave_phases[1], 0);
  EXPECT_EQ(water_wave_phases[7], 0);
  EXPECT_FLOAT_EQ(water_wave_phases[15], 254.9f + step);
  EXPECT_NEAR(step, 1.5f, 1e-5);
  EXPECT_FLOAT_EQ(water_wave_phases[2], 0.3f + 2 * 0.08f);
  run(1);
  EXPECT_FLOAT_EQ(water_wave_phases[1], 0.38f);
}

TEST_F(Flight, AnglesComeIntoRange) {
  world_fixture::type(1100, UNIT_GROUND);
  struct c {
    float in, out;
  } cases[] = {{360, 360}, {360.5f, 0.5f}, {-0.5f, 359.5f}, {725, 5}, {-360, 0}};
  for (const c& k : cases) {
    // The table is emptied so that the unit of the previous case does not take part in this one.
    std::memset(units, 0, sizeof units);
    unit& u = make(1100, 100, 100, 0);
    u.angle = k.in;
    run(1);
    EXPECT_NEAR(u.angle, k.out, 1e-4) << k.in;
  }
}

TEST_F(Flight, TimersAndShieldRecharge) {
  unit_types[PLANE].shield = 1;
  unit_types[PLANE].turret_count = 1;
  unit& u = make(PLANE, 1000, 1000, 90);
  u.gun_heat = 12;
  u.cooldown[0] = 2, u.cooldown[3] = 1;
  u.shield = 0.9f;
  u.chaff_timer = 10, u.flare_timer = 7;  // kept above 0: at 0 the decoy checks restart them
  u.radar_outage = 3, u.shield_flash = 6, u.ai_state_timer = 4;
  u.turrets[0].reload = 1, u.turrets[0].recoil = -1, u.turrets[0].burst_pause = 2, u.turrets[0].track_cooldown = 5;
  const int heat[] = {7, 2, -3, 0, 0};  // lowered by 5 while above 0, then held at 0
  // These five ticks also drive all the checks below: the chaff timer goes from 10 to 5 and the
  // shield flash from 6 to 1, while shorter timers stop at 0.
  for (int h : heat) {
    run(1);
    EXPECT_EQ(u.gun_heat, h);
  }
  EXPECT_EQ(u.cooldown[0], 0);
  EXPECT_EQ(u.cooldown[3], 0);
  EXPECT_EQ(u.chaff_timer, 5);
  EXPECT_EQ(u.flare_timer, 2);
  EXPECT_EQ(u.radar_outage, 0);
  EXPECT_EQ(u.shield_flash, 1);
  EXPECT_EQ(u.ai_state_timer, 0);
  EXPECT_FLOAT_EQ(u.shield, 1);  // 0.05 a tick, never above the type's shield
  EXPECT_EQ(u.turrets[0].reload, 0);
  EXPECT_EQ(u.turrets[0].burst_pause, 0);
  EXPECT_EQ(u.turrets[0].track_cooldown, 0);
  EXPECT_FLOAT_EQ(u.turrets[0].recoil, 0.5f);  // -1, -0.25, 0.5: may end above 0
}

TEST_F(Flight, MountPointsTurnAndMirror) {
  unit_types[PLANE].mount_offsets[MOUNT_PF1] = {10, 2};
  unit& right = make(PLANE, 1000, 1000, 90);
  unit& flipped = make(PLANE, 1000, 1200, 90);
  flipped.facing = FACING_FLIPPED;
  flipped.speed = right.speed = 0;  // no turn this tick: the heading stays 90
  run(1);
  // At heading 90 an offset (x, y) turns into (-y, x), so (10, 2) gives (-2, 10). A flipped craft
  // has x negated before the turn, which gives (-2, -10).
  EXPECT_NEAR(right.mount[MOUNT_PF1].x, -2, 1e-5);
  EXPECT_NEAR(right.mount[MOUNT_PF1].y, 10, 1e-5);
  EXPECT_NEAR(flipped.mount[MOUNT_PF1].x, -2, 1e-5);
  EXPECT_NEAR(flipped.mount[MOUNT_PF1].y, -10, 1e-5);
}

TEST_F(Flight, ControlsClearedForCraftOnly) {
  world_fixture::type(1100, UNIT_GROUND);
  unit& plane = make(PLANE, 1000, 1000, 90);
  unit& heli = make(HELI, 1200, 1000, 90);
  unit& big = make(BIG, 1400, 1000, 0);
  unit& building = make(1100, 100, 100, 0);
  for (unit* u : {&plane, &heli, &big, &building}) u->controls = CONTROL_PF1 | CONTROL_SF2;
  run(1);
  // Planes and helicopters need their controls set anew for every tick, since the update clears
  // them; large aircraft and buildings keep theirs.
  EXPECT_EQ(plane.controls, 0);
  EXPECT_EQ(heli.controls, 0);
  EXPECT_EQ(big.controls, CONTROL_PF1 | CONTROL_SF2);
  EXPECT_EQ(building.controls, CONTROL_PF1 | CONTROL_SF2);
}

TEST_F(Flight, WreckDriftsToAStop) {
  unit& u = make(PLANE, 1000, 1000, 90);
  u.state = UNIT_DESTROYED;
  u.vx = 10, u.vy = -5;
  run(2);
  // The wreck moves first and is slowed afterwards: 10 in the first tick, then 10 * 0.98 = 9.8 in
  // the second.
  EXPECT_NEAR(u.x, 1000 + 10 + 9.8f, 1e-4);
  EXPECT_NEAR(u.y, 1000 - 5 - 4.9f, 1e-4);
  EXPECT_NEAR(u.vx, 10 * 0.98f * 0.98f, 1e-5);
  // Other destroyed units and free slots stay where they are.
  unit& big = make(BIG, 1400, 1000, 0);
  big.state = UNIT_DESTROYED;
  big.vx = 3;
  run(1);
  EXPECT_EQ(big.x, 1400);
}

TEST_F(Flight, DecoysFallSlowAndEnd) {
  unit& craft = make(PLANE, 1000, 1000, 90);
  craft.state = UNIT_DESTROYED;  // out of the way
  unit* flare = create_unit(FLARE, 0, 1000, 1000, 0, 0, &craft);
  unit* chaff = create_unit(CHAFF, 0, 1000, 1000, 0, 0, &craft);
  ASSERT_TRUE(flare && chaff);
  run(1);
  // Decoys are slowed before they move, unlike wrecks: -10 * 0.97 + 0.2 = -9.5 is already the
  // distance of the first tick.
  EXPECT_NEAR(flare->vy, -10 * 0.97f + 0.2f, 1e-5);
  EXPECT_NEAR(flare->y, 1000 - 9.5f, 1e-4);
  EXPECT_NEAR(chaff->vx, 5 * std::sin(245 * 0.0174532925) * 0.97, 1e-4);
  // This makes 59 ticks in all, one short of the decoys' life of 60.
  run(58);
  EXPECT_EQ(flare->state, UNIT_ACTIVE);
  EXPECT_EQ(chaff->state, UNIT_ACTIVE);
  const float y = flare->y;
  run(1);  // the 60th tick of its life: ended, yet it still moves once
  EXPECT_EQ(flare->state, UNIT_FREE);
  EXPECT_EQ(chaff->state, UNIT_FREE);
  EXPECT_NE(flare->y, y);

  // Touching water ends it early; so do lost hit points.
  std::memset(units, 0, sizeof units);
  unit& owner = make(PLANE, 1000, 1000, 90);
  owner.state = UNIT_DESTROYED;
  water_line_y = 1010;
  unit* wet = create_unit(CHAFF, 0, 1000, 1000, 0, 0, &owner);
  unit* hit = create_unit(FLARE, 0, 500, 500, 0, 0, &owner);
  hit->hit_points = 0;
  run(1);
  EXPECT_EQ(hit->state, UNIT_FREE);
  int ticks = 1;
  // The limit of 60 tells an end by water from an end by age, as the chaff would be gone by then
  // anyway.
  while (wet->state == UNIT_ACTIVE && ticks < 60) {
    run(1);
    ticks++;
  }
  EXPECT_LT(ticks, 60);
  // The freed slot still holds its last position, which shows the chaff had come within 5 pixels
  // of the line.
  EXPECT_GT(wet->y, 1010 - 5);
  water_line_y = NO_WATER_LINE;
}

TEST_F(Flight, ShipsSailAndSink) {
  unit& ship = make(SHIP, 1000, 1000, 0);
  unit& enemy = make(SHIP, 2000, 1000, 0, 1);
  run(10);
  // Ships sail half a pixel a tick, team 0 to the right and team 1 to the left, so ten ticks make
  // 5 pixels.
  EXPECT_NEAR(ship.x, 1005, 1e-4);
  EXPECT_NEAR(enemy.x, 1995, 1e-4);
  EXPECT_EQ(ship.y, 1000);
  ship.state = UNIT_DYING;
  run(2400);
  EXPECT_EQ(ship.state, UNIT_DYING);
  EXPECT_NEAR(ship.y, 1000 + 2400 * 0.08f, 0.5f);
  // 2400 ticks of 0.006 tilt it by -14.4 degrees, which reads as 345.6 once in range.
  EXPECT_NEAR(ship.angle, -2400 * 0.006f + 360, 0.1f);  // tilting, brought back into range
  run(200);
  EXPECT_EQ(ship.state, UNIT_DESTROYED);
  // A drift of 0.5 that loses a hundredth every tick adds up to less than 0.5 / 0.01 = 50 pixels.
  EXPECT_LT(ship.x, 1005 + 0.5f / 0.01f);  // the drift dies away
}

TEST_F(Flight, LargeAircraftMoveAndTheComputerFliesThemAcross) {
  unit& east = make(BIG, 3000, 500, 0);
  unit& west = make(BIG, 200, 600, 0, 1);
  unit& human = make(BIG, 1000, 700, 0);
  human.ai_controlled = 0;
  const int limit = terrain_map->width_px + 4;  // half the 8-pixel picture
  int ticks = 0;
  while (east.state == UNIT_ACTIVE && ticks < 1000) {
    // Units move before the pilots set their speed, so the first tick leaves the aircraft in
    // place; that is why the distance below counts ticks - 1 steps of 0.8.
    update_units();
    update_ai();
    logic_ticks++;
    ticks++;
    if (east.state == UNIT_ACTIVE) {
      EXPECT_LE(east.x, limit);
    }
  }
  EXPECT_EQ(east.state, UNIT_DESTROYED);
  EXPECT_EQ(east.respawn_timer, 5000);
  EXPECT_GT(east.x, limit);
  EXPECT_NEAR(east.x, 3000 + 0.8f * (ticks - 1), 0.05f);
  EXPECT_EQ(east.y, 500);
  EXPECT_EQ(east.speed, 1);
  EXPECT_FLOAT_EQ(west.vx, -0.8f);
  EXPECT_EQ(human.vx, 0);  // a human-flown one is left alone

  struct c {
    int team;
    float x;
    bool removed;
  } edges[] = {{0, 3204, false}, {0, 3204.5f, true}, {1, -4, false}, {1, -4.5f, true}};
  for (const c& k : edges) {
    unit& u = make(BIG, 100, 100, 0, k.team);
    u.x = k.x;
    EXPECT_EQ(fly_big_aircraft_across(u), k.removed) << k.team << " " << k.x;
    EXPECT_EQ(u.state, k.removed ? UNIT_DESTROYED : UNIT_ACTIVE);
  }

  // The last slot is never piloted.
  std::memset(units, 0, sizeof units);
  units[999] = east;
  units[999].state = UNIT_ACTIVE;
  units[999].vx = 0;
  update_ai();
  EXPECT_EQ(units[999].vx, 0);
}

}  // namespace
}  // namespace flight_test
