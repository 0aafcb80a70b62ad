/*
 * Brings the program from nothing to a loaded, drawable state in steps that share global state and
 * depend on their order. The library comes first, then the language table, the colour depth, the
 * screen mode, the data files, and last the widgets and radar buffers cut from or sized by those
 * files. Colour depth has to be settled before pictures are loaded or bitmaps created, since both
 * follow the current setting. Steps that cannot go on show a message and end the process, so the
 * code after them relies on their not returning.
 */
#include "app/startup.h"

#include <allegro.h>
#include <dumb.h>
#include <jpgalleg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/app.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/datafile_check.h"
#include "services/language.h"
#include "services/log.h"
#include "platform/draw_effects.h"

namespace {

constexpr int GFX_CURSOR = 49;
constexpr int GFX_RADAR_FRAME = 57;

// Conversions among 15, 16, 24 and 32 bits; none to or from 8 bits or 32 bits with alpha.
constexpr int TRUECOLOR_CONVERSIONS =
    COLORCONV_15_TO_16 | COLORCONV_15_TO_24 | COLORCONV_15_TO_32 | COLORCONV_16_TO_15 |
    COLORCONV_16_TO_24 | COLORCONV_16_TO_32 | COLORCONV_24_TO_15 | COLORCONV_24_TO_16 |
    COLORCONV_24_TO_32 | COLORCONV_32_TO_15 | COLORCONV_32_TO_16 | COLORCONV_32_TO_24;

// Filled by load_language and read by report_language, which takes a null path to mean that
// nothing was loaded yet.
language_load_result language_loaded;

[[noreturn]] void fail_screen_mode() {
  platform.message_box(get_text("GFX_FAIL"));
  log_printf("Screenmode unavailable");
  exit_program();
}

}  // namespace

int progress_marks = 0;

// Matching is by substring, so "--window" sets window as well as "-w". The first "-v" ends the
// scan, and later arguments are not looked at.
command_line parse_command_line(int argc, char** argv) {
  command_line c;
  for (int i = 1; i < argc; ++i) {
    if (std::strstr(argv[i], "-v")) {
      c.version = true;
      return c;
    }
    if (std::strstr(argv[i], "-w")) c.window = true;
  }
  return c;
}

// The text lives in one static buffer, so the pointer stays valid after the return and a further
// call writes the same place.
const char* version_banner() {
  static char text[512];
  std::snprintf(text, sizeof text, "Kestrum : %s build %d\n%s\nAllegro : %s\nFBlend : %s\nDUMB : %i.%i.%i",
                "Version 1.1", 3600, "Tue Apr 17 18:42:32 2007", allegro_id, "0.4", 0, 9, 2);
  return text;
}

bool start_library() {
  // Without a display no system driver starts, and the input drivers crash on its absence.
  const bool started = allegro_init() == 0;
  jpgalleg_init();
  set_uformat(U_ASCII);
  // Exit handlers run in reverse order of registration, so dumb_exit runs before the library's own
  // handler, registered by allegro_init.
  std::atexit(dumb_exit);
  if (started) {
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
    install_mouse();
    install_timer();
  }
  dumb_register_packfiles();  // modules open through packed files, plain or compressed
  return started;
}

void fail_library() {
  log_printf("- the game library cannot start: no display");
  platform.message_box("Kestrum cannot start: the game library finds no display to run on.");
  platform.process_exit(1);  // before the settings are read, so nothing is saved over them
}

void load_language() {
  config_file_open(CONFIG_FILE);
  Language = get_config_int("OPTIONS", "Language", 0);
  // Outside the table no texts would load at all: the default, as for any other key.
  if (Language != 0 && Language != 1) {
    log_printf("- Language %d is not known, taking 0", Language);
    Language = 0;
  }
  language_loaded.path = Language == 0 ? "./lang_ger.dat" : "./lang_eng.dat";
  // The password applies to each packed file opened while it is set, so it is cleared straight
  // after the read; plain files opened later must not be decoded with it.
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  language_loaded.count = language_load(language_loaded.path, &language_loaded.state);
  packfile_password(nullptr);
}

const language_load_result& loaded_language() { return language_loaded; }

void report_language() {
  const language_load_result& r = language_loaded;
  if (!r.path) return;
  if (r.count > 0) {
    log_printf("- %s: %d text%s read%s", r.path, r.count, r.count == 1 ? "" : "s",
               r.state.ended_early ? ", the file ends early" : "");
    return;
  }
  log_printf("- %s: %s", r.path, r.state.opened ? "no texts in it" : "cannot be read");
  // Without a single text every label reads as not found; the game still runs.
  char text[256];
  // The wording is fixed here because get_text has no table to take it from.
  std::snprintf(text, sizeof text, "The language file %s is missing or damaged: the game's texts cannot be shown.",
                r.file_name());
  platform.message_box(text);
}

void start_sound() {
  set_window_title("Kestrum - Harrowgale");
  srand(unsigned(time(nullptr)));
  // Voices have to be reserved before install_sound, which sets up the driver with that number.
  reserve_voices(16, 0);
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) log_printf("Sound init failed");
  dumb_resampling_quality = 1;
}

// The depth is set before each mode attempt because the mode is opened at the current depth.
// Colormode is written before the attempt too, so on success it already holds the depth that
// worked.
void choose_color_depth() {
  static constexpr int depths[] = {16, 15, 24, 32};
  for (int depth : depths) {
    set_color_depth(depth);
    Colormode = depth;
    if (platform.set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480) == 0) return;
  }
  platform.message_box(get_text("GFX_FAIL"));
  exit_program();
}

