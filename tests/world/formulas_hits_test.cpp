// The damage figures of hits, worked out here from the rules: the spread of an explosive's
// direct damage, the chance per part of component damage, the dud threshold and the shield's
// share of a round that has flown part of its life. Random draws are replayed from the seed.
#include <cmath>
#include <cstdlib>

#include "combat_fixture.h"

namespace {

// Seeds whose first draw (rand() & 32767) is the value named.
constexpr unsigned FIRST_0 = 120632, FIRST_26000 = 5992, FIRST_26001 = 10392, FIRST_32767 = 70403;

int first_draw(unsigned seed) {
  std::srand(seed);
  return std::rand() & 32767;
}

// The component roll, from the rule: per part a roll out of 100 below the chance, a coin, one
// step worse, and on a second roll above 50 maybe one more.
struct component_model {
  uint8_t parts[COMPONENT_COUNT] = {};
  int draw() { return std::rand() & 32767; }
  static bool coin(int r) { return int(double(r) * double(6.1037019e-5f)) != 0; }
  static double roll(int r) { return double(r) * double(0.0030518509f); }
  void apply(int chance) {
    for (uint8_t& s : parts) {
      if (!(roll(draw()) < chance)) continue;
      if (!coin(draw())) continue;
      if (s >= 2) continue;
      s = uint8_t(s + 1);
      if (roll(draw()) > 50) s = uint8_t(s + (coin(draw()) ? 1 : 0));
      if (s > 1) s = 2;
    }
  }
};

// What the parts look like after `pre` draws and one roll at `chance`, from `seed`.
component_model modelled(unsigned seed, int pre, int chance) {
  std::srand(seed);
  component_model m;
  for (int i = 0; i < pre; i++) m.draw();
  m.apply(chance);
  return m;
}

bool same(const component_model& a, const uint8_t* b) {
  for (int k = 0; k < COMPONENT_COUNT; k++)
    if (a.parts[k] != b[k]) return false;
  return true;
}

// A seed at which a chance one point off either way rolls differently, so the case tells the
// chance exactly.
unsigned telling_seed(int pre, int chance) {
  for (unsigned seed = 1; seed < 20000; seed++) {
    const component_model m = modelled(seed, pre, chance);
    if (!same(modelled(seed, pre, chance - 1), m.parts) && !same(modelled(seed, pre, chance + 1), m.parts))
      return seed;
  }
  return 0;
}

class HitFormulas : public Combat {
 protected:
  unit_type& plane = craft_type(300, UNIT_PLANE, 1000);
  unit* owner = nullptr;
  void SetUp() override {
    Combat::SetUp();
    owner = &place(1, plane, 50, 100, 0);
  }
  projectile& round(float damage, int belt_kind, int life, int lifetime = 100) {
    weapon_type& w = weapon(111, SC_SHELL, damage, lifetime, 10);
    w.penetration = 5;
    projectile& p = shot(5, w, *owner, 300, 200);
    p.belt_kind = int16_t(belt_kind);
    p.life = int16_t(life);
    return p;
  }
  projectile& bomb(float damage) {
    weapon_type& w = weapon(300, SC_FREEFALL, damage, 999, 0);
    w.blast_radius = 1;
    return shot(6, w, *owner, 300, 200);
  }
};

TEST_F(HitFormulas, ExplosiveDirectDamageSpreadsFrom75To115Percent) {
  unit_type& armoured = craft_type(302, UNIT_PLANE, 1000);
  armoured.armour = ARMOR_HEAVY;  // armour plays no part
  unit_type& odd = craft_type(303, UNIT_PLANE, 1000);
  odd.hit_class = 4;  // the bomb's mask is 1: 5 %
  struct c {
    unit_type* t;
    float damage;
    unsigned seed;
  } cases[] = {
      {&plane, 40, FIRST_0},        // 30: the low end
      {&plane, 40, FIRST_32767},    // 46: the high end
      {&plane, 40, FIRST_26000},
      {&armoured, 25, FIRST_32767},
      {&odd, 40, FIRST_32767},
  };
  for (const c& k : cases) {
    unit& u = place(2, *k.t, 300, 200, 1);
    projectile& p = bomb(k.damage);
    p.weapon->hit_class_mask = 1;
    const int r = first_draw(k.seed);
    double want = 0.75 * k.damage + r * double(k.damage) * 0.4 / 32767;
    if (k.t == &odd) want *= 0.05;
    std::srand(k.seed);
    EXPECT_NEAR(resolve_explosive_hit(&p, &u, HIT_UNIT_EXPLOSIVE), want, 1e-3) << k.damage << " r " << r;
    EXPECT_NEAR(u.hit_points, 1000 - want, 1e-3);
  }
}

TEST_F(HitFormulas, ComponentDamageChanceOfExplosivesAndGunRounds) {
  Complex_Damage = -1;
  struct c {
    const char* what;
    int belt_kind;  // -1: a bomb
    float damage;
    int chance;  // from the rules, worked by hand
    int pre;     // draws before the roll (the bomb's damage draw)
  } cases[] = {
      {"bomb: 3 x damage", -1, 17.3f, 51, 1},
      {"standard round: 4 x d + 2 with d the full damage at the muzzle", AMMO_STANDARD, 11.3f, 47, 0},
      {"systems round that penetrates: 10 x half the damage + 5", AMMO_SYSTEMS, 9.3f, 51, 0},
      {"disabling round: 80", AMMO_DISABLING, 9.3f, 80, 0},
  };
  for (const c& k : cases) {
    const unsigned seed = telling_seed(k.pre, k.chance);
    ASSERT_NE(seed, 0u) << k.what;
    unit& u = place(2, plane, 300, 200, 1);
    projectile& p = k.belt_kind < 0 ? bomb(k.damage) : round(k.damage, k.belt_kind, 100);
    std::srand(seed);
    if (k.belt_kind < 0)
      resolve_explosive_hit(&p, &u, HIT_UNIT_EXPLOSIVE);
    else
      resolve_shell_hit(&p, &u, HIT_UNIT_SHELL);
    const component_model want = modelled(seed, k.pre, k.chance);
    for (int part = 0; part < COMPONENT_COUNT; part++)
      EXPECT_EQ(u.component[part], want.parts[part]) << k.what << ", part " << part << ", seed " << seed;
  }
}

TEST_F(HitFormulas, ADudIsADrawAbove26000) {
  Dud_Warheads = -1;
  struct c {
    unsigned seed;
    bool dud;
  } cases[] = {{FIRST_26000, false}, {FIRST_26001, true}, {FIRST_32767, true}, {FIRST_0, false}};
  for (const c& k : cases) {
    combat_test::plays.clear();
    clear_effects();
    unit& u = place(2, plane, 300, 200, 1);
    projectile& p = bomb(20);
    std::srand(k.seed);
    const float d = resolve_explosive_hit(&p, &u, HIT_UNIT_EXPLOSIVE);
    EXPECT_EQ(plays_of(14), k.dud ? 1 : 0) << "first draw " << first_draw(k.seed);
    EXPECT_EQ(d > 0, !k.dud) << "first draw " << first_draw(k.seed);
    EXPECT_EQ(effects_of_kind(3), k.dud ? 4 : 0);
    if (!k.dud) {
      // The damage draw is the one after the dud draw.
      std::srand(k.seed);
      std::rand();
      const int r = std::rand() & 32767;
      EXPECT_NEAR(d, 0.75 * 20 + r * 20.0 * 0.4 / 32767, 1e-3);
    }
  }
}

TEST_F(HitFormulas, ShieldAndHullShareOfARoundByTheLifeItHasLeft) {
  unit_type& shielded = craft_type(304, UNIT_PLANE, 1000);
  shielded.equipment = EQ_SHIELD;
  struct c {
    int life, lifetime;
    float shield_takes;  // (0.5 + 0.5 f) x 20
    float hull_takes;    // (0.6 + 0.4 f) x 20, without a shield
  } cases[] = {
      {100, 100, 20, 20},   // at the muzzle
      {50, 100, 15, 16},    // half its life flown
      {30, 120, 12.5f, 14},  // a quarter left
      {0, 100, 10, 12},     // at the end of its life
  };
  for (const c& k : cases) {
    unit& s = place(2, shielded, 300, 200, 1);
    s.shield = 500;
    projectile& p = round(20, AMMO_STANDARD, k.life, k.lifetime);
    resolve_shell_hit(&p, &s, HIT_UNIT_SHELL);
    EXPECT_NEAR(500 - s.shield, k.shield_takes, 1e-4) << k.life << "/" << k.lifetime;
    EXPECT_FLOAT_EQ(s.hit_points, 1000);

    unit& bare = place(3, plane, 300, 200, 1);
    projectile& q = round(20, AMMO_STANDARD, k.life, k.lifetime);
    resolve_shell_hit(&q, &bare, HIT_UNIT_SHELL);
    EXPECT_NEAR(1000 - bare.hit_points, k.hull_takes, 1e-4) << k.life << "/" << k.lifetime;
  }
}

}  // namespace
