// The title and background pictures load at their size, there are enough of each letter for
// the levels' backgrounds, and a background joins at its left and right edges, since the match
// repeats it across the view.
#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "tools/level_reader.h"

namespace {

std::string content(const std::string& rel) { return std::string(KESTRUM_CONTENT_DIR) + "/" + rel; }

std::vector<std::string> list(const std::string& pattern) {
  std::vector<std::string> names;
  al_ffblk info;
  if (al_findfirst(pattern.c_str(), &info, FA_ALL) == 0) {
    do
      if (!(info.attrib & FA_DIREC)) names.push_back(info.name);
    while (al_findnext(&info) == 0);
    al_findclose(&info);
  }
  return names;
}

using Bitmap = std::unique_ptr<BITMAP, decltype(&destroy_bitmap)>;

Bitmap load(const std::string& path) {
  jpgalleg_init();
  return Bitmap(load_bitmap(path.c_str(), nullptr), destroy_bitmap);
}

TEST(Pictures, TitlesAndBackgroundsLoadAtTheirSize) {
  EXPECT_GE(list(content("titles/*.*")).size(), 4u);
  std::vector<gen::pictures::Scene> scenes = gen::pictures::scenes();
  // Every file of the two folders is one the generator made, and loads at the size it was made.
  EXPECT_EQ(list(content("titles/*.*")).size() + list(content("bg/*.*")).size(), scenes.size());
  for (const gen::pictures::Scene& s : scenes) {
    std::string rel = s.folder + "/" + s.name;
    Bitmap bmp = load(content(rel));
    ASSERT_TRUE(bmp) << rel;
    EXPECT_EQ(bmp->w, s.w) << rel;
    EXPECT_EQ(bmp->h, s.h) << rel;
    EXPECT_GE(bmp->w, 1280) << rel;
    EXPECT_GE(bmp->h, 960) << rel;
  }
}

TEST(Pictures, EveryLevelsBackgroundLetterHasPictures) {
  // The loader lists bg/<letter>*.* and keeps the names whose extension holds "jpg".
  for (char letter : {'l', 's'}) {
    int usable = 0;
    for (const std::string& n : list(content(std::string("bg/") + letter + "*.*")))
      usable += n.find(".jpg") != std::string::npos;
    EXPECT_GE(usable, 2) << "bg/" << letter;
  }
  for (const char* name : {"sea.lvl", "coast.lvl", "desert.lvl", "city.lvl", "canyon.lvl"}) {
    level_test::LevelFile L;
    ASSERT_TRUE(level_test::read_level(content(std::string("lvl/") + name), L)) << name;
    bool sea_letter = std::find(L.placement.cells.begin(), L.placement.cells.end(), 10) != L.placement.cells.end();
    EXPECT_FALSE(list(content(std::string("bg/") + (sea_letter ? 's' : 'l') + "*.jpg")).empty()) << name;
    // Levels on the sea show the sea pictures.
    EXPECT_EQ(sea_letter, L.water_y != 0x0FFFFFFF) << name;
  }
}

TEST(Pictures, BackgroundsJoinAtTheirEdges) {
  for (const std::string& n : list(content("bg/*.jpg"))) {
    Bitmap bmp = load(content("bg/" + n));
    ASSERT_TRUE(bmp) << n;
    // The step from the last column to the first is no bigger than between neighbours inside.
    auto step = [&](int xa, int xb) {
      double sum = 0;
      for (int y = 0; y < bmp->h; y++) {
        int a = getpixel(bmp.get(), xa, y), b = getpixel(bmp.get(), xb, y);
        sum += std::abs(getr(a) - getr(b)) + std::abs(getg(a) - getg(b)) + std::abs(getb(a) - getb(b));
      }
      return sum / bmp->h;
    };
    double seam = step(bmp->w - 1, 0), inside = (step(bmp->w / 3, bmp->w / 3 + 1) + step(bmp->w / 2, bmp->w / 2 + 1)) / 2;
    EXPECT_LT(seam, inside * 2 + 3) << n;
  }
}

}  // namespace
