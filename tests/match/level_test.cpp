// Level files and the terrain query, on small levels the tests write themselves.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "world/level.h"
#include "match/level_writer.h"

namespace {

class Level : public ::testing::Test {
 protected:
  // Tests run side by side in one folder: every test its own files.
  std::string name = std::string("level_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string path_s = name + ".lvl", bad_s = name + "_bad.lvl";
  const char* path = path_s.c_str();
  const char* bad = bad_s.c_str();
  void SetUp() override {
    water_line_y = NO_WATER_LINE;
    layer l[3] = {grid(4, 3, 0), grid(4, 3, 2), grid(4, 3, 0)};
    l[0].cells[1 * 4 + 1] = 1;  // solid tiles at cells (1, 1) and (3, 2)
    l[0].cells[2 * 4 + 3] = 1;
    l[2].cells[0] = 7;
    write_level(path, l);
    ASSERT_EQ(load_level_file(path), 1);
  }
  void TearDown() override { std::remove(path); }
};

TEST_F(Level, ReadsLayersAndSheets) {
  ASSERT_NE(terrain_map, nullptr);
  EXPECT_EQ(terrain_map->width, 4);
  EXPECT_EQ(terrain_map->height, 3);
  EXPECT_EQ(terrain_map->width_px, 128);
  EXPECT_EQ(terrain_map->height_px, 96);
  EXPECT_EQ(tile_map_cell(terrain_map, 1, 1), 1);
  EXPECT_EQ(tile_map_cell(backdrop_map, 3, 2), 2);
  EXPECT_EQ(tile_map_cell(placement_map, 0, 0), 7);
  ASSERT_NE(tile_sheet_a, nullptr);
  EXPECT_EQ(getpixel(tile_sheet_a, 40, 40), makecol(120, 120, 120));
  EXPECT_EQ(getpixel(tile_sheet_b, 40, 40), makecol(60, 60, 60));
  // The backdrop's tiles come from sheet B.
  EXPECT_EQ(getpixel(backdrop_map->tiles[1], 5, 5), makecol(60, 60, 60));
}

TEST_F(Level, TerrainQuery) {
  struct probe {
    int x, y, water, expect;
  } probes[] = {
      {-1, 40, NO_WATER_LINE, TERRAIN_SOLID},   // left of column 0
      {40, -1, NO_WATER_LINE, TERRAIN_SOLID},   // above row 0
      {128, 40, NO_WATER_LINE, TERRAIN_SOLID},  // right of the last column
      {40, 96, NO_WATER_LINE, TERRAIN_SOLID},   // below the last row
      {-1, 90, 10, TERRAIN_SOLID},              // outside wins over water
      {5, 5, NO_WATER_LINE, TERRAIN_AIR},       // empty cell
      {40, 40, NO_WATER_LINE, TERRAIN_SOLID},   // solid tile pixel
      {32, 32, NO_WATER_LINE, TERRAIN_AIR},     // the tile's one magenta pixel
      {5, 20, 20, TERRAIN_AIR},                 // on the water line
      {5, 21, 20, TERRAIN_WATER},               // one pixel lower
      {40, 40, 20, TERRAIN_WATER},              // water whatever the cell holds
  };
  for (const probe& p : probes) {
    water_line_y = p.water;
    EXPECT_EQ(tile_map_terrain_at(terrain_map, p.x, p.y), p.expect) << p.x << "," << p.y << " water " << p.water;
  }
}

// A tile's see-through pixel is air at every depth, from the whole sheet and from a part of
// it; a tile smaller than a cell is solid beyond its edge (the library's -1 there is no mask).
TEST(TerrainDepths, SeeThroughPixelsAreAirAtEveryDepth) {
  const int saved_water = water_line_y;
  water_line_y = NO_WATER_LINE;
  for (int depth : {8, 15, 16, 32}) {
    SCOPED_TRACE(depth);
    tile_map* map = new_tile_map(2, 1);
    ASSERT_NE(map, nullptr);
    BITMAP* sheet = create_bitmap_ex(depth, 64, 32);
    clear_to_color(sheet, makecol_depth(depth, 200, 100, 50));
    putpixel(sheet, 32 + 3, 4, bitmap_mask_color(sheet));
    map->tiles[1] = create_sub_bitmap(sheet, 32, 0, 32, 32);
    map->tiles[2] = create_bitmap_ex(depth, 16, 16);
    clear_to_color(map->tiles[2], bitmap_mask_color(map->tiles[2]));
    map->cells[0] = 1;
    map->cells[1] = 2;
    EXPECT_EQ(tile_map_terrain_at(map, 3, 4), TERRAIN_AIR);
    EXPECT_EQ(tile_map_terrain_at(map, 4, 4), TERRAIN_SOLID);
    EXPECT_EQ(tile_map_terrain_at(map, 3, 5), TERRAIN_SOLID);
    EXPECT_EQ(tile_map_terrain_at(map, 32 + 15, 15), TERRAIN_AIR);
    EXPECT_EQ(tile_map_terrain_at(map, 32 + 16, 3), TERRAIN_SOLID);
    EXPECT_EQ(tile_map_terrain_at(map, 32 + 3, 16), TERRAIN_SOLID);
    free_tile_map(map);
    destroy_bitmap(sheet);
  }
  water_line_y = saved_water;
}

TEST_F(Level, MalformedFilesKeepTheCurrentLevel) {
  tile_map* before = terrain_map;
  layer ok[3] = {grid(4, 3, 0), grid(4, 3, 0), grid(4, 3, 0)};
  const long full = LEVEL_HEADER_BYTES + 3 * (4 + 12) + 2 * 786432;
  auto write_zeros = [&](int n) {
    PACKFILE* f = pack_fopen(bad, "wp");
    for (int i = 0; i < n; i++) pack_putc(0, f);
    pack_fclose(f);
  };
  const std::string no_open = "the file does not open (missing, or not a packed file)";
  struct bad_case {
    const char* what;
    std::function<void()> write;
    int expect;
    std::string why;  // what the reader tells
  } cases[] = {
      {"missing", [&] { std::remove(bad); }, -1, no_open},
      {"not a packed file", [&] { FILE* f = std::fopen(bad, "wb"); std::fputs("hello world", f); std::fclose(f); }, -1,
       no_open},
      {"cut in the header", [&] { write_zeros(500); }, 0, "the file ends within its header"},
      {"only the header", [&] { write_zeros(LEVEL_HEADER_BYTES); }, 0, "the file ends after its header"},
      {"empty chunks after the header", [&] { write_level(bad, ok, false, LEVEL_HEADER_BYTES); }, 0,
       "the terrain layer is cut short"},
      {"cut in the first layer", [&] { write_level(bad, ok, false, LEVEL_HEADER_BYTES + 6); }, 0,
       "the terrain layer is cut short"},
      {"cut in the last sheet", [&] { write_level(bad, ok, false, full - 1); }, 0, "the second tile sheet is cut short"},
      {"a layer too wide", [&] { layer l[3] = {grid(1001, 1, 0), grid(4, 3, 0), grid(4, 3, 0)}; write_level(bad, l); }, 0,
       "the terrain layer is over 1000 cells wide or high"},
      {"the backdrop too high", [&] { layer l[3] = {grid(4, 3, 0), grid(1, 1001, 0), grid(4, 3, 0)}; write_level(bad, l); },
       0, "the backdrop layer is over 1000 cells wide or high"},
  };
  for (bad_case& c : cases) {
    c.write();
    std::string why;
    EXPECT_EQ(load_level_file(bad, &why), c.expect) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    EXPECT_EQ(terrain_map, before) << c.what;
  }
  std::remove(bad);
}

TEST_F(Level, CompressedChunksAndEmptyLayers) {
  layer l[3] = {grid(0, 0, 0), grid(2, 2, 1), grid(2, 2, 0)};
  write_level(path, l, true);
  ASSERT_EQ(load_level_file(path), 1);
  EXPECT_EQ(terrain_map->width, 0);
  EXPECT_EQ(tile_map_terrain_at(terrain_map, 0, 0), TERRAIN_SOLID);  // a map with no cells
  EXPECT_EQ(tile_map_cell(backdrop_map, 1, 1), 1);
}

TEST_F(Level, DrawClampsTheOffset) {
  BITMAP* view = create_bitmap(64, 64);
  clear_to_color(view, makecol(0, 0, 0));
  // A positive offset draws as offset 0: the solid tile at cell (1, 1) lands at (32, 32).
  draw_tile_map(view, terrain_map, 20, 20);
  EXPECT_EQ(getpixel(view, 40, 40), makecol(120, 120, 120));
  EXPECT_EQ(getpixel(view, 32, 32), makecol(0, 0, 0));  // masked pixel not drawn
  EXPECT_EQ(getpixel(view, 10, 10), makecol(0, 0, 0));
  // Past the map's far edge the map lies against the bitmap's right and bottom edge.
  clear_to_color(view, makecol(0, 0, 0));
  draw_tile_map(view, terrain_map, -1000, -1000);  // clamps to (-64, -32): cell (3, 2) at (32, 32)
  EXPECT_EQ(getpixel(view, 40, 40), makecol(120, 120, 120));
  EXPECT_EQ(getpixel(view, 10, 10), makecol(0, 0, 0));
  destroy_bitmap(view);
}

}  // namespace
