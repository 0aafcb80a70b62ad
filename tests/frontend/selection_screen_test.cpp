// The selection screen driven through the platform seams: browsing the craft list, picking
// weapons, the option widgets, the binding screens and the weapon information it opens.
#include "selection_fixture.h"

namespace {

using namespace selection_test;

control_bindings* keyboard_seen = nullptr;
control_bindings* joystick_seen = nullptr;

class SelectionScreen : public Selection {
 protected:
  BITMAP* shot = nullptr;  // the screen at the first poll: the finished screen
  static inline SelectionScreen* current = nullptr;

  void SetUp() override {
    Selection::SetUp();
    shot = own(create_bitmap(640, 480));
    current = this;
    keyboard_seen = joystick_seen = nullptr;
  }
  void TearDown() override {
    current = nullptr;
    Selection::TearDown();
  }
  // Runs the screen for player 1 to its end; the script must close it.
  int32_t run(player_setup& setup = player1_setup) {
    poll_limit = 2000;
    static bool first;
    first = true;
    on_poll = [] {
      if (first && current) blit(fake_screen, current->shot, 0, 0, 0, 0, 640, 480);
      first = false;
    };
    try {
      return show_craft_selection_screen(&setup);
    } catch (const out_of_polls&) {
      ADD_FAILURE() << "the screen did not close";
      return -1;
    }
  }
};

TEST_F(SelectionScreen, ArrowsWrapAroundTheCraftList) {
  const struct {
    int start, key, expect;
  } cases[] = {{0, KEY_LEFT, 2}, {2, KEY_RIGHT, 0}, {1, KEY_RIGHT, 2}, {1, KEY_LEFT, 0},
               {57, 0, 0},       {-1, 0, 0},         {3, KEY_LEFT, 2}};  // out of range: repaired on opening
  for (const auto& c : cases) {
    player1_setup.plane = c.start;
    script.clear();
    idle(2);
    if (c.key) press(c.key);
    idle(2);
    press(KEY_ESC);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(player1_setup.plane, c.expect) << "from " << c.start;
  }
  EXPECT_EQ(selection_background, nullptr);  // released on leaving
}

TEST_F(SelectionScreen, ArrowClicksBrowseAndRepairTheWeapons) {
  player1_setup.plane = 0;
  idle(2);
  click(35, 88);  // right arrow at (377, 82) is the next craft; this is the left one
  idle(2);
  click(380, 88);
  idle(25);  // not a double click
  click(380, 88);
  idle(2);
  press(KEY_ESC);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(player1_setup.plane, 1);
  EXPECT_EQ(player1_setup.weapon_pf1, GUN_2);  // Gun one is not Bravo's
  EXPECT_EQ(player1_setup.weapon_pf2, GUN_3);  // Charlie and Bravo have no PF2 slot
  EXPECT_EQ(player1_setup.weapon_sf1, BOMB);
  EXPECT_EQ(player1_setup.sf1_index, 1);
}

TEST_F(SelectionScreen, PickingFromTheSelectorsWritesTheRecord) {
  player1_setup.plane = 0;
  player1_setup.weapon_sf2 = WEAPON_EMPTY;
  // PF1 at (446, 105): its list opens below it, rows of 15 from y 124 (the selector is 20 high).
  idle(2);
  click(500, 110);
  click(500, 124 + 15 + 7);  // Gun two
  idle(2);
  // SF2 at (446, 390): rows from 409; the first row is the first hardpoint.
  click(500, 395);
  click(500, 409 + 7);
  idle(2);
  press(KEY_ESC);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(player1_setup.weapon_pf1, GUN_2);
  EXPECT_EQ(player1_setup.weapon_sf2, BOMB);
  EXPECT_EQ(player1_setup.sf2_index, 0);
  // The panel was drawn again with the new icon and shown at once.
  EXPECT_EQ(getpixel(fake_screen, 450, 130), makecol(GUN_2, 7, 9));
  EXPECT_EQ(getpixel(fake_screen, 450, 415), makecol(BOMB % 250, 7, 9));
}

TEST_F(SelectionScreen, OptionKeysToggleAndTheBindingScreensGetThePlayersRecord) {
  keyboard_binding_screen = [](control_bindings* b) { keyboard_seen = b; };
  joystick_binding_screen = [](control_bindings* b) { joystick_seen = b; };
  player2_setup = player1_setup;
  player2_setup.number = 2;
  player2_setup.ai = 0;
  player2_setup.use_joystick = -1;
  idle(2);
  press(KEY_A);
  idle(2);
  press(KEY_U);
  idle(2);
  press(KEY_K);
  idle(2);
  press(KEY_J);
  idle(2);
  press(KEY_ESC);
  EXPECT_EQ(run(player2_setup), 1);
  EXPECT_EQ(player2_setup.ai, -1);
  EXPECT_EQ(player2_setup.use_joystick, 0);
  EXPECT_EQ(keyboard_seen, &player_bindings[2]);
  EXPECT_EQ(joystick_seen, &player_bindings[2]);
  EXPECT_EQ(edited_setup, &player2_setup);
}

TEST_F(SelectionScreen, FixedPartPixels) {
  idle(2);
  press(KEY_ESC);
  EXPECT_EQ(run(), 1);
  EXPECT_GT(retraces, 0);  // shown with a transition
  // Title picture (30, 60, 90) under a box (black, weight 128) and an area over it (again).
  EXPECT_EQ(rgb(shot, 380, 250), rgb_of(7, 15, 22));  // data area in the craft box
  EXPECT_EQ(rgb(shot, 605, 100), rgb_of(7, 15, 22));  // PF1 slot area in the weapon box
  EXPECT_EQ(rgb(shot, 400, 360), rgb_of(15, 30, 45));  // craft box alone
  EXPECT_EQ(rgb(shot, 415, 200), rgb_of(30, 60, 90));  // between the boxes
  EXPECT_EQ(rgb(shot, 10, 10), rgb_of(30, 60, 90));    // the box corners are left out
  EXPECT_EQ(rgb(shot, 13, 20), rgb_of(35, 158, 65));   // green frame of the headline bar
  // The pictures: arrows, picture frame, the info buttons and the default buttons.
  EXPECT_EQ(getpixel(shot, 32, 84), gfx_colour(4));
  EXPECT_EQ(getpixel(shot, 379, 84), gfx_colour(11));
  EXPECT_EQ(getpixel(shot, 109, 200), gfx_colour(56));  // the left column, outside the scan lines
  EXPECT_EQ(getpixel(shot, 585, 128), gfx_colour(42));
  EXPECT_EQ(getpixel(shot, 585, 413), gfx_colour(42));
  EXPECT_EQ(getpixel(shot, 32, 415), makecol(0, 0, 120));    // SET_KEYS
  EXPECT_EQ(getpixel(shot, 466, 16), makecol(0, 0, 120));    // MAINMENU
  EXPECT_EQ(getpixel(shot, 232, 417), makecol(90, 0, 0));    // COMPUTER_CONTROLLED, off
}

TEST_F(SelectionScreen, InfoButtonShowsTheSlotsWeaponAndComesBack) {
  weapon_types[BOMB].sprite = filled(80, 80, makecol(0, 222, 0));
  static bool seen_bomb;
  seen_bomb = false;
  idle(2);
  press(KEY_3);  // SF1: Bomb
  idle(3);
  press(KEY_ESC);  // BACK of the dialog
  idle(3);
  press(KEY_ESC);  // MAINMENU
  poll_limit = 2000;
  on_poll = [] {
    if (getpixel(fake_screen, 448, 157) == makecol(0, 222, 0)) seen_bomb = true;
  };
  EXPECT_EQ(show_craft_selection_screen(&player1_setup), 1);
  EXPECT_TRUE(seen_bomb);
  // The selection screen is back as it was.
  EXPECT_EQ(getpixel(fake_screen, 450, 320), makecol(BOMB % 250, 7, 9));
  EXPECT_EQ(gui_target, fake_screen);
}

TEST_F(SelectionScreen, AnEmptyCraftListStillOpensAndCloses) {
  plane_count = 0;
  player1_setup.plane = 4;
  idle(2);
  press(KEY_LEFT);
  press(KEY_RIGHT);
  press(KEY_ESC);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(player1_setup.plane, 0);
  for (auto* s : panel_selectors) EXPECT_EQ(s, nullptr);
}

}  // namespace
