// Clouds, rain and the thunderstorm's lightning bolt: the records the match draws and clears.
#pragma once
#include <allegro.h>

#include <cstdint>

struct unit;

constexpr int CLOUD_COUNT = 250;
constexpr int RAIN_DROP_COUNT = 200;

struct cloud {
  BITMAP* sprite;  // sprites.dat 72 big, 73 medium, 74 small
  float speed;     // pixels per tick to the right
  float x, y;      // world position of the picture's top-left corner
  int16_t active;
  int16_t layer_mask;  // 15 big, 8 medium, 4 small
};

struct rain_drop {
  float x, y;  // view position
};

struct lightning_segment {
  int32_t x1, y1, x2, y2;  // world pixels
  lightning_segment* next;
  lightning_segment* branch_left;
  lightning_segment* branch_right;
};

extern cloud clouds[CLOUD_COUNT];
extern rain_drop rain_p1[RAIN_DROP_COUNT];  // player 1's view, also the shared view
extern rain_drop rain_p2[RAIN_DROP_COUNT];
extern int32_t lightning_countdown;
extern int32_t lightning_flash;  // ticks the flash still lasts; 16 at a strike
extern lightning_segment* lightning_bolt;

// Every cloud inactive with speed 0.
void clear_clouds();
// Releases every segment of the bolt; nothing when there is none.
void free_lightning_bolt();

void create_clouds(int32_t top, int32_t bottom);
void drift_clouds();
void init_rain_drops(rain_drop* drops);
void update_rain(rain_drop* drops, const unit* viewer);
// The storm half of update_storm_and_effects.
void update_storm();
