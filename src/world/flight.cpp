/*
 * Turns controls, fuel and part damage into the heading and velocity of each kind of unit, once
 * per tick. steer_unit changes the turn rate, which fly_plane or fly_helicopter then applies to
 * the angle and lets decay. Those two set only vx and vy and leave the position alone, whereas the
 * move functions and drift_wreck also shift x and y. For planes, boost, airbrake and fuel first
 * adjust the tick's speed limits, from which the target speed is worked out. Mount points follow
 * from the resulting angle, so they need refreshing after it changes.
 */
#include "world/flight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "catalogue/start_up.h"
#include "world/level.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "services/config.h"
#include "platform/random.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

constexpr double DEG = 0.0174532925;

constexpr int FLAME_FIRST_SPRITE = 65;
constexpr int AFTERBURNER_IGNITION = 0;
constexpr int AFTERBURNER_OFF = 1;
constexpr int AFTERBURNER_LOOP = 2;
constexpr int AIRBRAKE_SOUND = 44;
constexpr int LOW_FUEL_SOUND = 71;

constexpr int EFFECT_SMOKE = 3;
constexpr int EFFECT_ENGINE_SMOKE = 11;
constexpr int EFFECT_PUFF = 44;
constexpr int EFFECT_TRAIL = 45;

constexpr int FLARE_TYPE = 21;

// True on the same ticks for every unit, as it reads the shared tick counter; n must not be 0.
bool every(int n) { return logic_ticks % n == 0; }

bool is_heli(const unit& u) { return u.type->unit_class == UNIT_HELI; }

// Starts the effect at the engine mount, whose offset update_mount_points has already turned to
// the heading.
void engine_effect(const unit& u, int kind, float angle) {
  spawn_effect(kind, float(double(u.x) + u.mount[MOUNT_ENGINE].x), float(double(u.y) + u.mount[MOUNT_ENGINE].y), 0, 0,
               angle, nullptr);
}

// Falls by one only while above zero.
template <typename T>
void count_down(T& v) {
  if (v > 0) v = T(v - 1);
}

// The heading change of one tick. At speed 0 the formula divides by zero: a plane that is not
// turning keeps its heading, a turning one takes the largest step the clamp allows.
double plane_turn_step(float speed, float turn_rate, float max_turn_rate) {
  // Slow planes turn tighter. With turn rate 3 and a maximum of 5, speed 8 gives 2.73 degrees and
  // speed 2 gives 5.88; speed 1 would give 10.08, which is over the limit of 6 and becomes 5.5.
  const double limit = 1.2 * max_turn_rate;
  double d;
  if (speed == 0)
    d = turn_rate == 0 ? 0.0 : (turn_rate > 0 ? 1.1 : -1.1) * max_turn_rate;
  else
    d = 0.7 * (4.0 / speed + 0.8) * turn_rate;
  if (d > limit)
    d = 1.1 * max_turn_rate;
  else if (d < -limit)
    d = -1.1 * max_turn_rate;
  return d;
}

// speed toward target_speed, by acc up and drag down.
void follow_target_speed(unit& u, double acc, double drag) {
  // Within one step of the target the speed snaps to it, so it doesn't swing around it: with
  // target 10 and acc 0.5, 9.7 becomes 10.
  if (u.speed < u.target_speed - acc)
    u.speed = float(u.speed + acc);
  else if (u.speed > u.target_speed + drag)
    u.speed = float(u.speed - drag);
  else
    u.speed = u.target_speed;
}

// Acts only on a plane that is boosting, so calling it every tick doesn't repeat the switch-off
// sound.
void stop_afterburner(unit& u) {
  if (u.boosting != 1) return;
  u.boosting = 0;
  platform.stop_sample(sfx_sample(AFTERBURNER_LOOP));
  platform.play_sample(sfx_sample(AFTERBURNER_OFF), 64, 128, 1000, 0);
}

