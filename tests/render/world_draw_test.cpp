// The objects of the world drawn into a memory bitmap with the camera at (0, 0): units by
// class and facing, barrels, projectiles by weapon class, effects, clouds and the bolt.
#include <allegro.h>
#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

// PLANE and BOMB are both 300 without clashing, since one is an index into unit_types and the
// other into weapon_types.
enum { PLANE = 300, BUILDING = 1300, OTHER_BUILDING = 1301, SHELL_GUN = 101, BOMB = 300, MISSILE = 600 };

struct Draw : ::testing::Test, render_fixture {
  BITMAP* bmp = nullptr;
  int mask = 0;
  void SetUp() override {
    bmp = create_bitmap(320, 240);
    mask = makecol(255, 0, 255);
    blank();
    // At camera 0 a world position is also the pixel it lands on, so the tests compare the two
    // directly.
    camera_x = camera_y = 0;
  }
  void TearDown() override { destroy_bitmap(bmp); }
  void blank() { clear_to_color(bmp, makecol(0, 0, 0)); }
  int at(int x, int y) { return getpixel(bmp, x, y); }
  // Looks at the whole bitmap, so 0 means the colour is nowhere. It serves where the exact pixel
  // is not fixed, as with label text or dust dots.
  int count(int colour) {
    int n = 0;
    for (int y = 0; y < bmp->h; y++)
      for (int x = 0; x < bmp->w; x++)
        if (getpixel(bmp, x, y) == colour) n++;
    return n;
  }
};

TEST_F(Draw, LowerSlotsOnTopAndWrecksWithoutBarrels) {
  type(BUILDING, UNIT_GROUND, picture(20, 20, makecol(200, 0, 0)));
  type(OTHER_BUILDING, UNIT_GROUND, picture(20, 20, makecol(0, 200, 0)));
  // The two pictures cover 50 to 69 and 55 to 74 both ways. Pixel (60, 60) lies in both and must
  // show slot 3, while (72, 72) lies in slot 7 alone.
  place(3, BUILDING, 50, 50);
  place(7, OTHER_BUILDING, 55, 55);
  draw_units(bmp, 0xf0);
  EXPECT_EQ(at(60, 60), makecol(200, 0, 0));
  EXPECT_EQ(at(72, 72), makecol(0, 200, 0));

  // A barrel: a marker row at its top, 44 rows above its pivot point.
  BITMAP* barrel = masked(40, 60);
  // The barrel is columns 17 to 21. The white row is wider and marks the top, so one pixel tells
  // how far the barrel has moved.
  rectfill(barrel, 17, 0, 21, 59, makecol(100, 100, 100));
  hline(barrel, 15, 0, 23, makecol(255, 255, 255));
  weapon_types[SHELL_GUN].mount_sprite = barrel;
  unit_type& gun = unit_types[BUILDING];
  gun.turret_count = 1;
  gun.turrets[0].weapon = &weapon_types[SHELL_GUN];
  gun.wreck_sprite = picture(40, 10, makecol(60, 60, 60));  // wider than the building
  unit& u = units[3];
  u.x = 100;
  u.y = 150;
  u.turrets[0].offset_x = 10;
  u.turrets[0].offset_y = 10;
  blank();
  draw_units(bmp, 0xf0);
  // The pivot is the unit's corner plus the turret offset, (100 + 10, 150 + 10), so the white row
  // lands on y 116.
  EXPECT_EQ(at(110, 160 - 44), makecol(255, 255, 255));
  u.turrets[0].recoil = 6;  // just fired: the barrel slides back along its axis
  blank();
  draw_units(bmp, 0xf0);
  // A recoil of 6 moves the white row from y 116 to 110, which leaves plain barrel grey at 116.
  EXPECT_EQ(at(110, 160 - 44), makecol(100, 100, 100));
  EXPECT_EQ(at(110, 160 - 50), makecol(255, 255, 255));

  u.state = UNIT_DESTROYED;
  blank();
  draw_units(bmp, 0xf0);
  EXPECT_EQ(at(105, 155), makecol(60, 60, 60));
  // turret_count is still 1 here, so it is the destroyed state that keeps the barrel away.
  EXPECT_EQ(count(makecol(100, 100, 100)), 0);

  // Out of view, a wreck is tested again against its own size.
  u.x = -30;
  blank();
  draw_units(bmp, 0xf0);
  // At x -30 the 20 wide building would end at column -11, wholly outside, but the 40 wide wreck
  // reaches column 9. A test against the building's size alone would lose it.
  EXPECT_EQ(at(0, 155), makecol(60, 60, 60));
  weapon_types[SHELL_GUN].mount_sprite = nullptr;
}

