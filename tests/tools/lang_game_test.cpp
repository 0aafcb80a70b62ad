// The generated language files through the game's own reader and catalogue: every text the
// catalogue looks up is found, in both languages.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "services/language.h"

namespace {

// Each parameter names one packed language file, which the fixture loads through language_load
// before every test, so both languages run the same checks. The first test looks up a few fixed
// keys with get_text. The second fills the unit and weapon tables, walks them and the numbered
// name functions, and passes each text to one helper that compares it with the placeholder below.
// The tables are global, so that test resets the catalogue when it ends.
const char* NOT_FOUND = "<STRING_NOT_FOUND>";

// Null counts as not found, so texts that may be left out are tested for null before they get
// here.
bool found(const char* text) { return text && std::strcmp(text, NOT_FOUND) != 0; }

class GameReadsLanguage : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string path = std::string(KESTRUM_CONTENT_DIR) + "/" + GetParam();
    // The library keeps one password for all pack files; it is cleared after the load so that
    // later opens don't use it.
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    pairs = language_load(path.c_str());
    packfile_password(nullptr);
  }
  int pairs = 0;
};

TEST_P(GameReadsLanguage, EveryPairLoads) {
  EXPECT_EQ(pairs, 1050);
  EXPECT_STREQ(get_text("LANG_GER"), "Deutsch");
  EXPECT_STREQ(get_text("LANG_ENG"), "English");
  // An absent key must give exactly the placeholder, otherwise found() would accept every failed
  // lookup.
  EXPECT_STREQ(get_text("KEY_ONE"), NOT_FOUND);
}

TEST_P(GameReadsLanguage, TheCatalogueFindsEveryText) {
  ASSERT_EQ(pairs, 1050);
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  setup_aircraft_specs();
  setup_building_specs();
  setup_weapon_specs();

  int craft = 0;
  for (int id = 0; id < UNIT_TYPE_COUNT; id++) {
    const unit_type& t = unit_types[id];
    if (!t.unit_class) continue;
    // buildings and defences set only their short name
    EXPECT_TRUE(found(t.short_name)) << "unit type " << id;
    for (const char* text : {t.name, t.description}) {
      if (text) {
        EXPECT_TRUE(found(text)) << "unit type " << id;
      }
    }
    // Only rows with both a name and a description count as craft; the minimum below keeps an
    // almost empty table from passing.
    if (t.name && t.description) craft++;
  }
  EXPECT_GT(craft, 150);

  int weapons = 0;
  for (int id = 0; id < WEAPON_TYPE_COUNT; id++) {
    const weapon_type& w = weapon_types[id];
    if (!w.weapon_class) continue;
    weapons++;
    EXPECT_TRUE(found(w.name)) << "weapon " << id;
    // the rows named by literals may leave a short name or description out
    for (const char* text : {w.short_name, w.description}) {
      if (text) {
        EXPECT_TRUE(found(text)) << "weapon " << id;
      }
    }
  }
  EXPECT_GT(weapons, 100);

  for (int i = 1; i <= 9; i++) EXPECT_TRUE(found(weapon_class_name(i))) << "class " << i;
  for (int i = 0; i < CONTROL_NAME_COUNT; i++) EXPECT_TRUE(found(control_name(i))) << "control " << i;
  // The masks mix single bits with groups: 15 is the low four bits, 240 the high four, 255 all
  // eight.
  for (int mask : {0, 3, 4, 15, 32, 64, 128, 240, 255}) EXPECT_TRUE(found(target_name(mask))) << "mask " << mask;
  for (int i = 0; i < ARMOR_NAME_COUNT; i++) EXPECT_TRUE(found(armor_name(i))) << "armour " << i;
  for (int i = 1; i <= 5; i++) EXPECT_TRUE(found(role_name(i))) << "role " << i;
  reset_catalogue();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GameReadsLanguage, ::testing::Values("lang_eng.dat", "lang_ger.dat"),
                         [](const auto& info) { return std::string(info.param).substr(5, 3); });

}  // namespace
