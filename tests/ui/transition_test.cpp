// The four slides of a screen transition, each step checked against a model of its copies:
// the picture dropping from above, halves from above and below, halves from the left and the
// right, quarters from the corners; then the whole picture and the transition sound.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "services/config.h"
#include "services/resources.h"
#include "ui/transition.h"

namespace {

constexpr int W = 320, H = 240;  // s = W x H / 30000 = 2
constexpr int BACKGROUND = 0x010203;  // no pixel of the picture

// A pixel of the picture names its own place.
int id_of(int x, int y) { return makecol32(x & 255, y & 255, (x >> 8) | ((y >> 8) << 4)); }

struct canvas {
  std::vector<int> px = std::vector<int>(W * H, BACKGROUND);
  // The library's blit of the picture's rectangle (sx, sy, w, h) to (dx, dy), clipped.
  void copy(int sx, int sy, int dx, int dy, int w, int h) {
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const int tx = dx + x, ty = dy + y;
        if (tx >= 0 && tx < W && ty >= 0 && ty < H) px[ty * W + tx] = id_of(sx + x, sy + y);
      }
  }
};

// The offsets of the steps of each effect, and what one step copies.
std::vector<int> offsets(int effect) {
  const int s = W * H / 30000;
  const int first[4] = {-H - 1, -H / 2, -W, -W / 2}, by[4] = {2 * s, s, 2 * s, s};
  std::vector<int> d;
  for (int v = first[effect]; v < 0; v += by[effect]) d.push_back(v);
  return d;
}
void step(canvas& c, int effect, int d) {
  switch (effect) {
    case 0: c.copy(0, 0, 0, d, W, H); break;
    case 1:
      c.copy(0, 0, 0, d, W, H / 2);
      c.copy(0, H / 2, 0, H / 2 - d, W, H / 2);
      break;
    case 2:
      c.copy(0, 0, d, 0, W, H / 2);
      c.copy(0, H / 2, -d, H / 2, W, H / 2);
      break;
    default:
      c.copy(0, 0, d, d, W / 2, H / 2);
      c.copy(0, H / 2, d, H / 2 - d, W / 2, H / 2);
      c.copy(W / 2, 0, W / 2 - d, d, W / 2, H / 2);
      c.copy(W / 2, H / 2, W / 2 - d, H / 2 - d, W / 2, H / 2);
      break;
  }
}

BITMAP* test_screen = nullptr;
int effect_now = 0;
std::vector<int> steps_now;
canvas model;
int retraces = 0, first_wrong_step = -1;
struct play {
  const SAMPLE* s;
  int volume, pan, frequency, loop;
};
std::vector<play> plays;
bool whole_at_sound = false;

bool screen_is(const canvas& c) {
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      if (getpixel(test_screen, x, y) != c.px[y * W + x]) return false;
  return true;
}
BITMAP* screen_hook() { return test_screen; }
// At each retrace the screen holds what the step before it copied.
void retrace_hook() {
  if (retraces > 0 && retraces <= int(steps_now.size())) {
    step(model, effect_now, steps_now[retraces - 1]);
    if (first_wrong_step < 0 && !screen_is(model)) first_wrong_step = retraces - 1;
  }
  retraces++;
}
int play_hook(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  plays.push_back({s, volume, pan, frequency, loop});
  canvas whole;
  whole.copy(0, 0, 0, 0, W, H);
  whole_at_sound = screen_is(whole);
  return 0;
}

TEST(Transition, EachSlideMovesItsPartsStepByStepThenShowsThePictureWithTheSound) {
  BITMAP* picture = create_bitmap_ex(32, W, H);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) putpixel(picture, x, y, id_of(x, y));
  test_screen = create_bitmap_ex(32, W, H);
  SAMPLE* transition_sample = create_sample(8, 0, 11025, 4);
  std::vector<DATAFILE> sfx(12, DATAFILE{nullptr, DAT_BITMAP, 0, nullptr});
  sfx[11] = DATAFILE{transition_sample, DAT_SAMPLE, 4, nullptr};
  sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
  DATAFILE* saved_sfx = sfx_dat;
  sfx_dat = sfx.data();
  screen_width = W;
  screen_height = H;
  platform.draw_target = screen_hook;
  platform.wait_retrace = retrace_hook;
  platform.play_sample = play_hook;

  const size_t step_counts[4] = {61, 60, 80, 80};  // -241 to -1 by 4; -120 by 2; -320 by 4; -160 by 2
  for (int effect = 0; effect < 4; effect++) {
    clear_to_color(test_screen, BACKGROUND);
    effect_now = effect;
    steps_now = offsets(effect);
    ASSERT_EQ(steps_now.size(), step_counts[effect]);
    model = canvas{};
    retraces = 0;
    first_wrong_step = -1;
    plays.clear();
    whole_at_sound = false;
    show_with_transition(picture, effect);
    EXPECT_EQ(retraces, int(steps_now.size())) << "effect " << effect << ": one retrace per step";
    EXPECT_EQ(first_wrong_step, -1) << "effect " << effect << ": the screen after that step";
    ASSERT_EQ(plays.size(), 1u) << "effect " << effect;
    EXPECT_EQ(plays[0].s, transition_sample);
    EXPECT_EQ(plays[0].volume, 128);
    EXPECT_EQ(plays[0].pan, 128);
    EXPECT_EQ(plays[0].frequency, 1000);
    EXPECT_EQ(plays[0].loop, 0);
    EXPECT_TRUE(whole_at_sound) << "effect " << effect << ": the whole picture before the sound";
  }

  platform_reset_hooks();
  sfx_dat = saved_sfx;
  destroy_sample(transition_sample);
  destroy_bitmap(test_screen);
  destroy_bitmap(picture);
}

}  // namespace
