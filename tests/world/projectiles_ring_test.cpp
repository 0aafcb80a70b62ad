/*
 * Tests what fire_projectile sets up at the moment of launch, without running any update pass.
 * Each test registers a weapon, places an owner and perhaps targets, fires, and reads the new shot
 * from the slot projectile_index points to, along with the recorded sounds and effects. The
 * projectiles form a ring: the index moves on first and the shot is then written there, so the
 * first shot of a fresh world lands in slot 1. The meaning of the angle and speed arguments
 * depends on the kind of weapon, and several tests pin that down.
 */
#include <cmath>

#include "combat_fixture.h"

namespace {

using Ring = Combat;

TEST_F(Ring, NextSlotWhateverItHolds) {
  weapon_type& gun = weapon(101, SC_SHELL, 1);
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  fire_projectile(101, 10, 20, 90, 5, &owner, nullptr, 0);
  EXPECT_EQ(projectile_index, 1);
  EXPECT_EQ(projectiles[1].active, 1);
  EXPECT_EQ(projectiles[1].weapon, &gun);
  // Shots 2 to 1000 fill the ring until the index wraps to 0. No pass has run, so shot 1 is still
  // active when shot 1001 overwrites it: a pointer to a projectile may come to show another shot.
  for (int i = 2; i <= 1000; i++) fire_projectile(101, float(i), 20, 90, 5, &owner, nullptr, 0);
  EXPECT_EQ(projectile_index, 0);  // shot 1000
  EXPECT_EQ(projectiles[0].x, 1000);
  fire_projectile(101, 5000, 20, 90, 5, &owner, nullptr, 0);
  EXPECT_EQ(projectile_index, 1);  // shot 1001 takes the first shot's slot
  EXPECT_EQ(projectiles[1].x, 5000);
}

TEST_F(Ring, EmptyWeaponTakesNoSlotAndIsSilent) {
  // The sample is set on purpose, so that the silence comes from the empty weapon and not from a
  // lack of sound.
  weapon(999, SC_SPECIAL, 0).fire_sample = combat_test::sfx_samples[40];
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  projectile_index = 17;
  fire_projectile(999, 10, 20, 90, 5, &owner, nullptr, 0);
  EXPECT_EQ(projectile_index, 17);
  EXPECT_TRUE(combat_test::plays.empty());
  for (const projectile& p : projectiles) EXPECT_EQ(p.active, 0);
}

TEST_F(Ring, LaunchStateAndSound) {
  weapon_type& gun = weapon(101, SC_SHELL, 1, 33, 15);
  gun.fire_sample = combat_test::sfx_samples[40];
  gun.fire_volume = 99;
  unit& owner = place(1, craft_type(300), 100, 100, 1);
  fire_projectile(101, 10, 20, 90, 5, &owner, nullptr, 0);
  const projectile& p = projectiles[1];
  // The speed comes from the argument 5, not from the weapon's own 15; angle 90 puts all of it
  // into vx.
  EXPECT_NEAR(p.vx, 5, 1e-5);
  EXPECT_NEAR(p.vy, 0, 1e-5);
  EXPECT_EQ(p.life, 33);
  EXPECT_EQ(p.owner, &owner);
  EXPECT_EQ(p.target, nullptr);
  ASSERT_EQ(combat_test::plays.size(), 1u);
  EXPECT_EQ(combat_test::plays[0].entry, 40);
  EXPECT_EQ(combat_test::plays[0].volume, 99);
  EXPECT_EQ(combat_test::plays[0].pan, 210);  // team 2 from the right
}

TEST_F(Ring, BeltRoundsByShotCounter) {
  weapon_type& gun = weapon(105, SC_SHELL, 1);
  gun.belt_len = 3;
  gun.belt[0] = 0, gun.belt[1] = 0, gun.belt[2] = 1;
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  // The shot counter picks the round modulo the belt length: with three rounds, counts 3 and 4
  // begin the belt again at 0.
  const int expected[] = {0, 0, 1, 0, 0};
  for (int c = 0; c < 5; c++) {
    fire_projectile(105, 10, 20, 90, 5, &owner, nullptr, c);
    EXPECT_EQ(projectiles[projectile_index].belt_kind, expected[c]) << "shot " << c;
  }
}

TEST_F(Ring, ShotsThatAreNotGunRoundsCarryThePlainKind) {
  weapon_type& ion = weapon(720, SC_SHELL, 1);
  ion.belt[0] = AMMO_DISABLING;
  weapon(202, SC_FLAK, 10, 83, 12);
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  fire_projectile(720, 10, 20, 90, 5, &owner, nullptr, 0);
  EXPECT_EQ(projectiles[1].belt_kind, AMMO_DISABLING);
  // A flak shell taking the slot over must not keep the disabling kind.
  projectile_index = 0;
  // Setting the index back to 0 sends this shell into slot 1, which still holds the ion round's
  // kind. The launch has to write the kind for every weapon, or the old one would show through.
  fire_projectile(202, 10, 20, 90, 30, &owner, nullptr, 0);
  EXPECT_EQ(projectiles[1].belt_kind, AMMO_STANDARD);
}

// For flak the speed argument is the fuse: 37.9 is cut to a life of 37 passes, and the weapon's
// lifetime of 83 is not used. The shell leaves at the weapon's speed of 12.
TEST_F(Ring, FlakFuseAndMuzzleSpeed) {
  weapon(202, SC_FLAK, 10, 83, 12);
  unit& owner = place(1, craft_type(1040, UNIT_DEFENSE), 100, 100, 0);
  unit& target = place(2, craft_type(300), 300, 100, 1);
  fire_projectile(202, 10, 20, 90, 37.9f, &owner, &target, 0);
  const projectile& p = projectiles[1];
  EXPECT_EQ(p.life, 37);
  EXPECT_NEAR(p.vx, 12, 1e-5);
  EXPECT_NEAR(p.vy, 0, 1e-5);
  EXPECT_EQ(p.target, &target);
}

// Neither the angle nor the speed argument counts here: (6, -2) becomes (3, -1) at both angles.
// Phase 1 marks a torpedo still falling towards the water.
TEST_F(Ring, BombsLeaveAtHalfTheCarriersVelocity) {
  for (int id : {300, 314}) {
    weapon(id, id == 314 ? SC_TORPEDO : SC_FREEFALL, 16, 999, 0);
    unit& owner = place(1, craft_type(300), 100, 100, 0);
    owner.vx = 6, owner.vy = -2;
    for (float angle : {0.f, 135.f}) {
      fire_projectile(id, 10, 20, angle, 9, &owner, nullptr, 0);
      const projectile& p = projectiles[projectile_index];
      EXPECT_FLOAT_EQ(p.vx, 3) << id;
      EXPECT_FLOAT_EQ(p.vy, -1) << id;
      EXPECT_EQ(p.phase, 1);
    }
  }
}

// For this weapon the angle and speed arguments carry the dispenser's vx and vy, here 4 and -1.
// Each is scattered by up to 2 either way, which gives 2 to 6 and -3 to 1.
TEST_F(Ring, BomletsScatterAroundTheDispenserVelocity) {
  weapon(307, SC_FREEFALL, 5, 999, 0);
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  for (int i = 0; i < 200; i++) {
    fire_projectile(307, 10, 20, 4, -1, &owner, nullptr, 0);
    const projectile& p = projectiles[projectile_index];
    EXPECT_GE(p.vx, 2);
    EXPECT_LE(p.vx, 6);
    EXPECT_GE(p.vy, -3);
    EXPECT_LE(p.vy, 1);
    EXPECT_EQ(p.angle, 4);  // the raw argument
  }
}

TEST_F(Ring, SelfSeekingMissileTakesTheTurretTargetOrTheNearestInItsCone) {
  weapon_type& m = weapon(600, SC_HOMING, 14, 50, 17);
  m.target_mask = OB_AIR_ALL;
  m.gimbal = 60;
  m.guidance_delay = 20;
  m.control = CONTROL_SELF;
  unit_type& plane = craft_type(300);
  unit& owner = place(1, plane, 100, 300, 0);
  owner.speed = 8;
  // Only 40 pixels away but 180 degrees off the launch heading, so the cone of 60 excludes it. The
  // craft at 400 is the nearest one inside.
  unit& near_behind = place(2, plane, 60, 300, 1);   // behind the launch heading 90
  unit& ahead = place(3, plane, 400, 290, 1);         // inside the cone
  unit& farther = place(4, plane, 600, 300, 1);
  (void)near_behind, (void)farther;
  fire_projectile(600, 100, 300, 90, 10, &owner, nullptr, 0);
  const projectile& p = projectiles[projectile_index];
  EXPECT_EQ(p.target, &ahead);
  EXPECT_FLOAT_EQ(p.speed, 2);
  EXPECT_EQ(p.guidance_delay, 20);
  // A target handed over by the turret wins over the search, although another craft in the cone is
  // nearer.
  fire_projectile(600, 100, 300, 90, 10, &owner, &farther, 0);
  EXPECT_EQ(projectiles[projectile_index].target, &farther);
}

TEST_F(Ring, CraftGuidedMissileSearchesAheadOfTheCraftsNose) {
  weapon_type& m = weapon(605, SC_HOMING, 34, 120, 17);
  m.target_mask = OB_AIR_ALL;
  m.gimbal = 42;
  m.control = CONTROL_PLANE;
  unit_type& plane = craft_type(300);
  unit& owner = place(1, plane, 300, 300, 0);
  owner.facing = FACING_MIRRORED;
  owner.angle = 270;  // turned by 180: it looks to the right
  // This craft is nearer, 50 pixels against 150, but lies behind the mirrored owner. It is also
  // the one the launch angle of 270 and the turret's target would favour, so choosing the other
  // shows that both are ignored.
  unit& left = place(2, plane, 250, 300, 1);
  unit& right = place(3, plane, 450, 300, 1);
  // The launch point and the turret's target play no part.
  fire_projectile(605, 0, 0, 270, 10, &owner, &left, 0);
  EXPECT_EQ(projectiles[projectile_index].target, &right);
}

TEST_F(Ring, WarningCueOnlyForHumanPlayers) {
  weapon_type& m = weapon(600, SC_HOMING, 14, 50, 17);
  m.target_mask = OB_AIR_ALL;
  m.gimbal = 60;
  unit_type& plane = craft_type(300);
  unit& shooter = place(1, plane, 100, 300, 0);
  unit& p1 = place(2, plane, 400, 300, 0);
  unit& p2 = place(3, plane, 400, 300, 1);
  player1_unit = &p1;
  player2_unit = &p2;
  // With the computer flying player 1 the cue 76 stays out, even though the missile is aimed
  // straight at that craft.
  p1.ai_controlled = 1;
  fire_projectile(600, 100, 300, 90, 10, &shooter, &p1, 0);
  EXPECT_EQ(plays_of(76), 0);
  p2.ai_controlled = 0;
  fire_projectile(600, 100, 300, 90, 10, &shooter, &p2, 0);
  ASSERT_EQ(plays_of(77), 1);
  EXPECT_EQ(play_of(77)->pan, 210);  // panned by player 2's team
  EXPECT_EQ(play_of(77)->volume, 128);
}

TEST_F(Ring, MuzzleEffectsByWeapon) {
  struct c {
    int id;
    std::vector<std::pair<int, int>> kinds;  // kind, count
  } cases[] = {
      {113, {{44, 4}, {41, 1}, {2, 4}}},
      {104, {{40, 1}, {38, 4}}},
      {110, {{44, 2}, {18, 1}, {2, 2}}},
      {202, {{16, 1}}},
      {702, {{51, 1}}},
      {600, {}},
  };
  unit& owner = place(1, craft_type(300), 100, 100, 0);
  owner.vx = 6, owner.vy = 3;
  for (const c& k : cases) {
    clear_effects();
    weapon(k.id, k.id == 600 ? SC_HOMING : SC_SHELL, 1);
    fire_projectile(k.id, 50, 60, 90, 5, &owner, nullptr, 0);
    int total = 0;
    for (auto [kind, n] : k.kinds) {
      EXPECT_EQ(effects_of_kind(kind), n) << k.id << " kind " << kind;
      total += n;
    }
    // Comparing with all living effects also catches kinds that are not listed. For weapon 600,
    // whose list is empty, this is the whole test: no muzzle effect at all.
    EXPECT_EQ(effects_alive(), total) << k.id;
  }
}

}  // namespace