void light_afterburner(unit& u) {
  // Cycles through sprites 65 to 68, one per tick. The flame changes on each call, while the
  // sounds below start only when boosting begins.
  if (BITMAP* flame = catalogue_sprite(FLAME_FIRST_SPRITE + logic_ticks % 4)) u.flame_sprite = flame;
  if (u.boosting != 0) return;
  const SAMPLE* loop = sfx_sample(AFTERBURNER_LOOP);
  platform.play_sample(loop, 64, 128, 1000, 1);
  platform.adjust_sample(loop, 64, 128, 1000, 1);
  platform.play_sample(sfx_sample(AFTERBURNER_IGNITION), 64, 128, 1000, 0);
  u.boosting = 1;
}

// Boost and emergency power; ms and acc are this tick's limits.
void plane_boost(unit& u, double& ms, double& acc) {
  const unit_type& t = *u.type;
  // An afterburner in state 2 or an empty tank ends the boost, even for craft that don't carry
  // EQ_AFTERBURNER.
  const bool burning = (u.controls & CONTROL_BOOST) && u.component[COMP_AFTERBURNER] != 2 && u.fuel > 0;
  if (!burning) {
    stop_afterburner(u);
    return;
  }
  if (t.equipment & EQ_AFTERBURNER) {
    // A damaged afterburner burns twice the fuel, 0.8 instead of 0.4 a tick, for 3 less top speed
    // and weaker acceleration.
    if (u.component[COMP_AFTERBURNER] == 1) {
      acc = 1.2 * t.acceleration;
      ms = double(t.boost_speed) - 3;
      u.fuel = float(u.fuel - 0.8);
      if (every(3)) engine_effect(u, EFFECT_TRAIL, u.angle);
    } else {
      acc = 1.4 * t.acceleration;
      ms = t.boost_speed;
      u.fuel = float(u.fuel - 0.4);
    }
    light_afterburner(u);
  } else if (!t.atmospheric) {
    ms = t.boost_speed;
    acc = 1.6 * t.acceleration;
  }
  // Comes last and so overrides the limits set above. It is still reached only while the boost
  // control is held, because of the early return.
  if ((t.equipment & EQ_PERMANENT_BOOST) && t.atmospheric && (u.fuel >= 0 || u.tank_fuel >= 0)) {
    ms = 1.2 * t.max_speed;
    acc = 1.4 * t.acceleration;
    u.fuel = float(u.fuel - 0.3);
  }
}

// Runs after plane_boost, so braking replaces the boosted top speed. The more the brake is
// damaged, the higher the speed it leaves and the weaker the drag.
void plane_airbrake(unit& u, double& ms, double& drag) {
  if (!(u.controls & CONTROL_BRAKE)) {
    u.brake_sound_on = 0;
    return;
  }
  const unit_type& t = *u.type;
  switch (u.component[COMP_AIRBRAKE]) {
    case 0: ms = 0.5 * t.max_speed; drag = double(t.deceleration) + 0.07; break;
    case 1: ms = 0.65 * t.max_speed; drag = double(t.deceleration) + 0.055; break;
    case 2: ms = 0.75 * t.max_speed; drag = double(t.deceleration) + 0.035; break;
    default: break;
  }
  // The flag plays the sound once per press; letting go of the brake clears it.
  if (!u.brake_sound_on) {
    play_team_sound(sfx_sample(AIRBRAKE_SOUND), 64, PAN_BY_TEAM, 1000, 0, u.team);
    u.brake_sound_on = 1;
  }
}

