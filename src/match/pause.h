// The first step of every tick: the human players' keys, and Esc with the pause dialog.
#pragma once
#include <allegro.h>

#include <cstdint>

struct menu;

// 0 no dialog was opened; -1 the dialog closed and play goes on; 1 the match has been ended
// (already cleaned up).
int poll_input_and_pause_menu();

// The dialog's buttons: each returns the value that closes the dialog (0 keeps it open).
int32_t pause_quit_program_action(menu* m, int32_t id);
int32_t pause_end_match_action(menu* m, int32_t id);
int32_t pause_ai_control_action(menu* m, int32_t id);
int32_t pause_continue_action(menu* m, int32_t id);

// The dialog itself, built in `m` over whatever is on the screen: runs until a button
// closes it and returns that button's result.
int run_pause_dialog(menu* m);
