/*
 * Draws the units, projectiles, effects, clouds and lightning of the world into a view. A world
 * position less camera_x, camera_y gives the place in the view; what lies too far outside game_w
 * by game_h is skipped, and the rest goes out as plain, turned or mirrored pictures and simple
 * shapes. Outside a band, the unit, projectile, background effect and particle code stores view
 * positions as it goes. For a banded view, store_view_positions must run first with the camera
 * already placed: it fills the positions and lists the units and effects that may show, and the
 * bands then only read both.
 */
#include "render/world_draw.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "world/match_state.h"
#include "platform/blend.h"
#include "render/bands.h"
#include "render/draw_area.h"
#include "render/labels.h"
#include "render/turned_pictures.h"
#include "render/view_state.h"
#include "services/config.h"
#include "world/effects.h"
#include "world/projectiles.h"
#include "world/unit.h"
#include "world/weather.h"

namespace {

// Degrees to the library's 256-unit turn in 16.16 fixed point.
fixed turn(float degrees) { return ftofix(double(degrees) * 0.7111111111); }
// 128 of the 256 units, so 180 degrees. Added to a mirrored picture's angle it gives the mirror
// image about the other axis.
const fixed HALF_TURN = itofix(128);

// A missing picture counts as size 0, so centring and culling work without a test of their own.
int width_of(const BITMAP* b) { return b ? b->w : 0; }
int height_of(const BITMAP* b) { return b ? b->h : 0; }

// The point (cx, cy) of the picture lands on (x, y) of the view and the picture turns about it.
void pivot(BITMAP* bmp, BITMAP* s, int x, int y, int cx, int cy, fixed a) {
  draw_turned(bmp, s, x, y, cx, cy, a, false);
}
void pivot_mirrored(BITMAP* bmp, BITMAP* s, int x, int y, int cx, int cy, fixed a) {
  draw_turned(bmp, s, x, y, cx, cy, a, true);
}
void sprite(BITMAP* bmp, BITMAP* s, int x, int y) { draw_plain(bmp, s, x, y, false); }

// The culling box of projectiles and effects: the whole game area, a margin above and left.
bool in_area(int x, int y, int margin) { return x >= -margin && y >= -margin && x <= game_w && y <= game_h; }

// A wreck replaces the whole object, so a destroyed one shows no mounted weapons. screen_x,
// screen_y is the top-left corner here, not the centre.
void draw_ground_object(BITMAP* bmp, const unit& u) {
  if (u.state == UNIT_DESTROYED) {
    sprite(bmp, u.type->wreck_sprite, u.screen_x, u.screen_y);
    return;
  }
  sprite(bmp, u.sprite, u.screen_x, u.screen_y);
  draw_mounted_weapons(bmp, &u);
}

// Positioned by its top-left corner. An active ship is drawn upright with its weapons; a dying one
// turns about its middle without them, so half the size is added to the corner to find that point.
// In other states nothing is drawn.
void draw_ship(BITMAP* bmp, const unit& u) {
  if (u.state == UNIT_ACTIVE) {
    sprite(bmp, u.sprite, u.screen_x, u.screen_y);
    draw_mounted_weapons(bmp, &u);
  } else if (u.state == UNIT_DYING && u.sprite) {
    const int w = u.sprite->w, h = u.sprite->h;
    pivot(bmp, u.sprite, u.screen_x + w / 2, u.screen_y + h / 2, w / 2, h / 2, turn(u.angle));
  }
}

// Positioned by its centre. The offset comes from u.sprite even while the shield overlay is shown,
// so the overlay starts at the same corner as the normal picture. Any facing but 0 and 1 leaves
// out the body, yet the weapons are still drawn.
void draw_big_aircraft(BITMAP* bmp, const unit& u) {
  if (u.state == UNIT_DESTROYED) return;
  BITMAP* p = u.shield_flash ? u.type->shield_overlay : u.type->sprite;
  const int x = u.screen_x - width_of(u.sprite) / 2, y = u.screen_y - height_of(u.sprite) / 2;
  if (p && u.facing == 0) draw_plain(bmp, p, x, y, false);
  if (p && u.facing == 1) draw_plain(bmp, p, x, y, true);
  draw_mounted_weapons(bmp, &u);
}

// The position is the point (40, 40) of the picture, about which the craft turns. Drawing order
// matters: the flame goes first so that the hull covers its root, then the weapons, and last the
// radar warning picture, which does not turn with the craft.
void draw_craft(BITMAP* bmp, const unit& u) {
  if (u.state == UNIT_DESTROYED) return;
  BITMAP* p = u.shield_flash ? u.type->shield_overlay : u.sprite;
  const int sx = u.screen_x, sy = u.screen_y;
  if (u.boosting && u.flame_sprite) {
    // With thrust vectoring the flame swings against the turn: at angle 90 and turn_rate 2 it is
    // drawn at 90 - 20 = 70 degrees.
    const float flame = (u.type->equipment & EQ_THRUST_VECTORING) ? u.angle - 10 * u.turn_rate : u.angle;
    const int fx = int(sx + u.mount[MOUNT_ENGINE].x), fy = int(sy + u.mount[MOUNT_ENGINE].y);
    if (u.facing == 0) pivot(bmp, u.flame_sprite, fx, fy, 6, 0, turn(flame));
    if (u.facing == 1) pivot(bmp, u.flame_sprite, fx, fy, 7, 0, turn(flame));
    if (u.facing == 2) pivot_mirrored(bmp, u.flame_sprite, fx, fy, 6, 0, turn(flame) + HALF_TURN);
  }
  // The three facings share one picture: as it is, mirrored with a half turn, or mirrored alone.
  // The last two are mirror images about axes at right angles to each other.
  if (u.facing == 0) pivot(bmp, p, sx, sy, 40, 40, turn(u.angle));
  if (u.facing == 1) pivot_mirrored(bmp, p, sx, sy, 40, 40, turn(u.angle) + HALF_TURN);
  if (u.facing == 2) pivot_mirrored(bmp, p, sx, sy, 40, 40, turn(u.angle));
  draw_mounted_weapons(bmp, &u);
  if (u.radar_warning == 1) sprite(bmp, catalogue_gfx_bitmap(58), sx - 40, sy - 40);
  if (u.radar_warning == 2) sprite(bmp, catalogue_gfx_bitmap(59), sx - 40, sy - 40);
}

void draw_decoy(BITMAP* bmp, const unit& u) {
  if (u.sprite) draw_plain(bmp, u.sprite, u.screen_x - u.sprite->w / 2, u.screen_y - u.sprite->h / 2, false);
}

// The players are tested before the team, so their own colours win over the team colour. The null
// test comes first because a missing owner would otherwise match a player pointer that is null
// too; without an owner the result is the last colour.
int shooter_colour(const unit* owner) {
  if (owner && owner == player1_unit) return makecol(180, 180, 255);
  if (owner && owner == player2_unit) return makecol(255, 255, 50);
  if (owner && owner->team == 0) return makecol(50, 255, 50);
  return makecol(255, 50, 50);
}

// Both pictures hang on the same point, the exhaust by its row 1 and the body by its row 50, so
// the exhaust stays at the tail at any angle. The body is drawn second and covers the joint.
void draw_rocket(BITMAP* bmp, const projectile& p, fixed a) {
  pivot(bmp, p.exhaust_sprite, p.screen_x, p.screen_y, 14, 1, a);
  pivot(bmp, p.sprite, p.screen_x, p.screen_y, 14, 50, a);
}

// Picks picture and turning point by weapon class; p.weapon must not be null, which
// draw_projectiles checks. Classes without a case draw nothing.
void draw_projectile(BITMAP* bmp, const projectile& p) {
  const weapon_type* w = p.weapon;
  const fixed a = turn(p.angle);
  switch (w->weapon_class) {
    case SC_SHELL: case SC_FLAK: case SC_SHIP_SHELL: {
      // Show_Shots hides only these three classes; bombs, rockets and torpedoes are drawn whatever
      // its value.
      if (!Show_Shots) break;
      // belt_kind 1 and 2 choose the second and third picture. A weapon without that picture falls
      // back to its first one.
      BITMAP* pic = p.belt_kind == 1 ? w->sprite_2 : p.belt_kind == 2 ? w->sprite_3 : w->sprite;
      pivot(bmp, pic ? pic : w->sprite, p.screen_x, p.screen_y, 15, 35, a);
      break;
    }
    case SC_FREEFALL: case SC_HOMING_FREEFALL: case SC_FREEFALL_CLUSTER:
      pivot(bmp, p.sprite, p.screen_x, p.screen_y, 14, 37, a);
      break;
    case SC_HOMING: {
      // Uses the library's own font as long as widget_font is not set.
      FONT* f = widget_font ? widget_font : font;
      const char* label = w->short_name ? w->short_name : "";
      draw_shadowed_label(bmp, f, label, p.screen_x, p.screen_y - 34, shooter_colour(p.owner));
      draw_rocket(bmp, p, a);
      break;
    }
    case SC_UNGUIDED: draw_rocket(bmp, p, a); break;
    case SC_TORPEDO:
      // In other phases the torpedo stays in the world but is not drawn.
      if (p.phase == 1) pivot(bmp, p.sprite, p.screen_x, p.screen_y, 14, 50, a);
      break;
    default: break;
  }
}

// The view positions the layers store on the world's objects: stored before a banded view
// by store_view_positions, so that the bands only read them.
bool storing() { return drawing_band() < 0; }

// The difference is cut toward zero before it is narrowed to 16 bits: x 100.2 under a camera at
// 101 gives -0.8 and is stored as 0.
void store_view_position(effect* e) {
  e->screen_x = int16_t(int(e->x - camera_x));
  e->screen_y = int16_t(int(e->y - camera_y));
}

void store_view_position(unit& u) {
  u.screen_x = int16_t(int(u.x - camera_x));
  u.screen_y = int16_t(int(u.y - camera_y));
}

void store_view_position(projectile& p) {
  p.screen_x = int16_t(int(p.x - camera_x));
  p.screen_y = int16_t(int(p.y - camera_y));
}

// Units of every class the two unit layers draw.
constexpr int UNIT_LAYER_CLASSES = 0xf0 | 0x1f0f;

// Whether some particle of the effect may lie within the culling area (a pixel of slack for
// the cut toward zero).
// The effects' records lie kilobytes apart and are cold after the tick: each walk asks for
// the records a few places ahead while it works on this one.
constexpr int EFFECTS_AHEAD = 8;
// Keeps a pointer EFFECTS_AHEAD places in front of the walk: the constructor asks for the first
// records, and each next() for one more. The list must end with a null, where the pointer stops. A
// walk over part of a list may ask for records beyond its part, which costs a hint but changes no
// data.
struct effect_walk {
  effect** ahead;
  explicit effect_walk(effect** list) : ahead(list) {
    for (int i = 0; i < EFFECTS_AHEAD && *ahead; i++) fetch(*ahead++);
  }
  // Two requests, since the position and the kind may lie in different cache lines of the record.
  static void fetch(const effect* e) {
    __builtin_prefetch(&e->x);
    __builtin_prefetch(&e->kind);
  }
  void next() {
    if (*ahead) fetch(*ahead++);
  }
};

// The index is the distance from the start of effects, so e must be an element of that table and
// not a copy. The limit of -102 is the margin of 100 used for particles plus 2 of slack: a box
// whose right edge is at 50 under a camera at 150 gives -100 and is kept.
bool particles_near_view(const effect& e) {
  const particle_box& b = effect_particle_boxes[&e - effects];
  return b.x1 - camera_x >= -102 && b.y1 - camera_y >= -102 && b.x0 - camera_x <= game_w + 2 &&
         b.y0 - camera_y <= game_h + 2;
}

// The kinds whose particles are plain dots in their own colour. Kind 36 has particles too, but
// draws them as pictures, so draws_particles names it separately.
bool dot_particles(const effect& e) {
  return e.kind == 19 || e.kind == 42 || e.kind == 43 || e.kind == 47 || e.kind == 48 || e.kind == 52;
}

bool draws_particles(const effect& e) {
  return (dot_particles(e) || e.kind == 36) && e.particle_count > 0 && particles_near_view(e);
}

// Does for a banded view what draw_particles does itself otherwise: every active particle gets its
// position, even one outside the view.
void store_particle_positions(effect& e) {
  for (int i = 0; i < e.particle_count; i++) {
    particle& p = e.particles[i];
    if (!p.active) continue;
    p.screen_x = p.x - camera_x;
    p.screen_y = p.y - camera_y;
  }
}

// The particles' view positions are written for the effects whose particles come near it.
void draw_particles(BITMAP* bmp, effect& e) {
  if (!draws_particles(e)) return;
  const bool dots = dot_particles(e), store = storing();
  // A particle draws from its own row down, a dot two rows at most: one wholly above or below
  // the rows drawn here (a band's) is passed over before the library would clip it away, and
  // so is an effect whose particles all lie below them (their box bounds them).
  const draw_area area(bmp);
  const int top = area.top, bottom = area.bottom + 1;  // bottom: the first row not drawn
  // Only for bands: when the positions are still to be stored, the loop must run even if nothing
  // will show.
  if (!store && int(effect_particle_boxes[&e - effects].y0 - camera_y) >= bottom) return;
  for (int i = 0; i < e.particle_count; i++) {
    particle& p = e.particles[i];
    if (!p.active) continue;
    const float px = p.x - camera_x, py = p.y - camera_y;
    // Stored before the culling tests, so that particles outside the view get a current position
    // as well.
    if (store) p.screen_x = px, p.screen_y = py;
    const int x = int(px), y = int(py);
    if (!in_area(x, y, 100)) continue;
    // A dot at row 40 covers rows 40 and 41. With the first drawn row at 42, 40 + 2 <= 42 holds
    // and it is skipped. A particle without a picture counts as height 0.
    if (y >= bottom || y + (dots ? 2 : p.sprite ? p.sprite->h : 0) <= top) continue;
    if (!dots)
      sprite(bmp, p.sprite, x, y);
    else if (p.life <= 10)
      putpixel(bmp, x, y, p.colour);
    else
      rect(bmp, x, y, x + 1, y + 1, p.colour);
  }
}

void draw_segment(BITMAP* bmp, const lightning_segment* s, int ox, int oy, int white) {
  line(bmp, s->x1 + ox, s->y1 + oy, s->x2 + ox, s->y2 + oy, white);
}

// Follows the chain of next from s, which may be null. Of each twig only the first segment is
// drawn, not what follows it.
void draw_branch(BITMAP* bmp, const lightning_segment* s, int ox, int oy, int white) {
  for (; s; s = s->next) {
    draw_segment(bmp, s, ox, oy, white);
    if (s->branch_left) draw_segment(bmp, s->branch_left, ox, oy, white);  // its twig
  }
}

}  // namespace

