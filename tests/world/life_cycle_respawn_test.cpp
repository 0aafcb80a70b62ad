/*
 * Checks how units die and come back: the respawn countdown, the limit on spawns, the return of
 * players with their weapons, ramming, and the falling or drifting end of large aircraft. Tests
 * either call one step, such as respawn_countdown() or collision_test(), or run update_units() to
 * see the steps work together. A destroyed unit keeps its slot while its timer runs. Who gets a
 * kill depends on last_attacker and on how the unit ends.
 */
#include <gtest/gtest.h>

#include "arms_fixture.h"
#include "world/destruction.h"
#include "world/life_cycle.h"
#include "world/unit_update.h"

namespace {

constexpr int BUILDING = 1350;
constexpr int BOMBER = 41;

int effects_of(int kind) {
  int n = 0;
  for (const effect& e : effects) n += e.active && e.kind == kind;
  return n;
}

class Respawn : public ::testing::Test {
 protected:
  arms_fixture world;
  BITMAP* picture = nullptr;
  BITMAP* wreck = nullptr;

  void SetUp() override {
    picture = create_bitmap(40, 20);
    wreck = create_bitmap(40, 20);
    clear_to_color(picture, makecol(90, 90, 90));
    clear_to_color(wreck, makecol(30, 30, 30));
  }
  void TearDown() override {
    // A destroyed building's sprite can be the wreck bitmap itself, so the units are dealt with
    // while both bitmaps still exist.
    for (unit& u : units) release_unit_picture(&u);
    destroy_bitmap(picture);
    destroy_bitmap(wreck);
  }
  // Calls of the respawn step until the slot is active again (or the limit).
  int ticks_until_alive(unit& u, int limit) {
    // Counting from 1 makes the result the number of calls needed. The helper watches this slot
    // alone, so a unit that comes back in another slot gives -1.
    for (int t = 1; t <= limit; t++) {
      respawn_countdown(u);
      if (u.state == UNIT_ACTIVE) return t;
    }
    return -1;
  }
};

TEST_F(Respawn, ShotDownPlaneReturnsToItsSpawnPointAfterTheSpawnTime) {
  unit* u = arms_fixture::plane(1, 300, 120);
  // Position and heading are moved away from the starting values, so the checks show that the
  // respawn restores them.
  u->x = 900;
  u->y = 50;
  u->angle = 200;
  destroy_unit(u, Spawntime, DEATH_COMBAT);
  EXPECT_EQ(ticks_until_alive(*u, 500), 60);
  EXPECT_EQ(u->x, 300);
  EXPECT_EQ(u->y, 120);
  EXPECT_EQ(u->angle, 90);
  // The first creation counts as a spawn, so one return makes 2.
  EXPECT_EQ(u->spawn_count, 2);
  EXPECT_EQ(u->losses, 1);  // the slot keeps its statistics
}

// The first life is free: Max_Spawns = 3 gives four lives in all, and 0 gives one. Six deaths are
// more than any case allows, so it is the limit that ends the loop.
TEST_F(Respawn, MaxSpawnsCountsRespawns) {
  struct c {
    int max_spawns, lives;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}};
  for (const c& k : cases) {
    Max_Spawns = k.max_spawns;
    std::memset(units, 0, sizeof units);
    unit* u = arms_fixture::plane();
    int lives = 1;
    for (int death = 0; death < 6; death++) {
      destroy_unit(u, Spawntime, DEATH_COMBAT);
      if (ticks_until_alive(*u, 200) < 0) break;
      lives++;
    }
    EXPECT_EQ(lives, k.lives) << "Max_Spawns " << k.max_spawns;
    EXPECT_EQ(u->state, UNIT_DESTROYED);
  }
}

TEST_F(Respawn, PlayersAreRepointedAndReequippedWithTheirChoice) {
  // Fills slots 1 to 5, so the two players hold the last two.
  for (int i = 0; i < 5; i++) arms_fixture::plane();
  unit* p1 = &units[4];
  unit* p2 = &units[5];
  player1_unit = p1;
  player2_unit = p2;
  player1_setup.weapon_pf1 = 105;
  player1_setup.weapon_pf2 = 999;
  player1_setup.weapon_sf1 = 501;
  player1_setup.weapon_sf2 = 4000;  // outside the table: no weapon
  player2_setup.weapon_pf1 = 101;
  player2_setup.weapon_pf2 = player2_setup.weapon_sf1 = player2_setup.weapon_sf2 = 999;
  destroy_unit(p1, Spawntime, DEATH_COMBAT);
  destroy_unit(p2, Spawntime, DEATH_COMBAT);
  // A respawning player takes the lowest free slot, so player 1 moves from 4 to 2, and the global
  // pointer has to follow.
  units[2].state = UNIT_FREE;  // a lower slot came free meanwhile
  // The result is ignored: player 1 returns in another slot while this one stays free, so the
  // helper runs to its limit.
  ticks_until_alive(*p1, 100);
  EXPECT_EQ(player1_unit, &units[2]);
  EXPECT_EQ(player1_unit->bindings, &player_bindings[1]);
  EXPECT_EQ(player1_unit->weapon[0]->id, 105);
  EXPECT_EQ(player1_unit->weapon[2]->id, 501);
  EXPECT_EQ(player1_unit->weapon[3]->id, WEAPON_EMPTY);
  EXPECT_EQ(p1->state, UNIT_FREE);  // the old record is not kept

  // With this option on, the player's chosen weapons are overruled: the railgun replaces 101 and
  // the secondaries are empty.
  One_Shot_One_Kill = -1;
  ticks_until_alive(*p2, 100);
  EXPECT_EQ(player2_unit, p1);  // the lowest free slot: the one player 1 left
  EXPECT_EQ(player2_unit->bindings, &player_bindings[2]);
  EXPECT_EQ(player2_unit->weapon[0]->id, WEAPON_RAILGUN);
  EXPECT_EQ(player2_unit->weapon[2]->id, WEAPON_EMPTY);
}

