// Full-screen blends at the largest screen mode: the match darkens, flashes and panels
// blend over the whole 1600 x 1200 buffer, several times a frame at worst.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/blend.h"

namespace {

constexpr int kW = 1600, kH = 1200;

// The library must be up for bitmaps; once per process.
void library_up() {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
}

BITMAP* noisy_bitmap(int depth, bool with_mask) {
  BITMAP* b = create_bitmap_ex(depth, kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      putpixel(b, x, y, makecol_depth(depth, (x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
  if (with_mask)  // a sprite-like picture: one pixel in eight is transparent
    for (int y = 0; y < kH; ++y)
      for (int x = y & 7; x < kW; x += 8) putpixel(b, x, y, bitmap_mask_color(b));
  return b;
}

void BM_rect_trans(benchmark::State& state) {
  library_up();
  const int depth = int(state.range(0));
  BITMAP* dst = noisy_bitmap(depth, false);
  const int black = makecol_depth(depth, 0, 0, 0);
  for (auto _ : state) {
    fblend_rect_trans(dst, 0, 0, kW, kH, black, 128);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  destroy_bitmap(dst);
}

void BM_trans(benchmark::State& state) {
  library_up();
  const int depth = int(state.range(0));
  BITMAP* dst = noisy_bitmap(depth, false);
  BITMAP* src = noisy_bitmap(depth, true);
  for (auto _ : state) {
    fblend_trans(src, dst, 0, 0, 128);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  destroy_bitmap(src);
  destroy_bitmap(dst);
}

}  // namespace

BENCHMARK(BM_rect_trans)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_trans)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
