// The craft and weapon choice of one player.
#pragma once
#include <cstdint>

struct player_setup;

// Runs the screen for the record; always 1.
int32_t show_craft_selection_screen(player_setup* setup);
