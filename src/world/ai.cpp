#include "world/ai.h"

#include <cmath>

#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"
#include "world/level.h"
#include "platform/random.h"
#include "world/ai_big.h"
#include "world/geometry.h"
#include "world/unit.h"

namespace {

constexpr int16_t RETARGET_TICKS = 120;
constexpr int AIR = 15, BIG_ONLY = UNIT_BIG, HELI_PLANE = UNIT_HELI | UNIT_PLANE,
              HELI_BIG = UNIT_HELI | UNIT_BIG;
constexpr double DEG = 3.14159265358979323846 / 180.0;

bool holds_weapon(const weapon_type* w) { return w && w->id != WEAPON_EMPTY; }

unit* search_air(const unit& u, int mask) { return find_nearest_target(u.x, u.y, u.team, mask, 0, 0, 0, 0); }

// Nose-up heading on the side the plane flies to.
int16_t climb_heading(const unit& u, int16_t right, int16_t left) { return u.angle <= 180 ? right : left; }

// Distance to the target kept from the aim for the fire decisions.
float target_distance(const unit& u) { return distance(u.x, u.y, u.ai_target->cx, u.ai_target->cy); }

}  // namespace

void choose_ai_target(unit& u) {
  if (u.ai_retarget_timer > 0) {
    u.ai_retarget_timer = int16_t(u.ai_retarget_timer - 1);
    return;
  }
  static const int searches[6][3] = {
      {0, 0, 0},                        // none
      {AIR, 0, 0},                      // fighter
      {BIG_ONLY, AIR, 0},               // interceptor
      {HELI_PLANE, AIR, 0},             // air superiority
      {HELI_BIG, HELI_PLANE, AIR},      // defender
      {AIR, 0, 0},                      // ground attack
  };
  const int role = u.type->ai_role;
  if (role <= ROLE_NONE || role > ROLE_GROUNDPOUND) return;  // no search; the timer stays 0
  unit* found = nullptr;
  for (int mask : searches[role]) {
    if (!mask) break;
    found = search_air(u, mask);
    if (found) break;
  }
  u.ai_target = found;
  u.ai_retarget_timer = RETARGET_TICKS;
}

void aim_at_ai_target(unit& u) {
  if (!u.ai_target) return;
  u.ai_aim_angle = int16_t(aim_with_lead(u.cx, u.cy, u.ai_target, u.weapon[0]));
  u.ai_aim_error = int16_t(angle_difference(float(u.ai_aim_angle), u.angle));
}

