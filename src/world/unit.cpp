/*
 * Turns slots of the fixed unit table into live units and draws random unit types from the
 * catalogue. create_unit finds the slot, resets the record, equips it, and then lets the class
 * settle position, heading, picture and first speed, so later steps overwrite defaults set by
 * earlier ones. Ground objects and ships get a picture of their own, which release_unit_picture
 * has to free before the slot's type or sprite is replaced.
 */
#include "world/unit.h"

#include <cmath>
#include <cstring>

#include "world/level.h"
#include "services/config.h"
#include "platform/random.h"

unit units[UNIT_COUNT];
int32_t last_unit_slot = 0;

namespace {

// Stands in for a null weapon, so that create_unit can read through weapon[k] without a test.
weapon_type* or_empty(weapon_type* w) { return w ? w : &weapon_types[WEAPON_EMPTY]; }

// The slot's ammunition as equip_unit leaves it, and the drop-tank fuel it adds.
void equip_secondary(unit* u, int slot, weapon_type* w, int16_t& ammo, float& tank) {
  if (!w) {
    u->weapon[slot] = &weapon_types[WEAPON_EMPTY];
    return;
  }
  u->weapon[slot] = w;
  // The list ends at the first hardpoint with weapon id 0; the first one naming this weapon gives
  // the rounds.
  for (const hardpoint& h : u->type->hardpoints) {
    if (h.weapon_id == 0) break;
    if (h.weapon_id == w->id) {
      ammo = h.count;
      break;
    }
  }
  // A drop tank carries fuel, not rounds: its range is the amount. Two tanks of 100 add 200 to the
  // fuel and make a tank capacity of 200.
  if (w->id == WEAPON_DROP_TANK) {
    ammo = 0;
    u->fuel += w->range;
    tank += w->range;
  } else if (w->id == WEAPON_EMPTY) {
    ammo = 0;
  }
}

// A picture of the unit's own, for bullet holes; mirrored for ships sailing left.
BITMAP* private_copy(BITMAP* src, bool mirrored) {
  if (!src) return nullptr;
  BITMAP* b = create_bitmap(src->w, src->h);
  if (!b) return nullptr;
  // draw_sprite skips mask-coloured pixels, so a new bitmap's undefined contents would show
  // through the transparent parts.
  clear_to_color(b, bitmap_mask_color(b));
  if (mirrored)
    draw_sprite_h_flip(b, src, 0, 0);
  else
    draw_sprite(b, src, 0, 0);
  return b;
}

// Index into a candidate list of n: game_rand() times 1/32767 rounded down to single precision.
int pick_index(int n) { return int((long double)game_rand() * n * 3.0518509e-5f); }

// One shared bit in each mask is enough; a zero mask fits nothing.
bool masks_fit(const unit_type& t, int32_t generations, int32_t sides) {
  return (t.generation_mask & uint32_t(generations)) && (t.side_mask & uint32_t(sides));
}

}  // namespace

void release_unit_picture(unit* u) {
  if (!u || !u->type || !u->sprite) return;
  if (!(u->type->unit_class & (UNIT_ALL_GROUND | UNIT_ALL_NAVAL))) return;
  // The type's own sprite and wreck picture are shared by all units of the type, so only a picture
  // that is neither may be destroyed. The comparison needs the type that was in force when the
  // picture was made.
  if (u->sprite != u->type->sprite && u->sprite != u->type->wreck_sprite) destroy_bitmap(u->sprite);
  u->sprite = nullptr;
}

// Expects the unit's type and basic fuel to be set already: the hardpoints come from the type, and
// drop tanks add to the fuel, which a later assignment would wipe out.
void equip_unit(unit* u, weapon_type* pf1, weapon_type* pf2, weapon_type* sf1, weapon_type* sf2) {
  u->weapon[0] = or_empty(pf1);
  u->weapon[1] = or_empty(pf2);
  u->tank_fuel = 0;
  if (No_Secondaries) {
    u->tank_capacity = 0;
    u->weapon[2] = u->weapon[3] = &weapon_types[WEAPON_EMPTY];
    return;
  }
  float tank = 0;
  equip_secondary(u, 2, sf1, u->ammo_sf1, tank);
  equip_secondary(u, 3, sf2, u->ammo_sf2, tank);
  u->tank_capacity = tank;
}

