// The match frame: which views it shows, where the camera sits, and the layers of a view in
// their order, read back as a few pixels of the composed frame.
#include <allegro.h>
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

enum { PLANE = 300, BOMBER = 320, BUILDING = 1300, FOCUS = 210 };

struct View : ::testing::Test, render_fixture {
  unit* p1 = nullptr;
  unit* p2 = nullptr;
  void SetUp() override {
    type(PLANE, UNIT_PLANE, nullptr);
    type(FOCUS, UNIT_PLANE, nullptr);
    units[0].type = &unit_types[FOCUS];
    p1 = player1_unit = &place(1, PLANE, 1000, 900);
    p2 = player2_unit = &place(2, PLANE, 2000, 300);
    p2->ai_controlled = 1;
  }
};

TEST_F(View, OneSplitOrSharedView) {
  struct c {
    int split, ai1, ai2, dynamic;
    float p2x;
    view_layout layout;
  } cases[] = {
      {0, 0, 1, 0, 2000, VIEW_PLAYER1},
      {0, 1, 0, 0, 2000, VIEW_PLAYER2},
      {0, 0, 0, 0, 2000, VIEW_NONE},  // does not arise while split_screen is 0
      {1, 0, 0, 0, 1100, VIEW_SPLIT},
      {1, 0, 0, -1, 2000, VIEW_SPLIT},
      {1, 0, 0, -1, 1000 + 288, VIEW_SHARED},  // 0.9 x 320 apart or closer: one view
      {1, 0, 0, -1, 1000 + 289, VIEW_SPLIT},
      {1, 1, 1, -1, 1100, VIEW_SHARED},
  };
  for (const c& k : cases) {
    split_screen = k.split;
    p1->ai_controlled = uint8_t(k.ai1);
    p2->ai_controlled = uint8_t(k.ai2);
    Dynamic_Splitscreen = k.dynamic;
    p2->x = k.p2x;
    p2->y = p1->y;
    EXPECT_EQ(choose_view_layout(), k.layout) << k.split << k.ai1 << k.ai2 << k.dynamic << " " << k.p2x;
  }
}

TEST_F(View, CameraLooksAheadAndStopsAtTheLevelsEdges) {
  unit_type& attack = type(301, UNIT_PLANE, nullptr);
  attack.ai_role = ROLE_GROUNDPOUND;
  struct c {
    float x, y, vx, vy;
    int type;
    float cam_x, cam_y;
  } cases[] = {
      {1000, 600, 0, 0, PLANE, 840, 480},
      {1000, 600, 0, 0, 301, 840, 540},     // a ground-attack craft sits a quarter down
      {1000, 600, 20, 0, PLANE, 1110, 480},  // 400 ahead is cut to 270
      {1000, 600, -20, 0, PLANE, 570, 480},
      {1000, 600, 3.25f, 0, PLANE, 905, 480},
      {1000, 600, 0, 20, PLANE, 840, 670},  // 250 down is cut to 190
      {1000, 600, 0, -0.5f, PLANE, 840, 474},  // -6.25 cut toward zero
      {50, 50, 0, 0, PLANE, 0, 0},
      {3190, 1270, 0, 0, PLANE, 2880, 1040},
      {3190, 1270, 20, 20, PLANE, 2880, 1040},
  };
  for (const c& k : cases) {
    unit u{};
    u.type = &unit_types[k.type];
    u.x = k.x;
    u.y = k.y;
    u.vx = k.vx;
    u.vy = k.vy;
    place_camera(320, 240, &u);
    EXPECT_EQ(camera_x, k.cam_x) << k.x << "," << k.y << " v " << k.vx << "," << k.vy;
    EXPECT_EQ(camera_y, k.cam_y) << k.x << "," << k.y << " v " << k.vx << "," << k.vy;
  }
}

