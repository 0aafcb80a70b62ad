// Visual effects: muzzle flashes, casings, explosions, smoke, splashes, sparks, debris and the
// falling parts of broken craft. A ring of 2000 records, each with room for 64 particles;
// effects never touch a unit.
#pragma once
#include <allegro.h>

#include <cstdint>

struct unit;

constexpr int EFFECT_COUNT = 2000;
constexpr int EFFECT_PARTICLES = 64;

struct particle {
  BITMAP* sprite;  // animated particles only
  float x, y, vx, vy;
  float screen_x, screen_y;  // written by the drawing
  int16_t life;
  int16_t frame, last_frame, frame_countdown, frame_delay;
  int16_t active;
  int32_t colour;    // packed pixel of a dot
  uint8_t animated;  // 255 runs frames, 0 a coloured dot
};

struct effect {
  BITMAP* sprite;  // sprites.dat entry; a wreck part's own copy
  float vx, vy;
  float x, y;  // top-left corner of the picture
  int16_t pivot_x, pivot_y;
  int16_t screen_x, screen_y;  // written by the drawing
  float angle;  // degrees; kind 33 keeps its blast radius here
  int16_t active;
  int16_t kind;
  int16_t life;  // ticks left when mode is 0
  unit* owner;
  int16_t frame, last_frame, first_frame;
  int16_t frame_countdown, frame_delay;
  int16_t repeats;
  int16_t mode;  // -1 run the frames, 0 count life down
  particle particles[EFFECT_PARTICLES];
  int16_t particle_count;
};

extern effect effects[EFFECT_COUNT];
extern int32_t effect_index;  // the slot filled last
// The active effects in slot order, ended by a null; rebuilt by every update.
extern effect* effect_draw_list[EFFECT_COUNT + 1];

// Where an effect's active particles lie (world pixels), kept by spawn and update, so that the
// drawing passes over an effect whose particles are all far from the view without reading them.
struct particle_box {
  float x0, y0, x1, y1;
};
extern particle_box effect_particle_boxes[EFFECT_COUNT];

// Fills the next slot of the ring whatever it holds. For kinds 47, 48 and 52 the angle is
// the particle count, for kind 33 the blast radius; kinds 34, 35 and 37 need an owner.
void spawn_effect(int32_t kind, float x, float y, float vx, float vy, float angle, unit* owner);
// `count` times the same effect without an owner.
void spawn_effects(int32_t kind, float x, float y, float vx, float vy, float angle, int32_t count);
// Dots first .. last - 1 scattered within `spread` of the effect, living 5 + 0..range ticks.
void scatter_effect_particles(effect* e, int32_t first, int32_t last, int32_t colour, int32_t life_range,
                              float spread);

// Once per tick, after the projectiles (through update_storm_and_effects): every effect, then
// the draw list.
void update_effects();

// Releases the wreck pictures still held, zeroes the ring and empties the draw list.
void clear_effects();
// Releases the pictures of wreck parts still falling; the parts end with them.
void release_wreck_pictures();
// Wreck-part pictures alive now (made and not yet released).
int wreck_pictures_alive();
