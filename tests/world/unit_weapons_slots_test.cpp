/*
 * Checks how a unit's two primary and two secondary weapon slots fire, cool down, heat up and run
 * out of rounds. The tests arm a craft, hold control keys and read the shot counters, heat,
 * ammunition and projectile ring. Where they go through tick, the order of the steps matters: a
 * shot sets the cool-down and the heat first, and the count-down then takes its first step off
 * both in the same tick. That is why an interval of 5 puts shots exactly 5 ticks apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arms_fixture.h"
#include "world/flight.h"
#include "world/unit_weapons.h"

namespace {

class WeaponSlots : public ::testing::Test {
 protected:
  arms_fixture world;
  unit* u = nullptr;

  void SetUp() override { u = arms_fixture::plane(); }

  // The slot steps of one unit update: fire, wind back, count down.
  void tick(uint16_t controls) {
    u->controls = controls;
    fire_weapon_slots(*u);
    recover_spin_up(*u);
    count_down_unit_timers(*u);
    logic_ticks++;
  }
  // Ticks between the successive shots of slot k while its key is held.
  std::vector<int> intervals(int k, uint16_t controls, int shots_wanted) {
    std::vector<int> gaps;
    int last = -1;
    // The limit of 400 ticks ends the loop for a slot that stops firing, which then returns a
    // short list and fails the comparison.
    for (int t = 0; t < 400 && int(gaps.size()) < shots_wanted; t++) {
      const int before = u->shots[k];
      tick(controls);
      if (u->shots[k] != before) {
        // The first shot only sets last, so five gaps need six shots.
        if (last >= 0) gaps.push_back(t - last);
        last = t;
      }
    }
    return gaps;
  }
  void arm(int k, weapon_type& w) {
    u->weapon[k] = &w;
    // The slot starts from the spin-up interval, the slowest rate of a spinning gun.
    u->fire_interval[k] = w.spinup_interval;
  }
};

TEST_F(WeaponSlots, SpinningGunSpeedsUpAndWindsBackWhenReleased) {
  weapon_type& gun = arms_fixture::weapon(113);
  gun.fire_interval = 4;
  gun.spinup_interval = 12;
  arm(0, gun);
  // Each shot shortens the wait by 2, from 12 at the start until it rests at the gun's own 4.
  EXPECT_EQ(intervals(0, CONTROL_PF1, 5), (std::vector<int>{10, 8, 6, 4, 4}));
  for (int t = 0; t < 3; t++) tick(0);
  // Once the key is released the interval grows by 1 a tick: 4 + 3 = 7.
  EXPECT_EQ(u->fire_interval[0], 7);
  for (int t = 0; t < 20; t++) tick(0);
  EXPECT_EQ(u->fire_interval[0], 12);  // no further than the first interval
}

TEST_F(WeaponSlots, PlainGunKeepsItsInterval) {
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 5;
  arm(0, gun);
  EXPECT_EQ(intervals(0, CONTROL_PF1, 3), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(u->fire_interval[0], 5);
}

TEST_F(WeaponSlots, DamagedPrimaryFiresAtHalfRateAndHeatsTwiceAsFast) {
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 5;
  gun.heat = 100;
  arm(0, gun);
  u->component[COMP_PF1] = 1;
  tick(CONTROL_PF1);
  EXPECT_EQ(u->gun_heat, 200 - 5);  // cooled by 5 in the same tick
  // The call starts during the cool-down of the shot above, but that wait is not counted as a gap.
  EXPECT_EQ(intervals(0, CONTROL_PF1, 2), (std::vector<int>{10, 10}));
}

TEST_F(WeaponSlots, HeatByPrimarySlot) {
  weapon_type& a = arms_fixture::weapon(101);
  a.heat = 50;
  weapon_type& b = arms_fixture::weapon(105);
  b.heat = 33;
  struct c {
    int slot;
    bool pf1_empty, damaged;
    int heat;
  } cases[] = {
      {0, false, false, 50}, {0, false, true, 100},
      {1, false, false, 19},  // 0.6 x 33 cut toward zero
      {1, true, false, 33},   // primary 1 empty: the full heat
      {1, false, true, 66},   {2, false, false, 0},  // secondaries make no heat
  };
  for (const c& k : cases) {
    u->weapon[0] = k.pf1_empty ? &weapon_types[WEAPON_EMPTY] : &a;
    u->weapon[1] = &b;
    u->weapon[2] = &b;
    // Slot 2 needs rounds to fire, or its zero heat would prove nothing.
    u->ammo_sf1 = 5;
    u->gun_heat = 0;
    std::memset(u->cooldown, 0, sizeof u->cooldown);
    std::memset(u->component, 0, sizeof u->component);
    // Component and control numbers follow the slot order, so both are counted from their PF1
    // value. A damaged primary 2 makes 2 x 33 = 66, without the factor of 0.6 that applies when it
    // is whole.
    if (k.damaged) u->component[COMP_PF1 + k.slot] = 1;
    u->controls = uint16_t(CONTROL_PF1 << k.slot);
    fire_weapon_slots(*u);
    EXPECT_EQ(u->gun_heat, k.heat) << "slot " << k.slot;
  }
}

TEST_F(WeaponSlots, OverheatedPrimariesWaitUntilCooled) {
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 1;
  gun.heat = 10;
  weapon_type& rocket = arms_fixture::weapon(303);
  rocket.fire_interval = 1;
  rocket.weapon_class = SC_UNGUIDED;
  arm(0, gun);
  arm(2, rocket);
  u->ammo_sf1 = 1000;
  u->gun_heat = 1995;
  u->controls = CONTROL_PF1;
  fire_weapon_slots(*u);
  // 1995 is still under the limit of 2000, so the shot goes off. Its 10 would make 2005, but
  // passing the limit sets the heat to 2400 and forces a long wait.
  EXPECT_EQ(u->gun_heat, 2400);
  count_down_unit_timers(*u);
  int blocked = 0;
  // A heat of exactly 2000 still blocks the gun, so the loop has to run until 1995.
  while (u->gun_heat > 1999) {
    const int shots = u->shots[0], rockets = u->shots[2];
    tick(CONTROL_PF1 | CONTROL_SF1);
    EXPECT_EQ(u->shots[0], shots);
    EXPECT_EQ(u->shots[2], rockets + 1);  // the secondaries are not held back
    blocked++;
  }
  EXPECT_EQ(blocked, 80);  // 2395 down to 1995 at 5 a tick
  tick(CONTROL_PF1);
  EXPECT_EQ(u->shots[0], 2);
}

TEST_F(WeaponSlots, SecondaryRunsDryAndClicksOncePer100Ticks) {
  weapon_type& pod = arms_fixture::weapon(304);
  pod.weapon_class = SC_UNGUIDED;
  pod.fire_interval = 3;
  pod.stat_weight = 2;
  arm(3, pod);
  u->ammo_sf2 = 1;
  tick(CONTROL_SF2);
  EXPECT_EQ(u->shots[3], 1);
  // A shot takes stat_weight rounds, here 2, yet a single round left is enough to fire, which
  // leaves -1.
  EXPECT_EQ(u->ammo_sf2, -1);
  EXPECT_EQ(u->shots_fired, 2);
  for (int t = 0; t < 300; t++) tick(CONTROL_SF2);
  EXPECT_EQ(u->shots[3], 1);
  EXPECT_EQ(world.plays_of(78), 3);  // after the cool-down of 3, then every 100 ticks
  for (const played_sound& p : world.sounds) {
    if (p.entry == 78) {
      EXPECT_EQ(p.pan, 30);  // team 1 sounds from the left
    }
  }
}

TEST_F(WeaponSlots, EmptySecondaryClicksAndCoolsDownWhileAnEmptyPrimaryStaysSilent) {
  // The empty weapon in a secondary slot has no rounds: the key clicks once per cool-down.
  u->weapon[2] = u->weapon[3] = &weapon_types[WEAPON_EMPTY];
  u->ammo_sf1 = u->ammo_sf2 = 0;
  tick(CONTROL_SF1);
  EXPECT_EQ(world.plays_of(78), 1);
  EXPECT_EQ(u->cooldown[2], 99);  // 100, counted down once in the same tick
  // The clicks fall on ticks 0, 100 and 200 of the 300.
  for (int t = 1; t < 300; t++) tick(CONTROL_SF1);
  EXPECT_EQ(world.plays_of(78), 3);
  EXPECT_EQ(u->shots[2], 0);
  EXPECT_EQ(u->shots_fired, 0);
  EXPECT_EQ(projectile_index, 0);
  // The empty weapon in a primary slot neither clicks nor cools down.
  world.sounds.clear();
  u->weapon[0] = &weapon_types[WEAPON_EMPTY];
  for (int t = 0; t < 10; t++) tick(CONTROL_PF1);
  EXPECT_EQ(world.plays_of(78), 0);
  EXPECT_EQ(u->cooldown[0], 0);
  EXPECT_EQ(u->shots[0], 0);
  EXPECT_EQ(u->gun_heat, 0);
}

TEST_F(WeaponSlots, SlotsThatMayNotFire) {
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 2;
  struct c {
    const char* why;
    void (*spoil)(unit&);
  } cases[] = {
      {"no such slot", [](unit& x) { x.type->slots = SLOT_PF1; }},
      {"empty weapon", [](unit& x) { x.weapon[1] = &weapon_types[WEAPON_EMPTY]; }},
      {"destroyed slot", [](unit& x) { x.component[COMP_PF2] = 2; }},
      {"cooling down", [](unit& x) { x.cooldown[1] = 5; }},
      {"overheated", [](unit& x) { x.gun_heat = 2000; }},
      {"key not held", [](unit& x) { x.controls = CONTROL_PF1; }},
  };
  for (const c& k : cases) {
    // A new plane for each case keeps damage, heat or a cool-down out of the next one.
    u = arms_fixture::plane();
    arm(1, gun);
    u->controls = CONTROL_PF2;
    k.spoil(*u);
    fire_weapon_slots(*u);
    EXPECT_EQ(u->shots[1], 0) << k.why;
    EXPECT_EQ(u->shots_fired, 0) << k.why;
    // The first case changes the unit type, which all these planes share, so its slots are put
    // back.
    unit_types[arms_fixture::PLANE_TYPE].slots = 0xf;
  }
  EXPECT_EQ(projectile_index, 0);
}

TEST_F(WeaponSlots, ShotsLeaveTheMountAndHelicoptersFacingLeftFireBackward) {
  weapon_type& gun = arms_fixture::weapon(101);
  gun.fire_interval = 2;
  gun.speed = 10;
  arm(0, gun);
  u->mount[0] = mount_point{8, -3};
  u->speed = 4;
  u->controls = CONTROL_PF1;
  fire_weapon_slots(*u);
  projectile& p = projectiles[projectile_index];
  EXPECT_EQ(p.weapon, &gun);
  // The plane is at (200, 100), so the mount of (8, -3) puts the shot at (208, 97).
  EXPECT_FLOAT_EQ(p.x, 208);
  EXPECT_FLOAT_EQ(p.y, 97);
  EXPECT_FLOAT_EQ(p.angle, 90);
  EXPECT_NEAR(p.vx, 12, 1e-4);  // half the craft's speed plus the muzzle speed
  EXPECT_EQ(p.owner, u);
  EXPECT_EQ(p.target, nullptr);

  unit_type& heli = world_fixture::type(340, UNIT_HELI);
  heli.slots = SLOT_PF1;
  heli.max_collective = 4;
  u = create_unit(340, 1, 300, 100, 90, 1, nullptr);
  ASSERT_EQ(u->facing, FACING_MIRRORED);
  arm(0, gun);
  u->mount[0] = mount_point{8, -3};
  u->angle = 80;
  u->controls = CONTROL_PF1;
  fire_weapon_slots(*u);
  projectile& q = projectiles[projectile_index];
  // Facing left, both mount offsets change sign and the shot leaves at 80 + 180 = 260.
  EXPECT_FLOAT_EQ(q.x, u->x - 8);
  EXPECT_FLOAT_EQ(q.y, u->y + 3);
  EXPECT_FLOAT_EQ(q.angle, 260);
}

TEST_F(WeaponSlots, SecondariesFireFromTheSharedMountAndCountTheirBarrels) {
  weapon_type& pod = arms_fixture::weapon(305);
  pod.weapon_class = SC_UNGUIDED;
  pod.fire_interval = 2;
  pod.stat_weight = 2;
  arm(2, pod);
  arm(3, pod);
  u->ammo_sf1 = 6;
  u->ammo_sf2 = 6;
  u->mount[MOUNT_SF] = mount_point{0, 6};
  tick(CONTROL_SF1 | CONTROL_SF2);
  EXPECT_EQ(projectile_index, 2);
  EXPECT_FLOAT_EQ(projectiles[1].y, 106);
  EXPECT_FLOAT_EQ(projectiles[2].y, 106);
  EXPECT_EQ(u->ammo_sf1, 4);
  EXPECT_EQ(u->ammo_sf2, 4);
  // Two barrels in each of two slots count as 4 shots, though only 2 projectiles fly and slot 2's
  // own counter rises by 1.
  EXPECT_EQ(u->shots_fired, 4);
  EXPECT_EQ(u->shots[2], 1);
}

}  // namespace
