// One match frame with the world tables full: 1000 units of mixed classes, 1000 projectiles
// and 2000 effects, in two split views, drawn into a memory bitmap and copied to a memory
// "screen". Two spreads of the objects: "battle" puts them all within three by three screens
// around the two players (each view culls against the whole game area, so it meets about a
// ninth of them), "level" spreads them over the whole level. The generated content (the
// catalogue's pictures and the sea level) is used when found in KESTRUM_CONTENT_DIR, ./game
// or ../game; otherwise plain pictures stand in.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "render/render.h"
#include "services/config.h"
#include "world/world.h"

namespace {

void library_up() {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
}

std::string content_dir() {
  std::vector<std::string> tries;
  if (const char* env = std::getenv("KESTRUM_CONTENT_DIR")) tries.push_back(env);
  tries.push_back("game");
  tries.push_back("../game");
  for (const std::string& d : tries)
    if (exists((d + "/sprites.dat").c_str())) return d;
  return "";
}

struct world_at_depth {
  int depth = 0;
  DATAFILE *gfx = nullptr, *sprites = nullptr, *sfx = nullptr;
  bool real = false;
};

// The catalogue and the level at the given colour depth, made once per depth.
void prepare_content(world_at_depth& w, int depth) {
  if (w.depth == depth) return;
  if (w.gfx) unload_datafile(w.gfx);
  if (w.sprites) unload_datafile(w.sprites);
  if (w.sfx) unload_datafile(w.sfx);
  w = world_at_depth{};
  w.depth = depth;
  set_color_depth(depth);
  set_color_conversion(depth == 16 ? COLORCONV_KEEP_TRANS : COLORCONV_TOTAL);
  const std::string dir = content_dir();
  if (!dir.empty()) {
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    w.gfx = load_datafile((dir + "/gfx.dat").c_str());
    w.sprites = load_datafile((dir + "/sprites.dat").c_str());
    w.sfx = load_datafile((dir + "/sfx.dat").c_str());
    packfile_password(nullptr);
    w.real = w.gfx && w.sprites && w.sfx && load_level_file((dir + "/lvl/sea.lvl").c_str()) == 1;
  }
  if (w.real) {
    catalogue_use_datafiles(w.gfx, w.sprites, w.sfx);
    setup_aircraft_specs();
    setup_building_specs();
    setup_weapon_specs();
    build_plane_list();
  } else {
    // No content: a level of empty air and catalogue records with plain pictures.
    free_tile_map(terrain_map);
    terrain_map = new_tile_map(320, 64);
    static BITMAP* craft = nullptr;
    if (craft) destroy_bitmap(craft);
    craft = create_bitmap(80, 80);
    clear_to_color(craft, bitmap_mask_color(craft));
    circlefill(craft, 40, 40, 20, makecol(120, 120, 120));
    for (int id : {300, 310, 320, 1300, 995}) {
      unit_types[id].sprite = craft;
      unit_types[id].unit_class = id == 300 ? UNIT_PLANE : id == 310 ? UNIT_HELI : id == 320 ? UNIT_BIG
                                  : id == 1300 ? UNIT_GROUND : UNIT_DECOY;
    }
    for (int id : {101, 300, 600})
      weapon_types[id].weapon_class = id == 101 ? SC_SHELL : id == 300 ? SC_FREEFALL : SC_HOMING;
    weapon_types[101].sprite = weapon_types[300].sprite = weapon_types[600].sprite = craft;
  }
}

template <class F>
std::vector<int> ids_where(F keep, int from, int to) {
  std::vector<int> ids;
  for (int i = from; i < to; i++)
    if (keep(unit_types[i])) ids.push_back(i);
  return ids;
}

// Fills the tables around two players 1.5 screens apart in the middle of the level; with
// `whole_level` the objects are spread over all of it instead.
void fill_world(int w, int h, bool whole_level = false) {
  srand(7);
  for (unit& u : units) release_unit_picture(&u);
  std::memset(units, 0, sizeof units);
  last_unit_slot = 0;
  clear_effects();
  clear_projectiles();
  clear_clouds();
  units[0].type = &unit_types[210];
  const int level_w = terrain_map->width_px, level_h = terrain_map->height_px;
  const float cx = float(level_w / 2), cy = float(level_h / 2);
  auto rx = [&] { return whole_level ? float(rand() % level_w) : cx - 1.5f * w + float(rand() % (3 * w)); };
  auto ry = [&] {
    if (whole_level) return float(rand() % level_h);
    return std::max(0.0f, std::min(float(level_h - 1), cy - 1.5f * h + float(rand() % (3 * h))));
  };

  auto pick = [](const std::vector<int>& v, int fallback) { return v.empty() ? fallback : v[rand() % v.size()]; };
  const auto planes = ids_where([](const unit_type& t) { return t.unit_class == UNIT_PLANE && t.sprite; }, 1, 1000);
  const auto helis = ids_where([](const unit_type& t) { return t.unit_class == UNIT_HELI && t.sprite; }, 1, 1000);
  const auto bigs = ids_where([](const unit_type& t) { return t.unit_class == UNIT_BIG && t.sprite; }, 1, 1000);
  const auto decoys = ids_where([](const unit_type& t) { return t.unit_class == UNIT_DECOY && t.sprite; }, 1, 1000);
  const auto ground = ids_where([](const unit_type& t) { return (t.unit_class & 0xf0) && t.sprite; }, 1000, 2000);

  player1_unit = create_unit(pick(planes, 300), 0, int(cx - 0.75f * w), int(cy), 90, 0, nullptr);
  player2_unit = create_unit(pick(planes, 300), 1, int(cx + 0.75f * w), int(cy), 270, 0, nullptr);
  for (int i = 3; i < UNIT_COUNT; i++) {
    const int kind = i % 10;  // 4 planes, 2 helicopters, 1 large aircraft, 2 ground, 1 decoy
    int type = kind < 4 ? pick(planes, 300) : kind < 6 ? pick(helis, 310) : kind < 7 ? pick(bigs, 320)
               : kind < 9 ? pick(ground, 1300) : pick(decoys, 995);
    unit* u = create_unit(type, i & 1, int(rx()), int(ry()), float(rand() % 360), 1, nullptr);
    if (!u) continue;
    u->facing = int8_t(rand() % 2);
    u->vx = float(rand() % 9 - 4);
    u->boosting = uint8_t(rand() % 4 == 0);
    u->flame_sprite = catalogue_sprite(68);
  }
  split_screen = 1;

  std::vector<int> weapons;
  for (int id = 1; id < WEAPON_TYPE_COUNT; id++) {
    const int c = weapon_types[id].weapon_class;
    if ((c == SC_SHELL || c == SC_FREEFALL || c == SC_HOMING || c == SC_UNGUIDED) && weapon_types[id].sprite)
      weapons.push_back(id);
  }
  for (projectile& p : projectiles) {
    if (weapons.empty()) break;
    p.active = 1;
    p.weapon = &weapon_types[weapons[rand() % weapons.size()]];
    p.sprite = p.weapon->sprite;
    p.owner = &units[1 + rand() % (UNIT_COUNT - 1)];
    p.x = rx();
    p.y = ry();
    p.angle = float(rand() % 360);
  }

  const int kinds[] = {2, 3, 4, 6, 7, 8, 10, 11, 13, 14, 16, 19, 20, 23, 33, 36, 37, 43, 44, 45, 46, 47, 50, 53};
  for (int i = 0; i < EFFECT_COUNT; i++) {
    const int kind = kinds[i % (sizeof kinds / sizeof *kinds)];
    spawn_effect(kind, rx(), ry(), 0, 0, kind == 33 ? 12 : kind == 47 ? 24 : float(rand() % 360),
                 &units[1 + rand() % (UNIT_COUNT - 1)]);
  }
  // The draw list as a tick leaves it; effects ending in that tick are replaced.
  logic_ticks = 1;
  update_effects();
}

void BM_match_frame_split(benchmark::State& state) {
  library_up();
  static world_at_depth content;
  const int w = int(state.range(0)), h = int(state.range(1)), depth = int(state.range(2));
  const bool whole_level = state.range(3) != 0;
  prepare_content(content, depth);
  Vertical_Splitscreen = 0;
  Dynamic_Splitscreen = 0;
  Show_Shots = -1;
  VSync = 0;
  if (!create_match_bitmaps(w, h, depth)) {
    state.SkipWithError("no match bitmaps");
    return;
  }
  BITMAP* backdrop = create_bitmap_ex(depth, 2 * w, 2 * h);
  for (int y = 0; y < 2 * h; y++) hline(backdrop, 0, y, 2 * w - 1, makecol_depth(depth, 60, 90, 120 + y * 100 / (2 * h)));
  backdrop_image = backdrop;
  BITMAP* screen_copy = create_bitmap_ex(depth, w, h);
  fill_world(w, h, whole_level);
  state.SetLabel(whole_level ? "level" : "battle");
  int effects_listed = 0;
  while (effect_draw_list[effects_listed]) effects_listed++;

  for (auto _ : state) {
    draw_match_frame(screen_copy);
    benchmark::ClobberMemory();
  }
  state.counters["content"] = content.real ? 1 : 0;
  state.counters["effects_listed"] = effects_listed;
  state.counters["wrecks"] = wreck_pictures_alive();
  backdrop_image = nullptr;
  release_wreck_pictures();
  destroy_bitmap(backdrop);
  destroy_bitmap(screen_copy);
  release_match_bitmaps();
}

BENCHMARK(BM_match_frame_split)
    ->ArgNames({"w", "h", "bpp", "level"})
    ->ArgsProduct({{1024}, {768}, {16, 32}, {0, 1}})
    ->ArgsProduct({{1600}, {1200}, {16, 32}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The layers of one split view alone, at 1024 x 768 x 16, to see where a frame's time goes.
void BM_view_layer(benchmark::State& state) {
  library_up();
  static world_at_depth content;
  const int w = 1024, h = 768, depth = 16, layer = int(state.range(0));
  prepare_content(content, depth);
  Vertical_Splitscreen = Dynamic_Splitscreen = 0;
  Show_Shots = -1;
  create_match_bitmaps(w, h, depth);
  BITMAP* backdrop = create_bitmap_ex(depth, 2 * w, 2 * h);
  clear_to_color(backdrop, makecol(60, 90, 120));
  backdrop_image = backdrop;
  fill_world(w, h, state.range(1) != 0);
  place_camera(view_p1->w, view_p1->h, player1_unit);
  const int cx = int(camera_x), cy = int(camera_y);
  static const char* names[] = {"backdrop", "tiles", "units", "projectiles", "effects", "whole view", "copy out"};
  BITMAP* out = create_bitmap_ex(depth, w, h);
  for (auto _ : state) {
    switch (layer) {
      case 0: blit(backdrop, view_p1, 0, 0, 0, 0, backdrop->w, backdrop->h); break;
      case 1: draw_tile_map(view_p1, terrain_map, -cx, -cy); draw_tile_map(view_p1, backdrop_map, -cx, -cy); break;
      case 2: draw_units(view_p1, 0xf0); draw_units(view_p1, 0x1f0f); break;
      case 3: draw_projectiles(view_p1); break;
      case 4: draw_background_effects(view_p1); draw_foreground_effects(view_p1); break;
      case 5: draw_player_view(view_p1, player1_unit); break;
      default: blit(match_buffer, out, 0, 0, 0, 0, w, h); break;
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(names[layer]);
  backdrop_image = nullptr;
  release_wreck_pictures();
  destroy_bitmap(out);
  destroy_bitmap(backdrop);
  release_match_bitmaps();
}
BENCHMARK(BM_view_layer)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
