/*
 * Puts each new shot into a fixed ring and finds shots aimed at a given unit. fire_projectile
 * takes the next slot, fills the common fields from the weapon type, starts the sound and muzzle
 * effects, and then lets a branch chosen by weapon id replace velocity, life, speed or target. The
 * search walks the whole ring, or between opening and closing only the marked slots, which
 * fire_projectile keeps up to date by marking each slot it fills.
 */
#include "world/projectiles.h"

#include <cmath>
#include <cstring>

#include "catalogue/weapon_type.h"
#include "world/match_state.h"
#include "platform/random.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"

projectile projectiles[PROJECTILE_COUNT];
int32_t projectile_index = 0;

void clear_projectiles() {
  std::memset(projectiles, 0, sizeof projectiles);
  projectile_index = 0;
}

namespace {

// While open: a bit per slot, set for every shot that may be aimed at a unit (more is fine).
constexpr int AIMED_WORDS = (PROJECTILE_COUNT + 63) / 64;
uint64_t aimed_slots[AIMED_WORDS];
bool aimed_open = false;

// Slot 130 is bit 2 of word 2.
void mark_aimed(int slot) { aimed_slots[slot / 64] |= uint64_t(1) << (slot % 64); }

bool aimed_within(const projectile& p, const unit& u, float range) {
  return p.active == 1 && p.target == &u && distance(p.x, p.y, u.x, u.y) < range;
}

}  // namespace

// A target given to an older shot after this call could go unseen until the next opening, since
// only fire_projectile adds marks later.
void open_aimed_shots() {
  std::memset(aimed_slots, 0, sizeof aimed_slots);
  for (int i = 0; i < PROJECTILE_COUNT; i++)
    if (projectiles[i].active == 1 && projectiles[i].target) mark_aimed(i);
  aimed_open = true;
}

void close_aimed_shots() { aimed_open = false; }

// Both ways return the lowest matching slot: the words run upward and the trailing-zero count
// takes the lowest bit first. A mark is only a hint, so aimed_within decides again on the live
// record.
projectile* first_shot_aimed_at(const unit& u, float range) {
  if (!aimed_open) {
    for (projectile& p : projectiles)
      if (aimed_within(p, u, range)) return &p;
    return nullptr;
  }
  for (int w = 0; w < AIMED_WORDS; w++)
    for (uint64_t bits = aimed_slots[w]; bits; bits &= bits - 1) {
      projectile& p = projectiles[w * 64 + __builtin_ctzll(bits)];
      if (aimed_within(p, u, range)) return &p;
    }
  return nullptr;
}

