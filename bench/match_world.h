// A full match world for the frame and tick benchmarks: the generated content loaded once per
// colour depth, and tables filled the same way for every case from a fresh start (no wreck
// pictures, bolt or unit pictures of an earlier case left over). With DISPLAY set the library
// runs on the X11 system, so one benchmark can draw onto a real window; without, it runs on
// no system at all.
#pragma once
#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "render/bands.h"
#include "render/render.h"
#include "services/resources.h"
#include "services/config.h"
#include "world/world_tick.h"
#include "world/world.h"

namespace bench_world {

// True when the library runs on a system with windows (installing it unless already done).
inline bool library_up() {
  static const bool windowed = [] {
    if (system_driver) return system_driver->id != SYSTEM_NONE;  // installed by the caller
    if (std::getenv("DISPLAY") && install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0) return true;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    return false;
  }();
  return windowed;
}

inline std::string content_dir() {
  std::vector<std::string> tries;
  if (const char* env = std::getenv("KESTRUM_CONTENT_DIR")) tries.push_back(env);
  tries.push_back("game");
  tries.push_back("../game");
  for (const std::string& d : tries)
    if (exists((d + "/sprites.dat").c_str())) return d;
  return "";
}

// What was loaded at one depth: the data files and the level with its tile sheets.
struct depth_content {
  DATAFILE *gfx = nullptr, *sprites = nullptr, *sfx = nullptr;
  tile_map *terrain = nullptr, *backdrop = nullptr, *placement = nullptr;
  BITMAP *sheet_a = nullptr, *sheet_b = nullptr;
  int32_t water = 0, storm = 0, storm_y = 0, gravity = 0;
  bool real = false;
};

inline std::map<int, depth_content>& loaded() {
  static std::map<int, depth_content> m;
  return m;
}

// Stand-ins when there is no generated content: a level of empty air and plain pictures.
inline void plain_catalogue() {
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

// The radar's map, picture and static frames, made again for each depth.
inline void release_radar_pictures() {
  release_radar_map();
  if (radar_buffer) destroy_bitmap(radar_buffer);
  radar_buffer = nullptr;
  for (BITMAP*& n : radar_noise) {
    if (n) destroy_bitmap(n);
    n = nullptr;
  }
}

// The catalogue and the level at this depth: loaded the first time a depth is asked for,
// switched to (without loading again) afterwards. True with the generated content.
inline bool use_depth(int depth) {
  library_up();
  set_color_depth(depth);
  set_color_conversion(depth == 16 ? COLORCONV_KEEP_TRANS : COLORCONV_TOTAL);
  auto& m = loaded();
  auto it = m.find(depth);
  if (it == m.end()) {
    depth_content c;
    const std::string dir = content_dir();
    if (!dir.empty()) {
      packfile_password(KESTRUM_DATAFILE_PASSWORD);
      c.gfx = load_datafile((dir + "/gfx.dat").c_str());
      c.sprites = load_datafile((dir + "/sprites.dat").c_str());
      c.sfx = load_datafile((dir + "/sfx.dat").c_str());
      packfile_password(nullptr);
      // The level reader replaces the level globals; keep this depth's own set. It sets only
      // what the file holds: the rest as the program starts.
      terrain_map = backdrop_map = placement_map = nullptr;
      tile_sheet_a = tile_sheet_b = nullptr;
      water_line_y = NO_WATER_LINE, storm_active = 0, storm_cloud_y = 0, no_gravity = 0;
      c.real = c.gfx && c.sprites && c.sfx && load_level_file((dir + "/lvl/sea.lvl").c_str()) == 1;
    }
    if (!c.real) {
      terrain_map = new_tile_map(320, 64);
      backdrop_map = placement_map = nullptr;
      tile_sheet_a = tile_sheet_b = nullptr;
    }
    c.terrain = terrain_map, c.backdrop = backdrop_map, c.placement = placement_map;
    c.sheet_a = tile_sheet_a, c.sheet_b = tile_sheet_b;
    c.water = water_line_y, c.storm = storm_active, c.storm_y = storm_cloud_y, c.gravity = no_gravity;
    it = m.emplace(depth, c).first;
  }
  const depth_content& c = it->second;
  terrain_map = c.terrain, backdrop_map = c.backdrop, placement_map = c.placement;
  tile_sheet_a = c.sheet_a, tile_sheet_b = c.sheet_b;
  water_line_y = c.water, storm_active = c.storm, storm_cloud_y = c.storm_y, no_gravity = c.gravity;
  release_radar_pictures();
  if (c.real) {
    catalogue_use_datafiles(c.gfx, c.sprites, c.sfx);
    gfx_dat = c.gfx, sprites_dat = c.sprites, sfx_dat = c.sfx;
    setup_aircraft_specs();
    setup_building_specs();
    setup_weapon_specs();
    build_plane_list();
    // What start-up and set-up make at the display's depth: the label font, the radar's.
    widget_font = static_cast<FONT*>(c.gfx[184].dat);
    make_radar_buffers();
    radar_map = build_terrain_minimap(terrain_map);
  } else {
    plain_catalogue();
  }
  return c.real;
}

// Lets go of everything loaded for every depth (for a program that checks for leaks at its
// end; nothing of the catalogue may be drawn afterwards).
inline void unload_all() {
  release_radar_pictures();
  for (auto& [depth, c] : loaded()) {
    for (tile_map* m : {c.terrain, c.backdrop, c.placement}) free_tile_map(m);
    for (BITMAP* b : {c.sheet_a, c.sheet_b})
      if (b) destroy_bitmap(b);
    for (DATAFILE* d : {c.gfx, c.sprites, c.sfx})
      if (d) unload_datafile(d);
  }
  loaded().clear();
  terrain_map = backdrop_map = placement_map = nullptr;
  tile_sheet_a = tile_sheet_b = nullptr;
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  gfx_dat = sprites_dat = sfx_dat = nullptr;
  widget_font = nullptr;
}

template <class F>
std::vector<int> ids_where(F keep, int from, int to) {
  std::vector<int> ids;
  for (int i = from; i < to; i++)
    if (keep(unit_types[i])) ids.push_back(i);
  return ids;
}

// Everything an earlier case may have left: unit and wreck pictures, the bolt, the rain, the
// radar's picture, the tables.
inline void clear_world() {
  for (unit& u : units) release_unit_picture(&u);
  release_wreck_pictures();
  std::memset(units, 0, sizeof units);
  last_unit_slot = 0;
  clear_effects();
  clear_projectiles();
  clear_clouds();
  // What the clears leave: the places of clouds, the boxes of effects that had particles.
  for (cloud& c : clouds) c = cloud{};
  for (particle_box& b : effect_particle_boxes) b = particle_box{};
  free_lightning_bolt();
  lightning_flash = 0;
  lightning_countdown = 0;
  for (float& p : water_wave_phases) p = 0;
  std::memset(rain_p1, 0, sizeof rain_p1);
  std::memset(rain_p2, 0, sizeof rain_p2);
  if (radar_buffer) clear_bitmap(radar_buffer);  // an outage shows what it held
  player1_unit = player2_unit = nullptr;
  logic_ticks = 0;
}

// The options every case runs with: the defaults of a new configuration where they draw
// something, and nothing that waits for the screen.
inline void match_options() {
  Vertical_Splitscreen = 0;
  Dynamic_Splitscreen = 0;
  Show_Shots = -1;
  Show_Crosshairs = -1;
  Radar = -1;
  VSync = 0;
  Collisions = 0;
  Thunderstorm = 0;
  // KESTRUM_BAND_THREADS sets how many threads draw a view's bands (default: from the cores),
  // KESTRUM_PRESENT_ASIDE whether a frame's copy to the window (and the rest of its work that
  // may run there) goes beside the next tick (0 or 1).
  if (const char* n = std::getenv("KESTRUM_BAND_THREADS")) set_band_threads(std::atoi(n));
  if (const char* a = std::getenv("KESTRUM_PRESENT_ASIDE")) set_aside_thread(std::atoi(a));
}

// Fills the tables around two human players 1.5 screens apart in the middle of the level
// (within three by three screens: the packed "battle"); with `whole_level` the objects are
// spread over all of it instead. Every case that asks for the same arguments gets the same
// tables.
inline void fill_world(int w, int h, bool whole_level = false) {
  clear_world();
  srand(7);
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
    p.life = 400;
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

// A backdrop picture of the level's size for the display: a plain vertical gradient.
inline BITMAP* make_backdrop(int w, int h, int depth) {
  BITMAP* b = create_bitmap_ex(depth, 2 * w, 2 * h);
  for (int y = 0; y < 2 * h; y++) hline(b, 0, y, 2 * w - 1, makecol_depth(depth, 60, 90, 120 + y * 100 / (2 * h)));
  return b;
}

// The world's share of a match tick (input, clock and goals left out).
inline void world_tick() { step_world(); }

// The median of the samples (they are reordered).
inline double median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace bench_world
