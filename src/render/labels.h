// A name with its shadow, as the match draws over units and missiles: the text centred at
// (x, y) in its colour over the same text in black one pixel down and right. The pair is
// drawn once into a run-length sprite kept for the match and copied from then on, with the
// very pixels the two text calls give.
#pragma once
#include <allegro.h>

void draw_shadowed_label(BITMAP* bmp, FONT* f, const char* text, int x, int y, int colour);
// text_length, remembered for the match.
int kept_text_length(FONT* f, const char* text);
// Around the bands of a view (see bands.h): while open the kept labels are only read; what a
// band needed is kept on closing.
void labels_open_bands();
void labels_close_bands();
// Lets the kept labels go (a match's end).
void release_labels();
