// The aircraft and decoy catalogue: the reset, the counts, the rows given in full and the
// weapon lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/fixture.h"

using namespace catalogue_test;

namespace {

// Checks the global unit_types, weapon_types and plane_list tables after a full catalogue fill.
// The fixture fills them once for the suite and its tests read the shared result, so a test that
// changed a record would affect those after it. Some tests sweep the ids for counts and ranges,
// others compare chosen records with values written out here. The AircraftReset tests do not use
// the fixture: each makes its own datafiles and calls setup_aircraft_specs and then
// setup_weapon_specs, to see what the tables hold between the two steps.
class Aircraft : public ::testing::Test {
 protected:
  // The order matters: the fill needs the data files, and the plane list is built from the filled
  // unit types.
  static void SetUpTestSuite() {
    files = new datafiles;
    fill_catalogue(*files);
    build_plane_list();
  }
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  static datafiles* files;
};
// A static member needs this definition outside the class. It stays null until SetUpTestSuite
// runs.
datafiles* Aircraft::files = nullptr;

// Takes a plain function pointer, so a lambda passed here cannot capture. The ids come back in
// ascending order, and empty records are offered to the predicate too.
std::vector<int> ids_where(bool (*pred)(const unit_type&)) {
  std::vector<int> ids;
  for (int id = 0; id < 1000; ++id)
    if (pred(unit_types[id])) ids.push_back(id);
  return ids;
}

// Both ends are included: range(400, 405) gives six ids. When a is greater than b the result is
// empty.
std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// Keeps the order of the parts and does not drop duplicates, so an id given twice would show in
// the size checks of the callers.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// A null pointer becomes -1, so a missing weapon fails a comparison with its id instead of
// crashing the test.
int weapon_id(const weapon_type* w) { return w ? w->id : -1; }

}  // namespace

TEST_F(Aircraft, CountsByClassGenerationAndSide) {
  int planes = 0, helis = 0, big = 0, decoys = 0;
  int per_generation[7] = {};
  for (int id = 0; id < UNIT_TYPE_COUNT; ++id) {
    const unit_type& t = unit_types[id];
    planes += t.unit_class == UNIT_PLANE;
    helis += t.unit_class == UNIT_HELI;
    big += t.unit_class == UNIT_BIG;
    decoys += t.unit_class == UNIT_DECOY;
    // UNIT_ALL_AIR is a mask of several classes, so this tests for a shared bit, where the
    // counters above compare for one exact class.
    if (t.unit_class & UNIT_ALL_AIR) {
      EXPECT_LT(id, 1000);
      // The hundreds digit of the id is the generation, and the mask has that one bit set: id 443
      // gives 4, so 1u << 3, which is 8.
      EXPECT_EQ(t.generation_mask, 1u << (id / 100 - 1)) << id;
      // Exactly one side bit may be set, so a craft flown by two sides needs two records, as 110
      // and 170 below.
      EXPECT_EQ(__builtin_popcount(t.side_mask), 1) << id;
      EXPECT_EQ(t.atmospheric, id < 600 ? 1 : 0) << id;
      ++per_generation[id / 100];
    }
  }
  EXPECT_EQ(planes, 144);
  // These two are counted apart because they look at planes alone, while the loop above also walks
  // the ids from 1000 up.
  int planes_without_year = 0, shielded_planes = 0;
  for (int id = 0; id < 1000; ++id) {
    planes_without_year += unit_types[id].unit_class == UNIT_PLANE && unit_types[id].year == 0;
    shielded_planes += unit_types[id].unit_class == UNIT_PLANE && unit_types[id].shield > 0;
  }
  EXPECT_EQ(planes_without_year, 44);
  EXPECT_EQ(shielded_planes, 12);
  EXPECT_EQ(helis, 11);
  EXPECT_EQ(big, 12);
  EXPECT_EQ(decoys, 2);
  // Index 0 is a filler so that the index is the generation. The six numbers add up to 167, which
  // is the 144 planes, 11 helicopters and 12 big craft; the two decoys are not among them.
  const int expected[7] = {0, 20, 71, 18, 25, 13, 20};
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(per_generation[g], expected[g]) << "generation " << g;

  // Sides of some groups and of the shared airship prefix.
  EXPECT_EQ(unit_types[110].side_mask, uint32_t(SIDE_ENGLAND));
  EXPECT_EQ(unit_types[170].side_mask, uint32_t(SIDE_FRANCE));
  EXPECT_STREQ(unit_types[110].name, unit_types[170].name);
  EXPECT_EQ(unit_types[110].sprite, unit_types[170].sprite);
  // Neighbouring ids can belong to different sides, so the side cannot be worked out from the id
  // as the generation can.
  EXPECT_EQ(unit_types[443].side_mask, uint32_t(SIDE_ENGLAND));
  EXPECT_EQ(unit_types[442].side_mask, uint32_t(SIDE_GERMANY));
  EXPECT_EQ(unit_types[652].side_mask, uint32_t(SIDE_SF1));
  EXPECT_EQ(unit_types[653].side_mask, uint32_t(SIDE_SF2));
  EXPECT_EQ(unit_types[621].side_mask, uint32_t(SIDE_SF3));
  // Raw numbers pin the bit values themselves, which the named constants would not: generation 2
  // is 1 << 1, or 0x2, and generation 6 is 1 << 5, or 0x20.
  EXPECT_EQ(unit_types[210].generation_mask, 0x2u);
  EXPECT_EQ(unit_types[210].side_mask, 0x2u);
  EXPECT_EQ(unit_types[600].generation_mask, 0x20u);
  EXPECT_EQ(unit_types[600].side_mask, 0x40u);
}