TEST_F(Draw, PlanesByFacingAndMask) {
  BITMAP* craft = masked(80, 80);
  // Columns 20 to 29 have their middle about 15 left of the centre at 40, hence marker_x 145, or
  // 175 once mirrored.
  rectfill(craft, 20, 35, 29, 44, makecol(250, 250, 0));  // left of the centre
  type(PLANE, UNIT_PLANE, craft);
  unit& u = place(1, PLANE, 160, 120);
  struct c {
    int facing;
    int marker_x;  // -1: nothing drawn
  } cases[] = {{0, 160 - 15}, {1, 160 + 15}, {2, 160 - 15}, {3, -1}};
  for (const c& k : cases) {
    u.facing = int8_t(k.facing);
    blank();
    draw_units(bmp, 0x1f0f);
    if (k.marker_x < 0) {
      EXPECT_EQ(count(makecol(250, 250, 0)), 0);
    } else {
      EXPECT_EQ(at(k.marker_x, 120), makecol(250, 250, 0)) << "facing " << k.facing;
      // The mirrored spot must stay black, or a craft drawn both ways round would pass as well.
      EXPECT_EQ(at(320 - k.marker_x, 120), makecol(0, 0, 0)) << "facing " << k.facing;
    }
  }
  u.facing = 0;
  u.angle = 90;  // turned a quarter clockwise: the left side comes up
  blank();
  draw_units(bmp, 0x1f0f);
  // The quarter turn takes the marker from 15 left of the centre, (145, 120), to 15 above it,
  // (160, 105).
  EXPECT_EQ(at(160, 105), makecol(250, 250, 0));
  blank();
  draw_units(bmp, 0xf0);  // not a ground unit
  EXPECT_EQ(count(makecol(250, 250, 0)), 0);
  EXPECT_EQ(u.screen_x, 160);
}

TEST_F(Draw, ShotsOnlyWithShowShotsWhileBombsAndMissilesStay) {
  weapon_types[SHELL_GUN].weapon_class = SC_SHELL;
  weapon_types[SHELL_GUN].sprite = picture(30, 40, makecol(255, 255, 0));
  weapon_types[BOMB].weapon_class = SC_FREEFALL;
  weapon_types[MISSILE].weapon_class = SC_HOMING;
  weapon_types[MISSILE].short_name = "AB";
  unit& shooter = place(4, PLANE, 0, 0);
  type(PLANE, UNIT_PLANE, nullptr);
  shooter.team = 1;
  projectile& shell = projectiles[1];
  shell = projectile{};
  shell.active = 1;
  shell.weapon = &weapon_types[SHELL_GUN];
  shell.x = 50;
  shell.y = 50;
  shell.belt_kind = 2;  // no picture for kind 2: the first one stands in
  projectile& bomb = projectiles[2];
  bomb = projectile{};
  bomb.active = 1;
  bomb.weapon = &weapon_types[BOMB];
  bomb.sprite = picture(28, 40, makecol(0, 200, 200));
  bomb.x = 150;
  bomb.y = 50;
  projectile& missile = projectiles[3];
  missile = projectile{};
  missile.active = 1;
  missile.weapon = &weapon_types[MISSILE];
  // The label's colour follows the owner: the team's colour at first, then another once the owner
  // is player1_unit.
  missile.owner = &shooter;
  missile.x = 250;
  missile.y = 100;

  draw_projectiles(bmp);
  EXPECT_EQ(at(50, 50), makecol(255, 255, 0));
  EXPECT_EQ(at(150, 50), makecol(0, 200, 200));
  // The missile is given no picture, and the label's pixels depend on the font, so the colour is
  // counted rather than read at one point.
  EXPECT_GT(count(makecol(255, 50, 50)), 0);  // the label in team 2's colour
  Show_Shots = 0;
  blank();
  draw_projectiles(bmp);
  EXPECT_EQ(at(50, 50), makecol(0, 0, 0));
  EXPECT_EQ(at(150, 50), makecol(0, 200, 200));
  player1_unit = &shooter;  // a player's own missile: its own colour
  blank();
  draw_projectiles(bmp);
  EXPECT_EQ(count(makecol(255, 50, 50)), 0);
  EXPECT_GT(count(makecol(180, 180, 255)), 0);
  EXPECT_EQ(missile.screen_x, 250);
}

