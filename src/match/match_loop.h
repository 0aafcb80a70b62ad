// The life of one match: set-up, then fixed logic ticks paced by the game timer or by the
// display's retrace, the match clock, the time limit and the frames.
#pragma once
#include <allegro.h>

// 1 a match was played and has ended (already cleaned up); 2 set-up failed.
int run_match();

// The loop of a match already set up, paced by VSync as it is now; returns 1 at its end.
int play_match();
// One logic tick in its fixed order, then the clock step; non-zero when the match ended.
int run_match_tick(bool vsync_paced);
// The clock after a tick: game seconds, the goal check, minutes and the time limit.
int match_clock_step(bool vsync_paced);
// Frameskip as the loops use it: held to 1..10, so that a frame is always drawn again.
int frameskip_value();

// How a frame reaches the screen (draw_match_frame_aside; tests record the frames instead).
extern void (*match_frame_hook)(BITMAP* dest);
// Called on each pass of the timer-paced loop's wait, which otherwise spins; tests move the
// timer here.
extern void (*match_wait_hook)();
