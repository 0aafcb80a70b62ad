// One match frame with the world tables full: 1000 units of mixed classes, 1000 projectiles
// and 2000 effects, in two split views, drawn into a memory bitmap and copied to a memory
// "screen". Two spreads of the objects: "battle" puts them all within three by three screens
// around the two players (each view culls against the whole game area, so it meets about a
// ninth of them), "level" spreads them over the whole level. The generated content (the
// catalogue's pictures and the sea level) is used when found in KESTRUM_CONTENT_DIR, ./game
// or ../game; otherwise plain pictures stand in.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "match_world.h"

namespace {

using namespace bench_world;

void BM_match_frame_split(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), depth = int(state.range(2));
  const bool whole_level = state.range(3) != 0;
  const bool real = use_depth(depth);
  match_options();
  if (!create_match_bitmaps(w, h, depth)) {
    state.SkipWithError("no match bitmaps");
    return;
  }
  BITMAP* backdrop = make_backdrop(w, h, depth);
  backdrop_image = backdrop;
  BITMAP* screen_copy = create_bitmap_ex(depth, w, h);
  fill_world(w, h, whole_level);
  state.SetLabel(whole_level ? "level" : "battle");
  int effects_listed = 0;
  while (effect_draw_list[effects_listed]) effects_listed++;
  const int wrecks = wreck_pictures_alive();

  for (auto _ : state) {
    draw_match_frame(screen_copy);
    benchmark::ClobberMemory();
  }
  state.counters["content"] = real ? 1 : 0;
  state.counters["effects_listed"] = effects_listed;
  state.counters["wrecks"] = wrecks;
  backdrop_image = nullptr;
  clear_world();
  destroy_bitmap(backdrop);
  destroy_bitmap(screen_copy);
  release_match_bitmaps();
}

BENCHMARK(BM_match_frame_split)
    ->ArgNames({"w", "h", "bpp", "level"})
    ->ArgsProduct({{1024}, {768}, {16, 32}, {0, 1}})
    ->ArgsProduct({{1600}, {1200}, {16, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The layers of one split view alone, at 1024 x 768 x 16, to see where a view's time goes;
// "whole view" against the sum of the others shows what no layer accounts for.
void BM_view_layer(benchmark::State& state) {
  const int w = 1024, h = 768, depth = 16, layer = int(state.range(0));
  use_depth(depth);
  match_options();
  create_match_bitmaps(w, h, depth);
  BITMAP* backdrop = make_backdrop(w, h, depth);
  backdrop_image = backdrop;
  fill_world(w, h, state.range(1) != 0);
  // Every layer sees the view positions the one before it left, as in a whole view.
  draw_player_view(view_p1, player1_unit);
  const int cx = int(camera_x), cy = int(camera_y);
  static const char* names[] = {"backdrop", "tiles", "units", "projectiles", "effects", "labels",
                                "aim markers", "clouds", "whole view", "hud and radar", "copy out"};
  BITMAP* out = create_bitmap_ex(depth, w, h);
  for (auto _ : state) {
    switch (layer) {
      case 0: blit(backdrop, view_p1, 0, 0, 0, 0, backdrop->w, backdrop->h); break;
      case 1: draw_tile_map(view_p1, terrain_map, -cx, -cy); draw_tile_map(view_p1, backdrop_map, -cx, -cy); break;
      case 2: draw_units(view_p1, 0xf0); draw_units(view_p1, 0x1f0f); break;
      case 3: draw_projectiles(view_p1); break;
      case 4: draw_background_effects(view_p1); draw_foreground_effects(view_p1); break;
      case 5: draw_unit_labels(view_p1); break;
      case 6: draw_aim_markers(view_p1, player1_unit); draw_aim_markers(view_p1, player2_unit); break;
      case 7: draw_clouds(view_p1, 15); draw_clouds(view_p1, 8); draw_clouds(view_p1, 4); break;
      case 8: draw_player_view(view_p1, player1_unit); break;
      case 9: draw_hud_panels(match_buffer); draw_radar_boxes(match_buffer); break;
      default: blit(match_buffer, out, 0, 0, 0, 0, w, h); break;
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(names[layer]);
  backdrop_image = nullptr;
  clear_world();
  destroy_bitmap(out);
  destroy_bitmap(backdrop);
  release_match_bitmaps();
}
BENCHMARK(BM_view_layer)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
