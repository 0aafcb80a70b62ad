// Which weapon each icon of gfx.dat 89-183 shows: the catalogue's media table decides, so the
// selection screen shows the picture drawn for the weapon in the slot.
#pragma once

namespace gen::gfx {

// The weapon drawn on icon `index`: the lowest id whose media row names it, or -1.
int weapon_of_icon(int index);

}  // namespace gen::gfx
