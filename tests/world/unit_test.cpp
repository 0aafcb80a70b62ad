/*
 * Tests how units are created and equipped, how the ground below a point is found, and how random
 * types are picked. Each test gets a fresh fixture world, registers the types it needs by number,
 * creates units from them and reads the resulting fields. The type tables and option flags are
 * globals, so several tests put back what they changed before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "world_fixture.h"

namespace {

class Units : public ::testing::Test {
 protected:
  world_fixture world{12, 16};  // ground at y = 12 * 32 + 16 = 400
};

TEST_F(Units, NoUnitForTypeZeroAndSlotReuseWhenFull) {
  world_fixture::type(300, UNIT_PLANE);
  EXPECT_EQ(create_unit(0, 0, 10, 10, 90, 1, nullptr), nullptr);
  EXPECT_EQ(last_unit_slot, 0);
  // Slots are handed out in order from 1, which leaves 999 as the last one.
  for (int i = 1; i < UNIT_COUNT; i++) ASSERT_EQ(create_unit(300, 0, 10, 10, 90, 1, nullptr), &units[i]);
  EXPECT_EQ(last_unit_slot, 999);
  unit* a = create_unit(300, 1, 20, 20, 90, 1, nullptr);
  unit* b = create_unit(300, 1, 30, 30, 90, 1, nullptr);
  EXPECT_EQ(a, &units[999]);
  EXPECT_EQ(b, &units[999]);
  // The loop filled slot 999 once and the two extra units took it over again, so its count reaches
  // 3 and is not reset by reuse.
  EXPECT_EQ(units[999].spawn_count, 3);
  EXPECT_EQ(units[0].state, UNIT_FREE);  // slot 0 is never handed out
}

TEST_F(Units, HelicopterStandsOnTheGround) {
  world_fixture::type(310, UNIT_HELI).max_collective = 2;
  unit* u = create_unit(310, 0, 100, 50, 45, 1, nullptr);
  ASSERT_NE(u, nullptr);
  // The requested height 50 and heading 45 give way to a level stance on the ground, 9 pixels
  // above its surface at 400.
  EXPECT_EQ(u->y, 391);
  EXPECT_EQ(u->angle, 90);
  EXPECT_FLOAT_EQ(u->collective, 1.2f);
  EXPECT_EQ(u->rearm_timer, -1);
}

TEST_F(Units, FacingByTeamAndClass) {
  world_fixture::type(300, UNIT_PLANE);
  world_fixture::type(310, UNIT_HELI);
  world_fixture::type(1100, UNIT_GROUND);
  struct c {
    int type, team, facing;
  } cases[] = {{300, 1, FACING_FLIPPED}, {310, 1, FACING_MIRRORED}, {300, 0, FACING_NORMAL},
               {310, 0, FACING_NORMAL}, {1100, 1, FACING_NORMAL}};
  for (const c& k : cases) EXPECT_EQ(create_unit(k.type, k.team, 10, 10, 90, 1, nullptr)->facing, k.facing) << k.type;
}

TEST_F(Units, DecoysLeaveTheirCraft) {
  world_fixture::type(300, UNIT_PLANE);
  world_fixture::type(20, UNIT_DECOY);
  world_fixture::type(21, UNIT_DECOY);
  unit* craft = create_unit(300, 0, 100, 100, 90, 1, nullptr);
  unit* flare = create_unit(21, 0, 100, 100, 0, 0, craft);
  EXPECT_NEAR(flare->vx, 0, 1e-5);
  EXPECT_NEAR(flare->vy, -10, 1e-5);
  EXPECT_EQ(flare->dying_timer, 60);
  EXPECT_EQ(flare->ai_target, craft);
  unit* chaff = create_unit(20, 0, 100, 100, 0, 0, craft);
  // Speed 5 along heading 245, with 0 pointing up: 5 * sin(245) = -4.5315 and -5 * cos(245) =
  // 2.1131.
  EXPECT_NEAR(chaff->vx, -4.5315, 1e-3);
  EXPECT_NEAR(chaff->vy, 2.1131, 1e-3);
}

TEST_F(Units, TurretsStartInTheMiddleOfTheirArc) {
  unit_type& t = world_fixture::type(1300, UNIT_GROUND);
  t.turret_count = 2;
  t.turrets[0] = turret_spec{0, 0, -30, 45, 1, &weapon_types[200], 3, 0};
  t.turrets[1] = turret_spec{0, 0, -30, 45, 0, &weapon_types[200], 0, 0};
  BITMAP* pic = create_bitmap(40, 20);
  clear_to_color(pic, makecol(100, 100, 100));
  t.sprite = pic;
  unit* u = create_unit(1300, 0, 100, 50, 0, 1, nullptr);
  // The middle of -30 and 45 is 7.5, cut to 7. The second turret has the same arc but different
  // fifth and seventh values, and starts at 0.
  EXPECT_EQ(u->turrets[0].angle, 7);
  EXPECT_EQ(u->turrets[0].burst_left, 3);
  EXPECT_EQ(u->turrets[1].angle, 0);
  // Ground objects stand with their bottom 13 rows below the ground and own their picture.
  EXPECT_EQ(u->y, 400 - 20 + 13);
  EXPECT_NE(u->sprite, pic);
  EXPECT_EQ(getpixel(u->sprite, 5, 5), makecol(100, 100, 100));
  // The unit's copy and the type's picture are separate bitmaps, so each is freed on its own; the
  // type's pointer is then cleared because the table outlives this test.
  release_unit_picture(u);
  destroy_bitmap(pic);
  t.sprite = nullptr;
}

TEST_F(Units, WeaponsDropTanksAndOptions) {
  unit_type& t = world_fixture::type(300, UNIT_PLANE);
  t.fuel = 100;
  t.hardpoints[0] = {502, 4};
  t.hardpoints[1] = {WEAPON_DROP_TANK, 1};
  weapon_types[WEAPON_DROP_TANK].range = 250;
  unit* u = create_unit(300, 0, 10, 10, 90, 1, nullptr);
  equip_unit(u, nullptr, nullptr, &weapon_types[WEAPON_DROP_TANK], &weapon_types[WEAPON_DROP_TANK]);
  // A tank's range serves as the fuel it holds: two tanks of 250 make a capacity of 500, added to
  // the type's own 100. Tanks count as no ammunition, and weapons passed as null become the empty
  // weapon, not null pointers.
  EXPECT_EQ(u->fuel, 600);
  EXPECT_EQ(u->tank_capacity, 500);
  EXPECT_EQ(u->ammo_sf1, 0);
  EXPECT_EQ(u->ammo_sf2, 0);
  EXPECT_EQ(u->weapon[0], &weapon_types[WEAPON_EMPTY]);
  equip_unit(u, nullptr, nullptr, &weapon_types[502], nullptr);
  // The 4 rounds come from the hardpoint entry {502, 4}. Equipping again starts afresh, so the
  // earlier tank capacity is gone.
  EXPECT_EQ(u->ammo_sf1, 4);
  EXPECT_EQ(u->weapon[3], &weapon_types[WEAPON_EMPTY]);
  EXPECT_EQ(u->tank_capacity, 0);

  No_Secondaries = -1;
  equip_unit(u, nullptr, nullptr, &weapon_types[502], &weapon_types[WEAPON_DROP_TANK]);
  EXPECT_EQ(u->weapon[2], &weapon_types[WEAPON_EMPTY]);
  EXPECT_EQ(u->weapon[3], &weapon_types[WEAPON_EMPTY]);
  EXPECT_EQ(u->tank_capacity, 0);
  No_Secondaries = 0;

  // Set before create_unit, because the weapons are already chosen during creation; the railgun
  // then takes the place of the type's default gun.
  One_Shot_One_Kill = -1;
  t.default_pf1 = &weapon_types[101];
  unit* v = create_unit(300, 0, 10, 10, 90, 1, nullptr);
  EXPECT_EQ(v->weapon[0], &weapon_types[WEAPON_RAILGUN]);
  for (int k = 1; k < 4; k++) EXPECT_EQ(v->weapon[k], &weapon_types[WEAPON_EMPTY]);
  One_Shot_One_Kill = 0;
}

TEST_F(Units, GroundSearch) {
  EXPECT_EQ(find_ground_below(-5, 77), 77);          // left of the map
  EXPECT_EQ(find_ground_below(100, 50), 400);
  // Row 395 lies in the cell that starts at 12 * 32 = 384, so the search still meets the surface
  // at 400.
  EXPECT_EQ(find_ground_below(100, 395), 400);       // starts at the top of the cell of y
  free_tile_map(terrain_map);
  terrain_map = new_tile_map(20, 20);                // no ground at all
  tile_map_make_tiles(terrain_map, world.sheet, world.sheet);
  // Without ground the answer is the map's lower edge, 20 * 32 = 640.
  EXPECT_EQ(find_ground_below(100, 50), 640);
}

TEST_F(Units, PickersMatchMasksAndCodes) {
  for (int id : {1500, 1501, 1502}) {
    unit_type& t = world_fixture::type(id, UNIT_GROUND);
    t.generation_mask = 0x2;
    t.side_mask = 0x1;
    t.placement_kind = 40;
  }
  unit_types[1502].placement_kind = 42;
  srand(5);
  for (int i = 0; i < 50; i++) {
    // Asking for kind 41 also accepts the types of kind 40, but not 1502 with its kind 42.
    int a = pick_random_ground_type(0x2, 0x1, 40), b = pick_random_ground_type(0x2, 0x1, 41);
    EXPECT_TRUE(a == 1500 || a == 1501) << a;
    EXPECT_TRUE(b == 1500 || b == 1501) << b;
  }
  // When nothing matches, the ground and ship pickers give 0 but the bomber picker gives -1, so
  // callers have to test for different values.
  EXPECT_EQ(pick_random_ground_type(0x4, 0x1, 40), 0);
  EXPECT_EQ(pick_random_ship_type(0x2, 0x1, 40), 0);
  EXPECT_EQ(pick_random_bomber_type(0x2, 0x1), -1);
  for (int id : {1500, 1501, 1502}) unit_types[id] = unit_type{};
}

}  // namespace
