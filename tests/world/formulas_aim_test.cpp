// The lead every pilot and turret aims with, worked out here from the rule: the target's
// centre moved on by its velocity for the lead time, plus the two random offsets, seen from
// the shooter (0 up, clockwise).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "world/geometry.h"
#include "world_fixture.h"

namespace {

double model_bearing(double x, double y, double px, double py) {
  double b = std::atan2(px - x, -(py - y)) * 180 / 3.14159265358979323846;
  return b < 0 ? b + 360 : b;
}

// Rand as the game draws it, replayed from the same seed.
int next_rand() { return std::rand() & 32767; }

TEST(AimWithLead, LeadsAMovingTargetByItsVelocityOverTheLeadTime) {
  world_fixture world;
  struct c {
    float x, y;          // the shooter
    float cx, cy;        // the target's centre
    float vx, vy, speed;  // the target's velocity and speed
    float weapon_speed;  // 0: no weapon, the target's speed sets the lead time
  } cases[] = {
      {0, 0, 900, 0, 0, -6, 6, 10},        // crossing upward: lead ahead of it, above
      {0, 0, 900, 0, 0, 6, 6, 10},         // crossing downward: below
      {500, 500, 500, -700, 4, 0, 4, 5},   // straight above, moving right: the aim leans right
      {500, 500, 500, -700, -4, 0, 4, 5},  // moving left: the aim leans left
      {100, 800, 1300, 800, -8, 3, 8, 0},  // no weapon: the lead time is range / target speed
      {2000, 300, 800, 900, 2, -2, 3, 20},  // a fast shell leads little
  };
  unit& target = units[5];
  for (const c& k : cases) {
    target.cx = k.cx;
    target.cy = k.cy;
    target.vx = k.vx;
    target.vy = k.vy;
    target.speed = k.speed;
    weapon_type w{};
    w.speed = k.weapon_speed;
    for (unsigned seed : {7u, 11u, 1234u}) {
      std::srand(seed);
      const int r1 = next_rand(), r2 = next_rand();
      const double dist = std::hypot(double(k.cx) - k.x, double(k.cy) - k.y);
      const double t = k.weapon_speed > 0 ? dist / (3.0 * k.weapon_speed) : dist / k.speed;
      const double px = k.cx + t * k.vx + (r1 / 512.0 - 32);
      const double py = k.cy + t * k.vy + (r2 / 512.0 - 32);
      std::srand(seed);
      const float got = aim_with_lead(k.x, k.y, &target, k.weapon_speed > 0 ? &w : nullptr);
      EXPECT_NEAR(got, model_bearing(k.x, k.y, px, py), 2e-3)
          << "target at " << k.cx << "," << k.cy << " moving " << k.vx << "," << k.vy << " seed " << seed;
    }
  }
}

}  // namespace
