/*
 * Keeps the clouds, the rain and the lightning of a match. Clouds drift over the map and rain
 * wraps around the view, both in fixed arrays. update_storm times the strikes: it picks a column,
 * grows a bolt as a random walk down to the terrain, and destroys craft close to the points the
 * walk reaches. The bolt is a linked tree owned by lightning_bolt and freed when its flash has run
 * out.
 */
#include "world/weather.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "catalogue/start_up.h"
#include "world/level.h"
#include "platform/platform.h"
#include "services/config.h"
#include "platform/random.h"
#include "world/destruction.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"

cloud clouds[CLOUD_COUNT];
rain_drop rain_p1[RAIN_DROP_COUNT];
rain_drop rain_p2[RAIN_DROP_COUNT];
// Calls of update_storm left before the next strike, drawn anew as 20 to 819 after each one.
int32_t lightning_countdown = 0;
int32_t lightning_flash = 0;
lightning_segment* lightning_bolt = nullptr;

namespace {

// k / 32767 stored just below the quotient, so r x factor cut to an integer stays below k.
float below(double k) {
  const double q = k / 32767.0;
  // Rounding to float may go up. For k = 3 that could let a draw of 32767 reach 3; one float
  // lower, it is cut to 2.
  float f = float(q);
  if (double(f) >= q) f = std::nextafter(f, 0.0f);
  return f;
}

// trunc(game_rand() x k / 32767): 0 to k - 1.
int rand_below(int k) { return scale_random(game_rand(), below(k)); }
// game_rand() x k / 32767 as a fraction, for speeds and positions.
double rand_scaled(double k) { return double(game_rand()) * double(below(k)); }

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr int SPARKS = 42;
constexpr int THUNDER_FIRST = 94;

}  // namespace

// create_clouds passes over active entries, so this makes room for a new set.
void clear_clouds() {
  for (cloud& c : clouds) {
    c.active = 0;
    c.speed = 0;
  }
}

namespace {
// Walks along the chain and recurses only into side branches, so the depth stays at trunk, branch
// and twig however long the bolt is.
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

void create_clouds(int32_t top, int32_t bottom) {
  if (!placement_map) return;
  // The count grows with the square root of the map's width: a width of 400 and a band 300 high
  // give 20 x 300 x 0.005 = 30 clouds, up to CLOUD_COUNT.
  double wanted = std::sqrt(double(placement_map->width)) * (double(bottom) - top) * 0.005;
  // Written as a negation so that a result that is not a number also stops here, as does a bottom
  // not below the top.
  if (!(wanted > 0)) return;
  const int n = wanted >= CLOUD_COUNT ? CLOUD_COUNT : int(wanted);
  const int32_t width = placement_map->width_px;
  for (int i = 0; i < n; i++) {
    cloud& c = clouds[i];
    // An active entry still counts toward n, so a repeated call does not pile up more clouds.
    if (c.active) continue;
    int32_t x = game_rand();
    if (width > 0)
      while (x > width) x -= width;
    c.x = float(x);
    c.y = float(top + rand_scaled(double(bottom) - top));
    const int size = rand_below(3);
    switch (size) {
      case 0:
        c.sprite = catalogue_sprite(72), c.layer_mask = 15;
        c.speed = float(0.5 + rand_scaled(0.3));
        break;
      case 1:
        c.sprite = catalogue_sprite(73), c.layer_mask = 8;
        c.speed = float(0.8 + rand_scaled(0.6));
        break;
      default:
        c.sprite = catalogue_sprite(74), c.layer_mask = 4;
        c.speed = float(1.0 + rand_scaled(0.8));
        break;
    }
    c.active = 1;
  }
}

void drift_clouds() {
  if (!terrain_map) return;
  for (cloud& c : clouds) {
    if (!c.active) continue;
    // The jump goes one picture width left of the map, so the cloud slides in instead of popping
    // up.
    if (c.x > float(terrain_map->width_px))
      c.x = -float(c.sprite ? c.sprite->w : 0);  // re-enters at the left edge
    else
      c.x += c.speed;
  }
}

void init_rain_drops_in(rain_drop* drops, int w, int h) {
  for (int i = 0; i < RAIN_DROP_COUNT; i++) {
    rain_drop& d = drops[i];
    d.x = float(game_rand());
    d.y = float(game_rand());
    // With a width of 0 the subtraction would change nothing and the loop would not end; such
    // drops keep their raw position.
    if (w > 0)
      while (d.x > float(w)) d.x -= float(w);
    if (h > 0)
      while (d.y > float(h)) d.y -= float(h);
  }
}

void update_rain_in(rain_drop* drops, const unit* viewer, int w, int h) {
  const float vx = viewer ? viewer->vx : 0.0f, vy = viewer ? viewer->vy : 0.0f;
  // A view of no size has nowhere to wrap to.
  if (w <= 0 || h <= 0) return;
  const float fw = float(w), fh = float(h);
  for (int i = 0; i < RAIN_DROP_COUNT; i++) {
    rain_drop& d = drops[i];
    // Taking off the viewer's speed makes the rain fall through the world rather than stick to the
    // screen: at vx = 4 a drop moves 12 pixels left, not 8.
    d.x = d.x - vx - 8;
    d.y = d.y - vy + 16;
    // A wild viewer speed would leave the drop where no loop brings it back.
    if (!std::isfinite(d.x) || std::fabs(d.x) > 1e6f) d.x = 0;
    if (!std::isfinite(d.y) || std::fabs(d.y) > 1e6f) d.y = 0;
    while (d.x < 0) d.x += fw;
    while (d.y > fh) d.y -= fh;
    while (d.x > fw) d.x -= fw;
    while (d.y < 0) d.y += fh;
  }
}

void init_rain_drops(rain_drop* drops) { init_rain_drops_in(drops, SCREEN_W, SCREEN_H); }

void update_rain(rain_drop* drops, const unit* viewer) { update_rain_in(drops, viewer, SCREEN_W, SCREEN_H); }

namespace {

void strike_if_near(unit& u, int32_t x, int32_t y) {
  // Tested again at each point of the bolt, so a craft that has stopped being active is passed
  // over by later points.
  if (u.state != UNIT_ACTIVE || !u.type || !(u.type->unit_class & (UNIT_HELI | UNIT_PLANE))) return;
  if (!point_in_rect(u.x - 20, u.y - 20, u.x + 20, u.y + 20, float(x), float(y))) return;
  destroy_unit(&u, Spawntime, DEATH_COMBAT);
  spawn_effect(SPARKS, float(x), float(y), 0, 0, 0, nullptr);
}

// While a bolt grows nothing moves and no unit appears: the craft that may be struck, by x,
// so that each point of the bolt is tested only against those within reach of it.
struct placed_craft {
  float x;
  int slot;
};
std::vector<placed_craft> craft_by_x;
std::vector<int> craft_unplaced;  // no number for x: tested at every point
bool craft_index_open = false;

void open_craft_index() {
  craft_by_x.clear();
  craft_unplaced.clear();
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    const unit& u = units[i];
    if (u.state != UNIT_ACTIVE || !u.type || !(u.type->unit_class & (UNIT_HELI | UNIT_PLANE))) continue;
    // False only when x is not a number; such a value would break the ordering that the sort and
    // the search depend on.
    if (u.x == u.x)
      craft_by_x.push_back({u.x, i});
    else
      craft_unplaced.push_back(i);
  }
  std::sort(craft_by_x.begin(), craft_by_x.end(), [](const placed_craft& a, const placed_craft& b) { return a.x < b.x; });
  craft_index_open = true;
}

}  // namespace

