// The projectile record and the ring of 1000 that every shot of a match takes a slot of.
#pragma once
#include <allegro.h>

#include <cstdint>

struct unit;
struct weapon_type;

constexpr int PROJECTILE_COUNT = 1000;

struct projectile {
  BITMAP* sprite;  // non-gun shots; gun rounds are drawn by belt_kind
  BITMAP* exhaust_sprite;
  float vx, vy;  // pixels per movement pass
  float x, y;
  int16_t screen_x, screen_y;  // written by the drawing
  float angle;
  uint8_t turn_right, turn_left;
  float speed;
  int16_t life;       // movement passes left
  int16_t belt_kind;  // ammo_kind of a gun round
  int16_t active;
  int16_t phase;  // torpedo: 1 falling, 2 running
  uint8_t proximity_fired;
  int16_t guidance_delay;
  weapon_type* weapon;
  unit* owner;
  unit* target;
};

extern projectile projectiles[PROJECTILE_COUNT];
extern int32_t projectile_index;  // the slot filled last

// Every record zeroed, the ring back at its start: the first shot takes slot 1.
void clear_projectiles();

// Fills the next slot of the ring, whatever it holds, with a shot of the weapon and plays its
// sound. Nothing at all for the empty weapon. `owner` must not be null. For the flak shells
// 202 and 203 `speed` carries the fuse in passes; for the bomblets 307 and 322 `angle` and
// `speed` carry the x and y velocity of the dispenser. `shot_counter` picks the belt round.
void fire_projectile(int32_t weapon_id, float x, float y, float angle, float speed, unit* owner, unit* target,
                     int32_t shot_counter);

// One movement pass (0 or 1) of every projectile; pass 1 leaves no trails.
void update_projectiles(int pass);

// The first projectile of the ring (lowest slot) that is active (1), aimed at u and nearer to
// it than `range`; none if no such shot. Between open_aimed_shots and close_aimed_shots (the
// unit update, where shots are fired but none moves or loses its target) it walks only the
// slots that held an aimed shot at the opening or were fired into since.
projectile* first_shot_aimed_at(const unit& u, float range);
void open_aimed_shots();
void close_aimed_shots();
