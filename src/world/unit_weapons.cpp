#include "world/unit_weapons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"
#include "platform/random.h"
#include "world/flight.h"
#include "world/geometry.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

constexpr double DEG = 0.0174532925;

constexpr int CHAFF_TYPE = 20;
constexpr int FLARE_TYPE = 21;
constexpr int CHAFF_SOUND = 10;
constexpr int FLARE_SOUND = 45;
constexpr int EMPTY_SLOT_SOUND = 78;

constexpr int FLAK_SHELL = 202;
constexpr int HEAVY_FLAK_SHELL = 203;

constexpr int HEAT_LIMIT = 1999;
constexpr int16_t OVERHEATED = 2400;

// 1 / 32767 and 30 / 32767 just below the quotients: a chance below 1, a timer below 50.
constexpr float UNIT_FACTOR = 3.05185094e-5f;
constexpr float DECOY_TIMER_FACTOR = 0.000915555283f;

// Slots holding a missile radar with a target at the start of the current unit update,
// ascending. Only the pilots' step gives a radar a target; during the update a radar can
// only lose it, or its slot, so no other radar can warn anyone before the next update.
int16_t radar_slots[UNIT_COUNT];
int radar_count = 0;

bool is_air(const unit& u) { return u.type->unit_class & UNIT_ALL_AIR; }

bool mirrored(const unit& u) { return is_air(u) && (u.facing == FACING_FLIPPED || u.facing == FACING_MIRRORED); }

void aim_turret_arc(const unit& u, turret& t, const turret_spec& s) {
  if (u.facing == FACING_FLIPPED) {
    const int a = -s.angle_min, b = -s.angle_max;
    t.angle_min = int16_t(std::min(a, b));
    t.angle_max = int16_t(std::max(a, b));
    t.mode = uint8_t(s.mode);
  } else if (u.facing == FACING_NORMAL || u.facing == FACING_MIRRORED) {
    t.angle_min = s.angle_min;
    t.angle_max = s.angle_max;
    t.mode = uint8_t(s.mode);
  }
}

// Where the shell of a time-fused flak gun should burst: its fuse in movement passes, aimed at
// the target led by the previous flak shot's fuse.
float flak_fuse(const unit& u, const turret& t, const weapon_type& w, float lead) {
  const unit* target = t.target;
  // The fire control only fires flak at a target; without one the shell flies its full life.
  if (!target || w.speed <= 0) return w.lifetime;
  const float px = float(target->cx + double(lead) * target->vx);
  const float py = float(target->cy + double(lead) * target->vy);
  const float tx = float(double(u.x) + t.offset_x), ty = float(double(u.y) + t.offset_y);
  return float(double(distance(tx, ty, px, py)) / w.speed);
}

void fire_turret(unit& u, turret& t, const turret_spec& s, const weapon_type& w, float& flak_fuse_lead) {
  t.recoil = float(t.recoil - w.recoil);
  const float mx = float(double(u.x) + t.offset_x + t.muzzle_dx);
  const float my = float(double(u.y) + t.offset_y + t.muzzle_dy);
  if (w.id == FLAK_SHELL || w.id == HEAVY_FLAK_SHELL) {
    const float fuse = flak_fuse(u, t, w, flak_fuse_lead);
    fire_projectile(w.id, mx, my, t.angle, fuse, &u, t.target, 0);
    flak_fuse_lead = fuse;
  } else {
    fire_projectile(w.id, mx, my, t.angle, w.speed, &u, t.target, 0);
  }
  t.reload = int16_t(u.component[COMP_TURRETS] == 1 ? 2 * w.fire_interval : w.fire_interval);
  u.shots_fired += 1;
  t.burst_left = int16_t(t.burst_left - 1);
  if (t.burst_left == 0) {
    t.burst_left = s.burst;
    t.burst_pause = s.burst_pause;
  }
}

// A primary holding the empty weapon does nothing; a secondary holding it has no rounds, so
// its key clicks like any spent pylon.
bool slot_may_fire(const weapon_type* w, int k) { return w && (k >= 2 || w->id != WEAPON_EMPTY); }

int16_t& slot_ammo(unit& u, int k) { return k == 2 ? u.ammo_sf1 : u.ammo_sf2; }