TEST_F(Aircraft, CraftListHoldsTheFlyableCraftInIdOrder) {
  // Fatal on a mismatch, because the lines below index the list up to 154. The 155 entries equal
  // the 144 planes and 11 helicopters counted above.
  ASSERT_EQ(plane_count, 155);
  EXPECT_EQ(plane_list[0], 100);
  EXPECT_EQ(plane_list[27], 213);  // default of player 1
  EXPECT_EQ(plane_list[59], 253);  // default of player 2
  EXPECT_EQ(plane_list[154], 621);
  // Strictly less, so the check rules out duplicates as well as a wrong order.
  for (int i = 1; i < plane_count; ++i) EXPECT_LT(plane_list[i - 1], plane_list[i]);
  for (int i = 0; i < plane_count; ++i) EXPECT_TRUE(unit_types[plane_list[i]].unit_class & UNIT_FLYABLE);

  // The callback must be a plain function, so its lambda cannot capture the local vector. A static
  // pointer carries the vector's address instead, and is good only while this test runs.
  std::vector<std::string> logged;
  static std::vector<std::string>* sink;
  sink = &logged;
  build_plane_list([](const char* name) { sink->push_back(name); });
  ASSERT_EQ(logged.size(), 155u);
  // The callback gets the names in list order, so entry 27 is the name of plane_list[27], id 213.
  EXPECT_EQ(logged[27], unit_types[213].name);
}

TEST_F(Aircraft, EquipmentByRow) {
  // A mask of at most 2 means generation 1 or 2, as each plane has a single bit. Plane 229 is left
  // out since it has an afterburner instead; the predicate sees no id, so it compares addresses.
  const std::vector<int> boost = join({ids_where([](const unit_type& t) {
                                         return t.unit_class == UNIT_PLANE && t.generation_mask <= 2 && &t != &unit_types[229];
                                       }),
                                       {300, 310, 311, 610, 611, 612, 613}});
  const std::vector<int> acf = join({{303, 304, 305, 314, 316, 317, 320}, range(400, 405), range(420, 425),
                                     {427}, range(440, 443), {511, 512, 520}});
  // Each group gives the whole equipment byte, compared for equality, so an extra flag fails just
  // as a missing one does.
  struct {
    std::vector<int> ids;
    uint8_t eq;
  } groups[] = {
      {boost, EQ_PERMANENT_BOOST},
      {{229, 301, 302, 312, 313, 315}, EQ_AFTERBURNER},
      {acf, EQ_AFTERBURNER | EQ_CHAFF | EQ_FLARES},
      {{407}, EQ_AFTERBURNER | EQ_CHAFF | EQ_FLARES | EQ_STEALTH},
      {{500, 501, 510, 513, 514}, EQ_AFTERBURNER | EQ_THRUST_VECTORING | EQ_CHAFF | EQ_FLARES},
      {{406, 426, 515}, EQ_PERMANENT_BOOST | EQ_CHAFF | EQ_FLARES},
      {{408}, EQ_PERMANENT_BOOST | EQ_CHAFF | EQ_FLARES | EQ_STEALTH},
      {join({range(600, 605), range(614, 617), {620, 621}}), EQ_SHIELD | EQ_PERMANENT_BOOST},
      {range(650, 653), EQ_SHIELD},
  };
  // The predicate must pick 82 planes, next to the 7 ids listed by hand. Without this count, a
  // plane that dropped out of the predicate would be missed if it had also lost its equipment.
  EXPECT_EQ(boost.size(), 82u + 7u);
  EXPECT_EQ(acf.size(), 27u);
  std::set<int> seen;
  for (const auto& g : groups)
    for (int id : g.ids) {
      EXPECT_EQ(unit_types[id].equipment, g.eq) << id;
      seen.insert(id);
    }
  // Everything else has none.
  for (int id = 0; id < 1000; ++id) {
    // Covers the ids no group names, helicopters and empty records included, so equipment added to
    // an unlisted type is caught here.
    if (!seen.count(id)) {
      EXPECT_EQ(unit_types[id].equipment, 0) << id;
    }
  }
}

TEST_F(Aircraft, EngineSounds) {
  SAMPLE* loop = catalogue_sample(2);
  // Helicopters are not in this list, as they have samples of their own: range(310, 317) stops
  // just before helicopter 318.
  const std::vector<int> loop_planes = join({{229, 245, 300, 301, 302, 304}, range(310, 317), {320}, range(400, 408),
                                             range(420, 427), range(440, 443), {500, 501}, range(510, 515),
                                             {520, 602, 612}});
  ASSERT_EQ(loop_planes.size(), 47u);
  const std::set<int> loop_set(loop_planes.begin(), loop_planes.end());
  for (int id = 0; id < 1000; ++id) {
    const unit_type& t = unit_types[id];
    if (t.unit_class == UNIT_HELI) {
      const int want = (id == 318 || id == 428) ? 88 : 87;
      EXPECT_EQ(t.engine_sample, catalogue_sample(want)) << id;
    } else {
      // The samples are compared as pointers. A plane outside the list, a big craft or an empty
      // record must have none at all.
      EXPECT_EQ(t.engine_sample, loop_set.count(id) ? loop : nullptr) << id;
    }
  }
}

