#include "world/hits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "services/config.h"
#include "platform/random.h"
#include "platform/draw_effects.h"
#include "world/damage.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

// Hole and crater pictures (sprites.dat).
constexpr int HOLE_LARGE = 197, HOLE_MEDIUM = 187, HOLE_SMALL = 199;
constexpr int CRATER_LARGE = 196, CRATER_SMALL = 198;

void play_by_team(int entry, int volume, int team) {
  play_team_sound(sfx_sample(entry), volume, PAN_BY_TEAM, 1000, 0, team);
}

bool shares_hit_class(const weapon_type* w, const unit_type* t) { return (w->hit_class_mask & t->hit_class) != 0; }

bool has_shield(const unit* u) { return (u->type->equipment & EQ_SHIELD) != 0; }

bool is_ground_or_naval(const unit* u) { return (u->type->unit_class & (UNIT_ALL_GROUND | UNIT_ALL_NAVAL)) != 0; }

int sprite_w(const BITMAP* b) { return b ? b->w : 0; }
int sprite_h(const BITMAP* b) { return b ? b->h : 0; }

struct hit_box {
  float x1, y1, x2, y2;  // edges cut toward zero, inclusive
};

hit_box hit_box_of(const unit* u) {
  const int cls = u->type->unit_class;
  float x1, y1, x2, y2;
  if (cls == UNIT_BIG) {
    const int hw = sprite_w(u->sprite) / 2, hh = sprite_h(u->sprite) / 2;
    x1 = u->x - hw, x2 = u->x + hw, y1 = u->y - hh, y2 = u->y + hh;
  } else if (cls == UNIT_HELI || cls == UNIT_PLANE || cls == UNIT_DECOY) {
    x1 = u->x - 20, x2 = u->x + 20, y1 = u->y - 20, y2 = u->y + 20;
  } else {
    x1 = u->x, x2 = u->x + sprite_w(u->sprite), y1 = u->y, y2 = u->y + sprite_h(u->sprite);
  }
  return {float(int(x1)), float(int(y1)), float(int(x2)), float(int(y2))};
}

// point_in_rect's rule, inline for the hot walk.
inline bool inside(const hit_box& b, float px, float py) {
  return b.x1 <= px && px <= b.x2 && b.y1 <= py && py <= b.y2;
}

// While the projectiles move, no unit moves, changes team or leaves its state, so the boxes of
// the units that may be hit are gathered once per pass, in slot order, into a small table
// that every hit test of the pass walks instead of the whole unit table.
struct hit_candidate {
  hit_box box;
  unit* u;
};
struct candidate_list {
  hit_candidate c[UNIT_COUNT];
  int count;
};
// Every unit that may be hit.
candidate_list all_candidates;
bool candidates_ready = false;

// The candidates again by place: each cell of a coarse grid over the level lists, in slot
// order, the candidates whose box reaches into it, so a point is tested only against the
// boxes of its own cell. Boxes that would span too many cells are listed once, apart.
constexpr float HIT_CELL = 128;
constexpr int MAX_CELLS_PER_BOX = 64;
struct hit_grid {
  int cols = 1, rows = 1;
  std::vector<int> start;            // per cell, into `items`; one more at the end
  std::vector<int> items;            // indexes into all_candidates
  std::vector<int> everywhere;       // the wide ones, in slot order
} grid;

int cell_of(float v, int count) {
  if (!(v >= 0)) return 0;  // below the level (or no number): the first cell
  const float c = v / HIT_CELL;
  return c >= float(count - 1) ? count - 1 : int(c);
}

