/*
 * Carries units through the events of their lives: respawn, collisions in the air, landing,
 * rearming, death and the time spent dying. The functions act on one unit at a time and work
 * together through its fields: a landing sets ground_state, which in turn lets ground_contact run
 * the rearm timer and choose_secondaries_on_base change weapons. Death by hit points either
 * destroys a craft at once or marks a larger unit as dying, for the two dying functions to finish.
 * Collision tests share one grid, valid from begin_collision_tests to end_collision_tests; a unit
 * that moves in between must be passed to place_for_collisions, or it is looked for in its old
 * cell.
 */
#include "world/life_cycle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"
#include "world/level.h"
#include "world/match_state.h"
#include "services/config.h"
#include "platform/random.h"
#include "world/damage.h"
#include "world/destruction.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

constexpr int DYING_TICKS = 300;

constexpr int COLLISION_SOUND = 12;
constexpr int TOUCHDOWN_SOUND = 50;
constexpr int LANDING_SOUND = 65;
constexpr int REARMED_SOUND = 85;

constexpr int EFFECT_SMOKE = 3;
constexpr int EFFECT_DEBRIS_BLAST = 4;
constexpr int EFFECT_GROUND_BLAST = 7;
constexpr int EFFECT_WRECK_FRONT = 34;
constexpr int EFFECT_WRECK_REAR = 35;
constexpr int EFFECT_DEBRIS = 36;
constexpr int EFFECT_WRECK = 37;
constexpr int EFFECT_CHUNK = 46;

constexpr int BASE_AIRSTRIP = 1;
constexpr int BASE_HELIPAD = 2;

// Depends on the shared tick count alone, so all units tested with the same n act on the same
// tick.
bool every(int n) { return logic_ticks % n == 0; }

// Reads u.type unchecked; a caller that may meet a slot without a type must test that first, as
// collides does.
bool is_craft(const unit& u) { return u.type->unit_class == UNIT_HELI || u.type->unit_class == UNIT_PLANE; }

// An id outside the table gives the empty weapon's record, so the result is never null.
weapon_type* weapon_record(int32_t id) {
  return id >= 0 && id < WEAPON_TYPE_COUNT ? &weapon_types[id] : &weapon_types[WEAPON_EMPTY];
}

// A row of the hardpoint list; the end marker and anything past the list stand for no weapon.
weapon_type* hardpoint_weapon(const unit_type& t, int32_t index) {
  if (index < 0 || index >= MAX_HARDPOINTS || t.hardpoints[index].weapon_id == 0) return &weapon_types[WEAPON_EMPTY];
  return weapon_record(t.hardpoints[index].weapon_id);
}

// player_unit is a reference to the global player pointer, so both it and the key bindings move to
// the new unit, whichever slot that has. If no unit could be made, the pointer stays on the old
// one.
void respawn_player(unit& u, unit*& player_unit, control_bindings& bindings, const player_setup& setup) {
  unit* n = create_unit(u.type_index, u.team, int32_t(u.spawn_x), int32_t(u.spawn_y), u.spawn_angle, u.ai_controlled,
                        nullptr);
  if (!n) return;
  place_for_collisions(*n);
  player_unit = n;
  n->bindings = &bindings;
  if (!One_Shot_One_Kill)
    equip_unit(n, weapon_record(setup.weapon_pf1), weapon_record(setup.weapon_pf2), weapon_record(setup.weapon_sf1),
               weapon_record(setup.weapon_sf2));
}

// The next row of the hardpoint list for one secondary slot, then both slots refilled.
void cycle_secondary(unit& u, player_setup& p, int32_t& index, int32_t& weapon_id) {
  const unit_type& t = *u.type;
  // index refers to the player's own sf1_index or sf2_index, so the equip_unit call below already
  // sees the new row. With three weapons in rows 0 to 2, stepping on from 2 meets the end marker
  // at 3 and returns to 0. The bounds are tested before the row is read.
  index += 1;
  if (index >= MAX_HARDPOINTS || index < 0 || t.hardpoints[index].weapon_id == 0) index = 0;
  weapon_id = hardpoint_weapon(t, index)->id;
  equip_unit(&u, weapon_record(p.weapon_pf1), weapon_record(p.weapon_pf2), hardpoint_weapon(t, p.sf1_index),
             hardpoint_weapon(t, p.sf2_index));
}

