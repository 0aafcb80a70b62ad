// The credits text scrolling upward in a window over the main menu.
#pragma once

// Runs until BACK or Esc.
void show_credits_screen();
