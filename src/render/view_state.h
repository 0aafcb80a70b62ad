// The match bitmaps and the camera of the view being drawn: the state every drawing layer of
// the match reads (made and composed by the view).
#pragma once
#include <allegro.h>

#include <cstdint>

extern BITMAP* match_buffer;  // game_w x game_h, every frame is composed here
extern BITMAP* view_p1;       // sub-bitmaps of match_buffer: the two split views
extern BITMAP* view_p2;
extern int32_t game_w, game_h;
// World position of the top-left corner of the view being drawn.
extern float camera_x, camera_y;
// The level's background picture, twice the display size; none draws a black sky.
extern BITMAP* backdrop_image;
