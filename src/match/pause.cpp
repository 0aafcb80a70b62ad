#include "match/pause.h"

#include <allegro.h>

#include "match/goals.h"
#include "match/input.h"
#include "match/match_state.h"
#include "platform/platform.h"
#include "world/unit.h"

int poll_input_and_pause_menu() {
  platform.poll_input();
  if (player1_unit && !player1_unit->ai_controlled) read_keyboard_controls(player1_unit);
  if (player2_unit && !player2_unit->ai_controlled) read_keyboard_controls(player2_unit);
  if (!(platform.key_pressed() && platform.key_down(KEY_ESC))) return 0;
  // Until the pause dialog exists, Esc ends the match.
  platform.clear_keys();
  end_match_cleanup();
  return 1;
}
