// The radar: the level picture, the blips by team and class, the guided weapons, the cones of
// the missile radars, and the outages of static.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "render/hud_fixture.h"
#include "platform/random.h"

namespace {

enum { PLANE = 300, BOMBER = 320, DEFENCE = 1200, BUILDING = 1300, RADAR = 1400, SHIP = 1500, DECOY = 20 };

TEST(RadarMap, OnePixelPerFiftyWorldPixels) {
  BITMAP* sheet = create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE);
  clear_to_color(sheet, makecol(255, 0, 255));
  rectfill(sheet, 32, 0, 63, 31, makecol(1, 2, 3));  // tile 1 solid
  tile_map* m = new_tile_map(1000, 4);  // 32000 x 128 pixels
  m->cells[3 * TILE_MAP_MAX + 10] = 1;  // row 3 (y 96-127), column 10 (x 320-351)
  tile_map_make_tiles(m, sheet, sheet);
  const int saved_water = water_line_y;
  water_line_y = 40;
  BITMAP* r = build_terrain_minimap(m);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->w, 640);
  EXPECT_EQ(r->h, 2);
  EXPECT_EQ(getpixel(r, 0, 0), makecol(255, 0, 255));  // air
  EXPECT_EQ(getpixel(r, 0, 1), makecol(40, 61, 114));  // (0, 50) is below the water line
  water_line_y = NO_WATER_LINE;
  destroy_bitmap(r);
  r = build_terrain_minimap(m);
  EXPECT_EQ(getpixel(r, 0, 1), makecol(255, 0, 255));
  EXPECT_EQ(getpixel(r, 7, 1), makecol(255, 0, 255));   // (350, 50): row 1, air
  destroy_bitmap(r);
  m->cells[1 * TILE_MAP_MAX + 10] = 1;  // (350, 50) lies in cell (10, 1)
  tile_map_make_tiles(m, sheet, sheet);
  r = build_terrain_minimap(m);
  EXPECT_EQ(getpixel(r, 7, 1), makecol(192, 117, 0));
  destroy_bitmap(r);
  free_tile_map(m);

  // A layer under 50 pixels still gets a map of one pixel.
  tile_map* tiny = new_tile_map(1, 1);
  r = build_terrain_minimap(tiny);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->w, 1);
  EXPECT_EQ(r->h, 1);
  destroy_bitmap(r);
  free_tile_map(tiny);
  destroy_bitmap(sheet);
  water_line_y = saved_water;
}

struct RadarBox : ::testing::Test, hud_fixture {
  BITMAP* saved_buffer = radar_buffer;
  BITMAP* saved_noise[RADAR_NOISE_FRAMES];
  BITMAP* dest = nullptr;
  unit* me = nullptr;
  const int fw = 100, fh = 60, bx = 20, by = 100;  // the box at (20, 100)
  const int back = makecol(40, 60, 200), noise = makecol(128, 128, 128);

  void SetUp() override {
    entry(57, fw, fh, makecol(255, 0, 255));  // the frame: all mask
    radar_buffer = picture(fw, fh, 0);
    for (int i = 0; i < RADAR_NOISE_FRAMES; i++) {
      saved_noise[i] = radar_noise[i];
      radar_noise[i] = picture(fw - 2, fh - 1, noise);
    }
    dest = match_buffer;
    clear_to_color(dest, back);
    type(PLANE, UNIT_PLANE, nullptr);
    type(BOMBER, UNIT_BIG, nullptr);
    type(DEFENCE, UNIT_DEFENSE, nullptr);
    type(BUILDING, UNIT_GROUND, nullptr);
    type(RADAR, UNIT_RADAR, nullptr);
    type(SHIP, UNIT_SHIP, nullptr);
    type(DECOY, UNIT_DECOY, nullptr);
    me = &unit_at(1, PLANE, 0, 1000, 600);
    player1_unit = me;
    logic_ticks = 4;  // no interference (a multiple of 3) and no static (odd)
    storm_active = 0;
    ::Radar = -1;
  }
  void TearDown() override {
    radar_buffer = saved_buffer;
    for (int i = 0; i < RADAR_NOISE_FRAMES; i++) radar_noise[i] = saved_noise[i];
    release_radar_map();
    storm_active = 0;
    Thunderstorm = 0;
  }
  unit& unit_at(int slot, int type_id, int team, float cx, float cy) {
    unit& u = place(slot, type_id, cx, cy);
    u.cx = cx;
    u.cy = cy;
    u.team = int16_t(team);
    return u;
  }
  // A seed whose next draws start no outage, so the box shows its blips.
  static void seed_without_outage() {
    for (unsigned s = 1;; s++) {
      srand(s);
      const int r = game_rand();
      if (double(r) * 80 / 32767 >= 1) {
        srand(s);
        return;
      }
    }
  }
  // The blip of a unit at radar position (px, py) sits at (x + px - 1, y + py - 1).
  int blip_at(int px, int py) { return getpixel(dest, bx + px - 1, by + py - 1); }
  void draw() {
    seed_without_outage();
    draw_radar(dest, me, bx, by);
  }
};

