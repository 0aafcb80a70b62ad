#include "services/config.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/log.h"
#include "services/temp_dir.h"

namespace {

// The keys of a written file, "[SECTION]" lines included, in file order.
std::vector<std::string> file_layout(const std::string& path) {
  std::vector<std::string> out;
  for (const auto& line : read_lines(path)) {
    // Blank lines are dropped, so the layout check does not depend on how sections are spaced.
    if (line.empty()) continue;
    // "Clouds = -1" is cut at " =" and gives "Clouds". A line without " =" is kept whole, because
    // find returns npos and substr then takes everything.
    out.push_back(line[0] == '[' ? line : line.substr(0, line.find(" =")));
  }
  return out;
}

// The sections each key stands in, one entry per line that holds it.
std::map<std::string, std::vector<std::string>> key_sections(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  std::string section, line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] == '[') section = line.substr(1, line.find(']') - 1);
    else out[line.substr(0, line.find(" ="))].push_back(section);
  }
  return out;
}

std::vector<std::string> folder_entries() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> lines_with(const std::string& path, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : read_lines(path))
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

class Config : public ::testing::Test {
 protected:
  temp_dir dir;
  void SetUp() override {
    log_open("test.log");
    load_from("");
    weapon_keys_read = true;  // as after start-up
  }
  void TearDown() override {
    set_config_file("none.cfg");
    weapon_keys_read = true;
  }
  // Makes `text` the configuration file and reads it, as a start does.
  void load_from(const std::string& text, const char* path = "kestrum.cfg") {
    write_file(path, text);
    config_file_open(path);
    config_load();
  }
  // Saves and writes the file, as the way out does.
  std::string saved() {
    config_save();
    EXPECT_TRUE(config_file_write());
    return read_file("kestrum.cfg");
  }
};

// One row of the default table. The pointer lets a single loop compare many globals, and the key
// serves only to name the one that failed.
struct int_default {
  const char* key;
  const int32_t* var;
  int32_t value;
};

}  // namespace

