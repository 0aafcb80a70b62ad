// One unit update with the table full: 999 craft of the built-in catalogue in the air, half of
// them helicopters probing the ground below them.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "full_sky.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "services/config.h"
#include "world/unit.h"
#include "world/unit_update.h"

namespace {

void full_sky() {
  fill_sky([](int i) { return i % 2 == 1; });
  Fuel = 1;
}

void BM_UnitUpdateFullTable(benchmark::State& state) {
  full_sky();
  for (auto _ : state) {
    for (int i = 1; i < UNIT_COUNT; i++) units[i].controls = uint16_t(i & 1 ? CONTROL_RIGHT : CONTROL_BOOST);
    update_units();
    logic_ticks++;
  }
}
BENCHMARK(BM_UnitUpdateFullTable);

}  // namespace

namespace {

// The same full sky with the collision option on: every craft looks for another within its
// square each tick.
void BM_UnitUpdateCollisions(benchmark::State& state) {
  full_sky();
  Collisions = 1;
  for (auto _ : state) {
    for (int i = 1; i < UNIT_COUNT; i++) units[i].controls = uint16_t(i & 1 ? CONTROL_RIGHT : CONTROL_BOOST);
    update_units();
    logic_ticks++;
  }
  Collisions = 0;
}
BENCHMARK(BM_UnitUpdateCollisions);

}  // namespace
