// A small world for the tests: a terrain of 20 x 20 cells whose solid ground starts at a
// chosen pixel row, and catalogue records filled by hand.
#pragma once
#include <allegro.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "services/config.h"
#include "world/unit.h"

struct world_fixture {
  BITMAP* sheet = nullptr;
  tile_map* saved = nullptr;

  // Tile 1 is solid from its row `solid_from` down; the map holds tile 1 in every column
  // from cell row `ground_row` down.
  explicit world_fixture(int ground_row = 12, int solid_from = 16) {
    sheet = create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE);
    clear_to_color(sheet, makecol(255, 0, 255));
    rectfill(sheet, 32, solid_from, 63, 31, makecol(90, 120, 60));
    saved = terrain_map;
    terrain_map = new_tile_map(20, 20);
    for (int r = ground_row; r < 20; r++)
      for (int c = 0; c < 20; c++) terrain_map->cells[r * TILE_MAP_MAX + c] = 1;
    tile_map_make_tiles(terrain_map, sheet, sheet);
    water_line_y = NO_WATER_LINE;
    std::memset(units, 0, sizeof units);
    last_unit_slot = 0;
    for (int i = 0; i < WEAPON_TYPE_COUNT; i++) {
      weapon_types[i].id = int16_t(i);
      weapon_types[i].spinup_interval = 0;
    }
    One_Shot_One_Kill = 0;
    No_Secondaries = 0;
  }
  ~world_fixture() {
    free_tile_map(terrain_map);
    terrain_map = saved;
    destroy_bitmap(sheet);
  }

  static unit_type& type(int id, int unit_class) {
    unit_type& t = unit_types[id];
    std::memset(&t, 0, sizeof t);
    t.unit_class = uint16_t(unit_class);
    t.anim_first = -1;
    t.hit_points = 10;
    t.default_pf1 = &weapon_types[WEAPON_EMPTY];
    t.default_pf2 = &weapon_types[WEAPON_EMPTY];
    t.default_sf1 = &weapon_types[WEAPON_EMPTY];
    t.default_sf2 = &weapon_types[WEAPON_EMPTY];
    return t;
  }
};
