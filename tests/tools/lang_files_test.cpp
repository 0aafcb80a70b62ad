// The packed language files as the game reads them: under the password, in key and text
// lines, every key in both languages, formats that take exactly the game's arguments.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gen/generate.h"
#include "lang/language.h"

namespace {

const std::string GAME = KESTRUM_CONTENT_DIR;
const std::string SOURCES = KESTRUM_SOURCE_CONTENT;

struct LanguageFile {
  bool opened = false;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::map<std::string, std::string> text;  // first text of each key, as the game looks it up
  std::string bytes;                        // the unpacked file
  size_t longest_line = 0;
};

// Reads a language file the way the game does: unpacked under the password, lines ended by
// LF, CR or both; where a key is expected, lines of two characters or fewer and '#' lines are
// skipped, and the line after a key is its text.
LanguageFile read_language(const std::string& path, const char* password) {
  LanguageFile f;
  packfile_password(password);
  PACKFILE* p = pack_fopen(path.c_str(), F_READ_PACKED);
  if (p) {
    char buf[4096];
    long n;
    while ((n = pack_fread(buf, sizeof buf, p)) > 0) f.bytes.append(buf, size_t(n));
    pack_fclose(p);
    f.opened = true;
  }
  packfile_password(nullptr);

  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < f.bytes.size(); i++) {
    char c = f.bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < f.bytes.size() && f.bytes[i + 1] == '\n') i++;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (const std::string& l : lines) f.longest_line = std::max(f.longest_line, l.size());

  for (size_t i = 0; i < lines.size(); i++) {
    if (lines[i].size() <= 2 || lines[i][0] == '#') continue;
    std::string key = lines[i];
    std::string text = i + 1 < lines.size() ? lines[++i] : "";
    f.pairs.emplace_back(key, text);
    f.text.emplace(key, text);
  }
  return f;
}

std::vector<std::string> key_list() {
  std::ifstream in(SOURCES + "/lang/keys.txt");
  std::stringstream s;
  s << in.rdbuf();
  std::vector<std::string> keys;
  std::string error;
  EXPECT_TRUE(gen::lang::parse_key_list(s.str(), keys, error)) << error;
  return keys;
}

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class LanguageFiles : public ::testing::TestWithParam<const char*> {
 protected:
  LanguageFile file = read_language(GAME + "/" + GetParam(), KESTRUM_DATAFILE_PASSWORD);
};

TEST_P(LanguageFiles, LoadUnderThePasswordWithEveryKeyOnce) {
  ASSERT_TRUE(file.opened);
  std::vector<std::string> keys = key_list();
  ASSERT_EQ(keys.size(), 1050u);
  std::set<std::string> known(keys.begin(), keys.end());
  std::set<std::string> seen;
  for (const auto& [key, text] : file.pairs) {
    EXPECT_TRUE(known.count(key)) << "unknown key " << key;
    EXPECT_TRUE(seen.insert(key).second) << "key twice: " << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_NE(text.back(), ' ') << key << ": trailing blank";
  }
  for (const std::string& k : keys) EXPECT_TRUE(seen.count(k)) << "no text for " << k;
  EXPECT_LE(file.pairs.size(), 8192u);  // the game's table size
}

TEST_P(LanguageFiles, FormatTextsTakeExactlyTheGamesArguments) {
  ASSERT_TRUE(file.opened);
  int formats = 0;
  for (const auto& [key, text] : file.pairs) {
    const char* want = gen::lang::format_signature_of(key);
    if (!want) {
      EXPECT_EQ(text.find('%'), std::string::npos) << key << " is drawn as it is: " << text;
      continue;
    }
    formats++;
    std::string kinds;
    ASSERT_TRUE(gen::lang::conversions(text, kinds)) << key << ": " << text;
    EXPECT_EQ(kinds, want) << key << ": " << text;
  }
  EXPECT_EQ(formats, 10);
  // They really format: the numbers land where the text puts them.
  char out[256];
  snprintf(out, sizeof out, file.text["DEBRIEF_ELAPSED_TIME"].c_str(), 12, 5);
  EXPECT_NE(std::string(out).find("12:05"), std::string::npos) << out;
  snprintf(out, sizeof out, file.text["TEAM_X_WINS"].c_str(), 2);
  EXPECT_NE(std::string(out).find('2'), std::string::npos) << out;
  snprintf(out, sizeof out, file.text["ARMOR_SHIELD_VALUE"].c_str(), 12.5, file.text["ARMOR_LIGHT"].c_str(), 40.0);
  EXPECT_NE(std::string(out).find(file.text["ARMOR_LIGHT"]), std::string::npos) << out;
}

TEST_P(LanguageFiles, LinesFitTheReadersBuffer) {
  ASSERT_TRUE(file.opened);
  EXPECT_LE(file.longest_line, gen::lang::MAX_LINE);
  EXPECT_EQ(file.bytes.find('\r'), std::string::npos);  // one kind of line end
  EXPECT_EQ(file.bytes.back(), '\n');                   // the last text is a whole line
  for (unsigned char c : file.bytes) EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFiles, ::testing::Values("lang_eng.dat", "lang_ger.dat"),
                         [](const auto& info) { return std::string(info.param).substr(5, 3); });