void rearm(unit& u) {
  const unit_type& t = *u.type;
  equip_unit(&u, u.weapon[0], u.weapon[1], u.weapon[2], u.weapon[3]);
  u.fuel = float(double(t.fuel) + u.tank_capacity);
  u.chaff = 18;
  u.flares = 12;
  u.hit_points = t.hit_points;
  u.shield = t.shield;
  for (uint8_t& c : u.component) c = 0;
  play_team_sound(sfx_sample(REARMED_SOUND), 128, PAN_BY_TEAM, 1000, 0, u.team);
  // ground_contact counts only timers above 0, so -1 keeps the craft from being rearmed again
  // until the timer is set anew.
  u.rearm_timer = -1;
}

void crash(unit& u) {
  // Die where the craft was before it moved into the ground.
  u.x = u.x - u.vx;
  u.y = u.y - u.vy;
  destroy_unit(&u, Spawntime, DEATH_GROUND);
  u.controls = 0;
  // destroy_unit has to run between the two shifts: it sees the position before the move, and the
  // unit then gets its later position back.
  u.x = u.x + u.vx;
  u.y = u.y + u.vy;
}

void touch_down(unit& u) {
  // Resting 6 above the ground row keeps the craft clear of ground_contact, which probes 5 below
  // u.y: ground at 400 gives y 394 and a probe at 399.
  u.y = float(find_ground_below(int32_t(u.x), int32_t(u.y)) - 6);
  u.vx = u.vy = 0;
  u.angle = 90;
  u.collective = -3;
  // Open ground is the default; an active helipad of the same team within 60 pixels of its centre
  // upgrades it, and only then can the craft rearm here.
  u.ground_state = GROUND_OPEN;
  play_team_sound(sfx_sample(TOUCHDOWN_SOUND), 128, PAN_BY_TEAM, 1000, 0, u.team);
  for (const unit& o : units) {
    if (o.state != UNIT_ACTIVE || o.team != u.team || !o.type || !(o.type->base_kind & BASE_HELIPAD)) continue;
    if (distance(o.cx, o.cy, u.x, u.y) < 60) u.ground_state = GROUND_HELIPAD;
  }
}

// The unit's own picture comes before its type's; with neither, the size is 0 and the offsets
// derived from it collapse onto the unit's position.
int picture_width(const unit& u) { return u.sprite ? u.sprite->w : (u.type->sprite ? u.type->sprite->w : 0); }
int picture_height(const unit& u) { return u.sprite ? u.sprite->h : (u.type->sprite ? u.type->sprite->h : 0); }

}  // namespace

void respawn_countdown(unit& u) {
  // The count stops at 1, and the call that finds 1 does the respawn: a timer of 3 takes two calls
  // to reach 1 and respawns on the third. A timer of 0 never respawns.
  if (u.respawn_timer > 1) {
    u.respawn_timer = int16_t(u.respawn_timer - 1);
    return;
  }
  if (u.state != UNIT_DESTROYED || u.spawn_count > Max_Spawns || u.respawn_timer != 1 || !u.type) return;
  // The slot is marked free before create_unit runs; the ground unit branch below takes that back.
  u.state = UNIT_FREE;
  if (&u == player1_unit) {
    respawn_player(u, player1_unit, player_bindings[1], player1_setup);
  } else if (&u == player2_unit) {
    respawn_player(u, player2_unit, player_bindings[2], player2_setup);
  } else if ((u.type->unit_class & UNIT_ALL_GROUND) && Base_Rebuild == 0) {
    u.state = UNIT_DESTROYED;  // stays a wreck for good
    u.respawn_timer = 0;
  } else {
    unit* n = create_unit(u.type_index, u.team, int32_t(u.spawn_x), int32_t(u.spawn_y), u.spawn_angle, u.ai_controlled,
                          nullptr);
    if (n) place_for_collisions(*n);
  }
}

