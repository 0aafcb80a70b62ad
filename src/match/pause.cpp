/*
 * Reads the human players' keys and, on Esc, halts the match for a dialog. The value a button's
 * action returns closes the menu and travels through run_pause_dialog to the tick: -1 restarts the
 * timer and play goes on, 1 ends the loop.
 */
#include "match/pause.h"

#include <allegro.h>

#include "services/exit.h"
#include "services/resources.h"
#include "match/goals.h"
#include "match/input.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "render/view.h"
#include "services/config.h"
#include "services/language.h"
#include "services/music_list.h"
#include "ui/boxes.h"
#include "ui/menu.h"
#include "world/unit.h"

namespace {

// The selector works on a plain copy of Music; the music timer watches Music itself.
int32_t music_choice = 0;
int32_t store_music_choice(menu*) {
  Music = music_choice;
  return 0;
}

}  // namespace

int32_t pause_quit_program_action(menu*, int32_t) { exit_program(); }

// Cleans up before returning 1, so callers must not touch the match's bitmaps or unit pictures
// afterwards.
int32_t pause_end_match_action(menu*, int32_t) {
  end_match_cleanup();
  return 1;
}

// With both craft under computer control, split_screen becomes 1, the value place_players also
// gives when both sides are flown alike.
int32_t pause_ai_control_action(menu*, int32_t) {
  if (player1_unit) player1_unit->ai_controlled = 1;
  if (player2_unit) player2_unit->ai_controlled = 1;
  split_screen = 1;
  return -1;
}

int32_t pause_continue_action(menu*, int32_t) { return -1; }

int run_pause_dialog(menu* m) {
  BITMAP* s = platform.draw_target();
  gui_target = s;
  // Without a screen the menu is still laid out, as if on 640 by 480, but not drawn.
  const int w = s ? s->w : 640, h = s ? s->h : 480;
  menu_clear(m);
  if (s)
    draw_titled_box(w / 2 - 100, h / 2 - 100, 200, 230, makecol(40, 255, 40), get_text("HEADLINE_GAME_PAUSED"));
  const int x = w / 2 - 80;
  struct {
    const char* key;
    int y;
    int hotkey;
    menu_id_callback action;
  } const buttons[] = {
      {"GAME_PAUSED_QUIT_GAME", h / 2 - 60, KEY_Q, pause_quit_program_action},
      {"GAME_PAUSED_END_GAME", h / 2 - 30, KEY_ENTER, pause_end_match_action},
      {"GAME_AI_CONTROL", h / 2, KEY_A, pause_ai_control_action},
      {"GAME_CONT", h / 2 + 30, KEY_ESC, pause_continue_action},
  };
  for (const auto& b : buttons)
    menu_add_button(m, x, b.y, nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text(b.key), b.action, 0, b.hotkey);
  music_choice = Music;
  menu_add_selector(m, x, h / 2 + 60, 0, 0, 1, &music_choice, nullptr, music_labels, music_values,
                    store_music_choice);
  Music = music_choice;  // a value outside the list is repaired, as in the main menu
  menu_add_button(m, x, h / 2 + 90, nullptr, nullptr, BUTTON_CHECKBOX, &Dynamic_Splitscreen, get_text("DYNSPLIT"),
                  nullptr, 0, 0);
  if (s) menu_draw(m);
  show_pointer();
  const int result = menu_run(m);
  hide_pointer();
  platform.clear_keys();
  return result;
}

int poll_input_and_pause_menu() {
  platform.poll_input();
  if (player1_unit && !player1_unit->ai_controlled) read_keyboard_controls(player1_unit);
  if (player2_unit && !player2_unit->ai_controlled) read_keyboard_controls(player2_unit);
  // Needs a waiting key as well as Esc held down. The dialog empties the buffer as it closes, so
  // the Esc that closed it does not by itself open it again.
  if (!(platform.key_pressed() && platform.key_down(KEY_ESC))) return 0;
  finish_present();  // the menu draws on the screen
  platform.clear_keys();
  platform.remove_timer_int(game_timer_tick);
  static menu dialog;
  const int result = run_pause_dialog(&dialog);
  // The timer was removed while the dialog was up, so no ticks piled up for the loop to catch up
  // on. The interval is in Allegro's timer units, 1193181 to the second: 19886 at 60 ticks. After
  // an ended match it stays off.
  if (result == -1) platform.install_timer_int(game_timer_tick, 1193181 / ticks_per_second);
  need_redraw = -1;
  return result;
}