TEST_F(Aircraft, ValueRangesPerClass) {
  for (int id = 100; id < 700; ++id) {
    const unit_type& t = unit_types[id];
    if (t.unit_class == UNIT_HELI) {
      EXPECT_FLOAT_EQ(t.max_speed, 3.0f);
      EXPECT_EQ(t.boost_speed, 0.0f);
      EXPECT_FLOAT_EQ(t.acceleration, 0.07f);
      EXPECT_FLOAT_EQ(t.deceleration, 0.05f);
      EXPECT_GE(t.max_collective, 6.2f);
      EXPECT_LE(t.max_collective, 7.3f);
      // Both frame numbers are inclusive, so a difference of 3 means four frames, as 569 to 572
      // for type 306.
      EXPECT_EQ(t.anim_last - t.anim_first, 3) << id;
      EXPECT_EQ(t.anim_delay, 1);
      EXPECT_EQ(t.turret_count, 0);
    } else if (t.unit_class == UNIT_PLANE) {
      EXPECT_EQ(t.anim_delay, 2);
      // A plane has one frame or two: 504 to 504 for type 229, 403 to 404 for type 104.
      EXPECT_LE(t.anim_last - t.anim_first, 1) << id;
      EXPECT_GE(t.anim_first, 377);
      EXPECT_LE(t.turret_count, 2);
      if (id >= 600) {
        EXPECT_EQ(t.fuel, 1200);
        EXPECT_EQ(t.armour, 2);
        EXPECT_EQ(t.anim_first, t.anim_last);
      }
    } else if (t.unit_class == UNIT_BIG) {
      // Big craft are not animated; -1 marks that, and their picture must then have been set
      // directly, hence the sprite check that follows.
      EXPECT_EQ(t.anim_first, -1);
      EXPECT_NE(t.sprite, nullptr) << id;
      EXPECT_GE(t.turret_count, 2);
      EXPECT_LE(t.turret_count, 6);
      EXPECT_EQ(t.slots, 0);
      EXPECT_EQ(t.ai_role, 0);
      EXPECT_EQ(t.year, 0);
      EXPECT_EQ(t.max_speed, 0.0f);
      // An unused weapon slot points at the empty weapon record and is not null.
      EXPECT_EQ(weapon_id(t.default_pf1), WEAPON_EMPTY);
      EXPECT_EQ(weapon_id(t.default_sf2), WEAPON_EMPTY);
    }
  }
  // The three pairs of rows that share their frames.
  EXPECT_EQ(unit_types[200].anim_first, unit_types[201].anim_first);
  EXPECT_EQ(unit_types[218].anim_first, unit_types[219].anim_first);
  EXPECT_EQ(unit_types[230].anim_first, unit_types[231].anim_first);
  EXPECT_EQ(unit_types[260].boost_speed, 0.0f);
}

// One row given in full, field by field.
struct full_row {
  // The rows below fill these fields by position, so a field added or moved here has to be added
  // or moved in each row as well.
  int id;
  const char* prefix;
  uint16_t unit_class;
  // The generation is the plain number 1 to 6, turned into a mask by the test, while side is
  // already a mask.
  uint32_t generation, side;
  int year;
  float max_speed, boost_speed, turn, collective, velocity_step, acceleration, deceleration, hp, shield;
  int armour, fuel;
  uint8_t equipment, slots;
  int role, atmospheric;
  // Ids of the default weapons; 999 stands for the empty weapon.
  int pf1, pf2, sf1, sf2;
  std::vector<int> pf1_options, pf2_options;
  // Pairs of weapon id and count. Like the option lists they leave out the closing zero entry,
  // which the test adds by itself.
  std::vector<std::pair<int, int>> hardpoints;
  float mounts[4][2];
  // With anim_first at -1 the other two are not compared, and the sprite field below is used
  // instead.
  int anim_first, anim_last, anim_delay;
  int sprite;         // sprites.dat, -1 none set directly
  int engine_sample;  // sfx.dat, -1 none
  int turret_count;
};

// Short names keep the rows readable. They must be constexpr: PF1 | SF1 is an int, and a braced
// row accepts it for a uint8_t field only as a constant that fits.
constexpr uint8_t PF1 = SLOT_PF1, PF2 = SLOT_PF2, SF1 = SLOT_SF1, SF2 = SLOT_SF2;
constexpr uint8_t A = EQ_AFTERBURNER, S = EQ_SHIELD, E = EQ_PERMANENT_BOOST, V = EQ_THRUST_VECTORING,
                  C = EQ_CHAFF, F = EQ_FLARES, T = EQ_STEALTH;

