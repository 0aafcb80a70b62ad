// gfx.dat as the game loads it: every entry at its index, of its kind and of a size that fits
// the layouts that draw it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "tools/generated_content.h"

namespace {

DATAFILE* gfx = nullptr;

class GfxDat : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepare_generated_content();
    gfx = load_generated_datafile("gfx.dat");
  }
  static void TearDownTestSuite() {
    if (gfx) unload_datafile(gfx);
    gfx = nullptr;
    set_uformat(U_UTF8);
  }
  void SetUp() override { ASSERT_NE(gfx, nullptr) << "gfx.dat does not load under the password"; }
  static BITMAP* bmp(int i) { return (BITMAP*)gfx[i].dat; }
  static FONT* fnt(int i) { return (FONT*)gfx[i].dat; }
};

bool is_font(int i) { return i == 26 || i == 184 || i == 186 || i == 187; }

TEST_F(GfxDat, EveryIndexHoldsItsKindAtSixteenBits) {
  int n = 0;
  while (gfx[n].type != DAT_END) n++;
  ASSERT_EQ(n, 196);
  for (int i = 0; i < 196; i++) {
    SCOPED_TRACE(i);
    if (is_font(i)) {
      EXPECT_EQ(gfx[i].type, DAT_FONT);
    } else if (i == 16) {
      EXPECT_EQ(gfx[i].type, DAT_ID('D', 'A', 'T', 'A'));
    } else {
      ASSERT_EQ(gfx[i].type, DAT_BITMAP);
      EXPECT_EQ(bitmap_color_depth(bmp(i)), i == 47 ? 32 : 16);
    }
  }
}

// Upper bounds (and fixed sizes where the layout needs them exactly) from the positions the
// screens draw at.
TEST_F(GfxDat, SizesFitTheLayouts) {
  struct Bound {
    int first, last, max_w, max_h, exact_w = 0, exact_h = 0;
  };
  const Bound bounds[] = {
      {0, 0, 69, 63},      {1, 3, 10, 31},         {4, 4, 17, 20},        {6, 6, 165, 22},
      {7, 7, 0, 0, 119, 45}, {9, 9, 165, 23},        {10, 10, 30, 30},      {11, 11, 33, 20},
      {13, 14, 20, 20},      {17, 25, 0, 0, 18, 18}, {27, 35, 0, 0, 23, 17}, {36, 41, 69, 63},
      {42, 42, 28, 50},      {43, 44, 640, 480},     {47, 47, 280, 66},     {49, 49, 0, 0, 1024, 32},
      {50, 50, 217, 76},     {52, 52, 0, 0, 217, 0}, {53, 53, 0, 0, 220, 0}, {54, 54, 0, 0, 68, 0},
      {55, 55, 0, 0, 70, 0}, {56, 56, 0, 0, 217, 54}, {57, 57, 320, 240},   {58, 59, 80, 80},
      {61, 65, 0, 0, 3, 3},  {67, 76, 0, 0, 3, 3},   {83, 86, 4, 15},       {88, 88, 4, 15},
      {89, 183, 0, 0, 117, 43},
  };
  for (const Bound& b : bounds)
    for (int i = b.first; i <= b.last; i++) {
      SCOPED_TRACE(i);
      BITMAP* p = bmp(i);
      if (b.max_w) {
        EXPECT_LE(p->w, b.max_w);
      }
      if (b.max_h) {
        EXPECT_LE(p->h, b.max_h);
      }
      if (b.exact_w) {
        EXPECT_EQ(p->w, b.exact_w);
      }
      if (b.exact_h) {
        EXPECT_EQ(p->h, b.exact_h);
      }
    }
  // Pairs that are drawn over one another, and the selector's opened part at x + 147.
  EXPECT_EQ(bmp(13)->w, bmp(14)->w);
  EXPECT_EQ(bmp(13)->h, bmp(14)->h);
  EXPECT_EQ(bmp(8)->w, bmp(6)->w - 147);
  EXPECT_EQ(bmp(8)->h, bmp(6)->h);
  for (int i : {84, 85, 86, 88}) {
    EXPECT_EQ(bmp(i)->w, bmp(83)->w);
    EXPECT_EQ(bmp(i)->h, bmp(83)->h);
  }
  EXPECT_EQ(bmp(52)->h, bmp(50)->h);
  EXPECT_EQ(bmp(53)->h, bmp(51)->h);
  // The quotes of the intro start 45 px below the second picture's centre.
  EXPECT_LE(bmp(44)->h / 2, 44);
  // The radar's static frames are (w - 2) x (h - 1).
  EXPECT_GT(bmp(57)->w, 2);
  EXPECT_GT(bmp(57)->h, 1);
}

TEST_F(GfxDat, TransparencyIsTheExactKeyWithoutFringe) {
  const int key = makecol16(255, 0, 255);
  for (int i = 0; i < 196; i++) {
    if (gfx[i].type != DAT_BITMAP || i == 47) continue;
    BITMAP* b = bmp(i);
    int fringe = 0;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) {
        int p = getpixel(b, x, y);
        if (p != key && getr16(p) >= 200 && getg16(p) <= 64 && getb16(p) >= 200) fringe++;
      }
    EXPECT_EQ(fringe, 0) << "near-magenta pixels in entry " << i;
  }
  // Backdrops and the water are opaque; widgets keep a transparent outside.
  for (int i : {15, 43, 185}) {
    BITMAP* b = bmp(i);
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) ASSERT_NE(getpixel(b, x, y), key) << i << " at " << x << "," << y;
  }
  EXPECT_EQ(getpixel(bmp(57), bmp(57)->w / 2, bmp(57)->h / 2), key);  // the map shows through
  EXPECT_EQ(getpixel(bmp(58), 40, 40), key);
  EXPECT_EQ(getpixel(bmp(50), 60, 30), key);
}

