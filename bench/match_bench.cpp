// The whole match tick and split-view frame onto a real window, beside the present of the
// same screen: the cost of the game set against the floor the screen itself puts under it.
// Needs a display (run it under Xvfb, e.g. `xvfb-run -s "-screen 0 1600x1200x24"
// build/bench/kestrum_bench --benchmark_filter=BM_match_on_window`); without one it is
// skipped. Each case runs 300 ticks and frames: three rounds of 100 from the same freshly
// filled tables, so a case gives the same figures from run to run. Reported, in ms, as
// medians over the 300: `tick` (with the wait for what the last frame left to run beside it:
// its copy to the window, its radar boxes and the turned pictures it asked to keep; `world`
// is the world step alone and `wait` that wait alone), `frame` (composed in memory and handed
// out), `present` (the copy alone, timed where it runs), `total` (tick and frame: the match's
// time per frame) and `ratio` = total / present. `aside` is 1 where the copy runs beside the
// tick, 0 where the frame makes it itself (KESTRUM_PRESENT_ASIDE=0 or 1 sets it).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "match_world.h"
#include "render/bands.h"
#include "render/turned_pictures.h"
#include "render/view.h"

namespace {

using bench_world::median;

constexpr int TICKS_PER_ROUND = 100;
constexpr int ROUNDS = 3;

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_match_on_window(benchmark::State& state) {
  if (!bench_world::library_up()) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  const int w = int(state.range(0)), h = int(state.range(1)), depth = int(state.range(2));
  const bool whole_level = state.range(3) != 0;
  const bool real = bench_world::use_depth(depth);
  set_color_depth(depth);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0) {
    state.SkipWithError("no window of this size and depth");
    return;
  }
  bench_world::match_options();
  if (!create_match_bitmaps(w, h, depth)) {
    state.SkipWithError("no match bitmaps");
    return;
  }
  BITMAP* backdrop = bench_world::make_backdrop(w, h, depth);
  backdrop_image = backdrop;

  std::vector<double> tick, frame, present, total, wait, world;
  int done = 0;
  for (auto _ : state) {
    if (done % TICKS_PER_ROUND == 0) bench_world::fill_world(w, h, whole_level);
    done++;
    // As the match runs them: the tick while the last frame goes to the window beside it,
    // then the next frame composed (once that copy is done) and handed out in turn. Where no
    // core is spare for the copy, the frame makes it itself.
    const auto t0 = std::chrono::steady_clock::now();
    wake_band_threads();  // as the match's tick does
    bench_world::world_tick();
    const double t_world = ms_since(t0);
    finish_present();
    const double t_tick = ms_since(t0);
    wait.push_back(t_tick - t_world);
    world.push_back(t_world);
    const auto t1 = std::chrono::steady_clock::now();
    draw_match_frame_aside(screen);
    const double t_frame = ms_since(t1);
    const double t_total = t_tick + t_frame;
    tick.push_back(t_tick);
    frame.push_back(t_frame);
    present.push_back(last_present_ms());  // the last copy that ended
    total.push_back(t_total);
    state.SetIterationTime(t_total / 1000.0);
  }
  finish_present();
  const double p = median(present), t = median(total);
  state.counters["tick"] = median(tick);
  state.counters["wait"] = median(wait);
  state.counters["world"] = median(world);
  state.counters["frame"] = median(frame);
  state.counters["present"] = p;
  state.counters["total"] = t;
  state.counters["ratio"] = p > 0 ? t / p : 0;
  const turned_picture_counts turned = turned_picture_stats();
  state.counters["kept_MB"] = double(turned.bytes) / (1 << 20);
  state.counters["kept_share"] = turned.served + turned.turned > 0
                                     ? double(turned.served) / double(turned.served + turned.turned)
                                     : 0;
  state.counters["content"] = real ? 1 : 0;
  state.counters["threads"] = band_threads_used();
  state.counters["aside"] = aside_thread_used() ? 1 : 0;
  state.SetLabel(whole_level ? "level" : "battle");

  backdrop_image = nullptr;
  bench_world::clear_world();
  destroy_bitmap(backdrop);
  release_match_bitmaps();
  set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

BENCHMARK(BM_match_on_window)
    ->ArgNames({"w", "h", "bpp", "level"})
    ->Args({1024, 768, 16, 0})
    ->Args({1024, 768, 16, 1})
    ->Args({1600, 1200, 32, 0})
    ->Args({1600, 1200, 32, 1})
    ->Iterations(TICKS_PER_ROUND * ROUNDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The world's tick alone on the same tables (no display needed), for profiles of the tick.
void BM_world_tick(benchmark::State& state) {
  const int w = 1024, h = 768, depth = 16;
  const bool whole_level = state.range(0) != 0;
  bench_world::use_depth(depth);
  bench_world::match_options();
  std::vector<double> tick;
  int done = 0;
  for (auto _ : state) {
    if (done % TICKS_PER_ROUND == 0) bench_world::fill_world(w, h, whole_level);
    done++;
    const auto t0 = std::chrono::steady_clock::now();
    bench_world::world_tick();
    const double t = ms_since(t0);
    tick.push_back(t);
    state.SetIterationTime(t / 1000.0);
  }
  std::vector<double> sorted = tick;
  state.counters["tick"] = median(sorted);
  const auto worst = std::max_element(tick.begin(), tick.end());
  state.counters["worst"] = *worst;
  state.counters["worst_at"] = double((worst - tick.begin()) % TICKS_PER_ROUND);
  state.SetLabel(whole_level ? "level" : "battle");
  bench_world::clear_world();
}
BENCHMARK(BM_world_tick)->Arg(0)->Arg(1)->Iterations(TICKS_PER_ROUND * ROUNDS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
