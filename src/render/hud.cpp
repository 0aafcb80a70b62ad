/*
 * Draws what lies over the match view: the clock, the two player panels, the names and bars at the
 * units, and the aim markers around a craft. It reads the match state without changing it and
 * turns the numbers into text, bars and colours. draw_gauge_bar serves both the panels and the
 * unit labels. Aim markers are worked out apart from being drawn: place_view_aim_markers stores
 * them once for a view, draw_aim_markers then only reads them in each band, and
 * forget_view_aim_markers ends their use.
 */
#include "render/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "world/match_state.h"
#include "platform/blend.h"
#include "render/draw_area.h"
#include "render/labels.h"
#include "render/turned_pictures.h"
#include "render/view_state.h"
#include "world/geometry.h"
#include "world/unit.h"

namespace {

FONT* gfx_font(int entry) {
  // An entry that is absent or not a font falls back to the library's built-in font, so callers
  // need no null check.
  return datafile_entry_ok(gfx_dat, entry, DAT_FONT) ? static_cast<FONT*>(gfx_dat[entry].dat) : font;
}

void sprite_at(BITMAP* bmp, BITMAP* pic, int x, int y) { draw_plain(bmp, pic, x, y, false); }
void trans_at(BITMAP* bmp, BITMAP* pic, int x, int y, int weight) {
  if (pic) fblend_trans(pic, bmp, x, y, weight);
}

// Mixed anew at each call, because makecol's result depends on the current colour depth.
int green() { return makecol(64, 255, 64); }
int yellow() { return makecol(255, 255, 64); }
int red() { return makecol(255, 64, 64); }

// Ammunition of a secondary slot: red when spent, yellow while cooling down, else green.
int ammo_colour(int ammo, int cooldown) {
  // Tested before the cooldown: an empty slot that is still cooling down shows red, not yellow.
  if (ammo <= 0) return red();
  return cooldown > 0 ? yellow() : green();
}

// The secondary weapon's picture pointing right, turned about (14, 0) and placed at (x, y).
void draw_secondary(BITMAP* bmp, const weapon_type* w, int x, int y) {
  if (!w || !w->sprite) return;
  // 64 of the library's 256 angle steps is a quarter turn clockwise.
  pivot_sprite(bmp, w->sprite, x, y, 14, 0, itofix(64));
}

void draw_bars(BITMAP* bmp, const unit* u, int bar_x, int heat_x) {
  const unit_type* t = u->type;
  const int white = makecol(255, 255, 255);
  if (t->unit_class & UNIT_HELI) draw_gauge_bar(bmp, bar_x, 65, u->collective, 48, white, t->max_collective, 1);
  draw_gauge_bar(bmp, bar_x, 8, u->hit_points, 48, white, t->hit_points, 1);
  draw_gauge_bar(bmp, bar_x, 27, u->shield, 48, white, t->shield, 1);
  // The extra tanks count towards the maximum, so they do not overfill the bar: 75 units of fuel
  // with 100 built in and 50 added fill 24 of the 48 pixels.
  draw_gauge_bar(bmp, bar_x, 46, u->fuel, 48, white, float(t->fuel) + u->tank_capacity, 1);
  // Style 0, as heat is bad when high: the bar turns yellow above 1000 and red above 1500.
  draw_gauge_bar(bmp, heat_x, 46, float(u->gun_heat), 104, white, 2000, 0);
}

// The nine damage letters; `all_slots` shows the four slot letters whatever the craft has.
void draw_damage_letters(BITMAP* bmp, const unit* u, int x0, bool all_slots) {
  static const char letters[] = "EATFGPPSS";
  // In the order of the components from COMP_PF1 on, which index this table after subtracting
  // COMP_PF1.
  static const uint8_t slot_bits[4] = {SLOT_PF1, SLOT_PF2, SLOT_SF1, SLOT_SF2};
  FONT* f = gfx_font(26);
  for (int i = 0; i < COMPONENT_COUNT; i++) {
    if (i == COMP_TURRETS && u->type->turret_count == 0) continue;
    if (i >= COMP_PF1 && !all_slots && !(u->type->slots & slot_bits[i - COMP_PF1])) continue;
    const int c = u->component[i] == 0 ? green() : u->component[i] == 1 ? yellow() : red();
    // The column follows from i, so a skipped letter leaves a gap and the others keep their
    // places.
    textprintf_ex(bmp, f, x0 + 10 * i, 64, c, -1, "%c", letters[i]);
  }
}

}  // namespace

