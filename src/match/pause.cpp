#include "match/pause.h"

#include <allegro.h>

#include "app/app.h"
#include "app/resources.h"
#include "match/goals.h"
#include "match/input.h"
#include "match/match_state.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/language.h"
#include "services/music_list.h"
#include "ui/boxes.h"
#include "world/unit.h"

namespace {

struct pause_button {
  const char* key;
  int hotkey;
  int32_t (*action)(menu*, int32_t);
};

const pause_button buttons[4] = {
    {"GAME_PAUSED_QUIT_GAME", KEY_Q, pause_quit_program_action},
    {"GAME_PAUSED_END_GAME", KEY_ENTER, pause_end_match_action},
    {"GAME_AI_CONTROL", KEY_A, pause_ai_control_action},
    {"GAME_CONT", KEY_ESC, pause_continue_action},
};

FONT* label_font() { return widget_font ? widget_font : font; }

bool inside(int px, int py, int x, int y, int w, int h) { return px >= x && px < x + w && py >= y && py < y + h; }

int music_index() {
  const int m = Music.load();
  for (int i = 0; i < music_count; i++)
    if (music_values[i] == m) return i;
  return 0;
}

const char* music_label(int i) {
  if (i == 0) return get_text("MUSIC_NO_MUSIC");
  return music_labels[i] ? music_labels[i] : "";
}

void draw_label(BITMAP* s, const char* text, int x, int y) {
  FONT* f = label_font();
  textout_ex(s, f, text, x + 1, y + 1, makecol(0, 0, 0), -1);
  textout_ex(s, f, text, x, y, makecol(255, 255, 255), -1);
}

void draw_widget_back(BITMAP* s, BITMAP* image, int x, int y, int w, int h) {
  if (image) {
    stretch_sprite(s, image, x, y, w, h);
  } else {
    gui_target = s;
    draw_frame_box(x, y, w, h, makecol(40, 255, 40));
  }
}

void draw_selector(BITMAP* s, const pause_layout& l) {
  draw_widget_back(s, selector_image, l.selector_x, l.selector_y, l.selector_w, l.selector_h);
  draw_label(s, music_label(music_index()), l.selector_x + 6, l.selector_y + (l.selector_h - text_height(label_font())) / 2);
}

void draw_check(BITMAP* s, const pause_layout& l) {
  BITMAP* box = Dynamic_Splitscreen ? checkbox_on_image : checkbox_off_image;
  if (box) {
    draw_sprite(s, box, l.check_x, l.check_y);
  } else {
    rectfill(s, l.check_x, l.check_y, l.check_x + l.check_h - 1, l.check_y + l.check_h - 1, makecol(0, 0, 0));
    rect(s, l.check_x, l.check_y, l.check_x + l.check_h - 1, l.check_y + l.check_h - 1, makecol(255, 255, 255));
    if (Dynamic_Splitscreen)
      rectfill(s, l.check_x + 3, l.check_y + 3, l.check_x + l.check_h - 4, l.check_y + l.check_h - 4,
               makecol(64, 255, 64));
  }
  draw_label(s, get_text("DYNSPLIT"), l.check_x + l.check_h + 6, l.check_y + (l.check_h - text_height(label_font())) / 2);
}

void draw_dialog(BITMAP* s, const pause_layout& l) {
  gui_target = s;
  draw_titled_box(s->w / 2 - 100, s->h / 2 - 100, 200, 230, makecol(40, 255, 40), get_text("HEADLINE_GAME_PAUSED"));
  FONT* f = label_font();
  for (int i = 0; i < 4; i++) {
    draw_widget_back(s, button_image, l.button_x[i], l.button_y[i], l.button_w, l.button_h);
    const char* text = get_text(buttons[i].key);
    const int tx = l.button_x[i] + l.button_w / 2 - text_length(f, text) / 2;
    draw_label(s, text, tx, l.button_y[i] + (l.button_h - text_height(f)) / 2);
  }
  draw_selector(s, l);
  draw_check(s, l);
}

void play(SAMPLE* s) {
  if (s) platform.play_sample(s, 255, 128, 1000, 0);
}

}  // namespace

