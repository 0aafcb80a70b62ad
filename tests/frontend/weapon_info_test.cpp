// The weapon information dialog: its value lines, the ammunition mix of guns, its pixels and
// the screen it brings back.
#include "selection_fixture.h"

namespace {

using namespace selection_test;

class WeaponInfo : public Selection {
 protected:
  weapon_type& gun() {
    weapon_type& w = weapon_types[GUN_1];
    w.damage = 12.5f;
    w.speed = 5.0f;
    w.fire_interval = 6;
    w.range = 400;
    w.heat = 30;
    w.target_mask = OB_AIR;
    w.penetration = ARMOR_LIGHT;
    w.belt_len = 5;
    const int8_t belt[] = {0, 0, 0, 0, 1};
    std::memcpy(w.belt, belt, sizeof belt);
    return w;
  }
};

TEST_F(WeaponInfo, ValueLines) {
  EXPECT_EQ(weapon_info_values(gun()).text[0], "Aircraft");
  const weapon_info_lines v = weapon_info_values(gun());
  const char* want[] = {"Aircraft", "12.5 hp", "600 px/s", "10/s", "light", "400 px", "30"};
  for (int i = 0; i < WEAPON_INFO_LINES; ++i) EXPECT_EQ(v.text[i], want[i]) << i;

  // The empty weapon never fires: no rate; a mask without a name (ships) and an odd interval.
  weapon_type& empty = weapon_types[WEAPON_EMPTY];
  empty.target_mask = OB_NAVAL;
  EXPECT_EQ(weapon_info_values(empty).text[3], "-");
  EXPECT_EQ(weapon_info_values(empty).text[0], "");
  weapon_type& slow = gun();
  slow.fire_interval = 7;
  EXPECT_EQ(weapon_info_values(slow).text[3], "8.57/s");
}

TEST_F(WeaponInfo, AmmunitionMixRepeatsTheBelt) {
  const struct {
    int weapon_class, belt_len;
    int8_t belt[5];
    const char* icons;  // gfx.dat entry of each place, '.' for none
  } cases[] = {
      {SC_SHELL, 5, {0, 0, 0, 0, 1}, "111121111211112"},
      {SC_SHELL, 1, {2}, "333333333333333"},
      {SC_SHELL, 2, {1, 0}, "212121212121212"},
      {SC_SHELL, 3, {0, 7, 2}, "1.31.31.31.31.3"},  // an unknown kind draws nothing
      {SC_SHELL, 0, {0}, "..............."},        // a belt of no length shows nothing
      {SC_SHELL, 9, {0}, "..............."},
      {SC_HOMING, 1, {0}, "..............."},       // not a gun: the caption alone
  };
  for (const auto& c : cases) {
    weapon_type w = weapon_types[GUN_1];
    w.weapon_class = int16_t(c.weapon_class);
    w.belt_len = int16_t(c.belt_len);
    std::memcpy(w.belt, c.belt, sizeof c.belt);
    const ammo_mix mix = weapon_ammo_mix(w);
    std::string got;
    for (int icon : mix.icon) got += icon < 0 ? '.' : char('0' + icon);
    EXPECT_EQ(got, c.icons) << "class " << c.weapon_class << " length " << c.belt_len;
  }
}

TEST_F(WeaponInfo, DialogPixelsAndTheScreenBroughtBack) {
  weapon_type& w = gun();
  // A picture whose only solid part is a square around its pivot (40, 40).
  w.sprite = filled(80, 80, makecol(255, 0, 255));
  rectfill(w.sprite, 35, 35, 44, 44, makecol(0, 222, 0));
  clear_to_color(fake_screen, makecol(5, 6, 7));
  static BITMAP* shot;
  shot = own(create_bitmap(640, 480));
  on_poll = [] {
    static int n = 0;
    if (polls == 1) n = 0;
    if (n++ == 0) blit(fake_screen, shot, 0, 0, 0, 0, 640, 480);
  };
  gui_target = fake_screen;
  idle(2);
  press(KEY_ESC);
  poll_limit = 1000;
  show_weapon_info_screen(&w);
  EXPECT_GT(retraces, 0);
  EXPECT_EQ(gui_target, fake_screen);
  // Back as it was, all of it.
  EXPECT_EQ(getpixel(fake_screen, 0, 0), makecol(5, 6, 7));
  EXPECT_EQ(getpixel(fake_screen, 320, 240), makecol(5, 6, 7));
  EXPECT_EQ(getpixel(fake_screen, 639, 479), makecol(5, 6, 7));

  // The dialog over the title picture: box, areas, icons, frame, picture and BACK.
  EXPECT_EQ(rgb(shot, 50, 50), rgb_of(30, 60, 90));
  EXPECT_EQ(rgb(shot, 515, 300), rgb_of(7, 15, 22));  // an area inside the box
  EXPECT_EQ(rgb(shot, 530, 300), rgb_of(15, 30, 45));  // the box beside it
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(getpixel(shot, 272 + 10 * i, 280), gfx_colour(i % 5 == 4 ? 2 : 1)) << i;
  EXPECT_EQ(rgb(shot, 272 + 10 * 15, 280), rgb_of(7, 15, 22));
  EXPECT_EQ(getpixel(shot, 391, 110), gfx_colour(7));  // the frame's left column
  EXPECT_EQ(rgb(shot, 448, 157), rgb_of(0, 222, 0));   // the picture below the scan lines
  EXPECT_EQ(rgb(shot, 430, 157), rgb_of(7, 15, 22));   // masked parts of the picture
  // The frame (99, 77, 211) under the scan lines: black at weight 64, white at weight 16.
  EXPECT_EQ(rgb(shot, 448, 120), rgb_of(74, 58, 158));
  EXPECT_EQ(rgb(shot, 448, 121), rgb_of(109, 88, 214));
  EXPECT_EQ(getpixel(shot, 232, 413), makecol(0, 0, 120));  // BACK
}

TEST_F(WeaponInfo, EveryInfoButtonShowsItsSlotsWeapon) {
  static int shown_sprite_colour;
  // The empty weapon's dialog opens too, though it never fires.
  const int slots[4][2] = {{KEY_1, GUN_1}, {KEY_2, GUN_3}, {KEY_3, BOMB}, {KEY_4, WEAPON_EMPTY}};
  for (const auto& s : slots) weapon_types[s[1]].sprite = filled(80, 80, makecol(s[1] % 250, 100, 0));
  for (const auto& s : slots) {
    script.clear();
    shown_sprite_colour = -1;
    idle(2);
    press(s[0]);
    idle(2);
    press(KEY_ESC);
    idle(2);
    press(KEY_ESC);
    poll_limit = polls + 2000;
    on_poll = [] {
      const int c = getpixel(fake_screen, 448, 157);
      if (getg(c) == 100) shown_sprite_colour = c;
    };
    EXPECT_EQ(show_craft_selection_screen(&player1_setup), 1);
    EXPECT_EQ(shown_sprite_colour, makecol(s[1] % 250, 100, 0)) << "key " << s[0];
  }
}

}  // namespace
