#include "frontend/front_data.h"

#include "services/log.h"

bool front_entries_ok() {
  static const struct {
    int entry, type;
    const char* kind;
    const char* user;
  } entries[] = {
      {0, DAT_BITMAP, "bitmap", "credits picture"},   {10, DAT_BITMAP, "bitmap", "quit button"},
      {16, DAT_DATA, "text", "credits text"},         {47, DAT_BITMAP, "bitmap", "logo"},
      {184, DAT_FONT, "font", "text font"},           {186, DAT_FONT, "font", "version font"},
      {187, DAT_FONT, "font", "caption font"},
  };
  for (const auto& e : entries) {
    if (datafile_entry_ok(gfx_dat, e.entry, e.type)) continue;
    log_printf("- gfx.dat entry %d is missing or not a %s (%s)", e.entry, e.kind, e.user);
    return false;
  }
  return true;
}