// A default weapon need not be one of the options: 255 starts with 105 and offers only 101.
// Options may also be present for a slot that the craft lacks, as the pf2 list of 620, whose slots
// leave out PF2.
const full_row full_rows[] = {
    {104, "G1_CAMEL", UNIT_PLANE, 1, SIDE_ENGLAND, 1917, 8.5f, 16, 2.5f, 0, 0, 0.07f, 0.03f, 7, 0, 0, 500, E, PF1, 1, 1,
     102, 999, 309, 999, {102}, {}, {{309, 1}}, {{-5, -14}, {0, 0}, {0, 0}, {0, 0}}, 403, 404, 2, -1, -1, 0},
    {210, "G2_BF109E", UNIT_PLANE, 2, SIDE_GERMANY, 1938, 8.9f, 14, 1.95f, 0, 0, 0.075f, 0.035f, 15, 0, 0, 480, E,
     PF1 | PF2, 1, 1, 112, 102, 309, 999, {112}, {102}, {{309, 1}, {802, 1}}, {{4, -7}, {-4, -7}, {0, 0}, {0, 0}}, 430,
     431, 2, -1, -1, 0},
    {229, "G2_ME163", UNIT_PLANE, 2, SIDE_GERMANY, 1941, 0.8f, 18, 1.85f, 0, 0, 0.15f, 0.04f, 14, 0, 1, 200, A, PF1, 2, 1,
     117, 999, 999, 999, {117}, {}, {}, {{0, -12}, {0, 0}, {0, 0}, {0, 16}}, 504, 504, 2, -1, 2, 0},
    {255, "G2_TBM_3E", UNIT_PLANE, 2, SIDE_AMERICA, 0, 7, 14, 1.4f, 0, 0, 0.07f, 0.03f, 40, 0, 3, 1960, E, PF1 | SF1, 1,
     1, 105, 999, 308, 308, {101}, {}, {{309, 4}, {308, 2}, {314, 1}, {303, 6}, {315, 2}, {802, 1}},
     {{-4, -8}, {0, 0}, {2, 8}, {0, 0}}, 540, 541, 2, -1, -1, 2},
    {140, "G1_B_ZEPP_G", UNIT_BIG, 1, SIDE_GERMANY, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 1, 999, 999, 999, 999,
     {}, {}, {}, {}, -1, 0, 0, 650, -1, 2},
    {256, "G2_B_B17G", UNIT_BIG, 2, SIDE_AMERICA, 0, 0, 0, 0, 0, 0, 0, 0, 80, 0, 2, 0, 0, 0, 0, 1, 999, 999, 999, 999,
     {}, {}, {}, {}, -1, 0, 0, 423, -1, 4},
    {304, "G3_PHANTOM2", UNIT_PLANE, 3, SIDE_AMERICA, 0, 15.7f, 18, 1.45f, 0, 0, 0.08f, 0.06f, 24, 0, 2, 1500, A | C | F,
     PF1 | SF1 | SF2, 2, 1, 123, 999, 601, 619, {123}, {},
     {{601, 4}, {602, 4}, {619, 4}, {304, 8}, {300, 6}, {301, 4}, {506, 4}, {802, 1}}, {{2, -16}, {0, 0}, {3, 0}, {0, 20}},
     553, 553, 2, -1, 2, 0},
    {408, "G4_F117", UNIT_PLANE, 4, SIDE_AMERICA, 1988, 14, 15, 1.7f, 0, 0, 0.076f, 0.06f, 34, 0, 2, 1100, E | C | F | T,
     SF1 | SF2, 1, 1, 123, 999, 603, 606, {123}, {},
     {{300, 4}, {301, 2}, {306, 2}, {321, 2}, {504, 3}, {505, 3}, {802, 1}}, {{0, -10}, {0, 0}, {3, 6}, {1, 20}}, 578, 578,
     2, -1, 2, 0},
    {500, "G5_F22", UNIT_PLANE, 5, SIDE_AMERICA, 2005, 16, 20, 2.1f, 0, 0, 0.1f, 0.057f, 36, 0, 2, 1100, A | V | C | F,
     PF1 | SF1 | SF2, 1, 1, 123, 999, 604, 606, {123}, {}, {{604, 4}, {606, 4}, {608, 3}, {802, 1}},
     {{1, -20}, {0, 0}, {3, 6}, {1, 20}}, 611, 611, 2, -1, 2, 0},
    {306, "G3_UH1", UNIT_HELI, 3, SIDE_AMERICA, 1955, 3, 0, 1.3f, 6.2f, 0.08f, 0.07f, 0.05f, 20, 0, 1, 700, 0,
     PF1 | SF1 | SF2, 5, 1, 105, 999, 303, 603, {105}, {},
     {{600, 4}, {305, 19}, {324, 19}, {304, 4}, {502, 3}, {121, 200}}, {{5, -9}, {0, 0}, {6, -9}, {0, 0}}, 569, 572, 1, -1,
     87, 0},
    {600, "G6_XWING", UNIT_PLANE, 6, SIDE_SF1, 0, 9, 12, 1.5f, 0, 0, 0.03f, 0.03f, 20, 50, 2, 1200, S | E,
     PF1 | PF2 | SF1 | SF2, 1, 0, 700, 700, 620, 620, {700}, {700}, {{620, 4}, {621, 3}, {312, 3}},
     {{-8, -10}, {6, -10}, {0, -14}, {-2, 24}}, 644, 644, 2, -1, -1, 0},
    {610, "G6_TIE_FIGHTER", UNIT_PLANE, 6, SIDE_SF2, 0, 9, 12, 1.6f, 0, 0, 0.04f, 0.03f, 15, 0, 2, 1200, E, PF1, 3, 0,
     710, 999, 999, 999, {710}, {}, {}, {{5, -10}, {0, 0}, {3, 6}, {0, 17}}, 640, 640, 2, -1, -1, 0},
    {620, "G6_YT1300", UNIT_PLANE, 6, SIDE_SF3, 0, 7, 11, 1, 0, 0, 0.03f, 0.02f, 76, 140, 2, 1200, S | E,
     PF1 | SF1 | SF2, 1, 0, 700, 999, 620, 620, {700}, {700}, {{620, 8}, {312, 4}}, {{1, -40}, {0, 0}, {3, 6}, {1, 20}},
     645, 645, 2, -1, -1, 2},
    {651, "G6_B_VICTORY_SD", UNIT_BIG, 6, SIDE_SF2, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 3500, 2, 0, S, 0, 0, 0, 999, 999, 999,
     999, {}, {}, {}, {}, -1, 0, 0, 631, -1, 6},
};

