// What start-up does with the catalogue: the data-file check, the weapon choices with their
// fallbacks, and the shield pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/fixture.h"
#include "gen/content.h"
#include "services/log.h"
#include "services/temp_dir.h"

using namespace catalogue_test;

TEST(DatafileCheck, CompleteFilesPass) {
  datafiles files;
  files.use();
  datafile_fault fault;
  EXPECT_TRUE(catalogue_check_datafiles(&fault));
  EXPECT_TRUE(catalogue_check_datafiles(nullptr));
}

TEST(DatafileCheck, NamesTheFirstMissingOrWrongEntry) {
  const struct {
    const char* what;
    void (*spoil)(datafiles&);
    const char* file;
    int entry;
    const char* need;
  } cases[] = {
      // Craft pictures end at 650, the decoys' flare frames come next.
      {"sprites.dat cut after 700", [](datafiles& f) { f.sprites.truncate(700); }, "sprites.dat", 715, "bitmap"},
      // The first row in catalogue order whose frame is past the cut: 600, frame 644.
      {"sprites.dat cut after 640", [](datafiles& f) { f.sprites.truncate(640); }, "sprites.dat", 644, "bitmap"},
      {"a craft frame of the wrong kind", [](datafiles& f) { f.sprites.make_wrong_kind(388); }, "sprites.dat", 388, "bitmap"},
      {"a ship picture of the wrong kind", [](datafiles& f) { f.sprites.make_wrong_kind(652); }, "sprites.dat", 652, "bitmap"},
      {"a building wreck of the wrong kind", [](datafiles& f) { f.sprites.make_wrong_kind(61); }, "sprites.dat", 61, "bitmap"},
      {"an icon of the wrong kind", [](datafiles& f) { f.gfx.make_wrong_kind(154); }, "gfx.dat", 154, "bitmap"},
      {"gfx.dat without icons", [](datafiles& f) { f.gfx.truncate(89); }, "gfx.dat", 154, "bitmap"},
      {"a helicopter sound of the wrong kind", [](datafiles& f) { f.sfx.make_wrong_kind(88); }, "sfx.dat", 88, "sample"},
      {"sfx.dat cut short", [](datafiles& f) { f.sfx.truncate(50); }, "sfx.dat", 87, "sample"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    datafiles files;
    c.spoil(files);
    files.use();
    datafile_fault fault;
    EXPECT_FALSE(catalogue_check_datafiles(&fault));
    EXPECT_EQ(fault.file, c.file);
    EXPECT_EQ(fault.entry, c.entry);
    EXPECT_EQ(fault.need, c.need);
    EXPECT_FALSE(fault.user.empty());
  }
}

TEST(DatafileCheck, NoFilesFailsAndLookupsGiveNothing) {
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  datafile_fault fault;
  EXPECT_FALSE(catalogue_check_datafiles(&fault));
  EXPECT_EQ(catalogue_sprite(0), nullptr);
  EXPECT_EQ(catalogue_sample(2), nullptr);

  datafiles files;
  files.use();
  EXPECT_EQ(catalogue_sprite(-1), nullptr);
  EXPECT_EQ(catalogue_sprite(SPRITE_ENTRIES), nullptr);
  EXPECT_EQ(catalogue_sample(0) != nullptr, true);
  EXPECT_EQ(catalogue_gfx_bitmap(195) != nullptr, true);
  EXPECT_FALSE(catalogue_entry_ok(files.sfx.get(), 3, DAT_BITMAP));
}

// A file the tests can fill with datafile entries of their own choice, to show the check
// reads what the game library loads.
TEST(DatafileCheck, WorksOnAFileWrittenAndLoadedByTheLibrary) {
  // Entries as the content generator writes them: magenta bitmaps and short samples.
  gen::DataFile gfx, sprites, sfx;
  for (int i = 0; i < GFX_ENTRIES; ++i) gfx.push_back(gen::bitmap_object("G" + std::to_string(i), gen::Image(2, 2)));
  for (int i = 0; i < SPRITE_ENTRIES; ++i)
    sprites.push_back(gen::bitmap_object("S" + std::to_string(i), gen::Image(2, 2)));
  gen::Sample s;
  s.data.assign(8, 0);
  for (int i = 0; i < SFX_ENTRIES; ++i) sfx.push_back(gen::sample_object("X" + std::to_string(i), s));
  sfx[40] = gen::data_object("X40", "not a sample");
  const std::string dir = ::testing::TempDir();
  ASSERT_TRUE(gen::write_datafile(dir + "cat_gfx.dat", gfx, nullptr));
  ASSERT_TRUE(gen::write_datafile(dir + "cat_sprites.dat", sprites, nullptr));
  ASSERT_TRUE(gen::write_datafile(dir + "cat_sfx.dat", sfx, nullptr));
  DATAFILE* g = load_datafile((dir + "cat_gfx.dat").c_str());
  DATAFILE* p = load_datafile((dir + "cat_sprites.dat").c_str());
  DATAFILE* x = load_datafile((dir + "cat_sfx.dat").c_str());
  ASSERT_TRUE(g && p && x);
  catalogue_use_datafiles(g, p, x);
  datafile_fault fault;
  EXPECT_FALSE(catalogue_check_datafiles(&fault));
  EXPECT_EQ(fault.file, "sfx.dat");
  EXPECT_EQ(fault.entry, 40);
  EXPECT_EQ(fault.need, "sample");
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  unload_datafile(g);
  unload_datafile(p);
  unload_datafile(x);
}

namespace {

class WeaponChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_catalogue(files);
    build_plane_list();
  }
  void TearDown() override { set_config_data("", 0); }
  static void config(const char* text) { set_config_data(text, int(std::strlen(text))); }
  static int index_of(int type) {
    for (int i = 0; i < plane_count; ++i)
      if (plane_list[i] == type) return i;
    return -1;
  }
  datafiles files;
};

}  // namespace