unit* create_unit(int32_t type_id, int32_t team, int32_t x, int32_t y, float angle, uint8_t ai_controlled,
                  unit* owner) {
  if (type_id < 1 || type_id >= UNIT_TYPE_COUNT) return nullptr;
  int slot = 0;
  for (int i = 1; i < UNIT_COUNT; i++)
    if (units[i].state == UNIT_FREE) {
      slot = i;
      break;
    }
  // Slot 0 is never handed out, so 0 can mean that none was free. last_unit_slot then stays as it
  // is, and a full table gives up the same slot again and again.
  if (slot)
    last_unit_slot = slot;
  else
    slot = last_unit_slot > 0 ? last_unit_slot : 1;
  unit* u = &units[slot];
  // A slot taken over while it still owns a private picture gives it back first.
  if (u->state != UNIT_FREE) release_unit_picture(u);
  unit_type* t = &unit_types[type_id];
  const int cls = t->unit_class;

  u->x = u->spawn_x = float(x);
  u->y = u->spawn_y = float(y);
  u->type = t;
  if (cls == UNIT_HELI || cls == UNIT_PLANE) {
    u->angle = u->spawn_angle = angle;
    u->ai_wanted_angle = int16_t(angle);
  } else {
    u->angle = u->spawn_angle = 0;
    u->ai_wanted_angle = 0;
  }
  u->ai_state = 0;
  u->ai_target = owner;
  u->type_index = int16_t(type_id);
  u->team = int16_t(team);
  u->ai_controlled = ai_controlled;
  u->boosting = u->brake_sound_on = u->low_fuel_warned = u->stalled = 0;
  u->ai_retarget_timer = u->ai_turn_dir = u->ai_state_timer = 0;
  u->state = UNIT_ACTIVE;
  u->gun_heat = 0;
  u->respawn_timer = -1;
  u->rearm_timer = 120;
  u->ground_state = GROUND_FLYING;
  u->speed = u->target_speed = 3.0f;
  u->fuel = t->fuel;
  u->last_attacker = nullptr;
  u->sprite = t->sprite;
  u->engine_sample = t->engine_sample;
  u->linked_radar = nullptr;
  u->vx = u->vy = u->turn_rate = u->collective = u->tank_fuel = 0;
  u->controls = 0;
  std::memset(u->cooldown, 0, sizeof u->cooldown);
  u->dying_timer = 0;
  u->shield = t->shield;
  // Raised rather than reset, so it keeps counting through every reuse of the slot.
  u->spawn_count += 1;
  u->anim_frame = t->anim_first;
  u->hit_points = t->hit_points;
  u->turn_left_ticks = u->turn_right_ticks = 0;
  std::memset(u->component, 0, sizeof u->component);

  u->facing = (cls & UNIT_ALL_AIR) && team != 0 ? (cls == UNIT_HELI ? FACING_MIRRORED : FACING_FLIPPED) : FACING_NORMAL;

  for (int i = 0; i < t->turret_count && i < MAX_TURRETS; i++) {
    turret& tr = u->turrets[i];
    const turret_spec& s = t->turrets[i];
    tr.reload = 0;
    // Modes 1 and 2 start in the middle of their arc: -90 to 30 gives -30, which update_turrets
    // later wraps to 330. Other modes keep the slot's old angle.
    if (s.mode == 0) tr.angle = 0;
    else if (s.mode == 1 || s.mode == 2) tr.angle = float((s.angle_min + s.angle_max) / 2);
    tr.burst_pause = 0;
    tr.target = nullptr;
    tr.recoil = 0;
    tr.fire_request = tr.turn_left = tr.turn_right = 0;
    tr.burst_left = s.burst;
  }

  if (One_Shot_One_Kill)
    equip_unit(u, &weapon_types[WEAPON_RAILGUN], &weapon_types[WEAPON_EMPTY], &weapon_types[WEAPON_EMPTY],
               &weapon_types[WEAPON_EMPTY]);
  else
    equip_unit(u, t->default_pf1, t->default_pf2, t->default_sf1, t->default_sf2);
  // Has to follow equip_unit. A spinning gun starts at its slow interval; for a weapon with -1
  // here, the first shot puts in the normal interval.
  for (int k = 0; k < 4; k++) u->fire_interval[k] = u->weapon[k]->spinup_interval;
  u->chaff = 18;
  u->flares = 12;

  if (cls == UNIT_HELI) {
    // Helicopters start 9 pixels above the ground and unturned, whatever y and angle were asked
    // for.
    u->y = u->spawn_y = float(find_ground_below(x, y) - 9);
    u->angle = u->spawn_angle = 90;
    u->ai_wanted_angle = 90;
    u->collective = 0.6f * t->max_collective;
    u->rearm_timer = -1;
  } else if (cls == UNIT_RADAR || cls == UNIT_DEFENSE || cls == UNIT_GROUND) {
    // The ground is sought below x + w / 2, and the picture is sunk 13 pixels into it: ground at
    // 400 and a height of 40 give y = 373.
    const int w = t->sprite ? t->sprite->w : 0, h = t->sprite ? t->sprite->h : 0;
    u->y = u->spawn_y = float(find_ground_below(x + w / 2, y) - h + 13);
    u->sprite = private_copy(t->sprite, false);
  } else if (cls & UNIT_ALL_NAVAL) {
    // Ships keep the y they are given; team 1 sails left, any other team right.
    const bool left = team == 1;
    u->facing = left ? FACING_MIRRORED : FACING_NORMAL;
    u->vx = left ? -0.5f : 0.5f;
    u->sprite = private_copy(t->sprite, left);
  } else if (cls == UNIT_DECOY) {
    u->dying_timer = 60;
    // Angle 0 points up and y grows downward. For an unflipped owner heading 90, type 20 leaves at
    // 245 degrees with about (-4.5, 2.1), backward and down; other decoys leave at 0 degrees with
    // (0, -10). A flipped owner turns the offset the other way.
    double a, s;
    const bool flipped = owner && owner->facing == FACING_FLIPPED;
    const double owner_angle = owner ? owner->angle : 0;
    if (type_id == 20) {
      a = flipped ? owner_angle - 155 : owner_angle + 155;
      s = 5;
    } else {
      a = flipped ? owner_angle + 90 : owner_angle - 90;
      s = 10;
    }
    a *= M_PI / 180;
    u->vx = float(s * std::sin(a));
    u->vy = float(-s * std::cos(a));
  }
  return u;
}

