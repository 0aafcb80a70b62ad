// The match loop without a display or a real timer: the timer is moved by the loop's wait
// hook, frames are recorded instead of drawn, and the end screen's key comes at once.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "match/match_loop.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "render/view.h"
#include "services/config.h"
#include "world/unit.h"

namespace {

std::vector<int> frames;  // logic_ticks at every frame drawn
int retraces = 0, keys_read = 0, timer_step = 0, esc_at = -1;

void record_frame(BITMAP*) { frames.push_back(logic_ticks); }
void count_retrace() { retraces++; }
int read_key() {
  keys_read++;
  return 0;
}
// The timer moves on by 1, 2, 3, 1, 2, 3 ... ticks per wait, so the loop catches up at
// every kind of tick count.
void advance_timer() { timer_ticks += 1 + (timer_step++ % 3); }
int esc_waiting() { return esc_at >= 0 && logic_ticks >= esc_at; }
bool paused = false;  // the pause dialog stops the timer; in it Enter ends the match
int esc_down(int code) { return esc_waiting() && code == (paused ? KEY_ENTER : KEY_ESC); }
BITMAP* no_screen() { return nullptr; }
void nothing() {}
void no_rest(unsigned) {}
int no_install(void (*)(), long) { return 0; }
void no_remove(void (*)()) { paused = esc_waiting(); }

struct Loop : ::testing::Test {
  void SetUp() override {
    frames.clear();
    retraces = keys_read = timer_step = 0;
    esc_at = -1;
    paused = false;
    platform.draw_target = no_screen;
    platform.wait_retrace = count_retrace;
    platform.read_key = read_key;
    platform.rest_ms = no_rest;
    platform.clear_keys = nothing;
    platform.poll_input = nothing;
    platform.key_pressed = esc_waiting;
    platform.key_down = esc_down;
    platform.install_timer_int = no_install;
    platform.remove_timer_int = no_remove;
    match_frame_hook = record_frame;
    match_wait_hook = advance_timer;
    player1_unit = player2_unit = nullptr;
    logic_ticks = clock_ticks = clock_seconds = clock_minutes = 0;
    timer_ticks = 0;
    need_redraw = -1;
    ticks_per_second = 60;
    Gametime_Limit = -1;
    Frameskip = 1;
    VSync = 0;
    Thunderstorm = 0;
  }
  void TearDown() override {
    platform_reset_hooks();
    match_frame_hook = draw_match_frame_aside;
    match_wait_hook = nullptr;
  }
};

TEST_F(Loop, TheTimeLimitEndsTheMatchAtTheTickTheClockGives) {
  struct c {
    int vsync, rate, limit, ticks;
  } cases[] = {
      {0, 60, 1, 60 * 61},  // a game second is 61 ticks in the timer-paced loop...
      {0, 45, 1, 60 * 61},  // ...whatever the rate
      {1, 60, 1, 60 * 61},  // ticks_per_second + 1 in the VSync-paced loop
      {1, 45, 1, 60 * 46},
      {0, 60, 2, 2 * 60 * 61},
      {0, 60, 0, 1},  // a limit of 0 ends the match after its first tick
      {1, 60, 0, 1},
  };
  for (const c& k : cases) {
    SetUp();
    VSync = k.vsync;
    ticks_per_second = k.rate;
    Gametime_Limit = k.limit;
    EXPECT_EQ(play_match(), 1);
    EXPECT_EQ(logic_ticks, k.ticks) << k.vsync << " " << k.rate << " " << k.limit;
    EXPECT_EQ(clock_minutes, k.limit);
    EXPECT_EQ(keys_read, 1);  // the time-out box waits for one key
  }
}

TEST_F(Loop, ClockCountsSecondsAndMinutesWithoutALimit) {
  for (int vsync = 0; vsync < 2; vsync++) {
    SetUp();
    ticks_per_second = 45;
    const int second = vsync ? 46 : 61;
    for (int i = 0; i < second - 1; i++) ASSERT_EQ(run_match_tick(vsync), 0);
    EXPECT_EQ(clock_seconds, 0);
    ASSERT_EQ(run_match_tick(vsync), 0);
    EXPECT_EQ(clock_seconds, 1);
    EXPECT_EQ(clock_ticks, 0);
    for (int i = 0; i < 59 * second; i++) ASSERT_EQ(run_match_tick(vsync), 0);
    EXPECT_EQ(clock_minutes, 1);
    EXPECT_EQ(clock_seconds, 0);
    for (int i = 0; i < 30 * second; i++) ASSERT_EQ(run_match_tick(vsync), 0);  // -1: never ends
    EXPECT_EQ(clock_seconds, 30);
    EXPECT_EQ(keys_read, 0);
  }
}

TEST_F(Loop, TimerPacedFramesOnlyWhenCaughtUpAndOnFrameskip) {
  for (int skip : {1, 2, 3, 0, 11, 2147483647}) {
    SetUp();
    Frameskip = skip;  // below 1 counts as 1, above 10 as 10: a frame is always drawn again
    Gametime_Limit = 1;
    play_match();
    const int every = skip < 1 ? 1 : skip > 10 ? 10 : skip;
    ASSERT_FALSE(frames.empty());
    int last = -1;
    for (int t : frames) {
      EXPECT_EQ(t % every, 0) << "frameskip " << skip << " at tick " << t;
      EXPECT_GT(t, last) << "a frame without a tick since the last one";
      last = t;
    }
    // need_redraw is set before the first tick, so the loop shows the world as set up at
    // tick 0; then it catches up at 1, 3, 6, 7, 9, 12 ..., drawing where the frameskip allows.
    int expected = 1;
    for (int caught = 0, step = 0; caught < 60 * 61;) {
      caught += 1 + step++ % 3;
      if (caught < 60 * 61 && caught % every == 0) expected++;
    }
    EXPECT_EQ(int(frames.size()), expected) << "frameskip " << skip;
  }
}

TEST_F(Loop, VSyncPacedDrawsEveryFrameskipTickAndWaitsOtherwise) {
  VSync = 1;
  Frameskip = 3;
  Gametime_Limit = 1;
  play_match();
  EXPECT_EQ(int(frames.size()), 3660 / 3 - 1);  // the last tick ends the match before drawing
  EXPECT_EQ(retraces, 3660 - 3660 / 3);
  EXPECT_EQ(timer_ticks, 0);  // the timer is not consulted
}

TEST_F(Loop, VSyncPacedHoldsAHugeFrameskipToTen) {
  VSync = 1;
  Frameskip = 2147483647;
  Gametime_Limit = 1;
  play_match();
  EXPECT_EQ(int(frames.size()), 3660 / 10 - 1);
  EXPECT_EQ(retraces, 3660 - 3660 / 10);
  EXPECT_EQ(Frameskip, 2147483647);  // the stored value is left alone
}

TEST_F(Loop, ThePauseDialogsEndButtonEndsTheMatchBeforeTheTickRuns) {
  for (int vsync = 0; vsync < 2; vsync++) {
    SetUp();
    VSync = vsync;
    esc_at = 25;
    match_buffer = create_bitmap(8, 8);  // what set-up made goes with the match
    EXPECT_EQ(play_match(), 1);
    EXPECT_EQ(logic_ticks, 25);
    EXPECT_EQ(match_buffer, nullptr);
    EXPECT_EQ(keys_read, 0);  // no end screen
  }
}

}  // namespace
