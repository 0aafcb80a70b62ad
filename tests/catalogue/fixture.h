// Small in-memory data files holding every entry the catalogue names, and the game's English
// texts, so that each key looked up has a text of its own.
#pragma once
#include <allegro.h>

#include <vector>

#include "catalogue/catalogue.h"
#include "services/language.h"

namespace catalogue_test {

constexpr int GFX_ENTRIES = 196;
constexpr int SPRITE_ENTRIES = 817;
constexpr int SFX_ENTRIES = 97;

// One loaded-looking data file: entries of one kind, ended by DAT_END.
struct memory_datafile {
  std::vector<DATAFILE> entries;
  memory_datafile(int count, int kind);
  ~memory_datafile();
  DATAFILE* get() { return entries.data(); }
  // Replaces entry i by a sample (or a bitmap), to give it the wrong kind.
  void make_wrong_kind(int i);
  void truncate(int count);  // keeps entries 0..count-1
  memory_datafile(const memory_datafile&) = delete;
  memory_datafile& operator=(const memory_datafile&) = delete;
};

struct datafiles {
  memory_datafile gfx{GFX_ENTRIES, DAT_BITMAP};
  memory_datafile sprites{SPRITE_ENTRIES, DAT_BITMAP};
  memory_datafile sfx{SFX_ENTRIES, DAT_SAMPLE};
  void use() { catalogue_use_datafiles(gfx.get(), sprites.get(), sfx.get()); }
};

// The generated English language file, loaded once.
void load_game_texts();
// The start-up fills of the aircraft and the weapons.
void fill_catalogue(datafiles& files);

}  // namespace catalogue_test