void draw_gauge_bar(BITMAP* bmp, int x, int y, float value, float length, int colour, float max, int style) {
  // A maximum of 0 (the shield of a craft without one) gives an empty bar, not 0 / 0.
  float fill = max > 0 ? value / max * length : 0;
  // Both limits keep the bar inside its strip when the value is negative or above the maximum.
  if (fill < 0) fill = 0;
  if (fill > length) fill = length;
  if (style == 0 || style == 1) {
    int bright, dark;
    // Style 0 warns about a high value, style 1 about a low one. At length 48 in style 1, 20 of
    // 100 fills 9.6, below 12, and is red; 40 of 100 fills 19.2, below 24, and is yellow.
    const bool is_red = style == 0 ? fill > 0.75f * length : fill < 0.25f * length;
    const bool is_yellow = style == 0 ? fill > 0.5f * length : fill < 0.5f * length;
    // With nothing to measure the strip stays green, as 0 / 0 fails every test above.
    if (max > 0 && is_red) {
      bright = red();
      dark = makecol(128, 32, 32);
    } else if (max > 0 && is_yellow) {
      bright = yellow();
      dark = makecol(128, 128, 32);
    } else {
      bright = green();
      dark = makecol(32, 128, 32);
    }
    // The dark strip spans the whole length under the bright bar. It is one pixel wider than
    // `length` because rectfill includes both end columns: a full bar of 48 covers 49.
    fblend_rect_trans(bmp, x, y + 1, int(length + 1), 3, dark, 128);
    // Even a fill below one pixel draws one column, so a value just above 0 differs from an empty
    // bar.
    if (fill > 0) rectfill(bmp, x, y + 1, x + int(fill), y + 3, bright);
  } else if (fill > 0) {
    // Only the other styles use `colour`, and they draw no strip behind the bar.
    rectfill(bmp, x, y + 1, x + int(fill), y + 3, colour);
  }
}

void draw_centre_panel(BITMAP* bmp) {
  const int w = bmp->w;
  trans_at(bmp, catalogue_gfx_bitmap(55), w / 2 - 35, 0, 50);
  sprite_at(bmp, catalogue_gfx_bitmap(54), w / 2 - 34, 0);
  textprintf_centre_ex(bmp, gfx_font(186), w / 2, 3, makecol(255, 255, 255), -1, "%04d : %02d", int(clock_minutes),
                       int(clock_seconds));
}

void draw_player1_panel(BITMAP* bmp, const unit* u) {
  if (!u || !u->type) return;
  trans_at(bmp, catalogue_gfx_bitmap(51), 0, 0, 50);
  sprite_at(bmp, catalogue_gfx_bitmap(50), 0, 0);
  FONT* f = gfx_font(26);
  // Text colour -1 keeps a colour font's own colours; the second -1 leaves the background
  // untouched.
  textprintf_ex(bmp, f, 86, 7, -1, -1, "%d:%d", int(u->kills), int(u->losses));
  textprintf_ex(bmp, f, 153, 7, -1, -1, "%d/%d", int(u->chaff), int(u->flares));
  if (u->type->slots & SLOT_SF1) {
    draw_secondary(bmp, u->weapon[2], 140, 29);
    textprintf_ex(bmp, f, 122, 26, ammo_colour(u->ammo_sf1, u->cooldown[2]), -1, "% 4d", int(u->ammo_sf1));
  }
  if (u->type->slots & SLOT_SF2) {
    draw_secondary(bmp, u->weapon[3], 207, 29);
    textprintf_ex(bmp, f, 189, 26, ammo_colour(u->ammo_sf2, u->cooldown[3]), -1, "% 4d", int(u->ammo_sf2));
  }
  draw_bars(bmp, u, 31, 86);
  draw_damage_letters(bmp, u, 88, false);
}

// Positions count from the right edge of the bitmap, so the panel stays in the corner at any
// width.
void draw_player2_panel(BITMAP* bmp, const unit* u) {
  if (!u || !u->type) return;
  const int w = bmp->w;
  trans_at(bmp, catalogue_gfx_bitmap(53), w - 220, 0, 50);
  sprite_at(bmp, catalogue_gfx_bitmap(52), w - 217, 0);
  FONT* f = gfx_font(26);
  textprintf_ex(bmp, f, w - 211, 7, -1, -1, "% 10d", int(u->kills));
  textprintf_ex(bmp, f, w - 160, 7, -1, -1, "% 10d", int(u->losses));
  if (u->type->slots & SLOT_SF1) {
    draw_secondary(bmp, u->weapon[2], w - 159, 29);
    textprintf_ex(bmp, f, w - 175, 26, ammo_colour(u->ammo_sf1, u->cooldown[2]), -1, "% 4d", int(u->ammo_sf1));
  }
  if (u->type->slots & SLOT_SF2) {
    draw_secondary(bmp, u->weapon[3], w - 96, 29);
    textprintf_ex(bmp, f, w - 108, 26, ammo_colour(u->ammo_sf2, u->cooldown[3]), -1, "% 4d", int(u->ammo_sf2));
  }
  draw_bars(bmp, u, w - 52, w - 190);
  draw_damage_letters(bmp, u, w - 173, true);
}

