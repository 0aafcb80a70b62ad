/*
 * Holds a large aircraft at constant horizontal speed, its direction set by team, and starts its
 * respawn wait once half its sprite width is past the far edge.
 */
#include "world/ai_big.h"

#include "world/level.h"
#include "world/unit.h"

namespace {
constexpr int16_t BIG_RESPAWN_TICKS = 5000;
constexpr float CROSSING_SPEED = 0.8f;
}  // namespace

bool fly_big_aircraft_across(unit& u) {
  const int half = u.sprite ? u.sprite->w / 2 : 0;
  bool gone;
  if (u.team == 0) {
    u.vx = CROSSING_SPEED;
    gone = terrain_map && u.x > terrain_map->width_px + half;
  } else {
    u.vx = -CROSSING_SPEED;
    gone = u.x < -half;
  }
  if (!gone) return false;
  u.respawn_timer = BIG_RESPAWN_TICKS;
  u.state = UNIT_DESTROYED;
  return true;
}
