#include "world/geometry.h"

#include <cmath>

#include "platform/random.h"
#include "world/unit.h"

float angle_difference(float a, float b) {
  float d = a - b;
  if (d <= -180) return d + 360;
  if (d > 180) return d - 360;
  return d;
}

float distance(float x1, float y1, float x2, float y2) {
  double dx = double(x2) - x1, dy = double(y2) - y1;
  return float(std::sqrt(dx * dx + dy * dy));
}

float bearing_to(float x1, float y1, float x2, float y2) {
  double dx = double(x1) - x2, dy = double(y1) - y2;
  double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return 0;  // a point seen from itself: straight up
  double c = dx / len;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  float a = float(std::acos(c) * 57.295779513);
  if (!(dy / len > 0)) a = 360 - a;
  a = a - 90;
  if (a < 0) a = a + 360;
  return a;
}

int32_t point_in_rect(float x1, float y1, float x2, float y2, float px, float py) {
  return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

unit* find_nearest_target(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode) {
  if (mode < 0 || mode > 2) return nullptr;
  int best = 10000000;
  unit* found = nullptr;
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit& u = units[i];
    if (u.state != UNIT_ACTIVE || u.team == own_team || !u.type || !(u.type->unit_class & class_mask) ||
        u.low_altitude != 0)
      continue;
    int d = int(distance(u.x, u.y, x, y));
    if ((u.type->equipment & EQ_STEALTH) && d > 800) continue;
    if (mode != 0) {
      int rel = int(angle_difference(bearing_to(x, y, u.x, u.y), float(heading)));
      if (mode == 1 && !(min < rel && rel < max)) continue;
      if (mode == 2 && !(rel < min || rel > max)) continue;
    }
    if (d < best) {
      best = d;
      found = &u;
    }
  }
  return found;
}

float aim_with_lead(float x, float y, const unit* target, const weapon_type* weapon) {
  float dist = distance(x, y, target->cx, target->cy);
  double speed = weapon ? 3.0 * weapon->speed : double(target->speed);
  // No speed to lead with: aim at where the target is.
  double t = speed > 0 ? dist / speed : 0.0;
  int r1 = game_rand();
  int r2 = game_rand();
  double px = target->cx + t * target->vx + (r1 / 512.0 - 32);
  double py = target->cy + t * target->vy + (r2 / 512.0 - 32);
  return bearing_to(x, y, float(px), float(py));
}
