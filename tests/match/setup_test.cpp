// Match set-up on small levels the tests write: what each placement code places, the counts
// per team, the spawn lists and the players' craft.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "match/level_writer.h"
#include "world/match_state.h"
#include "match/setup.h"
#include "platform/blend.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/log.h"
#include "world/unit.h"

namespace {

BITMAP* test_screen = nullptr;
int keys_read = 0;
BITMAP* screen_hook() { return test_screen; }
int read_key_hook() {
  keys_read++;
  return KEY_SPACE << 8;
}
int no_timer(void (*)(), long) { return 0; }
void no_rest(unsigned) {}
void no_clear() {}
void no_retrace() {}

enum { PLANE = 300, HELI = 310, OTHER_PLANE = 301, BOMBER = 320, FLAK = 1206, RADAR = 1307, LAUNCHER = 1214 };

unit_type& make_type(int id, int cls, int placement = 0) {
  unit_type& t = unit_types[id];
  std::memset(&t, 0, sizeof t);
  t.unit_class = uint16_t(cls);
  t.generation_mask = 0x2;
  t.side_mask = 0x1;
  t.placement_kind = int16_t(placement);
  t.anim_first = -1;
  t.hit_points = 10;
  t.default_pf1 = t.default_pf2 = t.default_sf1 = t.default_sf2 = &weapon_types[WEAPON_EMPTY];
  return t;
}

class Setup : public ::testing::Test {
 public:
  std::string path;
  layer l[3];
  void SetUp() override {
    log_open("setup_test.log");
    test_screen = create_bitmap(320, 200);
    platform.draw_target = screen_hook;
    platform.read_key = read_key_hook;
    platform.install_timer_int = no_timer;
    platform.rest_ms = no_rest;
    platform.clear_keys = no_clear;
    platform.wait_retrace = no_retrace;
    keys_read = 0;
    std::memset(unit_types, 0, sizeof unit_types);
    for (int i = 0; i < WEAPON_TYPE_COUNT; i++) weapon_types[i].id = int16_t(i);
    make_type(PLANE, UNIT_PLANE);
    make_type(OTHER_PLANE, UNIT_PLANE);
    make_type(HELI, UNIT_HELI);
    make_type(BOMBER, UNIT_BIG);
    make_type(FLAK, UNIT_DEFENSE, 80);
    make_type(RADAR, UNIT_RADAR, 94);
    make_type(LAUNCHER, UNIT_DEFENSE, 90);
    plane_list[0] = PLANE;
    plane_list[1] = HELI;
    plane_count = 2;
    player1_setup = player_setup{};
    player2_setup = player_setup{};
    player2_setup.ai = 1;
    Fighters_Team_1 = Fighters_Team_2 = 1;
    Bombers_Team_1 = Bombers_Team_2 = 0;
    Flaks_Team_1 = Flaks_Team_2 = 0;
    Team_1_same_as_player = Team_2_same_as_player = -1;
    Thunderstorm = 0;
    Goals = 1;
    One_Shot_One_Kill = No_Secondaries = 0;
    path = std::string("lvl/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lvl";
    mkdir("lvl", 0755);
    std::snprintf(Landscape, sizeof Landscape, "./%s", path.c_str());
    l[0] = grid(20, 10, 0);
    for (int c = 0; c < 20; c++) l[0].cells[9 * 20 + c] = 1;  // ground on the last row
    l[1] = grid(20, 10, 0);
    l[2] = grid(20, 10, 0);
    code(1, 2, 1);
    code(18, 2, 2);
  }
  void TearDown() override {
    platform_reset_hooks();
    destroy_bitmap(test_screen);
    std::remove(path.c_str());
  }
  void code(int c, int r, int value) { l[2].cells[size_t(r) * 20 + c] = uint8_t(value); }
  void write() { write_level(path.c_str(), l); }
  int count_of(int type) {
    int n = 0;
    for (const unit& u : units)
      if (u.state == UNIT_ACTIVE && u.type_index == type) n++;
    return n;
  }
};

TEST_F(Setup, PlayersAtTheirStartTiles) {
  code(3, 4, 3);   // a helicopter start for player 1, who flies a plane: ignored
  code(5, 1, 1);   // a second plane start: the later one in reading order is the player's
  write();
  ASSERT_EQ(setup_match(), -1);
  EXPECT_EQ(count_of(HELI), 0);
  EXPECT_EQ(count_of(PLANE), 3);  // two of player 1, player 2's one, and no computer fighter
  ASSERT_NE(player1_unit, nullptr);
  // The first unit update has already moved it a tick along.
  EXPECT_EQ(player1_unit->spawn_x, 32 * 1);
  EXPECT_EQ(player1_unit->spawn_y, 32 * 2);
  EXPECT_EQ(player1_unit->angle, 80);
  EXPECT_EQ(fighter_points[0], 2);
  EXPECT_EQ(player2_unit->team, 1);
  EXPECT_EQ(player2_unit->angle, 280);
  EXPECT_EQ(player1_unit->bindings, &player_bindings[1]);
  EXPECT_EQ(player2_unit->player, &player2_setup);
  EXPECT_EQ(split_screen, 0);  // one human, one computer
  EXPECT_EQ(units[0].state, UNIT_FREE);
  EXPECT_EQ(units[0].type, &unit_types[210]);
  EXPECT_EQ(keys_read, 1);  // the GET_READY key
}

TEST_F(Setup, FailuresShowOneLineAndWaitForAKey) {
  struct c {
    const char* what;
    std::function<void(Setup&)> prepare;
  } cases[] = {
      {"player 2 start missing", [](Setup& s) { s.code(18, 2, 0); s.write(); }},
      {"player 1 flies a helicopter without a start", [](Setup& s) { player1_setup.plane = 1; s.write(); }},
      {"level outside lvl/", [](Setup& s) { s.write(); std::snprintf(Landscape, sizeof Landscape, "../%s", s.path.c_str()); }},
      {"data-file object name", [](Setup& s) { s.write(); std::snprintf(Landscape, sizeof Landscape, "%s#x", s.path.c_str()); }},
  };
  for (const c& k : cases) {
    free_tile_map(terrain_map);  // no level loaded before
    terrain_map = nullptr;
    TearDown();
    SetUp();
    k.prepare(*this);
    keys_read = 0;
    EXPECT_EQ(setup_match(), 0) << k.what;
    EXPECT_EQ(keys_read, 1) << k.what;
  }
}

// The screen says only that the level could not be loaded: the log names the file and why.
TEST_F(Setup, ALevelThatDoesNotLoadIsNamedInTheLog) {
  struct c {
    const char* what;
    bool level_before;
    std::function<void(Setup&)> prepare;
    int result;
    std::string line;  // "%s" stands for Landscape
  } cases[] = {
      {"damaged, none loaded before", false,
       [](Setup& s) { write_level(s.path.c_str(), s.l, false, LEVEL_HEADER_BYTES + 6); }, 0,
       "- level '%s' could not be loaded: the terrain layer is cut short"},
      {"damaged, one loaded before", true,
       [](Setup& s) { write_level(s.path.c_str(), s.l, false, LEVEL_HEADER_BYTES + 6); }, 0,
       "- level '%s' could not be loaded: the terrain layer is cut short"},
      {"outside lvl/", false,
       [](Setup& s) { s.write(); std::snprintf(Landscape, sizeof Landscape, "../%s", s.path.c_str()); }, 0,
       "- level '%s' could not be loaded: it is not a file inside lvl/"},
      {"missing, one loaded before", true, [](Setup& s) { std::remove(s.path.c_str()); }, -1,
       "- level '%s' could not be loaded: the file does not open (missing, or not a packed file); the level before "
       "is played"},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.what);
    free_tile_map(terrain_map);
    terrain_map = nullptr;
    TearDown();
    SetUp();
    if (k.level_before) {
      write();
      ASSERT_EQ(setup_match(), -1);
    }
    k.prepare(*this);
    log_open("setup_test.log");
    EXPECT_EQ(setup_match(), k.result);
    std::string line = k.line;
    line.replace(line.find("%s"), 2, Landscape);
    std::ifstream in("setup_test.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
  }
}

// The Enter that started the match from the menu still waits in the key buffer: the error
// line must wait for a new key, not take that one and vanish at once.
std::vector<int> key_buffer;
bool fresh_key_waited = false;
int buffered_read_key() {
  if (!key_buffer.empty()) {
    const int k = key_buffer.front();
    key_buffer.erase(key_buffer.begin());
    return k;
  }
  fresh_key_waited = true;
  return KEY_SPACE << 8;
}

TEST_F(Setup, AFailureLineWaitsForANewKeyNotOneAlreadyPending) {
  platform.read_key = buffered_read_key;
  platform.clear_keys = [] { key_buffer.clear(); };
  key_buffer = {KEY_ENTER << 8};
  fresh_key_waited = false;
  int line = 0;
  EXPECT_EQ(show_setup_error_line(line, "LOADING_LEVEL_FAILED"), KEY_SPACE << 8);
  EXPECT_TRUE(fresh_key_waited);

  code(18, 2, 0);  // no start for player 2
  write();
  key_buffer = {KEY_ENTER << 8};
  fresh_key_waited = false;
  EXPECT_EQ(setup_match(), 0);
  EXPECT_TRUE(fresh_key_waited);
}

TEST_F(Setup, ComputerFightersBombersAndFlak) {
  code(4, 3, 16);
  code(6, 3, 16);  // two team-1 fighter spawn tiles
  code(8, 3, 20);  // a bomber tile
  code(10, 8, 80);
  code(11, 8, 80);
  code(12, 8, 86);  // a flak kind no type fits: retried, never made
  Fighters_Team_1 = 5;
  Bombers_Team_1 = 3;
  Flaks_Team_1 = 3;
  Team_1_same_as_player = 0;
  unit_types[OTHER_PLANE].side_mask = 0x1;
  write();
  ASSERT_EQ(setup_match(), -1);
  EXPECT_EQ(fighter_points[0], 3);  // the player's start and two spawn tiles
  int fighters = 0;
  for (const unit& u : units)
    if (u.state == UNIT_ACTIVE && u.team == 0 && u.type->unit_class == UNIT_PLANE && &u != player1_unit) fighters++;
  EXPECT_EQ(fighters, 2);
  EXPECT_EQ(count_of(BOMBER), 1);
  EXPECT_EQ(count_of(FLAK), 2);
  EXPECT_EQ(flak_points[0], 3);
  EXPECT_EQ(ground_targets[0], 2);
}

TEST_F(Setup, LevelGlobalsFromTheirCodes) {
  code(0, 0, 6);  // a band edge on row 0 counts as missing
  code(0, 5, 7);
  code(2, 6, 8);  // storm line without the storm option
  code(3, 7, 9);
  code(4, 7, 10);
  code(5, 7, 15);
  write();
  ASSERT_EQ(setup_match(), -1);
  EXPECT_EQ(cloud_band_top, 0);
  EXPECT_EQ(cloud_band_bottom, 160);
  EXPECT_EQ(storm_active, 0);
  EXPECT_EQ(water_line_y, 224);
  EXPECT_EQ(backdrop_letter, 's');
  EXPECT_EQ(no_gravity, 1);
  Thunderstorm = -1;
  ASSERT_EQ(setup_match(), -1);
  EXPECT_EQ(storm_active, -1);
  EXPECT_EQ(storm_cloud_y, 192);
}

TEST_F(Setup, LaunchersLinkToTheNearestRadarOfTheirTeam) {
  code(2, 5, 94);   // team 1 radar far away
  code(14, 5, 94);  // team 1 radar near
  code(15, 5, 95);  // team 2 radar, nearest of all but not the team's
  code(16, 5, 90);  // team 1 launcher, a flak point
  Flaks_Team_1 = 1;
  Goals = 2;
  write();
  ASSERT_EQ(setup_match(), -1);
  const unit *launcher = nullptr, *near = nullptr;
  for (const unit& u : units) {
    if (u.state != UNIT_ACTIVE) continue;
    if (u.type_index == LAUNCHER) launcher = &u;
    if (u.type_index == RADAR && u.team == 0 && u.x == 32 * 14) near = &u;
  }
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->linked_radar, near);
  EXPECT_EQ(goal_targets[0], 3);  // two radars and the launcher of team 1
  EXPECT_EQ(goal_targets[1], 1);
}

TEST_F(Setup, MoreObjectsThanSlotsLeaveThePlayersAlone) {
  l[0] = grid(40, 30, 0);
  l[1] = grid(40, 30, 0);
  l[2] = grid(40, 30, 94);  // 1200 radars for team 1
  l[2].cells[2 * 40 + 1] = 1;
  l[2].cells[2 * 40 + 18] = 2;
  write();
  ASSERT_EQ(setup_match(), -1);
  EXPECT_EQ(player1_unit->state, UNIT_ACTIVE);
  EXPECT_EQ(player1_unit->type_index, PLANE);
  EXPECT_EQ(player2_unit->type_index, PLANE);
  EXPECT_EQ(count_of(RADAR), UNIT_COUNT - 3);
}

TEST(SpawnList, HoldsTwentyAndHandsOutEveryOne) {
  log_open("spawn_test.log");
  spawn_list list;
  clear_spawn_list(list);
  for (int32_t i = 0; i < 25; i++) {
    int32_t kind = 80 + i;
    add_spawn_point(list, i, i, &kind);
  }
  bool seen[20] = {};
  srand(9);
  for (int n = 0; n < 20; n++) {
    int32_t x, y, kind = -5;
    take_random_spawn_point(list, x, y, &kind);
    ASSERT_TRUE(x >= 0 && x < 20) << x;
    EXPECT_EQ(kind, 80 + x);
    EXPECT_FALSE(seen[x]);
    seen[x] = true;
  }
  int32_t x, y, kind = 7;
  take_random_spawn_point(list, x, y, &kind);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(kind, 7);
}

// The loading display: the right end of the dots below the middle of the screen, read each
// time set-up asks for the screen, until the first frame covers it.
int dot_edge = -1, darkened_white = 0;
BITMAP* scanning_screen_hook() {
  if (getpixel(test_screen, 2, 2) == darkened_white)
    for (int y = test_screen->h / 2; y < test_screen->h / 2 + 10; y++)
      for (int x = test_screen->w / 2 + 1; x < test_screen->w; x++)
        if (getpixel(test_screen, x, y) == makecol(0, 0, 0) && x > dot_edge) dot_edge = x;
  return test_screen;
}

TEST_F(Setup, TheRadarMapIsOneMoreLoadingStep) {
  write();
  BITMAP* probe = create_bitmap(1, 1);
  clear_to_color(probe, makecol(255, 255, 255));
  fblend_rect_trans(probe, 0, 0, 1, 1, makecol(0, 0, 0), 128);
  darkened_white = getpixel(probe, 0, 0);
  destroy_bitmap(probe);
  int edge[2] = {};
  for (int radar : {0, -1}) {
    Radar = radar;
    clear_to_color(test_screen, makecol(255, 255, 255));
    dot_edge = -1;
    platform.draw_target = scanning_screen_hook;
    ASSERT_EQ(setup_match(), -1);
    edge[radar ? 1 : 0] = dot_edge;
  }
  Radar = 0;
  EXPECT_GT(edge[0], test_screen->w / 2 + 6);
  EXPECT_EQ(edge[1] - edge[0], 6) << "one more dot, 6 pixels further right";
}

TEST(LevelPath, OnlyFilesInsideLvl) {
  struct c {
    const char* path;
    bool ok;
  } cases[] = {{"./lvl/sea.lvl", true}, {"lvl/sea.lvl", true}, {"./lvl/../kestrum.cfg", false},
               {"/etc/passwd", false},   {"./lvl/a/b.lvl", false}, {"gfx.dat#3", false},
               {"./lvl/x.lvl#1", false}, {"./lvl/", false},        {"./lvl/..", false}};
  for (const c& k : cases) EXPECT_EQ(level_path_allowed(k.path), k.ok) << k.path;
}

}  // namespace
