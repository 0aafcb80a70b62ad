// The goal check at the second it is reached, for both teams and ties; the end screens' key
// wait; the clean-up of what set-up made.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "match/goals.h"
#include "services/format_text.h"
#include "world/level.h"
#include "world/match_state.h"
#include "match/setup.h"
#include "platform/platform.h"
#include "render/radar.h"
#include "render/view.h"
#include "services/config.h"
#include "services/language.h"
#include "world/unit.h"

namespace {

// Checks when a match ends and who wins, by setting up units, targets and spawn counts by hand and
// calling the goal check once per case. The fixture replaces the platform hooks: timer removal,
// rests and key calls go into one log in call order, stopped samples into a second one, and
// drawing goes to a memory bitmap. The winner is read back from the pixels of that bitmap, so each
// case has to start with a cleared screen. The ids index unit_types, whose entries the fixture
// zeroes and fills with just a class.
enum { PLANE = 300, HELI = 301, BOMBER = 320, RADAR = 1100, DEFENCE = 1200, BUILDING = 1300, SHIP = 1500 };

std::vector<std::string> calls;
std::vector<const SAMPLE*> stopped;
BITMAP* screen_bmp = nullptr;

BITMAP* target() { return screen_bmp; }
void rest(unsigned ms) { calls.push_back("rest " + std::to_string(ms)); }
void clear() { calls.push_back("clear"); }
int read_key() {
  calls.push_back("key");
  return 0;
}
// Logs the game timer alone, so that removing another timer does not disturb the exact call lists
// the tests compare.
void remove_timer(void (*proc)()) {
  if (proc == game_timer_tick) calls.push_back("timer off");
}
void stop(const SAMPLE* s) { stopped.push_back(s); }

struct Goals : ::testing::Test {
  // Inside this fixture the plain name Goals means the struct, so the setting of the same name
  // needs the leading colons here and in the tests.
  int saved_goals = ::Goals, saved_spawns = Max_Spawns, saved_radar = Radar;
  void SetUp() override {
    calls.clear();
    stopped.clear();
    screen_bmp = create_bitmap(640, 480);
    clear_to_color(screen_bmp, 0);
    platform.draw_target = target;
    platform.rest_ms = rest;
    platform.clear_keys = clear;
    platform.read_key = read_key;
    platform.remove_timer_int = remove_timer;
    platform.stop_sample = stop;
    std::memset(units, 0, sizeof units);
    for (int id : {PLANE, HELI, BOMBER, RADAR, DEFENCE, BUILDING, SHIP}) {
      std::memset(&unit_types[id], 0, sizeof unit_types[id]);
    }
    unit_types[PLANE].unit_class = UNIT_PLANE;
    unit_types[HELI].unit_class = UNIT_HELI;
    unit_types[BOMBER].unit_class = UNIT_BIG;
    unit_types[RADAR].unit_class = UNIT_RADAR;
    unit_types[DEFENCE].unit_class = UNIT_DEFENSE;
    unit_types[BUILDING].unit_class = UNIT_GROUND;
    unit_types[SHIP].unit_class = UNIT_SHIP;
    // A target of 0 switches losing by destroyed objects off, so a test has to set the targets it
    // wants to see reached.
    goal_targets[0] = goal_targets[1] = 0;
    player1_unit = &make(1, PLANE, 0, UNIT_ACTIVE);
    player2_unit = &make(2, PLANE, 1, UNIT_ACTIVE);
    player1_unit->spawn_count = player2_unit->spawn_count = 1;
    Radar = 0;
  }
  void TearDown() override {
    // Reset before the bitmap is destroyed, because the target hook returns that bitmap.
    platform_reset_hooks();
    destroy_bitmap(screen_bmp);
    release_match_bitmaps();
    ::Goals = saved_goals;
    Max_Spawns = saved_spawns;
    Radar = saved_radar;
    player1_unit = player2_unit = nullptr;
  }
  // Fills in only the type, team and state and leaves the slot's other fields alone; the returned
  // reference lets the caller add a spawn count. Teams are 0 and 1 here, while the winner on the
  // screen is 1 or 2.
  static unit& make(int slot, int type_id, int team, int state) {
    unit& u = units[slot];
    u.type = &unit_types[type_id];
    u.type_index = int16_t(type_id);
    u.team = int16_t(team);
    u.state = int16_t(state);
    return u;
  }
  // The winner as the game-over box shows it: "Team %d" while no language table is loaded.
  int shown_winner() {
    // Draws each possible line at the place expected on the screen and compares one pixel row
    // through the letters, y 242. This works only while the digits 1 and 2 differ in that row;
    // otherwise team 1 would be reported for both. A screen that matches neither line gives 0.
    for (int team : {1, 2}) {
      BITMAP* ref = create_bitmap(640, 480);
      clear_to_color(ref, 0);
      textout_centre_ex(ref, font, ("Team " + std::to_string(team)).c_str(), 320, 240, -1, -1);
      bool same = true;
      for (int x = 200; x < 440 && same; x++)
        if (getpixel(ref, x, 240 + 2) != getpixel(screen_bmp, x, 240 + 2)) same = false;
      // Freed before the return, so a match does not leak the reference picture.
      destroy_bitmap(ref);
      if (same) return team;
    }
    return 0;
  }
};

TEST_F(Goals, LastCraftStandingByTheSpawnCount) {
  ::Goals = 1;
  // A player loses once the spawn count exceeds the limit, not when it equals it: with 25 allowed,
  // 25 goes on and 26 ends the match. A limit of -1 needs its own test in the check, as 500 is
  // greater than -1 too.
  struct c {
    int max_spawns, p1_spawns, p2_spawns, result, winner;
  } cases[] = {
      {1, 1, 1, 0, 0},
      {1, 2, 1, 1, 2},   // player 1 created twice: team 2 wins
      {1, 1, 2, 1, 1},
      {1, 2, 2, 1, 2},   // both at once: player 1 is tested first
      {25, 26, 1, 1, 2},
      {25, 25, 25, 0, 0},
      {-1, 500, 500, 0, 0},  // unlimited: only the time or the dialog ends the match
  };
  for (const c& k : cases) {
    // Without this the winner line of the case before would still be there and be read as this
    // case's result.
    clear_to_color(screen_bmp, 0);
    create_match_bitmaps(64, 48, 16);
    Max_Spawns = k.max_spawns;
    player1_unit->spawn_count = k.p1_spawns;
    player2_unit->spawn_count = k.p2_spawns;
    EXPECT_EQ(check_match_goals(), k.result) << k.max_spawns << " " << k.p1_spawns << " " << k.p2_spawns;
    EXPECT_EQ(shown_winner(), k.winner) << k.max_spawns << " " << k.p1_spawns << " " << k.p2_spawns;
    EXPECT_EQ(match_buffer == nullptr, k.result == 1);  // a win cleans the match up
    // After a win the bitmaps are already gone, so this call also relies on a second release doing
    // no harm.
    release_match_bitmaps();
  }
}

TEST_F(Goals, DestroyedObjectsAgainstTheTeamsTargets) {
  // Matters to the goal 4 cases: a destroyed fighter counts only with more than 2 spawns, so 3
  // counts and 2 does not.
  Max_Spawns = 2;
  struct obj {
    int type, team, state, spawns;
  };
  // Each target is the number of that team's own losses at which the other team wins. In the first
  // case three objects of team index 1 are down and target2 is 3, so team 1 wins. When both
  // targets are met together team 1 wins, whereas a tie on spawn counts goes to team 2.
  struct c {
    const char* what;
    int goal;
    std::vector<obj> objects;
    int target1, target2;
    int result, winner;
  } cases[] = {
      {"three team-2 buildings down", 2,
       {{BUILDING, 1, 3, 1}, {BUILDING, 1, 3, 1}, {BUILDING, 1, 3, 1}}, 0, 3, 1, 1},
      {"one rebuilt before the check", 2,
       {{BUILDING, 1, 3, 1}, {BUILDING, 1, 3, 1}, {BUILDING, 1, 1, 2}}, 0, 3, 0, 0},
      {"a dying one is not destroyed yet", 2,
       {{BUILDING, 1, 3, 1}, {BUILDING, 1, 3, 1}, {BUILDING, 1, 2, 1}}, 0, 3, 0, 0},
      {"radars and defences count", 2, {{RADAR, 0, 3, 1}, {DEFENCE, 0, 3, 1}}, 2, 5, 1, 2},
      {"ships and aircraft do not", 2, {{SHIP, 0, 3, 1}, {PLANE, 0, 3, 1}}, 2, 5, 0, 0},
      {"equality, not at least", 2, {{BUILDING, 1, 3, 1}, {BUILDING, 1, 3, 1}}, 0, 1, 0, 0},
      {"both teams at once: team 1 wins", 2, {{BUILDING, 0, 3, 1}, {BUILDING, 1, 3, 1}}, 1, 1, 1, 1},
      {"a target of 0 never loses", 2, {}, 0, 0, 0, 0},
      {"fighters past their spawns", 4, {{PLANE, 1, 3, 3}, {HELI, 1, 3, 3}}, 0, 2, 1, 1},
      {"a fighter with lives left", 4, {{PLANE, 1, 3, 3}, {HELI, 1, 3, 2}}, 0, 2, 0, 0},
      {"one bomber of a target of two", 5, {{BOMBER, 1, 3, 1}}, 0, 2, 0, 0},
      {"both bombers", 5, {{BOMBER, 0, 3, 1}, {BOMBER, 0, 3, 1}}, 2, 2, 1, 2},
      {"no goal", 0, {{BUILDING, 1, 3, 1}}, 0, 1, 0, 0},
      {"goal 3 finds nothing", 3, {{BUILDING, 1, 3, 1}}, 0, 1, 0, 0},
  };
  for (const c& k : cases) {
    clear_to_color(screen_bmp, 0);
    create_match_bitmaps(64, 48, 16);
    ::Goals = k.goal;
    // Empties the slots the objects use, so none is left from a longer case before. The players in
    // slots 1 and 2 stay; being active, they add nothing to the counts.
    for (int s = 10; s < 20; s++) units[s] = unit{};
    int slot = 10;
    for (const obj& o : k.objects) make(slot++, o.type, o.team, o.state).spawn_count = o.spawns;
    goal_targets[0] = k.target1;
    goal_targets[1] = k.target2;
    EXPECT_EQ(check_match_goals(), k.result) << k.what;
    EXPECT_EQ(shown_winner(), k.winner) << k.what;
    release_match_bitmaps();
  }
  // The counts are those of the last check.
  ::Goals = 2;
  for (int s = 10; s < 20; s++) units[s] = unit{};
  make(10, BUILDING, 1, 3);
  make(11, RADAR, 0, 3);
  make(12, DEFENCE, 0, 3);
  // Targets out of reach keep the match running, so the counts can be read after a check without a
  // winner: radar and defence make 2 for the first team, the building 1 for the second.
  goal_targets[0] = goal_targets[1] = 9;
  EXPECT_EQ(check_match_goals(), 0);
  EXPECT_EQ(goal_counts[0], 2);
  EXPECT_EQ(goal_counts[1], 1);
}

TEST_F(Goals, EndScreensDropTheKeysOfTheirFirstSecond) {
  show_game_over_screen(2);
  // The order is the point: keys still being hit when the match ends pile up during the rest and
  // are dropped after it, so only a later key closes the screen.
  EXPECT_EQ(calls, (std::vector<std::string>{"timer off", "rest 1000", "clear", "key"}));
  EXPECT_EQ(shown_winner(), 2);
  calls.clear();
  clear_to_color(screen_bmp, 0);
  show_time_out_screen();
  EXPECT_EQ(calls, (std::vector<std::string>{"timer off", "rest 1000", "clear", "key"}));
  EXPECT_EQ(shown_winner(), 0);  // no team line
}

TEST_F(Goals, TheWinnerLineIsAFormatOfOneNumberOnly) {
  // The line is printed with a single int. A second conversion or a * width would read an argument
  // that was not passed, %s would take the number for a pointer, %ld expects a long, and %n writes
  // to memory. A doubled percent sign uses no argument and is accepted.
  struct c {
    const char* text;
    bool ok;
  } cases[] = {
      {"Team %d wins", true}, {"Team %i", true},   {"%-3d!", true},    {"100%% team %02d", true},
      {"Team %s wins", false}, {"%d %d", false},  {"%n%d", false},    {"%*d", false},
      {"%1$d", false},        {"%ld", false},     {"no number", false}, {"%", false},
  };
  for (const c& k : cases) EXPECT_EQ(format_fits(k.text, "d"), k.ok) << k.text;
}

TEST_F(Goals, CleanUpReleasesWhatSetUpMade) {
  std::vector<SAMPLE*> samples;
  std::vector<DATAFILE> sfx;
  for (int i = 0; i < 90; i++) samples.push_back(create_sample(8, 0, 11025, 4));
  for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 4, nullptr});
  // Allegro datafile arrays have no stored length; the DAT_END entry marks where they stop.
  sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
  // Passes a pointer into the vector, so sfx must not grow or go away until the datafiles are
  // unset below.
  catalogue_use_datafiles(nullptr, nullptr, sfx.data());

  ASSERT_TRUE(create_match_bitmaps(64, 48, 16));
  Radar = 1;  // any non-zero value builds the map
  tile_map* m = new_tile_map(10, 10);
  radar_map = build_terrain_minimap(m);
  // The minimap is a bitmap of its own and has to outlive the tile map it was built from.
  free_tile_map(m);
  ASSERT_NE(radar_map, nullptr);
  units[5].engine_sample = samples[30];
  units[5].state = UNIT_DESTROYED;  // whatever its state
  units[6].engine_sample = samples[31];
  end_match_cleanup();
  // The exact list also shows that clean-up neither rests nor waits for a key.
  EXPECT_EQ(calls, (std::vector<std::string>{"timer off"}));
  EXPECT_EQ(match_buffer, nullptr);
  EXPECT_EQ(view_p1, nullptr);
  EXPECT_EQ(view_p2, nullptr);
  EXPECT_EQ(radar_map, nullptr);
  // The first two are the engine samples of units 5 and 6. No unit holds numbers 2 and 83, so
  // stopping the units' engines alone would not pass.
  for (const SAMPLE* s : {samples[30], samples[31], samples[2], samples[83]})
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), s), stopped.end());
  // The units stay for the statistics screen.
  EXPECT_EQ(units[5].state, UNIT_DESTROYED);
  EXPECT_EQ(player1_unit->state, UNIT_ACTIVE);

  // Unset before the samples are destroyed, so that the catalogue is not left with entries
  // pointing to freed memory.
  catalogue_use_datafiles(nullptr, nullptr, nullptr);
  for (SAMPLE* s : samples) destroy_sample(s);
}

}  // namespace
