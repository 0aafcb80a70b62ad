/*
 * Checks the angle and distance helpers against fixed tables, then target search and lead aiming
 * against units written straight into the global slot table. The Targets fixture registers two
 * plane types, one with stealth equipment, and a helicopter type; put() then fills a chosen slot,
 * so each test decides who stands where. Slot numbers matter because the search breaks ties by
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "world/geometry.h"
#include "world_fixture.h"

namespace {

// The result is the first angle minus the second, folded into the range above -180 up to 180: 10 -
// 350 = -340 becomes 20. Exactly half a turn gives +180 in both directions.
TEST(Geometry, AngleDifferenceWrapsOnce) {
  struct c {
    float a, b, d;
  } cases[] = {{10, 350, 20}, {350, 10, -20}, {0, 180, 180}, {180, 0, 180}, {0, 181, 179}, {90, 90, 0}};
  for (const c& k : cases) EXPECT_FLOAT_EQ(angle_difference(k.a, k.b), k.d) << k.a << " - " << k.b;
}

// Bearing 0 points toward smaller y and angles grow clockwise, so (150, 100) seen from (100, 100)
// is 90.
TEST(Geometry, BearingsAndDistances) {
  struct c {
    float x, y, bearing;
  } cases[] = {{100, 50, 0}, {150, 100, 90}, {100, 150, 180}, {50, 100, 270}, {150, 50, 45}};
  for (const c& k : cases) EXPECT_NEAR(bearing_to(100, 100, k.x, k.y), k.bearing, 1e-3) << k.x << "," << k.y;
  float self = bearing_to(5, 5, 5, 5);  // no direction: a number all the same
  EXPECT_TRUE(self >= 0 && self < 360);
  EXPECT_FLOAT_EQ(distance(0, 0, 3, 4), 5);
  EXPECT_EQ(point_in_rect(0, 0, 10, 10, 10, 0), 1);
  EXPECT_EQ(point_in_rect(0, 0, 10, 10, 10.01f, 5), 0);
}

class Targets : public ::testing::Test {
 protected:
  world_fixture world;
  // Leaves cx, cy and speed untouched; a test that needs them sets them on the returned unit.
  unit& put(int slot, float x, float y, int team = 1, int type = 300, int state = UNIT_ACTIVE) {
    unit& u = units[slot];
    u.x = x;
    u.y = y;
    u.team = int16_t(team);
    u.state = int16_t(state);
    u.type = &unit_types[type];
    return u;
  }
  void SetUp() override {
    world_fixture::type(300, UNIT_PLANE);
    world_fixture::type(301, UNIT_PLANE).equipment = EQ_STEALTH;
    world_fixture::type(302, UNIT_HELI);
  }
};

TEST_F(Targets, NearestEnemyByRules) {
  put(5, 100, 0);
  put(4, 200, 0);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 0), &units[5]);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 3), nullptr);  // unknown mode
  EXPECT_EQ(find_nearest_target(0, 0, 1, OB_AIR, 0, 0, 0, 0), nullptr);  // own team
  EXPECT_EQ(find_nearest_target(0, 0, 0, UNIT_GROUND, 0, 0, 0, 0), nullptr);

  // Ties go to the lower slot; dying units, low helicopters and slot 999 never count.
  put(3, 0, 100);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 0), &units[3]);
  put(2, 10, 0, 1, 300, UNIT_DYING);
  // Slots 1 and 2 are ten pixels away, so either would beat slot 3 if it counted.
  put(1, 10, 0, 1, 302).low_altitude = 1;
  put(999, 1, 0);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 0), &units[3]);
}

TEST_F(Targets, StealthAndDirectionLimits) {
  put(7, 801, 0, 1, 301);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 0), nullptr);
  put(7, 800, 0, 1, 301);
  EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, 0, 0, 0, 0), &units[7]);
  // The target lies at bearing 90 from the origin, heading 0: relative bearing 90.
  struct c {
    // Mode 1 wants the relative bearing strictly between min and max, mode 2 strictly outside
    // them; 90 on a limit fails both.
    int min, max, mode;
    bool found;
  } cases[] = {{0, 100, 1, true}, {90, 100, 1, false}, {0, 90, 1, false}, {0, 80, 2, true}, {90, 100, 2, false},
               {80, 90, 2, false}};
  for (const c& k : cases)
    EXPECT_EQ(find_nearest_target(0, 0, 0, OB_AIR, k.min, k.max, 0, k.mode) != nullptr, k.found)
        << k.min << ".." << k.max << " mode " << k.mode;
}

TEST_F(Targets, LeadOnAStillTargetAimsAtItsCentre) {
  unit& u = put(8, 0, 0);
  // The unit's x and y equal the shooter's position, so a bearing near 90 can come only from the
  // centre.
  u.cx = 1000;
  u.cy = 0;
  weapon_type w{};
  w.speed = 10;
  srand(3);
  for (int i = 0; i < 200; i++) {
    float b = aim_with_lead(0, 0, &u, &w);
    // Off by at most 32 pixels on each axis at a range of 1000.
    EXPECT_NEAR(b, 90, 2.0);
  }
  u.speed = 0;
  float b = aim_with_lead(0, 0, &u, nullptr);  // no speed to lead with
  EXPECT_NEAR(b, 90, 2.0);
}

}  // namespace
