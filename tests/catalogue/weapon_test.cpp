// The weapon catalogue: counts, the rows given in full, family rules, media and name tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/fixture.h"

using namespace catalogue_test;

namespace {

// Checks the weapon and unit tables that fill_catalogue fills, both for single rows with exact
// values and for rules that whole families of ids must keep. The suite fills the tables once from
// one datafiles object, and its tests then only read them, so they can run in any order. Weapons
// are found by id as the index into weapon_types, and a weapon_class of 0 marks a slot without a
// weapon. Expected pictures and sounds are written as entry numbers and turned into pointers by
// the fixture's lookups before they are compared. The last test needs no filled tables, as it
// reads only the media tables.
class Weapons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once before the first test of the suite, not before each one, so a test that wrote to
    // the tables would change what the later ones see.
    files = new datafiles;
    fill_catalogue(*files);
  }
  static void TearDownTestSuite() {
    delete files;
    // With the tests repeated in one process the set-up runs again, and it then starts from a null
    // pointer rather than a dangling one.
    files = nullptr;
  }
  static datafiles* files;
};
// The class only declares the static member; without this definition the program would not link.
datafiles* Weapons::files = nullptr;

}  // namespace

TEST_F(Weapons, FilledIdsAndRecordIds) {
  std::vector<int> filled;
  for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
    const weapon_type& w = weapon_types[id];
    // An empty slot is not all zeros: it must still carry a hit_class_mask of 1. The checks below
    // are for real weapons, so the loop leaves here.
    if (w.weapon_class == 0) {
      EXPECT_EQ(w.name, nullptr) << id;
      EXPECT_EQ(w.hit_class_mask, 1) << id;
      continue;
    }
    filled.push_back(id);
    // The record repeats its own index, so a row stored in the wrong slot is caught here.
    EXPECT_EQ(w.id, id);
    EXPECT_NE(w.name, nullptr) << id;
    EXPECT_NE(w.weapon_class, SC_HOMING_FREEFALL) << id;
    EXPECT_NE(w.weapon_class, SC_FREEFALL_ROCKET) << id;
    EXPECT_NE(w.control, CONTROL_GLIDING) << id;
    EXPECT_NE(w.sprite, nullptr) << id;
    EXPECT_NE(w.mount_sprite, nullptr) << id;
    EXPECT_GE(w.fire_volume, 0);
    EXPECT_LE(w.fire_volume, 255);
  }
  // One number is reached three ways: by scanning the slots, from the row count and from the media
  // table. Adding or removing a weapon means changing all three expectations.
  EXPECT_EQ(filled.size(), 124u);
  EXPECT_EQ(weapon_row_count(), 124);
  EXPECT_EQ(media::weapon_media_count, 124);
  const std::set<int> allowed_blocks = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Integer division gives the hundreds block: 101 / 100 is 1 and 999 / 100 is 9. An id below 100
  // would give 0, which is not allowed.
  for (int id : filled) EXPECT_TRUE(allowed_blocks.count(id / 100)) << id;
  EXPECT_FALSE(weapon_id_valid(0));
  EXPECT_FALSE(weapon_id_valid(-1));
  EXPECT_FALSE(weapon_id_valid(1000));
  // 150 lies between ids that are in use and is still refused, so the check has to look at more
  // than the range.
  EXPECT_FALSE(weapon_id_valid(150));
  EXPECT_TRUE(weapon_id_valid(999));
}

// The rows given in full; entries: sample sfx.dat, pictures sprites.dat, icon gfx.dat.
struct full_weapon {
  int id;
  // Apart from volume these are entry numbers, and -1 stands for none. Row 307 has sample -1, so
  // its fire_sample must be null.
  int sample, volume, sprite, sprite_2, sprite_3, mount, mount_2, icon, exhaust;
  // The submunition is the id of another weapon, or 0 for none: row 306 names 307, which has a row
  // of its own below.
  int weapon_class, submunition;
  float ballistic, damage;
  int penetration;
  // Both the length and the order count. An empty list means a belt_len of 0, which is not the
  // same as {0}, a belt of one round of kind 0.
  std::vector<int> belt;
  float blast;
  int interval, spinup, life, range, heat, control, gimbal, target, delay, seeker, hit_mask;
  float decoy, acceleration, turn, speed;
  int trail, exhaust_kind, barrel;
  float recoil;
};

