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

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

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

// The room each text has, at about 8 pixels a letter (the layouts' estimate): labels in
// letters, wrapped texts in lines of the wrap width.
size_t wrapped_lines(const std::string& text, size_t width) {
  std::istringstream words(text);
  std::string word;
  size_t lines = 0, used = 0;
  while (words >> word) {
    if (used == 0) {
      lines++;
      used = word.size();
    } else if (used + 1 + word.size() <= width) {
      used += 1 + word.size();
    } else {
      lines++;
      used = word.size();
    }
  }
  return lines;
}

TEST_P(LanguageFiles, TextsFitTheRoomOfTheirLayout) {
  ASSERT_TRUE(file.opened);
  const std::set<std::string> guns = {
      "7MM_MG", "7MM_MG_TWIN", "7MM_MG_TRIPLE", "7MM_MG_QUAD", "12MM_MG", "12MM_MG_TWIN",
      "12MM_MG_TRIPLE", "12MM_MG_QUAD", "15MM_GUN", "15MM_GUN_TWIN", "20MM_GUN", "20MM_GUN_TWIN",
      "20MM_GUN_QUAD", "30MM_GUN", "30MM_GUN_TWIN", "30MM_GUN_SHORT", "30MM_GUN_SHORT_TWIN",
      "37MM_GUN", "37MM_GUN_TWIN", "50MM_GUN", "7MM_GATLING", "12MM_GATLING", "20MM_GATLING",
      "30MM_GATLING", "27MM_FGUN", "30MM_FGUN", "23MM_FGUN", "37MM_FGUN", "REB_LASER",
      "REB_LASER_TWIN", "REB_TURBOLASER", "IMP_LASER", "IMP_LASER_TWIN", "IMP_TURBOLASER",
      "ION_CANNON", "RAILGUN", "EMPTY"};
  const std::map<std::string, size_t> letters = {
      // buttons (about 150 px)
      {"GAME_PAUSED_QUIT_GAME", 18}, {"GAME_PAUSED_END_GAME", 18}, {"GAME_AI_CONTROL", 18},
      {"GAME_CONT", 18}, {"START_GAME", 18}, {"WEAPONS_P1", 18}, {"WEAPONS_P2", 18},
      {"CREDITS", 18}, {"SELECT_OBJECTS", 18}, {"ALLOK", 18}, {"CLOSE", 18}, {"BACK", 18},
      {"SET_KEYS", 18}, {"SET_JOY", 18}, {"MAINMENU", 18},
      // check boxes: left column, right column, the selection screen
      {"DUDS", 14}, {"ONE_WEAPON_ONE_KILL", 14}, {"NO_SECONDARIES", 14}, {"HALF_SPEED", 14},
      {"COMPLEX_DAMAGE", 14}, {"WINDOWED", 14}, {"DYNSPLIT", 14}, {"VERTSPLIT", 14}, {"VSYNC", 14},
      {"AIR_COLLISIONS", 17}, {"FRIENDLY_FIRE", 17}, {"BASE_REBUILD", 17}, {"FUEL", 17},
      {"SHOW_WEAPONS", 17}, {"INGAME_CLOUDS", 17}, {"THUNDERSTORM", 17}, {"SHOW_RADAR", 17},
      {"CROSSHAIRS", 17}, {"COMPUTER_CONTROLLED", 19}, {"USE_JOYSTICK", 19},
      // captions
      {"OBJECTS", 15}, {"RESPAWNS", 15}, {"TIME_LIMIT", 15}, {"RETRIES", 15}, {"GOAL", 15},
      {"SELECT_LEVEL", 15}, {"LANGUAGE", 15}, {"MUSIC", 15}, {"RESOLUTION", 15},
      {"FIGHTERS", 10}, {"BOMBERS", 10}, {"FLAKS", 10}, {"TEAM_1", 15}, {"TEAM_2", 15},
      {"THRUST", 11}, {"AGILITY", 11}, {"FUEL_CAP", 11}, {"ARMOR", 11}, {"ROLE", 11},
      {"PRIMARY1", 16}, {"PRIMARY2", 16}, {"SECONDARY1", 16}, {"SECONDARY2", 16},
      {"WEAPON_TARGET", 16}, {"WEAPON_POWER", 16}, {"WEAPON_SPEED", 16}, {"WEAPON_RATE_OF_FIRE", 16},
      {"WEAPON_ARMOR_PENETRATION", 16}, {"WEAPON_RANGE", 16}, {"WEAPON_HEAT", 16},
      {"WEAPON_AMMO_MIX", 16}, {"ARMOR_NONE", 10}, {"ARMOR_LIGHT", 10}, {"ARMOR_MEDIUM", 10},
      {"ARMOR_HEAVY", 10},
      // titles and one-line messages
      {"HEADLINE_GAME_PAUSED", 23}, {"HEADLINE_WEAPON_SELECTION", 24}, {"HEADLINE_GAME_OVER", 35},
      {"HEADLINE_TIME_OUT", 35}, {"GET_READY", 35}, {"ANY_KEY", 36}, {"TEAM_X_WINS", 34},
      {"LOADING_LEVEL_FAILED", 77}, {"MISSING_PLAYER_1_START", 77}, {"MISSING_PLAYER_2_START", 77},
      {"QUOTE_1", 77}, {"QUOTE_2", 77}, {"QUOTE_3", 77}, {"MUSIC_NO_MUSIC", 17}};
  const char* selector_entries[] = {"SPAWNTIME_", "TIME_", "RESPAWNS_", "GOAL_", "LANG_",
                                    "FIGHTER_", "BOMBER_", "FLAK_"};
  const std::map<std::string, std::pair<size_t, size_t>> wrapped = {
      {"TEXT_RESTART_1", {52, 3}}, {"TEXT_RESTART_2", {52, 2}}, {"THESE_ARE_ONLY_LIMITS_1", {52, 3}}};

  for (const auto& [key, text] : file.pairs) {
    size_t room = 0;
    auto it = letters.find(key);
    if (it != letters.end()) room = it->second;
    for (const char* prefix : selector_entries)
      if (starts_with(key, prefix) && key != "TIME_LIMIT") room = 17;
    if (key == "EMPTY") room = 17;
    bool craft = key[0] == 'G' && key.size() > 3 && key[1] >= '1' && key[1] <= '6' && key[2] == '_';
    if (ends_with(key, "_SHORTNAME")) room = 13;
    if (craft && ends_with(key, "_NAME")) room = 30;
    if (!craft && ends_with(key, "_NAME"))
      room = guns.count(key.substr(0, key.size() - 5)) ? 17 : 14;  // others get "200x " in front
    if (room) {
      EXPECT_LE(text.size(), room) << key << ": " << text;
    }

    if (ends_with(key, "_DESC")) {
      // craft: 340 px by about 7 lines; weapons: 385 px by about 6 lines
      size_t width = craft ? 42 : 48, most = craft ? 7 : 6;
      EXPECT_LE(wrapped_lines(text, width), most) << key << ": " << text;
    }
    auto w = wrapped.find(key);
    if (w != wrapped.end()) {
      EXPECT_LE(wrapped_lines(text, w->second.first), w->second.second) << key;
    }
  }

  // The craft values, formatted with the widest values of the selectable craft (about 210 px).
  char out[256];
  snprintf(out, sizeof out, file.text["FUEL_CAP_VALUE"].c_str(), 333.3);
  EXPECT_LE(strlen(out), 26u) << out;
  for (const char* armour : {"ARMOR_NONE", "ARMOR_LIGHT", "ARMOR_MEDIUM", "ARMOR_HEAVY"}) {
    snprintf(out, sizeof out, file.text["ARMOR_VALUE"].c_str(), 7.8, file.text[armour].c_str());
    EXPECT_LE(strlen(out), 26u) << out;
    snprintf(out, sizeof out, file.text["ARMOR_SHIELD_VALUE"].c_str(), 76.0, file.text[armour].c_str(), 200.0);
    EXPECT_LE(strlen(out), 28u) << out;
  }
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
