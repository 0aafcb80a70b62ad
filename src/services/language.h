// The language table: every text a player sees, looked up by its upper-case key.
#pragma once

struct language_entry {
  char* key;
  char* text;
};

constexpr int LANGUAGE_TABLE_SIZE = 8192;
extern language_entry language_table[LANGUAGE_TABLE_SIZE];

// What a load found, for the start-up to tell the player: a packed file gives no length, so
// a file cut short shows only by a last line without its line end or a key without its text.
struct language_file_state {
  bool opened = false;
  bool ended_early = false;
};

// Loads key and text lines from a packed language file (the caller sets the packfile
// password around the call). Clears the table first; a file that cannot be opened leaves it
// empty. Returns the number of pairs loaded.
int language_load(const char* path, language_file_state* state = nullptr);

// The text of a key, or "<STRING_NOT_FOUND>"; never null. The pointer stays valid for the run.
const char* get_text(const char* key);
