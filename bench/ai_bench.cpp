// The computer pilots with the table full: 999 catalogue craft of both teams in the air, all
// computer-flown, so every retarget search, terrain probe and aim runs; and a storm strike.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "match/level.h"
#include "match/match_state.h"
#include "services/config.h"
#include "world/ai.h"
#include "world/unit.h"
#include "world/weather.h"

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
    unit* u = create_unit(i % 3 ? plane : heli, i % 2, 100 + (i * 37) % 6000, 500, 90, 1, nullptr);
    if (u) u->y = 300 + (i * 13) % 2000;
  }
}

void BM_AiFullTable(benchmark::State& state) {
  full_sky();
  for (auto _ : state) {
    // Every pilot searches again each tick: the worst case the 120-tick timer spreads out.
    for (unit& u : units) u.ai_retarget_timer = 0;
    update_ai();
    logic_ticks++;
  }
}
BENCHMARK(BM_AiFullTable);

void BM_LightningStrike(benchmark::State& state) {
  full_sky();
  storm_active = -1;
  Thunderstorm = -1;
  storm_cloud_y = 200;
  for (auto _ : state) {
    lightning_countdown = 0;
    lightning_flash = 0;
    update_storm();
    free_lightning_bolt();
    for (unit& u : units)
      if (u.type) u.state = UNIT_ACTIVE;
  }
}
BENCHMARK(BM_LightningStrike);

}  // namespace
