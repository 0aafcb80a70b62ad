/*
 * Finds an icon's weapon by scanning the whole media table.
 */
#include "gfx/weapon_icons.h"

#include "catalogue/weapon_media.h"

namespace gen::gfx {

int weapon_of_icon(int index) {
  int best = -1;
  // Row order is irrelevant: ids 7 then 3 give 3.
  for (const media::weapon_media& m : media::weapon_media_table)
    if (m.icon == index && (best < 0 || m.id < best)) best = m.id;
  return best;
}

}  // namespace gen::gfx
