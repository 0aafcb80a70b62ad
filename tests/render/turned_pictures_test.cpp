// Kept pictures against the library's own drawing: turned ones give the library's pixels at
// their step (less than half a step from the angle asked for) for every pivot, mirror and
// place, in a view whose edges clip, at 16 and 32 bits; plain and mirrored ones give exactly
// draw_sprite's; pictures the match makes itself are never kept.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/turned_pictures.h"
#include "services/resources.h"

namespace {

// A picture whose every pixel differs from its neighbours, with see-through holes, so that
// any sample taken from another source pixel shows.
BITMAP* patterned(int w, int h, int depth) {
  BITMAP* b = create_bitmap_ex(depth, w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const bool hole = (x * 7 + y * 3) % 11 == 0 || (x > w / 2 && y < h / 4);
      putpixel(b, x, y, hole ? bitmap_mask_color(b) : makecol_depth(depth, 8 * x % 256, 5 * y % 256, (x * y) % 256));
    }
  return b;
}

struct Turned : ::testing::TestWithParam<int> {
  int depth = 0;
  std::vector<BITMAP*> pictures;
  std::vector<DATAFILE> file;
  DATAFILE* saved = sprites_dat;
  BITMAP *whole_a = nullptr, *whole_b = nullptr, *view_a = nullptr, *view_b = nullptr;

  void SetUp() override {
    depth = GetParam();
    // The sizes the match turns: craft, rocket, shell, flame, barrel.
    for (auto [w, h] : {std::pair{80, 80}, {28, 60}, {30, 40}, {12, 30}, {38, 60}}) pictures.push_back(patterned(w, h, depth));
    for (BITMAP* b : pictures) file.push_back(DATAFILE{b, DAT_BITMAP, 0, nullptr});
    file.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    sprites_dat = file.data();
    release_turned_pictures();
    // A split view: the lower half of a frame, so its clip is not the bitmap's edge.
    whole_a = create_bitmap_ex(depth, 320, 240);
    whole_b = create_bitmap_ex(depth, 320, 240);
    view_a = create_sub_bitmap(whole_a, 0, 120, 320, 120);
    view_b = create_sub_bitmap(whole_b, 0, 120, 320, 120);
  }
  void TearDown() override {
    release_turned_pictures();
    sprites_dat = saved;
    for (BITMAP* b : {view_a, view_b, whole_a, whole_b, }) destroy_bitmap(b);
    for (BITMAP* b : pictures) destroy_bitmap(b);
  }
  void ground(BITMAP* b) {
    for (int y = 0; y < b->h; y++) hline(b, 0, y, b->w - 1, makecol_depth(depth, 40, y % 200, 90));
  }
  int differing() {
    int n = 0;
    for (int y = 0; y < whole_a->h; y++)
      for (int x = 0; x < whole_a->w; x++) n += getpixel(whole_a, x, y) != getpixel(whole_b, x, y);
    return n;
  }
};

TEST_P(Turned, AStepIsTheNearest512thOfATurn) {
  struct c {
    fixed angle;
    int step;
  } cases[] = {{0, 0}, {0x3fff, 0}, {0x4000, 1}, {itofix(64), 128}, {itofix(256) - 0x4000, 0}, {-0x4000, 0},
               {-0x4001, 511}, {itofix(-64), 384}};
  for (const c& k : cases) {
    EXPECT_EQ(turn_step(k.angle), k.step) << k.angle;
    // Never more than half a step from the angle asked for (modulo the turn).
    const fixed off = ((step_angle(k.angle) - k.angle) % itofix(256) + itofix(384)) % itofix(256) - itofix(128);
    EXPECT_LE(std::abs(off), 0x4000) << k.angle;
  }
}

TEST_P(Turned, KeptPicturesGiveTheLibrarysPixelsEverywhere) {
  const int pivots[][2] = {{40, 40}, {14, 50}, {15, 35}, {6, 0}, {19, 47}};
  for (int k = 0; k < 300; k++) {
    const int which = k % 5;
    BITMAP* s = pictures[which];
    const int cx = pivots[which][0], cy = pivots[which][1];
    const fixed a = fixed(std::rand() % (1 << 24)) + (k % 7 == 0 ? -(256 << 16) : 0);
    const bool mirrored = k % 3 == 0;
    // Inside, across each edge, and wholly outside the view.
    const int x = std::rand() % 480 - 80, y = std::rand() % 280 - 80;
    // The library's own turning at the step: less than a step from the angle asked for.
    const fixed q = step_angle(a);
    ground(whole_a);
    ground(whole_b);
    if (mirrored)
      pivot_sprite_v_flip(view_a, s, x, y, cx, cy, q);
    else
      pivot_sprite(view_a, s, x, y, cx, cy, q);
    // Twice over two frames: the second draw is served from the kept picture.
    draw_turned(view_b, s, x, y, cx, cy, a, mirrored);
    turned_pictures_next_frame();
    ground(whole_b);
    draw_turned(view_b, s, x, y, cx, cy, a, mirrored);
    ASSERT_EQ(differing(), 0) << "case " << k << " at " << x << ", " << y << " angle " << a;
  }
  EXPECT_GT(turned_picture_stats().served, 100);
}

TEST_P(Turned, PlainAndMirroredPicturesAsTheLibraryDrawsThem) {
  for (int k = 0; k < 120; k++) {
    BITMAP* s = pictures[size_t(k) % pictures.size()];
    const bool mirrored = k % 2 == 1;
    const int x = std::rand() % 440 - 100, y = std::rand() % 240 - 90;
    ground(whole_a);
    ground(whole_b);
    if (mirrored)
      draw_sprite_h_flip(view_a, s, x, y);
    else
      draw_sprite(view_a, s, x, y);
    draw_plain(view_b, s, x, y, mirrored);
    ASSERT_EQ(differing(), 0) << "case " << k << " at " << x << ", " << y;
  }
  EXPECT_GT(turned_picture_stats().bytes, 0u);
}

TEST_P(Turned, PicturesOutsideTheDataFilesAreNeverKept) {
  BITMAP* own = patterned(80, 80, depth);  // a wreck or a holed picture: the match's own
  ground(whole_a);
  ground(whole_b);
  for (int f = 0; f < 3; f++) {
    draw_turned(view_b, own, 160, 60, 40, 40, itofix(30) + 0x1234, false);
    turned_pictures_next_frame();
  }
  draw_plain(view_b, own, 10, 10, true);
  // Turned at the very angle asked for, not at its step.
  pivot_sprite(view_a, own, 160, 60, 40, 40, itofix(30) + 0x1234);
  draw_sprite_h_flip(view_a, own, 10, 10);
  EXPECT_EQ(differing(), 0);
  EXPECT_EQ(turned_picture_stats().kept, 0);
  EXPECT_EQ(turned_picture_stats().served, 0);
  EXPECT_EQ(turned_picture_stats().bytes, 0u);
  destroy_bitmap(own);
}

INSTANTIATE_TEST_SUITE_P(Depths, Turned, ::testing::Values(16, 32));

}  // namespace
