/*
 * Runs one tick of the match's units, slot by slot, so each unit meets lower slots already moved
 * and higher ones not yet. Radars holding a target are noted before the walk, because the warnings
 * given during it rely on that list.
 */
#include "world/unit_update.h"

#include <cmath>

#include "services/config.h"
#include "world/flight.h"
#include "world/geometry.h"
#include "world/life_cycle.h"
#include "world/projectiles.h"
#include "world/unit.h"
#include "world/unit_weapons.h"

float water_wave_phases[WATER_WAVE_BANDS];

namespace {

void advance_water_waves() {
  // Each band runs faster than the one before, from 0.3 a tick for the first to 1.5 for the
  // sixteenth.
  float step = 0.3f;
  for (float& phase : water_wave_phases) {
    if (phase >= 255)
      phase = 0;
    else
      phase = phase + step;
    step = step + 0.08f;
  }
}

bool is_craft(const unit& u) { return u.type->unit_class == UNIT_HELI || u.type->unit_class == UNIT_PLANE; }

// 360 itself stays.
void wrap_angle(float& a) {
  // Infinity less 360 is still infinity, so the loops below would never end.
  if (!std::isfinite(a)) return;
  while (a > 360) a -= 360;
  while (a < 0) a += 360;
}

// The controls are cleared last: firing and spin-up recovery have read them earlier in the tick,
// and the next tick needs them set anew.
void move_craft(unit& u) {
  check_decoys(u);
  if (u.type->unit_class == UNIT_HELI) {
    fly_helicopter(u);
  } else {
    if (u.ground_state == GROUND_FLYING) land_on_airstrip(u);
    fly_plane(u);
  }
  ground_contact(u);
  u.x = u.x + u.vx;
  u.y = u.y + u.vy;
  u.controls = 0;
}

void move_by_class(unit& u) {
  switch (u.type->unit_class) {
    case UNIT_HELI:
    case UNIT_PLANE: move_craft(u); break;
    case UNIT_BIG:
      move_large_aircraft(u);
      if (u.state == UNIT_DYING) large_aircraft_dying(u);
      break;
    case UNIT_SHIP:
    case 0x400: move_ship(u); break;
    case UNIT_DECOY: move_decoy(u); break;
    case UNIT_RADAR:
    case UNIT_DEFENSE:
    case UNIT_GROUND: ground_object_dying(u); break;
    default: break;  // classes no type has
  }
}

void update_unit(unit& u, float& flak_fuse_lead) {
  if (u.state != UNIT_ACTIVE) respawn_countdown(u);
  if (!u.type) return;
  if (Collisions && u.state == UNIT_ACTIVE && is_craft(u)) collision_test(u);
  if (u.state == UNIT_DESTROYED && is_craft(u)) drift_wreck(u);
  if (u.state != UNIT_ACTIVE && u.state != UNIT_DYING) return;

  // Taken before the unit moves, so the centre belongs to the position at the start of its tick.
  u.cx = u.x + u.type->centre_dx;
  u.cy = u.y + u.type->centre_dy;
  wrap_angle(u.angle);
  update_mount_points(u);
  update_turrets(u, flak_fuse_lead);
  choose_secondaries_on_base(u);
  if (u.ground_state == GROUND_FLYING) {
    steer_unit(u);
    fire_weapon_slots(u);
  }
  take_off_helicopter(u);
  recover_spin_up(u);
  count_down_unit_timers(u);
  if (u.state == UNIT_ACTIVE && u.hit_points <= 0) die_by_hit_points(u);
  // Even a unit destroyed just now warns and moves this tick.
  update_radar_warning(u);
  move_by_class(u);
}

}  // namespace

void update_units() {
  advance_water_waves();
  find_missile_radars();
  open_aimed_shots();
  // Starting at 0, the first flak shot of an update aims at where its target is now; each later
  // one leads its target by the fuse of the shot before.
  float flak_fuse_lead = 0;
  const bool by_place = Collisions && use_spatial_indexes;
  if (by_place) begin_collision_tests();
  for (unit& u : units) {
    update_unit(u, flak_fuse_lead);
    place_for_collisions(u);
  }
  if (by_place) end_collision_tests();
  close_aimed_shots();
}