TEST_F(WeaponChoices, DefaultsOfTheDefaultCraft) {
  config("");
  int32_t plane = 27;  // 213 G2_BF109G
  weapon_choice c = read_weapon_choices(1, plane);
  EXPECT_EQ(plane, 27);
  EXPECT_EQ(c.pf1, 111);
  EXPECT_EQ(c.pf2, 106);
  EXPECT_EQ(c.sf1, 999);  // EMPTY default: 999
  EXPECT_EQ(c.sf2, 999);
  plane = 59;  // 253 G2_P47D
  c = read_weapon_choices(2, plane);
  EXPECT_EQ(c.pf1, 108);
  EXPECT_EQ(c.pf2, 108);
  EXPECT_EQ(c.sf1, 309);
  EXPECT_EQ(c.sf2, 309);
}

TEST_F(WeaponChoices, ConfiguredIdsAndTheirFallbacks) {
  config(
      "[PLAYERS]\n"
      "PL1_Primary_1 = 112\n"   // a filled weapon: taken
      "PL1_Primary_2 = 1500\n"  // outside the table: default
      "PL1_Secondary_1 = 150\n" // an unfilled record: default
      "PL1_Secondary_2 = -3\n"  // negative: default
      "PL2_Primary_1 = 999\n"   // EMPTY is a weapon
      "PL2_Primary_2 = 101\n"   // the craft has no default here: 999, key unread
      "PL2_Secondary_1 = 802\n");
  int32_t plane = index_of(253);
  weapon_choice c = read_weapon_choices(1, plane);
  EXPECT_EQ(c.pf1, 112);
  EXPECT_EQ(c.pf2, 108);
  EXPECT_EQ(c.sf1, 309);
  EXPECT_EQ(c.sf2, 309);
  plane = index_of(210);  // defaults 112, 102, 309, 999
  c = read_weapon_choices(2, plane);
  EXPECT_EQ(c.pf1, 999);
  EXPECT_EQ(c.pf2, 101);
  EXPECT_EQ(c.sf1, 802);
  EXPECT_EQ(c.sf2, 999);
  plane = index_of(229);  // only a primary 1 default
  c = read_weapon_choices(2, plane);
  EXPECT_EQ(c.pf2, 999);
  EXPECT_EQ(c.sf1, 999);
}

TEST_F(WeaponChoices, CraftIndexOutsideTheListBecomesTheFirst) {
  config("[PLAYERS]\nPL1_Primary_1 = 102\n");
  for (int32_t bad : {-1, 155, 100000}) {
    int32_t plane = bad;
    const weapon_choice c = read_weapon_choices(1, plane);
    EXPECT_EQ(plane, 0) << bad;
    EXPECT_EQ(c.pf1, 102) << bad;  // 100 G1_DH2 carries a primary 1 default
    EXPECT_EQ(c.pf2, 999) << bad;
  }
}

