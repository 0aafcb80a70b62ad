/*
 * Tests how shots move, steer, burn out and burst once they are in the air. The fixture places an
 * owner craft, each test registers a weapon and puts a shot in the air, by hand through shot() or
 * through fire_projectile, then runs update passes and reads the shot, the craft, the effects and
 * the recorded sounds. Angles run clockwise from straight up, so 90 is to the right, and y grows
 * downwards. Many tests put the shot back at a fixed point before every pass, so that a long
 * flight meets no ground and keeps the same bearing to its target. Weapon tables, projectiles,
 * units and effects are global, so loops over cases clear what the previous case left.
 */
#include <cmath>

#include "combat_fixture.h"
#include "world/geometry.h"

namespace {

// Gives the tests a ready owner of team 0 at (50, 100), to the left of the usual starting point of
// the shots at (100, 100).
class Motion : public Combat {
 protected:
  unit_type& plane = craft_type(300);
  unit* owner = nullptr;
  void SetUp() override {
    Combat::SetUp();
    owner = &place(1, plane, 50, 100, 0);
  }
  // Runs whole passes, keeping the shot at (x, y) before each when asked (long flights).
  static void passes(int n) {
    // Each call begins again with pass 0, so passes(1) in a loop runs pass 0 every time, and pass
    // 1 is reached only when n is 2 or more. A test that depends on which pass runs has to call
    // update_projectiles itself.
    for (int i = 0; i < n; i++) update_projectiles(i % 2);
  }
};

TEST_F(Motion, FlightsFromFixedStarts) {
  struct c {
    int id, weapon_class, passes;
    float vx, vy;
    float x, y, angle;  // after the passes; angle -1: not checked
    int life;
  } cases[] = {
      {101, SC_SHELL, 3, 5, 0, 115, 100, -1, 47},                  // straight, no gravity
      {300, SC_FREEFALL, 2, 3, 0, 105.991f, 100.12f, 91.5306f, 48},  // falls, drags
      {250, SC_SHIP_SHELL, 3, 7.5f, 0, 122.5f, 100.036f, 90.1375f, 47},
      {999, SC_SPECIAL, 2, 1, 1, 102, 102, -1, 48},               // no flight: moves, hits nothing
  };
  // Every weapon here gets a lifetime of 50, and each pass takes one off, which gives 47 after
  // three passes and 48 after two. The shell moves 5 a pass, so 100 becomes 115. The freefall
  // weapon would reach 106 without drag and stops just short of it, its angle a little past 90
  // because it has begun to sink.
  for (const c& k : cases) {
    clear_projectiles();
    weapon_type& w = weapon(k.id, k.weapon_class, 1, 50, 10);
    projectile& p = shot(5, w, *owner, 100, 100, k.vx, k.vy);
    passes(k.passes);
    EXPECT_NEAR(p.x, k.x, 1e-3) << k.id;
    EXPECT_NEAR(p.y, k.y, 1e-3) << k.id;
    if (k.angle >= 0) {
      EXPECT_NEAR(p.angle, k.angle, 1e-3) << k.id;
    }
    EXPECT_EQ(p.life, k.life) << k.id;
    EXPECT_EQ(p.active, 1) << k.id;
  }
}

// A shell with a lifetime of 2 lives through two passes, 2 to 1 and 1 to 0, and is still active at
// 0. Only the third pass, which finds 0 at its start, ends it.
TEST_F(Motion, LifeRunsOutAtTheEndOfAPass) {
  weapon_type& w = weapon(101, SC_SHELL, 1, 2, 5);
  projectile& p = shot(5, w, *owner, 100, 100, 1, 0);
  passes(2);
  EXPECT_EQ(p.active, 1);
  passes(1);  // life 0 at the start of the pass
  EXPECT_EQ(p.active, 0);
}

// Whole turns are removed, more than one if needed: 725 loses 720 and -370 gains 720. The upper
// end is inclusive, so exactly 360 stays 360 and does not become 0.
TEST_F(Motion, AngleKeptBetween0And360) {
  weapon_type& w = weapon(999, SC_SPECIAL, 0);
  projectile& a = shot(5, w, *owner, 100, 100);
  a.angle = 725;
  projectile& b = shot(6, w, *owner, 100, 100);
  b.angle = -370;
  projectile& c = shot(7, w, *owner, 100, 100);
  c.angle = 360;
  passes(1);
  EXPECT_FLOAT_EQ(a.angle, 5);
  EXPECT_FLOAT_EQ(b.angle, 350);
  EXPECT_FLOAT_EQ(c.angle, 360);
}

// The delay is counted down before it is tested, so 0 and 1 both steer in the first pass, while 5
// leaves the angle alone for four passes and steers in the fifth.
TEST_F(Motion, GuidanceStartsAfterItsDelay) {
  for (int d : {0, 1, 5}) {
    clear_projectiles();
    weapon_type& w = weapon(620, SC_HOMING, 10, 300, 10);
    w.control = CONTROL_UNGUIDED;  // no lock test: the target stays
    w.turn_rate = 2;
    unit& t = place(2, plane, 100, 600, 1);  // straight below: a turn to the right
    // These coordinates replace the placed ones: the target is now at (300, 100), bearing 90 from
    // the shot. Starting at 45, one turn of turn_rate 2 therefore raises the angle to 47.
    t.cx = 300, t.cy = 100;
    t.y = 100;
    t.x = 300;
    projectile& p = shot(5, w, *owner, 100, 100);
    p.angle = 45;
    p.speed = 10;
    p.target = &t;
    p.guidance_delay = int16_t(d);
    const int first_steer = d <= 1 ? 1 : d;
    for (int pass = 1; pass <= first_steer; pass++) {
      p.x = 100, p.y = 100;
      const float before = p.angle;
      passes(1);
      if (pass < first_steer)
        EXPECT_FLOAT_EQ(p.angle, before) << "delay " << d << " pass " << pass;
      else
        EXPECT_FLOAT_EQ(p.angle, before + 2) << "delay " << d << " pass " << pass;
    }
  }
}

// The flak fuse is counted down and tested within the same pass, unlike a shell's life: a fuse of
// 1 bursts in pass 1, not in pass 2. A fuse of 0 also needs one pass. The limit of 20 only stops
// the loop if the shell never bursts.
TEST_F(Motion, FlakBurstsOnItsFuse) {
  struct c {
    int fuse, burst_pass;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}};
  for (const c& k : cases) {
    clear_projectiles();
    weapon_type& w = weapon(202, SC_FLAK, 10, 83, 12);
    w.blast_radius = 45;
    // For flak the fifth argument is the fuse in passes, not a launch speed.
    fire_projectile(202, 100, 100, 0, float(k.fuse), owner, nullptr, 0);
    projectile& p = projectiles[projectile_index];
    int pass = 0;
    while (p.active && pass < 20) {
      p.x = 100, p.y = 100;
      passes(1);
      pass++;
    }
    EXPECT_EQ(pass, k.burst_pass) << "fuse " << k.fuse;
  }
}

