// The weapon information dialog: one weapon's name, class, guidance, values, ammunition mix,
// description and picture, over the screen it was opened from.
#pragma once
#include <cstdint>
#include <string>

struct menu;
struct weapon_type;

// Shows the dialog until BACK or Esc, then brings back what was on the screen.
void show_weapon_info_screen(const weapon_type* weapon);
int32_t weapon_info_close(menu* m, int32_t id);

// The info buttons of the craft panel: the dialog for the weapon now in the slot of
// edited_setup. Each returns 0, so the selection screen stays.
int32_t weapon_info_primary1(menu* m, int32_t id);
int32_t weapon_info_primary2(menu* m, int32_t id);
int32_t weapon_info_secondary1(menu* m, int32_t id);
int32_t weapon_info_secondary2(menu* m, int32_t id);

// The value lines of the dialog, in its order: target, power, speed, rate of fire, armour
// penetration, range, heat.
constexpr int WEAPON_INFO_LINES = 7;
struct weapon_info_lines {
  std::string text[WEAPON_INFO_LINES];
};
weapon_info_lines weapon_info_values(const weapon_type& w);

// The gfx.dat icon of each of the 15 ammunition-mix places (-1: none drawn).
constexpr int AMMO_MIX_PLACES = 15;
struct ammo_mix {
  int icon[AMMO_MIX_PLACES];
};
ammo_mix weapon_ammo_mix(const weapon_type& w);