TEST_F(RadarBox, BlipsByTeamAndClass) {
  struct c {
    int type, team, entry;
  } cases[] = {
      {PLANE, 0, 67}, {BOMBER, 0, 68}, {DEFENCE, 0, 69}, {BUILDING, 0, 70}, {RADAR, 0, 71},
      {PLANE, 1, 72}, {BOMBER, 1, 73}, {DEFENCE, 1, 74}, {BUILDING, 1, 75}, {RADAR, 1, 76},
  };
  int slot = 10;
  for (const c& k : cases) {
    unit& u = unit_at(slot, k.type, k.team, 1000 + 50.f * float(slot - 30), 600 + 50.f * float(k.team * 5 - 3));
    if (k.type == RADAR) u.type->turret_count = 0;  // no cone here
    slot += 2;
  }
  unit_at(40, SHIP, 0, 1000, 600 + 50 * 10);
  unit_at(41, DECOY, 0, 1050, 600 + 50 * 10);
  unit_at(42, PLANE, 0, 1100, 600 + 50 * 10).low_altitude = 1;
  unit_at(43, PLANE, 0, 1150, 600 + 50 * 10).state = UNIT_DESTROYED;
  draw();
  slot = 10;
  for (const c& k : cases) {
    EXPECT_EQ(blip_at(50 + slot - 30, 30 + k.team * 5 - 3), colour_of[k.entry]) << k.type << " team " << k.team;
    slot += 2;
  }
  EXPECT_EQ(blip_at(50, 30), colour_of[64]);  // player 1 in the middle
  for (int px : {50, 51, 52, 53}) {
    const int c = blip_at(px, 40);
    for (int e = 61; e <= 76; e++) EXPECT_NE(c, colour_of[e]) << "no blip at " << px;
  }
}

TEST_F(RadarBox, PlayerTwoAndTheBoxEdges) {
  unit& p2 = unit_at(2, PLANE, 1, 1000 + 50 * 10, 600);
  player2_unit = &p2;
  struct c {
    float dx, dy;
    bool shown;
  } cases[] = {
      {-48 * 50, 0, false}, {-47 * 50, 0, true},  // px 2 is outside, 3 inside
      {47 * 50, 0, true},   {48 * 50, 0, false},  // px 97 = fw - 3 inside, 98 outside
      {0, -28 * 50, false}, {0, -27 * 50, true},
      {0, 27 * 50, true},   {0, 28 * 50, false},
  };
  for (const c& k : cases) {
    clear_to_color(dest, back);
    unit& e = unit_at(5, PLANE, 0, 1000 + k.dx, 600 + k.dy);
    draw();
    const int px = 50 + int(k.dx / 50), py = 30 + int(k.dy / 50);
    EXPECT_EQ(blip_at(px, py) == colour_of[67], k.shown) << k.dx << "," << k.dy;
    EXPECT_EQ(blip_at(60, 30), colour_of[65]);
    e.state = UNIT_FREE;
  }
  player2_unit = nullptr;
}