namespace {
// What may show in the current banded view, in drawing order, listed while its positions are
// stored: the bands walk these instead of every unit and effect of the world.
std::vector<unit*> view_units;
// The pointers lead into the world's own records and the selection fits one camera, so both lists
// are refilled by each store_view_positions.
std::vector<effect*> view_effects;

// Reads the stored view position, so that must be current. The slack is a whole picture size on
// each side, since the position is the corner for some classes and the centre for others: a
// picture 80 wide passes from -80 to game_w + 80.
bool unit_in_view(const unit& u) {
  const int w = width_of(u.type->sprite), h = height_of(u.type->sprite);
  const int sx = u.screen_x, sy = u.screen_y;
  return !(sx < -w || sy < -h || sx > game_w + w || sy > game_h + h);
}

// With store set, the position is written before any culling; otherwise it must have been stored
// already. State and type are tested first, since free slots and units without a type have nothing
// to look up.
void draw_unit(BITMAP* bmp, unit& u, int class_mask, bool store) {
  if (u.state == UNIT_FREE || !u.type) return;
  const int cls = u.type->unit_class;
  if (!(cls & class_mask)) return;
  if (store) store_view_position(u);
  const int sx = u.screen_x, sy = u.screen_y;
  if (!unit_in_view(u)) {
    // A wreck can be larger than the unit's normal picture. With a picture 100 wide and a wreck
    // 200 wide at -150, the first test fails, though 50 columns of the wreck still show.
    if (u.state == UNIT_DESTROYED && (cls & (UNIT_RADAR | UNIT_DEFENSE | UNIT_GROUND))) {
      BITMAP* wreck = u.type->wreck_sprite;
      if (wreck && sx >= -wreck->w && sy >= -wreck->h && sx <= game_w && sy <= game_h)
        draw_plain(bmp, wreck, sx, sy, false);
    }
    return;
  }
  // Only the class bits asked for decide how the unit is drawn, and the first matching group wins.
  const int shown = cls & class_mask;
  if (shown & (UNIT_RADAR | UNIT_DEFENSE | UNIT_GROUND))
    draw_ground_object(bmp, u);
  else if (shown & UNIT_ALL_NAVAL)
    draw_ship(bmp, u);
  else if (shown & UNIT_BIG)
    draw_big_aircraft(bmp, u);
  else if (shown & (UNIT_HELI | UNIT_PLANE))
    draw_craft(bmp, u);
  else if (shown & UNIT_DECOY)
    draw_decoy(bmp, u);
}

// Whether either effect layer may draw something of the effect in this view.
bool effect_may_show(const effect& e) {
  // One test for each way an effect can show: the background layer culls by the stored position,
  // the foreground layer by a fresh one, and particles may be in view while their effect is not.
  // The stored position must therefore be set before the call.
  return in_area(e.screen_x, e.screen_y, 100) || in_area(int(e.x - camera_x), int(e.y - camera_y), 100) ||
         draws_particles(e);
}

// The effects a layer walks: those listed for the banded view, else the whole draw list.
template <typename F>
void for_each_drawn_effect(F draw) {
  // Inside a band the listed effects are enough; they keep the order of effect_draw_list, so
  // overlaps look the same either way.
  if (!storing()) {
    for (effect* e : view_effects) draw(*e);
    return;
  }
  effect_walk walk(effect_draw_list);
  for (effect** it = effect_draw_list; *it; ++it) {
    walk.next();
    draw(**it);
  }
}
}  // namespace

