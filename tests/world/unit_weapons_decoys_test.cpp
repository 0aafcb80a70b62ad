/*
 * Checks how a plane under attack releases chaff or flares and whether the incoming missile then
 * changes its target. The fixture gives the plane both dispensers with their timers at zero, plus
 * one radar and one infrared missile type. Each test puts missiles straight into the projectile
 * ring, runs check_decoys on the plane and reads back stock, timers, active decoy units or the
 * missile's target. A check waits until the timer is zero, so a test that wants another one at
 * once resets the timer first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "arms_fixture.h"
#include "world/unit_weapons.h"

namespace {

constexpr int RADAR_MISSILE = 501;
constexpr int HEAT_SEEKER = 502;

class Decoys : public ::testing::Test {
 protected:
  arms_fixture world;
  unit* craft = nullptr;

  void SetUp() override {
    unit_types[arms_fixture::PLANE_TYPE].equipment = EQ_CHAFF | EQ_FLARES;
    craft = arms_fixture::plane(0, 500, 200);
    craft->chaff_timer = craft->flare_timer = 0;
    weapon_type& radar = arms_fixture::weapon(RADAR_MISSILE);
    radar.weapon_class = SC_HOMING;
    radar.seeker = SEEKER_RADAR;
    // A chance of 1 takes the luck out, so a test can demand an exact result.
    radar.decoy_chance = 1;
    weapon_type& ir = arms_fixture::weapon(HEAT_SEEKER);
    ir.weapon_class = SC_HOMING;
    ir.seeker = SEEKER_INFRARED;
    ir.decoy_chance = 1;
  }
  projectile& missile(int slot, int weapon, float distance, unit* target) {
    projectile& p = projectiles[slot];
    p.active = 1;
    p.weapon = &weapon_types[weapon];
    p.x = craft->x + distance;
    p.y = craft->y;
    p.target = target;
    return p;
  }
  int decoys(int type_id) const {
    int n = 0;
    for (const unit& u : units) n += u.state == UNIT_ACTIVE && u.type_index == type_id;
    return n;
  }
};

TEST_F(Decoys, ChaffDrawsARadarMissileOff) {
  // 2999 is inside the chaff range, though far beyond the 1000 at which flares already stay put.
  projectile& p = missile(7, RADAR_MISSILE, 2999, craft);
  check_decoys(*craft);
  ASSERT_EQ(decoys(20), 1);
  EXPECT_EQ(craft->chaff, 17);
  EXPECT_EQ(craft->flares, 12);
  EXPECT_EQ(world.plays_of(10), 1);
  ASSERT_NE(p.target, craft);
  EXPECT_EQ(p.target->type_index, 20);
  EXPECT_EQ(p.target->ai_target, craft);  // the decoy knows who released it
  EXPECT_GE(craft->chaff_timer, 20);
  EXPECT_LE(craft->chaff_timer, 49);
  // The next check waits for the timer.
  p.target = craft;
  check_decoys(*craft);
  EXPECT_EQ(decoys(20), 1);
}

TEST_F(Decoys, FlaresAgainstInfraredWithinTheirShorterRange) {
  projectile& far = missile(3, HEAT_SEEKER, 1000, craft);
  check_decoys(*craft);
  EXPECT_EQ(decoys(21), 0);  // 1000 is not closer than 1000
  EXPECT_EQ(far.target, craft);
  craft->flare_timer = 0;
  far.x = craft->x + 999;
  check_decoys(*craft);
  EXPECT_EQ(decoys(21), 1);
  EXPECT_EQ(craft->flares, 11);
  EXPECT_EQ(world.plays_of(45), 1);
  EXPECT_EQ(far.target->type_index, 21);
  EXPECT_EQ(decoys(20), 0);  // chaff does not fool an infrared seeker
}

TEST_F(Decoys, OnlyTheFirstMissileInTheRingCounts) {
  missile(2, HEAT_SEEKER, 100, craft);
  projectile& radar = missile(5, RADAR_MISSILE, 100, craft);
  // Slot 1 comes first but has no target, so it is passed over. The heat seeker in slot 2 is then
  // the one that counts, and the radar missile in slot 5 brings out no chaff.
  missile(1, RADAR_MISSILE, 100, nullptr);  // aimed at nobody
  craft->flare_timer = 500;
  check_decoys(*craft);
  EXPECT_EQ(decoys(20), 0);
  EXPECT_EQ(radar.target, craft);
  EXPECT_GE(craft->chaff_timer, 20);  // still a new check later
}

TEST_F(Decoys, NoReleaseWithoutEquipmentOrStock) {
  struct c {
    const char* why;
    uint8_t equipment;
    int chaff;
  } cases[] = {{"no chaff dispenser", EQ_FLARES, 18}, {"out of chaff", EQ_CHAFF, 0}};
  for (const c& k : cases) {
    unit_types[arms_fixture::PLANE_TYPE].equipment = k.equipment;
    craft->chaff = int16_t(k.chaff);
    craft->chaff_timer = 0;
    clear_projectiles();
    // At distance 10 and chance 1 only the missing dispenser or the empty stock can keep the chaff
    // in. The timer restarts all the same.
    projectile& p = missile(4, RADAR_MISSILE, 10, craft);
    check_decoys(*craft);
    EXPECT_EQ(decoys(20), 0) << k.why;
    EXPECT_EQ(p.target, craft) << k.why;
    EXPECT_GE(craft->chaff_timer, 20) << k.why;
    EXPECT_LE(craft->chaff_timer, 49) << k.why;
  }
}

TEST_F(Decoys, MissileFollowsTheChaffWithItsDecoyChance) {
  weapon_types[RADAR_MISSILE].decoy_chance = 0.25f;
  std::srand(7);
  int fooled = 0;
  for (int i = 0; i < 400; i++) {
    // Slots 2 to 11 are emptied so that decoys from earlier rounds do not pile up there.
    std::memset(units + 2, 0, sizeof(unit) * 10);
    craft->chaff = 18;
    craft->chaff_timer = 0;
    projectile& p = missile(4, RADAR_MISSILE, 10, craft);
    check_decoys(*craft);
    fooled += p.target != craft;
  }
  // A chance of 0.25 over 400 rounds averages 100, and the limits leave 40 either way.
  EXPECT_GT(fooled, 60);
  EXPECT_LT(fooled, 140);
  weapon_types[RADAR_MISSILE].decoy_chance = 0;
  craft->chaff_timer = 0;
  projectile& p = missile(4, RADAR_MISSILE, 10, craft);
  check_decoys(*craft);
  EXPECT_EQ(p.target, craft);
}

}  // namespace