TEST_F(Config, FreshFileGivesEveryDefault) {
  std::remove("kestrum.cfg");
  config_file_open("kestrum.cfg");
  config_load();
  const int_default defaults[] = {
      {"Dud_Warheads", &Dud_Warheads, 0},       {"Clouds", &Clouds, -1},
      {"Vertical_Splitscreen", &Vertical_Splitscreen, -1}, {"Gametime_Limit", &Gametime_Limit, 10},
      {"Spawntime", &Spawntime, 60},            {"Half_Speed", &Half_Speed, 0},
      {"Fuel", &Fuel, -1},                      {"Show_Shots", &Show_Shots, -1},
      {"Max_Spawns", &Max_Spawns, 25},          {"Radar", &Radar, -1},
      {"Show_Crosshairs", &Show_Crosshairs, -1}, {"Goals", &Goals, 1},
      {"Thunderstorm", &Thunderstorm, 0},       {"Team_1_same_as_player", &Team_1_same_as_player, 0},
      {"Team_2_same_as_player", &Team_2_same_as_player, 0}, {"Fighters_Team_1", &Fighters_Team_1, 1},
      {"Fighters_Team_2", &Fighters_Team_2, 1}, {"Bombers_Team_1", &Bombers_Team_1, 0},
      {"Bombers_Team_2", &Bombers_Team_2, 0},   {"Flaks_Team_1", &Flaks_Team_1, 3},
      {"Flaks_Team_2", &Flaks_Team_2, 3},       {"Collisions", &Collisions, 0},
      {"One_Shot_One_Kill", &One_Shot_One_Kill, 0}, {"Friendly_Fire", &Friendly_Fire, 0},
      {"Base_Rebuild", &Base_Rebuild, 0},       {"Dynamic_Splitscreen", &Dynamic_Splitscreen, -1},
      {"No_Secondaries", &No_Secondaries, 0},   {"Ships_Team_1", &Ships_Team_1, 0},
      {"Ships_Team_2", &Ships_Team_2, 0},       {"VSync", &VSync, 0},
      {"Screenmode", &Screenmode, 1},           {"Colormode", &Colormode, -1},
      {"Play_In_Window", &Play_In_Window, 0},   {"Dark_Thunderstorm", &Dark_Thunderstorm, -1},
      {"Frameskip", &Frameskip, 1},             {"Complex_Damage", &Complex_Damage, -1},
      {"screen_width", &screen_width, 640},     {"screen_height", &screen_height, 480},
      {"menu_origin_x", &menu_origin_x, 0},     {"menu_origin_y", &menu_origin_y, 0},
  };
  for (const auto& d : defaults) EXPECT_EQ(*d.var, d.value) << d.key;
  EXPECT_STREQ(Landscape, "lvl/sea.lvl");
  EXPECT_EQ(Show_Intro.load(), -1);
  EXPECT_EQ(Music.load(), 1);
  EXPECT_EQ(Music_Stereo.load(), 0);
  EXPECT_FLOAT_EQ(Music_volume.load(), 1.0f);

  EXPECT_EQ(player1_setup.plane, 27);
  EXPECT_EQ(player2_setup.plane, 59);
  EXPECT_EQ(player1_setup.ai, 0);
  EXPECT_EQ(player2_setup.ai, -1);
  EXPECT_EQ(player1_setup.use_joystick, 0);
  EXPECT_EQ(player2_setup.use_joystick, 0);
  EXPECT_EQ(player1_setup.number, 1);
  EXPECT_EQ(player2_setup.number, 2);

  const int16_t keys1[] = {82, 83, 8, 14, 2, 13, 7, 10, 84, 85, 75};
  const int16_t keys2[] = {26, 3, 29, 23, 17, 5, 28, 30, 24, 19, 64};
  for (int a = 0; a < ACTION_COUNT; ++a) {
    EXPECT_EQ(player_bindings[1].keys[a], keys1[a]) << action_suffixes[a];
    EXPECT_EQ(player_bindings[2].keys[a], keys2[a]) << action_suffixes[a];
    EXPECT_EQ(player_bindings[1].joy_bindings[a].kind, 0);  // unbound
  }
  EXPECT_NE(read_file("test.log").find("Loading Configuration."), std::string::npos);
}

TEST_F(Config, SaveWritesEverySectionAndKeyInOrder) {
  // This call also writes the file that file_layout reads below, so it has to come first.
  const std::string text = saved();
  // The whole list is compared, so a key that is added, dropped, renamed or moved to another
  // section fails the test. A new setting needs its name here at the place where config_save
  // writes it.
  const std::vector<std::string> expected = {
      "[PLAYERS]", "Player_1_Plane", "Player_2_Plane", "Player_1_Use_Joystick", "Player_2_Use_Joystick",
      "Player_1_AI", "Player_2_AI", "PL1_Primary_1", "PL1_Primary_2", "PL1_Secondary_1", "PL1_Secondary_2",
      "PL2_Primary_1", "PL2_Primary_2", "PL2_Secondary_1", "PL2_Secondary_2",
      "[OPTIONS]", "Dud_Warheads", "Collisions", "One_Shot_One_Kill", "Base_Rebuild", "Landscape",
      "Friendly_Fire", "Dynamic_Splitscreen", "Vertical_Splitscreen", "Clouds", "Gametime_Limit",
      "Spawntime", "Half_Speed", "Fuel", "Show_Shots", "Max_Spawns", "Radar", "Show_Crosshairs", "Goals",
      "Show_Intro", "Thunderstorm", "Team_1_same_as_player", "Team_2_same_as_player", "Fighters_Team_1",
      "Fighters_Team_2", "Bombers_Team_1", "Bombers_Team_2", "Flaks_Team_1", "Flaks_Team_2",
      "No_Secondaries", "Language",
      "[GRAPHICS]", "VSync", "Screenmode", "Colormode", "Play_In_Window", "Dark_Thunderstorm", "Frameskip",
      "[SOUND]", "Music", "Music_Stereo", "Music_volume",
      "[DAMAGE]", "Complex_Damage",
      "[KEYBOARD]", "pl1_key_l", "pl1_key_r", "pl1_key_u", "pl1_key_d", "pl1_key_flip_l", "pl1_key_flip_r",
      "pl1_key_pf1", "pl1_key_pf2", "pl1_key_sf1", "pl1_key_sf2", "pl1_key_bp", "pl2_key_l", "pl2_key_r",
      "pl2_key_u", "pl2_key_d", "pl2_key_flip_l", "pl2_key_flip_r", "pl2_key_pf1", "pl2_key_pf2",
      "pl2_key_sf1", "pl2_key_sf2", "pl2_key_bp",
      "[JOYSTICK]", "pl1_joy_l", "pl1_joy_r", "pl1_joy_u", "pl1_joy_d", "pl1_joy_flip_l", "pl1_joy_flip_r",
      "pl1_joy_pf1", "pl1_joy_pf2", "pl1_joy_sf1", "pl1_joy_sf2", "pl1_joy_bp", "pl2_joy_l", "pl2_joy_r",
      "pl2_joy_u", "pl2_joy_d", "pl2_joy_flip_l", "pl2_joy_flip_r", "pl2_joy_pf1", "pl2_joy_pf2",
      "pl2_joy_sf1", "pl2_joy_sf2", "pl2_joy_bp",
  };
  EXPECT_EQ(file_layout("kestrum.cfg"), expected);
  EXPECT_NE(text.find("Landscape = lvl/sea.lvl"), std::string::npos);
  EXPECT_NE(text.find("pl1_key_l = 82"), std::string::npos);
  // The datafile password is never stored.
  EXPECT_EQ(text.find(KESTRUM_DATAFILE_PASSWORD), std::string::npos);
  EXPECT_NE(read_file("test.log").find("Saving Configuration."), std::string::npos);
}

