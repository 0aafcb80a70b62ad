/*
 * Runs each family's draw pass over one shared picture table, then packs the table in index order
 * into named bitmap objects.
 */
#include "sprites/sprites.h"

#include <cstdio>

#include "gen/generate.h"

namespace spr {

bool unused_entry(int i) {
  return i == 50 || i == 51 || (i >= 54 && i <= 57) || i == 64 || i == 95 || i == 96 || (i >= 134 && i <= 142) ||
         (i >= 259 && i <= 265) || (i >= 268 && i <= 270) || i == 514 || i == 515 || i == 636 || i == 649 || i == 651 ||
         i == 654 || i == 691;
}

std::vector<Image> all_sprites() {
  // Full size up front, because passes such as draw_weather assign straight to out[267]; an index
  // no pass touches stays 1x1.
  std::vector<Image> out(SPRITE_COUNT, Image(1, 1));
  draw_ground(out);
  draw_effects(out);
  draw_weather(out);
  draw_craft(out);
  draw_big_craft(out);
  draw_projectiles(out);
  return out;
}

}  // namespace spr

namespace gen {

bool make_sprites(const Context&, DataFile& sprites) {
  std::vector<spr::Image> pics = spr::all_sprites();
  sprites.clear();
  for (size_t i = 0; i < pics.size(); i++) {
    char name[32];
    // Zero-padded to three digits, so picture 7 becomes SPR_007.
    std::snprintf(name, sizeof name, "SPR_%03zu", i);
    sprites.push_back(bitmap_object(name, std::move(pics[i])));
  }
  return true;
}

}  // namespace gen