void plane_fuel(unit& u) {
  const unit_type& t = *u.type;
  if (Fuel && t.max_speed > 1 && t.atmospheric) {
    // A damaged tank leaks: 0.1 a tick when whole, then 0.3 and 0.6, with puffs of smoke every 5
    // and every 2 ticks.
    switch (u.component[COMP_TANK]) {
      case 0: u.fuel = float(u.fuel - 0.1); break;
      case 1:
        u.fuel = float(u.fuel - 0.3);
        if (every(5)) spawn_effect(EFFECT_PUFF, u.x, u.y, 0, 0, 0, nullptr);
        break;
      case 2:
        u.fuel = float(u.fuel - 0.6);
        if (every(2)) spawn_effect(EFFECT_PUFF, u.x, u.y, 0, 0, 0, nullptr);
        break;
      default: break;
    }
    if (u.fuel <= 0) u.stalled = 255;
  }
  // The threshold is a quarter of the main and extra tanks together: with 100 and 60 the warning
  // comes at 40. The flag keeps it from sounding again on the next tick.
  if (u.fuel <= 0.25 * (double(t.fuel) + u.tank_capacity) && u.low_fuel_warned == 0) {
    u.low_fuel_warned = 255;
    play_team_sound(sfx_sample(LOW_FUEL_SOUND), 255, PAN_BY_TEAM, 1000, 0, u.team);
  }
}

// Space craft: no lift, no stall; turning costs speed.
void fly_space_craft(unit& u, double d, double ms, double acc, double drag) {
  // Whole degrees only: a turn of 2.7 takes 2 off the target speed, and one below 1 degree costs
  // nothing.
  const double turning = std::trunc(std::fabs(d));
  switch (u.component[COMP_ENGINE]) {
    // With ms 10 and that turn the target is 7.5 - 2 = 5.5.
    case 0: u.target_speed = float(0.75 * ms - turning); break;
    case 1:
      u.target_speed = float(0.65 * ms - turning);
      if (every(2)) engine_effect(u, EFFECT_ENGINE_SMOKE, 0);
      break;
    case 2:
      u.target_speed = float(0.5 * ms - turning);
      if (every(2)) engine_effect(u, EFFECT_TRAIL, u.angle);
      break;
    default: break;
  }
  follow_target_speed(u, acc, drag);
  const double a = u.angle * DEG;
  u.vx = float(std::sin(a) * u.speed);
  u.vy = float(-std::cos(a) * u.speed);
  animate_unit(u, 1);
}

}  // namespace

// Must run before the flight step, which takes 0.2 (planes) or 0.1 (helicopters) off the turn rate
// each tick. A held key adds 0.35, so the rate still grows.
void steer_unit(unit& u) {
  const float max_rate = u.type->max_turn_rate;
  if (u.controls & CONTROL_RIGHT) {
    if (u.turn_rate < max_rate)
      u.turn_rate = float(u.turn_rate + 0.35);
    else
      u.turn_rate = max_rate;
    u.turn_left_ticks = 0;
    u.turn_right_ticks += 1;
    // The picture flips only after more than 35 ticks of turning one way, so short corrections
    // leave it alone. Steering the other way restarts the count.
    if (u.turn_right_ticks > 35 && !is_heli(u)) u.facing = FACING_FLIPPED;
  }
  if (u.controls & CONTROL_LEFT) {
    if (u.turn_rate > -max_rate)
      u.turn_rate = float(u.turn_rate - 0.35);
    else
      u.turn_rate = -max_rate;
    u.turn_right_ticks = 0;
    u.turn_left_ticks += 1;
    if (u.turn_left_ticks > 35 && !is_heli(u)) u.facing = FACING_NORMAL;
  }
  // Clears the small remainder that the decay would otherwise push back and forth across zero. A
  // fresh key press gives 0.35, just enough to get past this band.
  if (u.turn_rate > -0.3 && u.turn_rate < 0.3) u.turn_rate = 0;
}

namespace {

// Remembers the last cosine and sine for each slot of units, so an unchanged heading isn't
// computed again.
struct heading_trig {
  uint64_t radians_bits;  // of the heading the two values are for
  double c, s;
  bool known;
};
heading_trig heading_trigs[UNIT_COUNT];

}  // namespace

