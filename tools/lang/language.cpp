// lang_eng.dat and lang_ger.dat from content/lang/: the translator's sources are checked
// here so that a broken text stops the build instead of reaching a player.
#include "lang/language.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "gen/generate.h"

namespace gen::lang {

namespace {

// Ties a key to the argument string its text must produce: "fsf" demands a floating-point, a text
// and another floating-point conversion, in that order.
struct FormatKey {
  const char* key;
  const char* kinds;
};

// The game passes exactly these arguments; German and English must take the same.
constexpr FormatKey FORMAT_KEYS[] = {
    {"FUEL_CAP_VALUE", "f"},     {"ARMOR_VALUE", "fs"},
    {"ARMOR_SHIELD_VALUE", "fsf"}, {"WEAPON_POWER_VALUE", "f"},
    {"WEAPON_SPEED_VALUE", "f"}, {"WEAPON_RATE_OF_FIRE_VALUE", "f"},
    {"WEAPON_RANGE_VALUE", "d"}, {"WEAPON_HEAT_VALUE", "d"},
    {"DEBRIEF_ELAPSED_TIME", "dd"}, {"TEAM_X_WINS", "d"},
};

// Binary mode keeps carriage returns, which is why both parsers strip them. An empty file counts
// as read; its source then yields no entries, and check_entries reports each listed key as
// missing.
bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Only spaces and tabs go, so a carriage return must be removed before the call. A string of
// blanks ends with a equal to b and comes back empty.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) a++;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) b--;
  return s.substr(a, b - a);
}

bool valid_key(const std::string& key) {
  if (key.size() <= 2) return false;  // the reader skips such lines
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

// UTF-8 to Latin-1; fails on malformed input and on characters the fonts cannot hold.
bool to_latin1(const std::string& in, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < in.size();) {
    unsigned char c = in[i];
    // The lead byte tells how many continuation bytes follow; a stray continuation byte or a lead
    // of 0xF8 and above gives -1. That case must be tested first below, before extra is added to
    // the unsigned index.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= in.size()) {
      why = "malformed UTF-8";
      return false;
    }
    // The mask keeps the payload bits of the lead byte. For "ü", bytes C3 BC: C3 & 1F is 3, then
    // (3 << 6) | 3C gives FC, its Latin-1 code.
    unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; k++) {
      unsigned char n = in[i + k];
      if ((n & 0xC0) != 0x80) {
        why = "malformed UTF-8";
        return false;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    // Smallest code point each sequence length may carry. C0 AF decodes to 2F, which fits in one
    // byte, so it is refused as an overlong form.
    static const unsigned least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra]) {
      why = "malformed UTF-8";
      return false;
    }
    // Tabs inside a text are refused too, and no line break can get through, so each text stays on
    // a single line in the packed file.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      why = "a control character";
      return false;
    }
    if (cp > 0xFF) {
      why = "a character outside Latin-1";
      return false;
    }
    out += char(cp);
    i += 1 + extra;
  }
  return true;
}

}  // namespace

const char* format_signature_of(const std::string& key) {
  for (const FormatKey& f : FORMAT_KEYS)
    if (key == f.key) return f.kinds;
  return nullptr;
}

// Walks each conversion in printf order: flags, width, precision, then the letter. "%5.1f%%" gives
// "f". In "%1$d" the 1 is taken as a width and the '$' then fails as a letter; "%ld" fails at the
// 'l'.
bool conversions(const std::string& text, std::string& kinds) {
  kinds.clear();
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '%') continue;
    if (++i >= text.size()) return false;
    if (text[i] == '%') continue;
    while (i < text.size() && std::strchr("-+ #0", text[i])) i++;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++;
    if (i < text.size() && text[i] == '.') {
      i++;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++;
    }
    if (i >= text.size()) return false;
    char c = text[i];
    if (c == 'd' || c == 'i') kinds += 'd';
    else if (std::strchr("fFeEgG", c)) kinds += 'f';
    else if (c == 's') kinds += 's';
    else return false;  // %n, '*', '$', length modifiers and the rest
  }
  return true;
}

bool is_wrapped_key(const std::string& key) {
  auto ends_with = [&](const char* suffix) {
    // The size test comes first because key.size() - n would wrap around for a key shorter than
    // the suffix.
    size_t n = std::strlen(suffix);
    return key.size() >= n && key.compare(key.size() - n, n, suffix) == 0;
  };
  return ends_with("_DESC") || key == "TEXT_RESTART_1" || key == "TEXT_RESTART_2" ||
         key == "THESE_ARE_ONLY_LIMITS_1";
}

// Stops at the first bad line, unlike check_entries, which gathers its findings. Entries are
// appended in source order, duplicates included, so the caller passes an empty vector.
bool parse_source(const std::string& utf8, std::vector<Entry>& entries, std::string& error) {
  std::string src = utf8;
  // Left in place, the mark would stick to the first line and spoil its key or hide its '#'.
  if (src.compare(0, 3, "\xEF\xBB\xBF") == 0) src.erase(0, 3);  // editors' byte-order mark
  std::istringstream in(src);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    // The first '=' separates key and text, so "KEY = a=b" gives the text "a=b".
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      error = "line " + std::to_string(number) + ": expected KEY = text";
      return false;
    }
    Entry e;
    e.key = trim(t.substr(0, eq));
    e.line = number;
    if (!valid_key(e.key)) {
      error = "line " + std::to_string(number) + ": bad key \"" + e.key + "\"";
      return false;
    }
    std::string why;
    if (!to_latin1(trim(t.substr(eq + 1)), e.text, why)) {
      error = "line " + std::to_string(number) + " (" + e.key + "): " + why;
      return false;
    }
    entries.push_back(e);
  }
  return true;
}

