// A small match to draw: a terrain of 100 x 40 cells (3200 x 1280 pixels) whose ground starts
// at y 960, a backdrop picture of one colour, match bitmaps of 320 x 240 at 16 bits, and
// catalogue records with plain coloured pictures made by the tests.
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
    release_match_bitmaps();
    clear_effects();
    backdrop_image = nullptr;
    free_tile_map(terrain_map);
    terrain_map = saved_terrain;
    backdrop_map = saved_backdrop;
    destroy_bitmap(sheet);
    for (BITMAP* b : pictures) destroy_bitmap(b);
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
