// Title and background pictures are resized once when loaded: from their 1280 x 960 source
// to the display size, and to twice the largest display size for the level backgrounds.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/draw_effects.h"

namespace {

BITMAP* source_picture() {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
  BITMAP* b = create_bitmap_ex(32, 1280, 960);
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) putpixel(b, x, y, makecol32(x & 255, y & 255, (x + y) & 255));
  return b;
}

void BM_ResizeBilinear(benchmark::State& state) {
  BITMAP* master = source_picture();
  const int w = int(state.range(0)), h = int(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    BITMAP* src = create_bitmap_ex(32, master->w, master->h);
    blit(master, src, 0, 0, 0, 0, master->w, master->h);
    state.ResumeTiming();
    BITMAP* out = resize_bitmap_bilinear(src, w, h);  // consumes src
    benchmark::DoNotOptimize(out);
    destroy_bitmap(out);
  }
  destroy_bitmap(master);
}

BENCHMARK(BM_ResizeBilinear)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->Args({1600, 1200})
    ->Args({3200, 2400})
    ->Unit(benchmark::kMillisecond);

}  // namespace