// Must finish before the first band draws, since it rewrites the positions and both lists.
void store_view_positions(const std::function<void()>& beside) {
  // In parts side by side, each over its own share of the tables in their order, the lists
  // joined in that order afterwards; `beside` is one more part of its own.
  static std::vector<unit*> part_units[MOST_BANDS];
  // Static so that the vectors keep their memory from frame to frame. They are shared by all
  // calls, so two calls must not run at once.
  static std::vector<effect*> part_effects[MOST_BANDS];
  int effect_count = 0;
  while (effect_draw_list[effect_count]) effect_count++;
  // One place below MOST_BANDS is kept free for `beside`, so parts + 1 never exceeds it.
  const int parts = std::clamp(view_bands(), 1, MOST_BANDS - 1);
  auto store_part = [&](int k) {
    // Neighbouring shares meet without gap or overlap, because one part's end is the next one's
    // start: 10 items in 3 parts give 0-3, 3-6 and 6-10.
    auto share = [&](int n, int& from, int& to) { from = n * k / parts, to = n * (k + 1) / parts; };
    int from, to;
    std::vector<unit*>& listed_units = part_units[k];
    listed_units.clear();
    share(UNIT_COUNT - 1, from, to);
    // With 11 slots and 3 parts, the parts take slots 10-8, 7-5 and 4-1. Slot 0 is left out, as in
    // draw_units.
    for (int i = UNIT_COUNT - 1 - from; i > UNIT_COUNT - 1 - to; i--) {  // from the last unit down to 1
      unit& u = units[i];
      if (u.state == UNIT_FREE || !u.type || !(u.type->unit_class & UNIT_LAYER_CLASSES)) continue;
      store_view_position(u);
      // Destroyed units are listed wherever they are, because a wreck may reach into view when the
      // normal picture does not; draw_unit makes the final test.
      if (u.state == UNIT_DESTROYED || unit_in_view(u)) listed_units.push_back(&u);
    }
    share(PROJECTILE_COUNT, from, to);
    for (int i = from; i < to; i++)
      if (projectiles[i].active) store_view_position(projectiles[i]);
    std::vector<effect*>& listed_effects = part_effects[k];
    listed_effects.clear();
    share(effect_count, from, to);
    effect_walk walk(effect_draw_list + from);
    for (int i = from; i < to; i++) {
      walk.next();
      effect& e = *effect_draw_list[i];
      store_view_position(&e);
      const bool particles = draws_particles(e);
      if (particles) store_particle_positions(e);
      if (particles || effect_may_show(e)) listed_effects.push_back(&e);
    }
  };
  if (parts == 1) {
    // A single part runs in the caller, and `beside` follows it instead of running next to it.
    store_part(0);
    if (beside) beside();
  } else {
    run_bands(parts + (beside ? 1 : 0), [&](int k) {
      if (k < parts) store_part(k);
      else beside();
    });
  }
  view_units.clear();
  view_effects.clear();
  // Joining by part number restores the serial order, whichever part finished first; units drawn
  // later cover earlier ones, so the order shows in the picture.
  for (int k = 0; k < parts; k++) {
    view_units.insert(view_units.end(), part_units[k].begin(), part_units[k].end());
    view_effects.insert(view_effects.end(), part_effects[k].begin(), part_effects[k].end());
  }
}

