// The title picture behind every front-end screen, picked at random from "titles/" and scaled
// smoothly to the display size.
#pragma once
#include <allegro.h>

// Display size, in the depth Colormode; replaced at every load_title_image.
extern BITMAP* title_image;

// A random picture of "titles/" (gfx.dat 47 when there is none) at the display size.
void load_title_image();