TEST_F(View, LayersInTheirOrder) {
  // The player's plane (camera at 840, 780), a building, clouds behind and in front, a bomb,
  // an explosion and the water.
  BITMAP* plane = masked(80, 80);
  rectfill(plane, 35, 35, 44, 44, makecol(250, 250, 0));
  p1->sprite = plane;
  type(BUILDING, UNIT_GROUND, picture(20, 20, makecol(200, 0, 0)));
  place(5, BUILDING, 900, 930);
  cloud& behind = clouds[0];
  // Big clouds (15) share bits with the front passes too; layer 1 is drawn only behind.
  behind = cloud{picture(40, 40, makecol(255, 255, 255)), 0, 895, 925, 1, 1};
  cloud& front = clouds[1];
  front = cloud{picture(10, 10, makecol(150, 150, 150)), 0, 905, 935, 1, 4};
  weapon_types[300].weapon_class = SC_FREEFALL;
  projectile& bomb = projectiles[1];
  bomb.active = 1;
  bomb.weapon = &weapon_types[300];
  bomb.sprite = picture(28, 40, makecol(0, 200, 200));
  bomb.x = 1050;
  bomb.y = 850;
  spawn_effect(4, 1100, 940, 0, 0, 0, nullptr);
  effects[effect_index].sprite = picture(10, 10, makecol(255, 128, 0));
  effects[effect_index].x = 1100;
  effects[effect_index].y = 940;
  update_effects();
  water_line_y = 1000;

  BITMAP* screen_copy = create_bitmap(320, 240);
  draw_match_frame(screen_copy);
  EXPECT_EQ(camera_x, 840);
  EXPECT_EQ(camera_y, 780);
  struct c {
    const char* layer;
    int x, y, colour;
  } golden[] = {
      {"background picture", 5, 5, sky()},
      {"terrain", 300, 200, ground()},
      {"plane", 160, 120, makecol(250, 250, 0)},
      {"building over the far cloud", 62, 152, makecol(200, 0, 0)},
      {"far cloud", 56, 146, makecol(255, 255, 255)},
      {"near cloud over the building", 67, 157, makecol(150, 150, 150)},
      {"bomb", 210, 70, makecol(0, 200, 200)},
      {"explosion", 262, 162, makecol(255, 128, 0)},
      {"water", 5, 230, makecol(62, 79, 141)},
  };
  for (const c& g : golden) EXPECT_EQ(getpixel(screen_copy, g.x, g.y), g.colour) << g.layer;
  destroy_bitmap(screen_copy);
}

TEST_F(View, SplitViewsAreDividedAndASharedViewCentresBetweenThePlayers) {
  split_screen = 1;
  p2->ai_controlled = 0;
  draw_match_frame(nullptr);
  EXPECT_EQ(camera_x, 2000 - 160);  // player 2's view is drawn last
  EXPECT_EQ(getpixel(match_buffer, 5, 5), sky());
  const int divider = getpixel(match_buffer, 5, 119);
  EXPECT_LT(getr(divider), getr(sky()));
  EXPECT_GT(getb(divider), 0);  // translucent, not black
  EXPECT_EQ(getpixel(match_buffer, 5, 121), sky());

  Dynamic_Splitscreen = -1;
  p2->x = 1200;
  p2->y = 700;
  draw_match_frame(nullptr);
  EXPECT_EQ(units[0].x, 1100);
  EXPECT_EQ(units[0].y, 800);
  EXPECT_EQ(camera_x, 1100 - 160);
  EXPECT_EQ(camera_y, 800 - 120);
  EXPECT_EQ(getpixel(match_buffer, 5, 119), sky());  // no divider
}

TEST_F(View, SideBySideViewsWithVerticalSplit) {
  release_match_bitmaps();
  Vertical_Splitscreen = -1;
  ASSERT_TRUE(create_match_bitmaps(320, 240, 16));
  EXPECT_EQ(view_p1->w, 160);
  EXPECT_EQ(view_p2->h, 240);
  split_screen = 1;
  p2->ai_controlled = 0;
  draw_match_frame(nullptr);
  EXPECT_EQ(camera_x, 2000 - 80);
  EXPECT_LT(getr(getpixel(match_buffer, 159, 100)), getr(sky()));
  EXPECT_EQ(getpixel(match_buffer, 157, 100), sky());
}

TEST_F(View, StormDarkensAndFlashesBelowItsCloudLine) {
  storm_active = -1;
  storm_cloud_y = 800;  // 20 rows into the view (camera at 780)
  draw_match_frame(nullptr);
  EXPECT_EQ(getpixel(match_buffer, 5, 100), sky());  // no Thunderstorm option: no storm
  Thunderstorm = -1;
  Dark_Thunderstorm = -1;
  draw_match_frame(nullptr);
  EXPECT_EQ(getpixel(match_buffer, 5, 10), sky());
  const int dark = getpixel(match_buffer, 5, 100);
  EXPECT_LT(getb(dark), getb(sky()));
  lightning_flash = 16;  // the strike tick: the views flash under the darkening
  draw_match_frame(nullptr);
  EXPECT_GT(getr(getpixel(match_buffer, 5, 100)), getr(dark));
  EXPECT_EQ(getpixel(match_buffer, 5, 10), sky());
  lightning_flash = 15;  // the flash is one tick long; the bolt stays
  draw_match_frame(nullptr);
  EXPECT_EQ(getpixel(match_buffer, 5, 100), dark);
  Dark_Thunderstorm = 0;
  draw_match_frame(nullptr);
  EXPECT_EQ(getpixel(match_buffer, 5, 100), sky());
}

TEST_F(View, NothingIsDrawnOnceTheMatchBitmapsAreGone) {
  release_match_bitmaps();
  BITMAP* dest = picture(320, 240, makecol(1, 2, 3));
  draw_match_frame(dest);
  EXPECT_EQ(getpixel(dest, 10, 10), makecol(1, 2, 3));
}

}  // namespace