TEST_F(GfxDat, PointerTipOnEveryFrameAndLogoAlpha) {
  const int key = makecol16(255, 0, 255);
  for (int f = 0; f < 32; f++) EXPECT_NE(getpixel(bmp(49), 32 * f, 0), key) << f;
  BITMAP* logo = bmp(47);
  int clear = 0, solid = 0, partial = 0;
  for (int y = 0; y < logo->h; y++)
    for (int x = 0; x < logo->w; x++) {
      int a = geta32(getpixel(logo, x, y));
      (a == 0 ? clear : a == 255 ? solid : partial)++;
    }
  EXPECT_GT(clear, 0);
  EXPECT_GT(solid, 1000);
  EXPECT_GT(partial, 0);
}

TEST_F(GfxDat, WaterTilesAndEndsInTheFillColour) {
  BITMAP* w = bmp(185);
  ASSERT_EQ(w->h % 16, 0);
  for (int x = 0; x < w->w; x++) EXPECT_EQ(getpixel(w, x, w->h - 1), makecol16(62, 79, 141));
  // Left and right edges join: neighbouring columns differ no more across the seam than inside.
  for (int y = 0; y < w->h; y++) {
    int a = getpixel(w, w->w - 1, y), b = getpixel(w, 0, y);
    EXPECT_LE(std::abs(getb16(a) - getb16(b)), 24) << y;
  }
}

TEST_F(GfxDat, FontsFitTheirLayoutsAndHoldTheGermanLetters) {
  struct Limit {
    int index, min_h, max_h;
  } limits[] = {{26, 6, 10}, {184, 8, 10}, {186, 10, 12}, {187, 10, 15}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.index);
    FONT* f = fnt(l.index);
    EXPECT_TRUE(is_color_font(f));
    EXPECT_GE(text_height(f), l.min_h);
    EXPECT_LE(text_height(f), l.max_h);
    BITMAP* b = create_bitmap_ex(16, 40, 20);
    auto pixels = [&](unsigned char ch) {
      clear_to_color(b, 0);
      char s[2] = {char(ch), 0};
      textout_ex(b, f, s, 0, 0, makecol16(255, 255, 255), -1);
      int set = 0;
      for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) set += getpixel(b, x, y) != 0;
      return set;
    };
    for (unsigned char ch : std::string("AZaz09:/-EATFGPS")) EXPECT_GE(pixels(ch), 2) << "empty glyph " << ch;
    // The umlauts carry their dots: more ink than the plain letter.
    const char* plain = "aouAOU";
    const char* umlaut = "\xE4\xF6\xFC\xC4\xD6\xDC";
    for (int k = 0; k < 6; k++) EXPECT_GT(pixels(umlaut[k]), pixels(plain[k]) + 1) << plain[k];
    EXPECT_GT(pixels(0xDF), pixels('B') / 2);  // sharp s
    destroy_bitmap(b);
    EXPECT_GT(text_length(f, " "), 0);
  }
  EXPECT_LE(text_length(fnt(186), "0000 : 00"), 66);  // the clock inside the centre panel
  EXPECT_LE(text_length(fnt(187), "."), 6);            // "LOADING" dots 6 px apart
  for (char d = '0'; d <= '9'; d++) {
    char s[2] = {d, 0};
    EXPECT_LE(text_length(fnt(186), s), 7);
    EXPECT_LE(text_length(fnt(26), s), 10);  // damage letters and digits 10 px apart
  }
}

TEST_F(GfxDat, FontsInTheirOwnColoursAndInAGivenOne) {
  // Own colours come through the default palette: light, never the transparent key or black.
  BITMAP* b = create_bitmap_ex(16, 200, 20);
  for (int i : {26, 184, 186, 187}) {
    SCOPED_TRACE(i);
    clear_to_color(b, makecol16(0, 0, 64));
    textout_ex(b, fnt(i), "HELLO 0123", 0, 0, -1, -1);
    int bright = 0, dark = 0;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) {
        int p = getpixel(b, x, y);
        if (p == makecol16(0, 0, 64)) continue;
        int lum = getr16(p) + getg16(p) + getb16(p);
        (lum >= 500 ? bright : dark)++;
        EXPECT_NE(p, makecol16(255, 0, 255));
      }
    EXPECT_GT(bright, 40);
    EXPECT_LT(dark, bright);
    clear_to_color(b, 0);
    textout_ex(b, fnt(i), "HELLO", 0, 0, makecol16(255, 50, 50), -1);
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) {
        int p = getpixel(b, x, y);
        ASSERT_TRUE(p == 0 || p == makecol16(255, 50, 50));
      }
  }
  destroy_bitmap(b);
}

TEST_F(GfxDat, CreditsTextIsOneCString) {
  const char* text = (const char*)gfx[16].dat;
  long size = gfx[16].size;
  ASSERT_GT(size, 1);
  EXPECT_EQ(text[size - 1], '\0');
  EXPECT_EQ(long(std::string(text).size()), size - 1);
  std::string s(text);
  EXPECT_EQ(s.find('\r'), std::string::npos);
  // The character after a tag's ">" is skipped by the reader: it must be the line feed.
  for (size_t p = s.find('>'); p != std::string::npos; p = s.find('>', p + 1)) EXPECT_EQ(s[p + 1], '\n');
}

}  // namespace
