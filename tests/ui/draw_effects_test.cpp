// Drawing effects on small memory bitmaps with known pixels, at 16 and 32 bits.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <memory>

#include "platform/draw_effects.h"

namespace {

// Allegro's bitmaps must be released by destroy_bitmap, not delete. Held this way they are freed
// even when a failed assert leaves the test early.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

bitmap_ptr make(int depth, int w, int h, int r, int g, int b) {
  bitmap_ptr bmp(create_bitmap_ex(depth, w, h));
  clear_to_color(bmp.get(), makecol_depth(depth, r, g, b));
  return bmp;
}

// Rows of a bitmap that hold any pixel other than the background.
std::vector<int> inked_rows(BITMAP* bmp, int background) {
  std::vector<int> rows;
  for (int y = 0; y < bmp->h; y++)
    for (int x = 0; x < bmp->w; x++)
      if (getpixel(bmp, x, y) != background) {
        rows.push_back(y);
        // One inked pixel settles a row, so each row is listed once and in rising order, which the
        // line count below relies on.
        break;
      }
  return rows;
}

// Goes column by column, so the first hit is the leftmost ink at any height; -1 means a blank
// bitmap.
int first_inked_column(BITMAP* bmp, int background) {
  for (int x = 0; x < bmp->w; x++)
    for (int y = 0; y < bmp->h; y++)
      if (getpixel(bmp, x, y) != background) return x;
  return -1;
}

// The parameter is the colour depth in bits.
class DrawEffects : public ::testing::TestWithParam<int> {};

TEST_P(DrawEffects, ScanlineShadeDarkensEveryOtherRowFromTheSecond) {
  const int depth = GetParam();
  for (int h : {1, 4}) {
    auto bmp = make(depth, 8, 6, 200, 200, 200);
    const int grey = makecol_depth(depth, 200, 200, 200);
    draw_scanline_shade(bmp.get(), 0, 0, 8, h, 255);
    for (int y = 0; y < 6; y++) {
      // With a height of 1 the only row is the first, so nothing is shaded. With 4 rows, 1 and 3
      // are; rows 4 and 5 lie below the area and must stay as they were.
      bool shaded = h == 4 && (y == 1 || y == 3);
      EXPECT_EQ(getpixel(bmp.get(), 3, y) != grey, shaded) << "h " << h << " row " << y;
    }
  }
}

TEST(FillNoise, GreyFromZeroToJustBelowWhite) {
  auto bmp = make(32, 128, 128, 10, 20, 30);
  // A fixed seed makes the noise repeat from run to run, so the limits below cannot fail now and
  // then by chance.
  srand(7);
  fill_noise(bmp.get(), 0, 0, 128, 128);
  int lo = 255, hi = 0;
  for (int y = 0; y < 128; y++)
    for (int x = 0; x < 128; x++) {
      int p = getpixel(bmp.get(), x, y);
      ASSERT_EQ(getr32(p), getg32(p)) << std::hex << p << " at " << std::dec << x << "," << y;
      ASSERT_EQ(getg32(p), getb32(p));
      lo = std::min(lo, getr32(p));
      hi = std::max(hi, getr32(p));
    }
  // With 16384 pixels the noise should come near both ends of its range, yet full white must not
  // occur.
  EXPECT_LT(hi, 255);
  EXPECT_GT(hi, 240);
  EXPECT_LT(lo, 15);
}

TEST_P(DrawEffects, WrapCentresAfterTagAndBreaksOverlongLines) {
  const int depth = GetParam();
  const int bg = makecol_depth(depth, 0, 0, 0), ink = makecol_depth(depth, 255, 255, 255);
  const int lh = text_height(font);
  // In the 8-pixel font "ab" is 16 wide, so centred in 80 it starts at 40 - 8 = 32. "abcd efgh" is
  // 72 wide and breaks at 60, where either word alone, at 32, fits.
  struct wrap_case {
    const char* text;
    int width;
    int lines;             // lines with ink
    int first_column;      // leftmost ink, or -1 to skip
  } cases[] = {
      {"<center>\nab", 80, 1, 40 - 8},      // the line feed after the tag is skipped; centred
      {"abcd efgh", 60, 2, 0},              // two words too wide together
      {"abcd efgh ", 60, 2, 0},             // with a trailing blank as well
      {"ab cd", 80, 1, 0},                  // fits
      {"", 80, 0, -1},                      // one empty line, nothing visible
      {"x</center>", 80, 1, 0},             // a tag at the very end of the text
      {"<center", 80, 0, -1},               // a tag never closed
      {"<averyveryverylongtagname>ab", 80, 1, 0},
  };
  for (const wrap_case& c : cases) {
    auto bmp = make(depth, 100, 40, 0, 0, 0);
    draw_text_wrapped(bmp.get(), font, c.text, 0, 0, c.width, ink);
    auto rows = inked_rows(bmp.get(), bg);
    int lines = 0;
    // A new line of text begins wherever the inked rows are not consecutive: ink in rows 0 to 6
    // and 9 to 15 counts as 2.
    for (size_t i = 0; i < rows.size(); i++)
      if (i == 0 || rows[i] != rows[i - 1] + 1) lines++;
    EXPECT_EQ(lines, c.lines) << c.text;
    // The gap alone could lie within one line of letters, so the lowest ink must also be at least
    // a full line height down.
    if (c.lines == 2) {
      EXPECT_GE(rows.back(), lh) << c.text;
    }
    if (c.first_column >= 0) {
      // A column of slack, as a letter need not fill the left edge of its cell.
      EXPECT_NEAR(first_inked_column(bmp.get(), bg), c.first_column, 1) << c.text;
    }
  }
  draw_text_wrapped(nullptr, font, "a", 0, 0, 10, ink);  // nothing to draw on: no crash
}

TEST_P(DrawEffects, WrapSurvivesAnOverlongLine) {
  // One word with no blank to break at, 40000 pixels long in the 8-pixel font against a width of
  // 64. There is nothing to compare; the test passes if the call returns.
  std::string text(5000, 'w');
  auto bmp = make(GetParam(), 64, 16, 0, 0, 0);
  draw_text_wrapped(bmp.get(), font, text.c_str(), 0, 0, 64, makecol_depth(GetParam(), 255, 255, 255));
}

TEST_P(DrawEffects, PixelZoomSpreadsDotsAndStaysInside) {
  const int depth = GetParam();
  auto src = make(depth, 2, 2, 255, 0, 255);
  const int red = makecol_depth(depth, 255, 0, 0);
  putpixel(src.get(), 0, 0, red);
  putpixel(src.get(), 1, 1, red);
  auto dest = make(depth, 20, 20, 0, 0, 0);
  // Two source pixels over 10 give cells of 5, so source (0, 0) lands at (2, 2) and source (1, 1)
  // at (7, 7). Source (1, 0) is magenta and must leave (7, 2) black.
  draw_bitmap_pixel_zoom(dest.get(), src.get(), 2, 2, 10, 10);
  EXPECT_EQ(getpixel(dest.get(), 2, 2), red);
  EXPECT_EQ(getpixel(dest.get(), 7, 7), red);
  EXPECT_EQ(getpixel(dest.get(), 7, 2), makecol_depth(depth, 0, 0, 0));  // masked source pixel
  // Far outside the destination: nothing written, nothing broken.
  draw_bitmap_pixel_zoom(dest.get(), src.get(), -50, 15, 100, 100);
  draw_bitmap_pixel_zoom(dest.get(), src.get(), 1e6f, 1e6f, 10, 10);
}

TEST_P(DrawEffects, OutlineSurroundsSpriteByThreePixels) {
  const int depth = GetParam();
  auto sprite = make(depth, 11, 11, 255, 0, 255);
  const int white = makecol_depth(depth, 255, 255, 255), green = makecol_depth(depth, 0, 255, 0);
  putpixel(sprite.get(), 5, 5, white);
  auto dest = make(depth, 11, 11, 0, 0, 0);
  // The one solid pixel is at (5, 5). Three away is outlined, diagonally at (2, 2) as well as
  // straight at (8, 5), while (1, 5) is four away and stays clear.
  draw_sprite_with_outline(dest.get(), sprite.get(), green);
  EXPECT_EQ(getpixel(dest.get(), 5, 5), white);
  EXPECT_EQ(getpixel(dest.get(), 2, 2), green);
  EXPECT_EQ(getpixel(dest.get(), 8, 5), green);
  EXPECT_EQ(getpixel(dest.get(), 1, 5), makecol_depth(depth, 0, 0, 0));
}

TEST_P(DrawEffects, DecalsPunchHolesAndKeepTransparency) {
  const int depth = GetParam();
  auto dest = make(depth, 6, 6, 100, 100, 100);
  const int mask = makecol_depth(depth, 255, 0, 255), grey = makecol_depth(depth, 100, 100, 100);
  putpixel(dest.get(), 0, 0, mask);
  auto decal = make(depth, 3, 3, 0, 255, 255);  // all cyan
  putpixel(decal.get(), 2, 2, mask);
  putpixel(decal.get(), 0, 2, makecol_depth(depth, 10, 10, 10));
  // Centred on (1, 1): covers 0..2 and the top-left lies on a transparent pixel.
  stamp_sprite_into_bitmap(decal.get(), dest.get(), 1, 1);
  EXPECT_EQ(getpixel(dest.get(), 0, 0), mask);
  EXPECT_EQ(getpixel(dest.get(), 1, 1), mask);   // cyan punched
  EXPECT_EQ(getpixel(dest.get(), 2, 2), grey);   // magenta left it alone
  EXPECT_EQ(getpixel(dest.get(), 0, 2), makecol_depth(depth, 10, 10, 10));
  EXPECT_EQ(getpixel(dest.get(), 3, 3), grey);
  // At the picture's edge: only the part inside is stamped.
  stamp_sprite_into_bitmap(decal.get(), dest.get(), 6, 6);
  // Centred on (6, 6) the decal covers 5 to 7, and of that only (5, 5) is inside the 6 by 6
  // picture. It gets the decal's top left pixel, which is cyan.
  EXPECT_EQ(getpixel(dest.get(), 5, 5), mask);
  // No part of the decal overlaps the picture here, so the call must simply return.
  stamp_sprite_into_bitmap(decal.get(), dest.get(), -100, 3);
}

// Runs each TEST_P above once at 16 and once at 32 bits. The plain tests for noise and resizing
// work at 32 only.
INSTANTIATE_TEST_SUITE_P(Depths, DrawEffects, ::testing::Values(16, 32));

TEST(ResizeBilinear, CornersOneColourAndOnePixelCases) {
  // The cases enlarge, shrink, and have a side of one pixel in the source or the result, where a
  // step worked out as (size - 1) over (size - 1) would divide by zero or have no neighbour to
  // blend with.
  struct resize_case {
    int sw, sh, w, h;
  } cases[] = {{4, 3, 8, 6}, {4, 3, 2, 2}, {1, 1, 5, 5}, {5, 5, 1, 1}, {1, 7, 3, 2}, {7, 1, 1, 4}};
  for (const resize_case& c : cases) {
    BITMAP* src = create_bitmap_ex(32, c.sw, c.sh);
    clear_to_color(src, makecol32(10, 120, 250));
    BITMAP* out = resize_bitmap_bilinear(src, c.w, c.h);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, c.w);
    EXPECT_EQ(out->h, c.h);
    EXPECT_EQ(bitmap_color_depth(out), 32);
    // Any blend of one colour is that colour, so a different pixel means that the weights do not
    // add up or that something outside the source was read.
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) ASSERT_EQ(getpixel(out, x, y), makecol32(10, 120, 250));
    destroy_bitmap(out);
  }
  // Corners come from the source's corners, the last column and row included.
  BITMAP* src = create_bitmap_ex(32, 3, 3);
  clear_to_color(src, makecol32(0, 0, 0));
  putpixel(src, 0, 0, makecol32(200, 0, 0));
  putpixel(src, 2, 2, makecol32(0, 0, 200));
  BITMAP* out = resize_bitmap_bilinear(src, 9, 5);
  EXPECT_EQ(getpixel(out, 0, 0), makecol32(200, 0, 0));
  EXPECT_EQ(getpixel(out, 8, 4), makecol32(0, 0, 200));
  // With corners mapped to corners, (4, 2) falls at 4 * 2 / 8 = 1 and 2 * 2 / 4 = 1, exactly on
  // the black middle pixel, so neither coloured corner may bleed into it.
  EXPECT_EQ(getpixel(out, 4, 2), 0);
  destroy_bitmap(out);
}

}  // namespace