TEST_F(Motion, FlakShellHittingTheGroundExplodesOnce) {
  weapon_type& w = weapon(202, SC_FLAK, 10, 83, 12);
  w.blast_radius = 45;
  unit& near = place(2, plane, 100, 390, 1);
  near.cx = 0, near.cy = 0;  // far from the proximity fuse
  // With life 1 the fuse runs out in the same pass in which the shell is in the ground, and both
  // would call for a blast. Life 20 leaves the ground as the only cause. Either way exactly one
  // effect of kind 33 may appear.
  for (int life : {1, 20}) {
    clear_effects();
    near.hit_points = 100;
    projectile& p = shot(5, w, *owner, 100, 405);
    p.life = int16_t(life);
    // 255 is the value the proximity fuse leaves once it has gone off, so the life set above is
    // not drawn anew.
    p.proximity_fired = 255;
    passes(1);
    EXPECT_EQ(p.active, 0) << life;
    EXPECT_EQ(effects_of_kind(33), 1) << life << ": one blast, burst or ground explosion";
  }
}

// The fuse arms strictly below 100 pixels, measured to the craft's cx and cy: 99.9 arms, 100 does
// not. A craft of the shooter's team arms it only with Friendly_Fire at -1, and the shooter itself
// does not arm it even then.
TEST_F(Motion, FlakProximityFuse) {
  weapon_type& w = weapon(202, SC_FLAK, 10, 83, 12);
  w.blast_radius = 45;
  struct c {
    float distance;
    int team;
    int friendly_fire;
    bool owner_itself;
    bool arms;
  } cases[] = {
      {99, 1, 0, false, true},   {99.9f, 1, 0, false, true}, {100, 1, 0, false, false},
      {50, 0, 0, false, false},  {50, 0, -1, false, true},   {50, 0, -1, true, false},
  };
  for (const c& k : cases) {
    clear_projectiles();
    // Without this a craft of the previous case would stay near the shot and could arm the fuse.
    std::memset(units, 0, sizeof units);
    Friendly_Fire = k.friendly_fire;
    unit& gun = place(1, plane, 500, 500, 0);
    unit* near = &gun;
    if (!k.owner_itself) near = &place(2, plane, 0, 0, k.team);
    near->cx = 100 + k.distance, near->cy = 100;
    projectile& p = shot(5, w, gun, 100, 100);
    p.life = 50;
    passes(1);
    EXPECT_EQ(p.proximity_fired, k.arms ? 255 : 0) << k.distance << " team " << k.team;
    if (k.arms) {
      // The highest draw is 14, and the same pass already takes one off, hence 13. The 50 set
      // before would have left 49.
      EXPECT_LE(p.life, 13) << "the fuse is drawn anew, 0 to 14, then counted down";
    }
  }
}