void build_hit_grid() {
  const int w = terrain_map ? terrain_map->width_px : 0, h = terrain_map ? terrain_map->height_px : 0;
  grid.cols = std::max(1, std::min(4096, int(w / HIT_CELL) + 1));
  grid.rows = std::max(1, std::min(4096, int(h / HIT_CELL) + 1));
  const int cells = grid.cols * grid.rows;
  grid.start.assign(size_t(cells) + 1, 0);
  grid.everywhere.clear();
  auto span = [](const hit_box& b, int& c0, int& c1, int& r0, int& r1) {
    c0 = cell_of(b.x1, grid.cols), c1 = cell_of(b.x2, grid.cols);
    r0 = cell_of(b.y1, grid.rows), r1 = cell_of(b.y2, grid.rows);
  };
  auto wide = [](int c0, int c1, int r0, int r1) { return (c1 - c0 + 1) * (r1 - r0 + 1) > MAX_CELLS_PER_BOX; };
  for (int i = 0; i < all_candidates.count; i++) {
    const hit_box& b = all_candidates.c[i].box;
    if (!(b.x1 <= b.x2 && b.y1 <= b.y2)) continue;  // holds no point
    int c0, c1, r0, r1;
    span(b, c0, c1, r0, r1);
    if (wide(c0, c1, r0, r1)) continue;
    for (int r = r0; r <= r1; r++)
      for (int c = c0; c <= c1; c++) grid.start[size_t(r * grid.cols + c) + 1]++;
  }
  for (int k = 0; k < cells; k++) grid.start[size_t(k) + 1] += grid.start[size_t(k)];
  grid.items.resize(size_t(grid.start[size_t(cells)]));
  static std::vector<int> fill;  // kept between builds, as the grid's own vectors
  fill.assign(grid.start.begin(), grid.start.end() - 1);
  for (int i = 0; i < all_candidates.count; i++) {
    const hit_box& b = all_candidates.c[i].box;
    if (!(b.x1 <= b.x2 && b.y1 <= b.y2)) continue;
    int c0, c1, r0, r1;
    span(b, c0, c1, r0, r1);
    if (wide(c0, c1, r0, r1)) {
      grid.everywhere.push_back(i);
      continue;
    }
    for (int r = r0; r <= r1; r++)
      for (int c = c0; c <= c1; c++) grid.items[size_t(fill[size_t(r * grid.cols + c)]++)] = i;
  }
}

// Holes go into the unit's own copy only, never into the catalogue's picture.
void stamp_hole(unit* u, int entry, const projectile* p) {
  BITMAP* hole = catalogue_sprite(entry);
  if (!hole || !u->sprite || u->sprite == u->type->sprite || u->sprite == u->type->wreck_sprite) return;
  stamp_sprite_into_bitmap(hole, u->sprite, int(p->x - u->x), int(p->y - u->y));
}

void stamp_shell_hole(unit* u, float d, const projectile* p) {
  if (d > 100)
    stamp_hole(u, HOLE_LARGE, p);
  else if (d > 2)
    stamp_hole(u, HOLE_MEDIUM, p);
  else if (d > 0.25f)
    stamp_hole(u, HOLE_SMALL, p);
}

void stamp_crater(unit* u, float d, const projectile* p) {
  if (d > 12)
    stamp_hole(u, CRATER_LARGE, p);
  else if (d > 7)
    stamp_hole(u, HOLE_LARGE, p);
  else if (d > 3)
    stamp_hole(u, CRATER_SMALL, p);
}

void water_splash(const projectile* p, float y, int entry) {
  play_by_team(entry, 80, p->owner->team);
  spawn_effect(19, p->x, y - 20, p->vx, -4, 0, nullptr);
  spawn_effect(14, p->x, y - 30, 0, 0, 0, nullptr);
}

// The share of its life the shot still has: 1 at the muzzle.
float life_share(const projectile* p) {
  const int lifetime = p->weapon->lifetime;
  return lifetime > 0 ? float(double(p->life) / lifetime) : 1.0f;
}

bool may_hit(const unit& u, const unit* owner) {
  if (u.state != UNIT_ACTIVE || !u.type) return false;
  if (u.team == owner->team) return Friendly_Fire != 0 && &u != owner;
  return true;
}

void add_fire_point(unit* u, const projectile* p) {
  for (fire_point& f : u->fire_points)
    if (f.used == 0) {
      f.x = p->x;
      f.y = p->y;
      f.used = 1;
      return;
    }
}

void splash(const projectile* p, const unit* direct) {
  const weapon_type* w = p->weapon;
  unit* owner = p->owner;
  for (unit& s : units) {
    if (s.state != UNIT_ACTIVE || &s == direct || !s.type) continue;
    if (s.team == owner->team && !Friendly_Fire) continue;  // with friendly fire the owner is not spared
    if (!(float(int(distance(s.cx, s.cy, p->x, p->y))) < w->blast_radius)) continue;
    float e = 0.5f * w->damage;
    if (!shares_hit_class(w, s.type)) e = e * 0.05f;
    s.last_attacker = owner;
    if (has_shield(&s) && s.shield > 0) {
      damage_shield(&s, p, e);
    } else {
      play_random_hit_sound(&s);
      s.hit_points = s.hit_points - e;
      apply_component_damage(&s, 20);
    }
  }
}

}  // namespace

