#include "world/projectiles.h"

#include <cstring>

projectile projectiles[PROJECTILE_COUNT];
int32_t projectile_index = 0;

void clear_projectiles() {
  std::memset(projectiles, 0, sizeof projectiles);
  projectile_index = 0;
}

// The projectile flight fills this in.
void update_projectiles(int) {}

void fire_projectile(int32_t, float, float, float, float, unit*, unit*, int32_t) {}
