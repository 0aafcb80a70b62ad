// One movement pass of every projectile: each weapon's flight, picked by weapon id, with the
// hit test at the moment its rules say.
#include <cmath>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "services/config.h"
#include "platform/random.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/hits.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

constexpr double DEG = 0.0174532925;

enum flight {
  FLIGHT_NONE,
  FLIGHT_STRAIGHT,
  FLIGHT_SHIP_SHELL,
  FLIGHT_FLAK,
  FLIGHT_BOMB,
  FLIGHT_CLUSTER,
  FLIGHT_PARACHUTE,
  FLIGHT_TORPEDO,
  FLIGHT_PROPELLED,
  FLIGHT_RAILGUN,
};

// An id that no test names ends as FLIGHT_NONE: the shot still moves and ages in end_pass but gets
// no hit test.
flight flight_of(int id) {
  if ((id >= 101 && id <= 128) || id == 200 || id == 201 || (id >= 204 && id <= 206) || id == 312 || id == 313 ||
      (id >= 700 && id <= 704) || (id >= 710 && id <= 713) || id == 720)
    return FLIGHT_STRAIGHT;
  if (id == 250 || id == 252) return FLIGHT_SHIP_SHELL;
  if (id == 202 || id == 203) return FLIGHT_FLAK;
  if ((id >= 300 && id <= 302) || (id >= 307 && id <= 310) || id == 322) return FLIGHT_BOMB;
  if (id == 306 || id == 321) return FLIGHT_CLUSTER;
  if (id == 311) return FLIGHT_PARACHUTE;
  if (id == 314) return FLIGHT_TORPEDO;
  if ((id >= 303 && id <= 305) || (id >= 315 && id <= 318) || (id >= 323 && id <= 326) || id == 400 || id == 401 ||
      (id >= 500 && id <= 508) || (id >= 600 && id <= 631) || (id >= 636 && id <= 639))
    return FLIGHT_PROPELLED;
  if (id == WEAPON_RAILGUN) return FLIGHT_RAILGUN;
  return FLIGHT_NONE;
}

void angle_from_velocity(projectile& p) {
  p.angle = bearing_to(p.x, p.y, p.x + 200 * p.vx, p.y + 200 * p.vy);
}

int terrain_under(const projectile& p) { return tile_map_terrain_at(terrain_map, int(p.x), int(p.y)); }

void fly_ship_shell(projectile& p) {
  p.vy = p.vy + 0.006f;
  angle_from_velocity(p);
  check_projectile_collision(&p);
}

// The proximity fuse arms on the last unit that comes within 99 pixels.
void arm_proximity_fuse(projectile& p) {
  const unit* owner = p.owner;
  for (unit& u : units) {
    if (u.state != UNIT_ACTIVE) continue;
    const bool counts = u.team != owner->team || (Friendly_Fire && &u != owner);
    if (!counts) continue;
    // The distance is cut to whole pixels first, so 99.9 still counts as within reach.
    if (int(distance(u.cx, u.cy, p.x, p.y)) > 99) continue;
    // The loop goes on after a match, so each further unit in reach draws a new fuse and the last
    // draw stays. The flag then keeps later passes from arming again.
    p.proximity_fired = 255;
    const int r = game_rand();
    // A draw of 32767 gives exactly 15, which the next line brings down to 14; the fuse is 0 to 14
    // passes.
    int fuse = int(r * 15.0 / 32767);
    if (fuse > 14) fuse = 14;
    p.life = int16_t(fuse);
  }
}

// The fuse is the life counter that end_pass counts down: armed with 14, the shell bursts 13
// passes later, and with 0 or 1 in the same pass.
void fly_flak_shell(projectile& p) {
  if (p.proximity_fired == 0) arm_proximity_fuse(p);
  if (p.life <= 1) burst_flak_shell(&p);
  // A shell that has just burst does not explode a second time on the ground.
  if (p.active && terrain_under(p) == TERRAIN_SOLID) resolve_explosive_hit(&p, nullptr, HIT_GROUND);
}

void fall(projectile& p) {
  p.vy = p.vy + 0.04f;
  p.vx = p.vx * 0.999f;
}

void fly_bomb(projectile& p) {
  fall(p);
  angle_from_velocity(p);
  check_projectile_collision(&p);
}

void fly_cluster(projectile& p) {
  if (p.life > 2) {
    fly_bomb(p);
    return;
  }
  const weapon_type* w = p.weapon;
  // The velocity goes in place of angle and speed, which is how fire_projectile reads those
  // arguments for 307 and 322.
  for (int i = 0; i < 20; i++) fire_projectile(w->submunition_id, p.x, p.y, p.vx, p.vy, p.owner, nullptr, 0);
  spawn_effect(4, p.x, p.y, -p.vx, -p.vy, 0, nullptr);
  play_random_explosion_sound(p.owner);
  p.active = 0;
  fly_bomb(p);
}

