// What start-up does with the catalogue beyond the fills: the check of the data-file entries,
// the craft list, the shield pictures and the players' weapon choices.
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_internal.h"
#include "services/log.h"

namespace catalogue_detail {

namespace {
// Records a fault and returns false for the caller to pass on. bitmap() and sample() leave early
// once `ok` is false, so only the first fault gets here and is not overwritten. `fault` may be
// null when only the verdict is wanted.
bool report(entry_checker& c, const char* file, int entry, const char* need, const std::string& user) {
  c.ok = false;
  if (c.fault) *c.fault = datafile_fault{file, entry, need, user};
  return false;
}
}  // namespace

// Any file value other than FILE_GFX is looked up in sprites.dat.
bool entry_checker::bitmap(entry_file file, int entry, const std::string& user) {
  if (!ok) return false;
  const bool gfx = file == FILE_GFX;
  if (!(gfx ? catalogue_gfx_bitmap(entry) : catalogue_sprite(entry)))
    return report(*this, gfx ? "gfx.dat" : "sprites.dat", entry, "bitmap", user);
  return true;
}

bool entry_checker::sample(int entry, const std::string& user) {
  if (!ok) return false;
  if (!catalogue_sample(entry)) return report(*this, "sfx.dat", entry, "sample", user);
  return true;
}

}  // namespace catalogue_detail

// The three checks share one checker, so their order decides which fault is reported when there
// are several.
bool catalogue_check_datafiles(datafile_fault* fault) {
  catalogue_detail::entry_checker check;
  check.fault = fault;
  catalogue_detail::check_aircraft_entries(check);
  catalogue_detail::check_building_entries(check);
  catalogue_detail::check_weapon_entries(check);
  return check.ok;
}

// Starts from zero, so a second call rebuilds the list instead of extending it. At most 1000 ids
// are visited, which is the size of plane_list. `found` runs before the id is stored, so
// plane_count is then that craft's index.
void build_plane_list(void (*found)(const char* name)) {
  plane_count = 0;
  for (int id = 0; id < 1000; ++id) {
    const unit_type& t = unit_types[id];
    if (t.unit_class != UNIT_HELI && t.unit_class != UNIT_PLANE) continue;
    if (found) found(t.name ? t.name : "");
    plane_list[plane_count++] = id;
  }
}

void build_shield_overlays() {
  for (int id = 0; id < 1000; ++id) {
    unit_type& t = unit_types[id];
    // Later steps read the sprite's size and pixels, so the fills must have run first.
    if (!(t.equipment & EQ_SHIELD) || !t.sprite) continue;
    BITMAP* sprite = t.sprite;
    const int w = sprite->w, h = sprite->h;
    const int depth = bitmap_color_depth(sprite);
    const int sprite_mask = bitmap_mask_color(sprite);
    BITMAP* overlay = create_bitmap(w, h);
    // Out of memory costs only this type its overlay; the others are still tried.
    if (!overlay) continue;
    // Whatever neither pass paints stays transparent.
    clear_to_color(overlay, bitmap_mask_color(overlay));
    const int white = makecol(255, 255, 255);

    // A white fringe wherever two or more craft pixels are within two pixels.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Counts craft pixels in the 5 x 5 square around (x, y), clipped to the sprite. A lone
        // pixel gives 1 and gets no fringe. Craft pixels may turn white here too, so the blue pass
        // must come second.
        int count = 0;
        for (int sy = y - 2; sy <= y + 2; ++sy)
          for (int sx = x - 2; sx <= x + 2; ++sx)
            if (sx >= 0 && sy >= 0 && sx < w && sy < h && getpixel(sprite, sx, sy) != sprite_mask) ++count;
        if (count >= 2) putpixel(overlay, x, y, white);
      }
    }
    // The craft itself in blue, by its brightness.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int c = getpixel(sprite, x, y);
        if (c == sprite_mask) continue;
        // Read at the sprite's own depth, which may differ from the one makecol uses. Pure green
        // of 255 gives 153 and the colour (71, 71, 152).
        const float l = 0.3f * getr_depth(depth, c) + 0.6f * getg_depth(depth, c) + 0.1f * getb_depth(depth, c);
        putpixel(overlay, x, y, makecol(int(l / 256 * 120), int(l / 256 * 120), int(l / 256 * 255)));
      }
    }
    t.shield_overlay = overlay;
  }
}

weapon_choice read_weapon_choices(int player, int32_t& plane) {
  weapon_choice choice{WEAPON_EMPTY, WEAPON_EMPTY, WEAPON_EMPTY, WEAPON_EMPTY};
  if (plane < 0 || plane >= plane_count) {
    log_printf("- Player_%d_Plane %d is not known, taking 0", player, plane);
    plane = 0;
  }
  // With no craft listed, plane_list has no valid entry to read, so all four slots stay
  // WEAPON_EMPTY.
  if (plane_count == 0) return choice;
  const unit_type& t = unit_types[plane_list[plane]];

  // The three arrays run in parallel: index i means the same slot in each, so their order must
  // match.
  static const char* const slot_keys[4] = {"Primary_1", "Primary_2", "Secondary_1", "Secondary_2"};
  const weapon_type* defaults[4] = {t.default_pf1, t.default_pf2, t.default_sf1, t.default_sf2};
  int32_t* slots[4] = {&choice.pf1, &choice.pf2, &choice.sf1, &choice.sf2};
  for (int i = 0; i < 4; ++i) {
    const weapon_type* d = defaults[i];
    if (!d || d->id == WEAPON_EMPTY) continue;  // no default: the key is not read
    char key[32];
    // Gives for example "PL1_Secondary_2".
    std::snprintf(key, sizeof key, "PL%d_%s", player, slot_keys[i]);
    const int id = get_config_int("PLAYERS", key, d->id);
    // An id outside the table or naming no weapon would be read past or fire nothing.
    *slots[i] = id;
    if (!weapon_id_valid(id)) {
      log_printf("- %s %d is not known, taking %d", key, id, d->id);
      *slots[i] = d->id;
    }
  }
  return choice;
}