void add_slot_heat(unit& u, int k, const weapon_type& w, bool damaged) {
  if (k == 0) {
    u.gun_heat = int16_t(u.gun_heat + (damaged ? 2 * w.heat : w.heat));
  } else if (damaged) {
    u.gun_heat = int16_t(u.gun_heat + 2 * w.heat);
  } else if (u.weapon[0] && u.weapon[0]->id == WEAPON_EMPTY) {
    u.gun_heat = int16_t(u.gun_heat + w.heat);
  } else {
    u.gun_heat = int16_t(std::trunc(u.gun_heat + 0.6 * w.heat));
  }
}

void fire_slot(unit& u, int k) {
  const weapon_type& w = *u.weapon[k];
  const bool primary = k < 2;
  const bool damaged = u.component[COMP_PF1 + k] == 1;
  if (!primary && slot_ammo(u, k) <= 0) {
    play_team_sound(sfx_sample(EMPTY_SLOT_SOUND), 128, PAN_BY_TEAM, 1000, 0, u.team);
    u.cooldown[k] = 100;
    return;
  }

  // A spinning gun starts slow and speeds up by 2 ticks a shot.
  if (w.spinup_interval != -1 && u.fire_interval[k] > w.fire_interval)
    u.fire_interval[k] = int16_t(u.fire_interval[k] - 2);
  else
    u.fire_interval[k] = w.fire_interval;
  u.cooldown[k] = int16_t(damaged ? 2 * u.fire_interval[k] : u.fire_interval[k]);

  if (primary) add_slot_heat(u, k, w, damaged);
  u.shots[k] += 1;
  u.shots_fired += w.stat_weight;
  if (!primary) slot_ammo(u, k) = int16_t(slot_ammo(u, k) - w.stat_weight);
  if (primary && u.gun_heat > HEAT_LIMIT) u.gun_heat = OVERHEATED;

  const mount_point& m = u.mount[primary ? k : MOUNT_SF];
  const float speed = float(0.5 * u.speed + w.speed);
  if (u.facing == FACING_MIRRORED)  // a helicopter facing left fires backward through its reference point
    fire_projectile(w.id, u.x - m.x, u.y - m.y, float(double(u.angle) + 180), speed, &u, nullptr, u.shots[k]);
  else
    fire_projectile(w.id, u.x + m.x, u.y + m.y, u.angle, speed, &u, nullptr, u.shots[k]);
}

// One decoy check: the first missile in the ring aimed at the craft within `range` draws a
// decoy when its seeker is of the kind the decoy fools.
void check_one_decoy(unit& u, int32_t& timer, int16_t& stock, float range, int seeker_kind, uint8_t equipment_bit,
                     int decoy_type, int sound) {
  if (timer != 0) return;
  projectile* missile = first_shot_aimed_at(u, range);
  if (missile) {
    unit* decoy = nullptr;
    if (missile->weapon && missile->weapon->seeker == seeker_kind && stock > 0 && (u.type->equipment & equipment_bit)) {
      decoy = create_unit(decoy_type, u.team, int32_t(u.x), int32_t(u.y), u.angle, 0, &u);
      play_team_sound(sfx_sample(sound), 128, PAN_BY_TEAM, 1000, 0, u.team);
      stock = int16_t(stock - 1);
    }
    const double r = double(game_rand()) * double(UNIT_FACTOR);
    if (decoy && r < missile->weapon->decoy_chance) missile->target = decoy;
  }
  timer = 20 + scale_random(game_rand(), DECOY_TIMER_FACTOR);
}

}  // namespace

void update_turrets(unit& u, float& flak_fuse_lead) {
  const unit_type& type = *u.type;
  if (type.turret_count <= 0) return;
  double c, sn;
  heading_cos_sin(u, c, sn);
  const double f = mirrored(u) ? -1 : 1;
  const bool disabled = u.component[COMP_TURRETS] == 2;
  for (int i = 0; i < type.turret_count && i < MAX_TURRETS; i++) {
    const turret_spec& s = type.turrets[i];
    turret& t = u.turrets[i];
    aim_turret_arc(u, t, s);
    t.offset_x = float(f * s.x * c - s.y * sn);
    t.offset_y = float(f * s.x * sn + s.y * c);

    const weapon_type* w = s.weapon;
    if (!disabled && w) {
      const double ta = t.angle * DEG;
      const double barrel = double(w->barrel_length) + t.recoil;
      t.muzzle_dx = float(std::sin(ta) * barrel);
      t.muzzle_dy = float(-std::cos(ta) * barrel);

      // A radar holding a track follows it at a third of its sweep rate.
      float rate = w->turn_rate;
      if (type.unit_class == UNIT_RADAR && t.target) rate = float(double(rate) * 0.33333334f);
      if (t.turn_left) t.angle = t.angle - rate;
      if (t.turn_right) t.angle = t.angle + rate;

      if (t.fire_request && t.reload == 0 && t.burst_pause == 0) fire_turret(u, t, s, *w, flak_fuse_lead);
    }

    t.fire_request = t.turn_left = t.turn_right = 0;
    if (std::isfinite(t.angle)) {
      while (t.angle < 0) t.angle += 360;
      while (t.angle > 359) t.angle -= 360;
    }
  }
}