void fly_parachute_bomb(projectile& p) {
  if (p.life > 900) {
    p.exhaust_sprite = nullptr;
    p.vx = 0.98f * p.vx;
    // Drag and gravity balance at 0.75 pixels a pass (0.98 x 0.75 + 0.015 = 0.75), so the descent
    // settles at that rate.
    p.vy = 0.98f * p.vy + 0.015f;
    p.sprite = catalogue_sprite(701);
  } else if (p.life == 900) {
    play_team_sound(sfx_sample(0), 64, PAN_BY_TEAM, 1000, 0, p.owner->team);
    p.exhaust_sprite = catalogue_sprite(133);
    p.sprite = catalogue_sprite(700);
  } else {
    p.vy = p.vy + 0.08f;
    p.vx = (p.vx < -0.1f || p.vx > 0.1f) ? 0.9f * p.vx : 0;
  }
  angle_from_velocity(p);
  check_projectile_collision(&p);
}

void fly_torpedo(projectile& p) {
  const weapon_type* w = p.weapon;
  if (p.phase == 1) {
    fall(p);
    if (check_projectile_collision(&p) != 1) return;
    if (p.vy >= 3) {
      resolve_explosive_hit(&p, nullptr, HIT_WATER);  // breaks up on the surface
      return;
    }
    spawn_effect(14, p.x, p.y - 30, 0, 0, 0, nullptr);
    // It runs on at its own speed whichever way it was dropped.
    if (p.vx > 0)
      p.vx = w->speed;
    else if (p.vx < 0)
      p.vx = -w->speed;
    p.vy = 0;
    p.phase = 2;
    p.y = float(water_line_y + 5);
    play_team_sound(sfx_sample(92), 128, 128, 1000, 0, -1);
  } else if (p.phase == 2) {
    if (logic_ticks % 4 == 0) spawn_effect(10, p.x, p.y - 5, 0, 0, 0, nullptr);
    const int r = check_projectile_collision(&p);
    // The hit test may have ended the shot already; the active check keeps it from exploding
    // twice.
    if (r != 1 && p.active) resolve_explosive_hit(&p, nullptr, HIT_WATER);  // it left the water
  }
}

// Dropping the target is final: nothing in the flight code picks a new one.
void lose_lock_unless_in_view(projectile& p, const unit& t, float diff) {
  const weapon_type* w = p.weapon;
  const unit* owner = p.owner;
  switch (w->control) {
    case CONTROL_SELF:
      if (!(-w->gimbal <= diff && diff <= w->gimbal && t.state == UNIT_ACTIVE)) p.target = nullptr;
      break;
    case CONTROL_PLANE: {
      float h = owner->angle;
      if (owner->facing == FACING_MIRRORED) h = h + 180;
      const float d2 = angle_difference(bearing_to(owner->x, owner->y, t.cx, t.cy), h);
      if (d2 > 45 || d2 < -45 || diff > w->gimbal || diff < -w->gimbal) {
        p.target = nullptr;
        play_team_sound(sfx_sample(75), 128, PAN_BY_TEAM, 1000, 0, owner->team);
      } else if (t.state != UNIT_ACTIVE || owner->state != UNIT_ACTIVE) {
        p.target = nullptr;
      }
      break;
    }
    case CONTROL_SELF_REAR_ASPECT: {
      // 180 means the weapon sits right behind the target: with the target heading 90 and the
      // weapon at bearing 270 from it the lock holds; at bearing 90 r is 0 and the lock is lost.
      const float r = angle_difference(t.angle, bearing_to(t.cx, t.cy, p.x, p.y));
      if (!(-w->gimbal <= diff && diff <= w->gimbal && (r >= 120 || r <= -120) && t.state == UNIT_ACTIVE))
        p.target = nullptr;
      break;
    }
    default: break;
  }
}

// Only sets turn flags, which fly_propelled applies. The flag comes before the lock test, so the
// pass that loses the target still turns toward it. Without a target a CONTROL_PLANE weapon
// swerves to a random side each pass.
void steer(projectile& p) {
  if (p.guidance_delay != 0) return;
  if (p.target) {
    const unit& t = *p.target;
    const float diff = angle_difference(bearing_to(p.x, p.y, t.cx, t.cy), p.angle);
    if (diff > 0) p.turn_right = 255;
    if (diff < 0) p.turn_left = 255;
    lose_lock_unless_in_view(p, t, diff);
  } else if (p.weapon->control == CONTROL_PLANE) {
    if (game_rand() > 15000)
      p.turn_right = 255;
    else
      p.turn_left = 255;
  }
}

