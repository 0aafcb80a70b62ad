// The pause dialog through scripted keys and mouse: Esc opens it over the match, its buttons
// continue, end the match, hand both craft to the computer or quit; the selector and the
// check box change their settings.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "services/resources.h"
#include "world/match_state.h"
#include "match/pause.h"
#include "platform/platform.h"
#include "render/view.h"
#include "services/config.h"
#include "services/music_list.h"
#include "ui/menu.h"
#include "world/unit.h"

namespace {

// What the machine shows at one poll: keys held, whether one waits in the buffer, the mouse.
struct input_state {
  std::set<int> down;
  bool waiting = false;
  int mx = 0, my = 0, mb = 0;
};
std::vector<input_state> script;
size_t step = 0;
input_state now;
int polls = 0, installs = 0, removes = 0, exits = 0;
long period = 0;
BITMAP* screen_bmp = nullptr;

struct program_exit {};

void poll() {
  polls++;
  if (step < script.size()) now = script[step++];
  // A dialog that never closes fails the test instead of hanging it.
  if (polls > 2000) now = input_state{{KEY_ESC}, true};
}
int key_down(int code) { return now.down.count(code) ? 1 : 0; }
int key_pressed() { return now.waiting ? 1 : 0; }
void clear_keys() { now.waiting = false; }
int read_key() {
  now.waiting = false;
  return 0;
}
int mouse_x() { return now.mx; }
int mouse_y() { return now.my; }
int mouse_b() { return now.mb; }
BITMAP* target() { return screen_bmp; }
void no_rest(unsigned) {}
int install(void (*proc)(), long p) {
  if (proc == game_timer_tick) {
    installs++;
    period = p;
  }
  return 0;
}
void remove(void (*proc)()) {
  if (proc == game_timer_tick) removes++;
}
[[noreturn]] void leave(int) {
  exits++;
  throw program_exit{};
}

input_state key(int code) { return input_state{{code}, true}; }
input_state click(int x, int y) { return input_state{{}, false, x, y, 1}; }
input_state release(int x, int y) { return input_state{{}, false, x, y, 0}; }
input_state idle() { return input_state{}; }

struct Pause : ::testing::Test {
  BITMAP* saved_button = button_image;
  BITMAP* saved_check = checkbox_off_image;
  BITMAP* saved_selector = selector_image;
  int saved_dynamic = Dynamic_Splitscreen;
  int saved_music = Music;
  unit* p1 = nullptr;
  unit* p2 = nullptr;

