// The computer pilots with the table full: 999 catalogue craft of both teams in the air, all
// computer-flown, so every retarget search, terrain probe and aim runs; and a storm strike.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "full_sky.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "services/config.h"
#include "world/ai.h"
#include "world/unit.h"
#include "world/weather.h"

namespace {

void full_sky() {
  fill_sky([](int i) { return i % 3 == 0; });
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
