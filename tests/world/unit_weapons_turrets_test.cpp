/*
 * Checks how turrets sit on a unit, turn, fire and recoil, and how strongly a craft is warned of
 * enemy radars tracking it. The tests set angles, targets and requests by hand, run the update and
 * read what it leaves in the turret and the projectile ring. A request lasts for one update only,
 * so holding the trigger means setting it again each time. The lead is passed by reference from
 * turret to turret and carries the flight time of one flak shot to the next. For warnings, the
 * radars must be found before the craft is judged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arms_fixture.h"
#include "world/flight.h"
#include "world/unit_update.h"
#include "world/unit_weapons.h"

namespace {

constexpr int GUN_POST = 1340;
constexpr int RADAR = 1341;
constexpr int BOMBER = 40;

class Turrets : public ::testing::Test {
 protected:
  arms_fixture world;
  weapon_type* gun = nullptr;

  void SetUp() override {
    gun = &arms_fixture::weapon(101);
    gun->fire_interval = 2;
    gun->turn_rate = 2;
    gun->speed = 15;
    gun->barrel_length = 10;
    gun->recoil = 3;
  }
  // A ground unit at (1000, 500) with the given turrets.
  unit* post(std::vector<turret_spec> specs, int cls = UNIT_DEFENSE, int id = GUN_POST) {
    unit_type& t = world_fixture::type(id, cls);
    t.turret_count = uint8_t(specs.size());
    for (size_t i = 0; i < specs.size(); i++) t.turrets[i] = specs[i];
    unit* u = create_unit(id, 0, 1000, 300, 0, 1, nullptr);
    // The position is written after create_unit, so the expected muzzle positions count from
    // exactly (1000, 500).
    u->x = 1000;
    u->y = 500;
    return u;
  }
  void tick(unit& u, float& lead) {
    update_turrets(u, lead);
    count_down_unit_timers(u);
  }
};

TEST_F(Turrets, ArcsAreMirroredForCraftTurnedRound) {
  unit_type& t = world_fixture::type(BOMBER, UNIT_BIG);
  t.turret_count = 1;
  // The offset is (10, 4) and the arc runs from 30 to 90. The last two fields, both zero here, are
  // the burst length and the pause after a burst.
  t.turrets[0] = turret_spec{10, 4, 30, 90, 1, gun, 0, 0};
  struct c {
    int team, facing, min, max;
  } cases[] = {{1, FACING_FLIPPED, -90, -30}, {0, FACING_NORMAL, 30, 90}, {0, FACING_MIRRORED, 30, 90}};
  for (const c& k : cases) {
    unit* u = create_unit(BOMBER, k.team, 500, 200, 0, 1, nullptr);
    u->facing = int8_t(k.facing);
    float lead = 0;
    update_turrets(*u, lead);
    // For a flipped craft the arc of 30 to 90 becomes -90 to -30: the limits change sign and also
    // places, so that the minimum stays the smaller one.
    EXPECT_EQ(u->turrets[0].angle_min, k.min) << k.facing;
    EXPECT_EQ(u->turrets[0].angle_max, k.max) << k.facing;
    EXPECT_EQ(u->turrets[0].mode, 1);
  }
  // Any other facing leaves the arc as it was.
  unit* u = create_unit(BOMBER, 0, 500, 200, 0, 1, nullptr);
  // 7 is neither a limit of the arc nor its mirror image, so it shows whether the update wrote to
  // it.
  u->turrets[0].angle_min = 7;
  u->facing = 5;
  float lead = 0;
  update_turrets(*u, lead);
  EXPECT_EQ(u->turrets[0].angle_min, 7);
}

TEST_F(Turrets, PositionTurnsWithTheUnitAndMirrorsForAirCraft) {
  unit_type& t = world_fixture::type(arms_fixture::PLANE_TYPE, UNIT_PLANE);
  t.turret_count = 1;
  t.turrets[0] = turret_spec{10, 4, 0, 0, 0, gun, 0, 0};
  struct c {
    int team;
    float angle, ox, oy;
  } cases[] = {{0, 90, -4, 10}, {1, 90, -4, -10}, {1, 0, -10, 4}, {0, 0, 10, 4}};
  for (const c& k : cases) {
    unit* u = arms_fixture::plane(k.team);
    u->angle = k.angle;
    float lead = 0;
    update_turrets(*u, lead);
    // For team 1 at 90 degrees the offset (10, 4) is first mirrored to (-10, 4) and then turned to
    // (-4, -10). Turning first and mirroring afterwards would give (4, 10).
    EXPECT_NEAR(u->turrets[0].offset_x, k.ox, 1e-4) << k.team << " " << k.angle;
    EXPECT_NEAR(u->turrets[0].offset_y, k.oy, 1e-4) << k.team << " " << k.angle;
  }
  // A ground object never mirrors.
  unit* g = post({turret_spec{10, 4, 0, 0, 0, gun, 0, 0}});
  g->facing = FACING_MIRRORED;
  float lead = 0;
  update_turrets(*g, lead);
  EXPECT_FLOAT_EQ(g->turrets[0].offset_x, 10);
}

TEST_F(Turrets, TurningByRequestAndRadarsTrackingSlowly) {
  unit* u = post({turret_spec{0, 0, -120, 120, 1, gun, 0, 0}});
  unit* r = post({turret_spec{0, 0, -78, 78, 1, gun, 0, 0}}, UNIT_RADAR, RADAR);
  unit* target = arms_fixture::plane(1);
  float lead = 0;
  struct c {
    unit* who;
    unit* target;
    bool left, right;
    float expect;
  } cases[] = {
      {u, nullptr, true, false, 48}, {u, nullptr, false, true, 52}, {u, nullptr, true, true, 50},
      {r, nullptr, true, false, 48},       // sweeping: full rate
      {r, target, true, false, 49.333332f},  // tracking: a third
  };
  for (const c& k : cases) {
    turret& t = k.who->turrets[0];
    // Each case starts again at 50 with a turn rate of 2. A tracking radar moves by 2 / 3 and ends
    // at 49.33.
    t.angle = 50;
    t.target = k.target;
    t.turn_left = k.left;
    t.turn_right = k.right;
    update_turrets(*k.who, lead);
    EXPECT_FLOAT_EQ(t.angle, k.expect);
    EXPECT_EQ(t.turn_left | t.turn_right | t.fire_request, 0);
  }
}

TEST_F(Turrets, DestroyedTurretsNeitherTurnNorFireButForgetTheirRequests) {
  unit* u = post({turret_spec{0, 0, -120, 120, 1, gun, 0, 0}});
  // 2 means destroyed. At 1 a turret still fires, only more slowly, as the burst test shows.
  u->component[COMP_TURRETS] = 2;
  turret& t = u->turrets[0];
  t.angle = 50;
  t.turn_left = t.fire_request = 255;
  float lead = 0;
  update_turrets(*u, lead);
  EXPECT_EQ(t.angle, 50);
  EXPECT_EQ(u->shots_fired, 0);
  EXPECT_EQ(projectile_index, 0);
  EXPECT_EQ(t.turn_left | t.fire_request, 0);
}

TEST_F(Turrets, AngleWrapsIntoItsRange) {
  unit* u = post({turret_spec{0, 0, -120, 120, 1, gun, 0, 0}});
  struct c {
    float in, out;
  } cases[] = {{359.5f, -0.5f}, {359, 359}, {-1, 359}, {360, 0}, {725, 5}};
  float lead = 0;
  for (const c& k : cases) {
    u->turrets[0].angle = k.in;
    update_turrets(*u, lead);
    // Values above 359 lose full turns, so 359.5 becomes -0.5 and 725 becomes 5. -1 gains a turn,
    // while 359 itself stays.
    EXPECT_FLOAT_EQ(u->turrets[0].angle, k.out) << k.in;
  }
}

TEST_F(Turrets, BurstsAndReloads) {
  struct c {
    int damaged;
    std::vector<int> shots;
  } cases[] = {{0, {0, 2, 4, 14, 16, 18, 28}}, {1, {0, 4, 8, 18, 22, 26}}};
  for (const c& k : cases) {
    unit* u = post({turret_spec{0, 0, -120, 120, 1, gun, 3, 10}});
    u->component[COMP_TURRETS] = uint8_t(k.damaged);
    std::vector<int> fired;
    float lead = 0;
    for (int t = 0; t < 30; t++) {
      const int before = u->shots_fired;
      u->turrets[0].fire_request = 255;
      tick(*u, lead);
      if (u->shots_fired != before) fired.push_back(t);
    }
    // Three shots at interval 2 fall on 0, 2 and 4, and the pause of 10 counts from the last one,
    // giving 14. Damage doubles the interval to 4 but leaves the pause alone: 0, 4, 8, then 18.
    EXPECT_EQ(fired, k.shots) << "damaged " << k.damaged;
  }
}

TEST_F(Turrets, ShotLeavesTheMuzzleAndRecoils) {
  gun->stat_weight = 4;  // a turret shot counts once whatever its barrels
  unit* u = post({turret_spec{10, -20, -120, 120, 1, gun, 0, 0}});
  unit* target = arms_fixture::plane(1);
  turret& t = u->turrets[0];
  t.angle = 90;
  t.target = target;
  t.fire_request = 255;
  float lead = 0;
  update_turrets(*u, lead);
  const projectile& p = projectiles[projectile_index];
  ASSERT_EQ(p.weapon, gun);
  // 1000 plus the offset of 10 plus the barrel of 10, which points right at angle 90.
  EXPECT_NEAR(p.x, 1020, 1e-3);
  EXPECT_NEAR(p.y, 480, 1e-3);
  EXPECT_FLOAT_EQ(p.angle, 90);
  EXPECT_NEAR(p.vx, 15, 1e-4);
  EXPECT_EQ(p.owner, u);
  EXPECT_EQ(t.recoil, -3);
  // The full interval is still there because this test does not count the timers down.
  EXPECT_EQ(t.reload, 2);
  EXPECT_EQ(u->shots_fired, 1);
  EXPECT_EQ(lead, 0);  // only flak leads
  // The recoiled barrel is shorter at the next shot's muzzle.
  update_turrets(*u, lead);
  // The barrel length of 10 less the recoil of 3.
  EXPECT_NEAR(t.muzzle_dx, 7, 1e-4);
}

TEST_F(Turrets, FlakFuseLeadsByThePreviousFlakShotOfTheUpdate) {
  weapon_type& flak = arms_fixture::weapon(202);
  flak.weapon_class = SC_FLAK;
  flak.speed = 12;
  flak.fire_interval = 30;
  unit* u = post({turret_spec{10, -20, -120, 120, 1, &flak, 0, 0}, turret_spec{10, -20, -120, 120, 1, &flak, 0, 0}});
  unit* target = arms_fixture::plane(1);
  // The turrets sit at x 1010, so the target is 600 pixels away.
  target->cx = 1610;
  target->cy = 480;
  target->vx = 2;
  target->vy = 0;
  for (turret& t : u->turrets) {
    t.angle = 90;
    t.target = target;
    t.fire_request = 255;
  }
  float lead = 0;
  update_turrets(*u, lead);
  ASSERT_EQ(projectile_index, 2);
  EXPECT_EQ(projectiles[1].life, 50);  // 600 pixels at 12 a pass
  EXPECT_EQ(projectiles[1].target, target);
  EXPECT_EQ(projectiles[2].life, 58);  // aimed 50 x 2 pixels ahead: 700 / 12
  // The fuse drops the fraction of 58.33, but the lead keeps it.
  EXPECT_NEAR(lead, 700.0 / 12, 1e-3);
}

TEST_F(Turrets, RadarWarningLevels) {
  unit* craft = arms_fixture::plane(0);
  auto warn = [&] {
    // The search is repeated before each warning so that radars just added or knocked out are
    // taken into account.
    find_missile_radars();
    update_radar_warning(*craft);
  };
  auto radar = [&](int team, int lock, bool tracking) {
    unit* r = post({turret_spec{0, 0, -78, 78, 1, gun, 0, 0}}, UNIT_RADAR, RADAR);
    // post creates units for team 0, which is the craft's own side, so the team is set afterwards.
    r->team = int16_t(team);
    r->turrets[0].target = tracking ? craft : nullptr;
    r->turrets[0].lock_ticks = int16_t(lock);
    return r;
  };
  warn();
  EXPECT_EQ(craft->radar_warning, 0);
  unit* own = radar(0, 100, true);
  warn();
  EXPECT_EQ(craft->radar_warning, 0);  // own side's radar
  radar(1, 100, false);
  warn();
  EXPECT_EQ(craft->radar_warning, 0);
  unit* a = radar(1, 59, true);
  warn();
  EXPECT_EQ(craft->radar_warning, 1);
  unit* b = radar(1, 60, true);
  unit* c = radar(1, 5, true);  // a later tracking radar keeps the lock warning
  warn();
  // 60 lock ticks raise the level to 2, where 59 gave only 1.
  EXPECT_EQ(craft->radar_warning, 2);
  b->state = UNIT_DYING;
  warn();
  // A dying radar no longer counts, which leaves the 59 and 5 ticks of the other two.
  EXPECT_EQ(craft->radar_warning, 1);
  a->state = c->state = own->state = UNIT_DESTROYED;
  warn();
  EXPECT_EQ(craft->radar_warning, 0);
}

}  // namespace

namespace {

TEST_F(Turrets, RadarWarningThroughTheUnitUpdate) {
  unit* craft = arms_fixture::plane(0);
  unit* r = post({turret_spec{0, 0, -78, 78, 1, gun, 0, 0}}, UNIT_RADAR, RADAR);
  r->team = 1;
  r->turrets[0].target = craft;
  r->turrets[0].lock_ticks = 70;
  update_units();
  // 70 lock ticks are over the 60 needed, so one whole unit update has to find the radar and set
  // level 2 by itself.
  EXPECT_EQ(craft->radar_warning, 2);
  r->turrets[0].target = nullptr;
  update_units();
  // The level is worked out anew, so it drops in the first update after the radar loses its
  // target.
  EXPECT_EQ(craft->radar_warning, 0);
}

}  // namespace
