// Every text measured in the game's own fonts against the room its layout leaves: labels by
// width, wrapped texts by the lines the game's word wrap makes.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_effects.h"

namespace {

// Measures the texts of one language file per parameter with the fonts stored in gfx.dat. The data
// file is loaded once for the suite and shared, while the pairs are read anew for each test.
// Single-line texts and formatted values are compared by pixel width; wrapped texts are drawn on a
// scratch bitmap and their ink is measured. Both ways depend on the library's 8-bit text mode,
// which is set before each test and put back after it.
const std::string GAME = KESTRUM_CONTENT_DIR;

// The values are positions in gfx.dat: font_of uses them directly as indexes.
enum FontId { LABEL = 184, MESSAGE = 186, HEADLINE = 187 };

struct Pairs {
  // The list keeps every pair in file order for the rules that go by key pattern; the map serves
  // lookups by exact key and keeps the first text of a repeated key, since emplace doesn't
  // overwrite.
  std::vector<std::pair<std::string, std::string>> list;
  std::map<std::string, std::string> text;
};

// Unpacked key and text lines; the file format itself is tested in lang_files_test.
Pairs read_pairs(const std::string& path) {
  Pairs p;
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  // A file that can't be opened leaves the result empty, which SetUp turns into a failure.
  PACKFILE* f = pack_fopen(path.c_str(), F_READ_PACKED);
  std::string bytes;
  if (f) {
    int c;
    while ((c = pack_getc(f)) != EOF) bytes += char(c);
    pack_fclose(f);
  }
  packfile_password(nullptr);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); i++)
    if (bytes[i] == '\n') {
      // A line is stored only when its LF is reached, so bytes after the last LF are not taken as
      // a line.
      lines.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  // The bound leaves out a key on the last line, which would have no text after it.
  for (size_t i = 0; i + 1 < lines.size(); i++) {
    if (lines[i].size() <= 2 || lines[i][0] == '#') continue;
    p.list.emplace_back(lines[i], lines[i + 1]);
    p.text.emplace(lines[i], lines[i + 1]);
    // Steps over the text line, so a text that is short or starts with '#' is never examined as a
    // key. With a key at 0 and its text at 1, the next key is looked for at 2.
    i++;
  }
  return p;
}

struct DatafileDeleter {
  // unique_ptr calls this only for a non-null pointer, so a failed load needs no check here.
  void operator()(DATAFILE* d) const { unload_datafile(d); }
};

class Room : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    gfx.reset(load_datafile((GAME + "/gfx.dat").c_str()));
    packfile_password(nullptr);
  }
  static void TearDownTestSuite() { gfx.reset(); }

  void SetUp() override {
    // The skip returns from SetUp at once; format is then still 0, and TearDown leaves the text
    // mode alone.
    for (int id : {LABEL, MESSAGE, HEADLINE})
      if (!font_of(id)) GTEST_SKIP() << "gfx.dat has no font " << id << " yet";
    pairs = read_pairs(GAME + "/" + GetParam());
    ASSERT_FALSE(pairs.list.empty());
    format = get_uformat();
    // One byte must count as one character: 0xFC is a whole letter in Latin-1 but not a valid
    // character by itself in UTF-8, and widths would come out wrong.
    set_uformat(U_ASCII);
  }
  void TearDown() override {
    if (format) set_uformat(format);
  }

  // Gives null for a missing data file, an index past the end or an object that is no font. The
  // entries are counted up to DAT_END first, because the array carries no length and reading
  // beyond that mark would be out of bounds.
  static FONT* font_of(int id) {
    if (!gfx) return nullptr;
    int n = 0;
    while (gfx.get()[n].type != DAT_END) n++;
    if (id >= n || gfx.get()[id].type != DAT_FONT) return nullptr;
    return (FONT*)gfx.get()[id].dat;
  }

  // The texts are Latin-1 and the game runs in the library's 8-bit mode; SetUp switches the
  // test into it.
  static int width(int font, const std::string& text) { return text_length(font_of(font), text.c_str()); }

  // The bounding box of what the game's word wrap draws for text, at (0, 0).
  static void wrapped_extent(int font, const std::string& text, int wrap, int& right, int& bottom) {
    // Anything reaching the bitmap's right or bottom edge is past every room tested.
    BITMAP* b = create_bitmap_ex(8, wrap + 60, 160);
    // Cleared to 0 and drawn in 255, so any non-zero byte is ink. The scan reads the lines as
    // bytes, which holds only at 8 bits per pixel.
    clear_to_color(b, 0);
    draw_text_wrapped(b, font_of(font), text.c_str(), 0, 0, wrap, 255);
    // Both results are the last inked column and row, counted from 0, not sizes; they stay -1 when
    // nothing is drawn.
    right = bottom = -1;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
        if (b->line[y][x]) {
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
    destroy_bitmap(b);
  }

  // Static because the suite-level set-up fills it before any test object exists;
  // TearDownTestSuite frees it.
  static std::unique_ptr<DATAFILE, DatafileDeleter> gfx;
  Pairs pairs;
  int format = 0;
};

