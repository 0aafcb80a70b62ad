// A whole set-up followed by the clean-up: the match's bitmaps and the radar map are made,
// then released (the sanitizer build's leak check sees anything left behind).
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "match/goals.h"
#include "world/level.h"
#include "match/level_writer.h"
#include "match/match_fixture.h"
#include "world/match_state.h"
#include "match/setup.h"
#include "platform/platform.h"
#include "render/radar.h"
#include "render/view.h"
#include "services/config.h"
#include "services/log.h"
#include "world/unit.h"

namespace {

// Runs set-up, one drawn frame and clean-up for a small level it writes itself, with radar
// settings -1, 1 and 0 in turn. The platform hooks replace keys, timers and waiting, so the run
// needs no player and no delay, and drawing goes to a memory bitmap. Each round checks which
// bitmaps exist after set-up and that their pointers are null after clean-up, so the next round
// starts from nothing.
BITMAP* test_screen = nullptr;
BITMAP* screen_hook() { return test_screen; }
// Allegro's readkey keeps the scan code in the high byte, hence the shift. Answering at once keeps
// a key wait from blocking the test.
int space() { return KEY_SPACE << 8; }
int no_timer(void (*)(), long) { return 0; }
void no_remove(void (*)()) {}
void no_rest(unsigned) {}
void nothing() {}

TEST(Cleanup, ReleasesWhatSetUpMade) {
  log_open("cleanup_test.log");
  test_screen = create_bitmap(320, 200);
  platform.draw_target = screen_hook;
  platform.read_key = space;
  platform.install_timer_int = no_timer;
  platform.remove_timer_int = no_remove;
  platform.rest_ms = no_rest;
  platform.clear_keys = nothing;
  platform.wait_retrace = nothing;
  one_plane_match();
  Goals = 1;
  const int saved_radar = Radar;
  mkdir("lvl", 0755);
  const std::string path = "lvl/cleanup.lvl";
  std::snprintf(Landscape, sizeof Landscape, "./%s", path.c_str());
  layer l[3] = {grid(40, 10, 0), grid(40, 10, 0), grid(40, 10, 0)};
  // Cells are stored row by row, 40 to a row, so this fills the bottom three rows, from y 224
  // down.
  for (int r = 7; r < 10; r++)
    for (int c = 0; c < 40; c++) l[0].cells[r * 40 + c] = 1;
  l[2].cells[2 * 40 + 1] = 1;
  l[2].cells[2 * 40 + 38] = 2;
  write_level(path.c_str(), l);

  for (int radar : {-1, 1, 0}) {
    Radar = radar;
    ASSERT_EQ(setup_match(), -1) << radar;
    EXPECT_NE(match_buffer, nullptr);
    if (radar) {
      ASSERT_NE(radar_map, nullptr) << radar;
      // One radar pixel covers 50 world pixels and the division truncates: 1280 / 50 gives 25, and
      // 320 / 50 gives 6.
      EXPECT_EQ(radar_map->w, 40 * 32 / 50);
      EXPECT_EQ(radar_map->h, 10 * 32 / 50);
      EXPECT_EQ(getpixel(radar_map, 3, 5), makecol(192, 117, 0));  // y 250 lies in the ground rows
      EXPECT_EQ(getpixel(radar_map, 3, 1), makecol(255, 0, 255));
    } else {
      EXPECT_EQ(radar_map, nullptr);
    }
    draw_match_frame(nullptr);
    end_match_cleanup();
    EXPECT_EQ(match_buffer, nullptr);
    EXPECT_EQ(view_p1, nullptr);
    EXPECT_EQ(radar_map, nullptr);
    draw_match_frame(test_screen);  // nothing may draw a frame now, and nothing does
  }

  Radar = saved_radar;
  // The hooks go first, since screen_hook hands out the bitmap destroyed next.
  platform_reset_hooks();
  destroy_bitmap(test_screen);
  std::remove(path.c_str());
  player1_unit = player2_unit = nullptr;
}

}  // namespace