void fly_propelled(projectile& p, int pass) {
  const weapon_type* w = p.weapon;
  steer(p);
  if (p.life > 1) {
    if (p.speed < w->speed)
      p.speed = p.speed + w->acceleration;
    else if (p.speed > w->speed)
      p.speed = w->speed;
  } else {
    // The motor is spent: it coasts, and a guided weapon blows itself up once too slow.
    p.speed = p.speed - 0.04f;
    // Held at -1 because end_pass retires a shot whose life is 0; a coasting shot ends by its
    // speed instead. Slowing from 10 to 6 takes about 100 passes.
    p.life = -1;
    if (p.speed <= 0.6f * w->speed) {
      if (w->control != CONTROL_UNGUIDED)
        resolve_explosive_hit(&p, nullptr, HIT_GROUND);
      else
        p.active = 0;
    }
  }
  if (w->trail_effect != 0 && logic_ticks % 2 == 0 && pass == 0)
    spawn_effect(w->trail_effect, p.x, p.y, 0, 0, p.angle, nullptr);
  if (p.turn_right) p.angle = p.angle + w->turn_rate;
  if (p.turn_left) p.angle = p.angle - w->turn_rate;
  const double a = double(p.angle) * DEG;
  p.vx = float(std::sin(a) * p.speed);
  p.vy = float(-std::cos(a) * p.speed);
  check_projectile_collision(&p);
  // steer only ever sets the flags, so without this a turn would go on after the target is lost.
  p.turn_right = p.turn_left = 0;
}

// The slug crosses its whole range in one pass, a beam at every step.
void fly_railgun(projectile& p) {
  const unit* owner = p.owner;
  // Life is the reach in steps: 50 steps of 20 pixels cover 1000. A slug that hits nothing leaves
  // with life 0, so end_pass retires it in the same pass.
  while (p.life > 0) {
    p.x = p.x + p.vx;
    p.y = p.y + p.vy;
    spawn_effect(39, p.x, p.y, owner->vx, owner->vy, p.angle, nullptr);
    check_projectile_collision(&p);
    if (!p.active) break;
    p.life = int16_t(p.life - 1);
  }
}

// Runs after the flight, so apart from the railgun a hit test sees the place before this pass's
// step. Life 3 gives four passes, at 3, 2, 1 and 0, and the last retires the shot.
void end_pass(projectile& p) {
  if (p.life == 0)
    p.active = 0;
  else
    p.life = int16_t(p.life - 1);
  p.x = p.x + p.vx;
  p.y = p.y + p.vy;
  // Taking 360 from an infinite angle changes nothing, so the loop below would never end.
  if (!std::isfinite(p.angle)) return;
  while (p.angle > 360) p.angle = p.angle - 360;
  while (p.angle < 0) p.angle = p.angle + 360;
}

void move_projectile(projectile& p, int pass) {
  const weapon_type* w = p.weapon;
  if (w->exhaust_kind >= 1 && w->exhaust_kind <= 5) p.exhaust_sprite = p.life > 0 ? w->exhaust_sprite : nullptr;
  // Counted before steering, so a delay of 1 already steers in the first pass.
  if (p.guidance_delay > 0) p.guidance_delay = int16_t(p.guidance_delay - 1);
  switch (flight_of(w->id)) {
    case FLIGHT_STRAIGHT: check_projectile_collision(&p); break;
    case FLIGHT_SHIP_SHELL: fly_ship_shell(p); break;
    case FLIGHT_FLAK: fly_flak_shell(p); break;
    case FLIGHT_BOMB: fly_bomb(p); break;
    case FLIGHT_CLUSTER: fly_cluster(p); break;
    case FLIGHT_PARACHUTE: fly_parachute_bomb(p); break;
    case FLIGHT_TORPEDO: fly_torpedo(p); break;
    case FLIGHT_PROPELLED: fly_propelled(p, pass); break;
    case FLIGHT_RAILGUN: fly_railgun(p); break;
    case FLIGHT_NONE: break;
  }
  end_pass(p);
}

}  // namespace

void update_projectiles(int pass) {
  begin_hit_tests();
  for (projectile& p : projectiles) {
    // The flights use weapon and owner without a check of their own. A shot fired during the walk
    // moves in this same pass if its slot lies further on, otherwise from the next one.
    if (!p.active || !p.weapon || !p.owner) continue;
    move_projectile(p, pass);
  }
  end_hit_tests();
}
