// The per-team numbers of fighters, bombers and flak, opened over the main menu.
#pragma once
#include <cstdint>

// Runs the dialog until CLOSE or Esc; the result of its menu (1).
int32_t show_object_settings_screen();
