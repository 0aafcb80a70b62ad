/*
 * Holds the three loaded data files and hands out their pictures and sounds by number. The getters
 * share one lookup, which gives nullptr for an unset file, a number out of range or the wrong
 * kind. catalogue_entry_ok makes the same test on a file its caller passes, counting the entries
 * anew.
 */
#include "catalogue/datafiles.h"

#include "services/resources.h"

namespace {

DATAFILE* files[3];  // gfx, sprites, sfx
int file_counts[3];  // their entry counts, counted once: the match looks entries up per object
constexpr int SFX = 2;

void* entry_of(int file, int entry, int dat_type) {
  DATAFILE* dat = files[file];
  if (!dat || entry < 0 || entry >= file_counts[file]) return nullptr;
  return dat[entry].type == dat_type ? dat[entry].dat : nullptr;
}

}  // namespace

void catalogue_use_datafiles(DATAFILE* gfx, DATAFILE* sprites, DATAFILE* sfx) {
  files[0] = gfx;
  files[1] = sprites;
  files[2] = sfx;
  // Counts must change together with the files, since entry_of takes its upper bound from them.
  for (int i = 0; i < 3; i++) file_counts[i] = datafile_count(files[i]);
}

bool catalogue_entry_ok(DATAFILE* file, int entry, int dat_type) {
  if (!file || entry < 0 || entry >= datafile_count(file)) return false;
  return file[entry].type == dat_type && file[entry].dat != nullptr;
}

BITMAP* catalogue_gfx_bitmap(int entry) { return static_cast<BITMAP*>(entry_of(0, entry, DAT_BITMAP)); }
BITMAP* catalogue_sprite(int entry) { return static_cast<BITMAP*>(entry_of(1, entry, DAT_BITMAP)); }
SAMPLE* catalogue_sample(int entry) { return static_cast<SAMPLE*>(entry_of(SFX, entry, DAT_SAMPLE)); }
