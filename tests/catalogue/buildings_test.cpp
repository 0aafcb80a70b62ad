// Buildings, defences and ships against their table, on a fixture sprites file and on the
// generated one.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace {

// An in-memory sprites file whose every picture is w x h, entry 6 odd-sized.
struct fixture_sprites {
  std::vector<DATAFILE> entries;
  fixture_sprites() {
    entries.resize(818);
    for (int i = 0; i < 817; i++) {
      int w = i == 6 ? 301 : 64, h = i == 6 ? 41 : 32;
      entries[i] = DATAFILE{create_bitmap(w, h), DAT_BITMAP, w * h * 2, nullptr};
    }
    entries[817] = DATAFILE{nullptr, DAT_END, 0, nullptr};
  }
  ~fixture_sprites() {
    for (int i = 0; i < 817; i++) destroy_bitmap((BITMAP*)entries[i].dat);
  }
};

TEST(Buildings, RowsOfTheTable) {
  fixture_sprites sprites;
  catalogue_use_datafiles(nullptr, sprites.entries.data(), nullptr);
  setup_building_specs();

  const unit_type& strip = unit_types[1114];
  EXPECT_EQ(strip.sprite, (BITMAP*)sprites.entries[6].dat);
  EXPECT_EQ(strip.wreck_sprite, (BITMAP*)sprites.entries[7].dat);
  EXPECT_EQ(strip.centre_dx, 150.0f);  // half of 301, toward zero
  EXPECT_EQ(strip.centre_dy, 20.0f);
  EXPECT_EQ(strip.base_kind, 1);
  EXPECT_EQ(strip.pad_x, 0.0f);
  EXPECT_EQ(strip.pad_y, -30.0f);
  EXPECT_EQ(strip.pad_w, 301.0f);
  EXPECT_EQ(strip.pad_h, 71.0f);
  EXPECT_EQ(strip.pad_surface_y, -10.0f);
  EXPECT_EQ(unit_types[1200].pad_x, 100.0f);
  EXPECT_EQ(unit_types[1200].pad_w, 200.0f);
  EXPECT_EQ(unit_types[1200].pad_surface_y, -4.0f);
  EXPECT_EQ(unit_types[1200].armour, ARMOR_MEDIUM);

  // Record 44: the 57 mm key, but the emplacement's picture and its two machine guns.
  const unit_type& t44 = unit_types[44];
  EXPECT_EQ(t44.sprite, (BITMAP*)sprites.entries[8].dat);
  ASSERT_EQ(t44.turret_count, 2);
  EXPECT_EQ(t44.turrets[0].weapon, &weapon_types[101]);
  EXPECT_EQ(t44.turrets[1].x, 46.0f);
  EXPECT_EQ(t44.turrets[1].angle_min, 10);
  EXPECT_EQ(t44.turrets[0].mode, 1);

  for (int id : {1201, 1304, 1404}) {
    const unit_type& pad = unit_types[id];
    EXPECT_EQ(pad.base_kind, 2) << id;
    EXPECT_EQ(pad.pad_x + pad.pad_y + pad.pad_w + pad.pad_h + pad.pad_surface_y, 0.0f) << id;
  }
  // The old records are never placed.
  for (int id : {32, 33, 36, 37, 43, 44, 45, 54, 55}) {
    EXPECT_EQ(unit_types[id].placement_kind, 0) << id;
    EXPECT_EQ(unit_types[id].generation_mask, 0u) << id;
    EXPECT_EQ(unit_types[id].side_mask, 0u) << id;
    EXPECT_NE(unit_types[id].unit_class, 0) << id;
  }
  // Launchers salvo, radars carry their beams.
  EXPECT_EQ(unit_types[1205].turrets[0].burst, 4);
  EXPECT_EQ(unit_types[1205].turrets[0].burst_pause, 800);
  EXPECT_EQ(unit_types[1306].turrets[0].weapon, &weapon_types[901]);
  EXPECT_EQ(unit_types[1407].turrets[0].weapon, &weapon_types[900]);
  EXPECT_EQ(unit_types[1210].wreck_sprite, unit_types[1210].sprite);

  // The ships are complete.
  const unit_type &bismarck = unit_types[1600], &hood = unit_types[1602];
  EXPECT_EQ(bismarck.turret_count, 17);
  EXPECT_EQ(hood.turret_count, 14);
  EXPECT_STREQ(bismarck.short_name, "DKM Bismarck");
  EXPECT_EQ(bismarck.draught, 20.0f);
  EXPECT_EQ(hood.draught, 24.0f);
  EXPECT_EQ(hood.unit_class, UNIT_SHIP);
  EXPECT_EQ(hood.hit_class, 2);
  EXPECT_EQ(hood.placement_kind, 66);
  EXPECT_EQ(bismarck.turrets[16].weapon, &weapon_types[250]);
  EXPECT_EQ(hood.turrets[9].y, 301.0f);
  EXPECT_EQ(bismarck.wreck_sprite, nullptr);  // the ships leave no wreck picture
  EXPECT_EQ(hood.wreck_sprite, nullptr);
  // Filling twice does not add turrets.
  setup_building_specs();
  EXPECT_EQ(unit_types[1600].turret_count, 17);
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
}

// On the generated pictures: every turret sits on a solid pixel of its picture, and the
// helipads and airstrips are as wide as their landing zones say.
TEST(Buildings, TurretsSitOnTheirPictures) {
  std::string path = std::string(KESTRUM_CONTENT_DIR) + "/sprites.dat";
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  DATAFILE* sprites = load_datafile(path.c_str());
  packfile_password(nullptr);
  ASSERT_NE(sprites, nullptr) << path;
  int count = 0;
  while (sprites[count].type != DAT_END) count++;
  if (count < 654) {
    unload_datafile(sprites);
    GTEST_SKIP() << "sprites.dat is not drawn yet";
  }
  catalogue_use_datafiles(nullptr, sprites, nullptr);
  setup_building_specs();
  for (int id = 0; id < UNIT_TYPE_COUNT; id++) {
    const unit_type& t = unit_types[id];
    // The ships' rows put some turrets far below their hulls; no level places a ship.
    if (!(t.unit_class & (UNIT_RADAR | UNIT_DEFENSE | UNIT_GROUND))) continue;
    ASSERT_NE(t.sprite, nullptr) << id;
    for (int i = 0; i < t.turret_count; i++) {
      int x = int(t.turrets[i].x), y = int(t.turrets[i].y);
      ASSERT_TRUE(x >= 0 && y >= 0 && x < t.sprite->w && y < t.sprite->h) << id << " turret " << i;
      EXPECT_NE(getpixel(t.sprite, x, y), bitmap_mask_color(t.sprite)) << id << " turret " << i;
    }
    if (t.base_kind == 1) {
      EXPECT_LE(t.pad_x + t.pad_w, float(t.sprite->w)) << id;
    }
  }
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  unload_datafile(sprites);
}

}  // namespace
