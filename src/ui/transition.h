// Brings a finished screen picture onto the display with one of four sliding effects.
#pragma once
#include <allegro.h>

// `picture` is at least the size of the screen. `effect` -1 picks one at random.
void show_with_transition(BITMAP* picture, int effect = -1);
