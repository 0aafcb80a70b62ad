// A world for the computer pilots: 100 x 100 cells of air over solid ground from y 2896,
// hand-made craft, ground object and weapon records, and units placed straight into slots.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "world/match_state.h"
#include "world/ai.h"
#include "world_fixture.h"

namespace ai_test {

// Indexes into unit_types. SetUp fills these records before each test, and place() takes the same
// numbers.
constexpr int FIGHTER = 300, INTERCEPTOR = 301, SUPERIORITY = 302, SPACE = 303, NO_ROLE = 304, HELI = 310,
              BOMBER = 320, SHIP = 1200, GUN_SITE = 1300, RADAR = 1301, LAUNCHER = 1302;
constexpr int GUN = 101, CANNON = 206, NAVAL_GUN = 250, FLAK = 703, UNLISTED = 150, MISSILE = 400, REAR_MISSILE = 401,
              LAUNCHER_WEAPON = 650, BEAM = 900;
// Row 90 of 32-pixel cells starts at 2880, and 16 more gives 2896. SetUp fills the map from the
// same row, so change both together.
constexpr int GROUND_Y = 90 * 32 + 16;

class Ai : public ::testing::Test {
 protected:
  world_fixture world{12, 16};

  void SetUp() override {
    // world_fixture has already made a map, which is released before the pointer is replaced.
    free_tile_map(terrain_map);
    terrain_map = new_tile_map(100, 100);
    // Rows in cells are TILE_MAP_MAX apart, not the map's width of 100.
    for (int r = 90; r < 100; r++)
      for (int c = 0; c < 100; c++) terrain_map->cells[r * TILE_MAP_MAX + c] = 1;
    tile_map_make_tiles(terrain_map, world.sheet, world.sheet);
    // A global counter, set back so that no test starts at the tick where the last one stopped.
    logic_ticks = 0;

    craft(FIGHTER, UNIT_PLANE, ROLE_FIGHTER);
    craft(INTERCEPTOR, UNIT_PLANE, ROLE_INTERCEPTOR);
    craft(SUPERIORITY, UNIT_PLANE, ROLE_SUPERIORITY);
    // craft() sets atmospheric to 1, so the exception is written through the reference it returns.
    craft(SPACE, UNIT_PLANE, ROLE_FIGHTER).atmospheric = 0;
    craft(NO_ROLE, UNIT_PLANE, ROLE_NONE);
    craft(HELI, UNIT_HELI, ROLE_FIGHTER);
    craft(BOMBER, UNIT_BIG, ROLE_NONE);
    world_fixture::type(SHIP, UNIT_SHIP);
    world_fixture::type(GUN_SITE, UNIT_DEFENSE);
    world_fixture::type(RADAR, UNIT_RADAR);
    world_fixture::type(LAUNCHER, UNIT_DEFENSE);

    weapon(GUN, SC_SHELL, 500, 3);
    weapon(CANNON, SC_SHELL, 500, 3);
    weapon(NAVAL_GUN, SC_SHIP_SHELL, 800, 3);
    weapon(FLAK, SC_FLAK, 600, 3);
    weapon(UNLISTED, SC_SHELL, 5000, 3);
    weapon(LAUNCHER_WEAPON, SC_HOMING, 5000, 3);
    weapon(MISSILE, SC_HOMING, 1000, 3).target_mask = 0xf;
    weapon(REAR_MISSILE, SC_HOMING, 1000, 3).target_mask = 0xf;
    // The only field in which this missile differs from MISSILE.
    weapon_types[REAR_MISSILE].control = CONTROL_SELF_REAR_ASPECT;
    weapon_type& beam = weapon(BEAM, SC_RADAR_BEAM, 800, 3);
    beam.gimbal = 20;
  }

  static unit_type& craft(int id, int cls, int role) {
    unit_type& t = world_fixture::type(id, cls);
    t.ai_role = int8_t(role);
    t.atmospheric = 1;
    t.slots = SLOT_PF1 | SLOT_PF2 | SLOT_SF1 | SLOT_SF2;
    return t;
  }

  // Writes the optional fields back to 0 too: weapon_types is global, and a test's own change to
  // them would otherwise reach the next test. Special values must therefore be set after this
  // call.
  static weapon_type& weapon(int id, int cls, int range, float turn_rate) {
    weapon_type& w = weapon_types[id];
    w.weapon_class = int16_t(cls);
    w.range = int16_t(range);
    w.turn_rate = turn_rate;
    w.speed = 10;
    w.gimbal = 0;
    w.target_mask = 0;
    w.control = 0;
    w.ballistic_factor = 0;
    return w;
  }

  // An active unit straight into a slot, centre on its position, every weapon slot empty.
  static unit& place(int slot, int type, int team, float x, float y, float angle = 90, float speed = 5,
                     bool computer = true) {
    unit& u = units[slot];
    // Wipes whatever an earlier unit left in the slot, so a field not set below is 0.
    std::memset(&u, 0, sizeof u);
    u.type = &unit_types[type];
    u.state = UNIT_ACTIVE;
    u.team = int16_t(team);
    u.x = u.cx = x;
    u.y = u.cy = y;
    u.angle = angle;
    u.speed = speed;
    u.ai_controlled = computer ? 1 : 0;
    // The wipe left null pointers here. An empty slot is marked by the WEAPON_EMPTY record
    // instead.
    for (weapon_type*& w : u.weapon) w = &weapon_types[WEAPON_EMPTY];
    return u;
  }

  // Appends to the type, not to one unit, so units of that type share the turret, including those
  // already placed.
  static void add_turret(int type, int weapon_id, int mode = 0) {
    unit_type& t = unit_types[type];
    turret_spec& s = t.turrets[t.turret_count++];
    s.weapon = &weapon_types[weapon_id];
    s.mode = int8_t(mode);
  }
};

}  // namespace ai_test
