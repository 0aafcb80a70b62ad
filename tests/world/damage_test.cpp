/*
 * Checks the random damage to a craft's components: who can suffer it, how chance and armour set
 * the odds, and what losing an engine or missile slot costs. Each part goes from 0, intact, to 1,
 * damaged, or 2, destroyed. Because one call may change nothing, tests repeat it until a state is
 * reached or count over many trials; Combat::SetUp seeds rand for them.
 */
#include "combat_fixture.h"

namespace {

class Components : public Combat {
 protected:
  void SetUp() override {
    Combat::SetUp();
    // Must follow the base SetUp, which switches the option off.
    Complex_Damage = -1;
  }
  static int parts_changed(const unit& u) {
    int n = 0;
    for (uint8_t c : u.component) n += c != 0;
    return n;
  }
};

TEST_F(Components, OnlyCraftWithTheOptionOn) {
  struct c {
    int unit_class;
    int complex;
    bool changes;
  } cases[] = {{UNIT_PLANE, -1, true},  {UNIT_HELI, -1, true},   {UNIT_PLANE, 0, false}, {UNIT_BIG, -1, false},
               {UNIT_GROUND, -1, false}, {UNIT_SHIP, -1, false}, {UNIT_DECOY, -1, false}};
  for (const c& k : cases) {
    Complex_Damage = k.complex;
    unit& u = place(2, craft_type(300, k.unit_class), 100, 100, 0);
    // Even at 100 a coin decides, so one call may leave a part intact; twenty in a row practically
    // never do.
    for (int i = 0; i < 20; i++) apply_component_damage(&u, 100);
    EXPECT_EQ(parts_changed(u) > 0, k.changes) << k.unit_class << " " << k.complex;
  }
  apply_component_damage(nullptr, 100);
}

TEST_F(Components, ChanceZeroNeverHundredAlwaysRolls) {
  unit& u = place(2, craft_type(300), 100, 100, 0);
  for (int i = 0; i < 2000; i++) apply_component_damage(&u, 0);
  EXPECT_EQ(parts_changed(u), 0);
  // At 100 every part is hit each time; the coin decides, so a few calls damage them all.
  for (int i = 0; i < 30; i++) apply_component_damage(&u, 100);
  EXPECT_EQ(parts_changed(u), COMPONENT_COUNT);
  for (uint8_t c : u.component) EXPECT_LE(c, 2);
}

TEST_F(Components, ArmourLowersTheChance) {
  // How often one call damages the engine, for chance 50: 25 % for the unarmoured craft
  // (roll and coin), 12.5 % with heavy armour (chance 25).
  struct c {
    int armour;
    double low, high;
  } cases[] = {{ARMOR_NONE, 0.21, 0.29}, {ARMOR_MEDIUM, 0.16, 0.22}, {ARMOR_HEAVY, 0.10, 0.15}};
  for (const c& k : cases) {
    unit_type& t = craft_type(300);
    t.armour = int16_t(k.armour);
    int hits = 0;
    const int n = 4000;
    for (int i = 0; i < n; i++) {
      // Placing the unit again wipes its components, so each trial is a single call on an intact
      // engine.
      unit& u = place(2, t, 100, 100, 0);
      apply_component_damage(&u, 50);
      hits += u.component[COMP_ENGINE] != 0;
    }
    EXPECT_GT(hits / double(n), k.low) << k.armour;
    EXPECT_LT(hits / double(n), k.high) << k.armour;
  }
  // Heavy armour turns a chance of 1 into 0.
  unit_type& t = craft_type(300);
  t.armour = ARMOR_HEAVY;
  unit& u = place(2, t, 100, 100, 0);
  for (int i = 0; i < 3000; i++) apply_component_damage(&u, 1);
  EXPECT_EQ(parts_changed(u), 0);
}

TEST_F(Components, EngineLossTakesThirtyPercentOnce) {
  for (int trial = 0; trial < 50; trial++) {
    unit& u = place(2, craft_type(300), 100, 100, 0);
    u.hit_points = 100;
    while (u.component[COMP_ENGINE] < 2) apply_component_damage(&u, 100);
    EXPECT_FLOAT_EQ(u.hit_points, 70);
    for (int i = 0; i < 20; i++) apply_component_damage(&u, 100);
    EXPECT_FLOAT_EQ(u.hit_points, 70);
    EXPECT_EQ(u.component[COMP_ENGINE], 2);
  }
  unit& dead = place(2, craft_type(300), 100, 100, 0);
  // Taking 30 percent off -5 would raise it to -3.5, so a craft already below zero must keep its
  // value.
  dead.hit_points = -5;
  while (dead.component[COMP_ENGINE] < 2) apply_component_damage(&dead, 100);
  EXPECT_FLOAT_EQ(dead.hit_points, -5);
}

TEST_F(Components, SecondaryAmmunitionHalvedOrLost) {
  int damaged = 0, destroyed = 0;
  for (int trial = 0; trial < 200; trial++) {
    unit& u = place(2, craft_type(300), 100, 100, 0);
    u.ammo_sf1 = 7;
    u.ammo_sf2 = 7;
    while (u.component[COMP_SF1] == 0) apply_component_damage(&u, 100);
    if (u.component[COMP_SF1] == 1) {
      damaged++;
      // Half of 7 in whole numbers is 3.
      EXPECT_EQ(u.ammo_sf1, 3);
    } else {
      destroyed++;
      EXPECT_EQ(u.ammo_sf1, 0);
    }
    // Indexed by the state of the second slot, which the same calls may or may not have hit: 7
    // intact, 3 damaged, 0 destroyed.
    const int expect2[] = {7, 3, 0};
    EXPECT_EQ(u.ammo_sf2, expect2[u.component[COMP_SF2]]);
  }
  // From sound, about a quarter go straight to destroyed.
  EXPECT_GT(destroyed, 25);
  // A quarter of 200 is about 50, so both bounds leave wide room for chance.
  EXPECT_GT(damaged, destroyed);
}

}  // namespace