TEST_F(Respawn, GroundObjectsRebuildOnlyWithBaseRebuild) {
  unit_type& t = world_fixture::type(BUILDING, UNIT_GROUND);
  t.sprite = picture;
  t.wreck_sprite = wreck;
  for (int rebuild : {0, -1}) {
    Base_Rebuild = rebuild;
    std::memset(units, 0, sizeof units);
    unit* b = create_unit(BUILDING, 1, 500, 100, 0, 1, nullptr);
    destroy_unit(b, RESPAWN_GROUND_OBJECT, DEATH_COMBAT);
    // The limit is twice the 10000 ticks a rebuild takes, so -1 means the building stays a wreck
    // and is not merely late.
    const int t_alive = ticks_until_alive(*b, 20000);
    if (rebuild) {
      EXPECT_EQ(t_alive, 10000);
      EXPECT_NE(b->sprite, wreck);
    } else {
      EXPECT_EQ(t_alive, -1);
      EXPECT_EQ(b->state, UNIT_DESTROYED);
      EXPECT_EQ(b->respawn_timer, 0);
      EXPECT_EQ(b->sprite, wreck);
      EXPECT_EQ(b->spawn_count, 1);
    }
  }
}

// Both losses use the hit points from before the impact: 30 - 50 = -20 and 50 - 30 = 20. Taking
// them one after the other from updated values would give b a different result.
TEST_F(Respawn, RammingCostsEachTheOthersHitPoints) {
  Collisions = -1;
  unit* a = arms_fixture::plane(0, 200, 100);
  unit* b = arms_fixture::plane(1, 215, 100);
  a->hit_points = 30;
  b->hit_points = 50;
  collision_test(*a);
  EXPECT_EQ(a->hit_points, -20);
  EXPECT_EQ(b->hit_points, 20);
  EXPECT_EQ(a->last_attacker, b);
  EXPECT_EQ(b->last_attacker, a);
  ASSERT_EQ(world.plays_of(12), 1);
  EXPECT_EQ(world.sounds.back().pan, 128);
  // b meets a wreck with no hit points left: nothing taken from it.
  collision_test(*b);
  EXPECT_EQ(b->hit_points, 20);
  EXPECT_EQ(a->hit_points, -40);
}

// The test is a square, not a circle: 20 pixels on both axes still collide, although the centres
// are about 28 apart. Decoys and destroyed units take no part even at the same spot.
TEST_F(Respawn, CollisionSquareAndWhoTakesPart) {
  struct c {
    const char* what;
    float dx, dy;
    int cls;
    int state;
    bool hit;
  } cases[] = {
      {"edge", 20, -20, UNIT_PLANE, UNIT_ACTIVE, true},
      {"outside", 20.5f, 0, UNIT_PLANE, UNIT_ACTIVE, false},
      {"helicopter", -5, 10, UNIT_HELI, UNIT_ACTIVE, true},
      {"decoy", 0, 0, UNIT_DECOY, UNIT_ACTIVE, false},
      {"wreck", 0, 0, UNIT_PLANE, UNIT_DESTROYED, false},
  };
  world_fixture::type(342, UNIT_HELI).hit_points = 10;
  world_fixture::type(20, UNIT_DECOY).hit_points = 10;
  for (const c& k : cases) {
    std::memset(units, 0, sizeof units);
    unit* a = arms_fixture::plane(0, 200, 100);
    const int id = k.cls == UNIT_PLANE ? arms_fixture::PLANE_TYPE : k.cls == UNIT_HELI ? 342 : 20;
    unit* b = create_unit(id, 1, 0, 0, 90, 1, a);
    b->x = 200 + k.dx;
    b->y = 100 + k.dy;
    b->state = int16_t(k.state);
    collision_test(*a);
    // A plane starts with 30 hit points, so anything lower means it was struck.
    EXPECT_EQ(a->hit_points < 30, k.hit) << k.what;
  }
}