TEST_F(Draw, ProjectilesAndEffectsJustOutsideTheAreaAreSkipped) {
  weapon_types[BOMB].weapon_class = SC_FREEFALL;
  projectile& bomb = projectiles[2];
  bomb = projectile{};
  bomb.active = 1;
  bomb.weapon = &weapon_types[BOMB];
  bomb.sprite = picture(300, 80, makecol(0, 200, 200));  // reaches far to the right
  bomb.y = 100;
  spawn_effect(4, 0, 180, 0, 0, 0, nullptr);
  // effect_index leads to the effect just spawned, so the reference has to be taken before another
  // spawn.
  effect& e = effects[effect_index];
  e.sprite = picture(300, 20, makecol(255, 128, 0));
  update_effects();
  // Both pictures are 300 wide and would still cover column 10 one step further left. What ends
  // the drawing is therefore the limit on the position, -200 for a projectile and -100 for an
  // effect, and not clipping at the bitmap's edge.
  struct c {
    float bomb_x, effect_x;
    bool drawn;
  } cases[] = {{-200, -100, true}, {-201, -101, false}};
  for (const c& k : cases) {
    bomb.x = k.bomb_x;
    e.x = k.effect_x;
    blank();
    draw_projectiles(bmp);
    draw_foreground_effects(bmp);
    EXPECT_EQ(at(10, 100) == makecol(0, 200, 200), k.drawn) << k.bomb_x;
    EXPECT_EQ(at(10, 190) == makecol(255, 128, 0), k.drawn) << k.effect_x;
  }
}

TEST_F(Draw, EffectsInTheirPasses) {
  spawn_effect(33, 100, 100, 0, 0, 10, nullptr);  // blast flash, radius 10
  spawn_effect(43, 200, 100, 0, 0, 0, nullptr);   // dust: dots only
  effect& dust = effects[effect_index];
  update_effects();
  draw_foreground_effects(bmp);
  EXPECT_EQ(at(100, 100), makecol(0, 0, 0));  // the flash belongs to the background pass
  // A dot may be either grey, so the two counts are added and one dot of either is enough.
  EXPECT_GT(count(makecol(220, 220, 220)) + count(makecol(80, 80, 80)), 0);
  blank();
  draw_background_effects(bmp);
  // The flash is brightest in the middle: white at the centre, then yellower at 5 and at 8 pixels
  // out, all within the radius of 10.
  EXPECT_EQ(at(100, 100), makecol(255, 255, 255));
  EXPECT_EQ(at(100, 95), makecol(255, 255, 192));
  EXPECT_EQ(at(100, 92), makecol(255, 255, 128));
  EXPECT_EQ(count(makecol(220, 220, 220)), 0);
  EXPECT_EQ(dust.particles[0].screen_x, dust.particles[0].x);
}

TEST_F(Draw, CloudsByLayerAndTheBolt) {
  // The last field is a set of layer bits tested against the pass. Layer 4 shares no bit with pass
  // 8 and is left out, while 15 has both bits and is drawn in either pass.
  clouds[0] = cloud{picture(10, 10, makecol(255, 255, 255)), 0, 20, 20, 1, 4};
  clouds[1] = cloud{picture(10, 10, makecol(150, 150, 150)), 0, 60, 20, 1, 15};
  clouds[2] = cloud{picture(10, 10, makecol(100, 100, 100)), 0, 100, 20, 0, 15};  // inactive
  draw_clouds(bmp, 8);
  EXPECT_EQ(at(25, 25), makecol(0, 0, 0));
  EXPECT_EQ(at(65, 25), makecol(150, 150, 150));
  EXPECT_EQ(at(105, 25), makecol(0, 0, 0));
  draw_clouds(bmp, 4);
  EXPECT_EQ(at(25, 25), makecol(255, 255, 255));

  lightning_bolt = new lightning_segment{300, 0, 300, 100, nullptr, nullptr, nullptr};
  lightning_bolt->branch_right = new lightning_segment{300, 50, 310, 60, nullptr, nullptr, nullptr};
  blank();
  // The offsets (-100, 10) move the trunk to x 200, from y 10 to 110, and the branch to (200, 60)
  // to (210, 70), whose middle is (205, 65). White at x 201 too shows that the trunk is more than
  // one pixel wide.
  draw_lightning(bmp, -100, 10, 256);
  EXPECT_EQ(at(200, 60), makecol(255, 255, 255));
  EXPECT_EQ(at(201, 60), makecol(255, 255, 255));
  EXPECT_EQ(at(205, 65), makecol(255, 255, 255));
  // Allegro's drawing mode is global and putpixel obeys it, so a translucent mode left on by the
  // bolt would blend this colour with what is below.
  putpixel(bmp, 0, 0, makecol(10, 10, 10));  // solid drawing again afterwards
  EXPECT_EQ(at(0, 0), makecol(10, 10, 10));
  free_lightning_bolt();
  EXPECT_EQ(lightning_bolt, nullptr);
}

}  // namespace
