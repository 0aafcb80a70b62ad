// The match picture: one frame composed in match_buffer from one, two or a shared view, and
// the camera each view is drawn from.
#pragma once
#include <allegro.h>

#include <cstdint>

#include "render/view_state.h"

struct unit;

// The match bitmaps of set-up: match_buffer at the given size and depth, the split views
// (side by side with Vertical_Splitscreen, else one above the other) and the small work
// bitmap. False when one could not be made (nothing is left made then).
bool create_match_bitmaps(int w, int h, int depth);
void release_match_bitmaps();

enum view_layout { VIEW_NONE, VIEW_PLAYER1, VIEW_PLAYER2, VIEW_SHARED, VIEW_SPLIT };
// Which views the next frame shows.
view_layout choose_view_layout();

// Composes a frame in match_buffer and copies it to dest at (0, 0); nothing once the match
// bitmaps are gone.
void draw_match_frame(BITMAP* dest);
// The match's own frames: composed as draw_match_frame does, then copied to dest by a thread
// beside the caller, so that the next tick runs while the frame goes out (where the machine
// has a core for it; with VSync the copy stays with the wait for the retrace). Everything
// that draws on the screen or into match_buffer calls finish_present() first;
// draw_match_frame and release_match_bitmaps do.
void draw_match_frame_aside(BITMAP* dest);
void finish_present();
// How long the last copy took, in ms (for the benchmarks).
double last_present_ms();
// The world around the unit, into the view; leaves camera_x, camera_y set for it.
void draw_player_view(BITMAP* bmp, unit* u);
// The camera alone: look-ahead, the ground-attack offset and the level's edges.
void place_camera(int view_w, int view_h, const unit* u);
