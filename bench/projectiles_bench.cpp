// The two projectile passes of one tick with both tables full: 1000 shots in flight among 999
// craft, every shot testing every unit slot.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "world/projectiles.h"
#include "world/unit.h"

namespace {

void full_battle() {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
  set_color_depth(16);
  setup_aircraft_specs();
  if (!terrain_map) terrain_map = new_tile_map(200, 100);
  water_line_y = NO_WATER_LINE;
  std::memset(units, 0, sizeof units);
  last_unit_slot = 0;
  int plane = -1;
  for (int id = 0; id < 1000 && plane < 0; id++)
    if (unit_types[id].unit_class == UNIT_PLANE) plane = id;
  for (int i = 1; i < UNIT_COUNT; i++) {
    unit* u = create_unit(plane, i % 2, 100 + (i * 37) % 6000, 500, 90, 1, nullptr);
    if (u) u->y = 300 + (i * 13) % 2000;
  }
  weapon_type& gun = weapon_types[101];
  std::memset(&gun, 0, sizeof gun);
  gun.id = 101;
  gun.weapon_class = SC_SHELL;
  gun.lifetime = 30000;  // shots that miss stay in flight
  gun.belt_len = 1;
  gun.damage = 0;
  clear_projectiles();
}

void BM_ProjectilePassesFullRing(benchmark::State& state) {
  full_battle();
  for (auto _ : state) {
    state.PauseTiming();
    // Refill what hit something, far from every unit so the ring stays full.
    for (int i = 0; i < PROJECTILE_COUNT; i++)
      if (!projectiles[i].active) fire_projectile(101, float(i % 50) * 100, 2500, 90, 0.01f, &units[1], nullptr, 0);
    state.ResumeTiming();
    update_projectiles(0);
    update_projectiles(1);
    logic_ticks++;
  }
}
BENCHMARK(BM_ProjectilePassesFullRing);

}  // namespace
