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

// Up to 250 clouds across the level between the band's two edges (world y).
void create_clouds(int32_t top, int32_t bottom);
// Once per tick: every cloud to the right, back to the left edge past the level.
void drift_clouds();
// 200 drops spread over the screen.
void init_rain_drops(rain_drop* drops);
// Once per tick: the rain falls and drifts left against a view that follows the viewer.
void update_rain(rain_drop* drops, const unit* viewer);
// The same for a view of w x h pixels (the screen's size above).
void init_rain_drops_in(rain_drop* drops, int w, int h);
void update_rain_in(rain_drop* drops, const unit* viewer, int w, int h);

// Once per tick, after the projectiles: the storm, then every effect, then the draw list.
void update_storm_and_effects();
// The storm half of it: the flash, the countdown and the strikes.
// Does nothing without a storm line and the Thunderstorm option.
void update_storm();
// Grows a new bolt from (x, y) down to the ground and makes it lightning_bolt.
void build_lightning_bolt(int32_t x, int32_t y);
// Destroys every active helicopter and plane within 20 pixels (a box) of the point.
void lightning_strike_point(int32_t x, int32_t y);
