// Helicopters stepped from fixed starts; expected values worked out from the formulas.
#include "flight_fixture.h"

namespace flight_test {
namespace {

struct heli_case {
  const char* what;
  float angle, collective, turn_rate;
  int ticks;
  float x, y, end_angle, vx, vy, speed;
};

// max_turn_rate 2, velocity_step 0.2; start (1000, 1000) at rest.
const heli_case heli_cases[] = {
    {"collective 3.75, level: hovers", 90, 3.75f, 0, 10, 1000, 1000, 90, 0, 0, 0},
    {"below the minimum collective: sinks toward 4.33", 90, 0.3f, 0, 30, 1000, 1085.26697f, 90, 0, 4.33333349f,
     8.66666698f},
    {"nose tilted: drifts and sinks", 60, 2, 0, 8, 992.999939f, 1007.20001f, 60, -1.4f, 1.6f, 4.25205851f},
    {"turn rate above the maximum: 2 degrees", 90, 3.75f, 5, 1, 1000.2f, 1000.00305f, 92, 0.2f, 0.00304571562f,
     0.400046378f},
};

TEST_F(Flight, HelicoptersFromFixedStarts) {
  for (const heli_case& k : heli_cases) {
    std::memset(units, 0, sizeof units);
    unit& u = make(HELI, 1000, 1000, 90);
    u.angle = k.angle;
    u.collective = k.collective;
    u.turn_rate = k.turn_rate;
    run(k.ticks);
    EXPECT_NEAR(u.x, k.x, 1e-3) << k.what;
    EXPECT_NEAR(u.y, k.y, 1e-3) << k.what;
    EXPECT_NEAR(u.angle, k.end_angle, 1e-4) << k.what;
    EXPECT_NEAR(u.vx, k.vx, 1e-5) << k.what;
    EXPECT_NEAR(u.vy, k.vy, 1e-5) << k.what;
    EXPECT_NEAR(u.speed, k.speed, 1e-5) << k.what;
    EXPECT_EQ(u.stalled, 0) << k.what;
    EXPECT_EQ(u.low_altitude, 0) << k.what;
  }
}

TEST_F(Flight, HelicopterOutOfFuelDrops) {
  Fuel = 1;
  unit& u = make(HELI, 1000, 1000, 90);
  u.fuel = 0.15f;
  u.collective = 3.75f;
  u.vx = 1;
  run(2);  // the first 0.1 comes out of the (empty) drop tank
  EXPECT_NEAR(u.tank_fuel, -0.1f, 1e-6);
  EXPECT_NEAR(u.fuel, 0.05f, 1e-6);
  EXPECT_EQ(u.stalled, 0);
  run(1);
  EXPECT_EQ(u.stalled, 255);
  const float vx = u.vx, vy = u.vy;
  run(4);  // nothing but the fall
  EXPECT_EQ(u.vx, vx);
  EXPECT_NEAR(u.vy, vy + 4 * 0.15f, 1e-5);
  EXPECT_EQ(u.stalled, 255);

  // Without the Fuel option a helicopter burns nothing, but an empty one still has no engine.
  Fuel = 0;
  unit& full = make(HELI, 1500, 1000, 90);
  unit& empty = make(HELI, 2000, 1000, 90);
  empty.fuel = 0;
  run(10);
  EXPECT_EQ(full.fuel, 500);
  EXPECT_EQ(full.stalled, 0);
  EXPECT_EQ(empty.stalled, 255);
}

TEST_F(Flight, HelicopterLowOverGroundAndWater) {
  struct c {
    const char* what;
    float y;
    int water_line, low;
  } cases[] = {
      {"45 px above the ground", GROUND_Y - 45, NO_WATER_LINE, 0},
      {"40 px above the ground", GROUND_Y - 40, NO_WATER_LINE, 1},
      {"45 px above the water", 1055, 1099, 0},
      {"44 px above the water", 1056, 1099, 1},
  };
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    water_line_y = k.water_line;
    unit& u = make(HELI, 1000, k.y, 90);
    u.collective = 3.75f;  // hovering: the probe sees the height it starts at
    run(1);
    EXPECT_EQ(u.low_altitude, k.low) << k.what;
  }
  water_line_y = NO_WATER_LINE;
}

TEST_F(Flight, HelicopterRotorTurnsFasterInTheAir) {
  unit& flying = make(HELI, 1000, 1000, 90);
  unit& landed = make(HELI, 1500, 1000, 90);
  flying.collective = landed.collective = 3.75f;
  landed.ground_state = GROUND_OPEN;
  logic_ticks = 0;
  int flying_frames[6], landed_frames[6];
  for (int i = 0; i < 6; i++) {
    run(1);
    flying_frames[i] = flying.anim_frame;
    landed_frames[i] = landed.anim_frame;
  }
  const int expect_flying[] = {51, 52, 50, 51, 52, 50};  // every tick, back to the first past the last
  const int expect_landed[] = {51, 51, 51, 52, 52, 52};  // every third tick
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(flying_frames[i], expect_flying[i]) << i;
    EXPECT_EQ(landed_frames[i], expect_landed[i]) << i;
  }
  EXPECT_EQ(flying.sprite, pictures[50]);
  EXPECT_EQ(landed.y, 1000);  // standing still
}

}  // namespace
}  // namespace flight_test