TEST_F(RadarBox, GuidedWeapons) {
  unit& enemy = unit_at(3, PLANE, 1, 1500, 600);
  unit& flare = unit_at(4, DECOY, 1, 1500, 700);
  weapon_type& missile = weapon_types[400];
  weapon_type& gun = weapon_types[101];
  missile.weapon_class = SC_HOMING;
  gun.weapon_class = SC_SHELL;
  struct c {
    weapon_type* w;
    unit* owner;
    unit* target;
    int entry;  // -1 none
  } cases[] = {
      {&missile, &enemy, me, 61},      // fired at this player
      {&missile, me, &enemy, 63},      // the player's own, with a target
      {&missile, me, &flare, 62},      // the player's own chasing a flare
      {&missile, me, nullptr, 62},
      {&missile, &enemy, &enemy, 62},  // somebody else's
      {&gun, &enemy, me, -1},          // a gun round is no blip
  };
  int i = 0;
  for (const c& k : cases) {
    projectile& p = projectiles[10 + i];
    p.active = 1;
    p.weapon = k.w;
    p.owner = k.owner;
    p.target = k.target;
    p.x = 1000 + 200.f * float(i + 1);
    p.y = 600 - 250;
    i++;
  }
  draw();
  i = 0;
  for (const c& k : cases) {
    const int got = blip_at(50 + 4 * (i + 1), 25);
    if (k.entry >= 0) {
      EXPECT_EQ(got, colour_of[k.entry]) << i;
    } else {
      for (int e = 61; e <= 63; e++) EXPECT_NE(got, colour_of[e]) << i;
    }
    i++;
  }
  for (int j = 0; j < 6; j++) projectiles[10 + j] = projectile{};
  missile.weapon_class = 0;
  gun.weapon_class = 0;
}

TEST_F(RadarBox, AComputerPilotsBoxLeavesTheFrameAlone) {
  me->ai_controlled = 1;
  BITMAP* before = create_bitmap(dest->w, dest->h);
  blit(dest, before, 0, 0, 0, 0, dest->w, dest->h);
  draw();
  for (int y = 0; y < dest->h; y++)
    for (int x = 0; x < dest->w; x++) ASSERT_EQ(getpixel(dest, x, y), getpixel(before, x, y)) << x << "," << y;
  destroy_bitmap(before);
}

TEST_F(RadarBox, TheMapIsDarkenedAndCentredOnTheCraft) {
  radar_map = create_bitmap(20, 10);
  clear_to_color(radar_map, makecol(192, 117, 0));
  putpixel(radar_map, 0, 0, makecol(255, 0, 255));  // open air shows the live picture
  me->cx = 50 * 5;  // the craft 5 map pixels from the level's left, 2 from its top
  me->cy = 50 * 2;
  draw();
  // ox = 50 - 5, oy = 30 - 2: the map's corner in the box.
  const int ox = 45, oy = 28;
  // The work picture: the frame darkened, the white outline, the map.
  EXPECT_EQ(getpixel(radar_buffer, ox - 1, oy - 1), makecol(255, 255, 255));
  EXPECT_EQ(getpixel(radar_buffer, ox + 21, oy + 11), makecol(255, 255, 255));
  EXPECT_EQ(getpixel(radar_buffer, ox + 1, oy + 1), makecol(192, 117, 0));
  EXPECT_EQ(getpixel(radar_buffer, 5, 5), blend(0, back, 64));
  // On the frame the buffer goes down at weight 128.
  EXPECT_EQ(getpixel(dest, bx + ox + 5, by + oy + 5), blend(makecol(192, 117, 0), back, 128));
  EXPECT_EQ(getpixel(dest, bx + ox, by + oy), back);  // the map's air pixel
  EXPECT_EQ(getpixel(dest, bx + 5, by + 5), blend(blend(0, back, 64), back, 128));
}

TEST_F(RadarBox, MissileRadarConesTrackedAndSweeping) {
  radar_map = create_bitmap(200, 100);
  clear_to_color(radar_map, makecol(255, 0, 255));
  me->cx = 50 * 50;
  me->cy = 50 * 30;  // the map covers the whole box
  weapon_type& beam = weapon_types[900];
  beam.gimbal = 30;
  beam.range = 1000;  // 20 radar pixels
  unit_type& rt = unit_types[RADAR];
  rt.turret_count = 1;
  rt.turrets[0].weapon = &beam;
  unit& r = unit_at(5, RADAR, 0, me->cx - 20 * 50, me->cy + 15 * 50);
  r.turrets[0].angle = 0;  // pointing up
  const int px = 30, py = 45;
  // A point 15 radar pixels away, 20 degrees off the axis: inside 30 degrees, outside 15.
  const int ix = px + int(15 * std::sin(20 * M_PI / 180)), iy = py - int(15 * std::cos(20 * M_PI / 180));
  draw();
  EXPECT_EQ(getpixel(radar_buffer, px, py - 10), makecol(0, 128, 0));
  EXPECT_EQ(getpixel(radar_buffer, ix, iy), makecol(0, 128, 0));
  r.turrets[0].target = me;
  draw();
  EXPECT_EQ(getpixel(radar_buffer, px, py - 10), makecol(128, 255, 128));
  EXPECT_NE(getpixel(radar_buffer, ix, iy), makecol(128, 255, 128));
  r.team = 1;
  draw();
  EXPECT_EQ(getpixel(radar_buffer, px, py - 10), makecol(255, 128, 128));
  r.turrets[0].target = nullptr;
  draw();
  EXPECT_EQ(getpixel(radar_buffer, px, py - 10), makecol(128, 0, 0));
  rt.turret_count = 0;
  rt.turrets[0].weapon = nullptr;
  beam.gimbal = 0;
  beam.range = 0;
}

