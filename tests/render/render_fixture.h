// A small match to draw: a terrain of 100 x 40 cells (3200 x 1280 pixels) whose ground starts
// at y 960, a backdrop picture of one colour, match bitmaps of 320 x 240 at 16 bits, and
// catalogue records with plain coloured pictures made by the tests. use_stand_ins() adds the
// data-file pictures the world drawing reads by entry: the radar-warning marks, the water
// strip, the rain drop and the storm band.
#pragma once
#include <allegro.h>

#include <cstring>
#include <vector>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "render/render.h"
#include "services/config.h"
#include "world/world.h"

struct render_fixture {
  BITMAP* sheet = nullptr;
  tile_map* saved_terrain = nullptr;
  tile_map* saved_backdrop = nullptr;
  std::vector<BITMAP*> pictures;
  std::vector<DATAFILE> gfx_entries, sprite_entries;

  // Stand-ins by data-file entry, each of its own colour.
  BITMAP* tracked_mark = nullptr;  // gfx.dat 58, 6 x 6
  BITMAP* locked_mark = nullptr;   // gfx.dat 59, 6 x 6
  BITMAP* water_strip = nullptr;   // gfx.dat 185, 64 x 32: 16 bands of 2 rows
  BITMAP* rain_drop_picture = nullptr;  // sprites.dat 266, 3 x 3
  BITMAP* storm_band = nullptr;    // sprites.dat 267, 50 x 20, its first column lighter

  static int sky() { return makecol(40, 60, 200); }
  static int ground() { return makecol(90, 120, 60); }

  render_fixture() {
    sheet = create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE);
    clear_to_color(sheet, makecol(255, 0, 255));
    rectfill(sheet, 32, 0, 63, 31, ground());
    saved_terrain = terrain_map;
    saved_backdrop = backdrop_map;
    terrain_map = new_tile_map(100, 40);
    for (int r = 30; r < 40; r++)
      for (int c = 0; c < 100; c++) terrain_map->cells[r * TILE_MAP_MAX + c] = 1;
    tile_map_make_tiles(terrain_map, sheet, sheet);
    backdrop_map = nullptr;
    Vertical_Splitscreen = Dynamic_Splitscreen = 0;
    create_match_bitmaps(320, 240, 16);
    backdrop_image = picture(640, 480, sky());

    std::memset(units, 0, sizeof units);
    clear_effects();
    clear_projectiles();
    clear_clouds();
    for (float& p : water_wave_phases) p = 0;
    water_line_y = NO_WATER_LINE;
    storm_active = 0;
    Thunderstorm = Dark_Thunderstorm = 0;
    Show_Shots = -1;
    Show_Crosshairs = 0;
    VSync = 0;
    Radar = 0;
    logic_ticks = 1;
    lightning_flash = 0;
    player1_unit = player2_unit = nullptr;
    split_screen = 0;
  }
  ~render_fixture() {
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    release_match_bitmaps();
    clear_effects();
    backdrop_image = nullptr;
    free_tile_map(terrain_map);
    terrain_map = saved_terrain;
    backdrop_map = saved_backdrop;
    destroy_bitmap(sheet);
    for (BITMAP* b : pictures) destroy_bitmap(b);
  }

  void use_stand_ins() {
    gfx_entries.assign(187, DATAFILE{nullptr, DAT_BITMAP, 0, nullptr});
    gfx_entries.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    sprite_entries.assign(268, DATAFILE{nullptr, DAT_BITMAP, 0, nullptr});
    sprite_entries.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    tracked_mark = picture(6, 6, makecol(0, 255, 255));
    locked_mark = picture(6, 6, makecol(255, 0, 128));
    water_strip = picture(64, 32, makecol(30, 60, 220));
    rain_drop_picture = picture(3, 3, makecol(200, 200, 255));
    storm_band = picture(50, 20, makecol(70, 70, 70));
    vline(storm_band, 0, 0, 19, makecol(250, 250, 250));
    gfx_entries[58].dat = tracked_mark;
    gfx_entries[59].dat = locked_mark;
    gfx_entries[185].dat = water_strip;
    sprite_entries[266].dat = rain_drop_picture;
    sprite_entries[267].dat = storm_band;
    catalogue_use_datafiles(gfx_entries.data(), sprite_entries.data(), nullptr);
  }

  // A picture of one colour; freed with the fixture.
  BITMAP* picture(int w, int h, int colour) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    pictures.push_back(b);
    return b;
  }
  BITMAP* masked(int w, int h) { return picture(w, h, makecol(255, 0, 255)); }

  static unit_type& type(int id, int unit_class, BITMAP* sprite) {
    unit_type& t = unit_types[id];
    std::memset(&t, 0, sizeof t);
    t.unit_class = uint16_t(unit_class);
    t.sprite = sprite;
    t.ai_role = ROLE_FIGHTER;
    return t;
  }
  static unit& place(int slot, int type_id, float x, float y) {
    unit& u = units[slot];
    u.type = &unit_types[type_id];
    u.type_index = int16_t(type_id);
    u.sprite = u.type->sprite;
    u.state = UNIT_ACTIVE;
    u.x = x;
    u.y = y;
    return u;
  }
};