// Outside a band the whole table is walked and the positions stored on the way; inside one only
// view_units is read. Both run from the highest slot down to 1.
void draw_units(BITMAP* bmp, int class_mask) {
  const bool store = storing();
  if (!store) {
    for (unit* u : view_units) draw_unit(bmp, *u, class_mask, false);
    return;
  }
  for (int i = UNIT_COUNT - 1; i >= 1; i--) draw_unit(bmp, units[i], class_mask, true);
}

// Relies on the unit's stored view position. A turret without a weapon or first mount picture is
// skipped, and the MAX_TURRETS test keeps the index inside the unit's own turret table whatever
// count the type gives.
void draw_mounted_weapons(BITMAP* bmp, const unit* u) {
  const unit_type* t = u->type;
  for (int i = 0; i < t->turret_count && i < MAX_TURRETS; i++) {
    const weapon_type* w = t->turrets[i].weapon;
    if (!w || !w->mount_sprite) continue;
    const turret& tr = u->turrets[i];
    const int x = int(u->screen_x + tr.offset_x), y = int(u->screen_y + tr.offset_y);
    const fixed a = turn(tr.angle);
    // Recoil moves the turning point inside the first picture, which slides it along its own
    // length: recoil 3 anchors row 47 instead of 44. The second picture is drawn over it and does
    // not slide.
    pivot(bmp, w->mount_sprite, x, y, 19, 44 + int(tr.recoil), a);
    pivot(bmp, w->mount_sprite_2, x, y, 19, 44, a);
  }
}