TEST_F(RadarBox, AnOutageShowsFlickeringStaticAndNoBlips) {
  radar_map = create_bitmap(200, 100);
  clear_to_color(radar_map, makecol(192, 117, 0));
  unit_at(5, PLANE, 1, 1000 + 50 * 10, 600);
  for (int tick : {4, 5}) {
    clear_to_color(dest, back);
    logic_ticks = tick;
    me->radar_outage = 5;
    draw();
    EXPECT_NE(blip_at(60, 30), colour_of[72]) << tick;
    EXPECT_NE(blip_at(50, 30), colour_of[64]) << tick;
    // Even ticks: static at weight 64; odd ones: the plain picture.
    const int want = tick % 2 == 0 ? blend(noise, back, 64) : back;
    EXPECT_EQ(getpixel(dest, bx + 10, by + 10), want) << tick;
    EXPECT_NE(getpixel(radar_buffer, 10, 10), makecol(192, 117, 0)) << tick;  // no map
  }
  // A destroyed craft's box shows static too.
  me->radar_outage = 0;
  me->state = UNIT_DESTROYED;
  logic_ticks = 4;
  clear_to_color(dest, back);
  draw();
  EXPECT_EQ(getpixel(dest, bx + 10, by + 10), blend(noise, back, 64));
}

TEST_F(RadarBox, TheStormBreaksTheRadarFarMoreOften) {
  struct c {
    int storm, thunder, y;
    int at_least, at_most, longest;  // outages started of 2400 frames
  } cases[] = {
      {-1, -1, 900, 150, 250, 29},  // below the storm line: about 1 in 12, up to 29 ticks
      {-1, -1, 100, 15, 50, 7},     // above it: about 1 in 80, up to 7
      {-1, 0, 900, 15, 50, 7},
      {1, -1, 900, 15, 50, 7},      // only exactly -1 counts
  };
  for (const c& k : cases) {
    storm_active = k.storm;
    Thunderstorm = k.thunder;
    storm_cloud_y = 500;
    me->y = float(k.y);
    srand(7);
    int started = 0, longest = 0;
    for (int i = 0; i < 2400; i++) {
      me->radar_outage = 0;
      draw_radar(dest, me, bx, by);
      if (me->radar_outage > 0) started++;
      if (me->radar_outage > longest) longest = me->radar_outage;
    }
    EXPECT_GE(started, k.at_least) << k.storm << k.thunder << k.y;
    EXPECT_LE(started, k.at_most) << k.storm << k.thunder << k.y;
    EXPECT_LE(longest, k.longest);
    EXPECT_GE(longest, k.longest - 3);
  }
}

TEST_F(RadarBox, TheFrameGivesTheBoxesTheirPlaces) {
  unit& p2 = unit_at(2, PLANE, 1, 1000, 600);
  player2_unit = &p2;
  p2.ai_controlled = 1;
  const int y = 240 - fh;
  struct c {
    int radar, split, p2_human;
    int x1, x2;  // box left edges that get p1's and p2's blips, -1 none
  } cases[] = {
      {-1, 0, 0, 160 - 50, -1},
      {-1, 1, 1, 80 - 50, 240 - 50},
      {1, 1, 1, -1, -1},  // only -1 shows the radar
      {0, 0, 0, -1, -1},
  };
  for (const c& k : cases) {
    ::Radar = k.radar;
    split_screen = k.split;
    p2.ai_controlled = uint8_t(!k.p2_human);
    clear_to_color(dest, back);
    seed_without_outage();
    draw_radar_boxes(dest);
    // The player's own blip in the middle of each box; p2 sits on p1 in the world.
    if (k.x1 >= 0) {
      EXPECT_TRUE(getpixel(dest, k.x1 + 49, y + 29) == colour_of[64] || getpixel(dest, k.x1 + 49, y + 29) == colour_of[65]);
    } else {
      EXPECT_EQ(getpixel(dest, 160 - 50 + 49, y + 29), back);
      EXPECT_EQ(getpixel(dest, 80 - 50 + 49, y + 29), back);
    }
    if (k.x2 >= 0) {
      EXPECT_NE(getpixel(dest, k.x2 + 49, y + 29), back);
    }
  }
  player2_unit = nullptr;
}

