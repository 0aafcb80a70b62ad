#include "world/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// Whether u may be found at all, its distance aside.
bool may_be_found(const unit& u, int own_team, int class_mask) {
  return u.state == UNIT_ACTIVE && u.team != own_team && u.type && (u.type->unit_class & class_mask) &&
         u.low_altitude == 0;
}

// The distance and direction tests of a unit that may be found: false when it does not
// count, else its distance cut to whole pixels in `d`.
bool in_reach(const unit& u, float x, float y, int min, int max, int heading, int mode, int& d) {
  d = int(distance(u.x, u.y, x, y));
  if ((u.type->equipment & EQ_STEALTH) && d > 800) return false;
  if (mode != 0) {
    int rel = int(angle_difference(bearing_to(x, y, u.x, u.y), float(heading)));
    if (mode == 1 && !(min < rel && rel < max)) return false;
    if (mode == 2 && !(rel < min || rel > max)) return false;
  }
  return true;
}

// The open index: the units a search may find, by x.
struct indexed_unit {
  float x;
  int slot;
};
bool index_open = false;
std::vector<indexed_unit> by_x;
std::vector<int> unplaced;  // units whose x is no number: walked whole every time

unit* nearest_by_scan(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode) {
  int best = 10000000;
  unit* found = nullptr;
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit& u = units[i];
    if (!may_be_found(u, own_team, class_mask)) continue;
    int d;
    if (!in_reach(u, x, y, min, max, heading, mode, d)) continue;
    if (d < best) {
      best = d;
      found = &u;
    }
  }
  return found;
}

// The same answer from the index: the nearest (the lowest slot among equals), walking out from
// x on both sides until the strip left can hold nothing nearer.
unit* nearest_by_index(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode) {
  int best = 10000000, best_slot = UNIT_COUNT;
  auto consider = [&](int slot) {
    unit& u = units[slot];
    if (!may_be_found(u, own_team, class_mask)) return;
    int d;
    if (!in_reach(u, x, y, min, max, heading, mode, d)) return;
    if (d < best || (d == best && best_slot < UNIT_COUNT && slot < best_slot)) best = d, best_slot = slot;
  };
  for (int slot : unplaced) consider(slot);
  const auto mid = std::lower_bound(by_x.begin(), by_x.end(), x, [](const indexed_unit& e, float v) { return e.x < v; });
  auto right = mid;
  auto left = mid;
  bool go_right = right != by_x.end(), go_left = left != by_x.begin();
  while (go_right || go_left) {
    if (go_right) {
      // Beyond best + 2 pixels across, every distance cuts to more than the best.
      if (double(right->x) - x > double(best) + 2) {
        go_right = false;
      } else {
        consider(right->slot);
        go_right = ++right != by_x.end();
      }
    }
    if (go_left) {
      const auto& e = *(left - 1);
      if (double(x) - e.x > double(best) + 2) {
        go_left = false;
      } else {
        consider(e.slot);
        go_left = --left != by_x.begin();
      }
    }
  }
  return best_slot < UNIT_COUNT ? &units[best_slot] : nullptr;
}

}  // namespace

bool use_spatial_indexes = true;

namespace {

bool indexable(const unit& u) { return u.state == UNIT_ACTIVE && u.type && u.low_altitude == 0; }

bool before(const indexed_unit& a, const indexed_unit& b) { return a.x < b.x; }

// Sorts by x; false, leaving it unfinished, once it has moved more than `budget` entries.
bool insertion_sort(std::vector<indexed_unit>& v, long budget) {
  for (size_t i = 1; i < v.size(); i++) {
    const indexed_unit e = v[i];
    size_t j = i;
    while (j > 0 && before(e, v[j - 1])) {
      v[j] = v[j - 1];
      j--;
      if (--budget < 0) {
        v[j] = e;
        return false;
      }
    }
    v[j] = e;
  }
  return true;
}

std::vector<indexed_unit> arrived;  // units not in the last index
std::vector<uint8_t> kept(UNIT_COUNT);

}  // namespace

// Units move a few pixels a tick, so the last index's order, with the new places, is nearly
// sorted: it is put right by insertion, and the units new to it are sorted apart and merged
// in. Among equal x the order may differ from a full sort's; the searches do not depend on it
// (the nearest, then the lowest slot).
void open_target_index() {
  unplaced.clear();
  arrived.clear();
  size_t n = 0;
  for (const indexed_unit& e : by_x) {
    const unit& u = units[e.slot];
    if (!indexable(u) || u.x != u.x) continue;
    by_x[n++] = {u.x, e.slot};
    kept[size_t(e.slot)] = 1;
  }
  by_x.resize(n);
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    const unit& u = units[i];
    if (kept[size_t(i)]) {
      kept[size_t(i)] = 0;
      continue;
    }
    if (!indexable(u)) continue;
    if (u.x == u.x)
      arrived.push_back({u.x, i});
    else
      unplaced.push_back(i);
  }
  if (!insertion_sort(by_x, 8 * long(by_x.size()) + 64)) std::sort(by_x.begin(), by_x.end(), before);
  std::sort(arrived.begin(), arrived.end(), before);
  const size_t old_end = by_x.size();
  by_x.insert(by_x.end(), arrived.begin(), arrived.end());
  std::inplace_merge(by_x.begin(), by_x.begin() + long(old_end), by_x.end(), before);
  index_open = true;
}

void close_target_index() { index_open = false; }

unit* find_nearest_target(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode) {
  if (mode < 0 || mode > 2) return nullptr;
  if (index_open && use_spatial_indexes && std::isfinite(x) && std::isfinite(y)) return nearest_by_index(x, y, own_team, class_mask, min, max, heading, mode);
  return nearest_by_scan(x, y, own_team, class_mask, min, max, heading, mode);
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