// Walks the whole table inside bands too, as no list is kept for projectiles. The position is
// stored before the weapon and area tests, so every active projectile has a current one.
void draw_projectiles(BITMAP* bmp) {
  const bool store = storing();
  for (projectile& p : projectiles) {
    if (!p.active) continue;
    if (store) store_view_position(p);
    if (p.weapon && in_area(p.screen_x, p.screen_y, 200)) draw_projectile(bmp, p);
  }
}

// The layer that stores the effects' view positions when no bands are used;
// draw_foreground_effects works out its own and stores none for the effect itself.
void draw_background_effects(BITMAP* bmp) {
  const bool store = storing();
  for_each_drawn_effect([&](effect& e) {
    if (store) store_view_position(&e);
    const int x = e.screen_x, y = e.screen_y;
    if (!in_area(x, y, 100)) return;
    switch (e.kind) {
      case 2: case 9: case 30: case 34: case 35: case 38:
        pivot(bmp, e.sprite, x, y, e.pivot_x, e.pivot_y, turn(e.angle));
        break;
      case 10: case 14: case 21: case 29: sprite(bmp, e.sprite, x, y); break;
      case 33: {
        // This kind uses angle as a radius. The discs go from large to small so that the bright
        // middle stays on top: 20 gives radii 20, 10 and 6.
        const int r = int(e.angle);
        circlefill(bmp, x, y, r, makecol(255, 255, 128));
        circlefill(bmp, x, y, int(r * 0.5), makecol(255, 255, 192));
        circlefill(bmp, x, y, int(r * 0.3), makecol(255, 255, 255));
        break;
      }
      case 37:
        // Turned the same way as a craft of facing 0 for team 0, and as one of facing 1 for other
        // teams or when there is no owner.
        if (e.owner && e.owner->team == 0)
          pivot(bmp, e.sprite, x, y, 40, 40, turn(e.angle));
        else
          pivot_mirrored(bmp, e.sprite, x, y, 40, 40, turn(e.angle) + HALF_TURN);
        break;
      default: break;
    }
  });
}

