// Where the world drawing puts what it draws, worked out from the rules: ships at their
// corner and sinking about their centre, large aircraft centred on the size of their current
// picture and mirrored when turned round, the afterburner flame at the engine point with its
// pivot by facing, the radar-warning marks, decoys centred; and in a whole view the
// background's scroll, the rain's cut-off at the storm line, the storm band and the water's
// sixteen bands sliding by depth.
#include <allegro.h>
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

enum { PLANE = 300, BOMBER = 320, SHIP = 1600, DECOY = 20, GUN = 101 };

struct WorldDraw : ::testing::Test, render_fixture {
  BITMAP* bmp = nullptr;
  int black = 0;
  void SetUp() override {
    use_stand_ins();
    bmp = create_bitmap(320, 240);
    black = makecol(0, 0, 0);
    blank();
    camera_x = camera_y = 0;
  }
  void TearDown() override {
    destroy_bitmap(bmp);
    weapon_types[GUN].mount_sprite = nullptr;
  }
  void blank() { clear_to_color(bmp, black); }
  int at(int x, int y) { return getpixel(bmp, x, y); }
  // A barrel 40 x 60 whose top row is white, 44 rows above its pivot.
  BITMAP* barrel() {
    BITMAP* b = masked(40, 60);
    rectfill(b, 17, 0, 21, 59, makecol(100, 100, 100));
    hline(b, 15, 0, 23, makecol(255, 255, 255));
    return b;
  }
};

TEST_F(WorldDraw, ShipsStandAtTheirCornerAndSinkTurningAboutTheirCentre) {
  const int red = makecol(220, 0, 0), grey = makecol(120, 120, 120), white = makecol(255, 255, 255);
  BITMAP* hull = picture(60, 20, grey);
  rectfill(hull, 0, 0, 9, 19, red);  // the bow, left
  type(SHIP, UNIT_SHIP, hull);
  weapon_types[GUN].mount_sprite = barrel();
  unit_types[SHIP].turret_count = 1;
  unit_types[SHIP].turrets[0].weapon = &weapon_types[GUN];
  unit& u = place(4, SHIP, 100, 100);
  u.turrets[0].offset_x = 40;
  u.turrets[0].offset_y = 5;
  struct c {
    const char* what;
    int state;
    float angle;
    int x, y, colour;
  } cases[] = {
      {"afloat: the picture from its corner", UNIT_ACTIVE, 0, 105, 110, red},
      {"afloat", UNIT_ACTIVE, 0, 150, 110, grey},
      {"afloat: its barrels", UNIT_ACTIVE, 0, 140, 105 - 44, white},
      {"sinking level: the same place", UNIT_DYING, 0, 105, 110, red},
      {"sinking: no barrels", UNIT_DYING, 0, 140, 105 - 44, black},
      {"sinking, turned over about its centre (130, 110)", UNIT_DYING, 180, 155, 110, red},
      {"sinking, turned over", UNIT_DYING, 180, 105, 110, grey},
      {"sinking bow up: a quarter turn about the centre", UNIT_DYING, 90, 130, 85, red},
      {"sunk: nothing", UNIT_DESTROYED, 0, 105, 110, black},
  };
  for (const c& k : cases) {
    u.state = int16_t(k.state);
    u.angle = k.angle;
    blank();
    draw_units(bmp, 0x1f0f);
    EXPECT_EQ(at(k.x, k.y), k.colour) << k.what;
  }
}

