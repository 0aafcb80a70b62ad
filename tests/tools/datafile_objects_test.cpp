// Fonts, alpha pictures and names written by the data-file writer read back through the
// library's loader as the game uses them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gen/content.h"

namespace {

// Holds a loaded data file and unloads it at the end of the scope, so the fonts and bitmaps taken
// from dat must not be used after that. dat stays null when the load fails, and the tests check it
// before they index it.
struct Loaded {
  DATAFILE* dat = nullptr;
  explicit Loaded(const char* path, const char* password) {
    packfile_password(password);
    dat = load_datafile(path);
    // The password is a setting of the whole library, so it is cleared at once and later file
    // calls do not inherit it.
    packfile_password(nullptr);
  }
  ~Loaded() {
    if (dat) unload_datafile(dat);
  }
};

// A font of two glyphs whose pixels are palette indices, row by row, w * h of them: 12 for A and 8
// for B. Index 0 is the background.
gen::Font two_glyph_font() {
  gen::Font f;
  gen::FontRange r;
  r.first = 'A';
  r.last = 'B';
  gen::FontRange::Glyph a;
  a.w = 3, a.h = 4;
  a.px = {0, 15, 0, 15, 0, 15, 31, 44, 31, 15, 0, 15};
  gen::FontRange::Glyph b;
  b.w = 2, b.h = 4;
  b.px = {15, 15, 15, 0, 15, 15, 15, 15};
  r.glyphs = {a, b};
  f.ranges = {r};
  return f;
}

}  // namespace

TEST(DatafileWriter, ColourFontKeepsItsPaletteIndices) {
  gen::DataFile objects;
  gen::Object o;
  o.name = "FNT";
  o.kind = gen::Kind::Font;
  o.font = two_glyph_font();
  objects.push_back(o);
  const char* path = "writer_font_test.dat";
  ASSERT_TRUE(gen::write_datafile(path, objects, "pw"));
  Loaded l(path, "pw");
  ASSERT_NE(l.dat, nullptr);
  ASSERT_EQ(l.dat[0].type, DAT_FONT);
  FONT* f = (FONT*)l.dat[0].dat;
  EXPECT_TRUE(is_color_font(f));
  EXPECT_EQ(text_height(f), 4);
  // The glyph widths add up with no gap: 3 + 2.
  EXPECT_EQ(text_length(f, "AB"), 5);
  EXPECT_STREQ(get_datafile_property(&l.dat[0], DAT_ID('N', 'A', 'M', 'E')), "FNT");

  // Through the default palette at 16 bits: index 15 white, 44 yellow, 0 untouched.
  BITMAP* bmp = create_bitmap_ex(16, 8, 4);
  // A blue ground tells an untouched pixel from one drawn in black.
  clear_to_color(bmp, makecol16(0, 0, 128));
  select_palette(default_palette);
  // Colour -1 draws a colour font in its own palette colours; a real colour replaces them.
  textout_ex(bmp, f, "A", 0, 0, -1, -1);
  EXPECT_EQ(getpixel(bmp, 0, 0), makecol16(0, 0, 128));
  // At 16 bits 252 and 255 give the same value, since only the top five or six bits of a channel
  // are kept.
  EXPECT_EQ(getpixel(bmp, 1, 0), makecol16(252, 252, 252));
  EXPECT_EQ(getpixel(bmp, 1, 2), makecol16(252, 252, 0));
  // In a given colour every set pixel takes it.
  clear_to_color(bmp, 0);
  textout_ex(bmp, f, "A", 0, 0, makecol16(255, 0, 0), -1);
  EXPECT_EQ(getpixel(bmp, 0, 2), makecol16(255, 0, 0));
  EXPECT_EQ(getpixel(bmp, 1, 2), makecol16(255, 0, 0));
  EXPECT_EQ(getpixel(bmp, 0, 0), 0);
  destroy_bitmap(bmp);
  std::remove(path);
}

