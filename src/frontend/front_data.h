// The gfx.dat entries the front-end screens draw, picked by number. The data files are
// generated with every entry; a missing one is drawn without (or with the library's font).
#pragma once
#include <allegro.h>

#include <string>

#include "app/resources.h"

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