TEST_F(Config, RoundTripKeepsEveryValue) {
  int32_t* plain[] = {&Dud_Warheads, &Clouds, &Vertical_Splitscreen, &Gametime_Limit, &Spawntime, &Half_Speed,
                      &Fuel, &Show_Shots, &Max_Spawns, &Radar, &Show_Crosshairs, &Goals, &Thunderstorm,
                      &Team_1_same_as_player, &Team_2_same_as_player, &Fighters_Team_1, &Fighters_Team_2,
                      &Bombers_Team_1, &Bombers_Team_2, &Flaks_Team_1, &Flaks_Team_2, &Collisions,
                      &One_Shot_One_Kill, &Friendly_Fire, &Base_Rebuild, &Dynamic_Splitscreen,
                      &No_Secondaries, &VSync, &Screenmode, &Colormode, &Play_In_Window,
                      &Dark_Thunderstorm, &Frameskip, &Complex_Damage};
  int32_t value = 100;
  for (int32_t* v : plain) *v = value++;
  Screenmode = 7;
  std::snprintf(Landscape, sizeof Landscape, "%s", "./lvl/desert storm.lvl");
  Show_Intro = 0;
  Music = 3;
  Music_Stereo = -1;
  Music_volume = 0.75f;
  Language = 1;
  player1_setup = {4, -1, 1, 101, 102, 103, 104, 5, 6, -1};
  player2_setup = {9, 0, 2, 201, 202, 999, 204, 7, 8, 0};
  for (int p = 1; p <= 2; ++p) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      player_bindings[p].keys[a] = int16_t(p * 20 + a);
      player_bindings[p].joy_bindings[a] = {int16_t(p - 1), int16_t(1 + a % 2), int16_t(a), 0, int16_t(a % 2), int16_t(a % 2 ? 1 : -1)};
    }
  }
  const control_bindings bindings[2] = {player_bindings[1], player_bindings[2]};
  saved();

  load_from("", "empty.cfg");  // everything back to its default
  ASSERT_EQ(Dud_Warheads, 0);
  config_file_open("kestrum.cfg");
  config_load();

  value = 100;
  for (int32_t* v : plain) {
    if (v == &Screenmode) {
      EXPECT_EQ(*v, 7);
      ++value;
    } else {
      EXPECT_EQ(*v, value++);
    }
  }
  EXPECT_EQ(screen_width, 1280);
  EXPECT_EQ(screen_height, 960);
  EXPECT_STREQ(Landscape, "./lvl/desert storm.lvl");
  EXPECT_EQ(Show_Intro.load(), 0);
  EXPECT_EQ(Music.load(), 3);
  EXPECT_EQ(Music_Stereo.load(), -1);
  EXPECT_FLOAT_EQ(Music_volume.load(), 0.75f);
  EXPECT_EQ(player1_setup.plane, 4);
  EXPECT_EQ(player1_setup.ai, -1);
  EXPECT_EQ(player1_setup.use_joystick, -1);
  EXPECT_EQ(player2_setup.plane, 9);
  EXPECT_EQ(player2_setup.ai, 0);
  for (int p = 1; p <= 2; ++p) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      EXPECT_EQ(player_bindings[p].keys[a], bindings[p - 1].keys[a]);
      const joystick_binding &got = player_bindings[p].joy_bindings[a], &want = bindings[p - 1].joy_bindings[a];
      EXPECT_EQ(std::vector<int>({got.joystick, got.kind, got.button, got.stick, got.axis, got.direction}),
                std::vector<int>({want.joystick, want.kind, want.button, want.stick, want.axis, want.direction}));
    }
  }
  // Language and the weapon keys are written but read elsewhere.
  EXPECT_EQ(get_config_int("OPTIONS", "Language", 0), 1);
  EXPECT_EQ(get_config_int("PLAYERS", "PL1_Secondary_2", 0), 104);
  EXPECT_EQ(get_config_int("PLAYERS", "PL2_Secondary_1", 0), 999);
}

