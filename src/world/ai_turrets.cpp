/*
 * Picks targets for the turrets of a unit and writes turn and fire requests for them. Radar
 * turrets sweep, lock and pass their target to linked launchers, while other turrets search by
 * weapon id and then aim with lead. Both paths meet in the target field of the turret, which
 * aim_and_fire reads every tick.
 */
#include <cstdlib>

#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"
#include "world/match_state.h"
#include "platform/random.h"
#include "world/ai.h"
#include "world/geometry.h"
#include "world/unit.h"

namespace {

constexpr uint8_t REQUEST = 255;
constexpr int16_t LOCK_HANDOVER_TICKS = 30;
constexpr int16_t RELOCK_COOLDOWN = 60;
constexpr int AIR = 15, NAVAL = 0xf00;

// The launchers a missile radar guides: their first turret takes the radar's target.
void hand_to_launchers(const unit& radar, unit* target) {
  for (unit& l : units)
    if (l.state == UNIT_ACTIVE && l.type && l.type->unit_class == UNIT_DEFENSE && l.linked_radar == &radar)
      l.turrets[0].target = target;
}

// Back to sweeping, with a wait before the next lock. The launchers lose their target too, even if
// the lock never lasted long enough to give them one.
void lose_track(const unit& radar, turret& t) {
  t.target = nullptr;
  t.radar_phase = 0;
  t.track_cooldown = RELOCK_COOLDOWN;
  hand_to_launchers(radar, nullptr);
}

void run_missile_radar(unit& u, turret& t, const weapon_type& w) {
  if (t.radar_phase == 0) {
    // The search runs on even ticks only; tracking below runs on every tick.
    if (logic_ticks % 2 != 0) return;
    t.lock_ticks = 0;
    const float d0 = angle_difference(t.angle, 0);
    if (t.sweep_dir == 0) {
      // Turns one way until the arc limit is passed; the call that finds it passed only flips the
      // direction and requests no turn.
      if (d0 >= t.angle_min)
        t.turn_left = REQUEST;
      else
        t.sweep_dir = 1;
    } else {
      if (d0 <= t.angle_max)
        t.turn_right = REQUEST;
      else
        t.sweep_dir = 0;
    }
    unit* seen = find_nearest_target(u.x, u.y, u.team, AIR, -w.gimbal, w.gimbal, int(t.angle), 1);
    t.target = nullptr;
    if (seen && t.track_cooldown <= 0 && distance(u.x, u.y, seen->cx, seen->cy) < w.range) {
      t.target = seen;
      t.radar_phase = 1;
      // The beam jumps straight onto the target. It may have been seen up to the full gimbal angle
      // away, while tracking tolerates only half of that.
      t.angle = bearing_to(u.x, u.y, seen->x, seen->y);
    }
    return;
  }

  unit* tg = t.target;
  if (!tg || tg->state != UNIT_ACTIVE) {
    lose_track(u, t);
    return;
  }
  t.lock_ticks = int16_t(t.lock_ticks + 1);
  // Tested for equality so that the handover happens once per lock, after 30 ticks of unbroken
  // tracking.
  if (t.lock_ticks == LOCK_HANDOVER_TICKS) hand_to_launchers(u, tg);
  const float d = angle_difference(t.angle, bearing_to(u.x, u.y, tg->x, tg->y));
  if (d > w.turn_rate) t.turn_left = REQUEST;
  if (d < -w.turn_rate) t.turn_right = REQUEST;
  const float arc = angle_difference(t.angle, 0);
  // With a gimbal of 60 the lock breaks from 31 degrees off: the fraction is cut, so 30.9 still
  // holds. Leaving the range or the turret's arc breaks it as well.
  if (std::abs(int(d)) > w.gimbal / 2 || distance(u.x, u.y, tg->cx, tg->cy) > w.range || arc < t.angle_min ||
      arc > t.angle_max)
    lose_track(u, t);
}

// The class masks a turret's weapon searches, in order; none for weapons that only take
// targets from a missile radar.
int target_searches(int id, int masks[2]) {
  switch (id) {
    case 101: case 102: case 105: case 106: case 111: case 114: case 118: case 123: case 124:
    case 200: case 201: case 202: case 203: case 204: case 205:
    case 627: case 700: case 704: case 710:
      masks[0] = AIR;
      return 1;
    case 206:
      masks[0] = NAVAL, masks[1] = AIR;
      return 2;
    case 250: case 252:
      masks[0] = NAVAL;
      return 1;
    case 703: case 713:
      masks[0] = UNIT_BIG, masks[1] = AIR;
      return 2;
    default: return 0;
  }
}

void choose_turret_target(const unit& u, turret& t, const turret_spec& spec, const weapon_type& w, int tx, int ty) {
  int masks[2];
  const int n = target_searches(w.id, masks);
  // Leaves the target alone, because for these weapons it is the one a radar handed over.
  if (n == 0) return;
  unit* found = nullptr;
  for (int k = 0; k < n && !found; k++) {
    unit* seen = find_nearest_target(float(tx), float(ty), u.team, masks[k], t.angle_min, t.angle_max, int(u.angle),
                                     spec.mode);
    // A find out of range counts as none, so the next mask gets its turn.
    if (seen && distance(float(tx), float(ty), seen->cx, seen->cy) <= w.range) found = seen;
  }
  // Also drops the old target when nothing was found.
  t.target = found;
}

bool is_ship_gun(int id) { return id == 250 || id == 252; }

void aim_and_fire(turret& t, const weapon_type& w, int tx, int ty) {
  const unit* tg = t.target;
  if (!tg || tg->state != UNIT_ACTIVE || t.recoil < 0) return;
  const float fx = float(tx), fy = float(ty);
  const float dist = distance(fx, fy, tg->cx, tg->cy);
  double aim = aim_with_lead(fx, fy, tg, &w);
  if (is_ship_gun(w.id)) {
    // A shell's arc: the barrel raised toward straight up with the range, and some scatter.
    const double aim2 = aim_with_lead(fx, fy, tg, &w);
    const double lift = w.range > 0 ? double(dist) / w.range * w.ballistic_factor : 0.0;
    const double spread = double(game_rand()) * 0.00045777764;
    // Adding turns a barrel aimed left toward the top, subtracting does so for one aimed right. At
    // half range with a factor of 40 the lift is 20 degrees, so an aim of 90 becomes 70 before the
    // scatter.
    aim = tg->x <= fx ? aim2 + lift + spread - 7.5 : aim2 - lift - spread + 7.5;
  }
  const float d = angle_difference(t.angle, float(aim));
  if (d > w.turn_rate) t.turn_left = REQUEST;
  if (d < -w.turn_rate) t.turn_right = REQUEST;
  // Independent of the turn requests: a slow turret may turn and fire in the same tick.
  if (d > -5 && d < 5) t.fire_request = REQUEST;
}

}  // namespace

void aim_unit_turrets(unit& u) {
  if (u.component[COMP_TURRETS] == 2) return;  // destroyed
  const unit_type& ty = *u.type;
  for (int i = 0; i < ty.turret_count && i < MAX_TURRETS; i++) {
    const turret_spec& spec = ty.turrets[i];
    if (!spec.weapon) continue;
    const weapon_type& w = *spec.weapon;
    turret& t = u.turrets[i];
    const int tx = int(t.offset_x + u.x), ty_ = int(t.offset_y + u.y);
    if (w.weapon_class == SC_RADAR_BEAM) {
      run_missile_radar(u, t, w);
      continue;
    }
    // Searching only every 20th tick saves work; in between the held target is still followed, and
    // aim_and_fire ignores it once it is no longer active.
    if (logic_ticks % 20 == 0) choose_turret_target(u, t, spec, w, tx, ty_);
    aim_and_fire(t, w, tx, ty_);
  }
}