// The values are matched to the fields by position alone. Nearly all are plain numbers, so two
// swapped columns can compile without complaint; a new field has to go into the struct, the column
// heading and every row at the same place.
const full_weapon full_weapons[] = {
    // id  sample vol sprite s2 s3 mount m2 icon exhaust class sub ballistic damage pen belt blast
    //     interval spinup life range heat control gimbal target delay seeker hit decoy accel turn speed trail exk barrel recoil
    {101, 74, 64, 774, 775, -1, 690, -1, 154, -1, 1, 0, 0, 0.25f, 0, {0, 0, 0}, 0, 4, 0, 33, 500, 25, 0, 0, 0, 0, 0, 1, 0, 0, 6, 15, 0, 0, 6, 0},
    {121, 49, 128, 722, 723, -1, 690, -1, 125, -1, 1, 0, 0, 0.8f, 0, {0, 0, 0}, 0, 2, 12, 50, 550, 40, 0, 0, 0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 7, 0},
    {118, 40, 160, 742, 743, -1, 688, 689, 137, -1, 1, 0, 0, 15, 3, {1}, 0, 14, 0, 50, 600, 200, 0, 0, 0, 0, 0, 3, 0, 0, 2, 12, 0, 0, 30, 0},
    {200, 40, 160, 711, 712, -1, 688, 689, -1, -1, 1, 0, 0, 10, 0, {0, 0, 1}, 0, 15, 0, 133, 1200, 150, 0, 0, 0, 0, 0, 3, 0, 0, 2, 9, 0, 0, 28, 10},
    {720, 64, 128, 755, -1, 755, 690, -1, 146, -1, 1, 0, 0, 10, 3, {2, 2}, 0, 18, -1, 62, 750, 120, 0, 0, 0, 0, 0, 1, 0, 0, 5, 12, 0, 0, 7, 0},
    {800, 82, 128, 693, -1, -1, 690, -1, 164, -1, 1, 0, 0, 9999, 3, {0}, 0, 60, 0, 80, 1200, 500, 0, 0, 0, 0, 0, 3, 0, 0, 6, 15, 0, 0, 7, 0},
    {202, 39, 120, 711, -1, -1, 680, 681, -1, -1, 2, 0, 0, 10, 1, {0, 0, 1}, 45, 20, 0, 83, 1000, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 12, 0, 0, 39, 5},
    {250, 43, 250, 711, -1, -1, 680, 681, -1, -1, 12, 0, 25, 120, 3, {0}, 45, 120, 0, 2000, 8000, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0.4f, 7.5f, 0, 0, 39, 10},
    {300, 84, 64, 782, -1, -1, 683, -1, 158, -1, 3, 0, 0, 16, 2, {}, 50, 10, 0, 999, 1200, 0, 0, 0, 240, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {303, 86, 96, 789, -1, -1, 683, -1, 165, 200, 6, 0, 0, 16, 1, {}, 40, 15, 0, 90, 700, 0, 0, 0, 255, 0, 0, 3, 0, 0.5f, 0, 16, 50, 4, 0, 0},
    {306, 84, 64, 791, -1, -1, 683, -1, 167, -1, 8, 307, 0, 1, 3, {}, 20, 30, 0, 80, 1200, 0, 0, 0, 240, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {307, -1, 64, 792, -1, -1, 683, -1, -1, -1, 3, 0, 0, 5, 1, {}, 4, 90, 0, 999, 1200, 0, 0, 0, 240, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {314, 84, 64, 812, -1, -1, 683, -1, 179, -1, 10, 0, 0, 4000, 2, {}, 50, 60, 0, 700, 700, 0, 0, 0, 240, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0},
    {311, 84, 96, 700, -1, -1, 683, -1, 118, 200, 4, 0, 0, 40, 3, {}, 60, 100, 0, 999, 2400, 0, 0, 45, 240, 0, 0, 1, 0, 0.06f, 1, 6, 50, 4, 0, 0},
    {400, 89, 96, 785, -1, -1, 684, -1, -1, 200, 4, 0, 0, 24, 2, {}, 60, 80, 0, 300, 3000, 0, 1, 45, 15, 40, 2, 1, 0.3f, 0.18f, 1, 18, 50, 4, 0, 0},
    {505, 3, 96, 746, -1, -1, 683, -1, 139, 200, 4, 0, 0, 30, 3, {}, 50, 80, 0, 300, 3500, 0, 1, 50, 32, 80, 0, 1, 0, 0.12f, 0.6f, 15, 50, 4, 0, 0},
    {508, 79, 128, 747, -1, -1, 683, -1, 140, 200, 4, 0, 0, 150, 3, {}, 80, 300, 0, 800, 6000, 0, 1, 30, 3840, 80, 0, 2, 0, 0.8f, 1, 15, 50, 4, 0, 0},
    {601, 91, 96, 806, -1, -1, 683, -1, 173, 200, 4, 0, 0, 19, 1, {}, 45, 80, 0, 70, 1000, 0, 4, 60, 15, 20, 1, 1, 0.6f, 0.13f, 1.65f, 14, 50, 4, 0, 0},
    {605, 3, 96, 809, -1, -1, 683, -1, 176, 200, 4, 0, 0, 34, 2, {}, 60, 120, 0, 300, 5500, 0, 2, 42, 15, 50, 2, 1, 0.35f, 0.1f, 1.65f, 17, 50, 4, 0, 0},
    {620, 13, 96, 699, -1, -1, 683, -1, 117, -1, 4, 0, 0, 30, 2, {}, 60, 120, 0, 200, 4000, 0, 1, 90, 15, 40, 0, 1, 40, 0.11f, 1.4f, 15, 0, 0, 0, 0},
    {802, 84, 64, 717, -1, -1, 683, -1, 122, -1, 9, 0, 0, 0, 0, {}, 0, 9999, 0, 100, 800, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {999, 91, 0, 702, -1, -1, 683, -1, 119, -1, 9, 0, 0, 0, 2, {}, 0, 0, 0, 100, 500, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 7, 0},
    {900, 74, 64, 774, 775, -1, 685, -1, 154, -1, 11, 0, 0, 0, 0, {0}, 0, 0, 0, 32767, 4000, 35, 0, 8, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 6, 0},
    {901, 74, 64, 774, 775, -1, 685, -1, 154, -1, 11, 0, 0, 0, 0, {0}, 0, 0, 0, 32767, 9000, 35, 0, 3, 0, 0, 0, 1, 0, 0, 0.5f, 0, 0, 0, 6, 0},
};

TEST_F(Weapons, RowsGivenInFull) {
  // Keeps negative entries away from the lookup and makes them null, so that "no picture" is
  // checked as strictly as a given one.
  auto sprite = [](int e) { return e < 0 ? nullptr : catalogue_sprite(e); };
  for (const full_weapon& r : full_weapons) {
    // Adds the weapon id to each failure message in this pass; without it a failed field would not
    // tell which row it belongs to.
    SCOPED_TRACE(r.id);
    const weapon_type& w = weapon_types[r.id];
    EXPECT_EQ(w.fire_sample, r.sample < 0 ? nullptr : catalogue_sample(r.sample));
    EXPECT_EQ(w.fire_volume, r.volume);
    EXPECT_EQ(w.sprite, sprite(r.sprite));
    EXPECT_EQ(w.sprite_2, sprite(r.sprite_2));
    EXPECT_EQ(w.sprite_3, sprite(r.sprite_3));
    EXPECT_EQ(w.mount_sprite, sprite(r.mount));
    EXPECT_EQ(w.mount_sprite_2, sprite(r.mount_2));
    EXPECT_EQ(w.icon, r.icon < 0 ? nullptr : catalogue_gfx_bitmap(r.icon));
    EXPECT_EQ(w.exhaust_sprite, sprite(r.exhaust));
    EXPECT_EQ(w.weapon_class, r.weapon_class);
    EXPECT_EQ(w.submunition_id, r.submunition);
    // Float fields are compared exactly here and below. That works because the expected values are
    // written as constants and not computed; a value that came out of arithmetic would need a
    // tolerance.
    EXPECT_EQ(w.ballistic_factor, r.ballistic);
    EXPECT_EQ(w.damage, r.damage);
    EXPECT_EQ(w.penetration, r.penetration);
    // The loop below indexes the weapon's belt by the expected length, so a wrong length must stop
    // the test first. This also leaves the rows after it unchecked in that run.
    ASSERT_EQ(w.belt_len, int(r.belt.size()));
    for (size_t i = 0; i < r.belt.size(); ++i) EXPECT_EQ(w.belt[i], r.belt[i]) << i;
    EXPECT_EQ(w.blast_radius, r.blast);
    EXPECT_EQ(w.fire_interval, r.interval);
    EXPECT_EQ(w.spinup_interval, r.spinup);
    EXPECT_EQ(w.lifetime, r.life);
    EXPECT_EQ(w.range, r.range);
    EXPECT_EQ(w.heat, r.heat);
    // The weight has no column because it is 1 for each row listed. A multiple gun such as 102,
    // whose weight is 2, could not be added to the table without one.
    EXPECT_EQ(w.stat_weight, 1);
    EXPECT_EQ(w.control, r.control);
    EXPECT_EQ(w.gimbal, r.gimbal);
    EXPECT_EQ(w.target_mask, r.target);
    EXPECT_EQ(w.guidance_delay, r.delay);
    EXPECT_EQ(w.seeker, r.seeker);
    EXPECT_EQ(w.hit_class_mask, r.hit_mask);
    EXPECT_EQ(w.decoy_chance, r.decoy);
    EXPECT_EQ(w.acceleration, r.acceleration);
    EXPECT_EQ(w.turn_rate, r.turn);
    EXPECT_EQ(w.speed, r.speed);
    EXPECT_EQ(w.trail_effect, r.trail);
    EXPECT_EQ(w.exhaust_kind, r.exhaust_kind);
    EXPECT_EQ(w.barrel_length, r.barrel);
    EXPECT_EQ(w.recoil, r.recoil);
  }
}

TEST_F(Weapons, TextsFromKeysAndLiterals) {
  const weapon_type& mg = weapon_types[101];
  EXPECT_STREQ(mg.name, get_text("7MM_MG_NAME"));
  EXPECT_STREQ(mg.short_name, get_text("7MM_MG_SHORTNAME"));
  EXPECT_STREQ(mg.description, get_text("7MM_MG_DESC"));
  // Repeated keys.
  EXPECT_STREQ(weapon_types[307].name, get_text("ROCKEYE_NAME"));
  EXPECT_STREQ(weapon_types[322].name, get_text("CBU52_NAME"));
  // Two ids may share one name, so a name does not identify a weapon.
  EXPECT_STREQ(weapon_types[702].name, weapon_types[701].name);
  EXPECT_STREQ(weapon_types[712].name, weapon_types[711].name);
  EXPECT_STREQ(weapon_types[704].name, get_text("REB_LASER_NAME"));
  EXPECT_STREQ(weapon_types[901].name, get_text("SAMRADAR_LONGRANGE_NAME"));

  // One record can mix sources: the name and description of 900 are fixed texts, while its short
  // name is looked up by key.
  EXPECT_STREQ(weapon_types[900].name, "SAM-Radar MR");
  EXPECT_STREQ(weapon_types[900].short_name, get_text("SAMRADAR_MEDIUMRANGE_SHORTNAME"));
  EXPECT_STREQ(weapon_types[900].description, "Mittelstrecken-SAM Radar");
  EXPECT_STREQ(weapon_types[400].short_name, "Patriot");
  // A text that was not given is null and not an empty string, so code that shows these texts has
  // to check for it.
  EXPECT_EQ(weapon_types[400].description, nullptr);
  EXPECT_STREQ(weapon_types[631].name, "SA-3 SAM");
  EXPECT_STREQ(weapon_types[250].name, "15 cm Schiffsgranate");
  EXPECT_EQ(weapon_types[250].short_name, nullptr);

  // 204 and 206: one name and description, different damage and sound.
  EXPECT_STREQ(weapon_types[204].name, "20 mm Kanone");
  EXPECT_STREQ(weapon_types[206].name, "20 mm Kanone");
  EXPECT_STREQ(weapon_types[205].name, "40 mm Kanone");
  EXPECT_STREQ(weapon_types[204].description, weapon_types[206].description);
  // The text holds ä as the single byte E4, which makes the prefix 33 + 1 + 7 = 41 bytes; in UTF-8
  // it would take two bytes and the comparison would fail. The literal is split after the escape
  // because the following "f" is itself a hex digit and would be read as part of it.
  EXPECT_EQ(std::string(weapon_types[204].description).substr(0, 41), "Die 20mm Kanone ist eine schlagkr\xe4" "ftige W");
  EXPECT_EQ(weapon_types[204].damage, 2.5f);
  EXPECT_EQ(weapon_types[206].damage, 28.0f);
  EXPECT_EQ(weapon_types[204].fire_sample, catalogue_sample(52));
  EXPECT_EQ(weapon_types[206].fire_sample, catalogue_sample(41));
}

TEST_F(Weapons, BeltsAndTheirPictures) {
  for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
    const weapon_type& w = weapon_types[id];
    if (w.weapon_class != SC_SHELL) continue;
    SCOPED_TRACE(id);
    // A shell needs at least one belt entry, since the shot number is taken modulo the length and
    // a length of 0 would divide by zero.
    ASSERT_GE(w.belt_len, 1);
    ASSERT_LE(w.belt_len, MAX_BELT);
    for (int i = 0; i < w.belt_len; ++i) {
      const int kind = w.belt[i];
      ASSERT_GE(kind, 0);
      // The kind is used as an index into three pictures just below, so a bad one has to end the
      // test before that.
      ASSERT_LE(kind, 2);
      const BITMAP* pictures[3] = {w.sprite, w.sprite_2, w.sprite_3};
      // Only the kinds present in the belt need a picture. Row 720 has the belt {2, 2}, so it
      // passes with sprite_3 set and sprite_2 missing.
      EXPECT_NE(pictures[kind], nullptr) << "kind " << kind;
    }
  }
  // A belt of three gives kinds 0, 0, 1, 0, 0 to shots 0 to 4.
  const weapon_type& cannon = weapon_types[111];
  ASSERT_EQ(cannon.belt_len, 3);
  const int want[5] = {0, 0, 1, 0, 0};
  // The belt starts over when it runs out: shots 3 and 4 give 3 % 3 = 0 and 4 % 3 = 1, the first
  // two entries again.
  for (int shot = 0; shot < 5; ++shot) EXPECT_EQ(cannon.belt[shot % cannon.belt_len], want[shot]);
  EXPECT_EQ(weapon_types[105].belt_len, 5);
  EXPECT_EQ(weapon_types[105].belt[4], AMMO_SYSTEMS);
}

TEST_F(Weapons, GunFamilies) {
  // The twin, triple and quad forms of a gun.
  const struct {
    int single, multiple, barrels;
  } forms[] = {{101, 102, 2}, {101, 103, 3}, {101, 104, 4}, {105, 106, 2}, {105, 107, 3}, {105, 108, 4},
               {109, 110, 2}, {111, 112, 2}, {111, 113, 4}, {114, 115, 2}, {116, 117, 2}, {118, 119, 2}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.multiple);
    const weapon_type& s = weapon_types[f.single];
    const weapon_type& m = weapon_types[f.multiple];
    // The product may be rounded differently from the stored value, hence the comparison with a
    // small tolerance. For 101 and 102 it is 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(m.damage, s.damage * f.barrels);
    EXPECT_EQ(m.stat_weight, f.barrels);
    EXPECT_EQ(m.fire_interval, s.fire_interval);
    EXPECT_EQ(m.lifetime, s.lifetime);
    EXPECT_EQ(m.range, s.range);
    EXPECT_EQ(m.speed, s.speed);
    // Damage, weight and heat grow with the barrels, while interval, lifetime, range and speed
    // stay those of the single gun. Gun 118 has heat 200, so its twin 119 needs 400, just the
    // upper limit checked below.
    EXPECT_EQ(m.heat, s.heat * f.barrels);
  }
  for (int id = 101; id <= 128; ++id) {
    const weapon_type& w = weapon_types[id];
    SCOPED_TRACE(id);
    EXPECT_GE(w.lifetime, 33);
    EXPECT_LE(w.lifetime, 68);
    EXPECT_GE(w.heat, 25);
    EXPECT_LE(w.heat, 400);
    EXPECT_GE(w.turn_rate, 0);
    EXPECT_LE(w.turn_rate, 6);
    // These four ids need a barrel_length of 30; the other guns in the range have 6 or 7, which
    // the branch below checks.
    const bool big = id == 118 || id == 119 || id == 120 || id == 128;
    EXPECT_EQ(w.barrel_length, big ? 30 : w.barrel_length);
    if (!big) {
      EXPECT_TRUE(w.barrel_length == 6 || w.barrel_length == 7);
    }
    // A mask of 3 belongs to 114-120, 124-126 and 128, and the rest keep 1. Note that 127 is not
    // among them: 118 gives 3, 121 gives 1.
    const bool calibre_27_or_more = (id >= 114 && id <= 120) || id == 124 || id == 125 || id == 126 || id == 128;
    EXPECT_EQ(w.hit_class_mask, calibre_27_or_more ? 3 : 1);
    // Three cases by id: 121-124 give 12, 125-127 give -1, and the others, 128 included, give 0.
    // The value -1 is a setting distinct from 0 and is also required of the 700 guns below.
    const int spin = id >= 121 && id <= 124 ? 12 : (id >= 125 && id <= 127 ? -1 : 0);
    EXPECT_EQ(w.spinup_interval, spin);
  }
  for (int id : {700, 701, 702, 703, 704, 710, 711, 712, 713, 720}) {
    const weapon_type& w = weapon_types[id];
    EXPECT_EQ(w.penetration, 3) << id;
    EXPECT_EQ(w.belt_len, 2) << id;
    EXPECT_EQ(w.spinup_interval, -1) << id;
    EXPECT_GE(w.heat, 100) << id;
    EXPECT_LE(w.heat, 200) << id;
  }
}

TEST_F(Weapons, BombRocketAndMissileFamilies) {
  for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
    const weapon_type& w = weapon_types[id];
    SCOPED_TRACE(id);
    // Weapons of classes without a case here pass through unchecked, so a new family needs a case
    // of its own.
    switch (w.weapon_class) {
      case SC_FREEFALL:
        EXPECT_EQ(w.speed, 0);
        EXPECT_EQ(w.target_mask, OB_GROUND_ALL);
        EXPECT_EQ(w.range, 1200);
        EXPECT_TRUE(w.lifetime == 999 || w.lifetime == 9999);
        // Read from left to right: 302 and 307 need 2, 322 needs 1, and other free-fall weapons
        // need 3, as row 300 has.
        EXPECT_EQ(w.hit_class_mask, id == 302 || id == 307 ? 2 : id == 322 ? 1 : 3);
        break;
      case SC_UNGUIDED: {
        EXPECT_EQ(w.control, CONTROL_UNGUIDED);
        EXPECT_EQ(w.target_mask, OB_ALL);
        EXPECT_GE(w.acceleration, 0.1f);
        EXPECT_LE(w.acceleration, 0.6f);
        const bool light = id == 305 || id == 316 || (id >= 323 && id <= 325);
        if (id == 312 || id == 313) {
          EXPECT_EQ(w.exhaust_kind, 0);
          EXPECT_EQ(w.trail_effect, 0);
          EXPECT_EQ(w.exhaust_sprite, nullptr);
        } else {
          EXPECT_EQ(w.exhaust_kind, 4);
          EXPECT_EQ(w.exhaust_sprite, catalogue_sprite(light ? 201 : 200));
          // 326 is a mixed case: it takes trail 53 like the light rockets but keeps exhaust
          // picture 200, because it is not counted as light above.
          EXPECT_EQ(w.trail_effect, light || id == 326 ? 53 : 50);
        }
        break;
      }
      case SC_HOMING:
        EXPECT_GE(w.gimbal, 30);
        EXPECT_LE(w.gimbal, 90);
        EXPECT_GE(w.guidance_delay, 0);
        EXPECT_LE(w.guidance_delay, 100);
        // The decoy range applies only to weapons with a seeker. Row 505 has none and a decoy
        // chance of 0, which would fail the lower limit.
        if (w.seeker != SEEKER_NONE) {
          EXPECT_GE(w.decoy_chance, 0.2f);
          EXPECT_LE(w.decoy_chance, 0.6f);
        }
        // The limits are inclusive and are reached: row 311 has acceleration 0.06 and speed 6, row
        // 508 has acceleration 0.8. Tuning a weapon past them means moving the limit here too.
        EXPECT_GE(w.acceleration, 0.06f);
        EXPECT_LE(w.acceleration, 0.8f);
        EXPECT_GE(w.turn_rate, 0.6f);
        EXPECT_LE(w.turn_rate, 2.4f);
        EXPECT_GE(w.speed, 6);
        EXPECT_LE(w.speed, 19);
        // These two have no exhaust and no trail, as row 620 shows, so the common values in the
        // other branch must not be asked of them.
        if (id == 620 || id == 621) {
          EXPECT_EQ(w.exhaust_kind, 0);
          EXPECT_EQ(w.trail_effect, 0);
        } else {
          EXPECT_EQ(w.exhaust_kind, 4);
          EXPECT_EQ(w.trail_effect, 50);
          EXPECT_EQ(w.exhaust_sprite, catalogue_sprite(200));
        }
        // Within 600-639 only 630 and 631 may have another target mask. Ids in this range that are
        // not homing weapons never get here.
        if (id >= 600 && id <= 639 && id != 630 && id != 631) {
          EXPECT_EQ(w.target_mask, OB_AIR_ALL);
        }
        if (id >= 500 && id <= 504) {
          EXPECT_TRUE(w.target_mask == OB_GROUND || w.target_mask == OB_GROUND_ALL);
        }
        if (id >= 505 && id <= 507) {
          EXPECT_EQ(w.target_mask, OB_GROUND_RADAR);
        }
        break;
    }
  }
  EXPECT_EQ(weapon_types[321].submunition_id, 322);
  EXPECT_EQ(weapon_types[306].submunition_id, 307);
  EXPECT_EQ(weapon_types[322].fire_sample, nullptr);
  // A missing icon is allowed for a weapon that no unit type offers; the next test demands icons
  // only for the offered ones.
  EXPECT_EQ(weapon_types[322].icon, nullptr);
  EXPECT_EQ(weapon_types[252].ballistic_factor, 25.0f);
}

TEST_F(Weapons, EverySelectableWeaponHasAnIcon) {
  // The empty choice is put in by hand, so it needs an icon and is part of the count below even if
  // no unit lists it.
  std::set<int> offered = {WEAPON_EMPTY};
  for (int id = 0; id < 1000; ++id) {
    const unit_type& t = unit_types[id];
    // Each list ends at the first id of 0 or when its array is full, so the index limit must be
    // tested before the entry is read. An id placed after a 0 would not be seen.
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf1_options[i]; ++i) offered.insert(t.pf1_options[i]);
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf2_options[i]; ++i) offered.insert(t.pf2_options[i]);
    for (int i = 0; i < MAX_HARDPOINTS && t.hardpoints[i].weapon_id; ++i) offered.insert(t.hardpoints[i].weapon_id);
  }
  // The set drops repeats, so this counts distinct weapons over all unit types and not options. It
  // changes when a unit type is the first to offer a weapon or the last to drop it.
  EXPECT_EQ(offered.size(), 100u);
  for (int id : offered) EXPECT_NE(weapon_types[id].icon, nullptr) << id;

  // Icons lie in 89-183, and the entries fixed for one weapon are not given to another.
  const std::set<int> fixed = {117, 118, 119, 122, 125, 137, 139, 140, 146, 154, 158, 164, 165, 167, 173, 176, 179};
  // There are 19 owners for 17 icons because 101, 900 and 901 share icon 154. The loop only asks
  // that a fixed icon goes to one of the owners; which owner has which icon is settled by the rows
  // given in full.
  const std::set<int> fixed_owners = {620, 311, 999, 802, 121, 118, 505, 508, 720, 101, 900, 901, 300, 800, 303, 306, 601, 605, 314};
  for (const media::weapon_media& m : media::weapon_media_table) {
    if (m.icon < 0) continue;
    EXPECT_GE(m.icon, 89) << m.id;
    EXPECT_LE(m.icon, 183) << m.id;
    if (fixed.count(m.icon)) {
      EXPECT_TRUE(fixed_owners.count(m.id)) << m.id;
    }
  }
}

