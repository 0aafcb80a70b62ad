// Language texts used as formats: the check of each against the values the screens pass, the
// built-in formats that replace a misfit, and the game's own language files through both
// screens for every craft and weapon of the catalogue.
#include "selection_fixture.h"

namespace {

using namespace selection_test;

// A signature has one letter per value, in order: f for a floating-point number, d for an int, s
// for a string. "%d:%02d" fits "dd", and %% uses no value. Too few conversions are refused as well
// as too many, and so are %n, a * width, positional arguments, length modifiers and unfinished
// conversions.
TEST(FormatFits, ConversionsMustMatchTheValuesExactly) {
  const struct {
    const char* format;
    const char* signature;
    bool fits;
  } cases[] = {
      {"%.0f units", "f", true},     {"%g HP (%s) + %g", "fsf", true}, {"%d:%02d", "dd", true},
      {"%-8.3e%%", "f", true},       {"100%% %+5d", "d", true},         {"no values", "", true},
      {"", "", true},                {"%f", "", false},                 {"units", "f", false},
      {"%d", "f", false},            {"%s", "f", false},                {"%g %s", "sf", false},
      {"%f %f", "f", false},         {"%n%f", "f", false},              {"%*d", "d", false},
      {"%1$d", "d", false},          {"%ld", "d", false},               {"%Lf", "f", false},
      {"%hhd", "d", false},          {"50%", "", false},                {"%.2", "f", false},
      {"%q", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fits(c.format, c.signature), c.fits) << '"' << c.format << '"';
  // A null format is refused even with no values to print, whereas the empty string fits.
  EXPECT_FALSE(format_fits(nullptr, ""));
}

// Loads texts whose conversions do not match, then reads the values back in the built-in forms.
TEST_F(Selection, AMisfitTextGivesWayToTheBuiltInFormatAndIsLoggedOnce) {
  // Shield, power, speed and rate-of-fire formats and the medium and heavy armour names are left
  // out on purpose, to cover missing texts.
  write_packed("lang_bad.dat",
               "FUEL_CAP_VALUE\n%s litres\nARMOR_VALUE\n%g %s %n\nARMOR_NONE\nnone\nARMOR_LIGHT\nlight\n"
               "WEAPON_RANGE_VALUE\n%d px %d\nWEAPON_HEAT_VALUE\n%d heat\n",
               KESTRUM_DATAFILE_PASSWORD);
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  language_load("lang_bad.dat");
  packfile_password(nullptr);
  // The armour names still come from the file SetUp loaded, so they are taken again from this one.
  setup_weapon_names();
  // Fuel 600 gives 100, without the unit of the normal text. The second call must give the same
  // result without a second log line.
  EXPECT_EQ(fuel_text(CRAFT_A), "100");
  EXPECT_EQ(fuel_text(CRAFT_A), "100");
  EXPECT_EQ(armour_text(CRAFT_A), "50 (light)");
  // A missing text is no format either.
  EXPECT_EQ(armour_text(CRAFT_C), "120 (<STRING_NOT_FOUND>) + 40");
  // "%d px %d" wants two ints for one value, so the range falls back to a bare 250; "%d heat" fits
  // and is used.
  weapon_types[GUN_1].range = 250;
  weapon_types[GUN_1].heat = 4;
  const weapon_info_lines v = weapon_info_values(weapon_types[GUN_1]);
  EXPECT_EQ(v.text[5], "250");
  EXPECT_EQ(v.text[6], "4 heat");
  // Counts over the whole log, so a repeated message would raise the total: four named below, plus
  // power and speed. The missing rate-of-fire text adds none here.
  int misfits = 0;
  for (const auto& line : read_lines("kestrum.log")) misfits += line.find("does not fit") != std::string::npos;
  EXPECT_TRUE(logged("Language text FUEL_CAP_VALUE does not fit its values"));
  EXPECT_TRUE(logged("Language text ARMOR_VALUE does not fit its values"));
  EXPECT_TRUE(logged("Language text WEAPON_RANGE_VALUE does not fit its values"));
  EXPECT_TRUE(logged("Language text ARMOR_SHIELD_VALUE does not fit its values"));
  EXPECT_EQ(misfits, 6);  // and the two missing texts of power and speed
}

// The generated language files and the whole catalogue: every craft's panel and every
// weapon's dialog lines are drawn from texts that fit, and every list ends in EMPTY.
TEST_F(Selection, TheGamesTextsAndCatalogueThroughBothScreens) {
  // The tables are built again for each language after its file is loaded, replacing the three
  // test craft.
  for (const char* file : {"/lang_eng.dat", "/lang_ger.dat"}) {
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    ASSERT_GT(language_load((std::string(KESTRUM_CONTENT_DIR) + file).c_str()), 1000) << file;
    packfile_password(nullptr);
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    setup_aircraft_specs();
    setup_building_specs();
    setup_weapon_specs();
    build_plane_list();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(plane_count, 100);
    const char* formats[][2] = {{"FUEL_CAP_VALUE", "f"},     {"ARMOR_VALUE", "fs"},
                                {"ARMOR_SHIELD_VALUE", "fsf"}, {"WEAPON_POWER_VALUE", "f"},
                                {"WEAPON_SPEED_VALUE", "f"}, {"WEAPON_RATE_OF_FIRE_VALUE", "f"},
                                {"WEAPON_RANGE_VALUE", "d"}, {"WEAPON_HEAT_VALUE", "d"}};
    for (const auto& f : formats) EXPECT_TRUE(format_fits(get_text(f[0]), f[1])) << file << " " << f[0];
    menu m;
    menu_clear(&m);
    gui_target = menu_buffer;
    for (int plane = 0; plane < plane_count; ++plane) {
      player1_setup.plane = plane;
      // 0 ends the id lists and so is never an option; the draw must replace it with the first
      // weapon of each slot the craft has.
      player1_setup.weapon_pf1 = player1_setup.weapon_pf2 = player1_setup.weapon_sf1 = player1_setup.weapon_sf2 = 0;
      craft_panel_draw(&m);
      const unit_type& t = unit_types[plane_list[plane]];
      // Both secondary slots choose from the same list.
      const int32_t* lists[4] = {primary1_weapon_ids, primary2_weapon_ids, secondary_weapon_ids, secondary_weapon_ids};
      // Read after the draw, so these are the repaired choices.
      const int32_t weapons[4] = {player1_setup.weapon_pf1, player1_setup.weapon_pf2, player1_setup.weapon_sf1,
                                  player1_setup.weapon_sf2};
      for (int slot = 0; slot < 4; ++slot) {
        // Slot bits run in the order of the lists, PF1 as bit 0 to SF2 as bit 3. A missing slot
        // keeps its 0 and is skipped.
        if (!(t.slots & (1 << slot))) continue;
        EXPECT_EQ(weapons[slot], lists[slot][0]) << t.name << " slot " << slot;
        int n = 0;
        while (lists[slot][n]) ++n;
        EXPECT_EQ(lists[slot][n - 1], WEAPON_EMPTY);
      }
      // Stops before the last label, which is EMPTY and has no count; the others start with one,
      // as in "4x Bomb".
      for (int i = 0; secondary_weapon_labels[i + 1]; ++i) EXPECT_NE(std::strstr(secondary_weapon_labels[i], "x "), nullptr);
      // A missing armour name would show up inside a format that fits, so the finished text is
      // searched too.
      for (const std::string& text : {fuel_text(plane_list[plane]), armour_text(plane_list[plane])})
        EXPECT_EQ(text.find("STRING_NOT_FOUND"), std::string::npos) << t.name << ": " << text;
    }
    for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
      if (!weapon_id_valid(id)) continue;
      const weapon_info_lines v = weapon_info_values(weapon_types[id]);
      for (const std::string& line : v.text) EXPECT_EQ(line.find("STRING_NOT_FOUND"), std::string::npos) << id;
    }
  }
}

}  // namespace
