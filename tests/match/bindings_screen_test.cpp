// The key and joystick binding screens with scripted keys and joystick states: what they
// write into the bindings, what config_save then stores, and the screen they leave behind.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>

#include "match/match.h"
#include "services/services.h"
#include "services/temp_dir.h"
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;

// Joystick states applied one per input poll, in step with the key script.
std::deque<std::function<void()>> joystick_script;

void clear_joysticks() {
  std::memset(joy, 0, sizeof(JOYSTICK_INFO) * MAX_JOYSTICKS);
  num_joysticks = 0;
}

// Two joysticks: the first with a two-axis stick and four buttons, the second two buttons.
void two_joysticks() {
  clear_joysticks();
  num_joysticks = 2;
  joy[0].num_sticks = 1;
  joy[0].stick[0].num_axis = 2;
  joy[0].num_buttons = 4;
  joy[1].num_buttons = 2;
}

void release_all() {
  for (int j = 0; j < MAX_JOYSTICKS; ++j) {
    for (auto& b : joy[j].button) b.b = 0;
    for (auto& s : joy[j].stick)
      for (auto& a : s.axis) a.d1 = a.d2 = 0;
  }
}

// One poll: the key step and the joystick state that goes with it.
void at_poll(step s, std::function<void()> joystick = release_all) {
  script.push_back(s);
  joystick_script.push_back(std::move(joystick));
}
void idle_poll(std::function<void()> joystick = release_all) { at_poll({0, 0, 0}, std::move(joystick)); }
void esc_poll() { at_poll({0, 0, 0, KEY_ESC}); }

joystick_binding binding(int joystick, int kind, int button, int stick, int axis, int direction) {
  return {int16_t(joystick), int16_t(kind), int16_t(button), int16_t(stick), int16_t(axis), int16_t(direction)};
}

bool same(const joystick_binding& a, const joystick_binding& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class BindingScreens : public MenuTest {
 protected:
  temp_dir dir;
  control_bindings b{};
  BITMAP* before = nullptr;

  void SetUp() override {
    MenuTest::SetUp();
    joystick_script.clear();
    clear_joysticks();
    on_poll = [] {
      if (joystick_script.empty()) return;
      joystick_script.front()();
      joystick_script.pop_front();
    };
    poll_limit = 1000;
    for (int i = 0; i < ACTION_COUNT; ++i) {
      b.keys[i] = int16_t(KEY_A + i);
      b.joy_bindings[i] = binding(0, 2, i % 4, 0, 0, 1);
    }
    // A picture the screens must give back as they found it.
    for (int y = 0; y < 480; y += 4) hline(target, 0, y, 639, makecol(y % 256, 255 - y % 256, 77));
    before = create_bitmap(640, 480);
    blit(target, before, 0, 0, 0, 0, 640, 480);
  }
  void TearDown() override {
    destroy_bitmap(before);
    clear_joysticks();
    joystick_script.clear();
    MenuTest::TearDown();
  }
  bool screen_restored() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (getpixel(target, x, y) != getpixel(before, x, y)) return false;
    return true;
  }
  int cancel_sounds() { return int(std::count(played.begin(), played.end(), sample_list_cancel)); }
};

TEST_F(BindingScreens, KeyboardTakesOneKeyPerActionInOrder) {
  key_buffer.push_back(KEY_Q << 8);  // typed before the screen opened: not taken
  const int keys[ACTION_COUNT] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_N, KEY_M,
                                  KEY_SPACE, KEY_SPACE, KEY_LCONTROL, KEY_ALT, KEY_ENTER};
  for (int k : keys) press(k);
  configure_keyboard_bindings(&b);
  for (int i = 0; i < ACTION_COUNT; ++i) EXPECT_EQ(b.keys[i], keys[i]) << i;  // one key twice: both get it
  EXPECT_EQ(cancel_sounds(), 0);
  EXPECT_TRUE(screen_restored());
  EXPECT_TRUE(key_buffer.empty());
}

TEST_F(BindingScreens, KeyboardEscStopsAndKeepsTheRest) {
  for (int taken : {0, 3}) {
    SCOPED_TRACE(taken);
    control_bindings old = b;
    for (int i = 0; i < taken; ++i) press(KEY_0 + i);
    press(KEY_ESC);
    press(KEY_Z);  // after the screen closed
    configure_keyboard_bindings(&b);
    for (int i = 0; i < ACTION_COUNT; ++i) EXPECT_EQ(b.keys[i], i < taken ? KEY_0 + i : old.keys[i]) << i;
    EXPECT_EQ(cancel_sounds(), 1);
    EXPECT_TRUE(screen_restored());
    script.clear();
    played.clear();
    b = old;
  }
}

TEST_F(BindingScreens, A32BitScreenComesBackWithAllItsColours) {
  BITMAP* deep = create_bitmap_ex(32, 640, 480);
  for (int x = 0; x < 640; ++x) vline(deep, x, 0, 479, makecol32(x % 256, (x * 7 + 1) % 256, 255 - x % 256));
  BITMAP* copy = create_bitmap_ex(32, 640, 480);
  blit(deep, copy, 0, 0, 0, 0, 640, 480);
  fake_screen = deep;
  gui_target = deep;
  press(KEY_ESC);
  configure_keyboard_bindings(&b);
  at_poll({0, 0, 0, KEY_SPACE});
  for (int i = 0; i < ACTION_COUNT; ++i) esc_poll();
  configure_joystick_bindings(&b);
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differing += getpixel(deep, x, y) != getpixel(copy, x, y);
  EXPECT_EQ(differing, 0);
  fake_screen = gui_target = target;
  destroy_bitmap(deep);
  destroy_bitmap(copy);
}

