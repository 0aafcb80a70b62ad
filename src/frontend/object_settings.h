// The per-team numbers of fighters, bombers and flak, opened over the main menu.
#pragma once
#include <cstdint>

struct menu;

// Runs the dialog until CLOSE or Esc; the result of its menu (1). close_action is the CLOSE
// button's callback, handed in by the main menu (which stores the chosen level in it).
int32_t show_object_settings_screen(int32_t (*close_action)(menu*));
