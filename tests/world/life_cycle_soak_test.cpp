// Many craft of both teams flying, firing, ramming, crashing and coming back for a while,
// with the hits and the effects of the real world: what must hold afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "arms_fixture.h"
#include "catalogue/catalogue.h"
#include "world/ai.h"
#include "world/unit_update.h"

namespace {

TEST(LifeCycleSoak, CraftFightAndRespawnWithinTheirLives) {
  arms_fixture world;
  Collisions = -1;
  Spawntime = 30;
  Max_Spawns = 3;
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 4;
  gun.heat = 60;
  gun.speed = 9;
  gun.damage = 4;
  gun.lifetime = 80;
  gun.target_mask = OB_ALL;
  gun.hit_class_mask = 0xffff;
  unit_type& t = unit_types[arms_fixture::PLANE_TYPE];
  t.default_pf1 = &gun;
  t.hit_class = 1;
  std::srand(3);
  for (int i = 0; i < 40; i++) arms_fixture::plane(i % 2, 40 + (i * 37) % 560, 40 + (i * 53) % 300);
  for (int tick = 0; tick < 1500; tick++) {
    logic_ticks++;
    for (unit& u : units)
      if (u.state == UNIT_ACTIVE) u.controls = uint16_t(CONTROL_PF1 | (std::rand() % 3 == 0 ? CONTROL_RIGHT : 0));
    update_units();
    update_projectiles(0);
    update_projectiles(1);
    update_effects();
  }
  int kills = 0, losses = 0, deaths = 0;
  for (const unit& u : units) {
    kills += u.kills;
    losses += u.losses;
    if (!u.type || u.type_index != arms_fixture::PLANE_TYPE) continue;
    EXPECT_LE(u.spawn_count, Max_Spawns + 1);
    EXPECT_LE(u.losses, u.spawn_count);
    EXPECT_TRUE(std::isfinite(u.x) && std::isfinite(u.y));
    EXPECT_GE(u.state, UNIT_ACTIVE);
    deaths += u.spawn_count - (u.state == UNIT_ACTIVE ? 1 : 0);
  }
  EXPECT_GT(losses, 40);  // the straight-flying craft hit the ground and each other
  EXPECT_LE(kills, losses);
  EXPECT_EQ(deaths, losses);  // every death counted once, every life but the current one ended
}

}  // namespace

namespace {

// The real catalogue: every craft type with its own weapons, fired by random controls, with
// the computer pilots aiming the turrets.
TEST(LifeCycleSoak, CatalogueCraftFireTheirOwnWeapons) {
  arms_fixture world;
  setup_aircraft_specs();
  setup_building_specs();
  setup_weapon_specs();
  Collisions = -1;
  Spawntime = 20;
  Max_Spawns = 100;
  int types[1000], n = 0;
  for (int id = 0; id < 1000; id++)
    if (unit_types[id].unit_class == UNIT_PLANE || unit_types[id].unit_class == UNIT_HELI) types[n++] = id;
  ASSERT_GT(n, 50);
  std::srand(11);
  for (int i = 0; i < 2 * n && i < 300; i++) {
    unit* u = create_unit(types[i % n], i % 2, 40 + (i * 37) % 560, 60 + (i * 53) % 250, 90, 1, nullptr);
    u->y = float(60 + (i * 53) % 250);
  }
  const uint16_t bits[] = {CONTROL_LEFT, CONTROL_RIGHT, CONTROL_PF1, CONTROL_PF2, CONTROL_SF1, CONTROL_SF2,
                           CONTROL_BOOST, CONTROL_BRAKE, CONTROL_UP};
  for (int tick = 0; tick < 300; tick++) {
    logic_ticks++;
    for (unit& u : units) {
      if (u.state != UNIT_ACTIVE || !(u.type->unit_class & UNIT_FLYABLE)) continue;
      u.controls = 0;
      for (uint16_t b : bits)
        if (std::rand() % 2) u.controls |= b;
    }
    update_units();
    update_projectiles(0);
    update_projectiles(1);
    update_effects();
    update_ai();
  }
  int shots = 0;
  for (const unit& u : units) {
    shots += u.shots_fired;
    if (!u.type) continue;
    ASSERT_TRUE(std::isfinite(u.x) && std::isfinite(u.y)) << u.type_index;
    EXPECT_GE(u.gun_heat, 0);
    EXPECT_LE(u.gun_heat, 2400 + 400);
    EXPECT_LE(u.losses, u.spawn_count);
    for (int k = 0; k < 4; k++) EXPECT_NE(u.weapon[k], nullptr);
  }
  EXPECT_GT(shots, 500);
  for (const projectile& p : projectiles) {
    if (p.active) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
  }
  reset_catalogue();
}

}  // namespace