// A weapon id or craft index replaced on reading is logged, one line each; valid ones are not.
TEST_F(WeaponChoices, RepairedChoicesAreLoggedOneLineEach) {
  temp_dir dir;
  log_open("test.log");
  config(
      "[PLAYERS]\nPL1_Primary_1 = 112\nPL1_Primary_2 = 1500\nPL1_Secondary_1 = 150\nPL1_Secondary_2 = -3\n"
      "PL2_Primary_1 = 999\nPL2_Secondary_1 = 802\n");
  int32_t plane = index_of(253);  // defaults 108, 108, 309, 309
  read_weapon_choices(1, plane);
  plane = index_of(210);
  read_weapon_choices(2, plane);
  plane = 100000;
  read_weapon_choices(2, plane);
  EXPECT_EQ(read_lines("test.log"),
            (std::vector<std::string>{"- PL1_Primary_2 1500 is not known, taking 108",
                                      "- PL1_Secondary_1 150 is not known, taking 309",
                                      "- PL1_Secondary_2 -3 is not known, taking 309",
                                      "- Player_2_Plane 100000 is not known, taking 0"}));
  log_open("log.txt");
}

TEST(ShieldOverlays, BlueCopyWithAWhiteFringe) {
  datafiles files;
  // The X-wing's frame: one grey pixel pair in the middle of an 8 x 8 picture.
  BITMAP* frame = static_cast<BITMAP*>(files.sprites.get()[644].dat);
  putpixel(frame, 3, 3, makecol(200, 200, 200));
  putpixel(frame, 4, 3, makecol(200, 200, 200));
  fill_catalogue(files);
  build_shield_overlays();

  const unit_type& xwing = unit_types[600];
  ASSERT_NE(xwing.shield_overlay, nullptr);
  BITMAP* o = xwing.shield_overlay;
  EXPECT_EQ(o->w, 8);
  EXPECT_EQ(o->h, 8);
  const int mask = bitmap_mask_color(o);
  const int white = makecol(255, 255, 255);
  // Tint: L = 0.3 r + 0.6 g + 0.1 b of the stored pixel.
  const int c = getpixel(frame, 3, 3);
  const float l = 0.3f * getr(c) + 0.6f * getg(c) + 0.1f * getb(c);
  EXPECT_EQ(getpixel(o, 3, 3), makecol(int(l / 256 * 120), int(l / 256 * 120), int(l / 256 * 255)));
  // Fringe: pixels with both craft pixels within two pixels.
  EXPECT_EQ(getpixel(o, 2, 1), white);
  EXPECT_EQ(getpixel(o, 5, 5), white);
  EXPECT_EQ(getpixel(o, 3, 5), white);
  // One craft pixel in reach is not enough; farther away stays clear.
  EXPECT_EQ(getpixel(o, 1, 3), mask);
  EXPECT_EQ(getpixel(o, 6, 3), mask);
  EXPECT_EQ(getpixel(o, 0, 3), mask);
  EXPECT_EQ(getpixel(o, 3, 6), mask);

  // Craft without a shield get none; the large shield craft do.
  EXPECT_EQ(unit_types[210].shield_overlay, nullptr);
  EXPECT_EQ(unit_types[610].shield_overlay, nullptr);
  EXPECT_NE(unit_types[651].shield_overlay, nullptr);
  EXPECT_NE(unit_types[620].shield_overlay, nullptr);
  for (int id = 0; id < 1000; ++id) {
    if (unit_types[id].shield_overlay) {
      destroy_bitmap(unit_types[id].shield_overlay);
      unit_types[id].shield_overlay = nullptr;
    }
  }
}

// The content generator's data files hold every entry the catalogue names, of its kind.
TEST(DatafileCheck, GeneratedContentHasEveryCatalogueEntry) {
  const std::string dir = KESTRUM_CONTENT_DIR;
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  DATAFILE* g = load_datafile((dir + "/gfx.dat").c_str());
  DATAFILE* p = load_datafile((dir + "/sprites.dat").c_str());
  DATAFILE* x = load_datafile((dir + "/sfx.dat").c_str());
  packfile_password(nullptr);
  const bool drawn = p && p[0].type != DAT_END;
  if (g && p && x && drawn) {
    catalogue_use_datafiles(g, p, x);
    datafile_fault fault;
    EXPECT_TRUE(catalogue_check_datafiles(&fault))
        << fault.file << " entry " << fault.entry << " (" << fault.need << ", " << fault.user << ")";
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
  }
  for (DATAFILE* d : {g, p, x})
    if (d) unload_datafile(d);
  if (!drawn) GTEST_SKIP() << "sprites.dat holds no pictures yet";
}