int32_t unit_pixel_hit(const unit* u, float x, float y) {
  const int cls = u->type->unit_class;
  if (cls == UNIT_HELI || cls == UNIT_PLANE) return 1;
  BITMAP* pic = u->type->sprite;
  if (!pic) return 1;  // nothing to read: the box decides, as outside a picture
  float px, py;
  if (cls == UNIT_BIG) {
    const int w = sprite_w(u->sprite);
    px = x - u->x + w / 2;
    py = y - u->y + sprite_h(u->sprite) / 2;
    if (u->facing == FACING_FLIPPED) px = w - px;
  } else {
    px = x - u->x;
    py = y - u->y;
  }
  // Outside the picture getpixel gives -1, never the mask colour: a hit.
  return getpixel(pic, int(px), int(py)) != bitmap_mask_color(pic) ? 1 : 0;
}

namespace {

// What the grid was built from last: the second projectile pass of a tick finds the units as
// the first left them (no hit moves a unit or ends it), so the grid stands as it is.
hit_candidate grid_source[UNIT_COUNT];
int grid_source_count = -1;
int grid_source_w = -1, grid_source_h = -1;

bool grid_still_fits() {
  const int w = terrain_map ? terrain_map->width_px : 0, h = terrain_map ? terrain_map->height_px : 0;
  if (all_candidates.count != grid_source_count || w != grid_source_w || h != grid_source_h) return false;
  return std::memcmp(all_candidates.c, grid_source, sizeof(hit_candidate) * size_t(all_candidates.count)) == 0;
}

void keep_grid_source() {
  grid_source_count = all_candidates.count;
  grid_source_w = terrain_map ? terrain_map->width_px : 0;
  grid_source_h = terrain_map ? terrain_map->height_px : 0;
  std::memcpy(grid_source, all_candidates.c, sizeof(hit_candidate) * size_t(all_candidates.count));
}

}  // namespace

void begin_hit_tests() {
  all_candidates.count = 0;
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit* u = &units[i];
    if (u->state != UNIT_ACTIVE || !u->type) continue;
    const hit_candidate c{hit_box_of(u), u};
    all_candidates.c[all_candidates.count++] = c;
  }
  if (use_spatial_indexes && !grid_still_fits()) {
    build_hit_grid();
    keep_grid_source();
  }
  candidates_ready = use_spatial_indexes;
}

void end_hit_tests() { candidates_ready = false; }

namespace {

// The first unit (slot 0 to 998) the projectile may hit whose box and picture hold its point.
unit* first_unit_struck(const projectile* p) {
  const unit* owner = p->owner;
  const float px = p->x, py = p->y;
  if (candidates_ready) {
    // The cell's boxes and the wide ones, merged back into slot order.
    if (px != px || py != py) return nullptr;  // no box holds such a point
    const int cell = cell_of(py, grid.rows) * grid.cols + cell_of(px, grid.cols);
    const int* a = grid.items.data() + grid.start[size_t(cell)];
    const int* a_end = grid.items.data() + grid.start[size_t(cell) + 1];
    const int* b = grid.everywhere.data();
    const int* b_end = b + grid.everywhere.size();
    const bool one_side = !Friendly_Fire && (owner->team == 0 || owner->team == 1);
    while (a != a_end || b != b_end) {
      const int i = (b == b_end || (a != a_end && *a < *b)) ? *a++ : *b++;
      const hit_candidate& c = all_candidates.c[i];
      if (!inside(c.box, px, py)) continue;
      unit* u = c.u;
      if (one_side && u->team == owner->team) continue;
      if (u->state == UNIT_ACTIVE && may_hit(*u, owner) && unit_pixel_hit(u, px, py)) return u;
    }
    return nullptr;
  }
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit* u = &units[i];
    if (!may_hit(*u, owner)) continue;
    if (inside(hit_box_of(u), px, py) && unit_pixel_hit(u, px, py)) return u;
  }
  return nullptr;
}

}  // namespace