void fire_weapon_slots(unit& u) {
  const uint16_t cls = u.type->unit_class;
  if (cls != UNIT_HELI && cls != UNIT_PLANE) return;
  for (int k = 0; k < 4; k++) {
    if (!(u.controls & (CONTROL_PF1 << k))) continue;
    if (!(u.type->slots & (SLOT_PF1 << k))) continue;
    if (!slot_may_fire(u.weapon[k], k) || u.cooldown[k] != 0) continue;
    if (u.component[COMP_PF1 + k] == 2) continue;
    if (k < 2 && u.gun_heat > HEAT_LIMIT) continue;
    fire_slot(u, k);
  }
}

void recover_spin_up(unit& u) {
  for (int k = 0; k < 4; k++) {
    if (u.controls & (CONTROL_PF1 << k)) continue;
    const weapon_type* w = u.weapon[k];
    if (!w || w->spinup_interval == -1) continue;
    if (u.fire_interval[k] < w->spinup_interval) u.fire_interval[k] = int16_t(u.fire_interval[k] + 1);
  }
}

namespace {

// The radars of the list by the slot of their target: the first, then each one's next, in
// slot order; -1 ends a chain. Built with the list.
int16_t first_radar_on[UNIT_COUNT];
int16_t next_radar_on[UNIT_COUNT];
bool radar_chains_built = false;

void warn_of(unit& u, const unit& r) {
  if (r.state != UNIT_ACTIVE || r.team == u.team || !r.type || r.type->unit_class != UNIT_RADAR) return;
  if (r.type->turret_count < 1 || r.turrets[0].target != &u) return;
  if (r.turrets[0].lock_ticks > 59)
    u.radar_warning = 2;
  else if (u.radar_warning != 2)
    u.radar_warning = 1;
}

}  // namespace

void find_missile_radars() {
  radar_count = 0;
  for (int i = 0; i < UNIT_COUNT; i++)
    if (units[i].type && units[i].type->unit_class == UNIT_RADAR && units[i].type->turret_count >= 1 &&
        units[i].turrets[0].target)
      radar_slots[radar_count++] = int16_t(i);
  std::fill(std::begin(first_radar_on), std::end(first_radar_on), int16_t(-1));
  for (int k = radar_count - 1; k >= 0; k--) {
    const int slot = radar_slots[k];
    const ptrdiff_t target = units[slot].turrets[0].target - units;
    if (target < 0 || target >= UNIT_COUNT) continue;  // no unit of the table: warns nobody
    next_radar_on[slot] = first_radar_on[target];
    first_radar_on[target] = int16_t(slot);
  }
  radar_chains_built = true;
}

void update_radar_warning(unit& u) {
  u.radar_warning = 0;
  // A radar made later in this update starts without a target, and a radar's target only
  // goes, so the radars that held u at the start are all that may warn it now.
  const ptrdiff_t slot = &u - units;
  if (radar_chains_built && slot >= 0 && slot < UNIT_COUNT) {
    for (int r = first_radar_on[slot]; r >= 0; r = next_radar_on[r]) warn_of(u, units[r]);
    return;
  }
  for (int i = 0; i < radar_count; i++) warn_of(u, units[radar_slots[i]]);
}

void check_decoys(unit& u) {
  check_one_decoy(u, u.chaff_timer, u.chaff, 3000, SEEKER_RADAR, EQ_CHAFF, CHAFF_TYPE, CHAFF_SOUND);
  check_one_decoy(u, u.flare_timer, u.flares, 1000, SEEKER_INFRARED, EQ_FLARES, FLARE_TYPE, FLARE_SOUND);
}