TEST(LanguageFiles, GermanHoldsLatin1Letters) {
  LanguageFile de = read_language(GAME + "/lang_ger.dat", KESTRUM_DATAFILE_PASSWORD);
  ASSERT_TRUE(de.opened);
  EXPECT_EQ(de.text["CLOSE"], "Schlie\xDF" "en");
  EXPECT_EQ(de.text["BACK"], "Zur\xFC" "ck");
  for (char c : std::string("\xE4\xF6\xFC\xC4\xDF")) EXPECT_NE(de.bytes.find(c), std::string::npos) << int(c);
  // A UTF-8 umlaut would begin with 0xC3 ("Ã"), which no German text uses.
  EXPECT_EQ(de.bytes.find('\xC3'), std::string::npos);
  EXPECT_EQ(de.text["LANG_GER"], "Deutsch");
  EXPECT_EQ(de.text["LANG_ENG"], "English");

  LanguageFile en = read_language(GAME + "/lang_eng.dat", KESTRUM_DATAFILE_PASSWORD);
  ASSERT_TRUE(en.opened);
  EXPECT_EQ(en.text["CLOSE"], "Close");
  EXPECT_NE(en.text["G2_SPITFIRE_MK_V_DESC"], de.text["G2_SPITFIRE_MK_V_DESC"]);
}

TEST(LanguageFiles, CraftShortNamesAreDistinctAndSafeInFileNames) {
  for (const char* name : {"lang_eng.dat", "lang_ger.dat"}) {
    LanguageFile f = read_language(GAME + "/" + name, KESTRUM_DATAFILE_PASSWORD);
    ASSERT_TRUE(f.opened);
    std::map<std::string, std::string> owner;
    for (const auto& [key, text] : f.pairs) {
      if (key[0] != 'G' || !ends_with(key, "_SHORTNAME") || key.find("_B_") != std::string::npos) continue;
      EXPECT_EQ(text.find_first_of("/\\:*?\"<>|"), std::string::npos) << key << ": " << text;
      auto [it, fresh] = owner.emplace(text, key);
      EXPECT_TRUE(fresh) << name << ": " << key << " and " << it->second << " are both " << text;
    }
  }
}

// Science-fiction craft and weapons carry names of our own: nothing from a film franchise.
TEST(LanguageFiles, ScienceFictionNamesAreOurOwn) {
  const char* borrowed[] = {"x-wing", "y-wing", "a-wing", "b-wing", "tie ", "tie-", "rebel", "imperial",
                            "empire", "imperium", "star destroyer", "sternzerst", "nebulon", "corellian",
                            "millennium", "firespray", "slave i", "turbolaser", "proton", "concussion",
                            "ion cannon", "ionenkanone", "jedi", "sith", "lambda", "scimitar", "victory"};
  for (const char* name : {"lang_eng.dat", "lang_ger.dat"}) {
    LanguageFile f = read_language(GAME + "/" + name, KESTRUM_DATAFILE_PASSWORD);
    ASSERT_TRUE(f.opened);
    for (const auto& [key, text] : f.pairs) {
      std::string lower;
      for (char c : text) lower += char(std::tolower((unsigned char)c));
      for (const char* b : borrowed) {
        // at the start of a word: "delta-winged" is no "a-wing"
        for (size_t at = lower.find(b); at != std::string::npos; at = lower.find(b, at + 1))
          EXPECT_TRUE(at > 0 && std::isalnum((unsigned char)lower[at - 1])) << key << ": " << text;
      }
    }
  }
}

TEST(LanguageFiles, TwoRunsGiveTheSameBytes) {
  auto run = [](const std::string& dir) {
    mkdir(dir.c_str(), 0755);
    gen::Context ctx;
    ctx.out = dir;
    ctx.content = SOURCES;
    EXPECT_TRUE(gen::make_language(ctx));
    std::string all;
    for (const char* name : {"/lang_eng.dat", "/lang_ger.dat"}) {
      std::ifstream in(dir + name, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      EXPECT_GT(s.str().size(), 1000u) << dir << name;
      all += s.str();
    }
    return all;
  };
  std::string a = run("lang_run_a"), b = run("lang_run_b");
  EXPECT_EQ(a, b);
  std::ifstream built(GAME + "/lang_eng.dat", std::ios::binary);
  std::stringstream s;
  s << built.rdbuf();
  EXPECT_EQ(a.substr(0, s.str().size()), s.str());  // the build's own file too
}

TEST(LanguageFiles, PackedRoundTripOfAHandMadeFile) {
  // The writer's output read back by the reader above: comment, key/text pairs, a '#' text.
  std::vector<gen::lang::Entry> entries = {{"KEY_ONE", "first", 1}, {"HASH_TEXT", "# not a comment", 2},
                                           {"UMLAUT", "\xE4\xF6\xFC\xDF", 3}};
  const char* path = "lang_roundtrip.dat";
  ASSERT_TRUE(gen::lang::write_packed(path, gen::lang::file_text(entries, "Test"), "secret"));
  LanguageFile f = read_language(path, "secret");
  ASSERT_TRUE(f.opened);
  ASSERT_EQ(f.pairs.size(), 3u);
  EXPECT_EQ(f.text["KEY_ONE"], "first");
  EXPECT_EQ(f.text["HASH_TEXT"], "# not a comment");
  EXPECT_EQ(f.text["UMLAUT"], "\xE4\xF6\xFC\xDF");
  // Packed, not plain: the text is not readable without unpacking.
  std::ifstream raw(path, std::ios::binary);
  std::stringstream s;
  s << raw.rdbuf();
  EXPECT_EQ(s.str().find("KEY_ONE"), std::string::npos);
}

}  // namespace
