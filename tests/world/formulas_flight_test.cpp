// Figures of flight and units worked out from the rules: emergency power while the boost is
// held, the mount points turned with the heading and mirrored for a craft facing the other
// way, and the launch of chaff and flares from a craft facing either way.
#include <cmath>

#include "flight_fixture.h"

namespace {

using namespace flight_test;

constexpr double DEG = 3.14159265358979323846 / 180;

TEST_F(Flight, EmergencyPowerOnlyWhileTheBoostIsHeld) {
  unit_type& e = unit_types[PLANE];
  e.equipment = EQ_PERMANENT_BOOST;  // max_speed 6, acceleration 0.1, fuel 1000
  unit_types[BURNER].equipment = EQ_AFTERBURNER | EQ_PERMANENT_BOOST;
  struct c {
    const char* what;
    int type;
    uint16_t controls;
    int afterburner;  // state of the afterburner part
    float fuel;
    float target_speed, speed, fuel_after;  // after one level tick from speed 3
  } cases[] = {
      {"held: 1.2 x max speed, 1.4 x acceleration, 0.3 fuel", PLANE, CONTROL_BOOST, 0, 1000, 7.2f, 3.14f, 999.7f},
      {"not held: plain max speed", PLANE, 0, 0, 1000, 6, 3.1f, 1000},
      {"afterburner part destroyed: no boost at all", PLANE, CONTROL_BOOST, 2, 1000, 6, 3.1f, 1000},
      {"no fuel: no boost", PLANE, CONTROL_BOOST, 0, 0, 6, 3.1f, 0},
      {"with an afterburner: the emergency figures win, both burn", BURNER, CONTROL_BOOST, 0, 1000, 7.2f, 3.14f,
       999.3f},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit& u = make(k.type, 1000, 1000, 90);
    u.fuel = k.fuel;
    u.component[COMP_AFTERBURNER] = uint8_t(k.afterburner);
    u.low_fuel_warned = 255;
    run(1, k.controls, &u);
    EXPECT_NEAR(u.target_speed, k.target_speed, 1e-4) << k.what;
    EXPECT_NEAR(u.speed, k.speed, 1e-4) << k.what;
    EXPECT_NEAR(u.fuel, k.fuel_after, 1e-3) << k.what;
  }
}

TEST_F(Flight, MountPointsTurnWithTheHeadingAndMirrorForCraftFacingBack) {
  unit_types[PLANE].mount_offsets[MOUNT_PF1] = {10, 2};
  unit_types[HELI].mount_offsets[MOUNT_PF1] = {10, 2};
  unit_type& big = unit_types[BIG];
  big.mount_offsets[MOUNT_PF1] = {10, 2};
  struct c {
    int type, facing;
    float angle;
  } cases[] = {
      {PLANE, 0, 30}, {PLANE, 1, 30}, {PLANE, 0, 200}, {PLANE, 1, 200}, {PLANE, 0, 315},
      {HELI, 2, 60},  {HELI, 0, 60},  {BIG, 1, 0},     {BIG, 1, 45},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit& u = make(k.type, 1000, 1000, k.angle);
    u.angle = k.angle;
    u.facing = int8_t(k.facing);
    u.speed = 0;  // no turn this tick
    u.collective = 3.75f;
    run(1);
    const double f = k.facing == 1 || k.facing == 2 ? -1 : 1;
    const double a = k.angle * DEG;
    EXPECT_NEAR(u.mount[MOUNT_PF1].x, f * 10 * std::cos(a) - 2 * std::sin(a), 1e-4) << k.type << " " << k.angle;
    EXPECT_NEAR(u.mount[MOUNT_PF1].y, f * 10 * std::sin(a) + 2 * std::cos(a), 1e-4) << k.type << " " << k.angle;
  }
}

TEST_F(Flight, DecoysLeaveByTheWayTheirCraftFaces) {
  struct c {
    int decoy, facing;
    float angle;
  } cases[] = {
      {CHAFF, 0, 90}, {CHAFF, 1, 90}, {CHAFF, 1, 270}, {CHAFF, 2, 270}, {CHAFF, 1, 40},
      {FLARE, 0, 90}, {FLARE, 1, 90}, {FLARE, 1, 270}, {FLARE, 2, 270}, {FLARE, 1, 40},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit& craft = make(PLANE, 1000, 1000, k.angle, k.facing == 0 ? 0 : 1);
    craft.angle = k.angle;
    craft.facing = int8_t(k.facing);
    unit* d = create_unit(k.decoy, craft.team, 1000, 1000, k.angle, 0, &craft);
    ASSERT_NE(d, nullptr);
    // Chaff 155 degrees off the heading at 5 px per tick, a flare 90 at 10: clockwise for a
    // craft facing normally or a helicopter facing left, the other way for one turned round.
    const bool back = k.facing == 1;
    const double a = k.decoy == CHAFF ? (back ? k.angle - 155 : k.angle + 155) : (back ? k.angle + 90 : k.angle - 90);
    const double s = k.decoy == CHAFF ? 5 : 10;
    EXPECT_NEAR(d->vx, s * std::sin(a * DEG), 1e-4) << k.decoy << " facing " << k.facing << " at " << k.angle;
    EXPECT_NEAR(d->vy, -s * std::cos(a * DEG), 1e-4) << k.decoy << " facing " << k.facing << " at " << k.angle;
  }
}

}  // namespace
