#include "world/weather.h"

#include <cstring>

cloud clouds[CLOUD_COUNT];
rain_drop rain_p1[RAIN_DROP_COUNT];
rain_drop rain_p2[RAIN_DROP_COUNT];
int32_t lightning_countdown = 0;
int32_t lightning_flash = 0;
lightning_segment* lightning_bolt = nullptr;

void clear_clouds() {
  for (cloud& c : clouds) {
    c.active = 0;
    c.speed = 0;
  }
}

namespace {
void free_chain(lightning_segment* s) {
  while (s) {
    lightning_segment* next = s->next;
    free_chain(s->branch_left);  // a branch segment's twig
    free_chain(s->branch_right);
    delete s;
    s = next;
  }
}
}  // namespace

void free_lightning_bolt() {
  free_chain(lightning_bolt);
  lightning_bolt = nullptr;
}

// The weather fills these in.
void create_clouds(int32_t, int32_t) {}
void drift_clouds() {}
void init_rain_drops(rain_drop*) {}
void update_rain(rain_drop*, const unit*) {}
void update_storm() {}