TEST_F(WorldDraw, LargeAircraftCentredOnTheirCurrentPictureAndMirroredWhenTurned) {
  const int nose = makecol(0, 220, 0), body = makecol(90, 90, 90), shield = makecol(0, 0, 230);
  BITMAP* type_picture = picture(100, 40, body);
  rectfill(type_picture, 0, 0, 9, 39, nose);
  unit_type& t = type(BOMBER, UNIT_BIG, type_picture);
  t.shield_overlay = picture(100, 40, shield);
  unit& u = place(6, BOMBER, 160, 120);
  struct c {
    const char* what;
    int facing, flash, state;
    bool small_frame;  // the unit's current picture is 60 x 20: the body starts at (130, 110)
    int x, y, colour;
  } cases[] = {
      {"facing 0: the type's picture centred", 0, 0, UNIT_ACTIVE, false, 112, 120, nose},
      {"facing 0", 0, 0, UNIT_ACTIVE, false, 205, 120, body},
      {"facing 1: mirrored", 1, 0, UNIT_ACTIVE, false, 205, 120, nose},
      {"facing 1", 1, 0, UNIT_ACTIVE, false, 112, 120, body},
      {"facing 2: no body", 2, 0, UNIT_ACTIVE, false, 160, 120, black},
      {"shield hit: the shield picture", 0, 3, UNIT_ACTIVE, false, 160, 120, shield},
      {"destroyed: nothing", 0, 0, UNIT_DESTROYED, false, 160, 120, black},
      {"placed by the current frame's size", 0, 0, UNIT_ACTIVE, true, 132, 112, nose},
      {"placed by the current frame's size", 0, 0, UNIT_ACTIVE, true, 128, 112, black},
  };
  BITMAP* frame = picture(60, 20, makecol(255, 255, 255));
  for (const c& k : cases) {
    u.facing = int8_t(k.facing);
    u.shield_flash = uint8_t(k.flash);
    u.state = int16_t(k.state);
    u.sprite = k.small_frame ? frame : type_picture;
    blank();
    draw_units(bmp, 0x1f0f);
    EXPECT_EQ(at(k.x, k.y), k.colour) << k.what;
  }
}

TEST_F(WorldDraw, AfterburnerFlameAtTheEnginePointByFacingAndThrust) {
  // A flame 14 x 30 hanging down from its pivot row, its column 7 marked.
  const int flame = makecol(255, 160, 0), mark = makecol(255, 255, 120);
  BITMAP* f = picture(14, 30, flame);
  vline(f, 7, 0, 29, mark);
  type(PLANE, UNIT_PLANE, masked(80, 80));
  unit& u = place(2, PLANE, 160, 100);
  u.flame_sprite = f;
  u.mount[MOUNT_ENGINE] = {0.7f, 20.9f};  // cut toward zero: the pivot goes to (160, 120)
  struct c {
    const char* what;
    int facing;
    float angle, turn_rate;
    int equipment, boosting;
    int x, y, colour;  // one pixel worked out by hand; x < 0: none
  } cases[] = {
      {"facing 0: pivot (6, 0), so column 7 one right of the point", 0, 0, 0, 0, 1, 161, 135, mark},
      {"facing 0", 0, 0, 0, 0, 1, 160, 135, flame},
      {"facing 1: pivot (7, 0)", 1, 0, 0, 0, 1, 160, 135, mark},
      {"facing 2: mirrored and turned a further half turn", 2, 0, 0, 0, 1, -1, 0, 0},
      {"heading 90: the flame trails to the left", 0, 90, 0, 0, 1, 145, 125, flame},
      {"heading 90", 0, 90, 0, 0, 1, 145, 121, mark},
      {"thrust vectoring turns it back by 10 x the turn rate", 0, 90, 9, EQ_THRUST_VECTORING, 1, 160, 135, flame},
      {"without thrust vectoring the turn rate does nothing", 0, 90, 9, 0, 1, 160, 135, black},
      {"facing 2 with thrust vectoring", 2, 200, -4, EQ_THRUST_VECTORING, 1, -1, 0, 0},
      {"not boosting: no flame", 0, 0, 0, 0, 0, 160, 135, black},
  };
  BITMAP* want = create_bitmap(320, 240);
  for (const c& k : cases) {
    u.facing = int8_t(k.facing);
    u.angle = k.angle;
    u.turn_rate = k.turn_rate;
    unit_types[PLANE].equipment = uint32_t(k.equipment);
    u.boosting = uint8_t(k.boosting);
    blank();
    draw_units(bmp, 0x1f0f);
    if (k.x >= 0) EXPECT_EQ(at(k.x, k.y), k.colour) << k.what;
    // The whole flame by the table: pivot (6, 0), or (7, 0) for facing 1; for facing 2 mirrored
    // top to bottom and turned a further half turn; 256 units a turn.
    clear_to_color(want, black);
    if (k.boosting) {
      const float degrees = k.equipment ? k.angle - 10 * k.turn_rate : k.angle;
      const fixed a = ftofix(degrees * 256.0 / 360);
      if (k.facing == 2)
        pivot_sprite_v_flip(want, f, 160, 120, 6, 0, a + itofix(128));
      else
        pivot_sprite(want, f, 160, 120, k.facing == 1 ? 7 : 6, 0, a);
    }
    int wrong = 0;
    for (int y = 0; y < 240; y++)
      for (int x = 0; x < 320; x++) wrong += getpixel(bmp, x, y) != getpixel(want, x, y);
    EXPECT_EQ(wrong, 0) << k.what;
  }
  destroy_bitmap(want);
}