int32_t check_projectile_collision(projectile* p) {
  const weapon_type* w = p->weapon;
  unit* owner = p->owner;
  if (unit* u = first_unit_struck(p)) {
    // A torpedo runs under everything but ships: the walk ends there without a hit.
    const bool passes_under = w->weapon_class == SC_TORPEDO && !(u->type->unit_class & UNIT_ALL_NAVAL);
    if (!passes_under) {
      switch (w->weapon_class) {
        case SC_SHELL: case SC_FLAK: case SC_SHIP_SHELL: {
          const float d = resolve_shell_hit(p, u, HIT_UNIT_SHELL);
          if (is_ground_or_naval(u)) stamp_shell_hole(u, d, p);
          break;
        }
        case SC_FREEFALL: case SC_HOMING: case SC_HOMING_FREEFALL: case SC_UNGUIDED: case SC_FREEFALL_CLUSTER: {
          const float d = resolve_explosive_hit(p, u, HIT_UNIT_EXPLOSIVE);
          if (is_ground_or_naval(u)) stamp_crater(u, d, p);
          break;
        }
        case SC_TORPEDO: resolve_explosive_hit(p, u, HIT_UNIT_EXPLOSIVE); break;
        default: break;
      }
      u->last_attacker = owner;
      owner->hits += w->stat_weight;
      return -1;
    }
  }
  if (owner->type && (owner->type->unit_class & UNIT_ALL_NAVAL)) {
    // Shots of ships never strike the terrain; they end in the sea.
    if (p->y > water_line_y) {
      water_splash(p, float(water_line_y), 92);
      p->active = 0;
    }
    return 0;
  }
  const int t = tile_map_terrain_at(terrain_map, int(p->x), int(p->y));
  if (t == TERRAIN_AIR) return 0;
  switch (w->weapon_class) {
    case SC_SHELL: case SC_FLAK: case SC_SHIP_SHELL: resolve_shell_hit(p, nullptr, t); break;
    case SC_TORPEDO:
      if (t == TERRAIN_WATER) return 1;
      resolve_explosive_hit(p, nullptr, t);
      break;
    case SC_FREEFALL: case SC_HOMING: case SC_HOMING_FREEFALL: case SC_UNGUIDED: case SC_FREEFALL_CLUSTER:
      resolve_explosive_hit(p, nullptr, t);
      break;
    default: break;
  }
  return 0;
}

float resolve_shell_hit(projectile* p, unit* u, int32_t kind) {
  const weapon_type* w = p->weapon;
  const float f = life_share(p);
  float d = 0;
  if (kind == HIT_WATER) {
    if (w->id == 250 || w->id == 252)
      water_splash(p, p->y, 92);
    else
      spawn_effect(10, p->x, p->y, 0, 0, 0, nullptr);
  } else if (kind == HIT_GROUND) {
    spawn_effect(13, p->x - p->vx, p->y - p->vy, 0, 0, p->angle, nullptr);
  }
  if (!u) {
    p->active = 0;
    return 0;
  }
  const unit_type* t = u->type;
  if (has_shield(u) && u->shield > 0) {
    damage_shield(u, p, (0.5f + 0.5f * f) * w->damage);
    p->active = 0;
    return 0;
  }
  if (has_shield(u) && u->shield < 0) u->shield = -10;  // a hit restarts the shield's recovery

  switch (p->belt_kind) {
    case AMMO_STANDARD:
      d = (0.6f + 0.4f * f) * w->damage;
      if (w->penetration < t->armour) d = d * 0.5f;
      if (!shares_hit_class(w, t)) d = d * 0.05f;
      u->hit_points = u->hit_points - d;
      apply_component_damage(u, int32_t(4 * d + 2));
      play_random_hit_sound(u);
      if (d > 100) {
        play_by_team(30, 128, p->owner->team);
        const float qx = p->x - 2 * p->vx, qy = p->y - 2 * p->vy;
        spawn_effect(4, qx, qy, 0, 0, 0, nullptr);
        spawn_effect(36, qx, qy, 0, 0, 0, nullptr);
        spawn_effect(43, qx, qy, 0, 0, 0, nullptr);
      } else {
        spawn_effect(47, p->x, p->y, u->vx / 3, u->vy / 3, 20 * d, nullptr);
      }
      break;
    case AMMO_SYSTEMS:
      d = 0.5f * w->damage;
      if (w->penetration >= t->armour)
        apply_component_damage(u, int32_t(10 * d + 5));
      else
        d = d * 0.125f;
      if (!shares_hit_class(w, t)) d = d * 0.05f;
      u->hit_points = u->hit_points - d;
      play_random_hit_sound(u);
      spawn_effect(48, p->x, p->y, u->vx / 3, u->vy / 3, 205 * d, nullptr);
      break;
    case AMMO_DISABLING:
      apply_component_damage(u, 80);
      play_random_hit_sound(u);
      spawn_effect(48, p->x, p->y, u->vx / 3, u->vy / 3, 0, nullptr);
      break;
    default: break;
  }
  p->active = 0;
  return d;
}

