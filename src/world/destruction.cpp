/*
 * Turns a living unit into a destroyed one: effects and sound first, then the bookkeeping. The
 * cause, the picture width and the unit class pick one of four displays: a splash, an air burst, a
 * ground explosion or a wreck in two halves. The display runs first because it reads the position,
 * speed and sprite that the unit had when it died. After that, targets, picture, engine sounds,
 * score and respawn timer are settled.
 */
#include "world/destruction.h"

#include "catalogue/catalogue.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/effects.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

// A missing picture counts as height 0, so the effect is placed without an offset.
int sprite_height(int entry) {
  const BITMAP* b = catalogue_sprite(entry);
  return b ? b->h : 0;
}

bool is_ground_object(const unit* u) { return (u->type->unit_class & UNIT_ALL_GROUND) != 0; }

// A chunk of debris thrown up and sideways.
void throw_debris(float x, float y, float drift) {
  // For rolls from 0 to 32767, vx lies between -1 and 2 plus the drift, and vy between -7 and -3,
  // which is upwards because y grows downwards.
  const int r1 = game_rand(), r2 = game_rand(), r3 = game_rand();
  const float vx = float(2.0 * r1 / 32767 - double(r2) / 32767 + drift);
  const float vy = float(-4.0 * r3 / 32767 - 3);
  spawn_effect(46, x, y, vx, vy, 0, nullptr);
}

void explode_in_air(unit* u) {
  spawn_effect(36, u->cx, u->cy, u->vx, u->vy, 0, nullptr);
  spawn_effect(43, u->cx, u->cy, u->vx, u->vy, 0, nullptr);
  spawn_effect(7, u->cx, u->cy, u->vx, u->vy, 0, nullptr);
  play_random_explosion_sound(u);
}

void explode_on_ground(unit* u, int cx, int g) {
  spawn_effect(36, float(cx), float(g - 16), 0, 0, 0, nullptr);
  spawn_effect(43, float(cx), float(g), 0, 0, 0, nullptr);
  spawn_effect(6, u->cx, u->cy - float(sprite_height(112) / 3), 0, 0, 0, nullptr);
  for (int i = 0; i < 4; i++) throw_debris(u->cx, u->cy, float((2.0 / 3.0) * u->vx));
  play_random_heavy_explosion_sound(u);
}

// A large wreck burns in two halves, each standing on the ground below it.
void break_in_two(unit* u, int w, int cx) {
  int x1, x2;
  // With w 200 the fires stand at x - 50 and x + 50 for a large atmospheric craft, otherwise at x
  // + 50 and x + 150.
  if (u->type->unit_class == UNIT_BIG && u->type->atmospheric) {
    x1 = int(u->x - w / 4);
    x2 = int(u->x + w / 4);
  } else {
    x1 = int(u->x + w / 4);
    x2 = int(u->x + w / 4 + w / 2);
  }
  const int y = int(u->y);
  const int xs[2] = {x1, x2};
  const int gs[2] = {find_ground_below(cx, y), find_ground_below(x1, y)};
  for (int i = 0; i < 2; i++) {
    const float x = float(xs[i]);
    const int g = gs[i];
    spawn_effect(36, x, float(g - 20), 0, 0, 0, nullptr);
    spawn_effect(23, x, float(g - sprite_height(159) / 2), 0, 0, 0, nullptr);
    spawn_effect(6, x, float(g - sprite_height(112) / 2), 0, 0, 0, nullptr);
    for (int k = 0; k < 2; k++) throw_debris(x, float(g), 0);
  }
  play_team_sound(sfx_sample(19), 255, PAN_BY_TEAM, 1000, 0, u->team);
}

}  // namespace

void destroy_unit(unit* u, int32_t respawn_delay, int32_t cause) {
  if (!u || !u->type) return;
  const int cls = u->type->unit_class;
  const int cx = int(u->cx), cy = int(u->cy);
  int g = cy;

  if (cause == DEATH_WATER) {
    spawn_effect(19, float(cx), float(find_ground_below(int(u->x), int(u->y)) - 20), u->vx, -5, 0, nullptr);
    spawn_effect(14, u->x, u->y - 30, 0, 0, 0, nullptr);
    play_team_sound(sfx_sample(92), 128, PAN_BY_TEAM, 1000, 0, u->team);
  } else {
    // Only a craft that was descending gets its explosion moved down to the ground; otherwise g
    // stays at the height of the unit's centre.
    if (cause == DEATH_GROUND && (cls == UNIT_HELI || cls == UNIT_PLANE) && u->vy > 0) g = find_ground_below(cx, cy);
    const int w = u->sprite ? u->sprite->w : 0;
    // A unit without a sprite has width 0 and so takes one of the two small displays.
    if (w <= 100 && cause <= DEATH_COMBAT && !is_ground_object(u))
      explode_in_air(u);
    else if (w <= 100)
      explode_on_ground(u, cx, g);
    else
      break_in_two(u, w, cx);
  }

  // Defences linked to this radar drop the target of their first turret.
  if (cls == UNIT_RADAR)
    for (unit& d : units)
      if (d.state == UNIT_ACTIVE && d.type && d.type->unit_class == UNIT_DEFENSE && d.linked_radar == u)
        d.turrets[0].target = nullptr;

  // The old picture is released before the sprite pointer is replaced by the wreck.
  if (is_ground_object(u)) {
    release_unit_picture(u);  // the bullet holes go with it
    u->sprite = u->type->wreck_sprite;
  }

  if (u->engine_sample) platform.stop_sample(u->engine_sample);
  // Craft without an engine sound of their own still loop the afterburner while boosting.
  if (u->boosting == 1) {
    if (const SAMPLE* burner = sfx_sample(2)) platform.stop_sample(burner);
  }

  if (cause == DEATH_COMBAT && u->last_attacker) u->last_attacker->kills += 1;
  u->state = UNIT_DESTROYED;
  u->losses += 1;
  // The timer has 16 bits, so a delay of 40000 is held at 32767 instead of wrapping to a negative
  // number.
  u->respawn_timer = int16_t(respawn_delay > 32767 ? 32767 : respawn_delay < -32768 ? -32768 : respawn_delay);
}
