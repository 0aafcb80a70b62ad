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

// The dialog itself, over whatever is on the screen: runs until a button closes it.
int run_pause_dialog();

// Where the dialog's widgets sit on a screen of w x h: the four buttons in order (quit, end,
// computer control, continue), the music selector and the split-view check box.
struct pause_layout {
  int button_x[4], button_y[4];
  int button_w, button_h;
  int selector_x, selector_y, selector_w, selector_h;
  int check_x, check_y, check_w, check_h;
};
pause_layout pause_dialog_layout(int w, int h);
