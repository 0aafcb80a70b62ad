/*
 * Walks a fixed table of entry ranges and stops at the first entry that fails, so one call logs at
 * most one line.
 */
#include "render/render_data.h"

#include <allegro.h>

#include "services/log.h"
#include "services/resources.h"

namespace {

struct needed_entry {
  // The address of the file pointer, not its value: the table is built once, yet each call reads
  // the pointer as it stands then.
  const DATAFILE* const* file;
  const char* file_name;
  // Both ends count: 61 to 65 checks five entries, and 26 to 26 just one.
  int first, last, type;
  const char* user;
};

bool entry_ok(const needed_entry& e, int entry) {
  if (!datafile_entry_ok(*e.file, entry, e.type)) return false;
  // The type test comes first, so a font's data is not read as a BITMAP.
  return e.type != DAT_BITMAP || static_cast<const BITMAP*>((*e.file)[entry].dat)->w > 0;
}

}  // namespace

bool render_entries_ok() {
  static const needed_entry entries[] = {
      {&gfx_dat, "gfx.dat", 17, 25, DAT_BITMAP, "aim markers"},
      {&gfx_dat, "gfx.dat", 26, 26, DAT_FONT, "panel font"},
      {&gfx_dat, "gfx.dat", 50, 55, DAT_BITMAP, "instrument panels"},
      {&gfx_dat, "gfx.dat", 58, 59, DAT_BITMAP, "radar warnings"},
      {&gfx_dat, "gfx.dat", 61, 65, DAT_BITMAP, "radar blips"},
      {&gfx_dat, "gfx.dat", 67, 76, DAT_BITMAP, "radar blips"},
      {&gfx_dat, "gfx.dat", 185, 185, DAT_BITMAP, "water strip"},
      {&sprites_dat, "sprites.dat", 266, 267, DAT_BITMAP, "rain and storm band"},
  };
  for (const needed_entry& e : entries) {
    for (int entry = e.first; entry <= e.last; ++entry) {
      if (entry_ok(e, entry)) continue;
      log_printf("- %s entry %d is missing or not a %s (%s)", e.file_name, entry,
                 e.type == DAT_FONT ? "font" : "bitmap", e.user);
      return false;
    }
  }
  return true;
}