void heading_cos_sin(const unit& u, double& c, double& s) {
  const double a = u.angle * DEG;
  const ptrdiff_t slot = &u - units;
  // A unit outside the units array has no cache slot, so its values are computed directly.
  if (slot < 0 || slot >= UNIT_COUNT) {
    c = std::cos(a), s = std::sin(a);
    return;
  }
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);  // the same bits, not merely equal: -0 and NaN too
  heading_trig& t = heading_trigs[slot];
  // The static array starts zeroed; without known, a first heading of 0 would match the empty
  // entry and return a cosine of 0.
  if (!t.known || t.radians_bits != bits) t = {bits, std::cos(a), std::sin(a), true};
  c = t.c, s = t.s;
}

void update_mount_points(unit& u) {
  double c, s;
  heading_cos_sin(u, c, s);
  // Only aircraft are mirrored, by negating the x offset before the rotation.
  const bool mirrored = (u.type->unit_class & UNIT_ALL_AIR) && (u.facing == FACING_FLIPPED || u.facing == FACING_MIRRORED);
  const double f = mirrored ? -1 : 1;
  for (int k = 0; k < 4; k++) {
    const double mx = u.type->mount_offsets[k].x, my = u.type->mount_offsets[k].y;
    // Offset (10, 4) at heading 90 becomes (-4, 10), and (-4, -10) when mirrored.
    u.mount[k].x = float(f * mx * c - my * s);
    u.mount[k].y = float(f * mx * s + my * c);
  }
}

void count_down_unit_timers(unit& u) {
  if (u.gun_heat > 0)
    u.gun_heat = int16_t(u.gun_heat - 5);
  else
    u.gun_heat = 0;
  for (int16_t& c : u.cooldown) count_down(c);
  count_down(u.ai_state_timer);
  count_down(u.shield_flash);
  count_down(u.dying_timer);
  count_down(u.chaff_timer);
  count_down(u.flare_timer);

  const unit_type& t = *u.type;
  // Regains 0.05 a tick and stops exactly at the type's maximum.
  if (u.shield < t.shield) {
    u.shield = float(u.shield + 0.05);
    if (u.shield > t.shield) u.shield = t.shield;
  }
  count_down(u.radar_outage);

  // The count from the type is also held to MAX_TURRETS, so it can't run past the unit's turret
  // array.
  for (int i = 0; i < t.turret_count && i < MAX_TURRETS; i++) {
    turret& tu = u.turrets[i];
    count_down(tu.reload);
    count_down(tu.burst_pause);
    if (tu.recoil < 0) tu.recoil = float(tu.recoil + 0.75);
    count_down(tu.track_cooldown);
  }
}

void animate_unit(unit& u, int delay_factor) {
  const unit_type& t = *u.type;
  // Types without an animation leave here; the delay test also keeps the modulo below from
  // dividing by zero.
  if (t.anim_first < 0 || t.anim_delay <= 0) return;
  // A larger factor slows the animation: with delay 2 and factor 3 the frame changes every 6
  // ticks.
  if (logic_ticks % (delay_factor * t.anim_delay) != 0) return;
  u.anim_frame = int16_t(u.anim_frame + 1);
  if (u.anim_frame > t.anim_last) u.anim_frame = t.anim_first;
  // If the catalogue has no such picture, the old one stays while the frame number moves on.
  if (BITMAP* frame = catalogue_sprite(u.anim_frame)) u.sprite = frame;
}