TEST(DatafileWriter, AlphaPictureAndTrueColourDepths) {
  gen::DataFile objects;
  gen::Image rgba(2, 1, 0);
  // Alpha is the top byte, then red, green and blue: 0x80FF8040 is alpha 0x80, red 0xFF, green
  // 0x80, blue 0x40.
  rgba.px = {0x80FF8040u, 0x00000000u};
  objects.push_back(gen::bitmap_object("RGBA", rgba, -32));
  gen::Image plain(2, 1, gen::MAGENTA);
  plain.px[1] = gen::rgb(10, 20, 30);
  objects.push_back(gen::bitmap_object("TC24", plain, 24));
  objects.push_back(gen::bitmap_object("TC32", plain, 32));
  const char* path = "writer_alpha_test.dat";
  ASSERT_TRUE(gen::write_datafile(path, objects, "pw"));
  // Keep every picture at its stored depth.
  set_color_conversion(COLORCONV_NONE);
  Loaded l(path, "pw");
  // The conversion mode is also library-wide, so it goes back before any check can leave the test.
  set_color_conversion(COLORCONV_TOTAL);
  ASSERT_NE(l.dat, nullptr);
  BITMAP* a = (BITMAP*)l.dat[0].dat;
  ASSERT_EQ(bitmap_color_depth(a), 32);
  int p = getpixel(a, 0, 0);
  EXPECT_EQ(geta32(p), 0x80);
  EXPECT_EQ(getr32(p), 0xFF);
  EXPECT_EQ(getg32(p), 0x80);
  EXPECT_EQ(getb32(p), 0x40);
  EXPECT_EQ(geta32(getpixel(a, 1, 0)), 0);
  for (int k : {1, 2}) {
    BITMAP* b = (BITMAP*)l.dat[k].dat;
    int depth = k == 1 ? 24 : 32;
    ASSERT_EQ(bitmap_color_depth(b), depth);
    EXPECT_EQ(getpixel(b, 0, 0), makecol_depth(depth, 255, 0, 255));
    EXPECT_EQ(getpixel(b, 1, 0), makecol_depth(depth, 10, 20, 30));
  }
  EXPECT_STREQ(get_datafile_property(&l.dat[2], DAT_ID('N', 'A', 'M', 'E')), "TC32");
  std::remove(path);
}

TEST(DatafileWriter, EmptyFileAndUnwritablePath) {
  const char* path = "writer_empty_test.dat";
  ASSERT_TRUE(gen::write_datafile(path, {}, "pw"));
  Loaded l(path, "pw");
  ASSERT_NE(l.dat, nullptr);
  // The end mark closes the loaded array, so with no objects it is the first entry.
  EXPECT_EQ(l.dat[0].type, DAT_END);
  std::remove(path);
  EXPECT_FALSE(gen::write_datafile("no-such-folder/x.dat", {}, "pw"));
}

TEST(DatafileWriter, FifteenBitPicturesKeepTheirColours) {
  gen::Image img(3, 1, gen::MAGENTA);
  img.px[1] = gen::rgb(248, 0, 0);
  // Fifteen bits keep five per channel, in steps of 8. 248 is 31 * 8 and 8 is 1 * 8, so these
  // colours lose nothing.
  img.px[2] = gen::rgb(0, 248, 8);
  const char* path = "writer_15_test.dat";
  ASSERT_TRUE(gen::write_datafile(path, {gen::bitmap_object("P", img, 15)}, "pw"));
  set_color_conversion(COLORCONV_NONE);
  Loaded l(path, "pw");
  set_color_conversion(COLORCONV_TOTAL);
  ASSERT_NE(l.dat, nullptr);
  BITMAP* b = (BITMAP*)l.dat[0].dat;
  ASSERT_EQ(bitmap_color_depth(b), 15);
  EXPECT_EQ(getpixel(b, 0, 0), makecol15(255, 0, 255));
  EXPECT_EQ(getpixel(b, 1, 0), makecol15(248, 0, 0));
  EXPECT_EQ(getpixel(b, 2, 0), makecol15(0, 248, 8));
  // The loader has read everything into memory, so the file can go while l still holds the
  // objects.
  std::remove(path);
}
