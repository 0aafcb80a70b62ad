/*
 * Destroys units placed in the combat fixture's world and checks what destroy_unit leaves behind:
 * effects, sounds, scores, timers and the links of other units. A test sets up types and pictures,
 * places its units, calls destroy_unit with a respawn time and a cause, then reads the shared
 * effects array and the recorded plays and stops. Those records build up from call to call, so a
 * test that counts them over several deaths empties them in between.
 */
#include "combat_fixture.h"

namespace {

class Destruction : public Combat {
 protected:
  // GoogleTest builds a new fixture object for each test, so craft_type(300) runs again before
  // every one.
  unit_type& plane = craft_type(300);
  // Both ends of the range count. Equal ends ask for one particular sample, as 92 to 92 does for
  // the water death.
  static int sound_in(int first, int last) {
    int n = 0;
    for (const combat_test::played& p : combat_test::plays) n += p.entry >= first && p.entry <= last;
    return n;
  }
  // Takes the first match in array order. A missing effect gives -999, which fails the comparison
  // with 4 instead of passing unnoticed.
  static float effect_vx(int kind) {
    for (const effect& e : effects)
      if (e.active && e.kind == kind) return e.vx;
    return -999;
  }
};

TEST_F(Destruction, DeathShownByCause) {
  plane.sprite = make_picture(60, 20, makecol(100, 100, 100));
  struct c {
    int cause;
    std::vector<int> kinds;
    int sound_first, sound_last;
  } cases[] = {
      {DEATH_COMBAT, {36, 43, 7}, 20, 29},    // in the air, with the explosion sound
      {DEATH_GROUND, {36, 43, 6, 46}, 15, 16},  // on the ground, the heavy explosion sound
      {DEATH_WATER, {19, 14}, 92, 92},          // only a splash
  };
  for (const c& k : cases) {
    // The checks below want an exact total of effects and exactly one play, so nothing may remain
    // from the previous cause.
    clear_effects();
    combat_test::plays.clear();
    unit& u = place(2, plane, 200, 200, 1);
    u.vx = 4, u.vy = 1;
    destroy_unit(&u, 60, k.cause);
    int total = 0;
    for (int kind : k.kinds) {
      EXPECT_GE(effects_of_kind(kind), 1) << k.cause << " kind " << kind;
      total += effects_of_kind(kind);
    }
    // With every listed kind added up, equality shows that no effect outside the list was spawned.
    // A kind listed twice would be counted twice.
    EXPECT_EQ(effects_alive(), total) << k.cause;
    EXPECT_EQ(combat_test::plays.size(), 1u) << k.cause;
    EXPECT_EQ(sound_in(k.sound_first, k.sound_last), 1) << k.cause;
    if (k.cause == DEATH_GROUND) {
      EXPECT_EQ(effects_of_kind(46), 4);
    }
    if (k.cause == DEATH_COMBAT) {
      EXPECT_FLOAT_EQ(effect_vx(36), 4);  // the explosion moves with the craft
    }
  }
}

TEST_F(Destruction, WideWreckBreaksInTwoHalves) {
  unit_type& big = craft_type(500, UNIT_BIG, 1000);
  big.sprite = make_picture(101, 30, makecol(90, 90, 90));
  big.atmospheric = 1;
  unit& u = place(2, big, 300, 200, 0);
  destroy_unit(&u, RESPAWN_LARGE_AIRCRAFT, DEATH_GROUND);
  EXPECT_EQ(effects_of_kind(36), 2);
  EXPECT_EQ(effects_of_kind(23), 2);
  EXPECT_EQ(effects_of_kind(6), 2);
  EXPECT_EQ(effects_of_kind(46), 4);
  // Asserted, because the next line dereferences the play that is found.
  ASSERT_EQ(plays_of(19), 1);
  EXPECT_EQ(play_of(19)->volume, 255);
  EXPECT_EQ(u.respawn_timer, 5000);
}

TEST_F(Destruction, KillsLossesAndRespawnCountdown) {
  unit_type& tower = craft_type(1100, UNIT_GROUND, 50);
  tower.sprite = make_picture(40, 40, makecol(120, 120, 120));
  tower.wreck_sprite = make_picture(40, 20, makecol(40, 40, 40));
  unit& shooter = place(1, plane, 100, 100, 0);
  unit& team_mate = place(4, plane, 100, 100, 1);
  struct c {
    unit_type* t;
    int cause;
    unit* attacker;
    int kills;
  } cases[] = {
      {&tower, DEATH_COMBAT, &shooter, 1},  // a ground object shot down
      {&plane, DEATH_GROUND, &shooter, 0},  // a crash credits nobody
      {&plane, DEATH_WATER, &shooter, 0},
      {&plane, DEATH_COMBAT, &team_mate, 1},  // whatever the shooter's team
      {&plane, DEATH_COMBAT, nullptr, 0},
  };
  for (const c& k : cases) {
    // Both attackers live through all the cases. Without the reset the crash in the second case
    // would still show the kill of the first.
    shooter.kills = team_mate.kills = 0;
    unit& u = place(2, *k.t, 200, 200, 1);
    // Starting from 3 tells an increment apart from a plain store of 1.
    u.losses = 3;
    u.last_attacker = k.attacker;
    destroy_unit(&u, 777, k.cause);
    // With no attacker there is no score to read, but the state, loss and timer checks below still
    // apply.
    if (k.attacker) {
      EXPECT_EQ(k.attacker->kills, k.kills) << k.cause;
    }
    EXPECT_EQ(u.state, UNIT_DESTROYED);
    EXPECT_EQ(u.losses, 4);
    EXPECT_EQ(u.respawn_timer, 777);
  }
}

TEST_F(Destruction, BuildingShowsItsWreckAndReleasesItsPicture) {
  unit_type& tower = craft_type(1100, UNIT_GROUND, 50);
  tower.sprite = make_picture(40, 40, makecol(120, 120, 120));
  tower.wreck_sprite = make_picture(40, 20, makecol(40, 40, 40));
  unit* u = create_unit(1100, 1, 200, 100, 0, 1, nullptr);
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->sprite, tower.sprite);  // a copy of its own
  destroy_unit(u, RESPAWN_GROUND_OBJECT, DEATH_COMBAT);
  // Compares pointers: the unit must show the type's own wreck picture, not a copy of it.
  EXPECT_EQ(u->sprite, tower.wreck_sprite);
  EXPECT_EQ(u->respawn_timer, 10000);
  EXPECT_GE(sound_in(15, 16), 1) << "a ground object explodes on the ground";
}

