// The craft selection and weapon information screens under test, at 32 bits per pixel so that
// blended pixels can be checked exactly: a gfx.dat of plain coloured pictures, the library's
// font for the three fonts, a language table of the screens' own texts, and three craft of
// our own in the catalogue tables.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "frontend/frontend.h"
#include "services/services.h"
#include "services/temp_dir.h"
#include "ui/menu_fixture.h"

namespace selection_test {

using namespace menu_test;

// SetUp allocates one entry more than this, for the DAT_END terminator.
constexpr int GFX_ENTRIES = 196;

// The colour each gfx.dat picture is filled with: distinct for every entry.
inline int gfx_rgb(int entry, int channel) {
  // 37 shares no factor with 200, so the red channel alone already differs for entries 0 to 195.
  // Channels stay within 40 to 239: entry 7 gives red 259 % 200 + 40 = 99.
  const int rgb[3] = {(entry * 37) % 200 + 40, (entry * 91) % 200 + 40, (entry * 53) % 200 + 40};
  return rgb[channel];
}
// makecol packs for the current colour depth, so call this only after SetUp has chosen 32 bits.
inline int gfx_colour(int entry) { return makecol(gfx_rgb(entry, 0), gfx_rgb(entry, 1), gfx_rgb(entry, 2)); }

// Sizes matter to the pixel checks. The bar cells (83 to 86 and 88) are 3 wide, which leaves a
// one-pixel gap at the panel's step of 4.
inline int picture_width(int entry) {
  switch (entry) {
    case 4: case 11: return 17;
    case 7: return 119;
    case 42: return 20;
    case 56: return 217;
    case 0: return 30;
    case 1: case 2: case 3: return 8;
    case 83: case 84: case 85: case 86: case 88: return 3;
    default: return entry >= 27 && entry <= 35 ? 23 : entry >= 36 && entry <= 41 ? 60 : 10;
  }
}
// Keep the cases in step with picture_width. Entries 1 to 3 have no case here, so they are 8 by
// 10.
inline int picture_height(int entry) {
  switch (entry) {
    case 4: case 11: return 20;
    case 7: return 45;
    case 42: return 40;
    case 56: return 54;
    case 0: return 30;
    case 83: case 84: case 85: case 86: case 88: return 10;
    default: return entry >= 27 && entry <= 35 ? 17 : entry >= 36 && entry <= 41 ? 60 : 10;
  }
}

// Craft ids of the test catalogue, in plane_list order.
constexpr int CRAFT_A = 100;  // PF1, PF2, SF1, SF2
constexpr int CRAFT_B = 200;  // PF1 and the secondaries, no PF2
constexpr int CRAFT_C = 300;  // PF1 only; a shield
// Ids are chosen so that id % 250, the red of the weapon's icon, differs among these six: BOMB
// gives 51, ROCKET 53 and MISSILE 1.
constexpr int GUN_1 = 101, GUN_2 = 102, GUN_3 = 103, BOMB = 301, MISSILE = 501, ROCKET = 303;

// SetUp points the program's globals at pictures and tables made here, and TearDown detaches them
// before the pictures are freed. Panel tests call draw_panel once for a fresh menu, then
// craft_panel_draw directly after changing the craft.
class Selection : public MenuTest {
 protected:
  temp_dir dir;
  // gfx_dat points into this vector's storage, so tests may replace entries but must not resize
  // it.
  std::vector<DATAFILE> gfx;
  // Bitmaps that TearDown destroys. Never destroy one of them in a test, and never add
  // menu_buffer, which TearDown frees separately.
  std::vector<BITMAP*> owned;
  BITMAP* craft_sprite = nullptr;

  BITMAP* own(BITMAP* b) {
    owned.push_back(b);
    return b;
  }
  BITMAP* filled(int w, int h, int colour) {
    BITMAP* b = own(create_bitmap(w, h));
    clear_to_color(b, colour);
    return b;
  }

