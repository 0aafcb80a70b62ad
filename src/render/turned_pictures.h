// Turned pictures kept between frames. A picture of the data files (sprites.dat, gfx.dat)
// is turned to the nearest 512th of a turn (within 0.35 degrees of the angle asked for); once
// one is seen at the same step again within a few frames it is kept, trimmed to its drawn
// pixels, and drawn from then on as a run-length sprite with exactly the pixels the library
// gives at that step. Pictures that a match makes or changes itself (wrecks, bullet holes,
// shield pictures) are turned by the library at the very angle asked for, every time.
#pragma once
#include <allegro.h>

#include <cstddef>
#include <functional>

// pivot_sprite, or pivot_sprite_v_flip when `mirrored`, through the kept pictures.
void draw_turned(BITMAP* bmp, BITMAP* s, int x, int y, int cx, int cy, fixed angle, bool mirrored);

// draw_sprite, or draw_sprite_h_flip when `mirrored`: a picture of the data files is drawn
// from a run-length copy kept for the match (the same pixels, the see-through ones skipped
// faster).
void draw_plain(BITMAP* bmp, BITMAP* s, int x, int y, bool mirrored);

// Around the bands of a view (see bands.h): while open, the kept pictures are only read and
// what is to be kept is noted per band; closing keeps it, on the thread that opened them.
void turned_pictures_open_bands();
void turned_pictures_close_bands();

// A frame of the match may leave the turns its bands asked to keep to the keeping lane beside
// the next tick (see bands.h): with turned_pictures_keep_later(true) before the frame, the
// closes only note them; turned_pictures_hand_over() after the frame gives the job that makes
// them (none when there is nothing to make), which the caller runs on that lane or at once,
// and turned_pictures_settle() (once the tick is done, before anything is drawn) waits for the
// lane and keeps what was made. Until then they are drawn as the library turns them: the same
// pixels.
void turned_pictures_keep_later(bool later_on);
std::function<void()> turned_pictures_hand_over();
void turned_pictures_settle();

// Once per frame: pictures unused for a while are let go.
void turned_pictures_next_frame();
// Lets every kept picture go (a match's end, the data files changing).
void release_turned_pictures();

// Every pixel of the picture turned about (cx, cy), mirrored or not, lies within this many
// pixels of the pivot on each axis.
int turned_reach(const BITMAP* s, int cx, int cy);
// The step of an angle, 0 to 511 (the nearest 512th of a turn), and the step's own angle.
int turn_step(fixed angle);
fixed step_angle(fixed angle);

// For the benchmarks and tests: pictures kept, their bytes, and draws since the last release
// served from a kept picture or turned by the library.
struct turned_picture_counts {
  int kept = 0;
  size_t bytes = 0;
  long served = 0, turned = 0;
};
turned_picture_counts turned_picture_stats();
