// A sky full of the built-in catalogue's craft, for the benchmarks of the world tick.
#pragma once
#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/unit.h"

// Fills slots 1-999 with computer-flown helicopters (where `heli` says so) and planes of
// both teams over a plain level.
template <typename HeliWhen>
void fill_sky(HeliWhen heli) {
  static const bool up = [] { return install_allegro(SYSTEM_NONE, &errno, atexit) == 0; }();
  (void)up;
  set_color_depth(16);
  setup_aircraft_specs();
  if (!terrain_map) terrain_map = new_tile_map(200, 100);
  water_line_y = 90 * TILE_SIZE;
  std::memset(units, 0, sizeof units);
  last_unit_slot = 0;
  int heli_type = -1, plane_type = -1;
  for (int id = 0; id < 1000; id++) {
    if (unit_types[id].unit_class == UNIT_HELI && heli_type < 0) heli_type = id;
    if (unit_types[id].unit_class == UNIT_PLANE && plane_type < 0) plane_type = id;
  }
  for (int i = 1; i < UNIT_COUNT; i++) {
    unit* u = create_unit(heli(i) ? heli_type : plane_type, i % 2, 100 + (i * 37) % 6000, 500, 90, 1, nullptr);
    if (u) u->y = float(300 + (i * 13) % 2000);
  }
}
