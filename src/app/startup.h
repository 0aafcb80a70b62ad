// The steps of start-up that main runs in order; each is its own function so tests can run it.
#pragma once
#include "services/language.h"

struct command_line {
  bool version = false;  // an argument containing "-v": banner, then exit at once
  bool window = false;   // an argument containing "-w": windowed play
};

// Arguments after the program name; the tests are substring tests, "-v" wins.
command_line parse_command_line(int argc, char** argv);

// The version banner text, as shown by "-v".
const char* version_banner();

// Game library, JPEG loader and module file routines. False when the library found no
// system to run on (no display): the input devices are then left alone.
bool start_library();
// The game cannot run without the library: told, status 1, nothing saved.
[[noreturn]] void fail_library();
// "kestrum.cfg" as the library's configuration; Language read (outside 0 and 1 it takes 0)
// and its table loaded.
void load_language();
// What load_language read: its file, the texts it gave and what the reader found.
struct language_load_result {
  const char* path = nullptr;  // "./lang_ger.dat" or "./lang_eng.dat"
  int count = 0;
  language_file_state state;
  const char* file_name() const { return path + 2; }  // without "./"
};
const language_load_result& loaded_language();
// Logs the language file load_language read and how many texts it gave; a file that gave
// none is also shown in a message box. Runs after the command line (the banner tells nothing)
// and after the configuration is loaded, whose line opens the log.
void report_language();
// Window title, random seed, sound (a failure only logs) and module resampling quality.
void start_sound();
// The colour depth from Colormode (probing when -1) and the conversion of loaded pictures.
void set_color_mode();
// The depth of new bitmaps and the conversion of loaded pictures to it, without a screen.
void use_color_depth(int depth);
// The configured screen mode; a failed full screen falls back to a window.
void set_screen_mode();
// gfx.dat, sprites.dat and sfx.dat under the datafile password, then the pointer frames.
void load_datafiles();
// Widget resources, gui_target, menu_buffer and mask_color.
void prepare_gui();
// The radar buffer and its static frames.
void make_radar_buffers();

// Finds a working colour depth (16, 15, 24, 32 at 640 x 480 full screen) and keeps it in
// Colormode; with none, shows GFX_FAIL and leaves through exit_program.
void choose_color_depth();

// Puts the next of the thirteen white start-up progress pixels on the screen (at x 1, 3 ... 25,
// y 2); progress_marks counts those put so far.
void show_progress_pixel();
extern int progress_marks;
