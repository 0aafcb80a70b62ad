// The head-up display: bars, the panels' values in their places, the labels over units and
// the aim markers, read back as pixels of the frame.
#include <allegro.h>
#include <gtest/gtest.h>

#include "render/hud_fixture.h"

namespace {

// Indices into the global unit_types table; the fixtures fill in the entries they need before
// placing units.
enum { PLANE = 300, HELI = 301, BOMBER = 320, BUILDING = 1300, DECOY = 20 };

// The base fixture is constructed before these members, so its setup has run by the time makecol
// packs the colours. The three are the bright fills of the gauge bars.
struct Hud : ::testing::Test, hud_fixture {
  BITMAP* b = nullptr;
  int green = makecol(64, 255, 64), yellow = makecol(255, 255, 64), red = makecol(255, 64, 64);
  void SetUp() override {
    b = match_buffer;
    // Clearing to 0 lets the tests read a pixel of 0 as "nothing was drawn here".
    clear_to_color(b, 0);
  }
};

// Style 1 is a level where low is bad: green from a half up, yellow from a quarter up, red below.
// Style 0 is heat, where high is bad: green up to a half, yellow up to three quarters, red above.
TEST_F(Hud, GaugeBarColoursAndFill) {
  // The unfilled strip is a half-bright colour mixed at weight 128, so over the black frame it
  // comes out at about a quarter of full brightness.
  const int dark_green = blend(makecol(32, 128, 32), 0, 128), dark_yellow = blend(makecol(128, 128, 32), 0, 128),
            dark_red = blend(makecol(128, 32, 32), 0, 128);
  struct c {
    float value, max;
    int style, fill_end;  // last filled column, -1 none
    int bright, dark;     // 0: no strip
  } cases[] = {
      {100, 48, 1, 48, green, dark_green},  // above max: exactly its length
      {24, 48, 1, 24, green, dark_green},   // half: green
      {12, 48, 1, 12, yellow, dark_yellow},  // a quarter: yellow
      {11, 48, 1, 11, red, dark_red},
      {0, 48, 1, -1, 0, dark_red},           // only the dark strip
      {-5, 48, 1, -1, 0, dark_red},
      {36, 48, 0, 36, yellow, dark_yellow},  // heat at three quarters: yellow
      {37, 48, 0, 37, red, dark_red},
      {24, 48, 0, 24, green, dark_green},    // heat at half: green
      {25, 48, 0, 25, yellow, dark_yellow},
      {0, 0, 1, -1, 0, dark_green},          // nothing to measure (a craft without a shield)
      {20, 48, 2, 20, makecol(1, 2, 3), 0},  // other styles: the colour, no strip
      {0, 48, 2, -1, 0, 0},
  };
  for (const c& k : cases) {
    clear_to_color(b, 0);
    // The bar starts at x = 10 with length 48, so its strip covers columns 10 to 58. With a
    // maximum of 48, each unit of value is one column: 24 fills columns 10 to 34.
    draw_gauge_bar(b, 10, 20, k.value, 48, makecol(1, 2, 3), k.max, k.style);
    const std::string what = std::to_string(k.value) + "/" + std::to_string(k.max) + " style " + std::to_string(k.style);
    EXPECT_TRUE(blank(b, 0, 20, 320, 1, 0)) << what;  // rows y + 1 to y + 3 only
    EXPECT_TRUE(blank(b, 0, 24, 320, 1, 0)) << what;
    for (int row = 21; row <= 23; row++) {
      if (k.fill_end >= 0) {
        EXPECT_EQ(getpixel(b, 10, row), k.bright) << what;
        EXPECT_EQ(getpixel(b, 10 + k.fill_end, row), k.bright) << what;
      }
      // The first column past the fill. An empty bar has fill_end -1, which gives 10, so the strip
      // must already show in the bar's first column. A full bar gives 59, which is outside the
      // strip and is skipped.
      const int after = 10 + k.fill_end + 1;
      if (after <= 10 + 48) {
        EXPECT_EQ(getpixel(b, after, row), k.dark ? k.dark : 0) << what;
      }
      EXPECT_EQ(getpixel(b, 10 + 49, row), 0) << what;  // the strip is length + 1 wide
      EXPECT_EQ(getpixel(b, 9, row), 0) << what;
    }
  }
}

TEST_F(Hud, CentrePanelAndClock) {
  entry(54, 68, 20, makecol(0, 0, 200));
  entry(55, 70, 22, makecol(200, 0, 0));
  clock_minutes = 7;
  clock_seconds = 5;
  draw_centre_panel(b);
  // The underlay is 70 wide from column 125 to 194 and the picture 68 wide from 126 to 193, so one
  // column of underlay shows at each side. These three reads check both edges.
  EXPECT_EQ(getpixel(b, 160 - 35, 0), blend(makecol(200, 0, 0), 0, 50));  // underlay at weight 50
  EXPECT_EQ(getpixel(b, 160 - 34, 0), makecol(0, 0, 200));
  EXPECT_EQ(getpixel(b, 160 - 34 + 68, 0), blend(makecol(200, 0, 0), 0, 50));
  // The clock text, centred at (W / 2, 3) in white.
  BITMAP* ref = create_bitmap(320, 240);
  clear_to_color(ref, 0);
  // Minutes are padded to four digits and seconds to two. The same text is drawn alone on a black
  // bitmap, and just its lit pixels are compared, since in the frame the panel picture lies behind
  // the letters.
  textprintf_centre_ex(ref, font, 160, 3, makecol(255, 255, 255), -1, "%s", "0007 : 05");
  for (int y = 3; y < 3 + text_height(font); y++)
    for (int x = 100; x < 220; x++)
      if (getpixel(ref, x, y) != 0) {
        EXPECT_EQ(getpixel(b, x, y), makecol(255, 255, 255)) << x << "," << y;
      }
  destroy_bitmap(ref);
}

// Sets up a human player 1 whose gauges sit at known fractions and a computer-controlled player 2.
// The tests change single fields of `u` and pass it to either panel, as the panels draw the unit
// they are given.
struct Panel : Hud {
  unit* u = nullptr;
  weapon_type* missile = &weapon_types[400];
  void SetUp() override {
    Hud::SetUp();
    unit_type& t = type(PLANE, UNIT_PLANE, nullptr);
    t.hit_points = 100;
    t.shield = 0;
    t.fuel = 50;
    t.slots = SLOT_PF1 | SLOT_SF1 | SLOT_SF2;  // no second primary
    t.turret_count = 0;
    u = &place(1, PLANE, 1000, 600);
    u->hit_points = 100;
    u->fuel = 50;
    u->tank_capacity = 50;
    u->gun_heat = 1500;
    u->ammo_sf1 = 4;
    u->ammo_sf2 = 2;
    missile->sprite = picture(28, 4, makecol(0, 90, 200));
    // Weapon indices 2 and 3 are the two secondaries; their counts are ammo_sf1 and ammo_sf2 and
    // their delays cooldown[2] and cooldown[3].
    u->weapon[2] = u->weapon[3] = missile;
    player1_unit = u;
    player2_unit = &place(2, PLANE, 2000, 600);
    player2_unit->ai_controlled = 1;
  }
  // weapon_types is global and outlives the test, so the pointer to this fixture's picture must
  // not stay in it.
  void TearDown() override { missile->sprite = nullptr; }
  // A letter of the damage row drawn in the colour, in its 10-pixel place.
  bool letter(int x0, int i, int colour) { return has_colour(b, x0 + 10 * i, 64, 10, text_height(font), colour); }
  // Expects bare black behind the letter, so it suits tests that leave the panel's own picture out
  // of gfx.
  bool no_letter(int x0, int i) { return blank(b, x0 + 10 * i, 64, 10, text_height(font), 0); }
};

TEST_F(Panel, PlayerOnesBarsInTheirPlaces) {
  draw_player1_panel(b, u);
  EXPECT_EQ(getpixel(b, 31, 9), green);  // hit points full
  EXPECT_EQ(getpixel(b, 31 + 48, 9), green);
  EXPECT_EQ(getpixel(b, 31, 28), blend(makecol(32, 128, 32), 0, 128));  // no shield: empty green strip
  EXPECT_EQ(getpixel(b, 31 + 24, 47), green);  // fuel 50 of 50 + 50 tank: half
  // 50 / (50 + 50) of 48 columns is 24, so column 24 is the last filled one and column 25 shows
  // the strip. Exactly half still counts as green.
  EXPECT_EQ(getpixel(b, 31 + 25, 47), blend(makecol(32, 128, 32), 0, 128));
  EXPECT_EQ(getpixel(b, 86 + 78, 47), yellow);  // heat 1500 of 2000: three quarters of 104
  EXPECT_EQ(getpixel(b, 86 + 79, 47), blend(makecol(128, 128, 32), 0, 128));
  EXPECT_TRUE(blank(b, 31, 66, 49, 3, 0));  // no lift bar for a plane
  // The secondaries' pictures, turned to point right about (14, 0), placed at (140, 29)
  // and (207, 29): they lie below the pivot rows.
  EXPECT_TRUE(has_colour(b, 136, 29, 8, 30, makecol(0, 90, 200)));
  EXPECT_TRUE(has_colour(b, 203, 29, 8, 30, makecol(0, 90, 200)));
}

TEST_F(Panel, HelicopterLiftBar) {
  unit_type& h = type(HELI, UNIT_HELI, nullptr);
  h.hit_points = 100;
  h.max_collective = 4;
  // The lift bar appears because the type is a helicopter. It follows the level rule: 1 of 4 fills
  // 12 of 48 columns, and exactly a quarter is yellow.
  u->type = &h;
  u->collective = 1;  // a quarter: yellow
  draw_player1_panel(b, u);
  EXPECT_EQ(getpixel(b, 31 + 12, 66), yellow);
  EXPECT_EQ(getpixel(b, 31 + 13, 66), blend(makecol(128, 128, 32), 0, 128));
}

TEST_F(Panel, AmmunitionColours) {
  struct c {
    // Having no ammunition wins over the cooldown: zero or less is red even while the weapon is
    // cooling. With rounds left, a running cooldown gives yellow and a finished one green.
    int ammo, cooldown, colour;
  } cases[] = {{0, 0, red}, {-1, 0, red}, {0, 9, red}, {3, 9, yellow}, {3, 0, green}};
  for (const c& k : cases) {
    clear_to_color(b, 0);
    u->ammo_sf1 = int16_t(k.ammo);
    u->cooldown[2] = int16_t(k.cooldown);
    // The other secondary stays loaded and ready, so its number must remain green whatever the
    // first one does.
    u->ammo_sf2 = 5;
    u->cooldown[3] = 0;
    draw_player1_panel(b, u);
    EXPECT_TRUE(has_colour(b, 122, 26, 32, 8, k.colour)) << k.ammo << " " << k.cooldown;
    // The other two colours must be absent as well, otherwise a number drawn twice in different
    // colours would pass.
    for (int other : {red, yellow, green})
      if (other != k.colour) {
        EXPECT_FALSE(has_colour(b, 122, 26, 32, 8, other)) << k.ammo << " " << k.cooldown;
      }
    EXPECT_TRUE(has_colour(b, 189, 26, 32, 8, green));
    // Player 2's panel uses the same rules at its own places.
    clear_to_color(b, 0);
    draw_player2_panel(b, u);
    EXPECT_TRUE(has_colour(b, 320 - 175, 26, 32, 8, k.colour)) << k.ammo << " " << k.cooldown;
  }
}

TEST_F(Panel, DamageLettersFollowTheCraftOnPlayerOnesPanelOnly) {
  // Component states map to colours: 0 is green, 1 yellow and 2 red. Engine, afterburner and tank
  // take the first three letter places, turrets place 4 and the weapon slots places 5 to 8.
  u->component[COMP_ENGINE] = 0;
  u->component[COMP_AFTERBURNER] = 1;
  u->component[COMP_TANK] = 2;
  draw_player1_panel(b, u);
  EXPECT_TRUE(letter(88, 0, green));
  EXPECT_TRUE(letter(88, 1, yellow));
  EXPECT_TRUE(letter(88, 2, red));
  EXPECT_TRUE(no_letter(88, 4));  // no turrets: no G
  EXPECT_TRUE(letter(88, 5, green));
  EXPECT_TRUE(no_letter(88, 6));  // no second primary: no second P
  EXPECT_TRUE(letter(88, 7, green));
  EXPECT_TRUE(letter(88, 8, green));

  clear_to_color(b, 0);
  draw_player2_panel(b, u);
  // Player 2's row starts at 147. It still leaves out the turret letter, but it shows all four
  // slots even though this type has no second primary.
  const int x0 = 320 - 173;
  EXPECT_TRUE(letter(x0, 2, red));
  EXPECT_TRUE(no_letter(x0, 4));
  for (int i = 5; i < 9; i++) EXPECT_TRUE(letter(x0, i, green)) << i;  // all four slot letters

  unit_type* t = u->type;
  // A turret on the type is enough to bring the letter in; the unit itself is unchanged.
  t->turret_count = 1;
  clear_to_color(b, 0);
  draw_player1_panel(b, u);
  EXPECT_TRUE(letter(88, 4, green));
}

TEST_F(Panel, PlayerTwosPanelAtTheRight) {
  entry(52, 217, 74, makecol(0, 0, 120));
  entry(53, 220, 76, makecol(0, 120, 0));
  draw_player2_panel(b, u);
  // The underlay starts at column 100 and the picture at 103, so the blend is visible at the left
  // edge.
  EXPECT_EQ(getpixel(b, 320 - 220, 0), blend(makecol(0, 120, 0), 0, 50));
  EXPECT_EQ(getpixel(b, 320 - 217, 70), makecol(0, 0, 120));
  EXPECT_EQ(getpixel(b, 320 - 52, 9), green);
  EXPECT_EQ(getpixel(b, 320 - 52 + 48, 9), green);
  EXPECT_EQ(getpixel(b, 320 - 190 + 78, 47), yellow);
}

TEST_F(Panel, OnlyHumanPlayersGetAPanel) {
  entry(50, 210, 72, makecol(0, 0, 120));
  entry(52, 217, 74, makecol(0, 120, 120));
  draw_hud_panels(b);
  // The panels overlap in the middle: the left picture covers columns 0 to 209 and the right one
  // 103 to 319. Columns 0 and 319 each belong to one panel alone, so they tell which was drawn.
  EXPECT_EQ(getpixel(b, 0, 70), makecol(0, 0, 120));
  EXPECT_NE(getpixel(b, 319, 70), makecol(0, 120, 120));
  player2_unit->ai_controlled = 0;
  player1_unit->ai_controlled = 1;
  clear_to_color(b, 0);
  draw_hud_panels(b);
  EXPECT_NE(getpixel(b, 0, 70), makecol(0, 0, 120));
  EXPECT_EQ(getpixel(b, 319, 70), makecol(0, 120, 120));
}

TEST_F(Panel, KillsAndDecoysAreShownAsNumbers) {
  u->kills = 12;
  u->losses = 3;
  u->chaff = 7;
  u->flares = 9;
  draw_player1_panel(b, u);
  BITMAP* ref = create_bitmap(320, 240);
  clear_to_color(ref, 0);
  // In Allegro a text colour of -1 keeps a colour font's own colours, and a background of -1 is
  // transparent. The reference has to use the same values for the pixels to match.
  textprintf_ex(ref, font, 86, 7, -1, -1, "12:3");
  textprintf_ex(ref, font, 153, 7, -1, -1, "7/9");
  // Guards the comparison below, which two empty areas would also pass.
  EXPECT_FALSE(blank(ref, 86, 7, 40, 8, 0));
  for (int y = 7; y < 15; y++)
    for (int x = 86; x < 200; x++) EXPECT_EQ(getpixel(b, x, y), getpixel(ref, x, y)) << x << "," << y;
  destroy_bitmap(ref);
}

struct Labels : Hud {
  void SetUp() override {
    Hud::SetUp();
    unit_type& p = type(PLANE, UNIT_PLANE, nullptr);
    p.hit_points = 100;
    p.short_name = "AB";
    unit_type& g = type(BUILDING, UNIT_GROUND, picture(40, 20, makecol(9, 9, 9)));
    g.hit_points = 100;
    g.short_name = "CD";
    type(DECOY, UNIT_DECOY, nullptr).short_name = "XX";
  }
  // Labels are placed from screen_x and screen_y, so these are set directly and the world position
  // stays at zero.
  unit& at(int slot, int type_id, int team, int sx, int sy) {
    unit& u = place(slot, type_id, 0, 0);
    u.team = int16_t(team);
    u.hit_points = 100;
    u.screen_x = int16_t(sx);
    u.screen_y = int16_t(sy);
    return u;
  }
};

TEST_F(Labels, NamesAndBarsOverEveryUnitByTeamAndPlayer) {
  // Being a player's unit overrides the team colour: the same team 1 craft is red for an ordinary
  // unit and pale blue for player 1.
  struct c {
    int team, player, colour;
  } cases[] = {{0, 0, makecol(50, 255, 50)},
               {1, 0, makecol(255, 50, 50)},
               {1, 1, makecol(180, 180, 255)},
               {0, 2, makecol(255, 255, 50)}};
  for (const c& k : cases) {
    clear_to_color(b, 0);
    // Removes the previous case's unit, so its label cannot be mistaken for this one's.
    std::memset(units, 0, sizeof units);
    unit& u = at(3, PLANE, k.team, 100, 120);
    player1_unit = k.player == 1 ? &u : nullptr;
    player2_unit = k.player == 2 ? &u : nullptr;
    draw_unit_labels(b);
    EXPECT_TRUE(has_colour(b, 90, 120 - 54, 20, 8, k.colour)) << k.team << k.player;
    EXPECT_TRUE(has_colour(b, 90, 120 - 53, 20, 9, makecol(0, 0, 0)));
    EXPECT_EQ(getpixel(b, 80, 120 - 42), green);  // hit points at (sx - 20, sy - 43)
    // The bar is 40 long and centred on x = 100, so at full hit points it fills columns 80 to 120.
    EXPECT_EQ(getpixel(b, 120, 120 - 42), green);
    EXPECT_EQ(getpixel(b, 80, 120 - 38), 0);  // no shield bar without a shield
  }
  // These globals point into the units table and would otherwise carry over into later tests.
  player1_unit = player2_unit = nullptr;
}

TEST_F(Labels, GroundUnitsCentreOnTheirPictureAndDecoysGetNone) {
  unit& g = at(4, BUILDING, 0, 200, 150);
  g.hit_points = 20;  // a fifth: red
  unit& s = at(5, PLANE, 1, 60, 200);
  // The shield bar is expected with the equipment flag, a capacity and a charge all set; 50 of 50
  // fills it in green.
  s.type->equipment = EQ_SHIELD;
  s.type->shield = 50;
  s.shield = 50;
  // The decoy's type has a name, so an empty area means the label was held back and not that there
  // was no text.
  at(6, DECOY, 0, 250, 60);
  at(7, PLANE, 0, 30, 60).state = UNIT_DYING;
  draw_unit_labels(b);
  EXPECT_EQ(getpixel(b, 220 - 20, 150 - 14), red);  // cx = sx + 20
  EXPECT_TRUE(has_colour(b, 210, 150 - 30, 20, 8, makecol(50, 255, 50)));
  EXPECT_EQ(getpixel(b, 60 - 20, 200 - 38), green);  // shield bar at (sx - 20, sy - 39)
  EXPECT_TRUE(blank(b, 230, 0, 60, 70, 0));  // the decoy
  EXPECT_TRUE(blank(b, 0, 0, 60, 30, 0));  // the dying plane
}

// With the camera at (800, 500), `me` at (1000, 600) appears at screen position (200, 100).
struct Markers : Hud {
  unit* me = nullptr;
  void SetUp() override {
    Hud::SetUp();
    type(PLANE, UNIT_PLANE, nullptr);
    type(HELI, UNIT_HELI, nullptr);
    type(BOMBER, UNIT_BIG, nullptr);
    type(BUILDING, UNIT_GROUND, nullptr);
    me = &place(1, PLANE, 1000, 600);
    camera_x = 800;
    camera_y = 500;
  }
  // The picture's top-left at the world point minus the camera minus 9.
  int at(float wx, float wy) { return getpixel(b, int(wx - 800) - 9, int(wy - 500) - 9); }
};

// The crosshair sits 100 units ahead: angle 90 points right and 270 left. Team 0 uses entry 18 and
// team 1 entry 19. Facing 2 turns the aim round for a helicopter but not for a plane.
TEST_F(Markers, CrosshairAheadByTeamAndFacing) {
  struct c {
    int type, team, facing;
    float angle, wx, wy;
    int entry;
  } cases[] = {
      {PLANE, 0, 0, 90, 1100, 600, 18},
      {PLANE, 1, 0, 270, 900, 600, 19},
      {HELI, 0, 2, 90, 900, 600, 18},  // a helicopter facing back aims behind
      {HELI, 0, 1, 90, 1100, 600, 18},
      {PLANE, 0, 2, 90, 1100, 600, 18},
  };
  for (const c& k : cases) {
    clear_to_color(b, 0);
    me->type = &unit_types[k.type];
    me->team = int16_t(k.team);
    me->facing = int8_t(k.facing);
    me->angle = k.angle;
    draw_aim_markers(b, me);
    EXPECT_EQ(at(k.wx, k.wy), colour_of[k.entry]) << k.type << " " << k.angle << " " << k.facing;
    // The opposite corner has the same colour, so the whole picture was drawn and not clipped or
    // covered.
    EXPECT_EQ(at(k.wx, k.wy) , getpixel(b, int(k.wx - 800) - 9 + 17, int(k.wy - 500) - 9 + 17));
  }
}

// An enemy aircraft is marked when its distance is above 100 and below 3000. The marker sits on a
// circle around `me` in the enemy's direction, at radius 100 for ordinary aircraft and 80 for big
// ones.
TEST_F(Markers, EnemiesInReachAndNoneDuringAnOutage) {
  me->angle = 180;  // the crosshair points down, out of the way
  unit& e = place(2, PLANE, 0, 600);
  e.team = 1;
  struct c {
    int type, role;
    float dx;
    int outage, shown, radius, entry;
  } cases[] = {
      {PLANE, ROLE_FIGHTER, 100, 0, 0, 100, 20},  // 100 away: none
      {PLANE, ROLE_FIGHTER, 101, 0, 1, 100, 20},
      {PLANE, ROLE_FIGHTER, 2999, 0, 1, 100, 20},
      {PLANE, ROLE_FIGHTER, 3000, 0, 0, 100, 20},
      {HELI, ROLE_FIGHTER, 500, 0, 1, 100, 20},
      {BOMBER, ROLE_FIGHTER, 500, 0, 1, 80, 17},
      {PLANE, ROLE_INTERCEPTOR, 500, 0, 1, 80, 20},  // an interceptor swaps the radii
      {BOMBER, ROLE_INTERCEPTOR, 500, 0, 1, 100, 17},
      {BUILDING, ROLE_FIGHTER, 500, 0, 0, 100, 20},
      {PLANE, ROLE_FIGHTER, 500, 5, 0, 100, 20},  // radar out
  };
  for (const c& k : cases) {
    clear_to_color(b, 0);
    me->type->ai_role = int8_t(k.role);
    me->radar_outage = int16_t(k.outage);
    e.type = &unit_types[k.type];
    // Both units share y = 600, so dx is the full distance and the marker falls on the horizontal
    // line through `me`.
    e.x = 1000 + k.dx;
    draw_aim_markers(b, me);
    const int want = k.shown ? colour_of[k.entry] : 0;
    EXPECT_EQ(at(1000 + float(k.radius), 600), want) << k.type << " " << k.role << " " << k.dx << " " << k.outage;
    // The crosshair does not depend on the radar, so it stays during an outage.
    EXPECT_EQ(at(1000, 700), colour_of[18]);  // the crosshair in every case
  }
  // The role was set in the shared type table, so it is put back for later tests.
  me->type->ai_role = ROLE_FIGHTER;
}

TEST_F(Markers, BigAircraftInSecondaryRangeIsMarked) {
  me->angle = 180;
  weapon_types[400].range = 600;
  unit& e = place(2, BOMBER, 1500, 600);
  e.team = 1;
  // Either secondary alone is enough. The bomber is 500 away, inside the range of 600, so entry 22
  // takes the place of the usual 17 at the same radius of 80.
  for (int slot : {2, 3}) {
    me->weapon[2] = me->weapon[3] = nullptr;
    me->weapon[slot] = &weapon_types[400];
    clear_to_color(b, 0);
    draw_aim_markers(b, me);
    EXPECT_EQ(at(1080, 600), colour_of[22]) << slot;
  }
  e.x = 1600;  // 600 is not below the range
  clear_to_color(b, 0);
  draw_aim_markers(b, me);
  EXPECT_EQ(at(1080, 600), colour_of[17]);
  weapon_types[400].range = 0;
}

}  // namespace