TEST_F(Weapons, NameTablesAndTheirCheckedLookups) {
  EXPECT_STREQ(weapon_class_names[SC_SHELL], get_text("SC_SHELL"));
  EXPECT_STREQ(weapon_class_names[SC_SPECIAL], get_text("SC_SPECIAL"));
  EXPECT_STREQ(control_names[CONTROL_SELF_REAR_ASPECT], get_text("CONTROL_SELF_REAR_ASPECT"));
  EXPECT_STREQ(target_names[3], get_text("OB_AIR"));
  // This table is indexed by the target mask itself and not by a running number, so it has gaps: 3
  // and 240 have texts, 5 is null.
  EXPECT_STREQ(target_names[240], get_text("OB_GROUND_ALL"));
  EXPECT_STREQ(target_names[0], get_text("OB_NOTHING"));
  EXPECT_EQ(target_names[5], nullptr);
  EXPECT_STREQ(armor_names[ARMOR_HEAVY], get_text("ARMOR_HEAVY"));
  EXPECT_STREQ(role_names[ROLE_DEFENDER], get_text("ROLE_DEFENDER"));
  EXPECT_STREQ(role_names[ROLE_GROUNDPOUND], get_text("ROLE_GROUNDPOUND"));
  EXPECT_EQ(role_names[0], nullptr);

  // Outside a table, or an entry without text: the empty text.
  const struct {
    // A function pointer lets the five lookups share one list and one loop.
    const char* (*lookup)(int);
    int index;
  } empty[] = {{weapon_class_name, 0},   {weapon_class_name, 10}, {weapon_class_name, 12},
               {weapon_class_name, 13},  {weapon_class_name, -1}, {control_name, 5},
               {target_name, 5},         {target_name, 3840},     {target_name, 256},
               {target_name, -1},        {armor_name, 4},         {role_name, 0},
               {role_name, 6}};
  // Some of these indexes occur in real rows: classes 10 and 12 in 314 and 250, target mask 3840
  // in 508. Their lookups must give an empty text and not null, so that callers can print the
  // result as it is.
  for (const auto& e : empty) EXPECT_STREQ(e.lookup(e.index), "") << e.index;
  EXPECT_STREQ(target_name(weapon_types[601].target_mask), get_text("OB_AIR_ALL"));
  EXPECT_STREQ(weapon_class_name(SC_HOMING), get_text("SC_HOMING"));
  EXPECT_STREQ(armor_name(2), get_text("ARMOR_MEDIUM"));
  EXPECT_STREQ(role_name(3), get_text("ROLE_SUPERIORITY"));
  EXPECT_STREQ(control_name(0), get_text("CONTROL_UNGUIDED"));
}