std::unique_ptr<DATAFILE, DatafileDeleter> Room::gfx;

bool ends_with(const std::string& s, const char* suffix) {
  std::string x = suffix;
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Accepts G1_ to G6_ followed by at least one more character: "G2_SPITFIRE_MK_V_DESC" is a craft,
// "GET_READY" is not. The size test comes first so that the three indexes exist.
bool is_craft(const std::string& key) {
  return key.size() > 3 && key[0] == 'G' && key[1] >= '1' && key[1] <= '6' && key[2] == '_';
}

// Matches anywhere in the key. TURBOLASER has its own entry because "_LASER" needs the underscore
// before it, and EMPTY is listed so that it gets the full selector width, without room for a
// count.
bool is_gun(const std::string& stem) {
  static const char* guns[] = {"MM_MG", "MM_GUN", "MM_GATLING", "MM_FGUN", "_LASER", "TURBOLASER",
                               "ION_CANNON", "RAILGUN", "EMPTY"};
  for (const char* g : guns)
    if (stem.find(g) != std::string::npos) return true;
  return false;
}

TEST_P(Room, LabelsFitTheirWidth) {
  struct Label {
    const char* key;
    int font;
    int room;
  };
  // Rooms read from where the screens place each text (pixels).
  const Label labels[] = {
      {"MUSIC_NO_MUSIC", LABEL, 139},
      {"HEADLINE_GAME_OVER", HEADLINE, 285}, {"HEADLINE_TIME_OUT", HEADLINE, 285},
      {"GET_READY", HEADLINE, 285}, {"ANY_KEY", MESSAGE, 290},
      {"LOADING_LEVEL_FAILED", MESSAGE, 620}, {"MISSING_PLAYER_1_START", MESSAGE, 620},
      {"MISSING_PLAYER_2_START", MESSAGE, 620},
      {"HEADLINE_GAME_PAUSED", HEADLINE, 185}, {"GAME_PAUSED_QUIT_GAME", LABEL, 150},
      {"GAME_PAUSED_END_GAME", LABEL, 150}, {"GAME_AI_CONTROL", LABEL, 150}, {"GAME_CONT", LABEL, 150},
      {"HEADLINE_CONFIGURE_KEYBOARD", HEADLINE, 365}, {"HEADLINE_CONFIGURE_JOYSTICK", HEADLINE, 365},
      {"KEY_LEFT", LABEL, 355}, {"KEY_RIGHT", LABEL, 355}, {"KEY_UP", LABEL, 355}, {"KEY_DOWN", LABEL, 355},
      {"KEY_FLIP_L", LABEL, 355}, {"KEY_FLIP_R", LABEL, 355}, {"KEY_PF1", LABEL, 355},
      {"KEY_PF2", LABEL, 355}, {"KEY_SF1", LABEL, 355}, {"KEY_SF2", LABEL, 355}, {"KEY_BP", LABEL, 355},
      {"START_GAME", LABEL, 150}, {"WEAPONS_P1", LABEL, 150}, {"WEAPONS_P2", LABEL, 150},
      {"CREDITS", LABEL, 150}, {"SELECT_OBJECTS", LABEL, 150},
      {"DUDS", LABEL, 115}, {"ONE_WEAPON_ONE_KILL", LABEL, 115}, {"NO_SECONDARIES", LABEL, 115},
      {"HALF_SPEED", LABEL, 115}, {"COMPLEX_DAMAGE", LABEL, 115}, {"WINDOWED", LABEL, 115},
      {"DYNSPLIT", LABEL, 115}, {"VERTSPLIT", LABEL, 115}, {"VSYNC", LABEL, 115},
      {"AIR_COLLISIONS", LABEL, 135}, {"FRIENDLY_FIRE", LABEL, 135}, {"BASE_REBUILD", LABEL, 135},
      {"FUEL", LABEL, 135}, {"SHOW_WEAPONS", LABEL, 135}, {"INGAME_CLOUDS", LABEL, 135},
      {"THUNDERSTORM", LABEL, 135}, {"SHOW_RADAR", LABEL, 135}, {"CROSSHAIRS", LABEL, 135},
      {"GAME_OPTIONS", HEADLINE, 305}, {"GRAPHICS_AND_SOUND", HEADLINE, 305},
      {"OBJECTS", HEADLINE, 120}, {"RESPAWNS", HEADLINE, 120}, {"TIME_LIMIT", HEADLINE, 120},
      {"RETRIES", HEADLINE, 120}, {"GOAL", HEADLINE, 120}, {"SELECT_LEVEL", HEADLINE, 120},
      {"LANGUAGE", HEADLINE, 120}, {"MUSIC", HEADLINE, 120}, {"RESOLUTION", HEADLINE, 120},
      {"TITLE_RESTART", HEADLINE, 425}, {"ALLOK", LABEL, 150},
      {"OBJECT_SETTINGS", HEADLINE, 425}, {"TEAM_1", HEADLINE, 125}, {"TEAM_2", HEADLINE, 125},
      {"FIGHTERS", HEADLINE, 85}, {"BOMBERS", HEADLINE, 85}, {"FLAKS", HEADLINE, 85},
      {"CLOSE", LABEL, 150}, {"TITLE_CREDITS", HEADLINE, 425}, {"BACK", LABEL, 150},
      {"HEADLINE_SELECTION", HEADLINE, 420}, {"HEADLINE_AIRCRAFT_SELECTION", HEADLINE, 385},
      {"HEADLINE_WEAPON_SELECTION", HEADLINE, 195}, {"HEADLINE_OTHER_OPTIONS", HEADLINE, 385},
      {"PRIMARY1", HEADLINE, 160}, {"PRIMARY2", HEADLINE, 160}, {"SECONDARY1", HEADLINE, 160},
      {"SECONDARY2", HEADLINE, 160}, {"THRUST", LABEL, 95}, {"AGILITY", LABEL, 95},
      {"FUEL_CAP", LABEL, 95}, {"ARMOR", LABEL, 95}, {"ROLE", LABEL, 95}, {"EMPTY", LABEL, 139},
      {"SET_KEYS", LABEL, 150}, {"SET_JOY", LABEL, 150}, {"COMPUTER_CONTROLLED", LABEL, 155},
      {"USE_JOYSTICK", LABEL, 155}, {"MAINMENU", LABEL, 150},
      {"WEAPON_INFO", HEADLINE, 425}, {"WEAPON_TARGET", LABEL, 135}, {"WEAPON_POWER", LABEL, 135},
      {"WEAPON_SPEED", LABEL, 135}, {"WEAPON_RATE_OF_FIRE", LABEL, 135},
      {"WEAPON_ARMOR_PENETRATION", LABEL, 135}, {"WEAPON_RANGE", LABEL, 135},
      {"WEAPON_HEAT", LABEL, 135}, {"WEAPON_AMMO_MIX", LABEL, 135},
      {"HEADLINE_STATISTICS", HEADLINE, 420}, {"PLAYER_1", HEADLINE, 285}, {"PLAYER_2", HEADLINE, 285},
      {"DEBRIEF_KILLS", LABEL, 195}, {"DEBRIEF_LOSSES", LABEL, 195}, {"DEBRIEF_KILLQUOTA", LABEL, 195},
      {"DEBRIEF_WEAPONS", LABEL, 195}, {"DEBRIEF_HITS", LABEL, 195}, {"DEBRIEF_HITQUOTA", LABEL, 195},
      {"QUOTE_1", LABEL, 620}, {"QUOTE_2", LABEL, 620}, {"QUOTE_3", LABEL, 620},
      {"ARMOR_NONE", LABEL, 80}, {"ARMOR_LIGHT", LABEL, 80}, {"ARMOR_MEDIUM", LABEL, 80},
      {"ARMOR_HEAVY", LABEL, 80},
  };
  for (const Label& l : labels) {
    // Must come before the lookup by operator[], which would insert an empty text for a missing
    // key, and width 0 fits any room.
    ASSERT_TRUE(pairs.text.count(l.key)) << l.key;
    EXPECT_LE(width(l.font, pairs.text[l.key]), l.room) << l.key << ": " << pairs.text[l.key];
  }

  const char* entries[] = {"SPAWNTIME_", "TIME_", "RESPAWNS_", "GOAL_", "LANG_", "FIGHTER_", "BOMBER_", "FLAK_"};
  for (const auto& [key, text] : pairs.list) {
    // Room 0 means that no rule applies and the text isn't measured. The rules run in order and a
    // later match replaces the room of an earlier one, so their order matters.
    int room = 0, font = LABEL;
    for (const char* prefix : entries)
      if (key.rfind(prefix, 0) == 0 && key != "TIME_LIMIT") room = 139;  // drop-down list entries
    // The comma joins both assignments into the one statement under the if; the font changes only
    // together with the room.
    if (key.rfind("SC_", 0) == 0 || key.rfind("CONTROL_", 0) == 0) room = 250, font = MESSAGE;
    if (key.rfind("OB_", 0) == 0) room = 245;
    if (key.rfind("ROLE_", 0) == 0) room = 250;
    if (is_craft(key) && ends_with(key, "_NAME") && key.find("_B_") == std::string::npos)
      room = 255, font = MESSAGE;
    // "_SHORTNAME" doesn't end in "_NAME", as there is no underscore before NAME, so short names
    // don't enter this branch.
    if (!is_craft(key) && ends_with(key, "_NAME")) {
      // selector label: a primary alone, a secondary after its count ("200x ")
      std::string stem = key.substr(0, key.size() - 5);
      // The count takes its share of the same 139 pixels: if "200x " measured 30, a secondary's
      // name would have 109 left.
      room = is_gun(stem) ? 139 : 139 - width(LABEL, "200x ");
      EXPECT_LE(width(HEADLINE, text), 255) << key << " heads the weapon data: " << text;
    }
    if (ends_with(key, "_SHORTNAME")) room = 90;  // labels over craft and missiles; nearby ones overlap
    if (room) {
      EXPECT_LE(width(font, text), room) << key << ": " << text;
    }
  }
}

TEST_P(Room, FormattedValuesFit) {
  char out[512];
  // Captures out by reference, so each call measures whatever the latest snprintf wrote.
  auto fits = [&](const char* what, int room) { EXPECT_LE(width(LABEL, out), room) << what << ": " << out; };
  std::snprintf(out, sizeof out, pairs.text["FUEL_CAP_VALUE"].c_str(), 333.3);
  fits("FUEL_CAP_VALUE", 210);
  // The armour word is part of the line, so all four are tried; the longest differs by language.
  for (const char* armour : {"ARMOR_NONE", "ARMOR_LIGHT", "ARMOR_MEDIUM", "ARMOR_HEAVY"}) {
    std::snprintf(out, sizeof out, pairs.text["ARMOR_VALUE"].c_str(), 80.0, pairs.text[armour].c_str());
    fits("ARMOR_VALUE", 210);
    std::snprintf(out, sizeof out, pairs.text["ARMOR_SHIELD_VALUE"].c_str(), 76.0, pairs.text[armour].c_str(), 200.0);
    fits("ARMOR_SHIELD_VALUE", 210);
  }
  std::snprintf(out, sizeof out, pairs.text["WEAPON_POWER_VALUE"].c_str(), 9999.0);
  fits("WEAPON_POWER_VALUE", 245);
  std::snprintf(out, sizeof out, pairs.text["WEAPON_SPEED_VALUE"].c_str(), 2280.0);
  fits("WEAPON_SPEED_VALUE", 245);
  std::snprintf(out, sizeof out, pairs.text["WEAPON_RATE_OF_FIRE_VALUE"].c_str(), 0.75);
  fits("WEAPON_RATE_OF_FIRE_VALUE", 245);
  // Passed as an int, where power and speed above are doubles: each argument's type has to match
  // the conversion in the text, or the formatting is undefined.
  std::snprintf(out, sizeof out, pairs.text["WEAPON_RANGE_VALUE"].c_str(), 12000);
  fits("WEAPON_RANGE_VALUE", 245);
  std::snprintf(out, sizeof out, pairs.text["WEAPON_HEAT_VALUE"].c_str(), 2000);
  fits("WEAPON_HEAT_VALUE", 245);
  std::snprintf(out, sizeof out, pairs.text["DEBRIEF_ELAPSED_TIME"].c_str(), 999, 59);
  EXPECT_LE(width(MESSAGE, out), 590) << out;
  std::snprintf(out, sizeof out, pairs.text["TEAM_X_WINS"].c_str(), 2);
  EXPECT_LE(width(MESSAGE, out), 290) << out;
}

TEST_P(Room, WrappedTextsFitTheirArea) {
  struct Area {
    int width, height;
  };
  // These keys don't end in "_DESC", so their areas are given by name.
  const std::map<std::string, Area> notes = {
      {"TEXT_RESTART_1", {420, 40}}, {"TEXT_RESTART_2", {420, 36}}, {"THESE_ARE_ONLY_LIMITS_1", {420, 46}}};
  // The measure itself: one short line, and a text far too long for any area.
  int right, bottom;
  // Checks the ruler before relying on it: a short text must leave ink and stay within one line's
  // height.
  wrapped_extent(LABEL, "Short line", 340, right, bottom);
  ASSERT_GT(right, 10);
  ASSERT_LT(bottom, text_height(font_of(LABEL)));
  std::string long_text;
  // 60 repeats of 22 characters make 1320, enough to run past the 95 rows of a craft description.
  // If the measure missed that, the limits below would prove nothing.
  for (int i = 0; i < 60; i++) long_text += "Much too long a text. ";
  wrapped_extent(LABEL, long_text, 340, right, bottom);
  ASSERT_GE(bottom, 95);
  for (const auto& [key, text] : pairs.list) {
    // craft: 340 wide from y 266 to 361; weapons: 385 wide from y 320 to 408
    Area area{0, 0};
    if (ends_with(key, "_DESC")) area = is_craft(key) ? Area{340, 95} : Area{385, 88};
    // Looked up after the suffix rule, so an area given by name wins; a key with neither keeps
    // width 0 and is skipped.
    auto n = notes.find(key);
    if (n != notes.end()) area = n->second;
    if (!area.width) continue;
    wrapped_extent(LABEL, text, area.width, right, bottom);
    // Strictly less, because these are pixel positions: an area 340 wide has columns 0 to 339, and
    // one 95 high has rows 0 to 94.
    EXPECT_LT(right, area.width) << key << ": " << text;
    EXPECT_LT(bottom, area.height) << key << ": " << text;
  }
}

// The test name takes three characters from position 5 of the file name, giving "eng" and "ger";
// another file added here needs a name of the same form and a different code, since test names
// must be unique.
INSTANTIATE_TEST_SUITE_P(BothLanguages, Room, ::testing::Values("lang_eng.dat", "lang_ger.dat"),
                         [](const auto& info) { return std::string(info.param).substr(5, 3); });

}  // namespace