void draw_foreground_effects(BITMAP* bmp) {
  for_each_drawn_effect([&](effect& e) {
    // Comes before the area test, because particles may be in view when the effect's own position
    // is not.
    draw_particles(bmp, e);
    const int x = int(e.x - camera_x), y = int(e.y - camera_y);
    if (!in_area(x, y, 100)) return;
    switch (e.kind) {
      case 3: case 45: {
        const fixed a = turn(e.angle);
        // A cycle of six ticks makes the picture flicker: remainders 1, 2, 4 and 5 draw it as it
        // is, 0 turned by half, 3 mirrored.
        if (logic_ticks % 3 != 0)
          pivot(bmp, e.sprite, x, y, e.pivot_x, e.pivot_y, a);
        else if (logic_ticks % 2 == 0)
          pivot(bmp, e.sprite, x, y, e.pivot_x, e.pivot_y, a + HALF_TURN);
        else
          pivot_mirrored(bmp, e.sprite, x, y, e.pivot_x, e.pivot_y, a);
        break;
      }
      case 4: case 5: case 6: case 7: case 12: case 20: case 23: case 27: case 44:
        sprite(bmp, e.sprite, x, y);
        break;
      case 8:
        // The blend weight is twice the effect's life, so life 60 gives 120 and the picture fades
        // as life runs down.
        if (e.sprite) fblend_trans(e.sprite, bmp, x, y, 2 * e.life);
        break;
      case 11: case 13: case 16: case 17: case 18: case 32: case 39: case 40: case 41: case 46: case 50: case 51:
      case 53:
        pivot(bmp, e.sprite, x, y, e.pivot_x, e.pivot_y, turn(e.angle));
        break;
      default: break;
    }
  });
}

