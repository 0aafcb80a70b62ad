/*
 * Draws translucent boxes and picture transitions into memory bitmaps and reads single pixels
 * back, so no real screen is needed. The box test points gui_target at its own bitmap before each
 * draw. The transition test puts hooks into platform that hand out a fake screen and count
 * retraces, and takes them out again before its bitmaps go.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include "services/resources.h"
#include "platform/platform.h"
#include "services/config.h"
#include "ui/boxes.h"
#include "ui/transition.h"

namespace {

TEST(Boxes, HalfTranslucentWithCornersLeftAlone) {
  for (int depth : {16, 32}) {
    BITMAP* target = create_bitmap_ex(depth, 60, 40);
    const int white = makecol_depth(depth, 200, 200, 200);
    clear_to_color(target, white);
    gui_target = target;
    draw_titled_box(10, 10, 40, 30, makecol_depth(depth, 0, 255, 0), nullptr);
    EXPECT_EQ(getpixel(target, 10, 10), white) << depth;   // a corner
    EXPECT_EQ(getpixel(target, 49, 39), white) << depth;
    EXPECT_EQ(getpixel(target, 5, 5), white) << depth;     // outside
    int inside = getpixel(target, 25, 35);                  // black at weight 128
    // Half of 200 is 100. The margin of 8 allows for 16 bits, where a red level stands for a step
    // of about 8.
    EXPECT_NEAR(getr_depth(depth, inside), 100, 8) << depth;
    int bar = getpixel(target, 25, 15);                     // the title bar's colour, half
    EXPECT_GT(getg_depth(depth, bar), getr_depth(depth, bar)) << depth;
    destroy_bitmap(target);
  }
  // At 24 bits the box draws nothing but the title is still written.
  BITMAP* target = create_bitmap_ex(24, 200, 40);
  clear_to_color(target, makecol24(200, 200, 200));
  gui_target = target;
  draw_titled_box(0, 0, 200, 40, makecol24(0, 255, 0), "100% ready");
  EXPECT_EQ(getpixel(target, 100, 35), makecol24(200, 200, 200));
  int inked = 0;
  for (int x = 0; x < 200; x++)
    for (int y = 0; y < 20; y++)
      if (getpixel(target, x, y) != makecol24(200, 200, 200)) inked++;
  EXPECT_GT(inked, 20);
  // The % sign is drawn as text: ten characters wide in the 8-pixel font.
  int last = 0;
  for (int x = 0; x < 200; x++)
    for (int y = 0; y < 20; y++)
      if (getpixel(target, x, y) != makecol24(200, 200, 200)) last = x;
  // The tenth character starts 9 steps of 8 pixels after the first, so with a start at column 7
  // its ink reaches column 79 or beyond.
  EXPECT_GE(last, 7 + 8 * 9);
  // Cleared before the bitmap is freed, so that the global does not keep pointing at it.
  gui_target = nullptr;
  destroy_bitmap(target);
}

// The hooks take no arguments, so the test shares its screen and its counter with them through
// these two variables.
BITMAP* fake_screen = nullptr;
int retraces = 0;
BITMAP* screen_hook() { return fake_screen; }
void retrace_hook() { retraces++; }

TEST(Transition, EveryEffectEndsOnTheWholePicture) {
  fake_screen = create_bitmap(640, 480);
  BITMAP* picture = create_bitmap(640, 480);
  for (int y = 0; y < 480; y++) hline(picture, 0, y, 639, makecol(y % 256, 40, 200));
  platform.draw_target = screen_hook;
  platform.wait_retrace = retrace_hook;
  screen_width = 640;
  screen_height = 480;
  struct c {
    // Steps are counted in waits for the retrace, so they fix how long each effect lasts.
    int effect, steps;
  } cases[] = {{0, 25}, {1, 24}, {2, 32}, {3, 32}};
  for (const c& k : cases) {
    clear_to_color(fake_screen, 0);
    retraces = 0;
    show_with_transition(picture, k.effect);
    EXPECT_EQ(retraces, k.steps) << k.effect;
    // Samples the outer edges and both sides of the middle, columns 319 and 320 and rows 239 and
    // 240, where a picture built up in parts could leave a seam.
    for (int y : {0, 239, 240, 479})
      for (int x : {0, 319, 320, 639}) ASSERT_EQ(getpixel(fake_screen, x, y), getpixel(picture, x, y)) << k.effect;
  }
  // The hooks go first, while the bitmap they hand out still exists.
  platform_reset_hooks();
  destroy_bitmap(picture);
  destroy_bitmap(fake_screen);
}

}  // namespace
