// The main menu and its dialogs: the level list, the options the widgets write, the first
// display, and the ways out of the menu, driven through the platform seams.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/frontend.h"
#include "services/services.h"
#include "services/temp_dir.h"
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;

struct process_ended {
  int status;
};

class MainMenu : public MenuTest {
 protected:
  temp_dir dir;

  void SetUp() override {
    MenuTest::SetUp();
    log_open("kestrum.log");
    config_file_open("kestrum.cfg");
    config_load();
    menu_origin_x = menu_origin_y = 0;
    std::filesystem::create_directories("lvl");
    for (const char* name : {"sea.lvl", "Sea.lvl", "oversea.lvl", "sea.lvl.old", "desert.lvl"}) write_file(std::string("lvl/") + name, "x");
    std::snprintf(Landscape, LANDSCAPE_SIZE, "%s", "lvl/sea.lvl");
    level_index = 0;
    music_labels[0] = "no music";
    music_labels[1] = "a.xm";
    music_labels[2] = nullptr;
    music_values[0] = 0;
    music_values[1] = 1;
    music_values[2] = 0;
    menu_buffer = create_bitmap(640, 480);
    title_image = create_bitmap(640, 480);
    clear_to_color(title_image, makecol(30, 60, 90));
    platform.process_exit = [](int status) -> void { throw process_ended{status}; };
    platform.remove_timer_int = [](void (*)()) {};
  }
  void TearDown() override {
    destroy_bitmap(menu_buffer);
    destroy_bitmap(title_image);
    menu_buffer = title_image = nullptr;
    set_config_file("none.cfg");
    log_open("none.log");
    MenuTest::TearDown();
  }
  bool logged(const std::string& line) {
    const auto lines = read_lines("kestrum.log");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Runs the menu to its end; -1 when the program ended from it.
  int32_t run_menu() {
    try {
      return run_main_menu();
    } catch (const process_ended&) {
      return -1;
    }
  }
};

TEST_F(MainMenu, LevelListTakesTheExactNameOfLandscape) {
  EXPECT_EQ(build_level_list(), 5);
  EXPECT_STREQ(level_labels[level_index], "sea.lvl");
  EXPECT_EQ(level_labels[5], nullptr);
  EXPECT_EQ(level_values[level_index], level_index);
  EXPECT_EQ(level_values[5], 0);
  EXPECT_TRUE(logged("Level search..."));
  EXPECT_TRUE(logged("- Found 'oversea.lvl'"));

  // Another case matches nothing: the last choice stays.
  std::snprintf(Landscape, LANDSCAPE_SIZE, "%s", "./lvl/SEA.LVL");
  const int before = level_index;
  build_level_list();
  EXPECT_EQ(level_index, before);
  store_level_path();
  EXPECT_STREQ(Landscape, "./lvl/sea.lvl");
}

TEST_F(MainMenu, AtMostAHundredLevelsOfFittingNames) {
  write_file("lvl/" + std::string(100, 'n') + ".lvl", "x");  // too long for its block: skipped
  for (int i = 0; i < 120; ++i) write_file("lvl/extra" + std::to_string(i) + ".lvl", "x");
  EXPECT_EQ(build_level_list(), MAX_LEVELS);
  EXPECT_EQ(level_labels[MAX_LEVELS], nullptr);
  for (int i = 0; i < MAX_LEVELS; ++i) EXPECT_LT(std::strlen(level_labels[i]), size_t(LEVEL_NAME_SIZE));
}

TEST_F(MainMenu, AnEmptyLevelFolderLeavesLandscapeAlone) {
  std::filesystem::remove_all("lvl");
  EXPECT_EQ(build_level_list(), 0);
  std::snprintf(Landscape, LANDSCAPE_SIZE, "%s", "lvl/kept.lvl");
  EXPECT_EQ(start_game_callback(nullptr), 1);
  EXPECT_STREQ(Landscape, "lvl/kept.lvl");
}

TEST_F(MainMenu, WidgetsRepairValuesOutsideTheirTables) {
  build_level_list();
  Max_Spawns = 7;
  Gametime_Limit = 2;
  Screenmode = 0;
  Goals = 3;
  Spawntime = 120;
  Music = 5;
  Language = 1;
  menu m;
  menu_clear(&m);
  add_main_menu_widgets(&m);
  int buttons = 0, selectors = 0;
  for (int i = 1; i < MENU_SLOTS; ++i) {
    buttons += m.buttons[i].in_use;
    selectors += m.selectors[i].in_use;
  }
  EXPECT_EQ(buttons, 24);
  EXPECT_EQ(selectors, 8);
  EXPECT_EQ(Max_Spawns, 1);
  EXPECT_EQ(Gametime_Limit, 1);
  EXPECT_EQ(Screenmode, 1);
  EXPECT_EQ(Goals, 1);
  EXPECT_EQ(Spawntime, 120);
  EXPECT_EQ(Music, 0);
  EXPECT_EQ(Language, 1);
  // No time limit shows the last entry of its table.
  Gametime_Limit = -1;
  menu_clear(&m);
  add_main_menu_widgets(&m);
  EXPECT_EQ(m.selectors[2].current, 9);
}

// A Screenmode the menu does not offer is replaced by its first size; the log says so once.
TEST_F(MainMenu, AScreenmodeNotOfferedIsLoggedWhenReplaced) {
  build_level_list();
  struct row {
    int32_t value;
    const char* line;  // nullptr: offered, nothing logged
  } rows[] = {{0, "- Screenmode 0 is not known, taking 1"}, {11, "- Screenmode 11 is not known, taking 1"},
              {-3, "- Screenmode -3 is not known, taking 1"}, {1, nullptr}, {5, nullptr}, {10, nullptr}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    log_open("kestrum.log");
    Screenmode = r.value;
    menu m;
    for (int shown = 0; shown < 2; ++shown) {  // the second display finds it repaired
      menu_clear(&m);
      add_main_menu_widgets(&m);
    }
    std::vector<std::string> want;
    if (r.line) want.push_back(r.line);
    std::vector<std::string> got;
    for (const auto& line : read_lines("kestrum.log"))
      if (line.find("Screenmode") != std::string::npos) got.push_back(line);
    EXPECT_EQ(got, want);
  }
}

TEST_F(MainMenu, CheckBoxesWriteTheirOptions) {
  build_level_list();
  menu_origin_x = 80;  // a larger screen lays the menu out at its origin
  menu_origin_y = 60;
  menu m;
  menu_clear(&m);
  add_main_menu_widgets(&m);
  const struct {
    int x, y;
    int32_t* variable;
  } boxes[] = {
      {330, 100, &Dud_Warheads}, {470, 100, &Collisions},         {330, 120, &One_Shot_One_Kill},
      {470, 80, &Friendly_Fire}, {470, 120, &Base_Rebuild},       {330, 80, &No_Secondaries},
      {330, 40, &Half_Speed},    {470, 40, &Fuel},                {470, 60, &Show_Shots},
      {330, 60, &Complex_Damage}, {330, 320, &Play_In_Window},    {470, 320, &Clouds},
      {330, 340, &Dynamic_Splitscreen}, {470, 340, &Thunderstorm}, {330, 360, &Vertical_Splitscreen},
      {470, 360, &Radar},        {470, 380, &Show_Crosshairs},    {330, 380, &VSync},
  };
  for (const auto& b : boxes) {
    for (const auto& other : boxes) *other.variable = 0;
    mouse_click = -1;
    mx = 80 + b.x + 4;
    my = 60 + b.y + 4;
    EXPECT_EQ(menu_handle_input(&m), 0);
    EXPECT_EQ(*b.variable, -1) << b.x << "," << b.y;
    int on = 0;
    for (const auto& other : boxes) on += *other.variable != 0;
    EXPECT_EQ(on, 1) << b.x << "," << b.y;
  }
}

TEST_F(MainMenu, PickingALevelAndStartingStoresItsPath) {
  build_level_list();
  const int desert = int(std::find_if(level_labels, level_labels + level_count,
                                      [](const char* l) { return std::strcmp(l, "desert.lvl") == 0; }) -
                         level_labels);
  Show_Intro = 0;
  // The level selector at (452, 250) opens downward from 269; row r spans 269 + 15 r ... .
  idle(2);
  click(460, 255);
  click(460, 269 + 15 * desert + 7);
  idle(2);
  press(KEY_ENTER);
  EXPECT_EQ(run_menu(), 1);
  EXPECT_STREQ(Landscape, "./lvl/desert.lvl");
}

TEST_F(MainMenu, FirstDisplayWithoutTransitionThenWithIt) {
  Show_Intro = -1;
  press(KEY_ENTER);
  EXPECT_EQ(run_menu(), 1);
  EXPECT_EQ(Show_Intro, 0);
  EXPECT_EQ(retraces, 0);
  EXPECT_EQ(getpixel(target, 320, 200), getpixel(menu_buffer, 320, 200));
  EXPECT_STREQ(Landscape, "./lvl/sea.lvl");

  // A sub-screen closed rebuilds the menu: result 2, shown with a transition.
  press(KEY_1);
  idle(3);
  press(KEY_ESC);  // leaves the craft selection
  EXPECT_EQ(run_menu(), 2);
  EXPECT_GT(retraces, 0);
  // A configured 1 is never reset.
  Show_Intro = 1;
  press(KEY_2);
  idle(3);
  press(KEY_ESC);
  EXPECT_EQ(run_menu(), 2);
  EXPECT_EQ(Show_Intro, 1);
}

TEST_F(MainMenu, EscLeavesThroughTheQuitButtonAfterStoringTheLevel) {
  Show_Intro = 0;
  std::snprintf(Landscape, LANDSCAPE_SIZE, "%s", "lvl/desert.lvl");
  press(KEY_ESC);
  EXPECT_EQ(run_menu(), -1);
  EXPECT_STREQ(Landscape, "./lvl/desert.lvl");
  EXPECT_TRUE(logged("Exiting..."));
}

TEST_F(MainMenu, ObjectSettingsRepairAndCloseWithEsc) {
  Show_Intro = 0;
  Bombers_Team_1 = 7;
  Fighters_Team_2 = 10;
  Flaks_Team_1 = 4;
  std::snprintf(Landscape, LANDSCAPE_SIZE, "%s", "lvl/desert.lvl");
  press(KEY_O);
  idle(3);
  press(KEY_ESC);
  EXPECT_EQ(run_menu(), 2);
  EXPECT_EQ(Bombers_Team_1, 0);
  EXPECT_EQ(Fighters_Team_2, 10);
  EXPECT_EQ(Flaks_Team_1, 0);
  EXPECT_STREQ(Landscape, "./lvl/desert.lvl");
  EXPECT_FALSE(logged("Exiting..."));
}

// gfx.dat as far as the credits: the picture 0 that scrolls in first, and the text 16.
struct credits_data {
  DATAFILE gfx[18] = {};
  BITMAP* picture = create_bitmap(40, 40);
  static constexpr char text[] = "Kestrum\nmade here";
  credits_data() {
    clear_to_color(picture, makecol(250, 0, 0));
    for (int i = 0; i < 17; ++i) gfx[i].type = DAT_DATA;
    gfx[0] = {picture, DAT_BITMAP, 0, nullptr};
    gfx[16] = {const_cast<char*>(text), DAT_DATA, long(sizeof text), nullptr};
    gfx[17].type = DAT_END;
    gfx_dat = gfx;
  }
  ~credits_data() {
    gfx_dat = nullptr;
    destroy_bitmap(picture);
  }
};

// The screen row of the picture's top in the credits window at (120, 85), or -1: it is drawn
// at offset + 298 in the window, the offset starting at 330 and falling by one a frame.
int red_top = -1;
void find_red_top() {
  red_top = -1;
  for (int y = 85; y < 415; ++y)
    if (getpixel(fake_screen, 250, y) == makecol(250, 0, 0)) {
      red_top = y;
      return;
    }
}

TEST_F(MainMenu, CreditsScrollUntilBackAndIgnoreOtherClicks) {
  Show_Intro = -1;  // the menu itself then waits for no retrace
  credits_data data;
  press(KEY_C);
  idle(340);
  click(20, 20);  // outside BACK
  idle(5);
  press(KEY_ESC);
  on_poll = find_red_top;
  EXPECT_EQ(run_menu(), 2);
  // One frame per input update: 348 steps and the one that brings Esc.
  EXPECT_EQ(retraces, 349);
  EXPECT_EQ(red_top, 85 + 298 + 330 - 348);
  EXPECT_FALSE(logged("Exiting..."));
}

TEST_F(MainMenu, CreditsStartAgainFromTheBottomPastMinus2000) {
  Show_Intro = -1;
  credits_data data;
  press(KEY_C);
  // Offsets 330 down to -2001 are 2332 frames; then 330 again, and 300 frames later 30.
  idle(2332 + 300);
  press(KEY_ESC);
  on_poll = find_red_top;
  EXPECT_EQ(run_menu(), 2);
  EXPECT_EQ(retraces, 2332 + 301);
  EXPECT_EQ(red_top, 85 + 298 + 30);
}

TEST_F(MainMenu, PickingEvenTheCurrentLanguageEndsTheProgram) {
  Show_Intro = 0;
  Language = 1;
  // The language selector at (452, 398) opens downward from 417: row 1 spans 432 ... 446.
  idle(2);
  click(460, 405);
  click(460, 440);
  idle(2);
  press(KEY_ESC);  // the notice's ALLOK
  EXPECT_EQ(run_menu(), -1);
  EXPECT_EQ(Language, 1);
  EXPECT_TRUE(logged("Exiting..."));
  EXPECT_EQ(get_config_int("OPTIONS", "Language", -5), 1);
}

// The language change ends the program like the quit button: the level picked just before
// is kept with the other settings.
TEST_F(MainMenu, ALevelPickedBeforeTheLanguageChangeIsSaved) {
  build_level_list();
  const int desert = int(std::find_if(level_labels, level_labels + level_count,
                                      [](const char* l) { return std::strcmp(l, "desert.lvl") == 0; }) -
                         level_labels);
  Show_Intro = 0;
  Language = 1;
  idle(2);
  click(460, 255);
  click(460, 269 + 15 * desert + 7);
  idle(2);
  click(460, 405);
  click(460, 425);  // row 0: German
  idle(2);
  press(KEY_ESC);  // the notice's ALLOK
  EXPECT_EQ(run_menu(), -1);
  EXPECT_EQ(Language, 0);
  EXPECT_STREQ(Landscape, "./lvl/desert.lvl");
  EXPECT_STREQ(get_config_string("OPTIONS", "Landscape", ""), "./lvl/desert.lvl");
}

}  // namespace
