// The searches by place against the walk over every slot, on full tables seeded at random:
// the nearest target of every kind of search, and whole ticks of the catalogue's craft with
// collisions, hits, lightning and the computer pilots, step by step the same either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arms_fixture.h"
#include "catalogue/catalogue.h"
#include "world/ai.h"
#include "world/geometry.h"
#include "world/unit_update.h"
#include "world/weather.h"

namespace {

// The rule written out plainly: the first unit in slot order with the smallest distance cut
// to whole pixels, among active units of another team, of the mask, not flying low, a stealthy
// one only within 800, in the direction the mode asks for.
unit* nearest_model(float x, float y, int team, int mask, int min, int max, int heading, int mode) {
  unit* found = nullptr;
  int best = 10000000;
  for (int i = 0; i < UNIT_COUNT - 1; i++) {
    unit& u = units[i];
    if (u.state != UNIT_ACTIVE || u.team == team || !u.type || !(u.type->unit_class & mask) || u.low_altitude)
      continue;
    const int d = int(distance(u.x, u.y, x, y));
    if ((u.type->equipment & EQ_STEALTH) && d > 800) continue;
    if (mode) {
      const int rel = int(angle_difference(bearing_to(x, y, u.x, u.y), float(heading)));
      if (mode == 1 && !(min < rel && rel < max)) continue;
      if (mode == 2 && !(rel < min || rel > max)) continue;
    }
    if (d < best) best = d, found = &u;
  }
  return found;
}

struct SpatialSearch : ::testing::Test {
  arms_fixture world;
  std::vector<int> types;

  void SetUp() override {
    setup_aircraft_specs();
    setup_building_specs();
    setup_weapon_specs();
    use_spatial_indexes = true;
    for (int id = 1; id < UNIT_TYPE_COUNT; id++) {
      const int c = unit_types[id].unit_class;
      if (c == UNIT_PLANE || c == UNIT_HELI || c == UNIT_BIG || (id >= 1000 && (c & 0xff0))) types.push_back(id);
    }
  }
  void TearDown() override {
    use_spatial_indexes = true;
    Collisions = 0;
    storm_active = 0;
    Thunderstorm = 0;
    free_lightning_bolt();
    for (unit& u : units) release_unit_picture(&u);
    reset_catalogue();
  }

  // Every slot taken, crowded into the level's air: pairs on one spot, stealthy and low
  // flyers, a few already destroyed, three teams.
  void fill(unsigned seed) {
    std::srand(seed);
    for (int i = 1; i < UNIT_COUNT; i++) {
      unit* u = create_unit(types[size_t(std::rand()) % types.size()], std::rand() % 7 == 0 ? 2 : i % 2,
                            std::rand() % 640, std::rand() % 380, float(std::rand() % 360), 1, nullptr);
      if (!u) continue;
      if (i % 9 == 0) u->x = units[i - 1].x, u->y = units[i - 1].y;
      u->low_altitude = uint8_t(std::rand() % 13 == 0);
      if (std::rand() % 17 == 0) u->state = UNIT_DESTROYED;
      u->vx = float(std::rand() % 9 - 4);
      u->cx = u->x;
      u->cy = u->y;
    }
  }
};

TEST_F(SpatialSearch, NearestTargetsAreThoseOfTheWalk) {
  fill(5);
  // Pictures of no size leave every ground object's box a point; stealth on a share of craft.
  for (int id : types)
    if (id % 5 == 0) unit_types[id].equipment |= EQ_STEALTH;
  const int masks[] = {15, UNIT_BIG, 3, 5, 0xf00, 0xf0, UNIT_PLANE, 0xffff};
  open_target_index();
  int found = 0;
  for (int k = 0; k < 4000; k++) {
    const float x = float(std::rand() % 1400 - 400) + 0.25f * float(k % 4);
    const float y = float(std::rand() % 900 - 250);
    const int team = std::rand() % 3, mask = masks[std::rand() % 8], mode = std::rand() % 3;
    const int min = -(std::rand() % 180), max = std::rand() % 180, heading = std::rand() % 360;
    unit* expected = nearest_model(x, y, team, mask, min, max, heading, mode);
    ASSERT_EQ(find_nearest_target(x, y, team, mask, min, max, heading, mode), expected)
        << "query " << k << " at " << x << ", " << y << " mask " << mask << " mode " << mode;
    found += expected != nullptr;
  }
  close_target_index();
  EXPECT_GT(found, 2000);
}

// What a tick leaves of every slot that the searches decide: where it is, what it hunts and
// aims at, who hit it last, how it fares.
struct slot_digest {
  int state, target, attacker, turret_target, hit_points, losses, kills, controls;
  float x, y;
  bool operator==(const slot_digest& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

int slot_of(const unit* u) { return u ? int(u - units) : -1; }

std::vector<slot_digest> digest() {
  std::vector<slot_digest> d;
  for (const unit& u : units) {
    slot_digest s;
    std::memset(&s, 0, sizeof s);
    s.state = u.state, s.target = slot_of(u.ai_target), s.attacker = slot_of(u.last_attacker);
    s.turret_target = slot_of(u.turrets[0].target), s.hit_points = int(std::floor(u.hit_points * 64));
    s.losses = u.losses, s.kills = u.kills, s.controls = u.controls;
    s.x = u.x, s.y = u.y;
    d.push_back(s);
  }
  return d;
}

TEST_F(SpatialSearch, WholeTicksAreThoseOfTheWalk) {
  fill(9);
  Collisions = -1;
  Spawntime = 10;
  storm_active = -1;
  Thunderstorm = -1;
  storm_cloud_y = 20;
  std::vector<unit> start(units, units + UNIT_COUNT);
  const int slot_at_start = last_unit_slot;

  std::vector<std::vector<slot_digest>> runs[2];
  std::vector<int> shots[2];
  for (int run = 0; run < 2; run++) {
    use_spatial_indexes = run == 0;
    std::copy(start.begin(), start.end(), units);
    last_unit_slot = slot_at_start;
    clear_projectiles();
    clear_effects();
    free_lightning_bolt();
    lightning_flash = 0;
    logic_ticks = 1;
    std::srand(21);
    for (int tick = 0; tick < 60; tick++) {
      if (tick % 15 == 0) lightning_countdown = 0;
      update_units();
      update_projectiles(0);
      update_projectiles(1);
      update_storm_and_effects();
      update_ai();
      logic_ticks++;
      runs[run].push_back(digest());
      int active = 0;
      for (const projectile& p : projectiles) active += p.active;
      shots[run].push_back(active);
    }
  }
  for (size_t t = 0; t < runs[0].size(); t++) {
    ASSERT_EQ(shots[0][t], shots[1][t]) << "tick " << t;
    for (int i = 0; i < UNIT_COUNT; i++)
      ASSERT_TRUE(runs[0][t][size_t(i)] == runs[1][t][size_t(i)]) << "tick " << t << " slot " << i;
  }
  // The tables were busy: shots flew, craft were lost.
  int losses = 0;
  for (const slot_digest& s : runs[0].back()) losses += s.losses;
  int flying = 0;
  for (int n : shots[0]) flying += n;
  EXPECT_GT(losses, 50) << losses;
  EXPECT_GT(flying, 300) << flying;
}

}  // namespace