// Skips empty cells first, then walks single pixels from the top of the first filled cell, so the
// result can lie above y. Without a map, or from a point outside it, y comes back unchanged; a
// column with no filled cell gives the map's height.
int32_t find_ground_below(int32_t x, int32_t y) {
  const tile_map* m = terrain_map;
  if (!m || x < 0 || x >= m->width_px || y < 0 || y >= m->height_px) return y;
  const int c = x / TILE_SIZE;
  int r = y / TILE_SIZE;
  while (r < m->height && tile_map_cell(m, c, r) == 0) r++;
  if (r >= m->height) return m->height_px;
  int yy = r * TILE_SIZE;
  while (tile_map_terrain_at(m, x, yy) == TERRAIN_AIR) yy++;
  return yy;
}

// Planes have ids below 1000, so the list cannot overflow.
int32_t pick_random_plane_type(int32_t generations, int32_t sides) {
  static int candidates[1000];
  int n = 0;
  for (int id = 0; id < 1000; id++)
    if (unit_types[id].unit_class == UNIT_PLANE && masks_fit(unit_types[id], generations, sides)) candidates[n++] = id;
  // Nothing fits: no unit (create_unit makes none for 0).
  return n ? candidates[pick_index(n)] : 0;
}

// Considers only the first 100 fitting ids. Nothing found gives -1 here, not 0; create_unit
// refuses both.
int32_t pick_random_bomber_type(int32_t generations, int32_t sides) {
  int candidates[100];
  int n = 0;
  for (int id = 0; id < 1000 && n < 100; id++)
    if (unit_types[id].unit_class == UNIT_BIG && masks_fit(unit_types[id], generations, sides)) candidates[n++] = id;
  return n ? candidates[pick_index(n)] : -1;
}

namespace {

int32_t pick_placed_type(int32_t generations, int32_t sides, uint32_t code, uint16_t class_mask) {
  static int candidates[1000];
  int n = 0;
  // The lowest bit of the code plays no part in the match: codes 6 and 7 both ask for kind 6.
  const int kind = int(code & ~1u);
  for (int id = 1000; id < UNIT_TYPE_COUNT; id++) {
    const unit_type& t = unit_types[id];
    if ((t.unit_class & class_mask) && masks_fit(t, generations, sides) && t.placement_kind == kind) candidates[n++] = id;
  }
  return n ? candidates[pick_index(n)] : 0;
}

}  // namespace

int32_t pick_random_ground_type(int32_t generations, int32_t sides, uint32_t placement_code) {
  return pick_placed_type(generations, sides, placement_code, UNIT_ALL_GROUND);
}

int32_t pick_random_ship_type(int32_t generations, int32_t sides, uint32_t placement_code) {
  return pick_placed_type(generations, sides, placement_code, UNIT_ALL_NAVAL);
}
