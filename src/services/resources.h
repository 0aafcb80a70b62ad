// Whole-run resources made at start-up: the three data files, the menu buffer, the mouse
// pointer frames, the radar buffers and the widget resources. Never freed.
#pragma once
#include <allegro.h>

#include <cstdint>

#include "services/box_font.h"

extern DATAFILE* gfx_dat;
extern DATAFILE* sprites_dat;
extern DATAFILE* sfx_dat;

extern BITMAP* menu_buffer;  // screen_width x screen_height, for the front-end screens
extern int32_t mask_color;   // makecol(255, 0, 255) at the screen's depth

constexpr int CURSOR_FRAME_COUNT = 32;
extern BITMAP* cursor_frames[CURSOR_FRAME_COUNT];  // 32 x 32 sub-bitmaps of gfx.dat 49

constexpr int RADAR_NOISE_FRAMES = 20;
extern BITMAP* radar_buffer;                      // the size of gfx.dat 57
extern BITMAP* radar_noise[RADAR_NOISE_FRAMES];  // 2 px narrower, 1 px lower than gfx.dat 57

// The widgets draw here; screens point it at the screen or at menu_buffer.
extern BITMAP* gui_target;

extern FONT* widget_font;    // gfx.dat 184
extern FONT* headline_font;  // gfx.dat 187
extern BITMAP* button_image;         // gfx.dat 9
extern BITMAP* checkbox_on_image;    // gfx.dat 13
extern BITMAP* checkbox_off_image;   // gfx.dat 14
extern BITMAP* selector_image;       // gfx.dat 6
extern BITMAP* selector_open_image;  // gfx.dat 8
constexpr int SKIN_IMAGE_COUNT = 8;
extern BITMAP* skin_images[SKIN_IMAGE_COUNT];  // gfx.dat 188-195
extern SAMPLE* sample_button_id;    // sfx.dat 4
extern SAMPLE* sample_button;       // sfx.dat 5
extern SAMPLE* sample_checkbox;     // sfx.dat 6
extern SAMPLE* sample_list_open;    // sfx.dat 7
extern SAMPLE* sample_list_pick;    // sfx.dat 8
extern SAMPLE* sample_list_cancel;  // sfx.dat 9

// Number of entries of a loaded data file (0 for null).
int datafile_count(const DATAFILE* dat);

// Whether entry `index` exists and has the library's object type `type` (DAT_BITMAP,
// DAT_FONT, DAT_SAMPLE, DAT_DATA ...), with usable contents.
bool datafile_entry_ok(const DATAFILE* dat, int index, int type);

// The entry's object after datafile_entry_ok; on failure the fatal DATAFILE_ERROR path.
// Call once at load time and keep the pointer.
void* datafile_object(const DATAFILE* dat, int index, int type);
BITMAP* datafile_bitmap(const DATAFILE* dat, int index);
FONT* datafile_font(const DATAFILE* dat, int index);
SAMPLE* datafile_sample(const DATAFILE* dat, int index);