TEST_F(Aircraft, RowsGivenInFull) {
  for (const full_row& r : full_rows) {
    SCOPED_TRACE(r.id);
    const unit_type& t = unit_types[r.id];
    // The row's prefix is the stem of three text keys, so G2_BF109E is looked up as
    // G2_BF109E_NAME, G2_BF109E_SHORTNAME and G2_BF109E_DESC.
    EXPECT_STREQ(t.name, get_text((std::string(r.prefix) + "_NAME").c_str()));
    EXPECT_STREQ(t.short_name, get_text((std::string(r.prefix) + "_SHORTNAME").c_str()));
    EXPECT_STREQ(t.description, get_text((std::string(r.prefix) + "_DESC").c_str()));
    EXPECT_EQ(t.unit_class, r.unit_class);
    EXPECT_EQ(t.generation_mask, 1u << (r.generation - 1));
    EXPECT_EQ(t.side_mask, r.side);
    EXPECT_EQ(t.year, r.year);
    // The floats are compared exactly, which works as long as the catalogue and the row hold the
    // same literal. A value that the catalogue computed could differ in its last bit and fail.
    EXPECT_EQ(t.max_speed, r.max_speed);
    EXPECT_EQ(t.boost_speed, r.boost_speed);
    EXPECT_EQ(t.max_turn_rate, r.turn);
    EXPECT_EQ(t.max_collective, r.collective);
    EXPECT_EQ(t.velocity_step, r.velocity_step);
    EXPECT_EQ(t.acceleration, r.acceleration);
    EXPECT_EQ(t.deceleration, r.deceleration);
    EXPECT_EQ(t.hit_points, r.hp);
    EXPECT_EQ(t.shield, r.shield);
    EXPECT_EQ(t.armour, r.armour);
    EXPECT_EQ(t.fuel, r.fuel);
    EXPECT_EQ(t.equipment, r.equipment);
    EXPECT_EQ(t.slots, r.slots);
    EXPECT_EQ(t.ai_role, r.role);
    EXPECT_EQ(t.atmospheric, r.atmospheric);
    EXPECT_EQ(weapon_id(t.default_pf1), r.pf1);
    EXPECT_EQ(weapon_id(t.default_pf2), r.pf2);
    EXPECT_EQ(weapon_id(t.default_sf1), r.sf1);
    EXPECT_EQ(weapon_id(t.default_sf2), r.sf2);
    // Runs one step past the row's list to check the closing zero too: for {102} it wants 102 at
    // index 0 and 0 at index 1.
    for (size_t i = 0; i <= r.pf1_options.size(); ++i)
      EXPECT_EQ(t.pf1_options[i], i < r.pf1_options.size() ? r.pf1_options[i] : 0);
    // For a big craft the condition is false from the start, so its pf2_options are not compared.
    for (size_t i = 0; i <= r.pf2_options.size() && r.unit_class != UNIT_BIG; ++i)
      EXPECT_EQ(t.pf2_options[i], i < r.pf2_options.size() ? r.pf2_options[i] : 0);
    for (size_t i = 0; i <= r.hardpoints.size(); ++i) {
      // The casts are required, since braces do not allow an int variable to narrow to int16_t.
      // Past the end of the row's list, both the id and the count must be 0.
      const hardpoint want = i < r.hardpoints.size() ? hardpoint{int16_t(r.hardpoints[i].first), int16_t(r.hardpoints[i].second)}
                                                     : hardpoint{0, 0};
      EXPECT_EQ(t.hardpoints[i].weapon_id, want.weapon_id) << i;
      EXPECT_EQ(t.hardpoints[i].count, want.count) << i;
    }
    // A row that gives {} for its mounts expects all four at 0, 0.
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(t.mount_offsets[m].x, r.mounts[m][0]) << "mount " << m;
      EXPECT_EQ(t.mount_offsets[m].y, r.mounts[m][1]) << "mount " << m;
    }
    EXPECT_EQ(t.anim_first, r.anim_first);
    // An animated type must show its first frame, so 210 has sprite 430. A still one has the
    // sprite named in its row, as 650 for type 140.
    if (r.anim_first >= 0) {
      EXPECT_EQ(t.anim_last, r.anim_last);
      EXPECT_EQ(t.anim_delay, r.anim_delay);
      EXPECT_EQ(t.sprite, catalogue_sprite(r.anim_first));  // first frame, from the weapon fill
    } else {
      EXPECT_EQ(t.sprite, catalogue_sprite(r.sprite));
    }
    EXPECT_EQ(t.engine_sample, r.engine_sample < 0 ? nullptr : catalogue_sample(r.engine_sample));
    EXPECT_EQ(t.turret_count, r.turret_count);
    EXPECT_EQ(t.hit_class, HIT_SOFT);
    EXPECT_EQ(t.centre_dx, 0.0f);
    EXPECT_EQ(t.agility_extra_1, 0.0f);
  }
}

