// Program entry, start-up order and the one way out.
#pragma once
#include "app/resources.h"

// Stops the music and game timers, saves the configuration, logs "Exiting..." and ends the
// process with status 0 (the library then writes kestrum.cfg). Never returns.
[[noreturn]] void exit_program();

// Finds a working colour depth (16, 15, 24, 32 at 640 x 480 full screen) and keeps it in
// Colormode; with none, shows GFX_FAIL and leaves through exit_program.
void choose_color_depth();

// The fatal data-file path: shows the DATAFILE_ERROR text, logs "Datafile Error" and leaves
// through exit_program. For a missing data file and for an entry missing or of the wrong kind.
[[noreturn]] void fail_datafile();

// Puts the next of the thirteen white start-up progress pixels on the screen (at x 1, 3 ... 25,
// y 2); progress_marks counts those put so far.
void show_progress_pixel();
extern int progress_marks;
#include "app/startup.h"
