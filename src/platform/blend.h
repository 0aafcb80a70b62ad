// Translucent drawing at 15, 16 and 32 bits per pixel.
//
// Every colour field of a pixel is mixed as
//     out = round((src * weight + dst * (255 - weight)) / 255)
// so weight 0 leaves the destination alone and 255 puts the source down exactly.
// Weights outside 0..255 are clamped. Drawing is clipped to the destination's clipping
// rectangle. At 24 bits per pixel, and between bitmaps of different depth, nothing is drawn.
#pragma once
#include <allegro.h>

// A rectangle of `color` (a pixel value of dst's depth), w x h at (x, y), over dst.
void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int weight);

// All of src over dst with its top-left corner at (x, y); src's mask colour is skipped.
void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int weight);