// Values the player can set only in the file are written back as they stand.
TEST_F(Config, FrameskipIsStoredAsItStands) {
  // Zero, the largest int32_t and a negative number: none may be clamped on the way in or out.
  for (const char* value : {"0", "2147483647", "-3"}) {
    load_from(std::string("[GRAPHICS]\nFrameskip = ") + value + "\n");
    // The newline belongs to the search text, so "Frameskip = 0" cannot match the start of a
    // longer number.
    EXPECT_NE(saved().find(std::string("Frameskip = ") + value + "\n"), std::string::npos) << value;
  }
}

// A start that fails before main has read the weapon keys (a data file missing) must not
// replace the player's weapons with the placeholders the slots hold until then.
TEST_F(Config, WeaponKeysAreWrittenBackAsReadUntilMainHasReadThem) {
  // PL1_Primary_2 is 999 in the file itself, the same number as the placeholder, and must be kept
  // like any other stored value.
  const std::string players =
      "[PLAYERS]\nPlayer_1_Plane = 3\nPL1_Primary_1 = 105\nPL1_Primary_2 = 999\nPL1_Secondary_1 = 303\n"
      "PL1_Secondary_2 = 304\nPL2_Primary_1 = 110\nPL2_Primary_2 = 111\nPL2_Secondary_1 = 310\n"
      "PL2_Secondary_2 = 311\n";
  load_from(players);
  weapon_keys_read = false;  // what config_load leaves: the slots hold 999
  // Two slots now differ from the file, which says 105 and 303. If the save took the slots, 999
  // would appear in those lines.
  player1_setup.weapon_pf1 = player1_setup.weapon_sf1 = 999;
  const std::string text = saved();
  // Player_1_Plane is in the list to show that the rest of the section is still saved while the
  // weapon keys are held back.
  for (const char* line : {"PL1_Primary_1 = 105", "PL1_Primary_2 = 999", "PL1_Secondary_1 = 303",
                           "PL1_Secondary_2 = 304", "PL2_Primary_1 = 110", "PL2_Primary_2 = 111",
                           "PL2_Secondary_1 = 310", "PL2_Secondary_2 = 311", "Player_1_Plane = 3"})
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line;

  // Once read, the choices made in the game are what is saved.
  weapon_keys_read = true;
  // With the flag set the slot counts again, so 107 replaces the 105 that the previous save wrote
  // back.
  player1_setup.weapon_pf1 = 107;
  EXPECT_NE(saved().find("PL1_Primary_1 = 107\n"), std::string::npos);
}