void draw_hud_panels(BITMAP* bmp) {
  if (!bmp) return;
  draw_centre_panel(bmp);
  if (player1_unit && !player1_unit->ai_controlled) draw_player1_panel(bmp, player1_unit);
  if (player2_unit && !player2_unit->ai_controlled) draw_player2_panel(bmp, player2_unit);
}

void draw_unit_labels(BITMAP* bmp) {
  FONT* f = gfx_font(184);
  const int white = makecol(255, 255, 255);
  const int team_colour[2] = {makecol(50, 255, 50), makecol(255, 50, 50)};
  const int p1_colour = makecol(180, 180, 255), p2_colour = makecol(255, 255, 50);
  const draw_area area(bmp);
  const int th = text_height(f);
  for (const unit& u : units) {
    // A unit whose class has no bit in the low byte gets no label.
    if (u.state != UNIT_ACTIVE || !u.type || !(u.type->unit_class & 0xff)) continue;
    const bool air = u.type->unit_class & UNIT_ALL_AIR;
    const int sy = u.screen_y;
    // The label is centred on x. For ground units screen_x is taken as the left edge, so half the
    // picture's width is added.
    const int x = air ? u.screen_x : u.screen_x + (u.sprite ? u.sprite->w / 2 : 0);
    const int name_y = air ? sy - 54 : sy - 30;
    // The shield bar lies 4 rows lower for aircraft and 3 for others, and a bar ends 3 rows below
    // its y, so bar_y + 7 covers both cases.
    const int bar_y = air ? sy - 43 : sy - 15;
    // Rows from the name's top to the lower bar's bottom; the bars span x - 20 to x + 20.
    const int last_row = std::max(name_y + 1 + th, bar_y + 7);
    if (last_row < area.top || name_y > area.bottom) continue;  // above or below, however wide
    // The name is measured only when the bars miss the area, since it may be wider than they are.
    // A name 60 pixels wide gives a half of 32 and a box from x - 32 to x + 33.
    if (!area.meets(x - 20, name_y, x + 20, last_row)) {
      const char* name = u.type->short_name ? u.type->short_name : "";
      const int half = kept_text_length(f, name) / 2 + 2;
      if (!area.meets(x - half, name_y, x + 1 + half, name_y + 1 + th)) continue;
    }
    int colour = team_colour[u.team == 0 ? 0 : 1];
    // The player colours come after the team colour and override it.
    if (&u == player1_unit) colour = p1_colour;
    if (&u == player2_unit) colour = p2_colour;
    const char* name = u.type->short_name ? u.type->short_name : "";
    const bool shield = u.type->equipment & EQ_SHIELD;
    draw_shadowed_label(bmp, f, name, x, name_y, colour);
    draw_gauge_bar(bmp, x - 20, bar_y, u.hit_points, 40, white, u.type->hit_points, 1);
    if (shield) draw_gauge_bar(bmp, x - 20, air ? sy - 39 : sy - 12, u.shield, 40, white, u.type->shield, 1);
  }
}