  // Packs the texts as alternating name and text lines, then loads them back through the program's
  // own reader.
  static void load_texts() {
    std::string file;
    const char* pairs[][2] = {
        {"EMPTY", "No weapon"},           {"FUEL_CAP_VALUE", "%.1f units"},
        {"ARMOR_VALUE", "%g HP, %s"},    {"ARMOR_SHIELD_VALUE", "%g HP (%s) + %g"},
        {"ARMOR_NONE", "none"},          {"ARMOR_LIGHT", "light"},
        {"ARMOR_MEDIUM", "medium"},      {"ARMOR_HEAVY", "heavy"},
        {"ROLE_FIGHTER", "Fighter"},     {"ROLE_GROUNDPOUND", "Attack"},
        {"WEAPON_POWER_VALUE", "%g hp"}, {"WEAPON_SPEED_VALUE", "%.0f px/s"},
        {"WEAPON_RATE_OF_FIRE_VALUE", "%.3g/s"}, {"WEAPON_RANGE_VALUE", "%d px"},
        {"WEAPON_HEAT_VALUE", "%d"},     {"SC_SHELL", "Gun"},
        {"CONTROL_UNGUIDED", "Unguided"}, {"OB_AIR", "Aircraft"},
        {"BACK", "Back"},                {"MAINMENU", "Main menu"},
    };
    for (const auto& p : pairs) file += std::string(p[0]) + "\n" + p[1] + "\n";
    write_packed("lang_test.dat", file, KESTRUM_DATAFILE_PASSWORD);
    // Allegro keeps one global packfile password, so it is set just for the load and cleared again
    // afterwards.
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    language_load("lang_test.dat");
    packfile_password(nullptr);
  }

  // Clears the record first, so fields not set here are zero; a test sets range, heat or sprite
  // itself when it needs them.
  static void set_weapon(int id, const char* name, int weapon_class, BITMAP* icon) {
    weapon_type& w = weapon_types[id];
    std::memset(&w, 0, sizeof w);
    w.id = int16_t(id);
    w.name = name;
    w.weapon_class = int16_t(weapon_class);
    w.icon = icon;
    w.belt_len = 1;
  }