namespace {

constexpr double DEG = 0.0174532925;

// Effect kinds at the muzzle.
constexpr int FLASH_SMALL = 16, FLASH_CANNON = 17, FLASH_GUN = 18, FLASH_MG = 32, FLASH_MG_MULTI = 40,
              FLASH_HEAVY = 41, FLASH_TWIN = 51;
constexpr int CASING_SHELL = 2, CASING_MEDIUM = 30, CASING_SMALL = 38, GUN_SMOKE = 44;

enum velocity_share { V_FULL, V_HALF, V_THIRD };

struct muzzle_step {
  int kind;
  velocity_share share;
  int count;
};

// The flashes, casings and smoke a weapon leaves at its muzzle, in order.
int muzzle_steps(int id, muzzle_step out[4]) {
  auto set = [&](std::initializer_list<muzzle_step> l) {
    int n = 0;
    for (const muzzle_step& s : l) out[n++] = s;
    return n;
  };
  switch (id) {
    case 101: case 121: return set({{FLASH_MG, V_FULL, 1}, {CASING_SMALL, V_HALF, 1}});
    case 102: return set({{FLASH_MG, V_FULL, 1}, {CASING_SMALL, V_HALF, 2}});
    case 103: return set({{FLASH_MG_MULTI, V_FULL, 1}, {CASING_SMALL, V_HALF, 3}});
    case 104: return set({{FLASH_MG_MULTI, V_FULL, 1}, {CASING_SMALL, V_HALF, 4}});
    case 105: case 122: return set({{FLASH_MG, V_FULL, 1}, {CASING_MEDIUM, V_HALF, 1}});
    case 106: return set({{FLASH_MG, V_FULL, 1}, {CASING_MEDIUM, V_HALF, 2}});
    case 107: return set({{FLASH_MG_MULTI, V_FULL, 1}, {CASING_MEDIUM, V_HALF, 3}});
    case 108: return set({{FLASH_MG_MULTI, V_FULL, 1}, {CASING_MEDIUM, V_HALF, 4}});
    case 109: return set({{GUN_SMOKE, V_THIRD, 1}, {FLASH_MG, V_FULL, 1}, {CASING_MEDIUM, V_HALF, 1}});
    case 110: case 112: case 115: case 117: case 119:
      return set({{GUN_SMOKE, V_THIRD, 2}, {FLASH_GUN, V_FULL, 1}, {CASING_SHELL, V_HALF, 2}});
    case 111: case 114: case 116: case 123: case 124: case 125: case 126: case 127: case 128:
      return set({{GUN_SMOKE, V_THIRD, 1}, {FLASH_GUN, V_FULL, 1}, {CASING_SHELL, V_HALF, 1}});
    case 113: return set({{GUN_SMOKE, V_THIRD, 4}, {FLASH_HEAVY, V_FULL, 1}, {CASING_SHELL, V_HALF, 4}});
    case 118: case 120: return set({{GUN_SMOKE, V_THIRD, 1}, {FLASH_CANNON, V_FULL, 1}, {CASING_SHELL, V_HALF, 1}});
    case 200: case 201: case 204: case 205: case 206: case 800: return set({{FLASH_CANNON, V_FULL, 1}});
    case 202: case 203: case 250: case 252: return set({{FLASH_SMALL, V_FULL, 1}});
    case 700: case 703: case 704: case 710: case 713: case 720: return set({{FLASH_GUN, V_FULL, 1}});
    case 701: case 711: return set({{FLASH_HEAVY, V_FULL, 1}});
    case 702: case 712: return set({{FLASH_TWIN, V_FULL, 1}});
    default: return 0;
  }
}

// Everything drifts with the craft, flashes at its full velocity, casings at half and smoke at a
// third: an owner vx of 6 gives 6, 3 and 2.
void spawn_muzzle_effects(int id, float x, float y, float angle, const unit* owner) {
  muzzle_step steps[4];
  const int n = muzzle_steps(id, steps);
  for (int i = 0; i < n; i++) {
    float vx = owner->vx, vy = owner->vy;
    if (steps[i].share == V_HALF) {
      vx = vx * 0.5f;
      vy = vy * 0.5f;
    } else if (steps[i].share == V_THIRD) {
      vx = vx * 0.33333334f;
      vy = vy * 0.33333334f;
    }
    for (int k = 0; k < steps[i].count; k++) spawn_effect(steps[i].kind, x, y, vx, vy, angle, nullptr);
  }
}

// These leave at half the craft's velocity; 307 and 322 fly as bombs too, but take their velocity
// from the arguments and so stay out.
bool is_released_bomb(int id) {
  switch (id) {
    case 300: case 301: case 302: case 306: case 308: case 309: case 310: case 311: case 314: case 321:
      return true;
    default: return false;
  }
}

// Guided weapons that seek around their own launch heading.
bool is_self_seeking(int id) {
  switch (id) {
    case 400: case 401: case 501: case 504: case 505: case 506: case 507: case 508:
    case 600: case 601: case 602: case 603: case 604: case 606: case 607: case 608:
    case 610: case 611: case 613: case 614: case 615: case 616: case 618: case 620:
    case 621: case 623: case 625: case 626: case 627: case 629: case 630: case 631:
    case 636: case 638:
      return true;
    default: return false;
  }
}

// Guided weapons whose target the launching craft picks ahead of its nose.
bool is_craft_guided(int id) {
  switch (id) {
    case 500: case 502: case 503: case 605: case 609: case 612: case 617: case 619:
    case 622: case 624: case 628: case 637: case 639:
      return true;
    default: return false;
  }
}

bool is_rocket(int id) {
  return (id >= 303 && id <= 305) || (id >= 315 && id <= 318) || (id >= 323 && id <= 326);
}

// The fuse cut toward zero, kept inside the life counter's range.
int16_t fuse_passes(float fuse) {
  // Converting NaN or an out-of-range float to int16_t is undefined, hence the tests before the
  // cast.
  if (std::isnan(fuse)) return 0;
  if (fuse >= 32767.0f) return 32767;
  if (fuse <= -32768.0f) return -32768;
  return int16_t(fuse);
}

// Stays silent unless the target is one of the two players' units under human control.
void warn_target(const unit* target) {
  if (!target) return;
  int entry = -1;
  if (target == player1_unit && target->ai_controlled == 0)
    entry = 76;
  else if (target == player2_unit && target->ai_controlled == 0)
    entry = 77;
  if (entry >= 0) play_team_sound(sfx_sample(entry), 128, PAN_BY_TEAM, 1000, 0, target->team);
}

}  // namespace