// The library writes the file at exit and says nothing when it cannot; the game asks first.
TEST_F(Config, AFileThatCannotBeWrittenIsNoticed) {
  EXPECT_TRUE(config_file_writable());
  std::remove("kestrum.cfg");
  EXPECT_TRUE(config_file_writable());  // a missing file can be made
  std::remove("kestrum.cfg");
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"test.log"});  // the probe leaves nothing
  std::filesystem::create_directory("kestrum.cfg");  // not a file: no one can write it
  EXPECT_FALSE(config_file_writable());
  EXPECT_FALSE(config_file_write());
  EXPECT_TRUE(std::filesystem::is_directory("kestrum.cfg"));
  std::filesystem::remove("kestrum.cfg");
}

TEST_F(Config, TheLastOfTwoSavesReachesTheFile) {
  Gametime_Limit = 5;
  config_save();
  Gametime_Limit = 7;
  config_save();
  ASSERT_TRUE(config_file_write());
  const std::string text = read_file("kestrum.cfg");
  EXPECT_NE(text.find("Gametime_Limit = 7"), std::string::npos);
  EXPECT_EQ(text.find("Gametime_Limit = 5"), std::string::npos);
}

// Hand-edited files often part their sections with no blank line. Keys the game adds must
// still land in their own section, read back as saved, and the file must stop changing.
TEST_F(Config, SectionsWithoutBlankLinesKeepEveryKeyInItsOwnSection) {
  load_from(
      "# my settings\n"
      "[PLAYERS]\nPlayer_1_Plane = 3\n"
      "[OPTIONS]\nDud_Warheads = -1\nLanguage = 1\n"
      "[GRAPHICS]\nScreenmode = 2\nClouds = 5\n"  // left under the next section by an older save
      "[system]\nlanguage = en\n"
      "[SOUND]\nMusic = 0\n"
      "[OPTIONS]\nGoals = 4\nGoals = 2\n");  // a second part: the first Goals is the one read
  EXPECT_EQ(Clouds, -1);
  EXPECT_EQ(Goals, 4);
  Language = get_config_int("OPTIONS", "Language", 0);  // as main reads it
  Clouds = 0;  // unticked in the menu
  Max_Spawns = 50;
  const std::string first = saved();

  const auto where = key_sections(first);
  for (const auto& [key, sections] : where) EXPECT_EQ(sections.size(), 1u) << key;
  const std::pair<const char*, const char*> homes[] = {
      {"Player_1_Plane", "PLAYERS"}, {"PL2_Secondary_2", "PLAYERS"}, {"Clouds", "OPTIONS"},
      {"Goals", "OPTIONS"},          {"Language", "OPTIONS"},        {"No_Secondaries", "OPTIONS"},
      {"Screenmode", "GRAPHICS"},    {"Frameskip", "GRAPHICS"},      {"Music", "SOUND"},
      {"Music_volume", "SOUND"},     {"Complex_Damage", "DAMAGE"},   {"pl2_key_bp", "KEYBOARD"},
      {"pl2_joy_bp", "JOYSTICK"},    {"language", "system"},
  };
  for (const auto& [key, section] : homes) {
    ASSERT_TRUE(where.count(key)) << key;
    EXPECT_EQ(where.at(key).front(), section) << key;
  }
  EXPECT_EQ(first.rfind("# my settings\n", 0), 0u);

  load_from(first);
  EXPECT_EQ(Clouds, 0);
  EXPECT_EQ(Max_Spawns, 50);
  EXPECT_EQ(Goals, 4);
  EXPECT_EQ(Dud_Warheads, -1);
  EXPECT_EQ(Screenmode, 2);
  EXPECT_EQ(Music.load(), 0);
  EXPECT_EQ(player1_setup.plane, 3);
  EXPECT_EQ(get_config_int("OPTIONS", "Language", 0), 1);
  EXPECT_STREQ(get_config_string("system", "language", ""), "en");
  EXPECT_EQ(saved(), first);  // no growth from save to save
}