pause_layout pause_dialog_layout(int w, int h) {
  pause_layout l{};
  l.button_w = button_image ? button_image->w : 160;
  l.button_h = button_image ? button_image->h : 24;
  for (int i = 0; i < 4; i++) {
    l.button_x[i] = w / 2 - 80;
    l.button_y[i] = h / 2 - 60 + 30 * i;
  }
  l.selector_x = w / 2 - 80;
  l.selector_y = h / 2 + 60;
  l.selector_w = selector_image ? selector_image->w : 160;
  l.selector_h = selector_image ? selector_image->h : 20;
  l.check_x = w / 2 - 80;
  l.check_y = h / 2 + 90;
  l.check_h = checkbox_off_image ? checkbox_off_image->h : 16;
  l.check_w = 160;
  return l;
}

int32_t pause_quit_program_action(menu*, int32_t) { exit_program(); }

int32_t pause_end_match_action(menu*, int32_t) {
  end_match_cleanup();
  return 1;
}

int32_t pause_ai_control_action(menu*, int32_t) {
  if (player1_unit) player1_unit->ai_controlled = 1;
  if (player2_unit) player2_unit->ai_controlled = 1;
  split_screen = 1;
  return -1;
}

int32_t pause_continue_action(menu*, int32_t) { return -1; }

int run_pause_dialog() {
  BITMAP* s = platform.draw_target();
  const pause_layout l = pause_dialog_layout(s ? s->w : 640, s ? s->h : 480);
  if (s) draw_dialog(s, l);
  show_mouse(s);
  int result = 0;
  bool was_down = platform.mouse_b() & 1;
  while (result == 0) {
    platform.poll_input();
    // Hotkeys from the key buffer.
    while (result == 0 && platform.key_pressed()) {
      const int scancode = platform.read_key() >> 8;
      for (const pause_button& b : buttons)
        if (b.hotkey == scancode) {
          play(sample_button);
          result = b.action(nullptr, 0);
          break;
        }
    }
    if (result != 0) break;
    // A new left press on a widget.
    const bool down = platform.mouse_b() & 1;
    if (down && !was_down) {
      const int mx = platform.mouse_x(), my = platform.mouse_y();
      for (int i = 0; i < 4 && result == 0; i++)
        if (inside(mx, my, l.button_x[i], l.button_y[i], l.button_w, l.button_h)) {
          play(sample_button);
          result = buttons[i].action(nullptr, 0);
        }
      if (result == 0 && inside(mx, my, l.selector_x, l.selector_y, l.selector_w, l.selector_h)) {
        // Each click steps to the next track; the music timer picks the change up.
        Music = music_values[(music_index() + 1) % (music_count > 0 ? music_count : 1)];
        play(sample_list_pick);
        if (s) {
          show_mouse(nullptr);
          draw_selector(s, l);
          show_mouse(s);
        }
      } else if (result == 0 && inside(mx, my, l.check_x, l.check_y, l.check_w, l.check_h)) {
        Dynamic_Splitscreen = Dynamic_Splitscreen ? 0 : -1;
        play(sample_checkbox);
        if (s) {
          show_mouse(nullptr);
          draw_check(s, l);
          show_mouse(s);
        }
      }
    }
    was_down = down;
    if (result == 0) platform.rest_ms(10);
  }
  show_mouse(nullptr);
  platform.clear_keys();
  return result;
}

int poll_input_and_pause_menu() {
  platform.poll_input();
  if (player1_unit && !player1_unit->ai_controlled) read_keyboard_controls(player1_unit);
  if (player2_unit && !player2_unit->ai_controlled) read_keyboard_controls(player2_unit);
  if (!(platform.key_pressed() && platform.key_down(KEY_ESC))) return 0;
  platform.clear_keys();
  platform.remove_timer_int(game_timer_tick);
  const int result = run_pause_dialog();
  if (result == -1) platform.install_timer_int(game_timer_tick, 1193181 / ticks_per_second);
  need_redraw = -1;
  return result;
}