void fly_plane(unit& u) {
  const unit_type& t = *u.type;
  // On the ground the plane only rolls out, losing 5 percent of vx a tick; heading, fuel and boost
  // are left alone.
  if (u.ground_state != GROUND_FLYING) {
    u.vx = float(0.95 * u.vx);
    animate_unit(u, 1);
    return;
  }

  const double d = plane_turn_step(u.speed, u.turn_rate, t.max_turn_rate);
  u.angle = float(u.angle + d);
  // Turrets turn with the hull, so they keep their direction relative to it.
  for (int i = 0; i < t.turret_count && i < MAX_TURRETS; i++) u.turrets[i].angle = float(u.turrets[i].angle + d);

  if (u.turn_rate > 0)
    u.turn_rate = float(u.turn_rate - 0.2);
  else if (u.turn_rate < 0)
    u.turn_rate = float(u.turn_rate + 0.2);

  double ms = t.max_speed, acc = t.acceleration;
  // Drag is constant up to speed 8 and then grows in proportion: at 16 it is twice the type's
  // deceleration.
  double drag = std::max(double(t.deceleration) * 0.125 * u.speed, double(t.deceleration));
  // The order matters: the brake overrides the boost's limits, and the fuel check then sees what
  // the boost has burned.
  plane_boost(u, ms, acc);
  plane_airbrake(u, ms, drag);
  plane_fuel(u);

  if (!t.atmospheric) {
    fly_space_craft(u, d, ms, acc, drag);
    return;
  }

  const double a = u.angle * DEG;
  // A stalled plane falls faster by 0.15 a tick. It recovers only with its nose within 30 degrees
  // of straight down, vy above 8 and fuel left.
  if (u.stalled) {
    u.sink = float(u.sink + 0.15);
    if (u.angle > 150 && u.angle < 210 && u.vy > 8 && u.fuel > 0) u.stalled = 0;
  } else {
    u.sink = float(-std::cos(a) * u.speed);
  }

  // Gravity in the target: level flight aims at ms, a climb at less, a dive at up to twice.
  const double pull = (1 - std::cos(a)) * ms;
  // With ms 10 the pull is 0 at heading 0 (straight up), 5 at 60, 10 at 90 (level) and 20 at 180.
  // Engine damage takes 2 or 4 off that.
  switch (u.component[COMP_ENGINE]) {
    case 0: u.target_speed = float(pull); break;
    case 1:
      u.target_speed = float(pull - 2);
      if (every(4)) engine_effect(u, EFFECT_ENGINE_SMOKE, u.angle);
      break;
    case 2:
      u.target_speed = float(pull - 4);
      if (every(4)) engine_effect(u, EFFECT_TRAIL, u.angle);
      break;
    default: break;
  }

  follow_target_speed(u, acc, drag);
  // Because a vertical climb has a target of 0 or less, holding it long enough ends in a stall.
  if (u.speed < 2) u.stalled = 1;

  // During a stall vx keeps its last value, so the plane falls along an arc.
  if (!u.stalled) u.vx = float(2.0 / 3.0 * u.speed * std::sin(a));
  u.vy = float(5.0 / 6.0 * u.sink + 0.23);
  animate_unit(u, 1);
}

void fly_helicopter(unit& u) {
  const unit_type& t = *u.type;
  if (u.ground_state != GROUND_FLYING) {
    animate_unit(u, 3);
    return;
  }
  // Once stalled, a helicopter gains fall speed each tick and nothing else here runs, neither
  // steering nor fuel.
  if (u.stalled) {
    u.vy = float(u.vy + 0.15);
    return;
  }

  if (Fuel) {
    // The extra tank is drained before the main one.
    if (u.tank_fuel >= 0)
      u.tank_fuel = float(u.tank_fuel - 0.1);
    else
      u.fuel = float(u.fuel - 0.1);
  }
  if (u.fuel <= 0) u.stalled = 255;

  // steer_unit can step past the maximum by less than one increment; this brings the rate back
  // before it is applied.
  if (u.turn_rate > t.max_turn_rate) u.turn_rate = t.max_turn_rate;
  if (u.turn_rate < -t.max_turn_rate) u.turn_rate = -t.max_turn_rate;
  if (u.collective < 0.5f) u.collective = 0.5f;

  u.angle = float(u.angle + u.turn_rate);

  const double a = u.angle * DEG, c = u.collective;
  // Heading 90 is upright here, with no sideways pull. Lift then balances the sink of 5 at
  // collective 3.75, since 4 x 3.75 / 3 = 5; a collective of 3 sinks at 1.
  const double want_vx = -1.4 * c * std::cos(a);
  const double want_vy = 5 - 4 * (c * 0.33333334f) * std::sin(a);  // the sink rate; climbing is negative

  const double s = t.velocity_step;
  // Moves by whole steps and snaps to the goal once within half a step, so the value doesn't
  // jitter around it.
  auto approach = [s](float& v, double want) {
    if (v < want - 0.5 * s)
      v = float(v + s);
    else if (v > want + 0.5 * s)
      v = float(v - s);
    else
      v = float(want);
  };
  approach(u.vx, want_vx);
  approach(u.vy, want_vy);

  if (u.turn_rate > 0)
    u.turn_rate = float(u.turn_rate - 0.1);
  else if (u.turn_rate < 0)
    u.turn_rate = float(u.turn_rate + 0.1);

  // Derived from the velocity and not used to steer it: vx 3 and vy 4 give 10.
  u.speed = float(2 * std::hypot(double(u.vx), double(u.vy)));
  animate_unit(u, 1);

  // Close to the ground or water a helicopter hides from searches and the radar.
  u.low_altitude = 0;
  // Twelve probes straight down, 4 pixels apart; the first that isn't air settles it.
  for (int k = 0; k <= 44; k += 4) {
    if (tile_map_terrain_at(terrain_map, int(u.x), int(u.y + k)) != TERRAIN_AIR) {
      u.low_altitude = 1;
      break;
    }
  }
}