TEST_F(Aircraft, TurretsOfTheRowsGivenInFull) {
  const unit_type& tbm = unit_types[255];
  EXPECT_EQ(tbm.turrets[0].x, -6);
  EXPECT_EQ(tbm.turrets[0].y, 12);
  EXPECT_EQ(tbm.turrets[0].angle_min, -120);
  EXPECT_EQ(tbm.turrets[0].angle_max, 160);
  EXPECT_EQ(tbm.turrets[0].mode, 2);
  EXPECT_EQ(weapon_id(tbm.turrets[0].weapon), 105);
  EXPECT_EQ(weapon_id(tbm.turrets[1].weapon), 101);
  const unit_type& vsd = unit_types[651];
  // Offsets and weapons go by turret index: the first four turrets of 651 carry weapon 713, the
  // last two 710.
  const float xy[6][2] = {{19, -6}, {19, 28}, {135, 11}, {-82, -14}, {-192, -10}, {-37, 40}};
  const int weapons[6] = {713, 713, 713, 713, 710, 710};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(vsd.turrets[i].x, xy[i][0]);
    EXPECT_EQ(vsd.turrets[i].y, xy[i][1]);
    EXPECT_EQ(vsd.turrets[i].mode, 0);
    EXPECT_EQ(weapon_id(vsd.turrets[i].weapon), weapons[i]);
    EXPECT_EQ(vsd.turrets[i].burst, 0);
  }
  const unit_type& yt = unit_types[620];
  EXPECT_EQ(yt.turrets[1].angle_min, -175);
  EXPECT_EQ(yt.turrets[1].angle_max, -1);
  // Planes with turrets: the 12 rows.
  std::vector<int> turret_planes;
  for (int id = 0; id < 1000; ++id)
    if (unit_types[id].unit_class == UNIT_PLANE && unit_types[id].turret_count) turret_planes.push_back(id);
  // Comparing whole vectors needs ascending ids, which the loop gives. Big craft have turrets as
  // well, but the class test keeps them out.
  EXPECT_EQ(turret_planes, (std::vector<int>{206, 215, 216, 217, 230, 231, 255, 265, 281, 282, 283, 620}));
}

TEST_F(Aircraft, DecoyRows) {
  for (int id : {20, 21}) {
    SCOPED_TRACE(id);
    const unit_type& t = unit_types[id];
    EXPECT_EQ(t.unit_class, UNIT_DECOY);
    EXPECT_EQ(t.hit_points, 1.0f);
    EXPECT_EQ(t.ai_role, 1);
    EXPECT_EQ(t.atmospheric, 1);
    // Decoys belong to no generation and no side, so a filter on either mask passes them over.
    EXPECT_EQ(t.generation_mask, 0u);
    EXPECT_EQ(t.side_mask, 0u);
    EXPECT_EQ(t.slots, 0);
    EXPECT_EQ(t.year, 0);
    // A decoy names weapon 309 although its slots are 0, so the default weapon alone does not show
    // that a slot exists.
    EXPECT_EQ(weapon_id(t.default_sf1), 309);
    EXPECT_EQ(weapon_id(t.default_pf1), WEAPON_EMPTY);
    EXPECT_EQ(t.pf1_options[0], 0);
    EXPECT_EQ(t.hardpoints[0].weapon_id, 0);
    EXPECT_STREQ(t.name, get_text("G2_BF109E_NAME"));
    EXPECT_EQ(t.anim_delay, 2);
  }
  // Decoy 20 has the single frame 63, while 21 alternates between two, 715 and 716, and starts
  // with the picture of the first.
  EXPECT_EQ(unit_types[20].anim_first, 63);
  EXPECT_EQ(unit_types[20].anim_last, 63);
  EXPECT_EQ(unit_types[21].anim_first, 715);
  EXPECT_EQ(unit_types[21].anim_last, 716);
  EXPECT_EQ(unit_types[21].sprite, catalogue_sprite(715));
}