void fire_projectile(int32_t weapon_id, float x, float y, float angle, float speed, unit* owner, unit* target,
                     int32_t shot_counter) {
  // Refused before the ring moves, so a rejected call uses up no slot.
  if (weapon_id < 0 || weapon_id >= WEAPON_TYPE_COUNT || weapon_id == WEAPON_EMPTY || !owner) return;
  weapon_type* w = &weapon_types[weapon_id];

  // Index 998 still goes on to 999, and 999 wraps to 0; a shot still flying in the new slot is
  // overwritten.
  projectile_index = projectile_index > PROJECTILE_COUNT - 2 ? 0 : projectile_index + 1;
  projectile* p = &projectiles[projectile_index];
  // Marked before the target is known: an extra mark costs one look, a missing one would hide the
  // shot.
  if (aimed_open) mark_aimed(projectile_index);

  const double a = double(angle) * DEG;
  p->x = x;
  p->y = y;
  p->angle = angle;
  p->vx = float(std::sin(a) * speed);
  p->vy = float(-std::cos(a) * speed);
  p->active = 1;
  // The slot may hold an older shot, and a stale target or turn flag would steer the new one.
  p->exhaust_sprite = nullptr;
  p->target = nullptr;
  p->turn_right = p->turn_left = 0;
  p->proximity_fired = 0;
  p->life = w->lifetime;
  p->weapon = w;
  p->owner = owner;
  // Every shot that is not a gun round carries the plain kind: the shield rule and the
  // drawing read it for all of them.
  p->belt_kind = AMMO_STANDARD;
  if (w->weapon_class == SC_SHELL) {
    if (w->belt_len > 0) {
      // Counter 7 on a belt of 5 gives round 2; counter -1 gives remainder -1, which is lifted to
      // 4.
      int k = shot_counter % w->belt_len;
      if (k < 0) k += w->belt_len;
      p->belt_kind = w->belt[k];
    }
  } else {
    p->sprite = w->sprite;
  }

  if (w->fire_sample) play_team_sound(w->fire_sample, w->fire_volume, PAN_BY_TEAM, 1000, 0, owner->team);
  spawn_muzzle_effects(weapon_id, x, y, angle, owner);

  if (weapon_id == 202 || weapon_id == 203) {
    // speed is the fuse here, so the velocity computed from it above is replaced with one at the
    // weapon's own speed.
    p->life = fuse_passes(speed);
    p->vx = float(std::sin(a) * w->speed);
    p->vy = float(-std::cos(a) * w->speed);
    p->target = target;
  } else if (is_released_bomb(weapon_id)) {
    p->phase = 1;
    p->vx = 0.5f * owner->vx;
    p->vy = 0.5f * owner->vy;
  } else if (weapon_id == 307 || weapon_id == 322) {
    // Each draw shifts one axis by -2 to 2: with a dispenser vx of 3, draws of 0 and 32767 give 1
    // and 5.
    const int r1 = game_rand();
    const int r2 = game_rand();
    p->vx = float(angle + r1 * 4.0 / 32767 - 2);
    p->vy = float(speed + r2 * 4.0 / 32767 - 2);
  } else if (is_self_seeking(weapon_id)) {
    // Starts at a quarter of the craft's speed; fly_propelled rebuilds the velocity from angle and
    // speed in the first pass, so the one set above is never flown.
    p->speed = 0.25f * owner->speed;
    // A target handed in by the caller wins over the search around the launch angle.
    p->target = target ? target
                       : find_nearest_target(x, y, owner->team, w->target_mask, -w->gimbal, w->gimbal, int(angle), 1);
    p->guidance_delay = w->guidance_delay;
  } else if (is_craft_guided(weapon_id)) {
    p->speed = 0.25f * owner->speed;
    float h = owner->angle;
    if (owner->facing == FACING_MIRRORED) h = h + 180;
    // The caller's target is ignored; the 45 degrees either side of the nose match the limit at
    // which a CONTROL_PLANE weapon loses its lock.
    p->target = find_nearest_target(owner->x, owner->y, owner->team, w->target_mask, -45, 45, int(h), 1);
    p->guidance_delay = w->guidance_delay;
  } else if (is_rocket(weapon_id)) {
    // Rockets leave the rail at the launch speed and burn up to their own from there.
    p->speed = speed;
  }

  // Comes last because the branches above may have chosen the target themselves.
  warn_target(p->target);
}