// The lower slot is updated first, so a rams b, falls to -20 and dies before b's turn. By then it
// is destroyed, and b does not collide with it a second time.
TEST_F(Respawn, RammedCraftDiesInTheSameUpdateAndTheOtherFliesOn) {
  Collisions = -1;
  unit* a = arms_fixture::plane(0, 200, 100);
  unit* b = arms_fixture::plane(1, 215, 100);
  b->hit_points = 50;
  update_units();
  EXPECT_EQ(a->state, UNIT_DESTROYED);
  EXPECT_EQ(a->losses, 1);
  EXPECT_EQ(b->state, UNIT_ACTIVE);
  EXPECT_EQ(b->hit_points, 20);
  EXPECT_EQ(b->kills, 1);  // the rammer was a's last attacker
  EXPECT_EQ(a->respawn_timer, Spawntime);
  // The explosion may be of either kind, but there must be exactly one.
  EXPECT_EQ(effects_of(37) + effects_of(34), 1);
  EXPECT_EQ(effects_of(46), 2);
}

// In an atmosphere a large aircraft falls while dying, and reaching the ground ends the phase
// before its 300 ticks are up. An end by impact gives the last attacker no kill, although the loss
// is counted.
TEST_F(Respawn, FallingBomberDiesOnImpactWithoutCreditingAKill) {
  unit_type& t = world_fixture::type(BOMBER, UNIT_BIG);
  t.sprite = picture;
  t.atmospheric = 1;
  t.hit_points = 100;
  unit* shooter = arms_fixture::plane(0, 50, 50);
  unit* b = create_unit(BOMBER, 1, 600, 300, 0, 1, nullptr);
  b->hit_points = 0;
  b->last_attacker = shooter;
  update_units();
  EXPECT_EQ(b->state, UNIT_DYING);
  EXPECT_EQ(b->dying_timer, 300);
  int ticks = 0;
  while (b->state == UNIT_DYING && ticks < 300) {
    // The tests advance the global clock themselves before each update.
    logic_ticks++;
    update_units();
    ticks++;
  }
  EXPECT_EQ(b->state, UNIT_DESTROYED);
  EXPECT_GE(b->y + picture->h, 400);  // its picture's foot reached the ground
  EXPECT_EQ(shooter->kills, 0);
  EXPECT_EQ(b->losses, 1);
  EXPECT_EQ(b->respawn_timer, RESPAWN_LARGE_AIRCRAFT);
}

TEST_F(Respawn, SpaceCraftDriftsThroughItsDyingPhaseAndCreditsTheKill) {
  unit_type& t = world_fixture::type(BOMBER, UNIT_BIG);
  t.sprite = picture;
  // Without an atmosphere nothing ends the dying early; the timer runs out and the last attacker
  // gets the kill.
  t.atmospheric = 0;
  unit* shooter = arms_fixture::plane(0, 50, 50);
  unit* b = create_unit(BOMBER, 1, 100, 100, 0, 1, nullptr);
  b->vx = 0.5f;
  b->hit_points = -5;
  b->last_attacker = shooter;
  int ticks = 0;
  // The body runs before the condition because the unit is still active until the first update
  // starts its dying phase.
  do {
    logic_ticks++;
    update_units();
    ticks++;
  } while (b->state == UNIT_DYING && ticks < 1000);
  EXPECT_EQ(ticks, 301);  // the update that starts the dying, then 300 ticks
  EXPECT_EQ(b->state, UNIT_DESTROYED);
  EXPECT_EQ(b->y, 100);  // no fall in space
  EXPECT_EQ(shooter->kills, 1);
  EXPECT_GE(effects_of(36), 2);
}

TEST_F(Respawn, GroundObjectShotDownCreditsItsAttackerAndSmokesWhereItBurns) {
  unit_type& t = world_fixture::type(BUILDING, UNIT_GROUND);
  t.sprite = picture;
  t.wreck_sprite = wreck;
  unit* shooter = arms_fixture::plane(0, 50, 50);
  unit* b = create_unit(BUILDING, 1, 500, 100, 0, 1, nullptr);
  b->fire_points[0] = fire_point{510, 390, 1};
  // Entries 1 and 2 stay unused, so the smoke must come from every used entry and not stop at the
  // first gap.
  b->fire_points[3] = fire_point{520, 390, 1};
  logic_ticks = 10;
  update_units();
  EXPECT_EQ(effects_of(3), 4);  // two puffs per burning point every 10th tick
  // Tick 11 is not divisible by ten, so the count stays at the four puffs from before.
  logic_ticks = 11;
  update_units();
  EXPECT_EQ(effects_of(3), 4);
  b->hit_points = 0;
  b->last_attacker = shooter;
  update_units();
  EXPECT_EQ(b->state, UNIT_DESTROYED);
  EXPECT_EQ(shooter->kills, 1);
  // A building has no dying phase: one update destroys it, and its timer still holds the full
  // value afterwards.
  EXPECT_EQ(b->respawn_timer, RESPAWN_GROUND_OBJECT);
  EXPECT_EQ(b->sprite, wreck);
}

}  // namespace