TEST_F(Aircraft, WeaponListsEndWithinCapacityAndNameFilledWeapons) {
  int longest_hardpoints = 0, longest_option_list = 0, with_drop_tank = 0, ending_with_drop_tank = 0;
  int without_secondaries = 0;
  std::vector<int> no_secondaries;
  for (int i = 0; i < plane_count; ++i) {
    const int id = plane_list[i];
    const unit_type& t = unit_types[id];
    SCOPED_TRACE(id);
    for (const int16_t* list : {t.pf1_options, t.pf2_options}) {
      int n = 0;
      // The capacity is tested before the entry is read, so a list with no closing zero ends the
      // loop without a read past the array.
      while (n < MAX_PRIMARY_OPTIONS && list[n] != 0) {
        EXPECT_TRUE(weapon_id_valid(list[n])) << list[n];
        ++n;
      }
      longest_option_list = std::max(longest_option_list, n);
    }
    int n = 0;
    bool tank = false;
    while (n < MAX_HARDPOINTS && t.hardpoints[n].weapon_id != 0) {
      EXPECT_TRUE(weapon_id_valid(t.hardpoints[n].weapon_id)) << t.hardpoints[n].weapon_id;
      EXPECT_GT(t.hardpoints[n].count, 0);
      if (t.hardpoints[n].weapon_id == WEAPON_DROP_TANK) {
        tank = true;
        // One drop tank is the rule; 404 is the only craft in the list with three.
        EXPECT_EQ(t.hardpoints[n].count, id == 404 ? 3 : 1);
      }
      ++n;
    }
    // Strictly less, because code that walks the hardpoints stops at a zero id, and a full array
    // would have none.
    EXPECT_LT(n, MAX_HARDPOINTS);  // room for the end marker
    longest_hardpoints = std::max(longest_hardpoints, n);
    if (n == 0 && t.unit_class == UNIT_PLANE) no_secondaries.push_back(id);
    with_drop_tank += tank && t.unit_class == UNIT_PLANE;
    // The n > 0 test guards the index n - 1 for craft with no hardpoints.
    ending_with_drop_tank += n > 0 && t.hardpoints[n - 1].weapon_id == WEAPON_DROP_TANK && t.unit_class == UNIT_PLANE;
    without_secondaries += n == 0;
  }
  EXPECT_EQ(longest_hardpoints, 15);
  EXPECT_EQ(longest_option_list, 3);
  EXPECT_EQ(no_secondaries, (std::vector<int>{200, 215, 227, 228, 229, 231, 246, 266, 610, 611, 612}));
  EXPECT_EQ(with_drop_tank, 98);
  // A plane that ends with a drop tank also has one, so equal counts prove that no plane lists
  // anything after its tank.
  EXPECT_EQ(ending_with_drop_tank, 98);
  // Index 14 is the fifteenth entry, so this craft reaches the longest hardpoint list found above.
  // The next line does the same for the third and last entry of an option list.
  EXPECT_EQ(unit_types[422].hardpoints[14].weapon_id, 802);
  EXPECT_EQ(unit_types[217].pf2_options[2], 118);

  // Every weapon a record names, by default or on a turret, is filled.
  for (int id = 0; id < 1000; ++id) {
    const unit_type& t = unit_types[id];
    // Class 0 marks a record that was never filled.
    if (!t.unit_class) continue;
    for (const weapon_type* w : {t.default_pf1, t.default_pf2, t.default_sf1, t.default_sf2}) {
      // Fatal, since the next lines follow the pointer.
      ASSERT_NE(w, nullptr);
      // Subtracting the start of the table gives the record's index. It must equal the stored id,
      // which proves that the pointer leads into weapon_types and that the record sits in its own
      // place.
      EXPECT_EQ(w - weapon_types, w->id) << id;
      EXPECT_TRUE(weapon_id_valid(w->id)) << id;
    }
    for (int i = 0; i < t.turret_count; ++i) EXPECT_TRUE(weapon_id_valid(t.turrets[i].weapon->id)) << id;
  }
}

TEST_F(Aircraft, MountPointsComeFromTheSharedCraftTable) {
  // The same number as plane_count, so the media table has one row for each flyable craft if no id
  // repeats.
  ASSERT_EQ(media::craft_media_count, 155);
  for (const media::craft_media& c : media::craft_media_table) {
    const unit_type& t = unit_types[c.id];
    EXPECT_TRUE(t.unit_class & UNIT_FLYABLE) << c.id;
    EXPECT_EQ(t.mount_offsets[MOUNT_ENGINE].y, c.engine.y);
    // Inside the 80 x 80 picture around its centre.
    for (const media::point& p : {c.pf1, c.pf2, c.secondaries, c.engine}) {
      // Half of 80 on either side of the centre, with the edge itself allowed.
      EXPECT_LE(std::abs(p.x), 40) << c.id;
      EXPECT_LE(std::abs(p.y), 40) << c.id;
    }
  }
}

// Calls the two setup steps one by one, with its own data files, since the suite's tables have
// already been through both. It dirties some records first, so that the defaults can come only
// from the reset.
TEST(AircraftReset, UnfilledRecordsKeepTheDefaultsAndTheResetComesFirst) {
  datafiles files;
  files.use();
  // Leftovers that the reset must clear.
  unit_types[999].unit_class = UNIT_PLANE;
  unit_types[999].anim_first = 5;
  unit_types[1500].turret_count = 3;
  unit_types[1500].hit_class = HIT_HARD;
  // The leftovers are in both tables because setup_aircraft_specs resets both. For the same reason
  // it must run before the weapon fill, whose records it would otherwise wipe.
  weapon_types[150].name = "left over";
  weapon_types[150].hit_class_mask = 2;
  // Weapon 101 is one that the catalogue does fill, unlike 150, so the reset is tried on both
  // kinds.
  weapon_types[101].weapon_class = SC_SHELL;
  setup_aircraft_specs();
  // The ids lie at the edges: the start of the table, both sides of 1000 and the high end.
  for (int id : {0, 1, 999, 1000, 1500, 1999}) {
    const unit_type& t = unit_types[id];
    SCOPED_TRACE(id);
    EXPECT_EQ(t.unit_class, 0);
    EXPECT_EQ(t.name, nullptr);
    EXPECT_EQ(t.turret_count, 0);
    EXPECT_EQ(t.anim_first, -1);
    EXPECT_EQ(t.hit_class, HIT_SOFT);
    // The default is the address of the empty weapon, so code may follow the pointer of an
    // unfilled type without a null check.
    EXPECT_EQ(t.default_pf1, &weapon_types[WEAPON_EMPTY]);
    EXPECT_EQ(t.default_sf2, &weapon_types[WEAPON_EMPTY]);
  }
  // Before the weapon fill every weapon record is empty but for its hit-class mask.
  for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
    EXPECT_EQ(weapon_types[id].name, nullptr);
    EXPECT_EQ(weapon_types[id].hit_class_mask, 1);
    EXPECT_EQ(weapon_types[id].weapon_class, 0);
  }
  // The animated types get their picture from the weapon fill, not before.
  EXPECT_EQ(unit_types[100].sprite, nullptr);
  setup_weapon_specs();
  EXPECT_EQ(unit_types[100].sprite, catalogue_sprite(387));
  // No weapon is defined at 150, so it must still look as the reset left it once the fill is done.
  EXPECT_EQ(weapon_types[150].name, nullptr);
  EXPECT_EQ(weapon_types[150].hit_class_mask, 1);
}

