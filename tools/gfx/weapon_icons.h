// Which weapon each icon of gfx.dat 89-183 shows. The fixed icons are the ones the weapon
// records name; the rest are our own choice and must agree with the catalogue's table.
#pragma once

namespace gen::gfx {

struct WeaponIcon {
  int icon;        // gfx.dat index
  int weapons[4];  // the weapon ids drawn by it (0 ends the list); the first one is drawn
};

extern const WeaponIcon kWeaponIcons[95];

// The icon of a weapon id, or -1 when the table gives it none.
int icon_of_weapon(int weapon);

}  // namespace gen::gfx