bool parse_key_list(const std::string& text, std::vector<std::string>& keys, std::string& error) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (!valid_key(line)) {
      error = "bad key in the key list: \"" + line + "\"";
      return false;
    }
    keys.push_back(line);
  }
  return true;
}

bool check_entries(const std::vector<Entry>& entries, const std::vector<std::string>& keys,
                   std::string& error) {
  // The set is for lookup and absorbs repeats in the key list; the loop over keys at the end finds
  // the texts that are absent.
  std::set<std::string> known(keys.begin(), keys.end());
  std::map<std::string, int> seen;
  std::string problems;
  auto problem = [&](const Entry& e, const std::string& what) {
    problems += "  line " + std::to_string(e.line) + " (" + e.key + "): " + what + "\n";
  };
  for (const Entry& e : entries) {
    if (!known.count(e.key)) problem(e, "unknown key");
    // emplace leaves an existing element alone, so a third copy of a key is still reported against
    // the first line that had it.
    auto [it, fresh] = seen.emplace(e.key, e.line);
    if (!fresh) problem(e, "repeats the key of line " + std::to_string(it->second));
    if (e.text.empty()) problem(e, "empty text");
    // Counted in Latin-1 bytes, as the text is already converted: 8191 passes, 8192 does not.
    if (e.text.size() > MAX_LINE) problem(e, "text longer than a line the game reads");
    std::string kinds;
    const char* want = format_signature_of(e.key);
    if (want) {
      // Kinds must match in number and order: for "fs", a text with "%s" before "%f" is refused.
      // Texts without a signature may hold no '%' at all, not even "%%".
      if (!conversions(e.text, kinds) || kinds != want)
        problem(e, std::string("format must take exactly the arguments \"") + want + "\"");
    } else if (e.text.find('%') != std::string::npos) {
      problem(e, "'%' in a text that is not a format");
    }
    if (is_wrapped_key(e.key) && e.text.find('<') != std::string::npos)
      problem(e, "'<' starts a tag in a wrapped text");
  }
  for (const std::string& k : keys)
    if (!seen.count(k)) problems += "  missing text for " + k + "\n";
  if (problems.empty()) return true;
  error = problems;
  return false;
}

// Nothing is escaped here; the key and text pairing relies on parse_source having kept line breaks
// out of both.
std::string file_text(const std::vector<Entry>& entries, const std::string& language) {
  std::string out = "# Kestrum language file: " + language + "\n";
  for (const Entry& e : entries) out += e.key + "\n" + e.text + "\n";
  return out;
}

bool write_packed(const std::string& path, const std::string& bytes, const char* password) {
  // The password is global state in Allegro and applies to files opened afterwards, so it is set
  // before pack_fopen. There is no early return, so the reset below runs on failure as well.
  packfile_password(password);
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
  bool ok = f != nullptr;
  // pack_fwrite, not pack_fputs: the bytes are Latin-1 and must not be re-encoded.
  if (ok) ok = pack_fwrite(bytes.data(), long(bytes.size()), f) == long(bytes.size());
  // Closing flushes buffered data and can fail itself, so its result counts. It stands before "&&
  // ok" so that the file is closed even after a failed write.
  if (f) ok = pack_fclose(f) == 0 && ok;
  packfile_password(nullptr);
  return ok;
}

}  // namespace gen::lang

namespace gen {

bool make_language(const Context& ctx) {
  std::string list, error;
  std::vector<std::string> keys;
  const std::string dir = ctx.content + "/lang/";
  if (!lang::read_file(dir + "keys.txt", list) || !lang::parse_key_list(list, keys, error)) {
    // An unreadable file leaves error empty, while a bad key fills it; that decides which message
    // is printed.
    std::fprintf(stderr, "kestrum_gen: %skeys.txt: %s\n", dir.c_str(),
                 error.empty() ? "cannot read" : error.c_str());
    return false;
  }
  struct Language {
    const char* source;
    const char* name;
    const char* file;
  } languages[] = {{"english.txt", "English", "/lang_eng.dat"},
                   {"german.txt", "Deutsch", "/lang_ger.dat"}};
  // Each language is checked and packed before the next is read, so lang_eng.dat is already
  // written when a German text fails.
  for (const Language& l : languages) {
    std::string src;
    std::vector<lang::Entry> entries;
    if (!lang::read_file(dir + l.source, src)) {
      std::fprintf(stderr, "kestrum_gen: cannot read %s%s\n", dir.c_str(), l.source);
      return false;
    }
    if (!lang::parse_source(src, entries, error) || !lang::check_entries(entries, keys, error)) {
      std::fprintf(stderr, "kestrum_gen: %s%s:\n%s\n", dir.c_str(), l.source, error.c_str());
      return false;
    }
    if (!lang::write_packed(ctx.out + l.file, lang::file_text(entries, l.name), ctx.password)) {
      // The leading slash joins the name to the output directory; + 1 skips it in the message.
      std::fprintf(stderr, "kestrum_gen: cannot write %s\n", l.file + 1);
      return false;
    }
  }
  return true;
}

}  // namespace gen
