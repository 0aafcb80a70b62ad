// run_match around set-up: the match bitmaps at the screen's size, the first frame with the
// GET_READY box before the key, a failed set-up that plays nothing and keeps nothing, and the
// clean-up at the match's end.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "match/level_writer.h"
#include "match/match_fixture.h"
#include "match/match.h"
#include "platform/platform.h"
#include "render/render.h"
#include "services/config.h"
#include "services/log.h"
#include "world/world.h"

namespace {

BITMAP* test_screen = nullptr;
int keys_read = 0, ready_pixels = 0, timers = 0;
BITMAP* screen_hook() { return test_screen; }
// Counts, when the GET_READY key is asked for, the pixels of the box's translucent green on
// the screen (the frame under it is black: no pictures in this test).
int read_key_hook() {
  keys_read++;
  ready_pixels = 0;
  for (int y = 0; y < test_screen->h; y++)
    for (int x = 0; x < test_screen->w; x++)
      if (int p = getpixel(test_screen, x, y); getg(p) > 100 && getr(p) < 50) ready_pixels++;
  return KEY_SPACE << 8;
}
int count_install(void (*)(), long) { return ++timers; }
void no_remove(void (*)()) {}
void nothing() {}
void no_rest(unsigned) {}
// Esc opens the pause dialog, which stops the timer; in the dialog Enter ends the match.
bool paused = false;
void note_pause(void (*)()) { paused = true; }
int esc_down(int code) { return code == (paused ? KEY_ENTER : KEY_ESC); }
int key_waiting() { return 1; }

struct MatchRun : ::testing::Test {
  layer l[3];
  void SetUp() override {
    log_open("match_run_test.log");
    test_screen = create_bitmap(320, 200);
    clear_to_color(test_screen, makecol(0, 0, 0));
    platform.draw_target = screen_hook;
    platform.read_key = read_key_hook;
    platform.install_timer_int = count_install;
    platform.remove_timer_int = no_remove;
    platform.rest_ms = no_rest;
    platform.clear_keys = nothing;
    platform.wait_retrace = nothing;
    platform.poll_input = nothing;
    keys_read = ready_pixels = timers = 0;
    one_plane_match();
    Fighters_Team_1 = Fighters_Team_2 = 1;
    Vertical_Splitscreen = 0;
    Gametime_Limit = -1;
    VSync = 0;
    mkdir("lvl", 0755);
    std::snprintf(Landscape, sizeof Landscape, "./lvl/run.lvl");
    for (layer& k : l) k = grid(20, 10, 0);
    for (int c = 0; c < 20; c++) l[0].cells[9 * 20 + c] = 1;
    l[2].cells[2 * 20 + 1] = 1;
    l[2].cells[2 * 20 + 18] = 2;
    write_level("lvl/run.lvl", l);
  }
  void TearDown() override {
    platform_reset_hooks();
    release_match_bitmaps();
    destroy_bitmap(test_screen);
  }
};

TEST_F(MatchRun, SetUpMakesTheMatchBitmapsAndShowsTheFirstFrame) {
  ASSERT_EQ(setup_match(), -1);
  ASSERT_NE(match_buffer, nullptr);
  EXPECT_EQ(game_w, 320);
  EXPECT_EQ(game_h, 200);
  EXPECT_EQ(view_p1->h, 100);
  EXPECT_EQ(view_p2->y_ofs, 100);
  EXPECT_EQ(keys_read, 1);
  EXPECT_GT(ready_pixels, 100);  // the GET_READY box was up while the key was waited for
  EXPECT_EQ(timers, 1);
}

TEST_F(MatchRun, AFailedSetUpPlaysNothingAndKeepsNothing) {
  l[2].cells[2 * 20 + 18] = 0;  // no start for player 2
  write_level("lvl/run.lvl", l);
  EXPECT_EQ(run_match(), 2);
  EXPECT_EQ(match_buffer, nullptr);
  EXPECT_EQ(view_p1, nullptr);
  EXPECT_EQ(timers, 0);
  EXPECT_EQ(logic_ticks, 0);
}

TEST_F(MatchRun, ThePauseDialogEndsTheMatchAndCleanUpReleasesItsResources) {
  ASSERT_EQ(setup_match(), -1);
  // A wreck part still falling and a bolt still alive when the match ends.
  BITMAP* craft = create_bitmap(80, 80);
  player1_unit->sprite = craft;
  spawn_effect(37, 100, 50, 0, 0, 0, player1_unit);
  lightning_bolt = new lightning_segment{0, 0, 0, 10, nullptr, nullptr, nullptr};
  lightning_flash = 9;
  ASSERT_EQ(wreck_pictures_alive(), 1);

  platform.key_pressed = key_waiting;
  platform.key_down = esc_down;
  platform.remove_timer_int = note_pause;
  paused = false;
  timer_ticks = 1;  // the timer has moved on: a tick is due
  EXPECT_EQ(play_match(), 1);
  EXPECT_EQ(logic_ticks, 0);
  EXPECT_EQ(match_buffer, nullptr);
  EXPECT_EQ(wreck_pictures_alive(), 0);
  EXPECT_EQ(lightning_bolt, nullptr);
  EXPECT_EQ(lightning_flash, 0);
  EXPECT_EQ(player1_unit->state, UNIT_ACTIVE);  // the units stay for the statistics
  destroy_bitmap(craft);
}

}  // namespace
