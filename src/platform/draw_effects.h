// Bitmap routines shared by the screens and the match: scan-line shading, radar static,
// word-wrapped text, the intro's pixel zoom, sprite outlines, bilinear resize and decals.
#pragma once
#include <allegro.h>

#include <mutex>

// The library builds run-length sprites and fills polygons in one scratch buffer of its own:
// a thread holds this lock while it does either beside other threads that may.
std::mutex& library_scratch_lock();

void draw_scanline_shade(BITMAP* bmp, int x, int y, int w, int h, int alpha);
void draw_scanline_tint(BITMAP* bmp, int x, int y, int w, int h, int color, int alpha);
void fill_noise(BITMAP* bmp, int x, int y, int w, int h);

// Word-wrapped text; "<center>" and "</center>" switch centring on and off. Colour -1 draws
// in the font's own colours.
void draw_text_wrapped(BITMAP* bmp, FONT* f, const char* text, int x, int y, int width, int color);

// Spreads the pixels of src over a w x h area at (x, y); mask pixels are skipped.
void draw_bitmap_pixel_zoom(BITMAP* dest, BITMAP* src, float x, float y, float w, float h);

// Draws the sprite at (0, 0) of dest with a 3-pixel border of the colour around it.
void draw_sprite_with_outline(BITMAP* dest, BITMAP* sprite, int color);

// Returns a new 32-bit w x h bitmap resampled from the 32-bit src, and frees src.
BITMAP* resize_bitmap_bilinear(BITMAP* src, int w, int h);

// Copies a decal centred on (x, y) into dest; pure cyan punches a transparent hole, the mask
// colour leaves dest alone, and transparent parts of dest stay transparent.
void stamp_sprite_into_bitmap(BITMAP* sprite, BITMAP* dest, int x, int y);