  // The texts must be loaded before setup_weapon_names, which copies its entries from them.
  // Bitmaps are created here too, so the colour depth must already be set.
  void make_catalogue() {
    std::memset(unit_types, 0, sizeof unit_types);
    std::memset(weapon_types, 0, sizeof weapon_types);
    reset_catalogue();
    load_texts();
    setup_weapon_names();
    const struct {
      int id;
      const char* name;
      int weapon_class;
    } weapons[] = {{GUN_1, "Gun one", SC_SHELL},   {GUN_2, "Gun two", SC_SHELL},     {GUN_3, "Gun three", SC_SHELL},
                   {BOMB, "Bomb", SC_FREEFALL},    {MISSILE, "Missile", SC_HOMING}, {ROCKET, "Rocket", SC_UNGUIDED},
                   {WEAPON_EMPTY, "No weapon", SC_SPECIAL}};
    for (const auto& w : weapons) set_weapon(w.id, w.name, w.weapon_class, filled(8, 8, makecol(w.id % 250, 7, 9)));

    // A sprite whose nose (upper half) is blue and tail red: the panel turns it nose right.
    craft_sprite = filled(80, 80, makecol(200, 0, 0));
    // Rows 0 to 39 are the nose. After the turn the panel test finds blue at x 260 and red at x
    // 180.
    rectfill(craft_sprite, 0, 0, 79, 39, makecol(0, 0, 200));

    // The values give round results: speed 3.0 fills 12 thrust cells, turn rate 2.0 fills 22
    // agility cells, and fuel 600 reads as 100.0 units.
    unit_type& a = unit_types[CRAFT_A];
    a.name = "Alpha";
    a.description = "First craft";
    a.year = 1917;
    a.max_speed = 3.0f;
    a.max_turn_rate = 2.0f;
    a.fuel = 600;
    a.hit_points = 50;
    a.armour = ARMOR_LIGHT;
    a.ai_role = ROLE_FIGHTER;
    a.slots = SLOT_PF1 | SLOT_PF2 | SLOT_SF1 | SLOT_SF2;
    a.pf1_options[0] = GUN_1;
    a.pf1_options[1] = GUN_2;
    a.pf2_options[0] = GUN_3;
    a.hardpoints[0] = {BOMB, 4};
    a.hardpoints[1] = {ROCKET, 2};
    a.generation_mask = GEN_1;
    a.side_mask = SIDE_GERMANY;
    a.sprite = craft_sprite;
    a.unit_class = UNIT_PLANE;

    // Covers the limits and the ambiguous cases: a full thrust bar, an empty agility bar, two
    // generations and two sides. Bomb is the second hardpoint here but Alpha's first, so a kept
    // weapon must get a new list index.
    unit_type& b = unit_types[CRAFT_B];
    b.name = "Bravo";
    b.max_speed = 13.75f;
    b.max_turn_rate = 0.9f;
    b.fuel = 1000;
    b.hit_points = 80;
    b.armour = ARMOR_MEDIUM;
    b.ai_role = ROLE_GROUNDPOUND;
    b.slots = SLOT_PF1 | SLOT_SF1 | SLOT_SF2;
    b.pf1_options[0] = GUN_2;
    b.hardpoints[0] = {MISSILE, 2};
    b.hardpoints[1] = {BOMB, 1};
    b.generation_mask = GEN_2 | GEN_4;
    b.side_mask = SIDE_ENGLAND | SIDE_AMERICA;
    b.unit_class = UNIT_PLANE;

    // Leaves generation_mask and the hardpoints zero, for the panel without a generation and for a
    // craft without secondary slots.
    unit_type& c = unit_types[CRAFT_C];
    c.name = "Charlie";
    c.max_speed = 1.0f;
    c.max_turn_rate = 1.5f;
    c.fuel = 200;
    c.hit_points = 120;
    c.shield = 40;
    c.equipment = EQ_SHIELD;
    c.armour = ARMOR_HEAVY;
    c.slots = SLOT_PF1;
    c.pf1_options[0] = GUN_3;
    c.side_mask = SIDE_SF2;
    c.unit_class = UNIT_HELI;

    // player_setup.plane is an index into this list, not a craft id: plane 1 means Bravo, id 200.
    plane_list[0] = CRAFT_A;
    plane_list[1] = CRAFT_B;
    plane_list[2] = CRAFT_C;
    plane_count = 3;
  }

  // The name tables the weapon fill would make, from the loaded texts.
  static void setup_weapon_names() {
    // These entries are taken from the language loaded at the time of the call. A test that loads
    // another language file must call this again.
    weapon_class_names[SC_SHELL] = get_text("SC_SHELL");
    control_names[CONTROL_UNGUIDED] = get_text("CONTROL_UNGUIDED");
    target_names[OB_AIR] = get_text("OB_AIR");
    armor_names[ARMOR_NONE] = get_text("ARMOR_NONE");
    armor_names[ARMOR_LIGHT] = get_text("ARMOR_LIGHT");
    armor_names[ARMOR_MEDIUM] = get_text("ARMOR_MEDIUM");
    armor_names[ARMOR_HEAVY] = get_text("ARMOR_HEAVY");
    role_names[ROLE_FIGHTER] = get_text("ROLE_FIGHTER");
    role_names[ROLE_GROUNDPOUND] = get_text("ROLE_GROUNDPOUND");
  }

