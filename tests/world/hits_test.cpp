/*
 * Checks what happens when a projectile meets a unit: whether it hits, how much shield and hull it
 * takes, whom it credits and what marks it leaves. The helpers arm a shot owned by the unit in
 * slot 1, the test places targets around it, and the shot is then resolved through the collision
 * check, the full projectile pass or the resolver itself. Damage tables rely on fresh targets with
 * 100 hit points, so a case places its unit again before firing. Random results are checked by
 * range or by repeated trials.
 */
#include <cmath>

#include "combat_fixture.h"

namespace {

class Hits : public Combat {
 protected:
  unit_type& plane = craft_type(300);
  unit* owner = nullptr;
  void SetUp() override {
    Combat::SetUp();
    // The owner stands far from the usual target spot at (300, 200), so blasts there do not reach
    // it.
    owner = &place(1, plane, 50, 100, 0);
  }
  // A gun round of the kind at (x, y) that has `life` passes left of 100.
  projectile& round(float x, float y, float damage, int belt_kind = AMMO_STANDARD, int life = 100) {
    weapon_type& w = weapon(111, SC_SHELL, damage, 100, 10);
    projectile& p = shot(5, w, *owner, x, y);
    p.belt_kind = int16_t(belt_kind);
    p.life = int16_t(life);
    return p;
  }
  projectile& bomb(float x, float y, float damage, float radius) {
    weapon_type& w = weapon(300, SC_FREEFALL, damage, 999, 0);
    w.blast_radius = radius;
    return shot(6, w, *owner, x, y);
  }
  // A building with a picture of its own, for the holes.
  unit& building(int slot, float x, float y, int team, int w = 40, int h = 30) {
    // Type and unit get separate bitmaps with the same content, because collisions read the type's
    // picture while holes are drawn into the unit's copy. For a building, x and y are the top left
    // corner.
    unit_type& t = craft_type(1100, UNIT_GROUND, 100);
    t.sprite = make_picture(w, h, makecol(120, 120, 120));
    unit& u = place(slot, t, x, y, team);
    u.sprite = create_bitmap(w, h);  // released by the fixture with the unit
    blit(t.sprite, u.sprite, 0, 0, 0, 0, w, h);
    return u;
  }
};

// The box reaches 20 pixels to either side of the plane. With dx = -20.5 the plane is at 279.5 and
// its right edge at 299.5; cut to 299, it falls short of the round at 300.
TEST_F(Hits, CraftBoxIsFortyPixelsEdgesIncluded) {
  struct c {
    float dx;
    bool hit;
  } cases[] = {{20, true}, {-20, true}, {21, false}, {-21, false}, {-20.5f, false}};  // edges cut toward zero
  for (const c& k : cases) {
    place(2, plane, 300 + k.dx, 200, 1);
    projectile& p = round(300, 200, 2);
    EXPECT_EQ(check_projectile_collision(&p), k.hit ? -1 : 0) << k.dx;
    EXPECT_EQ(p.active, k.hit ? 0 : 1) << k.dx;
  }
}

// Both planes cover the round at x = 300, so only slot order and team decide. With friendly fire
// off, the team 0 plane in slot 2 is passed over and slot 3 takes the 2 points; with -1 the option
// is on and slot 2 takes them.
TEST_F(Hits, ThePassHitsTheLowestSlotItMay) {
  struct c {
    int friendly_fire;
    int team_of_slot_2;
    int hit_slot;
  } cases[] = {{0, 1, 2}, {0, 0, 3}, {-1, 0, 2}};
  for (const c& k : cases) {
    Friendly_Fire = k.friendly_fire;
    unit& a = place(2, plane, 305, 200, k.team_of_slot_2);
    unit& b = place(3, plane, 295, 200, 1);
    projectile& p = round(300, 200, 2);
    update_projectiles(0);
    EXPECT_EQ(p.active, 0);
    EXPECT_FLOAT_EQ(a.hit_points, k.hit_slot == 2 ? 98 : 100) << k.friendly_fire << " " << k.team_of_slot_2;
    EXPECT_FLOAT_EQ(b.hit_points, k.hit_slot == 3 ? 98 : 100) << k.friendly_fire << " " << k.team_of_slot_2;
  }
}

TEST_F(Hits, HitCreditsTheShooter) {
  weapon_type& w = weapon(112, SC_SHELL, 4, 100, 10);
  // One hit adds the weapon's stat_weight to the owner's tally, not 1.
  w.stat_weight = 2;
  unit& u = place(2, plane, 300, 200, 1);
  projectile& p = shot(5, w, *owner, 300, 200);
  EXPECT_EQ(check_projectile_collision(&p), -1);
  EXPECT_EQ(u.last_attacker, owner);
  EXPECT_EQ(owner->hits, 2);
  EXPECT_FLOAT_EQ(u.hit_points, 96);
}

TEST_F(Hits, LastSlotIsNeverHitDirectlyButTakesSplash) {
  unit& last = place(999, plane, 300, 200, 1);
  projectile& p = round(300, 200, 2);
  EXPECT_EQ(check_projectile_collision(&p), 0);
  EXPECT_FLOAT_EQ(last.hit_points, 100);
  // The same spot that a round ignores is reached by splash, which takes half the bomb's damage:
  // 20 / 2 = 10.
  projectile& b = bomb(300, 200, 20, 30);
  resolve_explosive_hit(&b, nullptr, HIT_GROUND);
  EXPECT_FLOAT_EQ(last.hit_points, 90);
  EXPECT_EQ(last.last_attacker, owner);
  EXPECT_EQ(owner->hits, 0);  // splash credits no hits
}

// With friendly fire on, a round hits a team mate but still passes through the unit that fired it;
// splash makes no such exception.
TEST_F(Hits, FriendlyFire) {
  unit& friendly = place(2, plane, 300, 200, 0);
  struct c {
    int friendly_fire;
    float x;
    int result;
  } cases[] = {{0, 300, 0}, {-1, 300, -1}, {-1, 50, 0}};  // the last at the owner itself
  for (const c& k : cases) {
    Friendly_Fire = k.friendly_fire;
    friendly.hit_points = 100;
    owner->hit_points = 100;
    projectile& p = round(k.x, k.x == 50 ? 100 : 200, 2);
    EXPECT_EQ(check_projectile_collision(&p), k.result) << k.friendly_fire << " " << k.x;
  }
  EXPECT_FLOAT_EQ(owner->hit_points, 100);
  // An explosion's splash with friendly fire on spares not even its owner.
  Friendly_Fire = -1;
  // The owner's centre is put 5 pixels from the blast at (60, 100), well within its radius of 30,
  // so it loses half of 20.
  owner->cx = 55, owner->cy = 100;
  projectile& b = bomb(60, 100, 20, 30);
  resolve_explosive_hit(&b, nullptr, HIT_GROUND);
  EXPECT_FLOAT_EQ(owner->hit_points, 90);
  Friendly_Fire = 0;
  owner->hit_points = 100;
  projectile& b2 = bomb(60, 100, 20, 30);
  resolve_explosive_hit(&b2, nullptr, HIT_GROUND);
  EXPECT_FLOAT_EQ(owner->hit_points, 100);
}

// Three factors multiply. Remaining life scales damage from 60 % to 100 %, so half the life gives
// 10 * 0.8 = 8; heavy armour against penetration 2 halves it, so 10 * 0.6 * 0.5 = 3; a hit class
// outside the weapon's mask leaves 5 %.
TEST_F(Hits, ShellDamageByLifeArmourAndHitClass) {
  unit_type& armoured = craft_type(302, UNIT_PLANE, 100);
  armoured.armour = ARMOR_HEAVY;
  armoured.hit_class = 1;
  unit_type& odd = craft_type(303, UNIT_PLANE, 100);
  odd.hit_class = 4;
  struct c {
    unit_type* t;
    int life;
    float damage;
  } cases[] = {
      {&plane, 100, 10},    // at the muzzle: full
      {&plane, 0, 6},       // at the end of its life: 60 %
      {&plane, 50, 8},
      {&armoured, 100, 5},  // penetration 2 against heavy armour: half
      {&armoured, 0, 3},
      {&odd, 100, 0.5f},    // hit class mismatch: 5 %
  };
  for (const c& k : cases) {
    unit& u = place(2, *k.t, 300, 200, 1);
    projectile& p = round(300, 200, 10, AMMO_STANDARD, k.life);
    // Penetration and mask are set after round(), which prepares the weapon the shot refers to,
    // and before the hit is resolved.
    p.weapon->penetration = 2;
    p.weapon->hit_class_mask = 1;
    EXPECT_NEAR(resolve_shell_hit(&p, &u, HIT_UNIT_SHELL), k.damage, 1e-4);
    EXPECT_NEAR(u.hit_points, 100 - k.damage, 1e-4);
    EXPECT_EQ(p.active, 0);
  }
}

TEST_F(Hits, SystemsAndDisablingRounds) {
  unit_type& armoured = craft_type(302, UNIT_PLANE, 100);
  armoured.armour = ARMOR_HEAVY;
  Complex_Damage = -1;
  // A systems round that does not penetrate: 1/16 of the damage and no component damage.
  for (int i = 0; i < 50; i++) {
    unit& u = place(2, armoured, 300, 200, 1);
    projectile& p = round(300, 200, 16, AMMO_SYSTEMS);
    EXPECT_FLOAT_EQ(resolve_shell_hit(&p, &u, HIT_UNIT_SHELL), 1);
    for (uint8_t c : u.component) ASSERT_EQ(c, 0);
  }
  unit& u = place(2, plane, 300, 200, 1);
  projectile& p = round(300, 200, 16, AMMO_SYSTEMS);
  // With penetration 3 the same round gets through heavy armour's limit and more; on this plane it
  // does half of 16 to the hull and may damage parts.
  p.weapon->penetration = 3;
  EXPECT_FLOAT_EQ(resolve_shell_hit(&p, &u, HIT_UNIT_SHELL), 8);
  int damaged = 0;
  for (uint8_t c : u.component) damaged += c != 0;
  EXPECT_GT(damaged, 0) << "chance 85 per part";

  Complex_Damage = 0;  // a destroyed engine would take 30 % of the hull
  unit& d = place(3, plane, 300, 200, 1);
  // A disabling round reports no damage and leaves the hull at 100 even though it struck an
  // unshielded plane.
  projectile& q = round(300, 200, 16, AMMO_DISABLING);
  EXPECT_EQ(resolve_shell_hit(&q, &d, HIT_UNIT_SHELL), 0);
  EXPECT_FLOAT_EQ(d.hit_points, 100);
}

// A shield of 5 meets 20 points of damage. A standard round passes the remaining 15 to the hull
// and the shield drops to the fixed value -10; a disabling round takes everything from the shield,
// 5 - 20 = -15, and spares the hull. The return value is 0 in both cases, so it does not tell how
// much hull was lost.
TEST_F(Hits, ShieldsTakeTheHitFirst) {
  unit_type& shielded = craft_type(304, UNIT_PLANE, 100);
  shielded.equipment = EQ_SHIELD;
  struct c {
    int belt_kind;
    float shield, hull;
  } cases[] = {{AMMO_STANDARD, -10, 85}, {AMMO_DISABLING, -15, 100}};
  for (const c& k : cases) {
    combat_test::plays.clear();
    unit& u = place(2, shielded, 300, 200, 1);
    u.shield = 5;
    projectile& p = round(300, 200, 20, k.belt_kind);
    EXPECT_EQ(resolve_shell_hit(&p, &u, HIT_UNIT_SHELL), 0);
    EXPECT_FLOAT_EQ(u.shield, k.shield) << k.belt_kind;
    EXPECT_FLOAT_EQ(u.hit_points, k.hull) << k.belt_kind;
    EXPECT_EQ(u.shield_flash, 6);
    EXPECT_EQ(plays_of(90), 1);
  }
  // A hit on a collapsed shield restarts its recovery.
  unit& u = place(2, shielded, 300, 200, 1);
  // A shield below zero absorbs nothing: the hull takes all 20 points, and the value goes back
  // from -3 to -10.
  u.shield = -3;
  projectile& p = round(300, 200, 20);
  resolve_shell_hit(&p, &u, HIT_UNIT_SHELL);
  EXPECT_FLOAT_EQ(u.shield, -10);
  EXPECT_FLOAT_EQ(u.hit_points, 80);
  // An explosive strike takes its full damage from the shield.
  unit& e = place(4, shielded, 300, 200, 1);
  e.shield = 50;
  projectile& m = bomb(300, 200, 20, 1);
  EXPECT_EQ(resolve_explosive_hit(&m, &e, HIT_UNIT_EXPLOSIVE), 0);
  EXPECT_FLOAT_EQ(e.shield, 30);
  EXPECT_FLOAT_EQ(e.hit_points, 100);
  // A splashed unit with its shield up loses shield, not hull.
  unit& s = place(3, shielded, 300, 200, 1);
  // Splash is half of 20, so the shield goes from 50 to 40.
  s.shield = 50;
  projectile& b = bomb(300, 200, 20, 30);
  resolve_explosive_hit(&b, nullptr, HIT_GROUND);
  EXPECT_FLOAT_EQ(s.shield, 40);
  EXPECT_FLOAT_EQ(s.hit_points, 100);
}

// The direct hit varies between 75 % and 115 % of the weapon's damage, here 15 to 23. Splash is a
// flat half at any distance within the radius, and the unit struck directly does not take it on
// top.
TEST_F(Hits, ExplosiveDamageAndSplash) {
  unit& direct = place(2, plane, 300, 200, 1);
  unit& beside = place(3, plane, 320, 200, 1);
  unit& far = place(4, plane, 340, 200, 1);
  projectile& b = bomb(300, 200, 20, 30);
  const float d = resolve_explosive_hit(&b, &direct, HIT_UNIT_EXPLOSIVE);
  EXPECT_GE(d, 15);
  EXPECT_LE(d, 23);
  EXPECT_FLOAT_EQ(direct.hit_points, 100 - d);
  EXPECT_FLOAT_EQ(beside.hit_points, 90);  // half the damage within the radius
  EXPECT_FLOAT_EQ(far.hit_points, 100);    // 40 pixels: outside 30
  EXPECT_EQ(b.active, 0);
}

// A dud is recognised by sound 14. It does no direct damage, but it still lights a fire point and
// still splashes the plane standing 10 pixels from the impact.
TEST_F(Hits, DudsStillSplashAndLeaveAFire) {
  Dud_Warheads = -1;
  int duds = 0;
  for (int i = 0; i < 200; i++) {
    unit& b = building(2, 280, 180, 1);
    unit& near = place(3, plane, 300, 210, 1);
    projectile& p = bomb(300, 200, 20, 30);
    combat_test::plays.clear();
    const float d = resolve_explosive_hit(&p, &b, HIT_UNIT_EXPLOSIVE);
    EXPECT_EQ(b.fire_points[0].used, 1);
    EXPECT_FLOAT_EQ(near.hit_points, 90);
    if (plays_of(14) == 1) {
      duds++;
      EXPECT_EQ(d, 0);
      EXPECT_FLOAT_EQ(b.hit_points, 100);
    } else {
      EXPECT_GT(d, 0);
    }
    // building() creates a new bitmap on every call, so the unit's picture is released before the
    // next round of the loop replaces it.
    release_unit_picture(&b);
  }
  EXPECT_GT(duds, 20);  // about a fifth
  EXPECT_LT(duds, 70);
}

TEST_F(Hits, FireSpotsUpToTen) {
  // Twelve strikes of at most 2.3 points each cannot use up the 100 hit points, so the building
  // stands throughout.
  unit& b = building(2, 280, 180, 1);
  for (int i = 0; i < 12; i++) {
    projectile& p = bomb(290 + float(i), 190, 2, 1);
    resolve_explosive_hit(&p, &b, HIT_UNIT_EXPLOSIVE);
  }
  // The first ten impacts stay in order; the last two find no free entry and overwrite nothing.
  for (int i = 0; i < 10; i++) EXPECT_EQ(b.fire_points[i].x, 290 + i);
}

// Beyond the closest range the damage is 9 * distance / 45, so 30 pixels cost 6 and 44 cost 8.8.
// At the radius itself it drops to 0, and at 2 pixels the full 9 applies instead of the 0.4 the
// formula would give.
TEST_F(Hits, FlakBurstGrowsTowardTheEdge) {
  weapon_type& w = weapon(202, SC_FLAK, 9, 83, 12);
  w.blast_radius = 45;
  struct c {
    float distance, loss;
  } cases[] = {{2, 9}, {30, 6}, {45, 0}, {44, 8.8f}};
  for (const c& k : cases) {
    unit& u = place(2, plane, 300 + k.distance, 200, 1);
    unit& own = place(3, plane, 300 - k.distance, 200, 0);  // the burst spares nobody
    projectile& p = shot(5, w, *owner, 300, 200);
    burst_flak_shell(&p);
    EXPECT_NEAR(u.hit_points, 100 - k.loss, 1e-4) << k.distance;
    EXPECT_NEAR(own.hit_points, 100 - k.loss, 1e-4) << k.distance;
    EXPECT_EQ(p.active, 0);
  }
  // Armour above the shell's penetration divides the damage.
  unit_type& heavy = craft_type(305, UNIT_PLANE, 100);
  heavy.armour = ARMOR_HEAVY;
  // The loop above ran with the weapon's earlier penetration; from here heavy armour cuts the 9
  // points to 3.
  w.penetration = 1;
  unit& u = place(2, heavy, 302, 200, 1);
  projectile& p = shot(5, w, *owner, 300, 200);
  burst_flak_shell(&p);
  EXPECT_FLOAT_EQ(u.hit_points, 97);
  EXPECT_EQ(u.last_attacker, owner);
}

// Both shots sit at y = 405 in solid ground. With a water line at 300 the shot ends with the
// splash sound, and without one it flies on. The check returns 0 either way, so active is what
// tells the two apart.
TEST_F(Hits, ShipShotsEndInTheSeaNeverOnTheTerrain) {
  water_line_y = 300;
  unit_type& ship = craft_type(1500, UNIT_SHIP, 100);
  unit& s = place(1, ship, 50, 290, 0);
  weapon_type& w = weapon(250, SC_SHIP_SHELL, 120, 2000, 7.5f);
  projectile& above = shot(5, w, s, 100, 250);
  above.y = 405;  // inside solid ground, but below the water line
  EXPECT_EQ(check_projectile_collision(&above), 0);
  EXPECT_EQ(above.active, 0);
  EXPECT_EQ(plays_of(92), 1);
  water_line_y = NO_WATER_LINE;
  projectile& in_rock = shot(6, w, s, 100, 405);
  EXPECT_EQ(check_projectile_collision(&in_rock), 0);
  EXPECT_EQ(in_rock.active, 1);
}

TEST_F(Hits, GroundObjectsArePixelExact) {
  unit& b = building(2, 200, 200, 1, 40, 30);
  // A transparent notch in the type's picture lets shots through.
  rectfill(b.type->sprite, 0, 0, 9, 9, makecol(255, 0, 255));
  projectile& through = round(205, 205, 2);
  EXPECT_EQ(check_projectile_collision(&through), 0);
  projectile& hit = round(215, 215, 2);
  EXPECT_EQ(check_projectile_collision(&hit), -1);
  // A hole in the unit's own copy does not: the type's picture decides.
  rectfill(b.sprite, 20, 20, 25, 25, makecol(255, 0, 255));
  // Maps to pixel (22, 22), inside the hole in the unit's copy but solid in the type's picture.
  projectile& hole = round(222, 222, 2);
  EXPECT_EQ(check_projectile_collision(&hole), -1);
}

// At x = 255 the round falls on picture column 5, which is empty, and at 345 on column 95, which
// is solid. Mirroring swaps the sides, so both results turn round.
TEST_F(Hits, LargeAircraftArePixelExactAndMirrored) {
  unit_type& big = craft_type(500, UNIT_BIG, 1000);
  big.sprite = make_picture(100, 40, makecol(100, 100, 100));
  rectfill(big.sprite, 0, 0, 19, 39, makecol(255, 0, 255));  // the left 20 columns are empty
  unit& u = place(2, big, 300, 200, 1);  // centred: covers 250..350
  projectile& left = round(255, 200, 2);
  EXPECT_EQ(check_projectile_collision(&left), 0);
  projectile& right = round(345, 200, 2);
  EXPECT_EQ(check_projectile_collision(&right), -1);
  u.facing = FACING_FLIPPED;  // drawn mirrored: the empty columns are on the right
  projectile& left2 = round(255, 200, 2);
  EXPECT_EQ(check_projectile_collision(&left2), -1);
  projectile& right2 = round(345, 200, 2);
  EXPECT_EQ(check_projectile_collision(&right2), 0);
  EXPECT_EQ(unit_pixel_hit(&u, 500, 500), 1) << "outside the picture counts as a hit";
}

TEST_F(Hits, HolesAndCratersByDamage) {
  struct c {
    int weapon_class;
    float damage;
    int hole;  // sprites.dat entry, 0 none
  } cases[] = {
      {SC_SHELL, 2.5f, 187}, {SC_SHELL, 101, 197}, {SC_SHELL, 1, 199}, {SC_SHELL, 0.2f, 0},
      {SC_FREEFALL, 10, 197}, {SC_FREEFALL, 13, 196}, {SC_FREEFALL, 5, 198}, {SC_FREEFALL, 2, 0},
  };
  for (const c& k : cases) {
    unit& b = building(2, 200, 200, 1);
    // Matches the class that shells may hit, so that a shell's damage is not cut to the 5 % of a
    // mismatch and stays in its band.
    b.type->hit_class = 1;
    weapon_type& w = weapon(k.weapon_class == SC_SHELL ? 111 : 300, k.weapon_class, 0, 100, 0);
    // The explosive damage is drawn from 75 % to 115 %: pick a weapon damage that lands in the band.
    w.damage = k.weapon_class == SC_SHELL ? k.damage : k.damage / 0.95f;
    // The impact at (220, 215) is pixel (20, 15) of the building at (200, 200), the pixel read
    // back below.
    projectile& p = shot(5, w, *owner, 220, 215);
    const float before = b.hit_points;
    srand(7);
    check_projectile_collision(&p);
    const float d = before - b.hit_points;
    int expect = k.hole;
    // A random draw can cross a band limit: 10 / 0.95 is about 10.5, and 115 % of that is 12.1,
    // above the limit of 12. The expected hole therefore follows from the hit points really lost,
    // and the table's entry is binding for shells alone.
    if (k.weapon_class != SC_SHELL) expect = d > 12 ? 196 : d > 7 ? 197 : d > 3 ? 198 : 0;
    const int pixel = getpixel(b.sprite, 20, 15);
    if (expect)
      EXPECT_EQ(pixel, hole_colour(expect)) << k.damage << " did " << d;
    else
      EXPECT_EQ(pixel, makecol(120, 120, 120)) << k.damage << " did " << d;
    EXPECT_EQ(getpixel(b.type->sprite, 20, 15), makecol(120, 120, 120)) << "the catalogue picture stays clean";
    release_unit_picture(&b);
  }
}

TEST_F(Hits, HitSoundsComeFromTheirGroup) {
  unit& u = place(2, plane, 300, 200, 1);
  // Three hundred draws over eight sounds make it practically certain that each turns up. The call
  // with nullptr must play nothing, or the count would be 301.
  for (int i = 0; i < 300; i++) play_random_hit_sound(&u);
  play_random_hit_sound(nullptr);
  ASSERT_EQ(combat_test::plays.size(), 300u);
  bool seen[8] = {};
  for (const combat_test::played& p : combat_test::plays) {
    ASSERT_GE(p.entry, 56);
    ASSERT_LE(p.entry, 63);
    seen[p.entry - 56] = true;
    EXPECT_EQ(p.volume, 110);
    EXPECT_EQ(p.pan, 210);
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