// Within a run the library's own copy reads back what was saved, in whatever section order.
TEST_F(Config, SavedValuesReadBackInTheSameRun) {
  load_from("[OPTIONS]\nDud_Warheads = 0\n[GRAPHICS]\nVSync = 0\n");
  Clouds = 0;
  config_save();
  EXPECT_EQ(get_config_int("OPTIONS", "Clouds", 9), 0);
  EXPECT_EQ(get_config_int("GRAPHICS", "Clouds", 9), 9);
}

// A disk that fills while the file is written: the write fails after the open worked. The
// old file stays byte for byte, nothing is left beside it, and the failure is reported.
TEST_F(Config, AWriteThatFailsLeavesTheOldFileWhole) {
  const std::string old_text = "[OPTIONS]\nClouds = 0\n";
  load_from(old_text);
  config_save();
  const std::string whole = config_file_text();
  ASSERT_GT(whole.size(), 2048u);
  for (rlim_t room : {rlim_t(0), rlim_t(1024), rlim_t(whole.size() - 1)}) {
    SCOPED_TRACE(room);
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);  // past the limit a write fails with EFBIG instead
      const rlimit limit = {room, room};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(config_file_write() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a cut write reported as done";
    EXPECT_EQ(read_file("kestrum.cfg"), old_text);
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"kestrum.cfg", "test.log"}));
  }
  // With room, the whole file.
  EXPECT_TRUE(config_file_write());
  EXPECT_EQ(read_file("kestrum.cfg"), whole);
  EXPECT_EQ(folder_entries(), (std::vector<std::string>{"kestrum.cfg", "test.log"}));
}

