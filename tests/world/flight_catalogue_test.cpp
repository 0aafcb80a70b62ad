// Every craft of the built-in catalogue, thrown about by random controls, keeps finite
// positions and speeds: the flight formulas meet the real rows, not only the test types.
#include <cmath>

#include "flight_fixture.h"
#include "platform/random.h"

namespace flight_test {
namespace {

TEST_F(Flight, EveryCatalogueCraftStaysFinite) {
  setup_aircraft_specs();
  Fuel = 1;
  const uint16_t bits[] = {CONTROL_LEFT, CONTROL_RIGHT, CONTROL_UP, CONTROL_DOWN, CONTROL_BOOST, CONTROL_BRAKE};
  int craft = 0;
  for (int id = 0; id < 1000; id++) {
    const unit_type& t = unit_types[id];
    if (t.unit_class != UNIT_PLANE && t.unit_class != UNIT_HELI && t.unit_class != UNIT_BIG) continue;
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
      std::memset(units, 0, sizeof units);
      unit& u = make(id, 1600, 1500, angle);
      if (t.unit_class == UNIT_BIG) u.vx = 0.8f;
      craft++;
      for (int i = 0; i < 600; i++) {
        uint16_t c = 0;
        for (uint16_t b : bits)
          if (game_rand() % 3 == 0) c |= b;
        if (t.unit_class == UNIT_HELI) u.collective = float(game_rand() % 500) / 100;
        run(1, c, &u);
      }
      const float values[] = {u.x, u.y, u.vx, u.vy, u.angle, u.speed, u.turn_rate, u.sink, u.fuel};
      for (float v : values) ASSERT_TRUE(std::isfinite(v)) << "type " << id << " from " << angle;
    }
  }
  EXPECT_GT(craft, 100);
  reset_catalogue();
}

}  // namespace
}  // namespace flight_test
