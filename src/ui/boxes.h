// The three translucent boxes every dialog, panel and message sits in, drawn on gui_target.
#pragma once

void draw_shade_box(int x, int y, int w, int h);
void draw_frame_box(int x, int y, int w, int h, int color);
// The title is drawn as plain text, character for character.
void draw_titled_box(int x, int y, int w, int h, int color, const char* title);