// Both ways strike the same craft in the same order; the index only saves walking the whole table
// for each point. It holds good only while build_lightning_bolt is running.
void lightning_strike_point(int32_t x, int32_t y) {
  if (!craft_index_open) {
    // The last slot is never struck.
    for (int i = 0; i < UNIT_COUNT - 1; i++) strike_if_near(units[i], x, y);
    return;
  }
  // Those within 21 pixels across (a pixel of slack for the float edges), struck in slot order.
  int near[UNIT_COUNT];
  // Each slot is indexed at most once, so the array cannot overflow.
  int n = 0;
  const float lo = float(x) - 21, hi = float(x) + 21;
  auto it = std::lower_bound(craft_by_x.begin(), craft_by_x.end(), lo,
                             [](const placed_craft& c, float v) { return c.x < v; });
  for (; it != craft_by_x.end() && it->x <= hi; ++it) near[n++] = it->slot;
  for (int slot : craft_unplaced) near[n++] = slot;
  std::sort(near, near + n);
  for (int i = 0; i < n; i++) strike_if_near(units[near[i]], x, y);
}

namespace {

lightning_segment* new_segment(int32_t x, int32_t y) {
  lightning_segment* s = new lightning_segment;
  s->x1 = s->x2 = x;
  s->y1 = s->y2 = y;
  s->next = s->branch_left = s->branch_right = nullptr;
  return s;
}

// One step of length len at angle a (degrees from the right, growing downward).
void step(int32_t& x, int32_t& y, int a, double len) {
  // The result is cut to whole pixels: from (100, 100) at 50 degrees and length 12 it goes to
  // (107, 109).
  x = int32_t(x + std::cos(a * DEG) * len);
  y = int32_t(y + std::sin(a * DEG) * len);
}

// Grows 1 to 10 segments to one side of the trunk: a base angle of 120 to 139 leans left, 40 to 59
// right. Terrain is not tested here, so a branch may run into the ground.
void grow_branch(lightning_segment* trunk, int32_t x, int32_t y) {
  const int count = rand_below(10) + 1;
  lightning_segment* seg = new_segment(x, y);
  int base;
  if (rand_scaled(10) > 5) {
    trunk->branch_left = seg;
    base = rand_below(20) + 120;
  } else {
    trunk->branch_right = seg;
    base = rand_below(20) + 40;
  }
  int32_t bx = x, by = y;
  for (int k = 0; k < count; k++) {
    if (k > 0) {
      lightning_segment* n = new_segment(bx, by);
      seg->next = n;
      seg = n;
    }
    // Each segment strays up to 30 degrees from the base: 120 gives 90 to 149.
    const int b = int(rand_scaled(60) + base - 30);
    step(bx, by, b, 10);
    seg->x2 = bx, seg->y2 = by;
    lightning_strike_point(bx, by);
    if (rand_scaled(10) > 6) {
      const int tb = rand_scaled(10) > 5 ? int(rand_scaled(20) + base + 30) : int(rand_scaled(20) + base - 50);
      const int t = int(tb + rand_scaled(60) - 30);
      lightning_segment* twig = new_segment(bx, by);
      step(twig->x2, twig->y2, t, 6);
      // A twig is a single segment hung on the branch's own segment, where free_chain finds it.
      seg->branch_left = twig;
      lightning_strike_point(twig->x2, twig->y2);
    }
  }
}

}  // namespace

