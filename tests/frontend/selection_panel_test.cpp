// The craft panel: its weapon lists, the repairs its selectors make, its values and texts,
// and the pixels it draws.
#include "selection_fixture.h"

#include "frontend/front_data.h"

namespace {

using namespace selection_test;

TEST_F(Selection, WeaponListsHoldTheCraftsOptionsThenEmpty) {
  build_weapon_lists(CRAFT_A);
  EXPECT_EQ(labels_of(primary1_weapon_labels), (std::vector<std::string>{"Gun one", "Gun two", "No weapon"}));
  EXPECT_EQ(primary1_weapon_ids[0], GUN_1);
  EXPECT_EQ(primary1_weapon_ids[2], WEAPON_EMPTY);
  EXPECT_EQ(primary1_weapon_ids[3], 0);
  EXPECT_EQ(labels_of(primary2_weapon_labels), (std::vector<std::string>{"Gun three", "No weapon"}));
  EXPECT_EQ(labels_of(secondary_weapon_labels), (std::vector<std::string>{"4x Bomb", "2x Rocket", "No weapon"}));
  EXPECT_EQ(secondary_weapon_ids[1], ROCKET);
  EXPECT_EQ(secondary_weapon_ids[3], 0);

  // A craft with full lists: ten primaries and twenty hardpoints still end in EMPTY and the markers.
  unit_type& full = unit_types[CRAFT_C];
  for (int i = 0; i < MAX_PRIMARY_OPTIONS; ++i) full.pf2_options[i] = GUN_1;
  for (int i = 0; i < MAX_HARDPOINTS; ++i) full.hardpoints[i] = {MISSILE, int16_t(i + 1)};
  build_weapon_lists(CRAFT_C);
  EXPECT_EQ(labels_of(primary2_weapon_labels).size(), 11u);
  EXPECT_EQ(primary2_weapon_ids[10], WEAPON_EMPTY);
  EXPECT_EQ(primary2_weapon_labels[11], nullptr);
  EXPECT_EQ(labels_of(secondary_weapon_labels).size(), 21u);
  EXPECT_STREQ(secondary_weapon_labels[19], "20x Missile");
  EXPECT_EQ(secondary_weapon_ids[20], WEAPON_EMPTY);
  EXPECT_EQ(secondary_weapon_labels[21], nullptr);
}

TEST_F(Selection, SelectorsRepairWeaponsTheNewCraftLacks) {
  menu m;
  player1_setup.weapon_sf2 = 4711;  // outside every list
  draw_panel(m);
  EXPECT_EQ(player1_setup.weapon_pf1, GUN_1);
  EXPECT_EQ(player1_setup.weapon_pf2, GUN_3);
  EXPECT_EQ(player1_setup.weapon_sf1, BOMB);
  EXPECT_EQ(player1_setup.sf1_index, 0);
  EXPECT_EQ(player1_setup.weapon_sf2, BOMB);  // the list's first
  EXPECT_EQ(player1_setup.sf2_index, 0);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(panel_selectors[i], nullptr) << i;
    ASSERT_NE(panel_info_buttons[i], nullptr) << i;
  }
  EXPECT_EQ(panel_selectors[2]->x, 446);
  EXPECT_EQ(panel_selectors[2]->y, 295);
  EXPECT_EQ(panel_info_buttons[3]->y, 411);
  EXPECT_EQ(panel_info_buttons[3]->hotkey, KEY_4);
  EXPECT_EQ(panel_selectors[0]->changed, craft_panel_refresh);

  // Bravo offers neither Gun one nor a PF2 slot; Bomb is its second secondary.
  player1_setup.weapon_sf2 = WEAPON_EMPTY;
  player1_setup.plane = 1;
  craft_panel_draw(&m);
  EXPECT_EQ(player1_setup.weapon_pf1, GUN_2);
  EXPECT_EQ(player1_setup.weapon_pf2, GUN_3);  // kept: the slot is not there
  EXPECT_EQ(panel_selectors[1], nullptr);
  EXPECT_EQ(panel_info_buttons[1], nullptr);
  EXPECT_EQ(player1_setup.sf1_index, 1);
  EXPECT_EQ(player1_setup.sf2_index, 2);
  // Only the widgets of this draw are in the menu: seven of the last draw were removed.
  int selectors = 0, buttons = 0;
  for (int i = 1; i < MENU_SLOTS; ++i) {
    selectors += m.selectors[i].in_use;
    buttons += m.buttons[i].in_use;
  }
  EXPECT_EQ(selectors, 3);
  EXPECT_EQ(buttons, 3);
}

TEST_F(Selection, BarValuesAndTexts) {
  EXPECT_EQ(thrust_bar_value(CRAFT_A), 12);
  EXPECT_EQ(agility_bar_value(CRAFT_A), 22);
  EXPECT_EQ(thrust_bar_value(CRAFT_B), 55);  // 13.75 fills the bar
  EXPECT_EQ(agility_bar_value(CRAFT_B), 0);  // 0.9 leaves it empty
  unit_types[CRAFT_B].max_turn_rate = 0.5f;
  EXPECT_EQ(agility_bar_value(CRAFT_B), -8);
  unit_types[CRAFT_B].agility_extra_1 = 0.25f;
  EXPECT_EQ(agility_bar_value(CRAFT_B), 2);
  EXPECT_EQ(fuel_text(CRAFT_A), "100.0 units");
  EXPECT_EQ(fuel_text(CRAFT_B), "166.7 units");
  EXPECT_EQ(armour_text(CRAFT_A), "50 HP, light");
  EXPECT_EQ(armour_text(CRAFT_C), "120 HP (heavy) + 40");
}

