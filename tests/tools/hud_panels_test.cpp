// The two instrument panels of gfx.dat against what the match draws over them: every count,
// bar, damage letter and secondary-weapon picture, at the places the head-up display puts
// them, must stand on the panel's backing and clear of its lines and icons.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/weapon_media.h"
#include "tools/generated_content.h"

namespace {

DATAFILE* gfx = nullptr;
DATAFILE* sprites = nullptr;

constexpr int W = 640;  // the match buffer; player 2's panel hangs from its right edge

struct Rect {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
  bool empty() const { return x1 < x0; }
};

struct Field {
  std::string what;
  Rect r;
};

class HudPanels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepare_generated_content();
    gfx = load_generated_datafile("gfx.dat");
    sprites = load_generated_datafile("sprites.dat");
  }
  static void TearDownTestSuite() {
    if (gfx) unload_datafile(gfx);
    if (sprites) unload_datafile(sprites);
    gfx = sprites = nullptr;
    set_uformat(U_UTF8);
  }
  void SetUp() override {
    ASSERT_NE(gfx, nullptr);
    ASSERT_NE(sprites, nullptr);
    scratch = create_bitmap_ex(16, W, 120);
  }
  void TearDown() override { destroy_bitmap(scratch); }

  static BITMAP* gfx_bmp(int i) { return static_cast<BITMAP*>(gfx[i].dat); }

  // The pixels a drawing call sets, found on a cleared scratch bitmap.
  template <class Draw>
  Rect ink(Draw draw) {
    const int key = bitmap_mask_color(scratch);
    clear_to_color(scratch, key);
    draw(scratch);
    Rect r;
    for (int y = 0; y < scratch->h; y++)
      for (int x = 0; x < scratch->w; x++)
        if (getpixel(scratch, x, y) != key) {
          r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y);
          r.x1 = std::max(r.x1, x), r.y1 = std::max(r.y1, y);
        }
    return r;
  }
  Field text(const std::string& what, int x, int y, const char* s) {
    FONT* f = static_cast<FONT*>(gfx[26].dat);
    return {what + " \"" + s + "\"", ink([&](BITMAP* b) { textout_ex(b, f, s, x, y, -1, -1); })};
  }
  // A gauge bar's strip: from (x, y + 1), length + 1 wide and 3 high.
  static Field bar(const std::string& what, int x, int y, int length) { return {what, {x, y + 1, x + length, y + 3}}; }
  // Every picture a secondary slot can show, turned to point right about (14, 0) and put at (x, y).
  std::vector<Field> secondaries(const std::string& what, int x, int y) {
    std::vector<Field> out;
    for (const media::weapon_media& m : media::weapon_media_table) {
      bool carried = m.look == media::LOOK_BOMB || m.look == media::LOOK_ROCKET || m.look == media::LOOK_MISSILE ||
                     m.look == media::LOOK_TORPEDO || m.look == media::LOOK_SPECIAL;
      if (!carried || m.sprite < 0) continue;
      BITMAP* pic = static_cast<BITMAP*>(sprites[m.sprite].dat);
      out.push_back({what + " weapon " + std::to_string(m.id) + " (sprite " + std::to_string(m.sprite) + ")",
                     ink([&](BITMAP* b) { pivot_sprite(b, pic, x, y, 14, 0, itofix(64)); })});
    }
    return out;
  }

  // Each field lies on the panel's underlay and over no drawn pixel of the panel itself.
  void check(const std::vector<Field>& fields, int panel, int px, int underlay, int ux) {
    BITMAP* p = gfx_bmp(panel);
    BITMAP* u = gfx_bmp(underlay);
    const int pkey = bitmap_mask_color(p), ukey = bitmap_mask_color(u);
    // HUD_DEBUG=file.bmp saves the panel with every field's rectangle, for a look.
    if (const char* debug = std::getenv("HUD_DEBUG")) {
      BITMAP* look = create_bitmap_ex(16, u->w, u->h);
      clear_to_color(look, makecol(40, 60, 90));
      draw_sprite(look, u, 0, 0);
      draw_sprite(look, p, px - ux, 0);
      for (const Field& f : fields) rect(look, f.r.x0 - ux, f.r.y0, f.r.x1 - ux, f.r.y1, makecol(255, 255, 0));
      save_bitmap((std::string(debug) + std::to_string(panel) + ".bmp").c_str(), look, nullptr);
      destroy_bitmap(look);
    }
    for (const Field& f : fields) {
      SCOPED_TRACE("panel " + std::to_string(panel) + ": " + f.what);
      ASSERT_FALSE(f.r.empty()) << "draws nothing";
      char where[80];
      std::snprintf(where, sizeof where, "(%d,%d)-(%d,%d) of the panel", f.r.x0 - px, f.r.y0, f.r.x1 - px, f.r.y1);
      ASSERT_GE(f.r.x0, px) << where;
      ASSERT_LT(f.r.x1, px + p->w) << where;
      ASSERT_LT(f.r.y1, p->h) << where;
      int off_backing = 0, over_lines = 0;
      for (int y = f.r.y0; y <= f.r.y1; y++)
        for (int x = f.r.x0; x <= f.r.x1; x++) {
          if (x - ux < 0 || x - ux >= u->w || y >= u->h || getpixel(u, x - ux, y) == ukey) off_backing++;
          if (getpixel(p, x - px, y) != pkey) over_lines++;
        }
      EXPECT_EQ(off_backing, 0) << where << " leaves the backing";
      EXPECT_EQ(over_lines, 0) << where << " covers the panel's lines";
    }
  }

  BITMAP* scratch = nullptr;
};

