// One unit update with the table full: 999 craft of the built-in catalogue in the air, half of
// them helicopters probing the ground below them.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "match/level.h"
#include "match/match_state.h"
#include "services/config.h"
#include "world/unit.h"
#include "world/unit_update.h"

namespace {

void full_sky() {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
  set_color_depth(16);
  setup_aircraft_specs();
  if (!terrain_map) terrain_map = new_tile_map(200, 100);
  water_line_y = 90 * TILE_SIZE;
  std::memset(units, 0, sizeof units);
  last_unit_slot = 0;
  int heli = -1, plane = -1;
  for (int id = 0; id < 1000; id++) {
    if (unit_types[id].unit_class == UNIT_HELI && heli < 0) heli = id;
    if (unit_types[id].unit_class == UNIT_PLANE && plane < 0) plane = id;
  }
  for (int i = 1; i < UNIT_COUNT; i++) {
    unit* u = create_unit(i % 2 ? heli : plane, i % 2, 100 + (i * 37) % 6000, 500, 90, 1, nullptr);
    if (u) u->y = 300 + (i * 13) % 2000;
  }
  Fuel = 1;
}

void BM_UnitUpdateFullTable(benchmark::State& state) {
  full_sky();
  for (auto _ : state) {
    for (int i = 1; i < UNIT_COUNT; i++) units[i].controls = uint16_t(i & 1 ? CONTROL_RIGHT : CONTROL_BOOST);
    update_units();
    logic_ticks++;
  }
}
BENCHMARK(BM_UnitUpdateFullTable);

}  // namespace