TEST_F(WorldDraw, RadarWarningMarksAboveAndLeftOfTheCraftAndDecoysCentred) {
  type(PLANE, UNIT_PLANE, masked(80, 80));
  unit& u = place(2, PLANE, 160, 120);
  const int marks[3] = {black, makecol(0, 255, 255), makecol(255, 0, 128)};
  for (int warning = 0; warning < 3; warning++) {
    u.radar_warning = int16_t(warning);
    blank();
    draw_units(bmp, 0x1f0f);
    EXPECT_EQ(at(120, 80), marks[warning]) << warning;  // the mark's corner at (x - 40, y - 40)
    EXPECT_EQ(at(125, 85), marks[warning]) << warning;
    EXPECT_EQ(at(119, 80), black) << warning;
  }
  u.state = UNIT_FREE;

  const int chaff = makecol(210, 210, 210);
  type(DECOY, UNIT_DECOY, picture(10, 6, chaff));
  place(3, DECOY, 100, 100);
  blank();
  draw_units(bmp, 0x1f0f);
  struct c {
    int x, y, colour;
  } spots[] = {{95, 97, chaff}, {104, 102, chaff}, {94, 97, black}, {95, 96, black}, {105, 102, black},
               {104, 103, black}};
  for (const c& k : spots) EXPECT_EQ(at(k.x, k.y), k.colour) << k.x << "," << k.y;
}

// The whole view around a unit; the fixture's level is 3200 x 1280 with ground from y 960.
struct ViewDraw : WorldDraw {
  unit* p1 = nullptr;
  unit* p2 = nullptr;
  void SetUp() override {
    WorldDraw::SetUp();
    type(PLANE, UNIT_PLANE, nullptr);
    units[0].type = &unit_types[PLANE];
    p1 = player1_unit = &place(1, PLANE, 1000, 900);
    p2 = player2_unit = &place(2, PLANE, 2000, 300);
    for (rain_drop& d : rain_p1) d = rain_drop{-50, -50};
    for (rain_drop& d : rain_p2) d = rain_drop{-50, -50};
  }
  // The view around `u` with the camera at (cx, cy): the unit sits in the middle.
  void view_at(unit& u, float cx, float cy) {
    u.x = cx + 160;
    u.y = cy + 120;
    draw_player_view(match_buffer, &u);
    ASSERT_EQ(camera_x, cx);
    ASSERT_EQ(camera_y, cy);
  }
  int shown(int x, int y) { return getpixel(match_buffer, x, y); }
};

TEST_F(ViewDraw, BackgroundScrollsAtAThirdAndByThePlaceInTheLevel) {
  // Two backdrops of 640 x 480 that name their column and their row.
  BITMAP* by_column = create_bitmap(640, 480);
  BITMAP* by_row = create_bitmap(640, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      putpixel(by_column, x, y, x + 1);
      putpixel(by_row, x, y, y + 1);
    }
  pictures.push_back(by_column);
  pictures.push_back(by_row);
  struct c {
    float cx, cy;
  } cameras[] = {{0, 0}, {1000, 520}, {1950, 100}, {2880, 700}, {7, 33}};
  const int xs[] = {2, 100, 317}, ys[] = {3, 55};
  for (const c& k : cameras) {
    const int bx = (int(-k.cx) / 3) % 640;             // 0 or negative, repeating every two widths
    const int by = int(-(k.cy / 1280 * 240));          // in proportion to the place in the level
    for (BITMAP* b : {by_column, by_row}) {
      backdrop_image = b;
      view_at(*p1, k.cx, k.cy);
      for (int x : xs)
        for (int y : ys) {
          const int column = x - bx < 640 ? x - bx : x - bx - 640;
          const int want = b == by_column ? column + 1 : y - by + 1;
          EXPECT_EQ(shown(x, y), want) << "camera " << k.cx << "," << k.cy << " at " << x << "," << y;
        }
    }
  }
  backdrop_image = nullptr;
}

