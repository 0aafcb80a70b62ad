// The loaded data files as the catalogue's fills see them: entries picked by number, checked
// for their kind.
#pragma once
#include <allegro.h>

#include <string>

// The loaded data files the fills take their pictures and sounds from. Must be set before
// any fill or the check runs.
void catalogue_use_datafiles(DATAFILE* gfx, DATAFILE* sprites, DATAFILE* sfx);

// Data-file entry by number: nullptr when the file is not set, the entry does not exist or
// it is not of the kind asked for.
BITMAP* catalogue_gfx_bitmap(int entry);
BITMAP* catalogue_sprite(int entry);
SAMPLE* catalogue_sample(int entry);

// One data-file entry that the catalogue names but that is missing or of the wrong kind.
struct datafile_fault {
  std::string file;  // "gfx.dat", "sprites.dat" or "sfx.dat"
  int entry = -1;
  std::string need;  // "bitmap" or "sample"
  std::string user;  // who names it, e.g. "weapon 101 sprite"
};

// Whether entry `entry` of `file` exists with the library's object type dat_type; for the
// fills of other catalogue parts.
bool catalogue_entry_ok(DATAFILE* file, int entry, int dat_type);