namespace {

bool probe_hits(const unit& u, double offset) {
  const double a = (double(u.angle) + offset) * DEG, s = u.speed;
  const int px = int(u.x + 20 * s * std::sin(a));
  const int py = int(u.y - 20 * s * std::cos(a));
  return tile_map_terrain_at(terrain_map, px, py) != TERRAIN_AIR;
}

// The next row below `row` in column x that may hold something other than air: rows of an
// empty cell above the water line are all air.
int next_row_to_test(int x, int row) {
  const tile_map* m = terrain_map;
  const int c = x >> 5, r = row >> 5;
  if (!m || c < 0 || c > m->width - 1 || r < 0 || r > m->height - 1 || row >= water_line_y) return row + 1;
  const uint8_t cell = tile_map_cell(m, c, r);
  if (cell && m->tiles[cell]) return row + 1;
  const int cell_end = (r + 1) * TILE_SIZE;  // first row of the cell below
  return water_line_y < cell_end ? water_line_y + 1 : cell_end;
}

// Whether the ground (or water, or the map's edge) lies less than `limit` pixels below. The
// clearance only grows downward, so the rows skipped as air change no answer.
bool clearance_below(const unit& u, double limit) {
  const int x = int(u.x), y0 = int(u.y);
  for (int row = y0;; row = next_row_to_test(x, row)) {
    const double clearance = std::trunc(row - double(u.y));
    if (!(clearance < limit)) return false;
    if (tile_map_terrain_at(terrain_map, x, row) != TERRAIN_AIR) return true;
  }
}

// Behind the target: the bearing from the target to the shooter lies more than 120 degrees
// off the target's heading.
bool behind_target(const unit& u, const unit& t) {
  const float off = angle_difference(t.angle, bearing_to(t.cx, t.cy, u.x, u.y));
  return off > 120 || off < -120;
}

bool rear_aspect_ok(const unit& u, const unit& t, const weapon_type* w) {
  return w->control != CONTROL_SELF_REAR_ASPECT || behind_target(u, t);
}

void fire_decisions(unit& u, float dist) {
  const unit& t = *u.ai_target;
  const unit_type& ty = *u.type;
  const int err = u.ai_aim_error;
  const bool flying = t.ground_state == GROUND_FLYING;
  if ((ty.slots & SLOT_PF1) && holds_weapon(u.weapon[0]) && dist < u.weapon[0]->range && flying)
    u.controls |= CONTROL_PF1;
  if ((ty.slots & SLOT_PF2) && holds_weapon(u.weapon[1]) && dist < u.weapon[1]->range && flying)
    u.controls |= CONTROL_PF2;

  const weapon_type* s1 = u.weapon[2];
  if ((ty.slots & SLOT_SF1) && holds_weapon(s1) && u.ammo_sf1 != 0 && dist > 150 && dist < 0.75 * s1->range &&
      err >= -4 && err <= 4 && flying && (s1->target_mask & 0xf) && t.type && (t.type->unit_class & 0xf) &&
      rear_aspect_ok(u, t, s1))
    u.controls |= CONTROL_SF1;

  const weapon_type* s2 = u.weapon[3];
  if (!(ty.slots & SLOT_SF2) || !holds_weapon(s2) || u.ammo_sf2 == 0) return;
  // With the same weapon in both, the second pylon waits until the first is spent.
  if (s1 && s1->id == s2->id &&
      !(u.ammo_sf1 <= 0 && !(u.controls & CONTROL_SF1) && u.cooldown[2] <= 0))
    return;
  if (dist > 150 && dist < 0.75 * s2->range && err >= -4 && err <= 4 && flying && rear_aspect_ok(u, t, s2))
    u.controls |= CONTROL_SF2;
}

// Toward the target once it lies behind: over the top for a winged craft, mostly toward the
// target's side for a space craft.
int16_t turn_for_target_behind(const unit& u) {
  if (u.type->atmospheric == 1) return u.angle > 0 && u.angle < 180 ? 1 : -1;
  const double v = double(game_rand()) * double(0.00030518509f);
  if (u.ai_aim_error > 90) return v > 3 ? -1 : 1;
  return v > 3 ? 1 : -1;
}

void steer_by_turn_dir(unit& u) { u.controls |= u.ai_turn_dir == -1 ? CONTROL_RIGHT : CONTROL_LEFT; }

bool near_wanted(const unit& u, float within) {
  return std::fabs(angle_difference(u.angle, float(u.ai_wanted_angle))) < within;
}

void pursuit_states(unit& u) {
  if (u.ai_state == 0) {
    const int err = u.ai_aim_error;
    if (err >= -90 && err <= 90) {
      if (err > 0) {
        u.controls |= CONTROL_RIGHT;
        u.ai_turn_dir = -1;
      } else if (err < 0) {
        u.controls |= CONTROL_LEFT;
        u.ai_turn_dir = 1;
      }
    } else {
      u.ai_turn_dir = turn_for_target_behind(u);
      u.ai_wanted_angle = u.ai_aim_angle;
      u.ai_state = 1;
    }
  }
  if (u.ai_state == 1) {
    steer_by_turn_dir(u);
    if (near_wanted(u, 2)) {
      u.ai_state = 0;
      u.ai_turn_dir = 0;
    } else if (u.ai_aim_error >= -49 && u.ai_aim_error <= 49) {
      u.ai_state = 0;
    }
  }
}

void manoeuvre_states(unit& u) {
  switch (u.ai_state) {
    case 2:
    case 3:
      u.controls |= u.angle >= u.ai_wanted_angle ? CONTROL_LEFT : CONTROL_RIGHT;
      if (u.ai_state == 3) u.controls |= CONTROL_BOOST;
      break;
    case 4:
      steer_by_turn_dir(u);
      if (near_wanted(u, 3)) u.ai_turn_dir = 0;
      break;
    default: return;
  }
  if (u.ai_state_timer <= 0) {
    u.ai_state = 0;
    u.ai_turn_dir = 0;
  }
}

}  // namespace

void pilot_plane(unit& u) {
  // Terrain ahead, on either side of the nose.
  if (probe_hits(u, 40)) {
    u.ai_wanted_angle = int16_t(u.ai_wanted_angle + 5);
    u.ai_state_timer = 3;
    u.ai_turn_dir = 1;
    u.ai_state = 4;
  } else if (probe_hits(u, -40)) {
    u.ai_wanted_angle = int16_t(u.ai_wanted_angle - 5);
    u.ai_state_timer = 3;
    u.ai_turn_dir = -1;
    u.ai_state = 4;
  }

  if (u.ai_state != 3 && u.speed < 3.5f && u.type->atmospheric == 1) {
    u.ai_state_timer = 60;
    u.ai_wanted_angle = climb_heading(u, 90, 270);
    u.ai_state = 3;
  }

  if (u.ai_state != 2 && u.speed > 2 && u.angle > 120 && u.angle < 250 && clearance_below(u, 40.0 * u.speed)) {
    u.ai_state = 2;
    u.ai_state_timer = 4;
    u.ai_wanted_angle = climb_heading(u, 60, 300);
  }

  if (u.ai_target && (u.ai_target->state != UNIT_ACTIVE || u.ai_target->stalled == 255)) {
    u.ai_target = nullptr;
    u.ai_wanted_angle = climb_heading(u, 60, 300);
    u.ai_state = 2;
    u.ai_state_timer = 3;
  }

  if (u.ai_target) {
    if (u.stalled == 0 && u.ai_aim_error >= -9 && u.ai_aim_error <= 9) fire_decisions(u, target_distance(u));
    pursuit_states(u);
  }
  manoeuvre_states(u);
}

void update_ai() {
  // Nothing moves while the pilots choose: the searches may use the index.
  open_target_index();
  // The last slot gets neither pilot nor turrets.
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit& u = units[i];
    if (u.state != UNIT_ACTIVE || !u.type) continue;
    if (u.ai_controlled) {
      const int cls = u.type->unit_class;
      if (cls == UNIT_HELI || cls == UNIT_PLANE) choose_ai_target(u);
      aim_at_ai_target(u);
      if (cls == UNIT_PLANE) pilot_plane(u);
      if (cls == UNIT_BIG && fly_big_aircraft_across(u)) continue;
      if (u.state != UNIT_ACTIVE) continue;
    }
    aim_unit_turrets(u);
  }
  close_target_index();
}