  void SetUp() override {
    // Must come first: create_bitmap and makecol both use the current depth, and blended values
    // are compared exactly.
    set_color_depth(32);
    MenuTest::SetUp();
    log_open("kestrum.log");
    gfx.assign(GFX_ENTRIES + 1, DATAFILE{});
    for (int i = 0; i < GFX_ENTRIES; ++i) {
      if (i == 184 || i == 186 || i == 187) {
        // The library's built-in font is shared and not ours to free, so these entries stay out of
        // `owned`.
        gfx[i] = {font, DAT_FONT, 0, nullptr};
        continue;
      }
      gfx[i] = {filled(picture_width(i), picture_height(i), gfx_colour(i)), DAT_BITMAP, 0, nullptr};
    }
    gfx[GFX_ENTRIES].type = DAT_END;
    gfx_dat = gfx.data();
    // Not put in `owned`, because a test may destroy it and put a larger buffer in its place.
    menu_buffer = create_bitmap(640, 480);
    title_image = filled(640, 480, makecol(30, 60, 90));
    make_catalogue();
    // Alpha, plane 0, with a weapon its lists offer in each slot, so the first draw has nothing to
    // repair.
    player1_setup = {};
    player1_setup.number = 1;
    player1_setup.weapon_pf1 = GUN_1;
    player1_setup.weapon_pf2 = GUN_3;
    player1_setup.weapon_sf1 = BOMB;
    player1_setup.weapon_sf2 = WEAPON_EMPTY;
    edited_setup = &player1_setup;
    for (auto& s : panel_selectors) s = nullptr;  // the widgets of a menu record gone with its test
    for (auto& b : panel_info_buttons) b = nullptr;
    keyboard_binding_screen = joystick_binding_screen = nullptr;
  }
  // Order matters: globals and tables let go of the pictures first, MenuTest::TearDown runs next,
  // and the bitmaps are destroyed after that.
  void TearDown() override {
    gfx_dat = nullptr;
    destroy_bitmap(menu_buffer);
    menu_buffer = nullptr;
    // Only detached here; the bitmap is in `owned` and is destroyed below.
    title_image = nullptr;
    edited_setup = nullptr;
    selection_background = nullptr;
    plane_count = 0;
    std::memset(unit_types, 0, sizeof unit_types);
    std::memset(weapon_types, 0, sizeof weapon_types);
    reset_catalogue();
    keyboard_binding_screen = joystick_binding_screen = nullptr;
    MenuTest::TearDown();
    for (BITMAP* b : owned) destroy_bitmap(b);
    set_color_depth(16);
    log_open("none.log");
  }

  // The panel as the screen draws it for player 1, with its widgets in `m`; the fixed part
  // is the plain title picture.
  void draw_panel(menu& m) {
    // The menu is wiped, so pointers to widgets of an earlier menu are dropped too. To test a
    // redraw in the same menu, call craft_panel_draw instead, which removes its previous widgets
    // itself.
    menu_clear(&m);
    for (auto& s : panel_selectors) s = nullptr;
    for (auto& b : panel_info_buttons) b = nullptr;
    gui_target = menu_buffer;
    // A separate copy, so drawing on the background cannot change title_image. Each call adds one
    // bitmap, freed in TearDown.
    selection_background = own(create_bitmap(640, 480));
    blit(title_image, selection_background, 0, 0, 0, 0, 640, 480);
    craft_panel_draw(&m);
  }

  // Relies on the null pointer that ends a label list; the marker itself is not copied.
  static std::vector<std::string> labels_of(const char* const* labels) {
    std::vector<std::string> out;
    for (int i = 0; labels[i]; ++i) out.push_back(labels[i]);
    return out;
  }
  // Unpacks to 0xRRGGBB whatever the pixel layout, for comparison with rgb_of: (16, 16, 203) is
  // 0x1010CB. A point outside the bitmap reads as -1, which unpacks to white.
  static int rgb(BITMAP* b, int x, int y) {
    const int c = getpixel(b, x, y);
    return getr(c) << 16 | getg(c) << 8 | getb(c);
  }
  static int rgb_of(int r, int g, int b) { return r << 16 | g << 8 | b; }
  // Matches a whole line, not a part of it, and reads the log again on each call.
  bool logged(const std::string& line) {
    for (const auto& l : read_lines("kestrum.log"))
      if (l == line) return true;
    return false;
  }
};

}  // namespace selection_test
