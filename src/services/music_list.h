// The music list: entry 0 "no music", then the modules found in mod/. `Music` indexes it.
#pragma once
#include <cstdint>

constexpr int MUSIC_LIST_SIZE = 25;       // the no-music entry and at most 24 modules
constexpr int MUSIC_NAME_SIZE = 100;      // names of at most 99 characters

extern char music_names[MUSIC_LIST_SIZE][MUSIC_NAME_SIZE];
extern const char* music_labels[MUSIC_LIST_SIZE + 1];  // ended by a null pointer
extern int32_t music_values[MUSIC_LIST_SIZE + 1];      // value i is i, ended by 0
extern int32_t music_count;  // entries in use, the no-music entry included (at least 1)

// Builds the list from "mod/*.*" (start-up, before the music timer runs). Logs
// "Music search..." and "- Found '%s'" per module. Files beyond the 24th and names that do
// not fit are skipped.
void build_music_list();
