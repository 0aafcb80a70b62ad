/*
 * Checks which sample, volume and pan the world's sound functions hand to the platform. The
 * fixture swaps the play hook for a recorder and gives the catalogue a made-up table of 97 short
 * samples, so that a recorded pointer can be turned back into its entry number. The tests empty
 * the log before each case or round, so index 0 is the first sound of that round.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "catalogue/start_up.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/sound.h"
#include "world/unit.h"

namespace {

struct played {
  const SAMPLE* s;
  int volume, pan, frequency, loop;
};
std::vector<played> log_of_plays;

int record(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  log_of_plays.push_back({s, volume, pan, frequency, loop});
  return 0;
}

class Sounds : public ::testing::Test {
 protected:
  std::vector<SAMPLE*> samples;
  std::vector<DATAFILE> sfx;
  void SetUp() override {
    log_of_plays.clear();
    platform.play_sample = record;
    for (int i = 0; i < 97; i++) samples.push_back(create_sample(16, 0, 22050, 10));
    // The size of 20 is 10 samples of 16 bits each.
    for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 20, nullptr});
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // The address is taken after the last push_back, since growing the vector could move the
    // table.
    catalogue_use_datafiles(nullptr, nullptr, sfx.data());
  }
  void TearDown() override {
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    for (SAMPLE* s : samples) destroy_sample(s);
    platform_reset_hooks();
  }
  int entry_of(const SAMPLE* s) {
    for (size_t i = 0; i < samples.size(); i++)
      if (samples[i] == s) return int(i);
    return -1;
  }
};

TEST_F(Sounds, PanByTeam) {
  // A pan of 0 takes the side from the team, and team 5 then stays silent; a pan of 64 is used as
  // given, even for team 5.
  struct c {
    int pan, team, expect;  // -1: nothing played
  } cases[] = {{0, 0, 30}, {0, 1, 210}, {0, 2, 128}, {0, 5, -1}, {64, 5, 64}, {64, 0, 64}};
  for (const c& k : cases) {
    log_of_plays.clear();
    play_team_sound(samples[3], 100, k.pan, 1000, 0, k.team);
    if (k.expect < 0) {
      EXPECT_TRUE(log_of_plays.empty()) << k.team;
    } else {
      ASSERT_EQ(log_of_plays.size(), 1u);
      EXPECT_EQ(log_of_plays[0].pan, k.expect) << k.pan << " " << k.team;
    }
  }
  play_team_sound(nullptr, 100, 0, 1000, 0, 0);  // a missing sample plays nothing
}

TEST_F(Sounds, GroupsStayInsideTheirEntries) {
  unit u{};
  u.team = 1;
  srand(11);
  for (int i = 0; i < 300; i++) {
    log_of_plays.clear();
    play_random_explosion_sound(&u);
    play_random_debris_sound(nullptr);
    play_random_heavy_explosion_sound(&u);
    ASSERT_EQ(log_of_plays.size(), 3u);
    int e = entry_of(log_of_plays[0].s), d = entry_of(log_of_plays[1].s), h = entry_of(log_of_plays[2].s);
    EXPECT_TRUE(e >= 20 && e <= 29) << e;
    EXPECT_TRUE(d >= 30 && d <= 33) << d;
    EXPECT_TRUE(h == 15 || h == 16) << h;
    EXPECT_EQ(log_of_plays[0].pan, 210);
    EXPECT_EQ(log_of_plays[0].volume, 200);
    EXPECT_EQ(log_of_plays[1].pan, 128);
    EXPECT_EQ(log_of_plays[2].volume, 255);
  }
  // The largest random number still picks the group's last entry.
  EXPECT_EQ(scale_random(32767, 0.00030518509f), 9);
  // 32767 * 0.00012207404 is about 4, one past the entries 0 to 3, so the top draw has to give 3.
  EXPECT_EQ(scale_random(32767, 0.00012207404f), 3);
  EXPECT_EQ(scale_random(32767, 0.000061037019f), 1);
  EXPECT_EQ(scale_random(32767, 0.0077822199f), 254);  // the radar noise never reaches white
}

}  // namespace