// A missile at (100, 300) heading right, with a target 200 pixels away at the given bearing.
class Guided : public Motion {
 protected:
  unit* target = nullptr;
  projectile* launch(int control, float target_bearing, int gimbal = 30) {
    weapon_type& w = weapon(601, SC_HOMING, 10, 300, 10);
    w.control = int16_t(control);
    w.gimbal = int16_t(gimbal);
    w.turn_rate = 2;
    target = &place(2, plane, 0, 0, 1);
    // Turns the bearing into a screen position: 90 gives (300, 300), straight ahead of the
    // missile, and a bearing above 90 puts the target lower on the screen.
    const double a = target_bearing * M_PI / 180;
    target->cx = target->x = float(100 + 200 * std::sin(a));
    target->cy = target->y = float(300 - 200 * std::cos(a));
    projectile& p = shot(5, w, *owner, 100, 300);
    p.angle = 90;
    p.speed = 10;
    p.target = target;
    return &p;
  }
};

// The missile heads 90 with a gimbal of 30, so a target at bearing 121 is 31 off and is lost,
// while 119 is 29 off and is kept. A destroyed target is dropped even inside the gimbal.
TEST_F(Guided, SelfGuidedLosesATargetOutsideItsGimbalSilently) {
  projectile* p = launch(CONTROL_SELF, 121);  // one degree outside 30
  passes(1);
  EXPECT_EQ(p->target, nullptr);
  EXPECT_FLOAT_EQ(p->angle, 92);  // the turn of that pass still applies
  EXPECT_TRUE(combat_test::plays.empty());
  p->x = 100, p->y = 300;
  passes(1);
  EXPECT_FLOAT_EQ(p->angle, 92);  // and then it flies straight on

  p = launch(CONTROL_SELF, 119);
  passes(1);
  EXPECT_EQ(p->target, target);
  target->state = UNIT_DESTROYED;
  passes(1);
  EXPECT_EQ(p->target, nullptr);
}