namespace {

// The unit slots by place while the unit update runs with collisions on: each slot sits in the
// cell of a coarse grid that holds its position, moved there after every step that can move
// it (its own update, a respawn), so a craft looks only at the cells its square reaches.
constexpr float COLLISION_CELL = 64;
// Each cell heads a doubly linked list threaded through next and prev, which are indexed by slot,
// so moving a unit needs no search and no allocation. cell[i] is -1 while slot i is in no list,
// and its links mean nothing then.
struct collision_grid {
  bool open = false;
  int cols = 1, rows = 1;
  std::vector<int> head;           // first slot of each cell, -1 for none
  int next[UNIT_COUNT], prev[UNIT_COUNT], cell[UNIT_COUNT];
} grid;

int collision_cell_of(float v, int count) {
  if (!(v >= 0)) return 0;  // below the level (or no number): the first cell
  // The cap is tested as a float, before the conversion, so a huge position never overflows the
  // int. A position of 200 gives 3.125 and so cell 3, or cell 2 where there are only three cells.
  const float c = v / COLLISION_CELL;
  return c >= float(count - 1) ? count - 1 : int(c);
}

void unlink_slot(int i) {
  if (grid.cell[i] < 0) return;
  if (grid.prev[i] >= 0)
    grid.next[grid.prev[i]] = grid.next[i];
  else
    grid.head[size_t(grid.cell[i])] = grid.next[i];
  if (grid.next[i] >= 0) grid.prev[grid.next[i]] = grid.prev[i];
  grid.cell[i] = -1;
}

void link_slot(int i, int c) {
  grid.cell[i] = c;
  grid.prev[i] = -1;
  grid.next[i] = grid.head[size_t(c)];
  if (grid.next[i] >= 0) grid.prev[grid.next[i]] = i;
  grid.head[size_t(c)] = i;
}

// Tests o's position point against a square of 40 pixels centred on u. Whether u itself is an
// aircraft is not tested, so that is for the caller to know.
bool collides(const unit& u, const unit& o) {
  if (&o == &u || o.state != UNIT_ACTIVE || !o.type || !is_craft(o)) return false;
  return point_in_rect(u.x - 20, u.y - 20, u.x + 20, u.y + 20, o.x, o.y);
}

// The first other aircraft in slot order (1 to 999) within u's square.
unit* collision_partner(const unit& u) {
  if (!grid.open) {
    for (int i = 1; i < UNIT_COUNT; i++)
      if (collides(u, units[i])) return &units[i];
    return nullptr;
  }
  // The square is smaller than a cell, so it reaches at most two columns and two rows: x 70 spans
  // 50 to 90, columns 0 and 1. Units outside the level are clamped into the edge cells in the same
  // way as the square, so they are still found.
  const int c0 = collision_cell_of(u.x - 20, grid.cols), c1 = collision_cell_of(u.x + 20, grid.cols);
  const int r0 = collision_cell_of(u.y - 20, grid.rows), r1 = collision_cell_of(u.y + 20, grid.rows);
  // link_slot puts the newest arrival first, so a list is in no slot order. All reached cells are
  // searched and the lowest slot is kept, which gives the same partner as the plain loop above.
  int first = UNIT_COUNT;
  for (int r = r0; r <= r1; r++)
    for (int c = c0; c <= c1; c++)
      for (int i = grid.head[size_t(r * grid.cols + c)]; i >= 0; i = grid.next[i])
        if (i >= 1 && i < first && collides(u, units[i])) first = i;
  return first < UNIT_COUNT ? &units[first] : nullptr;
}

}  // namespace

void begin_collision_tests() {
  const int w = terrain_map ? terrain_map->width_px : 0, h = terrain_map ? terrain_map->height_px : 0;
  // A level 3200 pixels wide gets 51 columns. Without a terrain map the grid is a single cell that
  // holds every slot.
  grid.cols = std::max(1, std::min(4096, int(w / COLLISION_CELL) + 1));
  grid.rows = std::max(1, std::min(4096, int(h / COLLISION_CELL) + 1));
  grid.head.assign(size_t(grid.cols) * size_t(grid.rows), -1);
  // The grid must be open before the units are placed, as place_for_collisions does nothing
  // otherwise. The cells are reset to -1 first, or unlink_slot would follow links left from an
  // earlier pass into the fresh lists.
  grid.open = true;
  for (int i = 0; i < UNIT_COUNT; i++) grid.cell[i] = -1;
  for (unit& u : units) place_for_collisions(u);
}

void place_for_collisions(const unit& u) {
  if (!grid.open) return;
  // The slot number comes from the address, so u must be an element of units and not a copy.
  const int i = int(&u - units);
  const int c = collision_cell_of(u.y, grid.rows) * grid.cols + collision_cell_of(u.x, grid.cols);
  if (grid.cell[i] == c) return;
  unlink_slot(i);
  link_slot(i, c);
}

void end_collision_tests() { grid.open = false; }

void collision_test(unit& u) {
  unit* found = collision_partner(u);
  if (!found) return;
  unit& o = *found;
  // u's hit points are saved because they change first: 100 against 30 leaves 70 and -70. A side
  // already at or below 0 takes nothing from the other, since subtracting a negative value would
  // heal it.
  const float h = u.hit_points;
  if (o.hit_points > 0) u.hit_points = u.hit_points - o.hit_points;
  if (h > 0) o.hit_points = o.hit_points - h;
  u.last_attacker = &o;
  o.last_attacker = &u;
  apply_component_damage(&o, 50);
  apply_component_damage(&u, 50);
  play_team_sound(sfx_sample(COLLISION_SOUND), 128, 128, 1000, 0, 0);
}