// Below half its hit points an active atmospheric craft trails two columns of smoke, 30 pixels to
// either side of x.
void move_large_aircraft(unit& u) {
  const unit_type& t = *u.type;
  u.x = u.x + u.vx;
  u.y = u.y + u.vy;
  u.speed = 1;
  if (u.state == UNIT_ACTIVE && t.atmospheric && u.hit_points <= 0.5 * t.hit_points && every(8)) {
    const float a = bearing_to(0, 0, 1.5f, -4);
    spawn_effect(EFFECT_SMOKE, u.x - 30, u.y, 1.5f, -4, a, nullptr);
    spawn_effect(EFFECT_SMOKE, u.x + 30, u.y, 1.5f, -4, a, nullptr);
  }
}

void move_ship(unit& u) {
  if (u.state == UNIT_ACTIVE) {
    u.x = u.x + u.vx;
    return;
  }
  if (u.state != UNIT_DYING) return;
  // A dying ship coasts, tilts and sinks 0.08 a tick; from its spawn height it takes about 2500
  // ticks to pass the 200 pixels that end it.
  u.vx = float(0.99 * u.vx);
  u.angle = float(u.angle - 0.006);
  u.y = float(u.y + 0.08);
  u.x = u.x + u.vx;
  if (u.y - u.spawn_y > 200) u.state = UNIT_DESTROYED;
}

void move_decoy(unit& u) {
  // The fall speed levels off near 6.7, where the 3 percent loss equals the 0.2 gained each tick.
  u.vx = float(0.97 * u.vx);
  u.vy = float(0.97 * u.vy + 0.2);
  if (u.type_index == FLARE_TYPE && every(2)) {
    // Random offsets of up to 0.25 either way, so the puffs don't follow one line.
    const double jy = game_rand() / 65536.0 - 0.25;
    const double jx = game_rand() / 65536.0 - 0.25;
    spawn_effect(EFFECT_PUFF, u.cx, u.cy, float(0.5 * u.vx + jx), float(0.5 * u.vy + jy), 0, &u);
  }
  // A decoy is freed when its timer runs out, when its centre leaves the air or when it has no hit
  // points left; count_down_unit_timers runs the timer.
  if (u.dying_timer <= 0 || tile_map_terrain_at(terrain_map, int(u.cx), int(u.cy)) != TERRAIN_AIR || u.hit_points <= 0)
    u.state = UNIT_FREE;
  u.x = u.x + u.vx;
  u.y = u.y + u.vy;
  animate_unit(u, 1);
}

// Losing 2 percent a tick, a wreck drifts about 50 times its first speed in all: vx 2 carries it
// some 100 pixels.
void drift_wreck(unit& u) {
  u.x = u.x + u.vx;
  u.y = u.y + u.vy;
  u.vx = float(0.98 * u.vx);
  u.vy = float(0.98 * u.vy);
}