// Here the lock hangs on the owner's view, not on the missile's. With the target at bearing 100,
// an owner at 90 is 10 off and holds it; at 160 it is 60 off and loses it with sound 75. A
// destroyed owner also loses it, but without the sound.
TEST_F(Guided, CraftGuidedNeedsTheCraftLookingAtTheTarget) {
  owner->x = 100, owner->y = 300, owner->angle = 90;
  projectile* p = launch(CONTROL_PLANE, 100);
  passes(1);
  EXPECT_EQ(p->target, target);
  owner->angle = 160;  // turned more than 45 degrees away
  passes(1);
  EXPECT_EQ(p->target, nullptr);
  EXPECT_EQ(plays_of(75), 1);
  EXPECT_EQ(play_of(75)->pan, 30);  // by the owner's team

  combat_test::plays.clear();
  owner->angle = 90;
  p = launch(CONTROL_PLANE, 100);
  owner->state = UNIT_DESTROYED;
  passes(1);
  EXPECT_EQ(p->target, nullptr);
  EXPECT_EQ(plays_of(75), 0);  // silently

  // A craft flying mirrored looks the other way of its angle.
  owner->state = UNIT_ACTIVE;
  owner->facing = FACING_MIRRORED;
  // Mirrored, an angle of 270 looks towards 90, again 10 off the target. Read without the
  // mirroring it would be 170 off and the lock would be lost.
  owner->angle = 270;
  p = launch(CONTROL_PLANE, 100);
  passes(1);
  EXPECT_EQ(p->target, target);
}

// Without a target this missile still turns in every pass, so right and left add up to all 400.
// The random choice leans to the right, and the bounds leave room for chance.
TEST_F(Guided, CraftGuidedWeavesWithoutATarget) {
  projectile* p = launch(CONTROL_PLANE, 100);
  p->target = nullptr;
  int right = 0, left = 0;
  for (int i = 0; i < 400; i++) {
    p->x = 100, p->y = 300;
    const float before = p->angle;
    passes(1);
    const float d = angle_difference(p->angle, before);
    right += d > 0;
    left += d < 0;
  }
  EXPECT_EQ(right + left, 400);
  EXPECT_GT(right, left);  // slightly more often to the right
  EXPECT_GT(left, 120);
}

// What counts is the target's heading against the missile's 90: 270 is head-on and loses the lock,
// 100 is only 10 apart and keeps it.
TEST_F(Guided, RearAspectSeekerDropsAHeadOnTarget) {
  projectile* p = launch(CONTROL_SELF_REAR_ASPECT, 90);
  target->angle = 270;  // flying at the missile
  passes(1);
  EXPECT_EQ(p->target, nullptr);
  p = launch(CONTROL_SELF_REAR_ASPECT, 90);
  target->angle = 100;  // the missile sits behind it
  passes(1);
  EXPECT_EQ(p->target, target);
}

TEST_F(Motion, SpentMotorCoastsThenEnds) {
  for (int control : {CONTROL_SELF, CONTROL_UNGUIDED}) {
    clear_projectiles();
    clear_effects();
    // The choices by control rely on CONTROL_UNGUIDED being 0: the first round flies a homing
    // weapon, the second a rocket.
    weapon_type& w = weapon(control ? 603 : 303, control ? SC_HOMING : SC_UNGUIDED, 10, 300, 17);
    w.control = int16_t(control);
    w.blast_radius = 40;
    projectile& p = shot(5, w, *owner, 100, 100);
    p.angle = 90;
    p.speed = 17;
    p.life = 1;
    int n = 0;
    while (p.active && n < 1000) {
      p.x = 100, p.y = 100;
      passes(1);
      n++;
      if (p.active) {
        // A negative life marks the coasting phase. It is entered in the very first pass, since
        // life starts at 1, and from then on the falling speed decides the end: 6.8 lost at 0.04 a
        // pass takes 170 passes.
        ASSERT_LT(p.life, 0);
      }
    }
    EXPECT_EQ(n, 170) << control;  // 17 down to 10.2 by 0.04 a pass
    EXPECT_EQ(effects_of_kind(33), control ? 1 : 0) << "a guided weapon blows itself up";
  }
}

TEST_F(Motion, RocketsAccelerateToTheirSpeed) {
  weapon_type& w = weapon(303, SC_UNGUIDED, 16, 90, 16);
  w.acceleration = 0.5f;
  owner->speed = 8;
  fire_projectile(303, 100, 100, 90, 5, owner, nullptr, 0);
  projectile& p = projectiles[projectile_index];
  EXPECT_FLOAT_EQ(p.speed, 5);  // from the launch speed
  passes(1);
  EXPECT_FLOAT_EQ(p.speed, 5.5f);
  // From 5.5 at 0.5 a pass, 21 more passes reach 16. The remaining nine show that the speed stops
  // there.
  for (int i = 0; i < 30; i++) {
    p.x = 100, p.y = 100;
    passes(1);
  }
  EXPECT_FLOAT_EQ(p.speed, 16);
  EXPECT_NEAR(p.vx, 16, 1e-4);
}

