// The craft screen shows a craft's first frame a quarter turn clockwise at scale 2 about its
// point (40, 40), drawn at (220, 224) and clipped to (110, 194)-(324, 245). A turned picture's
// screen row is 224 + 2 * (x - 40), so rows 194..245 show the picture's columns x = 25..50 (the
// last two screen rows are column 50); its screen columns, 220 - 2 * (y - 40), take in every row
// y = 0..79. Every craft must lie within those columns, or the window cuts it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "sprites/craft_parts.h"
#include "sprites/sprites.h"

namespace {

constexpr int kFirstColumn = 25, kLastColumn = 50;

// The turn the craft screen uses: a quarter turn less one step of the fixed-point angle.
constexpr fixed kPanelAngle = 4194303;

TEST(CraftPanelFit, TheWindowShowsColumns25To50OfEveryRow) {
  // Each pixel of the picture carries its own number, so the window tells what it shows.
  BITMAP* sprite = create_bitmap_ex(16, 80, 80);
  BITMAP* screen_bmp = create_bitmap_ex(16, 400, 300);
  ASSERT_TRUE(sprite && screen_bmp);
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 80; x++) putpixel(sprite, x, y, 1 + x + 80 * y);
  clear_to_color(screen_bmp, 0);
  set_clip_rect(screen_bmp, 110, 194, 324, 245);
  pivot_scaled_sprite(screen_bmp, sprite, 220, 224, 40, 40, kPanelAngle, itofix(2));
  set_clip_rect(screen_bmp, 0, 0, screen_bmp->w - 1, screen_bmp->h - 1);
  std::set<int> columns, rows;
  for (int y = 0; y < screen_bmp->h; y++)
    for (int x = 0; x < screen_bmp->w; x++) {
      const int v = getpixel(screen_bmp, x, y);
      if (v == 0) continue;
      ASSERT_TRUE(x >= 110 && x <= 324 && y >= 194 && y <= 245) << x << "," << y;
      columns.insert((v - 1) % 80), rows.insert((v - 1) / 80);
      // a clockwise turn: the picture's left (upper side) goes up, its top (nose) right
      EXPECT_EQ(224 + 2 * ((v - 1) % 80 - 40), y & ~1) << x << "," << y;
    }
  destroy_bitmap(sprite);
  destroy_bitmap(screen_bmp);
  std::set<int> want_columns, want_rows;
  for (int x = kFirstColumn; x <= kLastColumn; x++) want_columns.insert(x);
  for (int y = 0; y < 80; y++) want_rows.insert(y);
  EXPECT_EQ(columns, want_columns);
  EXPECT_EQ(rows, want_rows);
}

TEST(CraftPanelFit, EveryCraftLiesWithinTheShownColumns) {
  std::string cut;
  int checked = 0;
  for (const spr::CraftRow& r : spr::craft_rows()) {
    const gen::Image img = spr::draw_craft_frame(r, 0);
    int x0 = img.w, x1 = -1;
    for (int y = 0; y < img.h; y++)
      for (int x = 0; x < img.w; x++)
        if (img.get(x, y) != gen::MAGENTA) x0 = std::min(x0, x), x1 = std::max(x1, x);
    ASSERT_GE(x1, 0) << r.key << " draws nothing";
    checked++;
    if (x0 >= kFirstColumn && x1 <= kLastColumn) continue;
    cut += "  " + std::string(r.key) + ": columns " + std::to_string(x0) + ".." + std::to_string(x1) + "\n";
  }
  EXPECT_TRUE(cut.empty()) << "reach outside columns 25..50:\n" << cut;
  EXPECT_GE(checked, 150);  // every helicopter and plane row, monoplanes and all
}

}  // namespace