void choose_secondaries_on_base(unit& u) {
  if (u.ai_controlled != 0 || !u.player || !is_craft(u)) return;
  if (u.ground_state != GROUND_HELIPAD && u.ground_state != GROUND_AIRSTRIP) return;
  // A held key steps one row every ten ticks, not one each tick, and only while the craft is
  // almost at rest.
  if (!(u.vx > -1 && u.vx < 1) || !every(10)) return;
  // With one shot, one kill every craft carries the railgun alone; a base changes nothing.
  if (One_Shot_One_Kill) return;
  player_setup& p = *u.player;
  if (u.controls & CONTROL_LEFT) cycle_secondary(u, p, p.sf1_index, p.weapon_sf1);
  if (u.controls & CONTROL_RIGHT) cycle_secondary(u, p, p.sf2_index, p.weapon_sf2);
}

void take_off_helicopter(unit& u) {
  if (u.type->unit_class != UNIT_HELI || u.ground_state == GROUND_FLYING || !(u.controls & CONTROL_UP)) return;
  // Lift starts at 65 percent of the maximum at once, replacing the -3 that touch_down left.
  u.collective = float(0.65 * u.type->max_collective);
  u.ground_state = GROUND_FLYING;
}

// Does not look at the hit points itself; the caller decides that the unit has run out of them.
void die_by_hit_points(unit& u) {
  const uint16_t cls = u.type->unit_class;
  if (cls == UNIT_HELI || cls == UNIT_PLANE) {
    // With draws from 0 to 32767, about 64 in 100 wrecks stay in one piece.
    if (game_rand() <= 20921) {
      spawn_effect(EFFECT_WRECK, u.cx, u.cy, 0, -2, u.angle, &u);
    } else {  // broken in two
      spawn_effect(EFFECT_WRECK_FRONT, u.cx, u.cy, 0, -2, u.angle, &u);
      spawn_effect(EFFECT_WRECK_REAR, u.cx, u.cy, 0, -2, u.angle, &u);
    }
    destroy_unit(&u, Spawntime, DEATH_COMBAT);
    spawn_effect(EFFECT_CHUNK, u.cx, u.cy, u.vx, u.vy, 0, &u);
    spawn_effect(EFFECT_CHUNK, u.cx, u.cy, u.vx, u.vy, 0, &u);
  } else if (cls == UNIT_BIG || (cls & (UNIT_RADAR | UNIT_DEFENSE | UNIT_GROUND)) || (cls & UNIT_ALL_NAVAL)) {
    // Larger units are not destroyed here: large_aircraft_dying or ground_object_dying does that
    // while the unit is in this state.
    u.state = UNIT_DYING;
    u.dying_timer = DYING_TICKS;
  }
}

void land_on_airstrip(unit& u) {
  if (u.state != UNIT_ACTIVE) return;  // a wreck does not land
  if (!(u.controls & CONTROL_BRAKE) || !(u.speed < 12)) return;
  for (const unit& o : units) {
    if (o.state != UNIT_ACTIVE || o.team != u.team || !o.type || !(o.type->base_kind & BASE_AIRSTRIP)) continue;
    const unit_type& t = *o.type;
    const float x1 = o.x + t.pad_x, y1 = o.y + t.pad_y;
    if (!point_in_rect(x1, y1, x1 + t.pad_w, y1 + t.pad_h, u.x, u.y)) continue;
    // The two angles mirror each other about the vertical, 360 - 85 = 275, so each team comes to
    // rest facing its own way.
    if (u.team == 0) {
      u.facing = FACING_NORMAL;
      u.angle = 85;
    } else {
      u.facing = FACING_FLIPPED;
      u.angle = 275;
    }
    u.vy = 0;
    u.ground_state = GROUND_AIRSTRIP;
    u.turn_left_ticks = u.turn_right_ticks = 0;
    u.y = o.y + t.pad_surface_y;
    u.stalled = 0;
    play_team_sound(sfx_sample(LANDING_SOUND), 128, PAN_BY_TEAM, 1000, 0, u.team);
    u.turn_rate = 0;
    u.speed = 2;
  }
}