TEST_F(Motion, TrailEverySecondTickInTheFirstPass) {
  weapon_type& w = weapon(303, SC_UNGUIDED, 16, 90, 16);
  w.trail_effect = 50;
  projectile& p = shot(5, w, *owner, 100, 100);
  p.angle = 90;
  // Four ticks of two passes each make eight updates but only two trail puffs: one pass of each
  // tick adds none, and neither does every other tick.
  for (logic_ticks = 0; logic_ticks < 4; logic_ticks++) {
    p.x = 100, p.y = 100;
    update_projectiles(0);
    p.x = 100, p.y = 100;
    update_projectiles(1);
  }
  EXPECT_EQ(effects_of_kind(50), 2);
}

TEST_F(Motion, TorpedoEntersTheWaterOrBreaksUp) {
  water_line_y = 300;
  weapon_type& w = weapon(314, SC_TORPEDO, 4000, 700, 1);
  w.blast_radius = 50;
  struct c {
    float vx, vy;
    bool runs;
    float run_vx;
  } cases[] = {{2, 2.95f, true, 1}, {2, 2.96f, false, 0}, {-2, 1, true, -1}};
  for (const c& k : cases) {
    clear_projectiles();
    combat_test::plays.clear();
    projectile& p = shot(5, w, *owner, 100, 302, k.vx, k.vy);
    p.phase = 1;
    passes(1);
    EXPECT_EQ(p.active != 0, k.runs) << k.vy;
    if (k.runs) {
      EXPECT_EQ(p.phase, 2);
      EXPECT_FLOAT_EQ(p.y, 305);
      EXPECT_FLOAT_EQ(p.vx, k.run_vx);
      EXPECT_EQ(p.vy, 0);
      EXPECT_EQ(plays_of(92), 1);
    } else {
      EXPECT_EQ(plays_of(92), 1);  // the splash of breaking up
    }
  }
}

TEST_F(Motion, RunningTorpedoPassesCraftAndStrikesShips) {
  water_line_y = 300;
  weapon_type& w = weapon(314, SC_TORPEDO, 40, 700, 2);
  w.blast_radius = 10;
  unit_type& ship = craft_type(1500, UNIT_SHIP, 100);
  ship.sprite = make_picture(40, 20, makecol(90, 90, 90));
  unit_type& heli = craft_type(301, UNIT_HELI);
  unit& landed = place(2, heli, 130, 300, 1);
  unit& target = place(3, ship, 160, 290, 1);
  projectile& p = shot(5, w, *owner, 120, 305, 2, 0);
  p.phase = 2;
  // At 2 pixels a pass, 30 passes carry it from 120 to 180 at most, past the helicopter at 130 and
  // up to the ship at 160.
  for (int i = 0; i < 30 && p.active; i++) passes(1);
  EXPECT_EQ(p.active, 0);
  EXPECT_EQ(landed.last_attacker, nullptr);
  EXPECT_FLOAT_EQ(landed.hit_points, 100);
  EXPECT_EQ(target.last_attacker, owner);
  EXPECT_LT(target.hit_points, 100);
  EXPECT_EQ(owner->hits, 1);
}

TEST_F(Motion, ClusterDispenserReleasesTwentySilentBomblets) {
  weapon_type& d = weapon(306, SC_FREEFALL_CLUSTER, 1, 80, 0);
  d.submunition_id = 307;
  d.fire_sample = combat_test::sfx_samples[44];
  weapon(307, SC_FREEFALL, 5, 999, 0);
  fire_projectile(306, 100, 100, 90, 0, owner, nullptr, 0);
  projectile& p = projectiles[projectile_index];
  p.life = 3;
  // Drops the dispenser's own launch sound, so that the single sound counted below belongs to the
  // release.
  combat_test::plays.clear();
  passes(1);
  EXPECT_EQ(p.active, 1);
  passes(1);  // life 2
  EXPECT_EQ(p.active, 0);
  int bomblets = 0;
  for (const projectile& b : projectiles) bomblets += b.active && b.weapon->id == 307;
  EXPECT_EQ(bomblets, 20);
  for (const combat_test::played& s : combat_test::plays) EXPECT_GE(s.entry, 20) << "only the burst's explosion";
  EXPECT_EQ(combat_test::plays.size(), 1u);
}

