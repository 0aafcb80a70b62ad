/*
 * Runs short-lived visual effects in a fixed ring, where a new effect overwrites the next slot
 * even if it is still active. spawn_effect fills a slot according to its kind; each tick
 * update_effects lets behave apply the kind's own motion and terrain reactions, then common_step
 * advances frames, life, particles and position. Effects still active after that form the draw
 * list. Behaviours spawn further effects while the ring is being walked, so a slot can change
 * hands under the code that is using it. Wreck parts own their bitmap, while other kinds borrow
 * pictures from the catalogue.
 */
#include "world/effects.h"

#include <cmath>
#include <cstring>

#include "catalogue/start_up.h"
#include "world/level.h"
#include "world/match_state.h"
#include "platform/random.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"

effect effects[EFFECT_COUNT];
int32_t effect_index = 0;
// One entry longer than the ring, so the closing null fits even when all 2000 slots are active.
effect* effect_draw_list[EFFECT_COUNT + 1];
// Shares its index with effects. An entry is written only for an effect with particles, so check
// particle_count before relying on it.
particle_box effect_particle_boxes[EFFECT_COUNT];

namespace {

// Goes up in wreck_picture and down in release_wreck_picture; a bitmap made or destroyed elsewhere
// would upset the count.
int live_wreck_pictures = 0;

// These kinds own their sprite. A new kind that makes its own bitmap must be added here, or the
// bitmap leaks when the slot is reused.
bool is_wreck_part(int kind) { return kind == 34 || kind == 35 || kind == 37; }

// Ownership is judged by kind, so this has to run before a slot's kind is overwritten. Clearing
// the pointer makes a second call do nothing.
void release_wreck_picture(effect* e) {
  if (is_wreck_part(e->kind) && e->sprite) {
    destroy_bitmap(e->sprite);
    live_wreck_pictures--;
  }
  if (is_wreck_part(e->kind)) e->sprite = nullptr;
}

// With no active particle the box stays inside out, x0 at 1e30 and x1 at -1e30, and so overlaps no
// view.
void box_particles(const effect* e) {
  particle_box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (int i = 0; i < e->particle_count; i++) {
    const particle& p = e->particles[i];
    if (!p.active) continue;
    if (p.x < b.x0) b.x0 = p.x;
    if (p.x > b.x1) b.x1 = p.x;
    if (p.y < b.y0) b.y0 = p.y;
    if (p.y > b.y1) b.y1 = p.y;
  }
  // The pointer difference is the slot number, so e must point into the effects array.
  effect_particle_boxes[e - effects] = b;
}

// Leaves position, speed and kind in the slot, but a later spawn may overwrite them; callers that
// still need them take copies first.
void end_effect(effect* e) {
  release_wreck_picture(e);
  e->active = 0;
}

// r x k / 32767 as a continuous value.
double rnd(double k) { return double(game_rand()) * k / 32767.0; }
// trunc(r x k / 32767), kept below k.
int rnd_index(int k) {
  // The largest roll, 32767, gives exactly k: for k 3 that would be 3, one past the last index,
  // and it is brought back to 2.
  int v = int(double(game_rand()) * k / 32767.0);
  return v >= k ? k - 1 : v;
}

__attribute__((always_inline)) inline int terrain_at(float x, float y) { return tile_map_terrain_at(terrain_map, int(x), int(y)); }

// Mode -1 makes common_step run the frames and ignore life. A frame lasts its countdown plus one
// tick, so delay 2 shows a frame for 3 ticks.
void set_frames(effect* e, int first, int last, int delay, int countdown) {
  e->sprite = catalogue_sprite(first);
  e->first_frame = e->frame = int16_t(first);
  e->last_frame = int16_t(last);
  e->frame_delay = int16_t(delay);
  e->frame_countdown = int16_t(countdown);
  e->repeats = 0;
  e->life = -1;
  e->mode = -1;
}
// The first frame gets one extra tick. Kind 6, with 20 frames and delay 2, runs 4 + 19 x 3 = 61
// ticks.
void set_frames(effect* e, int first, int last, int delay) { set_frames(e, first, last, delay, delay + 1); }

// Mode 0 keeps one picture and counts life down. The effect ends on the update that finds life at
// 0, so life 90 ends on the 91st.
void set_picture(effect* e, int entry, int life) {
  e->sprite = catalogue_sprite(entry);
  e->mode = 0;
  e->life = int16_t(life);
}
void set_life(effect* e, int life) {
  e->mode = 0;
  e->life = int16_t(life);
}

// Needs the sprite, so it must follow set_frames or set_picture. The halves are whole pixels: a
// width of 15 moves x by 7.
void centre(effect* e) {
  if (!e->sprite) return;
  e->x -= float(e->sprite->w / 2);
  e->y -= float(e->sprite->h / 2);
}

void pivot(effect* e, int x, int y) {
  e->pivot_x = int16_t(x);
  e->pivot_y = int16_t(y);
}

void random_angle(effect* e) { e->angle = float(rnd(360)); }

// Adds a random kick of up to 0.8 in each direction, so casings from one gun spread out.
void casing(effect* e, int entry) {
  set_picture(e, entry, 90);
  random_angle(e);
  e->vx += float(rnd(1.6) - 0.8);
  e->vy += float(rnd(1.6) - 0.8);
  centre(e);
}

// About half the parts get 10 to 73 ticks and burst in flight; the rest get 6000 and usually meet
// the terrain first.
void wreck_life(effect* e) {
  int r = game_rand();
  set_life(e, r > 16000 ? 10 + game_rand() / 512 : 6000);
}

// A private copy of `h` rows of the owner's current picture from row `from`.
void wreck_picture(effect* e, int from, int h) {
  // The slot may still hold a catalogue picture of its last effect. Clearing it first keeps a
  // failed copy from leaving that picture behind, where it would later be destroyed as if this
  // part owned it.
  e->sprite = nullptr;
  const BITMAP* src = e->owner ? e->owner->sprite : nullptr;
  if (!src) return;
  BITMAP* pic = create_bitmap_ex(bitmap_color_depth(const_cast<BITMAP*>(src)), 80, h);
  if (!pic) return;
  // The mask colour is transparent when drawn as a sprite, so where the source is smaller than 80
  // by h the copy stays see-through.
  clear_to_color(pic, bitmap_mask_color(pic));
  blit(const_cast<BITMAP*>(src), pic, 0, from, 0, 0, 80, h);
  e->sprite = pic;
  live_wreck_pictures++;
}

// Holds the count between 8 and 64: 3 becomes 8 and 200 becomes 64, the size of the particle
// array.
int particle_count_from(float angle) {
  int n = int16_t(int(angle));
  if (n > EFFECT_PARTICLES) n = EFFECT_PARTICLES;
  if (n < 8) n = 8;
  return n;
}

// The first half of the dots gets one colour and the rest the other; an odd n gives the second
// colour one more. Dots live at most 5 + 29 = 34 ticks, so a life of 35 outlasts them.
void sparks(effect* e, int n, int colour_a, int colour_b, int life) {
  e->particle_count = int16_t(n);
  scatter_effect_particles(e, 0, n / 2, colour_a, 30, 2);
  scatter_effect_particles(e, n / 2, n, colour_b, 30, 2);
  set_life(e, life);
}

void spray(effect* e) {
  e->particle_count = EFFECT_PARTICLES;
  for (particle& p : e->particles) {
    p.x = e->x;
    p.y = e->y;
    // r1 - r2 runs from -2 to 4, so the spray leans to the right before a third of the effect's
    // own speed is added.
    float r1 = float(rnd(4)), r2 = float(rnd(2));
    p.vx = r1 - r2 + e->vx / 3;
    p.vy = float(1 - rnd(6));
    p.life = int16_t(100 + rnd_index(100));
    // Red and green are 30 percent of blue, which gives shades of blue: c 200 becomes 60, 60, 200.
    int c = 155 + rnd_index(100);
    p.colour = makecol(int(0.3 * c), int(0.3 * c), c);
    p.active = 1;
    p.animated = 0;
  }
  set_life(e, 200);
}

void debris(effect* e) {
  e->particle_count = 24;
  BITMAP* pic = catalogue_sprite(77);
  for (int i = 0; i < 24; i++) {
    particle& p = e->particles[i];
    p.sprite = pic;
    p.frame = 77;
    p.last_frame = 91;
    // The random delay puts the chunks out of step. Their 15 frames take 29 ticks with d 0 and 59
    // with d 2, both within the effect's life of 100.
    int d = rnd_index(3);
    p.frame_countdown = int16_t(d);
    p.frame_delay = int16_t(d + 1);
    p.x = e->x - (pic ? float(pic->w / 2) : 0);
    p.y = e->y - (pic ? float(pic->h / 2) : 0);
    p.vx = float(e->vx + rnd(10) - 5);
    p.vy = float(e->vy + rnd(10) - 5);
    p.active = 1;
    p.animated = 255;
  }
  set_life(e, 100);
}

// Climbs pixel by pixel to the surface and lets the picture's foot dip into the water. With water
// from y 480 down and a picture 20 high, y stops at 479 and ends at 461.
void settle_splash(effect* e) {
  if (e->sprite) e->x -= float(e->sprite->w / 2);
  while (terrain_at(e->x, e->y) == TERRAIN_WATER) e->y -= 1;
  e->y = e->y + 2 - float(e->sprite ? e->sprite->h : 0);
}

// --- each tick

void tumble(effect* e) {
  // Life 0 lets common_step end the effect later in the same tick. On solid ground the last move
  // is taken back and the fall reversed at 40 percent: vy 5 becomes -2.
  switch (terrain_at(e->x, e->y)) {
    case TERRAIN_WATER:
      spawn_effect(10, e->x, e->y, 0, 0, 0, nullptr);
      e->life = 0;
      break;
    case TERRAIN_SOLID:
      e->x -= e->vx;
      e->y -= e->vy;
      e->vx *= 0.8f;
      e->vy *= -0.4f;
      break;
    default:
      e->vy += 0.2f;
      e->angle += 3 * e->vy;
      break;
  }
}

// Loses 5 percent of its speed each tick and ends as soon as its position leaves the air.
void drifting_smoke(effect* e) {
  e->vx *= 0.95f;
  e->vy *= 0.95f;
  if (terrain_at(e->x, e->y) != TERRAIN_AIR) end_effect(e);
}

// Dots bounce off solid ground at 80 percent of their fall speed. In water life is set to 0, and
// step_particles then switches the dot off in the same tick.
void spray_particles(effect* e) {
  for (int i = 0; i < e->particle_count; i++) {
    particle& p = e->particles[i];
    if (!p.active) continue;
    switch (terrain_at(p.x, p.y)) {
      case TERRAIN_WATER:
        spawn_effect(10, p.x, p.y, 0, 0, 0, nullptr);
        p.life = 0;
        break;
      case TERRAIN_SOLID:
        p.x -= p.vx;
        p.y -= p.vy;
        p.vx *= 0.8f;
        p.vy *= -0.8f;
        break;
      default:
        p.vy += 0.2f;
        break;
    }
  }
}

// Dots vanish at the first touch of anything but air. Without the gravity flag their speed stays
// as it was at the spawn.
void falling_particles(effect* e, bool gravity) {
  for (int i = 0; i < e->particle_count; i++) {
    particle& p = e->particles[i];
    if (!p.active) continue;
    if (gravity) {
      p.vx *= 0.98f;
      p.vy *= 0.98f;
      if (!no_gravity) p.vy += 0.1f;
    }
    if (terrain_at(p.x, p.y) != TERRAIN_AIR) p.active = 0;
  }
}

void wreck_part(effect* e) {
  const int kind = e->kind;
  // Copies, because ending the part and spawning its explosions can hand this slot to another
  // effect.
  const float x = e->x, y = e->y, vx = e->vx, vy = e->vy;
  unit* owner = e->owner;
  switch (terrain_at(x, y)) {
    case TERRAIN_WATER:
      end_effect(e);
      play_team_sound(sfx_sample(kind == 37 ? 92 : 93), 128, 128, 1000, 0, -1);
      spawn_effect(14, x, y - 30, 0, 0, 0, nullptr);
      spawn_effect(19, x, y - 20, vx, -5, 0, nullptr);
      return;
    case TERRAIN_SOLID: {
      // The part ends before the spawns. One of them may land in this slot, and ending it
      // afterwards would kill the new effect.
      end_effect(e);
      // One step back along the path puts the explosion where the part was before it entered the
      // ground.
      const float bx = x - vx, by = y - vy;
      spawn_effect(36, bx, by, 0, 0, 0, nullptr);
      spawn_effect(43, bx, by, 0, 0, 0, nullptr);
      if (kind == 37) {
        spawn_effect(6, bx, by, 0, 0, 0, nullptr);
        play_random_heavy_explosion_sound(owner);
      } else {
        spawn_effect(4, bx, by, 0, 0, 0, nullptr);
        play_random_debris_sound(owner);
      }
      return;
    }
    default:
      break;
  }
  if (owner && !no_gravity) e->vy += 0.1f;
  if (kind == 34) e->angle += 5;
  if (kind == 35) e->angle -= 5;
  // Turns the picture along the flight path; the factor 200 only lengthens the line whose bearing
  // is taken.
  if (kind == 37) e->angle = bearing_to(x, y, x + 200 * e->vx, y + 200 * e->vy);
  if (logic_ticks % 2 == 0) {
    float sx = float(rnd(0.1) - 0.05), sy = float(rnd(0.1) - 0.05);
    spawn_effect(3, x, y, sx, sy, bearing_to(x, y, x + 3 * e->vx, y + 3 * e->vy), nullptr);
    if (e->kind != kind || !e->active) return;  // the ring came round to this slot
  }
  // Acts at 1, before common_step could count the life to 0 and end the part without an explosion.
  if (e->life <= 1) {
    const float wvx = e->vx, wvy = e->vy;
    end_effect(e);
    spawn_effect(43, x, y, wvx, wvy, 0, nullptr);
    spawn_effect(36, x, y, wvx, wvy, 0, nullptr);
    spawn_effect(4, x, y, wvx, wvy, 0, nullptr);
    spawn_effect(46, x, y, wvx, wvy, 0, owner);
    spawn_effect(46, x, y, wvx, wvy, 0, owner);
    play_random_explosion_sound(owner);
  }
}

void debris_chunk(effect* e) {
  const float x0 = e->x, y0 = e->y;
  if (logic_ticks % 2 == 0) {
    spawn_effect(45, x0, y0, 0, 0, bearing_to(x0, y0, x0 + 3 * e->vx, y0 + 3 * e->vy), nullptr);
    if (e->kind != 46 || !e->active) return;  // the ring came round to this slot
  }
  if (!no_gravity) e->vy += 0.1f;
  e->angle += 5;
  // Taken after gravity and before the switch, where spawned effects may refill this slot.
  const float x = e->x, y = e->y, vx = e->vx, vy = e->vy;
  const int16_t life = e->life;
  switch (terrain_at(x, y)) {
    case TERRAIN_WATER:
      end_effect(e);
      spawn_effect(10, x, y, 0, 0, 0, nullptr);
      play_team_sound(sfx_sample(93), 128, 128, 1000, 0, -1);
      break;
    case TERRAIN_SOLID:
      end_effect(e);
      spawn_effect(4, x - vx, y - vy, 0, 0, 0, nullptr);
      spawn_effect(43, x - vx, y - vy, vx, vy, 0, nullptr);
      play_random_debris_sound(nullptr);
      break;
    default:
      break;
  }
  if (life <= 1) {
    end_effect(e);
    spawn_effect(4, x, y, vx, vy, 0, nullptr);
    spawn_effect(43, x, y, vx, vy, 0, nullptr);
    play_random_debris_sound(nullptr);
  }
}

// Kinds not listed here have no behaviour of their own and are moved by common_step alone.
void behave(effect* e) {
  switch (e->kind) {
    case 2: case 9: case 30: case 38: tumble(e); break;
    case 22:
      if (logic_ticks % 2 == 0) {
        spawn_effect(20, e->x, e->y, 0, 0, 0, nullptr);
        if (e->kind != 22 || !e->active) return;
      }
      tumble(e);
      break;
    case 3: case 11: case 20: case 27: case 44: case 45: case 50: drifting_smoke(e); break;
    case 19: spray_particles(e); break;
    case 36: case 47: case 48: falling_particles(e, true); break;
    case 42: case 43: case 52: falling_particles(e, false); break;
    case 34: case 35: case 37: wreck_part(e); break;
    case 46: debris_chunk(e); break;
    default: break;
  }
}

void step_particles(effect* e) {
  bool any = false;
  for (int i = 0; i < e->particle_count; i++) {
    particle& p = e->particles[i];
    if (!p.active) continue;
    // Set before the particle is aged, so the effect ends one update after its last particle has
    // gone out.
    any = true;
    p.x += p.vx;
    p.y += p.vy;
    if (p.animated) {
      // Animated particles live as long as their frames last and ignore life; dots count life down
      // and go out when it reaches 0.
      if (p.frame_countdown != 0) {
        p.frame_countdown--;
      } else if (p.frame != p.last_frame) {
        p.frame++;
        p.frame_countdown = p.frame_delay;
        p.sprite = catalogue_sprite(p.frame);
      } else {
        p.active = 0;
      }
    } else {
      p.life--;
      if (p.life <= 0) p.active = 0;
    }
  }
  if (!any) end_effect(e);
  box_particles(e);
}

// Brings an angle into 0 to 360: -30 becomes 330, and 360 itself stays. The fmod comes first
// because subtracting 360 from a huge float may not change it, and the loops would never finish.
float wrap_angle(float a) {
  if (!std::isfinite(a)) return 0;
  if (a > 360 * 1024.0f || a < -360 * 1024.0f) a = std::fmod(a, 360.0f);
  while (a > 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

void common_step(effect* e) {
  if (e->mode == -1) {
    if (e->frame_countdown != 0) {
      e->frame_countdown--;
    } else if (e->frame != e->last_frame) {
      e->frame++;
      e->frame_countdown = e->frame_delay;
      e->sprite = catalogue_sprite(e->frame);
    } else if (e->repeats > 0) {
      // repeats counts extra rounds, so kind 23 with 300 plays its frames 301 times.
      e->repeats--;
      e->frame = e->first_frame;
    } else {
      end_effect(e);
    }
  } else if (e->mode == 0) {
    if (e->life <= 0)
      end_effect(e);
    else
      e->life--;
  }
  if (e->particle_count > 0) step_particles(e);
  // The move comes after the behaviour, so a terrain test sees the position reached in the
  // previous tick.
  e->x += e->vx;
  e->y += e->vy;
  e->angle = wrap_angle(e->angle);
}

}  // namespace

void scatter_effect_particles(effect* e, int32_t first, int32_t last, int32_t colour, int32_t life_range,
                              float spread) {
  // Clamped to the 64 particles of an effect; a range that is empty after that writes nothing.
  if (first < 0) first = 0;
  if (last > EFFECT_PARTICLES) last = EFFECT_PARTICLES;
  for (int i = first; i < last; i++) {
    particle& p = e->particles[i];
    // Each dot starts up to spread away on both axes and gets up to half of spread on top of the
    // effect's speed.
    p.x = float(e->x + rnd(2.0 * spread) - spread);
    p.y = float(e->y + rnd(2.0 * spread) - spread);
    p.vx = float(e->vx + rnd(spread) - spread / 2);
    p.vy = float(e->vy + rnd(spread) - spread / 2);
    p.life = int16_t(5 + (life_range > 0 ? rnd_index(life_range) : 0));
    p.active = 1;
    p.colour = colour;
    p.animated = 0;
  }
}

void spawn_effect(int32_t kind, float x, float y, float vx, float vy, float angle, unit* owner) {
  // After slot 1999 the ring returns to 0. After a clear, the first effect goes into slot 1.
  effect_index = effect_index > EFFECT_COUNT - 2 ? 0 : effect_index + 1;
  effect* e = &effects[effect_index];
  release_wreck_picture(e);  // the ring takes the slot over

  e->vx = vx;
  e->vy = vy;
  e->active = 1;
  e->kind = int16_t(kind);
  e->angle = angle;
  e->owner = owner;
  // Reset before the switch, so a kind without particles doesn't bring back the dots of the slot's
  // last effect.
  e->particle_count = 0;
  e->x = x;
  e->y = y;

  switch (kind) {
    case 2: casing(e, 69); pivot(e, 2, 1); break;
    case 3: set_frames(e, 271, 292, 1); pivot(e, 10, 20); break;
    case 4: set_frames(e, 143, 150, 3); centre(e); break;
    case 5: set_frames(e, 151, 158, 1); centre(e); break;
    case 6: set_frames(e, 112, 131, 2); centre(e); break;
    case 7: set_frames(e, 97, 111, 1); centre(e); break;
    case 8: set_picture(e, 132, 127); centre(e); break;
    case 9:
      set_picture(e, 76, 100 + rnd_index(50));
      random_angle(e);
      e->vx += float(rnd(2) - 1);
      e->vy += float(rnd(2) - 1);
      centre(e);
      pivot(e, 0, 0);
      break;
    case 10: set_frames(e, 353, 360, 2); settle_splash(e); break;
    case 11: set_frames(e, 323, 336, 2); pivot(e, 4, 8); break;
    case 12: set_picture(e, 75, 2500); centre(e); break;
    case 13: set_frames(e, 188, 195, 1); pivot(e, 7, 24); break;
    case 14: set_frames(e, 361, 368, 4, 5); centre(e); break;
    case 16: set_frames(e, 238, 240, 1, 1); pivot(e, 19, 80); break;
    case 17: set_frames(e, 235, 237, 0, 1); pivot(e, 19, 80); break;
    case 18: set_frames(e, 241, 243, 0, 1); pivot(e, 19, 80); break;
    case 19: spray(e); break;
    case 20:
      set_frames(e, 337, 352, 2);
      e->vx += float(rnd(1) - 0.5);
      e->vy += float(rnd(1) - 0.5);
      centre(e);
      break;
    case 22:
      set_life(e, 100 + rnd_index(50));
      random_angle(e);
      e->vx += float(rnd(2) - 1);
      e->vy += float(rnd(2) - 1);
      break;
    case 23: set_frames(e, 159, 172, 2); e->repeats = 300; centre(e); break;
    case 27:
      set_frames(e, 307, 322, 1);
      e->vx = float(rnd(1) - 0.5);
      e->vy = float(rnd(1) - 0.5);
      centre(e);
      break;
    case 29: set_frames(e, 369, 376, 2); centre(e); break;
    case 30: casing(e, 70); pivot(e, 2, 1); break;
    case 32: set_frames(e, 250, 252, 0, 1); pivot(e, 19, 80); break;
    case 33: set_life(e, 2); break;
    case 34: case 35: {
      // Without an owner there is nothing to copy from: the slot is used up but stays inactive.
      if (!owner) {
        e->sprite = nullptr;  // the slot's last picture is not this part's to release
        e->active = 0;
        break;
      }
      // Kind 34 takes rows 0 to 39 and kind 35 rows 40 to 79, so together they make up the whole
      // 80 by 80 picture.
      wreck_picture(e, kind == 34 ? 0 : 40, 40);
      // Adds the owner's speed, the speed passed in and a scatter of up to 2 sideways; vertically
      // the scatter runs from -1 to 3, mostly downwards.
      e->vx = float(owner->vx + vx + (kind == 34 ? 2 - rnd(4) : rnd(4) - 2));
      e->vy = float(owner->vy + vy + rnd(4) - 1);
      pivot(e, 40, kind == 34 ? 30 : 10);
      wreck_life(e);
      break;
    }
    case 36: debris(e); break;
    case 37:
      if (!owner) {
        e->sprite = nullptr;
        e->active = 0;
        break;
      }
      wreck_picture(e, 0, 80);
      e->vx = owner->vx;
      e->vy = owner->vy;
      wreck_life(e);
      break;
    case 38: casing(e, 71); pivot(e, 1, 1); break;
    case 39: set_frames(e, 256, 258, 3); pivot(e, 3, 1); break;
    case 40: set_frames(e, 253, 255, 0, 1); pivot(e, 19, 80); break;
    case 41: set_frames(e, 247, 249, 1); pivot(e, 19, 80); break;
    case 42:
      e->particle_count = EFFECT_PARTICLES;
      scatter_effect_particles(e, 0, 64, makecol(225, 225, 255), 55, 3);
      set_life(e, 60);
      break;
    case 43:
      e->particle_count = EFFECT_PARTICLES;
      scatter_effect_particles(e, 0, 32, makecol(220, 220, 220), 45, 5);
      scatter_effect_particles(e, 32, 64, makecol(80, 80, 80), 45, 5);
      set_life(e, 50);
      break;
    case 44:
      set_frames(e, 173, 186, 2);
      e->vx += float(rnd(0.5) - 0.25);
      e->vy += float(rnd(0.5) - 0.25);
      centre(e);
      break;
    case 45: set_frames(e, 293, 306, 1); pivot(e, 6, 12); break;
    case 46:
      set_picture(e, 92 + rnd_index(3), 50 + rnd_index(100));
      // Replaces the speed instead of adding to it: a vx of 4 ends between 1.5 and 4.5.
      e->vx = float((vx + rnd(4) - 2) * 0.75);
      e->vy = float((vy + rnd(4) - 2) * 0.75);
      centre(e);
      pivot(e, 4, 4);
      break;
    // The angle argument carries the number of sparks here, held to 8 to 64.
    case 47: sparks(e, particle_count_from(angle), makecol(220, 220, 220), makecol(80, 80, 80), 35); break;
    case 48: sparks(e, particle_count_from(angle), makecol(232, 210, 124), makecol(206, 126, 68), 35); break;
    case 50: set_frames(e, 202, 223, 1); pivot(e, 7, 15); break;
    case 51: set_frames(e, 244, 246, 1); pivot(e, 19, 80); break;
    case 52: sparks(e, particle_count_from(angle), makecol(80, 80, 180), makecol(150, 150, 255), 50); break;
    case 53: set_frames(e, 224, 234, 2); pivot(e, 4, 15); break;
    default: e->mode = 0; break;  // kinds nothing starts: the position alone
  }
  // The box has to be right from the spawn on, since the effect may be drawn before its first
  // update.
  if (e->particle_count > 0) box_particles(e);
}

// A count of 0 or less spawns nothing.
void spawn_effects(int32_t kind, float x, float y, float vx, float vy, float angle, int32_t count) {
  for (int i = 0; i < count; i++) spawn_effect(kind, x, y, vx, vy, angle, nullptr);
}

// An effect spawned during the walk into a later slot is updated in this same tick; one that lands
// in an earlier slot waits for the next tick and is missing from the draw list until then.
void update_effects() {
  int n = 0;
  for (effect& e : effects) {
    if (!e.active) continue;
    behave(&e);
    // Checked again because behave may have ended the effect.
    if (!e.active) continue;
    common_step(&e);
    if (e.active) effect_draw_list[n++] = &e;
  }
  effect_draw_list[n] = nullptr;
}

// Pictures are released before the memset, which would wipe the only pointers to them and leak the
// bitmaps.
void clear_effects() {
  for (effect& e : effects) release_wreck_picture(&e);
  std::memset(effects, 0, sizeof effects);
  effect_index = 0;
  effect_draw_list[0] = nullptr;
}

// The draw list isn't rebuilt here, so it still points at the ended slots until the next update or
// clear.
void release_wreck_pictures() {
  for (effect& e : effects)
    if (is_wreck_part(e.kind) && e.sprite) end_effect(&e);
}

int wreck_pictures_alive() { return live_wreck_pictures; }
