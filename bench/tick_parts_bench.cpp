// The world tick of BM_world_tick taken apart: the same tables, the same steps in the order
// step_world takes them, each part timed on its own. Reported, in ms, as medians over the 300
// ticks (three rounds of 100 from freshly filled tables): `units`, `projectiles` (both
// passes), `effects` (storm and effects), `ai`, and `rest` (rain, clouds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "match_world.h"

namespace {

constexpr int TICKS_PER_ROUND = 100;
constexpr int ROUNDS = 3;

using clock_type = std::chrono::steady_clock;

double ms_between(clock_type::time_point a, clock_type::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_world_tick_parts(benchmark::State& state) {
  const bool whole_level = state.range(0) != 0;
  bench_world::use_depth(16);
  bench_world::match_options();
  std::vector<double> units_ms, projectiles_ms, effects_ms, ai_ms, rest_ms;
  int done = 0;
  for (auto _ : state) {
    if (done % TICKS_PER_ROUND == 0) bench_world::fill_world(1024, 768, whole_level);
    done++;
    // step_world, step by step.
    const auto t0 = clock_type::now();
    update_units();
    const auto t1 = clock_type::now();
    if (storm_active == -1 && Thunderstorm == -1) {
      update_rain(rain_p1, player1_unit);
      update_rain(rain_p2, player2_unit);
    }
    const auto t2 = clock_type::now();
    update_projectiles(0);
    update_projectiles(1);
    const auto t3 = clock_type::now();
    update_storm_and_effects();
    const auto t4 = clock_type::now();
    drift_clouds();
    const auto t5 = clock_type::now();
    update_ai();
    logic_ticks++;
    const auto t6 = clock_type::now();
    units_ms.push_back(ms_between(t0, t1));
    projectiles_ms.push_back(ms_between(t2, t3));
    effects_ms.push_back(ms_between(t3, t4));
    ai_ms.push_back(ms_between(t5, t6));
    rest_ms.push_back(ms_between(t1, t2) + ms_between(t4, t5));
    state.SetIterationTime(ms_between(t0, t6) / 1000.0);
  }
  state.counters["units"] = bench_world::median(units_ms);
  state.counters["projectiles"] = bench_world::median(projectiles_ms);
  state.counters["effects"] = bench_world::median(effects_ms);
  state.counters["ai"] = bench_world::median(ai_ms);
  state.counters["rest"] = bench_world::median(rest_ms);
  state.SetLabel(whole_level ? "level" : "battle");
  bench_world::clear_world();
}
BENCHMARK(BM_world_tick_parts)->Arg(0)->Arg(1)->Iterations(TICKS_PER_ROUND * ROUNDS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