TEST_F(HudPanels, PlayerOneFieldsFitItsPanel) {
  std::vector<Field> f = {text("kills:losses", 86, 7, "88:88"), text("chaff/flares", 153, 7, "88/88"),
                          text("secondary 1 ammunition", 122, 26, " 888"),
                          text("secondary 2 ammunition", 189, 26, " 888"),
                          bar("hit points", 31, 8, 48), bar("shield", 31, 27, 48), bar("fuel", 31, 46, 48),
                          bar("lift", 31, 65, 48), bar("gun heat", 86, 46, 104)};
  for (int i = 0; i < 9; i++) {
    char s[2] = {"EATFGPPSS"[i], 0};
    f.push_back(text("damage letter", 88 + 10 * i, 64, s));
  }
  for (Field& s : secondaries("secondary 1", 140, 29)) f.push_back(s);
  for (Field& s : secondaries("secondary 2", 207, 29)) f.push_back(s);
  check(f, 50, 0, 51, 0);
}

TEST_F(HudPanels, PlayerTwoFieldsFitItsPanel) {
  std::vector<Field> f = {text("kills", W - 211, 7, "       888"), text("losses", W - 160, 7, "       888"),
                          text("secondary 1 ammunition", W - 175, 26, " 888"),
                          text("secondary 2 ammunition", W - 108, 26, " 888"),
                          bar("hit points", W - 52, 8, 48), bar("shield", W - 52, 27, 48), bar("fuel", W - 52, 46, 48),
                          bar("lift", W - 52, 65, 48), bar("gun heat", W - 190, 46, 104)};
  for (int i = 0; i < 9; i++) {
    char s[2] = {"EATFGPPSS"[i], 0};
    f.push_back(text("damage letter", W - 173 + 10 * i, 64, s));
  }
  for (Field& s : secondaries("secondary 1", W - 159, 29)) f.push_back(s);
  for (Field& s : secondaries("secondary 2", W - 96, 29)) f.push_back(s);
  check(f, 52, W - 217, 53, W - 220);
}

// The two panels of a match share one height and sit inside their underlays.
TEST_F(HudPanels, PanelsAndUnderlaysPair) {
  EXPECT_EQ(gfx_bmp(50)->h, gfx_bmp(52)->h);
  EXPECT_EQ(gfx_bmp(52)->w, 217);
  EXPECT_EQ(gfx_bmp(53)->w, 220);
  EXPECT_GE(gfx_bmp(51)->h, gfx_bmp(50)->h);
  EXPECT_GE(gfx_bmp(53)->h, gfx_bmp(52)->h);
}

}  // namespace