// The generated language files must hold every key the catalogue looks up.
TEST_F(Weapons, EveryCatalogueTextIsInTheLanguageFile) {
  // Being a std::string, it makes the comparisons below go by content; two plain char pointers
  // would be compared by address.
  const std::string missing = "<STRING_NOT_FOUND>";
  for (int id = 0; id < WEAPON_TYPE_COUNT; ++id) {
    const weapon_type& w = weapon_types[id];
    if (!w.weapon_class) continue;
    for (const char* text : {w.name, w.short_name, w.description}) {
      // Texts may be null, as the description of 400 is, and a null pointer must not be compared
      // with a std::string.
      if (text) {
        EXPECT_NE(text, missing) << "weapon " << id;
      }
    }
  }
  for (int id = 0; id < 1000; ++id) {
    const unit_type& t = unit_types[id];
    if (!t.unit_class) continue;
    for (const char* text : {t.name, t.short_name, t.description}) EXPECT_NE(text, missing) << "unit type " << id;
  }
  for (int c = 1; c <= 9; ++c) EXPECT_NE(weapon_class_name(c), missing) << c;
  // These are masks that should have a text. Only the marker for a missing key is refused here, so
  // an empty text would pass.
  for (int m : {0, 3, 4, 15, 32, 64, 128, 240, 255}) EXPECT_NE(target_name(m), missing) << m;
}