TEST_F(Destruction, RadarTakesItsLaunchersTargets) {
  unit_type& radar = craft_type(1010, UNIT_RADAR, 50);
  unit_type& launcher = craft_type(1020, UNIT_DEFENSE, 50);
  unit& r = place(2, radar, 300, 300, 1);
  unit& other = place(3, radar, 400, 300, 1);
  unit& enemy = place(4, plane, 100, 100, 0);
  unit& a = place(5, launcher, 320, 300, 1);
  unit& b = place(6, launcher, 420, 300, 1);
  a.linked_radar = &r;
  b.linked_radar = &other;
  // Both launchers aim at the same enemy and differ in their linked radar, so b keeping its target
  // shows that only launchers linked to the destroyed radar lose theirs.
  a.turrets[0].target = b.turrets[0].target = &enemy;
  destroy_unit(&r, RESPAWN_GROUND_OBJECT, DEATH_COMBAT);
  EXPECT_EQ(a.turrets[0].target, nullptr);
  EXPECT_EQ(b.turrets[0].target, &enemy);
}

TEST_F(Destruction, EngineAndAfterburnerFallSilent) {
  unit& u = place(2, plane, 200, 200, 1);
  u.engine_sample = combat_test::sfx_samples[50];
  destroy_unit(&u, 60, DEATH_COMBAT);
  // The size is asserted first, since indexing an empty vector is undefined.
  ASSERT_EQ(combat_test::stops.size(), 1u);
  EXPECT_EQ(combat_test::stops[0], combat_test::sfx_samples[50]);
  // A craft without an engine sound of its own that dies boosting stops the afterburner loop.
  combat_test::stops.clear();
  unit& v = place(3, plane, 200, 200, 1);
  v.boosting = 1;
  destroy_unit(&v, 60, DEATH_COMBAT);
  ASSERT_EQ(combat_test::stops.size(), 1u);
  EXPECT_EQ(combat_test::stops[0], combat_test::sfx_samples[2]);
}

}  // namespace
