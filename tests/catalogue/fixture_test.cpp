/*
 * Builds in-memory Allegro data files for the catalogue tests and fills the game tables from them.
 * A memory_datafile owns the objects in its entries: its constructor makes them, and replacing,
 * cutting or destroying frees them. fill_catalogue loads the texts once, then selects the files
 * before the aircraft and weapon fills run.
 */
#include "catalogue/fixture.h"

#include <string>

#include "services/language.h"

namespace catalogue_test {

namespace {
DATAFILE make_entry(int kind) {
  DATAFILE d{};
  d.type = kind;
  if (kind == DAT_BITMAP) {
    BITMAP* b = create_bitmap(8, 8);
    clear_to_color(b, bitmap_mask_color(b));
    d.dat = b;
  } else {
    d.dat = create_sample(16, 0, 22050, 16);
  }
  return d;
}
void free_entry(DATAFILE& d) {
  if (!d.dat) return;
  if (d.type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(d.dat));
  if (d.type == DAT_SAMPLE) destroy_sample(static_cast<SAMPLE*>(d.dat));
  d.dat = nullptr;
}
}  // namespace

memory_datafile::memory_datafile(int count, int kind) {
  for (int i = 0; i < count; ++i) entries.push_back(make_entry(kind));
  DATAFILE end{};
  end.type = DAT_END;
  entries.push_back(end);
}

memory_datafile::~memory_datafile() {
  for (DATAFILE& d : entries) free_entry(d);
}

void memory_datafile::make_wrong_kind(int i) {
  const int kind = entries[i].type == DAT_BITMAP ? DAT_SAMPLE : DAT_BITMAP;
  free_entry(entries[i]);
  entries[i] = make_entry(kind);
}

void memory_datafile::truncate(int count) {
  // Stops short of the last entry, the old end marker: truncate(700) on 817 objects frees 700 to
  // 816.
  for (size_t i = count; i + 1 < entries.size(); ++i) free_entry(entries[i]);
  DATAFILE end{};
  end.type = DAT_END;
  entries.resize(count);
  entries.push_back(end);
}

void load_game_texts() {
  static bool loaded = false;
  if (loaded) return;
  // Set before loading, so a failed load is not tried again.
  loaded = true;
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  language_load(KESTRUM_CONTENT_DIR "/lang_eng.dat");
  packfile_password(nullptr);
}

void fill_catalogue(datafiles& files) {
  load_game_texts();
  files.use();
  setup_aircraft_specs();
  setup_weapon_specs();
}

}  // namespace catalogue_test