// Clouds are placed afresh on each call and nothing is stored on them, so bands need no
// preparation. The right and lower limits come from the target bitmap, while 300 and 150 allow for
// the picture's size to the left and above.
void draw_clouds(BITMAP* bmp, int layers) {
  for (const cloud& c : clouds) {
    if (!c.active || !(c.layer_mask & layers) || !c.sprite) continue;
    const float x = c.x - camera_x, y = c.y - camera_y;
    if (x >= -300 && y >= -150 && x <= bmp->w && y <= bmp->h) draw_plain(bmp, c.sprite, int(x), int(y), false);
  }
}

// Without a bolt it returns before touching the drawing mode. The main chain is drawn twice, one
// pixel apart, to look thicker than its branches.
void draw_lightning(BITMAP* bmp, int ox, int oy, int weight) {
  if (!lightning_bolt) return;
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(weight, weight, weight, weight);
  const int white = makecol(255, 255, 255);
  for (const lightning_segment* s = lightning_bolt; s; s = s->next) {
    draw_segment(bmp, s, ox, oy, white);
    draw_segment(bmp, s, ox + 1, oy, white);
    draw_branch(bmp, s->branch_left, ox, oy, white);
    draw_branch(bmp, s->branch_right, ox, oy, white);
  }
  // The blender and drawing mode are library state that outlives this call: the weight is left at
  // 70, and solid mode is set so that later shapes do not come out translucent.
  set_trans_blender(70, 70, 70, 70);
  solid_mode();
}
