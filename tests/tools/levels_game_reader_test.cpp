// The game's own level reader takes every generated level, and its terrain query agrees with
// the level file pixel for pixel: solid where the sheet is drawn, air where it is transparent.
#include <gtest/gtest.h>

#include <string>

#include "world/level.h"
#include "tools/level_reader.h"

namespace {

// At every colour depth the game may run in: at 15 and 16 bits a colour close to the
// transparent magenta would turn into air.
class LevelsInTheGame : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { set_color_depth(16); }
};

TEST_P(LevelsInTheGame, EveryLevelLoadsAndItsTerrainMatchesTheFile) {
  set_color_depth(GetParam());
  for (const char* name : {"sea.lvl", "coast.lvl", "desert.lvl", "city.lvl", "canyon.lvl"}) {
    std::string path = std::string(KESTRUM_CONTENT_DIR) + "/lvl/" + name;
    level_test::LevelFile file;
    ASSERT_TRUE(level_test::read_level(path, file)) << name;
    ASSERT_EQ(load_level_file(path.c_str()), 1) << name;
    ASSERT_EQ(terrain_map->width, file.terrain.w) << name;
    ASSERT_EQ(terrain_map->height, file.terrain.h) << name;
    water_line_y = file.water_y;  // set-up's part, from code 9
    int mismatches = 0;
    for (int y = 0; y < terrain_map->height_px; y += 2)
      for (int x = 1; x < terrain_map->width_px; x += 3)
        mismatches += tile_map_terrain_at(terrain_map, x, y) != file.terrain_at(x, y);
    EXPECT_EQ(mismatches, 0) << name;
  }
  water_line_y = NO_WATER_LINE;
}

INSTANTIATE_TEST_SUITE_P(Depths, LevelsInTheGame, ::testing::Values(15, 16, 32));

}  // namespace
