// The generated data files, loaded as the game loads them.
#pragma once
#include <allegro.h>

#include <string>

// The game's own depth, pictures kept at the depth they are stored in, the default palette the
// colour fonts are drawn through (a graphics mode installs it; the headless system has to be
// given it), plain 8-bit Latin-1 texts, and the datafile password. Call once per suite.
inline void prepare_generated_content() {
  set_color_depth(16);
  select_palette(default_palette);
  set_uformat(U_ASCII);
}

// One generated data file (e.g. "gfx.dat") under the password, or null.
inline DATAFILE* load_generated_datafile(const char* name) {
  set_color_conversion(COLORCONV_KEEP_TRANS);
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  DATAFILE* dat = load_datafile((std::string(KESTRUM_CONTENT_DIR) + "/" + name).c_str());
  packfile_password(nullptr);
  set_color_conversion(COLORCONV_TOTAL);
  return dat;
}