TEST_F(Selection, ValueBarCellsByValue) {
  const struct {
    int value, filled_entry, cells;
  } cases[] = {{-3, 86, 0}, {0, 86, 0}, {1, 86, 1}, {14, 86, 14}, {15, 85, 15}, {24, 85, 24},
               {25, 88, 25}, {34, 88, 34}, {35, 84, 35}, {55, 84, 55}, {70, 84, 55}};
  for (const auto& c : cases) {
    clear_to_color(menu_buffer, makecol(1, 2, 3));
    draw_value_bar(c.value, 100, 50);
    for (int i = 0; i < 55; ++i) {
      const int want = gfx_colour(i < c.cells ? c.filled_entry : 83);
      EXPECT_EQ(getpixel(menu_buffer, 101 + 4 * i, 55), want) << "value " << c.value << " cell " << i;
      EXPECT_EQ(getpixel(menu_buffer, 103 + 4 * i, 55), makecol(1, 2, 3)) << "the gap after cell " << i;
    }
    EXPECT_EQ(getpixel(menu_buffer, 100 + 4 * 55, 55), makecol(1, 2, 3));
  }
}

TEST_F(Selection, PanelPixels) {
  const int title = rgb_of(30, 60, 90);
  menu m;
  draw_panel(m);
  // Thrust 12 cells and agility 22 cells.
  EXPECT_EQ(getpixel(menu_buffer, 141 + 4 * 11, 118), gfx_colour(86));
  EXPECT_EQ(getpixel(menu_buffer, 141 + 4 * 12, 118), gfx_colour(83));
  EXPECT_EQ(getpixel(menu_buffer, 141 + 4 * 21, 133), gfx_colour(85));
  EXPECT_EQ(getpixel(menu_buffer, 141 + 4 * 22, 133), gfx_colour(83));
  // Icon frames with the chosen weapons' icons in them.
  EXPECT_EQ(getpixel(menu_buffer, 546, 156), gfx_colour(7));
  EXPECT_EQ(getpixel(menu_buffer, 450, 130), makecol(GUN_1, 7, 9));
  EXPECT_EQ(getpixel(menu_buffer, 450, 225), makecol(GUN_3, 7, 9));
  EXPECT_EQ(getpixel(menu_buffer, 450, 320), makecol(BOMB % 250, 7, 9));
  EXPECT_EQ(getpixel(menu_buffer, 450, 415), makecol(WEAPON_EMPTY % 250, 7, 9));
  // Generation 1, one side: Germany.
  EXPECT_EQ(getpixel(menu_buffer, 45, 198), gfx_colour(36));
  EXPECT_EQ(getpixel(menu_buffer, 355, 90), gfx_colour(30));
  // The craft turned nose right under the scan lines: row 220 is tinted (white, weight 16),
  // row 195 shaded (black, weight 64).
  EXPECT_EQ(rgb(menu_buffer, 260, 220), rgb_of(16, 16, 203));
  EXPECT_EQ(rgb(menu_buffer, 180, 220), rgb_of(203, 16, 16));
  EXPECT_EQ(rgb(menu_buffer, 180, 195), rgb_of(150, 0, 0));
  // Clipped to the frame's inside: the picture would reach y 144 and 304.
  EXPECT_EQ(rgb(menu_buffer, 220, 193), title);
  EXPECT_EQ(rgb(menu_buffer, 220, 247), title);
  EXPECT_EQ(rgb(menu_buffer, 326, 220), rgb_of(44, 72, 100));  // tinted title picture

  // Bravo: generations 2 and 4 show the fourth; two sides show no side picture.
  player1_setup.plane = 1;
  craft_panel_draw(&m);
  EXPECT_EQ(getpixel(menu_buffer, 45, 198), gfx_colour(39));
  EXPECT_EQ(rgb(menu_buffer, 355, 90), title);
  EXPECT_EQ(getpixel(menu_buffer, 141 + 4 * 54, 118), gfx_colour(84));  // a full thrust bar
  EXPECT_EQ(getpixel(menu_buffer, 141, 133), gfx_colour(83));           // an empty agility bar
  EXPECT_EQ(rgb(menu_buffer, 450, 225), title);                         // no PF2 icon
  // Charlie: no generation, the second science-fiction side.
  player1_setup.plane = 2;
  craft_panel_draw(&m);
  EXPECT_EQ(getpixel(menu_buffer, 45, 198), gfx_colour(0));
  EXPECT_EQ(getpixel(menu_buffer, 355, 90), gfx_colour(33));
}

TEST_F(Selection, PanelLaidOutAtTheMenuOrigin) {
  menu_origin_x = 80;
  menu_origin_y = 60;
  destroy_bitmap(menu_buffer);
  menu_buffer = create_bitmap(800, 600);
  menu m;
  menu_clear(&m);
  gui_target = menu_buffer;
  clear_to_color(menu_buffer, makecol(30, 60, 90));
  craft_panel_draw(&m);
  EXPECT_EQ(panel_selectors[0]->x, 80 + 446);
  EXPECT_EQ(panel_info_buttons[0]->y, 60 + 126);
  EXPECT_EQ(getpixel(menu_buffer, 80 + 45, 60 + 198), gfx_colour(36));
  EXPECT_EQ(rgb(menu_buffer, 80 + 260, 60 + 220), rgb_of(16, 16, 203));
}

TEST_F(Selection, StartUpChecksThePicturesOfTheScreens) {
  static char text[] = "credits";
  gfx[16] = {text, DAT_DATA, long(sizeof text), nullptr};
  EXPECT_TRUE(front_entries_ok());
  gfx[42].type = DAT_FONT;
  EXPECT_FALSE(front_entries_ok());
  EXPECT_TRUE(logged("- gfx.dat entry 42 is missing or not a bitmap (info button)"));
}

}  // namespace