// The new file replaces the old one as the player had it: through a link, with its rights.
TEST_F(Config, TheWriteKeepsALinkAndTheFilesRights) {
  std::remove("kestrum.cfg");
  write_file("mine.cfg", "[OPTIONS]\nClouds = 0\n");
  chmod("mine.cfg", 0640);
  std::filesystem::create_symlink("mine.cfg", "kestrum.cfg");
  config_file_open("kestrum.cfg");
  config_load();
  const std::string text = saved();
  EXPECT_TRUE(std::filesystem::is_symlink("kestrum.cfg"));
  EXPECT_EQ(read_file("mine.cfg"), text);
  EXPECT_NE(text.find("Clouds = 0\n"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat("mine.cfg", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Values the game replaces on reading say so in the log, one line each; valid ones say nothing.
TEST_F(Config, RepairedKeyCodesAreLoggedOneLineEach) {
  log_open("test.log");
  load_from("[KEYBOARD]\npl1_key_l = 500\npl1_key_r = 0\npl2_key_bp = -4\npl2_key_l = two\npl1_key_u = 30\n"
            "pl2_key_r = 126\n");
  EXPECT_EQ(lines_with("test.log", "not known"),
            (std::vector<std::string>{"- pl1_key_l 500 is not known, taking 82", "- pl1_key_r 0 is not known, taking 83",
                                      "- pl2_key_l two is not known, taking 26",
                                      "- pl2_key_bp -4 is not known, taking 64"}));
  log_open("test.log");
  load_from(saved());  // the defaults written back: nothing more to repair
  EXPECT_EQ(lines_with("test.log", "not known"), std::vector<std::string>{});
}

// screen_mode_for takes the mode as its argument and returns the result, so this test needs
// neither the fixture nor a configuration file.
TEST(ScreenmodeTable, SizesAndMenuOrigins) {
  struct row {
    int32_t mode, w, h, x, y;
  } rows[] = {
      {0, 640, 480, 0, 0},       {1, 640, 480, 0, 0},       {2, 768, 480, 64, 0},
      {3, 800, 600, 80, 60},     {4, 960, 600, 160, 60},    {5, 1024, 768, 192, 144},
      {6, 1280, 800, 320, 160},  {7, 1280, 960, 320, 240},  {8, 1280, 1024, 320, 272},
      {9, 1440, 900, 400, 210},  {10, 1600, 1200, 480, 360}, {11, 640, 480, 0, 0},
      {-3, 640, 480, 0, 0},      {INT32_MIN, 640, 480, 0, 0},
  };
  // Modes 0 to 10 have a size of their own. 11, -3 and INT32_MIN lie outside and must give 640 x
  // 480.
  for (const auto& r : rows) {
    const screen_mode m = screen_mode_for(r.mode);
    EXPECT_EQ(std::vector<int>({m.width, m.height, m.origin_x, m.origin_y}), std::vector<int>({r.w, r.h, r.x, r.y}))
        << "Screenmode " << r.mode;
    // The origin centres a 640 x 480 menu on the screen. Mode 8 is 1280 x 1024, so x is (1280 -
    // 640) / 2 = 320 and y is (1024 - 480) / 2 = 272.
    EXPECT_EQ(m.origin_x, (m.width - 640) / 2);
    EXPECT_EQ(m.origin_y, (m.height - 480) / 2);
  }
}

TEST_F(Config, ScreenmodeSetsTheDerivedGlobals) {
  load_from("[GRAPHICS]\nScreenmode = 8\n");
  EXPECT_EQ(screen_width, 1280);
  EXPECT_EQ(screen_height, 1024);
  EXPECT_EQ(menu_origin_x, 320);
  EXPECT_EQ(menu_origin_y, 272);
  // Loaded on top of mode 8, so the fallback has to overwrite 1280 x 1024 and not merely leave the
  // size alone.
  load_from("[GRAPHICS]\nScreenmode = 11\n");
  EXPECT_EQ(Screenmode, 11);  // kept as written; only the size falls back
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(menu_origin_x, 0);
}

TEST_F(Config, GarbledFileGivesTheDefaults) {
  load_from(std::string("\x01\x02\xff garbage without sections\n=\n[[[\n", 30) + "Gametime_Limit\n");
  // The text has no section heading, so no setting is found and these values equal those of a
  // fresh file.
  EXPECT_EQ(Gametime_Limit, 10);
  EXPECT_STREQ(Landscape, "lvl/sea.lvl");
  EXPECT_EQ(Music.load(), 1);
  EXPECT_EQ(player_bindings[1].keys[ACTION_LEFT], KEY_LEFT);
}

TEST_F(Config, BadValuesFallBackToTheirDefaults) {
  // One load covers many kinds of bad value: a word, a number with letters behind it, one too
  // large, an empty one, a lone minus sign, nan, a path that is too long and key codes out of
  // range. Good values stand among them to show that each entry is judged by itself.
  load_from(
      "[OPTIONS]\nGametime_Limit = ten\nMax_Spawns = 12abc\nSpawntime = 99999999999\nGoals = 3\n"
      "Landscape = " + std::string(300, 'x') + "\n"
      "[GRAPHICS]\nFrameskip = 0\n"
      "[SOUND]\nMusic = \nMusic_volume = nan\n"
      "[PLAYERS]\nPlayer_1_Plane = -\n"
      "[KEYBOARD]\npl1_key_l = 500\npl1_key_r = 0\npl2_key_bp = -4\npl1_key_u = 30\n");
  EXPECT_EQ(Gametime_Limit, 10);
  // The whole text must be a number: "12abc" gives the default 25, not 12.
  EXPECT_EQ(Max_Spawns, 25);
  // 99999999999 is beyond the int32_t limit of 2147483647 and must not wrap round or be clamped.
  EXPECT_EQ(Spawntime, 60);
  EXPECT_EQ(Goals, 3);  // outside the menu's choices but a valid setting: kept
  EXPECT_STREQ(Landscape, "lvl/sea.lvl");  // a cut path would name another file
  EXPECT_EQ(Frameskip, 0);  // kept as stored: the match loop holds it to its range
  EXPECT_EQ(Music.load(), 1);
  EXPECT_FLOAT_EQ(Music_volume.load(), 1.0f);
  EXPECT_EQ(player1_setup.plane, 27);
  EXPECT_EQ(player_bindings[1].keys[ACTION_LEFT], KEY_LEFT);
  EXPECT_EQ(player_bindings[1].keys[ACTION_RIGHT], KEY_RIGHT);
  EXPECT_EQ(player_bindings[2].keys[ACTION_FIRE_ALL], KEY_TAB);
  // A valid code next to the rejected ones is kept, so a bad key does not reset the player's other
  // keys.
  EXPECT_EQ(player_bindings[1].keys[ACTION_UP], 30);

  // The same kind of value is treated in two ways: a negative Frameskip is kept, a negative volume
  // gives the default 1.0.
  load_from("[GRAPHICS]\nFrameskip = -5\n[SOUND]\nMusic_volume = -1\n");
  EXPECT_EQ(Frameskip, -5);
  EXPECT_FLOAT_EQ(Music_volume.load(), 1.0f);
  load_from("[GRAPHICS]\nFrameskip = 3\n[OPTIONS]\nLandscape = " + std::string(255, 'y') + "\n");
  EXPECT_EQ(Frameskip, 3);
  // A path of 255 characters, 256 bytes with its terminator, must still come back complete.
  EXPECT_EQ(std::string(Landscape), std::string(255, 'y'));
}

TEST_F(Config, JoystickBindingText) {
  joystick_binding b = {0, 1, 2, 0, 1, -1};
  config_write_joystick_binding("JOYSTICK", "pl1_joy_l", b);
  // Copied into a string, so the checks do not depend on how long the library's own pointer stays
  // valid.
  const std::string text = get_config_string("JOYSTICK", "pl1_joy_l", "");
  // Six numbers, each two characters wide, with a space between them: 6 x 2 + 5 = 17 characters.
  EXPECT_EQ(text, " 0  1  2  0  1 -1");
  EXPECT_EQ(text.size(), 17u);
  // Starts zeroed, so the numbers other than 0 that are expected below can only come from the
  // stored text.
  joystick_binding back{};
  config_read_joystick_binding("JOYSTICK", "pl1_joy_l", back);
  EXPECT_EQ(std::vector<int>({back.joystick, back.kind, back.button, back.stick, back.axis, back.direction}),
            std::vector<int>({0, 1, 2, 0, 1, -1}));
}

TEST_F(Config, JoystickBindingThatDoesNotParse) {
  struct row {
    const char* text;
    std::vector<int> result;
  } rows[] = {
      {"", {5, 5, 5, 0, 0, 0}},                  // absent or empty: unchanged
      {"garbage", {5, 5, 5, 0, 0, 0}},
      {" 1  2  3", {1, 2, 3, 0, 0, 0}},           // fewer numbers fill the leading fields
      {" 1  2  3  0  1 -1 17 18", {1, 2, 3, 0, 1, -1}},
      {"99  2  3  0  1  1", {5, 5, 5, 0, 0, 0}},  // no joystick 99: kept as it was
      {" 0  2 40  0  0  0", {5, 5, 5, 0, 0, 0}},  // no button 40
  };
  for (const auto& r : rows) {
    set_config_string("JOYSTICK", "pl2_joy_bp", r.text);
    joystick_binding b = {5, 5, 5, 0, 0, 0};
    config_read_joystick_binding("JOYSTICK", "pl2_joy_bp", b);
    EXPECT_EQ(std::vector<int>({b.joystick, b.kind, b.button, b.stick, b.axis, b.direction}), r.result) << r.text;
  }
  // The texts replaced by the binding kept, one log line each; the others are taken.
  EXPECT_EQ(lines_with("test.log", "not known"),
            (std::vector<std::string>{"- pl2_joy_bp 'garbage' is not known, keeping ' 5  5  5  0  0  0'",
                                      "- pl2_joy_bp '99  2  3  0  1  1' is not known, keeping ' 5  5  5  0  0  0'",
                                      "- pl2_joy_bp ' 0  2 40  0  0  0' is not known, keeping ' 5  5  5  0  0  0'"}));
  // A text longer than the 120-byte buffer is cut, never written past it.
  set_config_string("JOYSTICK", "pl2_joy_bp", (" 1  2  3  0  1  1" + std::string(500, ' ')).c_str());
  joystick_binding b{};
  config_read_joystick_binding("JOYSTICK", "pl2_joy_bp", b);
  EXPECT_EQ(b.direction, 1);
}