TEST(AircraftReset, WeaponFillLeavesGroundTypesAndStillTypesAlone) {
  datafiles files;
  files.use();
  setup_aircraft_specs();
  BITMAP* own = catalogue_sprite(2);
  unit_types[1200].sprite = own;
  // With this frame number set, the fill would swap the picture for sprite 387 if it did not stop
  // at 1000.
  unit_types[1200].anim_first = 387;  // only types below 1000 take a first frame
  setup_weapon_specs();
  EXPECT_EQ(unit_types[1200].sprite, own);
  // 256 has no first frame and keeps its still picture. 500 is animated and takes frame 611, which
  // shows that the fill did run.
  EXPECT_EQ(unit_types[256].sprite, catalogue_sprite(423));
  EXPECT_EQ(unit_types[500].sprite, catalogue_sprite(611));
}

// GoogleTest keeps the tests of one suite together, so this one still sees the fixture's tables
// although it stands below the AircraftReset tests.
TEST_F(Aircraft, ValuesWithinTheRangesOfTheirClass) {
  // Both bounds are included, and the small margin keeps float rounding from rejecting a value
  // that lies right on one.
  auto in = [](float v, float lo, float hi) { return v >= lo - 1e-4f && v <= hi + 1e-4f; };
  for (int id = 100; id < 700; ++id) {
    const unit_type& t = unit_types[id];
    SCOPED_TRACE(id);
    if (t.unit_class == UNIT_PLANE && id < 600) {
      // The exact 0.8 is a lone exception far below the range; type 229 has it.
      EXPECT_TRUE(t.max_speed == 0.8f || in(t.max_speed, 6.2f, 16.5f));
      EXPECT_TRUE(t.boost_speed == 0 || in(t.boost_speed, 11, 22));
      EXPECT_TRUE(in(t.max_turn_rate, 1.3f, 2.7f));
      EXPECT_TRUE(in(t.acceleration, 0.04f, 0.15f));
      EXPECT_TRUE(in(t.deceleration, 0.02f, 0.06f));
      EXPECT_TRUE(in(t.hit_points, 6, 60));
      EXPECT_EQ(t.shield, 0);
      EXPECT_TRUE(in(t.armour, 0, 3));
      EXPECT_TRUE(in(t.fuel, 200, 2000));
    } else if (t.unit_class == UNIT_PLANE) {
      EXPECT_TRUE(in(t.max_speed, 7, 11));
      EXPECT_TRUE(in(t.boost_speed, 10, 16));
      EXPECT_TRUE(in(t.max_turn_rate, 1.0f, 1.9f));
      EXPECT_TRUE(in(t.acceleration, 0.02f, 0.05f));
      EXPECT_TRUE(in(t.deceleration, 0.02f, 0.03f));
      EXPECT_TRUE(in(t.hit_points, 15, 76));
      EXPECT_TRUE(t.shield == 0 || in(t.shield, 20, 200));
      // The flag and the amount must agree both ways: no shield points without EQ_SHIELD, and no
      // EQ_SHIELD with 0 points.
      EXPECT_EQ((t.equipment & EQ_SHIELD) != 0, t.shield > 0);
    } else if (t.unit_class == UNIT_HELI) {
      EXPECT_TRUE(in(t.max_turn_rate, 1.3f, 2.3f));
      EXPECT_TRUE(in(t.max_collective, 6.2f, 7.3f));
      EXPECT_TRUE(in(t.velocity_step, 0.06f, 0.14f));
      EXPECT_TRUE(in(t.hit_points, 20, 80));
      EXPECT_TRUE(in(t.armour, 1, 3));
      EXPECT_TRUE(in(t.fuel, 600, 800));
      EXPECT_EQ(t.equipment, 0);
    } else if (t.unit_class == UNIT_BIG) {
      // Big craft from 600 up have their own scale: 651 has 2000 hit points and a shield of 3500,
      // while 256 has 80 and none.
      EXPECT_TRUE(id < 600 ? in(t.hit_points, 10, 80) : in(t.hit_points, 400, 2000));
      EXPECT_TRUE(id < 600 ? t.shield == 0 : in(t.shield, 600, 3500));
      EXPECT_TRUE(in(t.armour, 0, 2));
      EXPECT_EQ(t.fuel, 0);
    }
  }
}