// The boxes planned on one thread and painted on another while the world goes on: the plan
// takes the random numbers and the world as they are, so the painted boxes are the ones drawn
// at once, whatever the world, the tick and the random numbers do between the two.
TEST_F(RadarBox, BoxesPaintedLaterAreTheBoxesDrawnAtOnce) {
  radar_map = create_bitmap(200, 100);
  clear_to_color(radar_map, makecol(192, 117, 0));
  me->cx = 50 * 50;
  me->cy = 50 * 30;
  weapon_type& beam = weapon_types[900];
  beam.gimbal = 30;
  beam.range = 1000;
  unit_type& rt = unit_types[RADAR];
  rt.turret_count = 1;
  rt.turrets[0].weapon = &beam;
  unit& r = unit_at(5, RADAR, 1, me->cx - 20 * 50, me->cy + 15 * 50);
  unit_at(6, PLANE, 1, me->cx + 10 * 50, me->cy - 5 * 50);
  unit_at(7, BOMBER, 0, me->cx - 12 * 50, me->cy + 8 * 50);
  unit& p2 = unit_at(2, PLANE, 1, me->cx + 30 * 50, me->cy);
  player2_unit = &p2;
  split_screen = 1;

  auto pixels = [&] {
    std::vector<int> out;
    for (int y = 0; y < dest->h; y++)
      for (int x = 0; x < dest->w; x++) out.push_back(getpixel(dest, x, y));
    return out;
  };
  // Everything the boxes show, moved or changed.
  auto disturb = [&] {
    for (unit* u : {me, &p2, &r}) u->cx += 700, u->cy -= 300;
    r.turrets[0].angle += 90;
    logic_ticks += 1;
    for (int i = 0; i < 5; i++) game_rand();
  };
  auto undo = [&] {
    for (unit* u : {me, &p2, &r}) u->cx -= 700, u->cy += 300;
    r.turrets[0].angle -= 90;
    logic_ticks -= 1;
  };
  int differed = 0;
  for (int tick = 0; tick < 12; tick++) {
    logic_ticks = tick;
    const int16_t outage1 = tick % 4 == 1 ? 3 : 0, outage2 = tick % 5 == 2 ? 2 : 0;
    r.turrets[0].target = tick % 2 ? me : nullptr;
    auto start = [&] {
      me->radar_outage = outage1;
      p2.radar_outage = outage2;
      clear_to_color(dest, back);
      clear_to_color(radar_buffer, 0);
      srand(unsigned(40 + tick));
    };
    start();
    draw_radar_boxes(dest);
    const std::vector<int> at_once = pixels();
    const int next_draw = game_rand();
    const int16_t left1 = me->radar_outage, left2 = p2.radar_outage;

    start();
    plan_radar_boxes(dest);
    EXPECT_EQ(radar_boxes_top(dest), dest->h - fh);
    EXPECT_EQ(game_rand(), next_draw) << tick;  // the plan draws what drawing at once does
    EXPECT_EQ(me->radar_outage, left1) << tick;
    EXPECT_EQ(p2.radar_outage, left2) << tick;
    disturb();
    paint_radar_boxes();
    EXPECT_TRUE(pixels() == at_once) << tick;

    // A test of the test: drawn at once in the disturbed world, the boxes differ.
    start();
    disturb();
    draw_radar_boxes(dest);
    differed += pixels() != at_once;
    undo();
  }
  EXPECT_GT(differed, 8);
  player2_unit = nullptr;
  split_screen = 0;
  rt.turret_count = 0;
  rt.turrets[0].weapon = nullptr;
  beam.gimbal = 0;
  beam.range = 0;
}

}  // namespace
