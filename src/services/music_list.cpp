/*
 * Turns the files found in mod/ into parallel arrays sharing one index, with the labels pointing
 * into music_names. Slot 0 takes its text from the language table, which must be loaded first.
 */
#include "services/music_list.h"

#include <cstdio>
#include <cstring>

#include "services/files.h"
#include "services/language.h"
#include "services/log.h"

char music_names[MUSIC_LIST_SIZE][MUSIC_NAME_SIZE];
const char* music_labels[MUSIC_LIST_SIZE + 1];
int32_t music_values[MUSIC_LIST_SIZE + 1];
int32_t music_count = 1;

void build_music_list() {
  file_entry* found = find_files("mod/*.*");
  std::snprintf(music_names[0], MUSIC_NAME_SIZE, "%s", get_text("MUSIC_NO_MUSIC"));
  music_labels[0] = music_names[0];
  music_values[0] = 0;
  log_printf("Music search...");
  int n = 1;
  for (const file_entry* e = found; e && n < MUSIC_LIST_SIZE; e = e->next) {
    // A cut name would name another file: skip what does not fit.
    if (std::strlen(e->name) >= MUSIC_NAME_SIZE) continue;
    std::memcpy(music_names[n], e->name, std::strlen(e->name) + 1);
    log_printf("- Found '%s'", music_names[n]);
    music_labels[n] = music_names[n];
    music_values[n] = n;
    ++n;
  }
  // Clears stale slots and sets the end mark: with three modules n is 4, and slots 4 to 25 are
  // cleared.
  for (int i = n; i <= MUSIC_LIST_SIZE; ++i) {
    music_labels[i] = nullptr;
    music_values[i] = 0;
  }
  music_count = n;
  file_list_free(found);
}