TEST_F(BindingScreens, RecordedBindingsReachTheConfigurationFile) {
  set_config_file("kestrum.cfg");
  config_load();
  for (int i = 0; i < ACTION_COUNT; ++i) press(KEY_A + 10 - i);
  configure_keyboard_bindings(&player_bindings[2]);

  two_joysticks();
  at_poll({0, 0, 0, KEY_SPACE});  // ends the calibration
  for (int i = 0; i < ACTION_COUNT; ++i) {
    idle_poll([i] {
      release_all();
      joy[i % 2].button[i % 2].b = 1;
    });
    esc_poll();
  }
  configure_joystick_bindings(&player_bindings[1]);
  const control_bindings p1 = player_bindings[1];

  config_save();
  flush_config_file();
  for (auto& pb : player_bindings) pb = control_bindings{};
  config_load();
  for (int i = 0; i < ACTION_COUNT; ++i) {
    EXPECT_EQ(player_bindings[2].keys[i], KEY_A + 10 - i) << i;
    EXPECT_TRUE(same(player_bindings[1].joy_bindings[i], p1.joy_bindings[i])) << i;
    EXPECT_EQ(player_bindings[1].joy_bindings[i].joystick, i % 2) << i;
    EXPECT_EQ(player_bindings[1].joy_bindings[i].button, i % 2) << i;
    EXPECT_EQ(player_bindings[1].joy_bindings[i].kind, 2) << i;
  }
  set_config_file("none.cfg");
}

TEST_F(BindingScreens, JoystickTakesTheLastInputSeenBeforeEachEsc) {
  two_joysticks();
  const control_bindings old = b;
  at_poll({0, 0, 0, KEY_SPACE});  // calibration
  // Action 0: the stick pushed left and let go before Esc still binds left.
  idle_poll([] { joy[0].stick[0].axis[0].d1 = 1; });
  idle_poll();
  esc_poll();
  // Action 1: stick down, then a button of the second joystick overwrites it.
  idle_poll();
  idle_poll([] { joy[0].stick[0].axis[1].d2 = 1; });
  idle_poll([] { joy[1].button[1].b = 1; });
  esc_poll();
  // Action 2: Esc is still held after the half second: confirmed without input.
  at_poll({0, 0, 0, 0, false});
  // Action 3: in one poll a button of joystick 0 and a stick: the stick, scanned later, wins;
  // joystick 1's button is later still.
  idle_poll([] {
    joy[0].button[3].b = 1;
    joy[0].stick[0].axis[0].d2 = 1;
  });
  esc_poll();
  idle_poll([] {
    joy[0].stick[0].axis[0].d2 = 1;
    joy[1].button[0].b = 1;
  });
  esc_poll();
  // The rest: nothing moved.
  for (int i = 5; i < ACTION_COUNT; ++i) {
    idle_poll();
    esc_poll();
  }
  configure_joystick_bindings(&b);

  const joystick_binding& o0 = old.joy_bindings[0];
  EXPECT_TRUE(same(b.joy_bindings[0], binding(0, 1, o0.button, 0, 0, -1)));
  EXPECT_TRUE(same(b.joy_bindings[1], binding(1, 2, 1, 0, 1, 1)));
  EXPECT_TRUE(same(b.joy_bindings[2], old.joy_bindings[2]));
  EXPECT_TRUE(same(b.joy_bindings[3], binding(0, 1, 3, 0, 0, 1)));
  EXPECT_TRUE(same(b.joy_bindings[4], binding(1, 2, 0, 0, 0, 1)));
  for (int i = 5; i < ACTION_COUNT; ++i) EXPECT_TRUE(same(b.joy_bindings[i], old.joy_bindings[i])) << i;
  for (int i = 0; i < ACTION_COUNT; ++i) EXPECT_EQ(b.keys[i], old.keys[i]);
  EXPECT_EQ(cancel_sounds(), ACTION_COUNT);
  EXPECT_TRUE(screen_restored());
  EXPECT_TRUE(key_buffer.empty());
}

TEST_F(BindingScreens, WithoutJoysticksOrAxesEveryActionKeepsItsBinding) {
  for (bool axes_missing : {false, true}) {
    SCOPED_TRACE(axes_missing);
    clear_joysticks();
    if (axes_missing) {
      // A stick that reports no axes, and a count beyond the library's table.
      num_joysticks = MAX_JOYSTICKS + 3;
      joy[0].num_sticks = 1;
      joy[0].stick[0].num_axis = 0;
      joy[0].stick[0].axis[0].d1 = 1;
    }
    const control_bindings old = b;
    at_poll({0, 0, 0, KEY_SPACE});
    for (int i = 0; i < ACTION_COUNT; ++i) esc_poll();
    configure_joystick_bindings(&b);
    for (int i = 0; i < ACTION_COUNT; ++i) EXPECT_TRUE(same(b.joy_bindings[i], old.joy_bindings[i])) << i;
    EXPECT_EQ(cancel_sounds(), ACTION_COUNT);
    EXPECT_TRUE(screen_restored());
    played.clear();
  }
}

}  // namespace
