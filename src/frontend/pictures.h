// The title picture behind every front-end screen and the far background of a level, each
// picked at random from its folder and scaled smoothly to the size the game needs.
#pragma once
#include <allegro.h>

#include "render/view.h"  // backdrop_image: loaded here, drawn by the match view

// Display size, in the depth Colormode; replaced at every load_title_image.
extern BITMAP* title_image;

// A random picture of "titles/" (gfx.dat 47 when there is none) at the display size.
void load_title_image();
// A random JPEG of "bg/" whose name begins with backdrop_letter (gfx.dat 47 when there is
// none) at twice the display size. The set-up's progress display advances four times.
void load_level_background(int* progress);