float resolve_explosive_hit(projectile* p, unit* u, int32_t kind) {
  const weapon_type* w = p->weapon;
  const unit* owner = p->owner;
  float d = 0;
  if (kind == HIT_WATER) {
    water_splash(p, p->y, w->damage > 15 ? 92 : 93);
  } else if (kind == HIT_GROUND) {
    const float qx = p->x - 2 * p->vx, qy = p->y - 2 * p->vy;
    if (w->damage > 20) {
      play_by_team(20, 128, owner->team);
      spawn_effect(7, qx, qy, 0, 0, 0, nullptr);
    } else {
      play_by_team(30, 128, owner->team);
      spawn_effect(4, qx, qy, 0, 0, 0, nullptr);
    }
    spawn_effect(36, qx, qy, 0, 0, 0, nullptr);
    spawn_effect(43, qx, qy, 0, 0, 0, nullptr);
    spawn_effect(33, qx, qy, 0, 0, w->blast_radius, nullptr);
  } else if (kind == HIT_UNIT_EXPLOSIVE && u) {
    if (Dud_Warheads && game_rand() > 26000) {
      play_by_team(14, 128, owner->team);
      const float dx[4] = {3, 3, -3, -3}, dy[4] = {3, -3, 3, -3};
      for (int i = 0; i < 4; i++) spawn_effect(3, p->x - 20, p->y - 20, dx[i], dy[i], 0, nullptr);
    } else {
      if (has_shield(u) && u->shield > 0) {
        damage_shield(u, p, w->damage);
      } else {
        const int r = game_rand();
        d = float(0.75 * w->damage + r * double(w->damage) * 0.4 / 32767);
        if (!shares_hit_class(w, u->type)) d = d * 0.05f;
        u->hit_points = u->hit_points - d;
        apply_component_damage(u, int32_t(3 * w->damage));
      }
      const float vx = p->vx / 3, vy = p->vy / 3;
      spawn_effect(36, p->x, p->y, vx, vy, 0, nullptr);
      play_by_team(30, 128, u->team);
      spawn_effect(48, p->x, p->y, vx, vy, 0, nullptr);
      spawn_effect(4, p->x, p->y, vx, vy, 0, nullptr);
      spawn_effect(33, p->x, p->y, 0, 0, w->blast_radius, nullptr);
    }
  }
  if (u && (u->type->unit_class & UNIT_ALL_GROUND)) add_fire_point(u, p);
  splash(p, u);
  p->active = 0;
  return d;
}

void burst_flak_shell(projectile* p) {
  const weapon_type* w = p->weapon;
  if (w->id == 202) {
    spawn_effect(36, p->x, p->y, 0, 0, 0, nullptr);
    spawn_effect(43, p->x, p->y, 0, 0, 0, nullptr);
    spawn_effect(7, p->x, p->y, 0, 0, 0, nullptr);
    spawn_effect(33, p->x, p->y, 0, 0, w->blast_radius, nullptr);
    play_by_team(17, 80, p->owner->team);
  } else if (w->id == 203) {
    spawn_effect(8, p->x, p->y, 0, 0, 0, nullptr);
    spawn_effect(33, p->x, p->y, 0, 0, w->blast_radius, nullptr);
    spawn_effect(43, p->x, p->y, 0, 0, 0, nullptr);
    play_by_team(18, 300, p->owner->team);
  }
  // The burst spares nobody and ignores shields and hit classes.
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit& s = units[i];
    if (s.state != UNIT_ACTIVE || !s.type) continue;
    const float r = distance(p->x, p->y, s.x, s.y);
    if (!(r < w->blast_radius)) continue;
    float e = r <= 3 ? w->damage : float(double(w->damage) * r / w->blast_radius);
    if (w->penetration < s.type->armour) e = e / float(s.type->armour - w->penetration + 1);
    s.hit_points = s.hit_points - e;
    apply_component_damage(&s, int32_t(3 * w->damage));
    s.last_attacker = p->owner;
  }
  p->active = 0;
}

void damage_shield(unit* u, const projectile* p, float amount) {
  if (!u) return;
  play_by_team(90, 128, u->team);
  spawn_effect(52, p->x, p->y, 0, 0, 10 * amount, nullptr);
  u->shield_flash = 6;
  const float s = u->shield - amount;
  if (s < 0 && p->belt_kind != AMMO_DISABLING) {
    u->hit_points = u->hit_points + s;  // the excess goes through
    u->shield = -10;
  } else {
    u->shield = s;
  }
}

void play_random_hit_sound(const unit* u) {
  if (!u) return;
  play_by_team(56 + scale_random(game_rand(), 0.00024414808f), 110, u->team);
}