namespace {
void grow_bolt(int32_t x, int32_t y);
}  // namespace

void build_lightning_bolt(int32_t x, int32_t y) {
  free_lightning_bolt();  // never leak an old bolt, whatever the timing
  // The index is open only while the bolt grows, since the positions it holds go stale once craft
  // move.
  if (use_spatial_indexes) open_craft_index();
  grow_bolt(x, y);
  craft_index_open = false;
}

namespace {

void grow_bolt(int32_t x, int32_t y) {
  lightning_segment* seg = new_segment(x, y);
  // Stored before growing, so the whole tree hangs from its owner from the start.
  lightning_bolt = seg;
  for (bool first = true;; first = false) {
    if (tile_map_terrain_at(terrain_map, x, y) != TERRAIN_AIR) {
      spawn_effect(SPARKS, float(x), float(y - 10), 0, 0, 0, nullptr);
      return;
    }
    if (!first) {
      lightning_segment* n = new_segment(x, y);
      seg->next = n;
      seg = n;
    }
    // Angles of 50 to 129 always point downward, so with the extra pixel below the trunk sinks at
    // least 10 pixels a round.
    const int a = int(rand_scaled(80) + 50);
    step(x, y, a, 12);
    seg->x2 = x, seg->y2 = y;
    lightning_strike_point(x, y);
    y += 1;
    if (rand_scaled(10) > 6) grow_branch(seg, x, y);
  }
}

}  // namespace

void update_storm_and_effects() {
  update_storm();
  update_effects();
}

// Runs only when both settings are -1. A flash of 16 runs out before the shortest countdown of 20,
// so the old bolt is gone before the next strike.
void update_storm() {
  if (storm_active != -1 || Thunderstorm != -1) return;
  if (lightning_flash <= 0)
    free_lightning_bolt();
  else
    lightning_flash -= 1;
  if (lightning_countdown > 0) {
    lightning_countdown -= 1;
    return;
  }

  bool chosen = false;
  int32_t sx = 0;
  for (int i = 0; i < UNIT_COUNT; i++) {
    unit& u = units[i];
    if (u.state != UNIT_ACTIVE) continue;
    // The draw comes first, so every active unit reached uses one, craft or not. A craft is picked
    // about four times in ten, and the first one picked ends the walk, which favours low slots.
    if (rand_scaled(10) > 6 && u.type && (u.type->unit_class & (UNIT_HELI | UNIT_PLANE))) {
      sx = int32_t(u.x + rand_scaled(800) - 400);
      chosen = true;
      break;
    }
    // Units passed over lose radar for 10 to 19 at or above the cloud line, 50 to 89 below it;
    // slots after the chosen craft keep their old value.
    u.radar_outage = int16_t(u.y <= float(storm_cloud_y) ? 10 + rand_below(10) : 50 + rand_below(40));
  }
  // A column of 0 counts as no choice, and a random column of the map is taken instead.
  if (!chosen || sx == 0) sx = terrain_map ? int32_t(rand_scaled(terrain_map->width_px)) : 0;

  build_lightning_bolt(sx, storm_cloud_y);

  // Two statements fix the order of the draws: the first sets the pitch, 900 to 1199, the second
  // one of three thunder sounds.
  const int r1 = game_rand();
  const int r2 = game_rand();
  const int entry = THUNDER_FIRST + scale_random(r2, below(3));
  if (SAMPLE* thunder = sfx_sample(entry)) platform.play_sample(thunder, 250, 128, 900 + scale_random(r1, below(300)), 0);

  lightning_flash = 16;
  lightning_countdown = 20 + rand_below(800);
}