namespace {

// One marker: a translucent back with a picture over it, and the in-range sign on top.
struct aim_marker {
  // `sign` is null when no in-range sign is to be drawn.
  BITMAP *back, *mark, *sign;
  int x, y;
};

// The markers around the craft, in drawing order: the aim point, then one for every enemy
// craft or large aircraft within reach (none during a radar outage). `ring` is the box of
// the ring's markers.
void place_aim_markers(const unit* u, std::vector<aim_marker>& out, int ring[4], const draw_area& view) {
  out.clear();
  auto place = [&](float wx, float wy, int& px, int& py) {
    // From world to view coordinates; the result is the picture's top left corner, 9 pixels left
    // of and above the point.
    px = int(wx - camera_x) - 9;
    py = int(wy - camera_y) - 9;
  };
  float a = u->angle;
  // A helicopter with facing 2 has its aim point on the opposite side of its angle.
  if ((u->type->unit_class & UNIT_HELI) && u->facing == 2) a += 180;
  const double rad = a * M_PI / 180.0;
  int px, py;
  // Angle 0 points up the screen and 90 to the right, hence the sine for x and the negative cosine
  // for y.
  place(float(u->x + 100 * std::sin(rad)), float(u->y - 100 * std::cos(rad)), px, py);
  out.push_back({catalogue_gfx_bitmap(u->team == 0 ? 23 : 24), catalogue_gfx_bitmap(u->team == 0 ? 18 : 19), nullptr,
                 px, py});

  ring[0] = ring[1] = 1, ring[2] = ring[3] = 0;  // none yet
  if (u->radar_outage != 0) return;
  BITMAP *craft_back = catalogue_gfx_bitmap(25), *craft_mark = catalogue_gfx_bitmap(20);
  BITMAP *big_back = catalogue_gfx_bitmap(21), *big_mark = catalogue_gfx_bitmap(17);
  BITMAP* in_range = catalogue_gfx_bitmap(22);
  // Every marker lies within 100 pixels of the craft: none shows when that ring is out of view.
  int mw = 0, mh = 0;
  for (BITMAP* m : {craft_back, craft_mark, big_back, big_mark, in_range})
    if (m) mw = std::max(mw, m->w), mh = std::max(mh, m->h);
  const int ux = int(u->x - camera_x) - 9, uy = int(u->y - camera_y) - 9;
  // The radius is 100; the 2 extra pixels absorb the cutting to whole numbers, and the largest
  // picture's size is added on the right and bottom.
  ring[0] = ux - 102, ring[1] = uy - 102, ring[2] = ux + 102 + mw, ring[3] = uy + 102 + mh;
  if (!view.meets(ring[0], ring[1], ring[2], ring[3])) return;  // drawn nowhere in the view
  const bool interceptor = u->type->ai_role == ROLE_INTERCEPTOR;
  // The two kinds of target sit on separate circles, which trade places for an interceptor.
  const float craft_r = interceptor ? 80.f : 100.f, big_r = interceptor ? 100.f : 80.f;
  for (const unit& e : units) {
    if (e.state != UNIT_ACTIVE || !e.type || e.team == u->team) continue;
    if (!(e.type->unit_class & (UNIT_HELI | UNIT_PLANE | UNIT_BIG))) continue;
    const int d = int(distance(u->x, u->y, e.x, e.y));
    // Whole distances from 101 to 2999 get a marker. Any nearer, the enemy would lie on or inside
    // the outer circle.
    if (d < 101 || d > 2999) continue;
    const double b = bearing_to(u->x, u->y, e.x, e.y) * M_PI / 180.0;
    if (e.type->unit_class & (UNIT_HELI | UNIT_PLANE)) {
      place(float(u->x + craft_r * std::sin(b)), float(u->y - craft_r * std::cos(b)), px, py);
      out.push_back({craft_back, craft_mark, nullptr, px, py});
    } else {
      place(float(u->x + big_r * std::sin(b)), float(u->y - big_r * std::cos(b)), px, py);
      const weapon_type* s1 = u->weapon[2];
      const weapon_type* s2 = u->weapon[3];
      // One secondary weapon that reaches is enough: at distance 600, ranges of 500 and 800 give
      // the sign. Empty slots are passed over.
      const bool reach = (s1 && d < s1->range) || (s2 && d < s2->range);
      out.push_back({big_back, big_mark, reach ? in_range : nullptr, px, py});
    }
  }
}

void draw_markers(BITMAP* bmp, const std::vector<aim_marker>& markers, const int ring[4]) {
  const draw_area area(bmp);
  for (size_t i = 0; i < markers.size(); i++) {
    // After the aim point, the ring's markers only where the ring meets the area.
    if (i == 1 && !area.meets(ring[0], ring[1], ring[2], ring[3])) return;
    const aim_marker& m = markers[i];
    trans_at(bmp, m.back, m.x, m.y, 80);
    sprite_at(bmp, m.mark, m.x, m.y);
    if (m.sign) sprite_at(bmp, m.sign, m.x, m.y);
  }
}

// Placed once for a banded view, for each player: every band draws from these.
struct placed_markers {
  const unit* u = nullptr;
  std::vector<aim_marker> markers;
  int ring[4] = {1, 1, 0, 0};
};
placed_markers placed[2];
// A plain flag without a lock, so it and `placed` may change only while no band is being drawn.
bool markers_placed = false;

}  // namespace

void place_view_aim_markers(BITMAP* view) {
  for (int i = 0; i < 2; i++) {
    const unit* p = i == 0 ? player1_unit : player2_unit;
    // A null unit matches no craft in draw_aim_markers, so markers left from an earlier view are
    // not drawn for it.
    placed[i].u = p && p->type ? p : nullptr;
    if (placed[i].u) place_aim_markers(p, placed[i].markers, placed[i].ring, draw_area(view));
  }
  markers_placed = true;
}

// Must follow the view the markers were placed for, or later calls would draw them at old
// positions. The vectors keep their memory for the next placing.
void forget_view_aim_markers() { markers_placed = false; }

void draw_aim_markers(BITMAP* bmp, const unit* u) {
  if (!bmp || !u || !u->type) return;
  if (markers_placed)
    for (const placed_markers& p : placed)
      if (p.u == u) {
        draw_markers(bmp, p.markers, p.ring);
        return;
      }
  // Without stored markers for this craft they are placed here, in local storage that no other
  // thread shares.
  std::vector<aim_marker> markers;
  int ring[4];
  place_aim_markers(u, markers, ring, draw_area(bmp));
  draw_markers(bmp, markers, ring);
}
