// The debriefing: quotas, player and team sums from the unit slots, the elapsed-time text
// from the language file, and the screen itself behind the platform seams.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/frontend.h"
#include "world/match_state.h"
#include "services/services.h"
#include "services/temp_dir.h"
#include "ui/menu_fixture.h"
#include "world/unit.h"

namespace {

using namespace menu_test;

void load_language_text(const std::string& text) {
  ASSERT_TRUE(write_packed("lang.dat", text, KESTRUM_DATAFILE_PASSWORD));
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  language_load("lang.dat");
  packfile_password(nullptr);
}

std::string texts_of(const debrief_values& v, bool team) {
  std::string out[6];
  debrief_value_texts(v, team, out);
  std::string joined;
  for (const std::string& s : out) joined += s + "|";
  return joined;
}

void set_counters(unit& u, int team, int kills, int losses, int shots, int hits) {
  u.team = int16_t(team);
  u.kills = kills;
  u.losses = losses;
  u.shots_fired = shots;
  u.hits = hits;
}

class Statistics : public MenuTest {
 protected:
  temp_dir dir;
  void SetUp() override {
    MenuTest::SetUp();
    log_open("kestrum.log");
    for (unit& u : units) set_counters(u, 0, 0, 0, 0, 0);
    for (unit& u : units) u.team = -1;  // neither team unless a test says so
    load_language_text("DEBRIEF_ELAPSED_TIME\nMatch time: %d:%02d\nMAINMENU\nMain menu\n");
  }
  void TearDown() override {
    for (unit& u : units) set_counters(u, 0, 0, 0, 0, 0);
    language_load("missing.dat");
    log_open("none.log");
    MenuTest::TearDown();
  }
  bool logged(const std::string& part) {
    const auto lines = read_lines("kestrum.log");
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
};

TEST_F(Statistics, PlayerLinesWithTheirQuotas) {
  const struct {
    int kills, losses, shots, hits;
    const char* texts;
  } cases[] = {
      {3, 0, 10, 4, "3|0|0.00 : 1|10|4|40.00 %|"},
      {3, 2, 0, 0, "3|2|1.50 : 1|0|0|0.00 %|"},
      {1, 3, 3, 1, "1|3|0.33 : 1|3|1|33.33 %|"},
      // Out of the counters' sense: a negative or a huge quota reads 0.
      {-3, 2, 10, -4, "-3|2|0.00 : 1|10|-4|0.00 %|"},
      {2000000, 1, 1, 20000, "2000000|1|0.00 : 1|1|20000|0.00 %|"},
      // The counts themselves stay exact beyond a float's 24 bits.
      {16777217, 1, 0, 0, "16777217|1|0.00 : 1|0|0|0.00 %|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts);
    unit& u = units[17];
    set_counters(u, 0, c.kills, c.losses, c.shots, c.hits);
    EXPECT_EQ(texts_of(player_debrief(&u), false), c.texts);
  }
  EXPECT_EQ(texts_of(player_debrief(nullptr), false), "0|0|0.00 : 1|0|0|0.00 %|");
}

TEST_F(Statistics, TeamSumsTakeEverySlotOfTheTeamWhateverItsState) {
  // A player's slot, an AI craft, a ground object, a free slot of the last match's decoy.
  set_counters(units[0], 0, 3, 1, 20, 8);
  set_counters(units[5], 0, 2, 2, 14, 2);
  units[5].state = UNIT_FREE;
  set_counters(units[998], 0, 0, 1, 6, 0);
  set_counters(units[999], 0, 1, 0, 0, 0);
  set_counters(units[1], 1, 4, 0, 10, 5);
  set_counters(units[400], 1, 0, 3, 0, 0);

  EXPECT_EQ(texts_of(team_debrief(0), true), "6|4|1.50 : 1|40|10|25.00 %|");
  EXPECT_EQ(texts_of(team_debrief(1), true), "4|3|1.33 : 1|10|5|50.00 %|");
  // The player's block is his own slot only.
  EXPECT_EQ(texts_of(player_debrief(&units[0]), false), "3|1|3.00 : 1|20|8|40.00 %|");
  // A team without losses or shots.
  for (unit& u : units) u.team = -1;
  set_counters(units[3], 1, 5, 0, 0, 0);
  EXPECT_EQ(texts_of(team_debrief(1), true), "5|0|0.00 : 1|0|0|0.00 %|");
}

TEST_F(Statistics, ElapsedTimeTakesExactlyTwoIntegers) {
  EXPECT_EQ(elapsed_time_text(7, 5), "Match time: 7:05");
  EXPECT_FALSE(logged("DEBRIEF_ELAPSED_TIME"));

  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"%d min %d s (100%%)", "7 min 5 s (100%)"},
      {"%+3i:%-4.2d|", " +7:05  |"},
      // Every one of these falls back to the built-in form.
      {"%s:%d", "7:05"},
      {"%d:%d:%d", "7:05"},
      {"%d", "7:05"},
      {"%d%n", "7:05"},
      {"%*d", "7:05"},
      {"%ld:%d", "7:05"},
      {"%2$d:%1$d", "7:05"},
      {"%f:%d", "7:05"},
      {"%d:%d%", "7:05"},
      {"no numbers", "7:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    load_language_text(std::string("DEBRIEF_ELAPSED_TIME\n") + c.format + "\n");
    EXPECT_EQ(elapsed_time_text(7, 5), c.text);
  }
  EXPECT_TRUE(logged("DEBRIEF_ELAPSED_TIME"));
  // A field wider than the text buffer is cut, not written past it.
  load_language_text("DEBRIEF_ELAPSED_TIME\n%900d:%d\n");
  EXPECT_LT(elapsed_time_text(7, 5).size(), 900u);
}

TEST_F(Statistics, ScreenShowsTheDebriefingUntilEscAndChangesNoCounter) {
  menu_buffer = create_bitmap(640, 480);
  title_image = create_bitmap(640, 480);
  clear_to_color(title_image, makecol(30, 60, 90));
  set_counters(units[0], 0, 3, 1, 20, 8);
  player1_unit = &units[0];
  player2_unit = nullptr;
  clock_minutes = 4;
  clock_seconds = 2;

  idle(3);
  press(KEY_ESC);
  EXPECT_EQ(show_statistics_screen(), 1);

  // The debriefing reached the display: the headline bar's frame and a text in the player box.
  const int background = makecol(30, 60, 90);
  EXPECT_NE(getpixel(target, 10 + 300, 10), background);
  int lit = 0;
  for (int y = 81; y < 81 + 90; ++y)
    for (int x = 40; x < 300; ++x) lit += getpixel(target, x, y) != getpixel(target, 305, y);
  EXPECT_GT(lit, 0);
  EXPECT_EQ(units[0].kills, 3);
  EXPECT_EQ(units[0].hits, 8);

  player1_unit = nullptr;
  destroy_bitmap(menu_buffer);
  menu_buffer = nullptr;
  if (title_image) destroy_bitmap(title_image);
  title_image = nullptr;
}

}  // namespace
