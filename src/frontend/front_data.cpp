/*
 * Checks that the numbered gfx.dat entries the front end draws exist with the expected type, and
 * supplies a close callback that its screens can share. The check walks a fixed table and stops at
 * the first bad entry, so a log line names one problem at a time.
 */
#include "frontend/front_data.h"

#include "services/log.h"

bool front_entries_ok() {
  // The numbers repeat the GFX_ constants of the screens and are not linked to them. A screen that
  // starts using another entry needs a row here, or its absence goes unnoticed at start-up. The
  // type is what gets tested; kind and user only word the log line.
  static const struct {
    int entry, type;
    const char* kind;
    const char* user;
  } entries[] = {
      {0, DAT_BITMAP, "bitmap", "credits picture"},   {10, DAT_BITMAP, "bitmap", "quit button"},
      {16, DAT_DATA, "text", "credits text"},         {47, DAT_BITMAP, "bitmap", "logo"},
      {184, DAT_FONT, "font", "text font"},           {186, DAT_FONT, "font", "version font"},
      {187, DAT_FONT, "font", "caption font"},
      {43, DAT_BITMAP, "bitmap", "intro picture"},    {44, DAT_BITMAP, "bitmap", "intro picture"},
      // The craft selection and the weapon information.
      {1, DAT_BITMAP, "bitmap", "ammunition icon"},   {2, DAT_BITMAP, "bitmap", "ammunition icon"},
      {3, DAT_BITMAP, "bitmap", "ammunition icon"},   {4, DAT_BITMAP, "bitmap", "left arrow"},
      {7, DAT_BITMAP, "bitmap", "icon frame"},        {11, DAT_BITMAP, "bitmap", "right arrow"},
      {27, DAT_BITMAP, "bitmap", "side picture"},     {28, DAT_BITMAP, "bitmap", "side picture"},
      {29, DAT_BITMAP, "bitmap", "side picture"},     {30, DAT_BITMAP, "bitmap", "side picture"},
      {31, DAT_BITMAP, "bitmap", "side picture"},     {32, DAT_BITMAP, "bitmap", "side picture"},
      {33, DAT_BITMAP, "bitmap", "side picture"},     {34, DAT_BITMAP, "bitmap", "side picture"},
      {35, DAT_BITMAP, "bitmap", "side picture"},     {36, DAT_BITMAP, "bitmap", "generation icon"},
      {37, DAT_BITMAP, "bitmap", "generation icon"},  {38, DAT_BITMAP, "bitmap", "generation icon"},
      {39, DAT_BITMAP, "bitmap", "generation icon"},  {40, DAT_BITMAP, "bitmap", "generation icon"},
      {41, DAT_BITMAP, "bitmap", "generation icon"},  {42, DAT_BITMAP, "bitmap", "info button"},
      {56, DAT_BITMAP, "bitmap", "picture frame"},    {83, DAT_BITMAP, "bitmap", "bar cell"},
      {84, DAT_BITMAP, "bitmap", "bar cell"},         {85, DAT_BITMAP, "bitmap", "bar cell"},
      {86, DAT_BITMAP, "bitmap", "bar cell"},         {88, DAT_BITMAP, "bitmap", "bar cell"},
  };
  for (const auto& e : entries) {
    if (datafile_entry_ok(gfx_dat, e.entry, e.type)) continue;
    log_printf("- gfx.dat entry %d is missing or not a %s (%s)", e.entry, e.kind, e.user);
    return false;
  }
  return true;
}

// The nonzero result is what ends the menu; the menu itself is not touched.
int32_t dialog_close(menu*) { return 1; }