TEST_F(ViewDraw, RainOnlyBelowTheStormLineFromTheViewersOwnDrops) {
  storm_active = Thunderstorm = -1;
  storm_cloud_y = 800;  // the line 20 rows into a view with its camera at y 780
  sprite_entries[267].dat = nullptr;  // no band over the drops in this test
  const int drop = makecol(200, 200, 255);
  rain_p1[0] = {20, 19};
  rain_p1[1] = {40, 20};     // on the line: not below it
  rain_p1[2] = {60, 20.5f};  // just below
  rain_p1[3] = {80, 100};
  rain_p2[0] = {200, 100};
  struct c {
    unit* viewer;
    int x, y;
    bool drawn;
  } cases[] = {
      {p1, 20, 19, false}, {p1, 40, 20, false}, {p1, 60, 20, true}, {p1, 80, 100, true}, {p1, 200, 100, false},
      {p2, 80, 100, false}, {p2, 200, 100, true},
      {&units[0], 80, 100, true},  // the shared view shows player 1's rain
  };
  for (const c& k : cases) {
    view_at(*k.viewer, 840, 780);
    EXPECT_EQ(shown(k.x + 1, k.y + 2) == drop, k.drawn) << k.x << "," << k.y;
  }
  storm_active = Thunderstorm = 0;
  view_at(*p1, 840, 780);
  EXPECT_NE(shown(81, 102), drop) << "no storm, no rain";
}

TEST_F(ViewDraw, StormBandCentredOnTheLineAndTiledFromTheCamera) {
  storm_active = Thunderstorm = -1;
  const int edge = makecol(250, 250, 250), band = makecol(70, 70, 70);
  struct c {
    float cx;
    int line;  // the storm line's row in the view
    int first_edge;  // -(camera x % 50): the tiles' left edges from there every 50
  } cases[] = {{1030, 100, 20}, {840, 100, 10}, {1000, 5, 0}, {1999, 60, 1}};
  for (const c& k : cases) {
    storm_cloud_y = 600 + k.line;
    view_at(*p1, k.cx, 600);
    for (int x = k.first_edge; x < 320; x += 50) {
      EXPECT_EQ(shown(x, k.line), edge) << "camera " << k.cx << ", tile at " << x;
      if (x + 1 < 320) EXPECT_EQ(shown(x + 1, k.line), band) << "camera " << k.cx;
    }
    const int x = k.first_edge + 1;
    if (k.line - 10 >= 0) EXPECT_EQ(shown(x, k.line - 10), band) << "the band's top row, camera " << k.cx;
    if (k.line - 11 >= 0) EXPECT_NE(shown(x, k.line - 11), band) << "above the band, camera " << k.cx;
    EXPECT_EQ(shown(x, k.line + 9), band) << "the band's last row, camera " << k.cx;
    EXPECT_NE(shown(x, k.line + 10), band) << "below the band, camera " << k.cx;
  }
  storm_active = Thunderstorm = 0;
}

TEST_F(ViewDraw, WaterBandsSlideFasterWithDepth) {
  // The strip names its column and row: 16 bands of 2 rows.
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 64; x++) putpixel(water_strip, x, y, y * 64 + x + 1);
  for (int k = 0; k < 16; k++) water_wave_phases[k] = 10.0f * float(k) + 0.5f;
  water_line_y = 900;
  struct c {
    float cx;
  } cameras[] = {{777}, {0}, {2001}};
  for (const c& cam : cameras) {
    view_at(*p1, cam.cx, 780);  // the water line 120 rows into the view
    for (int k = 0; k < 16; k++) {
      const double p = 1 + 0.08 * k;
      const int x0 = -(int(p * cam.cx + water_wave_phases[k]) % 64);
      for (int row = 2 * k; row < 2 * k + 2; row++)
        for (int x : {0, 1, 63, 64, 300, 319}) {
          const int column = (x - x0) % 64;
          EXPECT_EQ(shown(x, 120 + row), row * 64 + column + 1)
              << "camera " << cam.cx << ", band " << k << " at " << x << "," << 120 + row;
        }
    }
    EXPECT_EQ(shown(5, 152), makecol(62, 79, 141)) << "the deep water below the strip";
    EXPECT_EQ(shown(300, 239), makecol(62, 79, 141));
  }
  water_line_y = NO_WATER_LINE;
}

}  // namespace
