// The language files: translator-edited sources in content/lang/ ("KEY = text" per line,
// UTF-8) checked against the key list and packed as key line / text line, Latin-1.
#pragma once
#include <string>
#include <vector>

namespace gen::lang {

struct Entry {
  std::string key;
  std::string text;  // Latin-1 once parsed
  int line = 0;      // line of the source, for messages
};

// The texts the game passes as printf formats, with their argument kinds in order:
// f floating point, d integer, s text. Null for every other key.
const char* format_signature_of(const std::string& key);

// The kinds of the conversions in text ("%%" is a literal), or false when a conversion is
// one the game cannot allow (%n, '*', positional arguments, length modifiers, unknown).
bool conversions(const std::string& text, std::string& kinds);

// Wrapped texts go through the tag-aware word wrap.
bool is_wrapped_key(const std::string& key);

// Parses a source: "# comment", blank lines, "KEY = text". UTF-8 is turned into Latin-1.
bool parse_source(const std::string& utf8, std::vector<Entry>& entries, std::string& error);

// Reads a key list (one per line, '#' comments allowed).
bool parse_key_list(const std::string& text, std::vector<std::string>& keys, std::string& error);

// Every key of the list exactly once, nothing else, formats matching, no stray '%'.
bool check_entries(const std::vector<Entry>& entries, const std::vector<std::string>& keys,
                   std::string& error);

// The unpacked file: a comment line, then key line and text line for each entry, LF ends.
std::string file_text(const std::vector<Entry>& entries, const std::string& language);

// Writes the packed file under the password (cleared again afterwards).
bool write_packed(const std::string& path, const std::string& bytes, const char* password);

// Longest line the game's reader takes whole (its buffer is 8192 bytes).
constexpr size_t MAX_LINE = 8191;

}  // namespace gen::lang