  void SetUp() override {
    script.clear();
    step = 0;
    now = input_state{};
    polls = installs = removes = exits = 0;
    period = 0;
    screen_bmp = create_bitmap(640, 480);
    clear_to_color(screen_bmp, makecol(0, 0, 90));
    button_image = create_bitmap(160, 20);
    clear_to_color(button_image, makecol(0, 90, 0));
    checkbox_off_image = create_bitmap(16, 16);
    clear_to_color(checkbox_off_image, makecol(90, 90, 90));
    selector_image = create_bitmap(160, 20);
    clear_to_color(selector_image, makecol(90, 0, 0));
    platform.poll_input = poll;
    platform.key_down = key_down;
    platform.key_pressed = key_pressed;
    platform.clear_keys = clear_keys;
    platform.read_key = read_key;
    platform.mouse_x = mouse_x;
    platform.mouse_y = mouse_y;
    platform.mouse_b = mouse_b;
    platform.draw_target = target;
    platform.rest_ms = no_rest;
    platform.install_timer_int = install;
    platform.remove_timer_int = remove;
    platform.process_exit = leave;
    std::memset(units, 0, sizeof units);
    p1 = player1_unit = &units[1];
    p2 = player2_unit = &units[2];
    p2->ai_controlled = 1;
    split_screen = 0;
    ticks_per_second = 60;
    need_redraw = 0;
    timer_ticks = 1234;
    create_match_bitmaps(64, 48, 16);
    std::snprintf(music_names[0], MUSIC_NAME_SIZE, "none");
    std::snprintf(music_names[1], MUSIC_NAME_SIZE, "one.mod");
    std::snprintf(music_names[2], MUSIC_NAME_SIZE, "two.mod");
    for (int i = 0; i < 3; i++) {
      music_labels[i] = music_names[i];
      music_values[i] = i;
    }
    music_labels[3] = nullptr;
    music_values[3] = 0;
    music_count = 3;
    Music = 1;
  }
  void TearDown() override {
    platform_reset_hooks();
    release_match_bitmaps();
    for (BITMAP* b : {screen_bmp, button_image, checkbox_off_image, selector_image}) destroy_bitmap(b);
    button_image = saved_button;
    checkbox_off_image = saved_check;
    selector_image = saved_selector;
    Dynamic_Splitscreen = saved_dynamic;
    Music = saved_music;
    player1_unit = player2_unit = nullptr;
  }
  // Esc opens the dialog at the first poll; the script goes on from there.
  void run(std::vector<input_state> in_dialog) {
    script = {key(KEY_ESC), idle()};
    for (const input_state& s : in_dialog) script.push_back(s);
  }
};

// The buttons of a 640 x 480 screen: x 240, y 180 (quit), 210 (end), 240 (computer), 270
// (continue); the selector at y 300, the check box at 330.
constexpr int BX = 250, QUIT_Y = 185, END_Y = 215, AI_Y = 245, CONT_Y = 275, SELECTOR_Y = 305, CHECK_Y = 335;

TEST_F(Pause, NoEscNoDialog) {
  script = {key(KEY_A)};
  EXPECT_EQ(poll_input_and_pause_menu(), 0);
  script = {input_state{{KEY_ESC}, false}};  // held, but nothing in the buffer
  step = 0;
  EXPECT_EQ(poll_input_and_pause_menu(), 0);
  EXPECT_EQ(removes, 0);
  EXPECT_EQ(polls, 2);
}

TEST_F(Pause, ContinueByItsEscWhileAnotherKeyIsHeld) {
  script = {input_state{{KEY_ESC, KEY_UP}, true}, idle(), input_state{{KEY_ESC, KEY_UP}, true}};
  EXPECT_EQ(poll_input_and_pause_menu(), -1);
  EXPECT_EQ(removes, 1);
  EXPECT_EQ(installs, 1);  // the timer again, at the match rate
  EXPECT_EQ(period, 1193181 / 60);
  EXPECT_EQ(timer_ticks, 1234);  // not reset: no burst of catch-up ticks
  EXPECT_EQ(need_redraw, -1);
  EXPECT_NE(match_buffer, nullptr);
  EXPECT_EQ(p1->ai_controlled, 0);
  // The dialog's box is on the screen.
  EXPECT_NE(getpixel(screen_bmp, 320, 240 - 95), makecol(0, 0, 90));
  EXPECT_EQ(getpixel(screen_bmp, 320, 240 - 105), makecol(0, 0, 90));
}

TEST_F(Pause, TheButtonsByHotkeyAndByMouse) {
  struct c {
    const char* what;
    std::vector<input_state> in_dialog;
    int result;
    bool ended, ai;
  } cases[] = {
      {"continue, Esc", {key(KEY_ESC)}, -1, false, false},
      {"continue, click", {click(BX, CONT_Y), release(BX, CONT_Y)}, -1, false, false},
      {"end, Enter", {key(KEY_ENTER)}, 1, true, false},
      {"end, click", {click(BX, END_Y)}, 1, true, false},
      {"computer control, A", {key(KEY_A)}, -1, false, true},
      {"computer control, click", {click(BX, AI_Y)}, -1, false, true},
      {"a click beside the buttons", {click(100, END_Y), release(100, END_Y), key(KEY_ESC)}, -1, false, false},
  };
  for (const c& k : cases) {
    TearDown();
    SetUp();
    run(k.in_dialog);
    EXPECT_EQ(poll_input_and_pause_menu(), k.result) << k.what;
    EXPECT_EQ(match_buffer == nullptr, k.ended) << k.what;
    EXPECT_EQ(installs, k.result == -1 ? 1 : 0) << k.what;
    EXPECT_EQ(p1->ai_controlled == 1 && p2->ai_controlled == 1, k.ai) << k.what;
    EXPECT_EQ(split_screen, k.ai ? 1 : 0) << k.what;
    EXPECT_EQ(need_redraw, -1) << k.what;
  }
}

TEST_F(Pause, QuitLeavesTheProgram) {
  run({key(KEY_Q)});
  EXPECT_THROW(poll_input_and_pause_menu(), program_exit);
  EXPECT_EQ(exits, 1);
}

TEST_F(Pause, TheCheckBoxAndTheMusicSelectorChangeTheirSettings) {
  Dynamic_Splitscreen = -1;
  run({click(242, CHECK_Y), release(242, CHECK_Y), key(KEY_ESC)});
  EXPECT_EQ(poll_input_and_pause_menu(), -1);
  EXPECT_EQ(Dynamic_Splitscreen, 0);

  // The selector opens its list of 15-pixel rows below it; a click on the third row picks
  // "two.mod".
  TearDown();
  SetUp();
  const int third_row = 300 + 20 - 1 + 2 * 15 + 7;
  run({click(BX, SELECTOR_Y), release(BX, SELECTOR_Y), click(BX, third_row), release(BX, third_row), idle(),
       key(KEY_ESC)});
  EXPECT_EQ(poll_input_and_pause_menu(), -1);
  EXPECT_EQ(Music, 2);
}

}  // namespace
