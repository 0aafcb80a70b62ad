// Kills, losses, shots and hits of the match just played.
#pragma once
#include <cstdint>

// Shows the screen until MAINMENU; 1.
int32_t show_statistics_screen();