TEST(WeaponMedia, EntriesLieInTheRangesOfTheirUse) {
  // The sounds of the rows given in full, together with 41 and 52, which 206 and 204 use. The free
  // roles are added next, and a weapon may use no sound outside the two groups.
  std::set<int> sounds = {3, 13, 39, 40, 41, 43, 49, 52, 64, 74, 79, 82, 84, 86, 89, 91};
  for (const media::sample_role& r : media::free_sample_roles) sounds.insert(r.entry);
  EXPECT_EQ(std::size(media::free_sample_roles), 18u);
  // The gap between the two ranges, 678-692, holds the mount pictures, so a mount entered as a
  // projectile fails here and a projectile entered as a mount fails below.
  auto projectile = [](int e) { return (e >= 655 && e <= 677) || (e >= 693 && e <= 816); };
  for (const media::weapon_media& m : media::weapon_media_table) {
    SCOPED_TRACE(m.id);
    if (m.fire_sample >= 0) {
      EXPECT_TRUE(sounds.count(m.fire_sample)) << m.fire_sample;
    }
    for (int e : {m.sprite, m.sprite_2, m.sprite_3}) {
      if (e >= 0) {
        EXPECT_TRUE(projectile(e)) << e;
        // Both entries lie inside the second projectile range, so the range check alone would let
        // them through.
        EXPECT_TRUE(e != 715 && e != 716) << "flare frames";
      }
    }
    for (int e : {m.mount_sprite, m.mount_sprite_2}) {
      if (e >= 0) {
        // 691 lies within the mount range but is not accepted as a mount picture.
        EXPECT_TRUE(e >= 678 && e <= 692 && e != 691) << e;
      }
    }
    EXPECT_TRUE(m.exhaust_sprite == media::NONE || m.exhaust_sprite == 200 || m.exhaust_sprite == 201);
  }
}
