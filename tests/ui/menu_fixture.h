// Widgets under test: small widget pictures and samples, a memory screen, and a scripted
// mouse and keyboard behind the platform seams. Each input poll plays the next step of the
// script; after the last step the input stays as the last step left it.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "services/resources.h"
#include "platform/platform.h"
#include "services/config.h"
#include "ui/menu.h"

namespace menu_test {

struct step {
  int x, y;
  int buttons;      // bit 0: left button down
  int key = 0;      // a key press put in the buffer with its key held down at this step
  bool release = true;  // keys held by earlier steps are let go first
};

inline std::deque<step> script;
inline int mx = 0, my = 0, mb = 0;
inline std::deque<int> key_buffer;
inline bool keys_down[KEY_MAX] = {};
inline int polls = 0;
inline int retraces = 0;
inline std::vector<const SAMPLE*> played;
inline BITMAP* fake_screen = nullptr;
// Called once per poll, after the step is applied (a probe of the screen, for example).
inline void (*on_poll)() = nullptr;
// A poll budget: a loop that never ends fails instead of hanging.
inline int poll_limit = 100000;

struct out_of_polls {};

inline void poll() {
  if (++polls > poll_limit) throw out_of_polls{};
  if (!script.empty()) {
    const step s = script.front();
    script.pop_front();
    if (s.release)
      for (bool& k : keys_down) k = false;
    mx = s.x;
    my = s.y;
    mb = s.buttons;
    if (s.key) {
      key_buffer.push_back(s.key << 8);
      keys_down[s.key] = true;
    }
  }
  if (on_poll) on_poll();
}

// Steps that move to (x, y), press and let go: one click.
inline void click(int x, int y) {
  script.push_back({x, y, 0});
  script.push_back({x, y, 1});
  script.push_back({x, y, 0});
}
inline void idle(int n, int x = 0, int y = 0) {
  for (int i = 0; i < n; ++i) script.push_back({x, y, 0});
}
inline void press(int key, int x = 0, int y = 0) { script.push_back({x, y, 0, key}); }

class MenuTest : public ::testing::Test {
 protected:
  BITMAP* target = nullptr;
  std::vector<BITMAP*> pictures;
  std::vector<SAMPLE*> samples;

  BITMAP* picture(int w, int h, int r, int g, int b) {
    BITMAP* p = create_bitmap(w, h);
    clear_to_color(p, makecol(r, g, b));
    pictures.push_back(p);
    return p;
  }
  SAMPLE* sample() {
    SAMPLE* s = create_sample(8, 0, 1000, 4);
    samples.push_back(s);
    return s;
  }

  void SetUp() override {
    script.clear();
    key_buffer.clear();
    for (bool& k : keys_down) k = false;
    mx = my = mb = polls = retraces = 0;
    played.clear();
    on_poll = nullptr;
    poll_limit = 100000;
    mouse_click = mouse_held = click_countdown = 0;
    screen_width = 640;
    screen_height = 480;
    menu_origin_x = menu_origin_y = 0;

    button_image = picture(100, 20, 0, 0, 120);
    checkbox_on_image = picture(16, 16, 0, 200, 0);
    checkbox_off_image = picture(16, 18, 90, 0, 0);
    selector_image = picture(165, 20, 0, 0, 200);
    selector_open_image = picture(18, 20, 200, 200, 0);
    widget_font = font;
    headline_font = font;
    for (SAMPLE** s : {&sample_button_id, &sample_button, &sample_checkbox, &sample_list_open, &sample_list_pick,
                       &sample_list_cancel})
      *s = sample();

    target = create_bitmap(640, 480);
    clear_to_color(target, makecol(10, 10, 10));
    fake_screen = target;
    gui_target = target;

    platform.draw_target = [] { return fake_screen; };
    platform.wait_retrace = [] { ++retraces; };
    platform.rest_ms = [](unsigned int) {};
    platform.poll_input = poll;
    platform.mouse_x = [] { return mx; };
    platform.mouse_y = [] { return my; };
    platform.mouse_b = [] { return mb; };
    platform.key_pressed = [] { return key_buffer.empty() ? 0 : 1; };
    platform.read_key = [] {
      if (key_buffer.empty()) return 0;
      const int k = key_buffer.front();
      key_buffer.pop_front();
      return k;
    };
    platform.clear_keys = [] { key_buffer.clear(); };
    platform.key_down = [](int code) { return code > 0 && code < KEY_MAX && keys_down[code] ? 1 : 0; };
    platform.play_sample = [](const SAMPLE* s, int, int, int, int) {
      played.push_back(s);
      return 0;
    };
    // The mouse's last position is measured from here on.
    mouse_update();
    mouse_click = mouse_held = click_countdown = 0;
  }

  void TearDown() override {
    platform_reset_hooks();
    gui_target = nullptr;
    fake_screen = nullptr;
    destroy_bitmap(target);
    for (BITMAP* p : pictures) destroy_bitmap(p);
    for (SAMPLE* s : samples) destroy_sample(s);
    for (BITMAP** b : {&button_image, &checkbox_on_image, &checkbox_off_image, &selector_image, &selector_open_image})
      *b = nullptr;
    for (SAMPLE** s : {&sample_button_id, &sample_button, &sample_checkbox, &sample_list_open, &sample_list_pick,
                       &sample_list_cancel})
      *s = nullptr;
    widget_font = headline_font = nullptr;
  }

  // Runs input steps as menu_run does, for as many updates as the script has.
  int32_t run_steps(menu* m) {
    int32_t result = 0;
    while (!script.empty()) {
      mouse_update();
      result = menu_handle_input(m);
      if (result) break;
    }
    return result;
  }
};

}  // namespace menu_test
