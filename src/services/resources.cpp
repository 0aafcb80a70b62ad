/*
 * Defines the shared resource pointers, null until start-up code fills them, and the checked way
 * to get objects out of a data file. The typed getters go through datafile_object, which relies on
 * datafile_entry_ok and ends in fail_datafile when the entry is unusable. Code that can do without
 * an entry calls datafile_entry_ok itself.
 */
#include "services/resources.h"

#include "services/exit.h"

DATAFILE* gfx_dat = nullptr;
DATAFILE* sprites_dat = nullptr;
DATAFILE* sfx_dat = nullptr;

BITMAP* menu_buffer = nullptr;
int32_t mask_color = 0;
BITMAP* cursor_frames[CURSOR_FRAME_COUNT] = {};
BITMAP* radar_buffer = nullptr;
BITMAP* radar_noise[RADAR_NOISE_FRAMES] = {};
BITMAP* gui_target = nullptr;

FONT* widget_font = nullptr;
FONT* headline_font = nullptr;
BITMAP* button_image = nullptr;
BITMAP* checkbox_on_image = nullptr;
BITMAP* checkbox_off_image = nullptr;
BITMAP* selector_image = nullptr;
BITMAP* selector_open_image = nullptr;
BITMAP* skin_images[SKIN_IMAGE_COUNT] = {};
SAMPLE* sample_button_id = nullptr;
SAMPLE* sample_button = nullptr;
SAMPLE* sample_checkbox = nullptr;
SAMPLE* sample_list_open = nullptr;
SAMPLE* sample_list_pick = nullptr;
SAMPLE* sample_list_cancel = nullptr;

int datafile_count(const DATAFILE* dat) {
  int n = 0;
  if (dat) {
    while (dat[n].type != DAT_END) ++n;
  }
  return n;
}

bool datafile_entry_ok(const DATAFILE* dat, int index, int type) {
  // Comes before the entry is touched; a null file counts 0 entries, so every index fails here.
  if (index < 0 || index >= datafile_count(dat)) return false;
  const DATAFILE& e = dat[index];
  // The type must match before the casts below may read the object's fields.
  if (e.type != type || !e.dat) return false;
  if (type == DAT_BITMAP) {
    const BITMAP* b = static_cast<const BITMAP*>(e.dat);
    return b->w > 0 && b->h > 0;
  }
  if (type == DAT_SAMPLE) return static_cast<const SAMPLE*>(e.dat)->len > 0;
  return true;
}

void* datafile_object(const DATAFILE* dat, int index, int type) {
  // The return reads the entry unchecked, so it depends on fail_datafile not coming back.
  if (!datafile_entry_ok(dat, index, type)) fail_datafile();
  return dat[index].dat;
}

BITMAP* datafile_bitmap(const DATAFILE* dat, int index) {
  return static_cast<BITMAP*>(datafile_object(dat, index, DAT_BITMAP));
}
FONT* datafile_font(const DATAFILE* dat, int index) {
  return static_cast<FONT*>(datafile_object(dat, index, DAT_FONT));
}
SAMPLE* datafile_sample(const DATAFILE* dat, int index) {
  return static_cast<SAMPLE*>(datafile_object(dat, index, DAT_SAMPLE));
}
