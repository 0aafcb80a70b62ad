#include "services/language.h"

#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

#include "services/log.h"

language_entry language_table[LANGUAGE_TABLE_SIZE];

namespace {

constexpr int LINE_BUFFER = 8192;  // at most 8191 characters of a line are kept

char* heap_copy(const std::string& s) {
  char* p = new char[s.size() + 1];
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// Reads one line ended by LF, CR or CR LF; false at the end of the file with nothing read.
// Characters past the buffer's size are dropped, never stored. `ended` tells whether the line
// had its line end.
bool read_line(PACKFILE* f, std::string& line, bool& ended) {
  line.clear();
  int c = pack_getc(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < LINE_BUFFER - 1) line.push_back(char(c));
    c = pack_getc(f);
  }
  ended = c != EOF;
  if (c == '\r') {
    int next = pack_getc(f);
    if (next != '\n' && next != EOF) pack_ungetc(next, f);
  }
  return true;
}

}  // namespace

int language_load(const char* path, language_file_state* state) {
  language_file_state found;
  // Callers keep the texts for the run, so a reload keeps the old ones alive, never freed.
  static auto* retired = new std::vector<language_entry>;
  for (auto& e : language_table) {
    if (e.key) retired->push_back(e);
    e = {nullptr, nullptr};
  }
  PACKFILE* f = pack_fopen(path, "rp");
  if (state) *state = found;
  if (!f) return 0;
  found.opened = true;
  int count = 0;
  bool dropped = false, ended = true;
  std::string key, text;
  while (read_line(f, key, ended)) {
    if (key.size() <= 2 || key[0] == '#') continue;
    if (!read_line(f, text, ended)) {
      text.clear();  // a key on the last line gets the empty text
      ended = false;
    }
    if (count == LANGUAGE_TABLE_SIZE) {
      dropped = true;
      continue;
    }
    language_table[count].key = heap_copy(key);
    language_table[count].text = heap_copy(text);
    ++count;
  }
  pack_fclose(f);
  found.ended_early = !ended;
  if (state) *state = found;
  if (dropped) log_printf("- language table full, further texts dropped");
  return count;
}

const char* get_text(const char* key) {
  if (key) {
    for (const auto& e : language_table) {
      if (e.key && std::strcmp(e.key, key) == 0) return e.text;
    }
  }
  return "<STRING_NOT_FOUND>";
}
