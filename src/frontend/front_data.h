// The gfx.dat entries the front-end screens draw, picked by number. Start-up checks them
// once (front_entries_ok); the screens still draw without a missing one (or with the
// library's font) rather than crash.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>

#include "services/resources.h"

inline BITMAP* front_bitmap(int entry) {
  return datafile_entry_ok(gfx_dat, entry, DAT_BITMAP) ? static_cast<BITMAP*>(gfx_dat[entry].dat) : nullptr;
}

inline FONT* front_font(int entry) {
  return datafile_entry_ok(gfx_dat, entry, DAT_FONT) ? static_cast<FONT*>(gfx_dat[entry].dat) : font;
}

// A text entry read up to its first zero byte, never past its size.
inline std::string front_text(int entry) {
  if (!datafile_entry_ok(gfx_dat, entry, DAT_DATA)) return {};
  const char* bytes = static_cast<const char*>(gfx_dat[entry].dat);
  std::string text(bytes, size_t(gfx_dat[entry].size));
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

// Whether every gfx.dat entry of the front end exists with its kind; the first that does not
// is logged. Start-up's data-file check.
bool front_entries_ok();

struct menu;
// The callback of a screen's close button: ends menu_run with 1.
int32_t dialog_close(menu* m);