void set_color_mode() {
  // The rate is only a request that later mode changes take up, so it comes before the probing.
  request_refresh_rate(60);
  if (Colormode == -1) choose_color_depth();
  else if (Colormode < 15 || Colormode > 32) Colormode = 16;
  use_color_depth(Colormode);
}

// At 16 no conversion bits are set, so pictures load at their stored depth. A depth outside the
// four changes new bitmaps but leaves the earlier conversion in force.
void use_color_depth(int depth) {
  set_color_depth(depth);
  if (depth == 16) set_color_conversion(COLORCONV_KEEP_TRANS);
  else if (depth == 15 || depth == 24 || depth == 32)
    set_color_conversion(COLORCONV_KEEP_TRANS | TRUECOLOR_CONVERSIONS);
}

// A windowed start has no second try, while full screen gets one in a window.
void set_screen_mode() {
  log_printf("Setting Screenmode.");
  if (Play_In_Window) {
    if (platform.set_gfx_mode(GFX_AUTODETECT_WINDOWED, screen_width, screen_height) != 0) fail_screen_mode();
    return;
  }
  if (platform.set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, screen_width, screen_height) == 0) return;
  if (platform.set_gfx_mode(GFX_AUTODETECT_WINDOWED, screen_width, screen_height) != 0) fail_screen_mode();
  Play_In_Window = -1;  // saved, so later starts go straight to a window
}

// The mark is counted even without a draw target, so each step keeps its own position: the fifth
// call draws at x 9 whether or not the earlier ones were visible.
void show_progress_pixel() {
  if (progress_marks >= 13) return;
  if (BITMAP* target = platform.draw_target())
    putpixel(target, 1 + 2 * progress_marks, 2, makecol(255, 255, 255));
  ++progress_marks;
}

void load_datafiles() {
  log_printf("Loading Datafiles.");
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  gfx_dat = load_whole_datafile("gfx.dat");
  if (gfx_dat) show_progress_pixel();
  sprites_dat = load_whole_datafile("sprites.dat");
  if (sprites_dat) show_progress_pixel();
  sfx_dat = load_whole_datafile("sfx.dat");
  if (sfx_dat) show_progress_pixel();
  packfile_password(nullptr);
  // Checked only after all three attempts, once the password is cleared.
  if (!gfx_dat || !sprites_dat || !sfx_dat) fail_datafile();

  // The pointer strip holds 32 frames of 32 x 32 side by side.
  BITMAP* strip = datafile_bitmap(gfx_dat, GFX_CURSOR);
  if (strip->w < 32 * CURSOR_FRAME_COUNT || strip->h < 32) fail_datafile();
  // Sub-bitmaps share the strip's pixels, so gfx_dat must stay loaded while the pointer is in use.
  // Frame 5, for instance, starts at x 160.
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) cursor_frames[i] = create_sub_bitmap(strip, 32 * i, 0, 32, 32);
}

void prepare_gui() {
  log_printf("Preparing GUI.");
  widget_font = datafile_font(gfx_dat, 184);
  headline_font = datafile_font(gfx_dat, 187);
  box_font = datafile_font(gfx_dat, 26);
  button_image = datafile_bitmap(gfx_dat, 9);
  checkbox_on_image = datafile_bitmap(gfx_dat, 13);
  checkbox_off_image = datafile_bitmap(gfx_dat, 14);
  selector_image = datafile_bitmap(gfx_dat, 6);
  selector_open_image = datafile_bitmap(gfx_dat, 8);
  for (int i = 0; i < SKIN_IMAGE_COUNT; ++i) skin_images[i] = datafile_bitmap(gfx_dat, 188 + i);
  sample_button_id = datafile_sample(sfx_dat, 4);
  sample_button = datafile_sample(sfx_dat, 5);
  sample_checkbox = datafile_sample(sfx_dat, 6);
  sample_list_open = datafile_sample(sfx_dat, 7);
  sample_list_pick = datafile_sample(sfx_dat, 8);
  sample_list_cancel = datafile_sample(sfx_dat, 9);
  gui_target = platform.draw_target();
  menu_buffer = create_bitmap(screen_width, screen_height);
  // makecol packs for the current depth, giving 0xF81F at 16 bits and 0xFF00FF at 32, so this must
  // follow set_color_mode.
  mask_color = makecol(255, 0, 255);
}

void make_radar_buffers() {
  // The smallest accepted frame, 3 x 2, still leaves a 1 x 1 noise bitmap; a frame of 100 x 80
  // gives 98 x 79.
  BITMAP* frame = datafile_bitmap(gfx_dat, GFX_RADAR_FRAME);
  // The static frames are 2 px narrower and 1 px lower than the frame: it must be larger.
  if (frame->w < 3 || frame->h < 2) fail_datafile();
  radar_buffer = create_bitmap(frame->w, frame->h);
  // An outage in the first frames shows what the buffer held: black, not whatever memory held.
  if (radar_buffer) clear_bitmap(radar_buffer);
  for (auto& noise : radar_noise) {
    noise = create_bitmap(frame->w - 2, frame->h - 1);
    fill_noise(noise, 0, 0, noise->w, noise->h);
  }
}