// A single call must do the whole flight: steps of 15 from x = 20 put the 39th at 605, and the
// next one reaches the target at 620. In the effect check the first 39 is the kind and the second
// the count.
TEST_F(Motion, RailgunCrossesItsRangeInOnePass) {
  weapon_type& w = weapon(WEAPON_RAILGUN, SC_SHELL, 9999, 80, 15);
  unit& target = place(2, plane, 620, 300, 1);
  owner->x = 20, owner->y = 300;
  fire_projectile(WEAPON_RAILGUN, 20, 300, 90, 15, owner, nullptr, 0);
  update_projectiles(0);
  EXPECT_LT(target.hit_points, 0);
  EXPECT_EQ(projectiles[projectile_index].active, 0);
  EXPECT_EQ(effects_of_kind(39), 39);  // one beam per step, up to x = 605
  (void)w;
}

// For 99 passes the bomb keeps sprite 701 and has no exhaust. Pass 100 plays sound 0, changes the
// sprite and shows an ignition flame, and from pass 101 on the weapon's own exhaust takes over.
TEST_F(Motion, ParachuteBombIgnitesAfter99Passes) {
  weapon_type& w = weapon(311, SC_HOMING, 40, 999, 6);
  w.exhaust_kind = 4;
  w.exhaust_sprite = make_picture(2, 2, makecol(1, 2, 3));
  projectile& p = shot(5, w, *owner, 100, 100, 0, 0);
  for (int i = 0; i < 99; i++) {
    p.x = 100, p.y = 100;
    passes(1);
    ASSERT_EQ(p.sprite, sprites[701].dat);
    ASSERT_EQ(p.exhaust_sprite, nullptr);
  }
  EXPECT_EQ(plays_of(0), 0);
  p.x = 100, p.y = 100;
  passes(1);
  EXPECT_EQ(plays_of(0), 1);
  EXPECT_EQ(p.sprite, sprites[700].dat);
  EXPECT_EQ(p.exhaust_sprite, sprites[133].dat);
  p.x = 100, p.y = 100;
  passes(1);
  EXPECT_EQ(p.exhaust_sprite, w.exhaust_sprite);
  EXPECT_GT(p.vy, 0.08f);  // driven down
}

TEST_F(Motion, ImpactsOnGroundAndWater) {
  struct c {
    int id, weapon_class;
    float damage, y;
    int water_line;
    int effect_kind, sound;  // -1: none expected
  } cases[] = {
      {101, SC_SHELL, 1, 405, NO_WATER_LINE, 13, -1},
      {101, SC_SHELL, 1, 350, 300, 10, -1},
      {250, SC_SHIP_SHELL, 120, 350, 300, 19, 92},
      {300, SC_FREEFALL, 16, 405, NO_WATER_LINE, 4, 30},   // light bomb
      {302, SC_FREEFALL, 100, 405, NO_WATER_LINE, 7, 20},  // heavy bomb
      {300, SC_FREEFALL, 16, 350, 300, 14, 92},
      {309, SC_FREEFALL, 12, 350, 300, 14, 93},            // a small splash
  };
  // Shots start already below the surface, at 405 for the ground or at 350 under a water line of
  // 300, so one pass is enough for the impact. A row with sound -1 checks only the effect.
  for (const c& k : cases) {
    clear_projectiles();
    clear_effects();
    combat_test::plays.clear();
    water_line_y = k.water_line;
    weapon(k.id, k.weapon_class, k.damage, 999, 0);
    projectile& p = shot(5, weapon_types[k.id], *owner, 100, k.y, 0, 0);
    update_projectiles(0);
    EXPECT_EQ(p.active, 0) << k.id << " at " << k.y;
    EXPECT_GE(effects_of_kind(k.effect_kind), 1) << k.id << " at " << k.y;
    if (k.sound >= 0) {
      EXPECT_EQ(plays_of(k.sound), 1) << k.id << " at " << k.y;
    }
  }
}

}  // namespace