void ground_contact(unit& u) {
  // A craft already destroyed in this update (shot down just above the ground) dies once.
  if (u.state != UNIT_ACTIVE) return;
  if (u.ground_state == GROUND_HELIPAD || u.ground_state == GROUND_AIRSTRIP) {
    if (u.rearm_timer > 0) {
      u.rearm_timer = int16_t(u.rearm_timer - 1);
      if (u.rearm_timer == 0) rearm(u);
    }
  }
  // Two probes, at the craft and 5 pixels below it; solid ground at either one wins over water.
  // Beyond the map's edges the terrain reads as solid, so leaving the level counts as ground
  // contact too.
  const int t1 = tile_map_terrain_at(terrain_map, int(u.x), int(u.y + 5));
  const int t2 = tile_map_terrain_at(terrain_map, int(u.x), int(u.y));
  if (t1 == TERRAIN_SOLID || t2 == TERRAIN_SOLID) {
    // Only a helicopter sinking at 0 to 2 with at most 1 of sideways speed lands: vy 1.5 and vx
    // 0.5 touch down, vy 2.5 crashes, and so does one still rising.
    const bool gentle = u.vy <= 2 && u.vy >= 0 && u.vx <= 1 && u.vx >= -1;
    if (u.type->unit_class == UNIT_HELI && gentle)
      touch_down(u);
    else
      crash(u);
  } else if (t1 == TERRAIN_WATER || t2 == TERRAIN_WATER) {
    destroy_unit(&u, Spawntime, DEATH_WATER);
  }
}

void large_aircraft_dying(unit& u) {
  const unit_type& t = *u.type;
  const int w = picture_width(u), h = picture_height(u);
  // An atmospheric type gains 0.09 of fall speed each call, about 3 after 33 calls, and ends when
  // the probe one picture height below u.y leaves the air; dying_timer plays no part. Other types
  // wait for that timer instead.
  if (t.atmospheric) {
    u.vy = float(u.vy + 0.09);
    if (every(3)) {
      const float a = bearing_to(0, 0, u.vx, u.vy);
      spawn_effect(EFFECT_SMOKE, u.x - 30, u.y, 0, 0, a, nullptr);
      spawn_effect(EFFECT_SMOKE, u.x, u.y, 0, 0, a, nullptr);
      spawn_effect(EFFECT_SMOKE, u.x + 30, u.y, 0, 0, a, nullptr);
    }
    const int ground = tile_map_terrain_at(terrain_map, int(u.x + t.centre_dx), int(u.y + h));
    if (ground != TERRAIN_AIR) destroy_unit(&u, RESPAWN_LARGE_AIRCRAFT, ground);
  } else if (u.dying_timer <= 0) {
    const int ground = tile_map_terrain_at(terrain_map, int(u.x + t.centre_dx), int(u.y + h));
    destroy_unit(&u, RESPAWN_LARGE_AIRCRAFT, ground);
    const float x1 = u.x - w / 4, x2 = u.x + w / 4;
    spawn_effect(EFFECT_DEBRIS, x1, u.y, u.vx, u.vy, 0, nullptr);
    spawn_effect(EFFECT_DEBRIS, x2, u.y, u.vx, u.vy, 0, nullptr);
    spawn_effect(EFFECT_GROUND_BLAST, x1, u.y, u.vx, u.vy, 0, nullptr);
    spawn_effect(EFFECT_GROUND_BLAST, x2, u.y, u.vx, u.vy, 0, nullptr);
  }
  // With draws up to 32767 this is true in about 8 of 100 calls.
  if (game_rand() > 30000) {
    for (int i = 0; i < 2; i++) {
      // The draws are taken in separate declarations because the order in which function arguments
      // are evaluated is not fixed, and the random sequence would then vary. For a picture 200
      // wide, r1 spreads the blast from 100 left to 100 right of u.x; r3 and r4 give speeds from
      // -2 to 2.
      const double r1 = game_rand(), r2 = game_rand(), r3 = game_rand(), r4 = game_rand();
      spawn_effect(EFFECT_DEBRIS_BLAST, float(u.x - w / 2 + r1 * w / 32767), float(u.y - h / 2 + r2 * h / 32767),
                   float(r3 * 4 / 32767 - 2), float(r4 * 4 / 32767 - 2), 0, nullptr);
    }
    play_random_explosion_sound(&u);
  }
}

void ground_object_dying(unit& u) {
  if (u.state == UNIT_DYING) destroy_unit(&u, RESPAWN_GROUND_OBJECT, DEATH_COMBAT);
  // The smoke does not depend on the state, so a unit passed in after its destruction goes on
  // burning at its used fire points.
  if (!every(10)) return;
  const float a = bearing_to(0, 0, 1.5f, -4);
  for (const fire_point& p : u.fire_points)
    if (p.used == 1) spawn_effects(EFFECT_SMOKE, p.x, p.y, 1.5f, -4, a, 2);
}
