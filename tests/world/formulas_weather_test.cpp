// The storm's figures, replayed from the seed with a model of the rules: every trunk step of
// a bolt turns 50 to 129 degrees (measured from the right, downward) and is 12 pixels long;
// the thunder plays one of three samples at 900 to 1199 thousandths of its rate, the
// frequency drawn before the sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "world/effects.h"
#include "world/match_state.h"
#include "world/weather.h"
#include "world_fixture.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;

// k / 32767 as the single-precision number just below the quotient.
double below(double k) {
  const double q = k / 32767.0;
  float f = float(q);
  if (double(f) >= q) f = std::nextafter(f, 0.0f);
  return f;
}

struct stream {
  int draw() { return std::rand() & 32767; }
  double scaled(double k) { return draw() * below(k); }
};

struct segment {
  int x1, y1, x2, y2;
};

// The trunk of a bolt grown from (x, y) over ground from y 400 on a 640 px wide level, with
// the random draws of its branches consumed as they come.
std::vector<segment> model_trunk(unsigned seed, int x, int y) {
  std::srand(seed);
  stream r;
  std::vector<segment> trunk;
  auto air = [](int px, int py) { return px >= 0 && px < 640 && py >= 0 && py < 400; };
  while (air(x, y)) {
    const int a = int(r.scaled(80) + 50);
    segment s{x, y, 0, 0};
    x = int(x + std::cos(a * DEG) * 12);
    y = int(y + std::sin(a * DEG) * 12);
    s.x2 = x, s.y2 = y;
    trunk.push_back(s);
    y += 1;
    if (r.scaled(10) > 6) {
      const int count = int(r.scaled(10) + 1);
      r.draw();  // the side
      r.draw();  // the base angle
      for (int k = 0; k < count; k++) {
        r.draw();  // the segment's angle
        if (r.scaled(10) > 6) {
          r.draw();  // the twig's side, its base and its angle
          r.draw();
          r.draw();
        }
      }
    }
  }
  return trunk;
}

struct played {
  const SAMPLE* s;
  int frequency;
};
std::vector<played> thunder;
std::vector<SAMPLE*> samples;
int record_play(const SAMPLE* s, int, int, int frequency, int) {
  thunder.push_back({s, frequency});
  return 0;
}

class Storm : public ::testing::Test {
 protected:
  world_fixture world{12, 16};  // ground from y 400 on a 640 x 640 level
  std::vector<DATAFILE> sfx;
  void SetUp() override {
    for (int i = 0; i < 100; i++) samples.push_back(create_sample(8, 0, 11025, 4));
    for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 4, nullptr});
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    catalogue_use_datafiles(nullptr, nullptr, sfx.data());
    thunder.clear();
    platform.play_sample = record_play;
    clear_effects();
    free_lightning_bolt();
    lightning_flash = 0;
    storm_active = -1;
    Thunderstorm = -1;
    storm_cloud_y = 10;
  }
  void TearDown() override {
    free_lightning_bolt();
    clear_effects();
    storm_active = 0;
    Thunderstorm = 0;
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    platform_reset_hooks();
    for (SAMPLE* s : samples) destroy_sample(s);
    samples.clear();
  }
  int sample_entry(const SAMPLE* s) const {
    for (size_t i = 0; i < samples.size(); i++)
      if (samples[i] == s) return int(i);
    return -1;
  }
};

TEST_F(Storm, TrunkStepsTurnFiftyTo129DegreesTwelvePixelsLong) {
  for (unsigned seed : {1u, 2u, 3u, 17u, 400u, 9999u}) {
    const std::vector<segment> want = model_trunk(seed, 320, 10);
    std::srand(seed);
    build_lightning_bolt(320, 10);
    size_t n = 0;
    for (const lightning_segment* s = lightning_bolt; s; s = s->next, n++) {
      ASSERT_LT(n, want.size()) << "seed " << seed;
      EXPECT_EQ(s->x1, want[n].x1) << "seed " << seed << " step " << n;
      EXPECT_EQ(s->y1, want[n].y1) << "seed " << seed << " step " << n;
      EXPECT_EQ(s->x2, want[n].x2) << "seed " << seed << " step " << n;
      EXPECT_EQ(s->y2, want[n].y2) << "seed " << seed << " step " << n;
    }
    EXPECT_EQ(n, want.size()) << "seed " << seed;
    free_lightning_bolt();
  }
}

TEST_F(Storm, ThunderFrequencyThenSampleFromConsecutiveDraws) {
  int lowest = 100000, highest = 0;
  for (unsigned seed = 1; seed <= 40; seed++) {
    thunder.clear();
    lightning_countdown = 0;
    lightning_flash = 0;
    free_lightning_bolt();
    clear_effects();
    std::srand(seed);
    update_storm_and_effects();
    ASSERT_EQ(thunder.size(), 1u) << "seed " << seed;
    const int entry = sample_entry(thunder[0].s), frequency = thunder[0].frequency;
    EXPECT_GE(frequency, 900);
    EXPECT_LE(frequency, 1199);
    lowest = std::min(lowest, frequency);
    highest = std::max(highest, frequency);
    // The frequency, the sample and the next countdown come from three draws in a row.
    std::srand(seed);
    std::vector<int> v(6000);
    for (int& x : v) x = std::rand() & 32767;
    int found = 0;
    for (size_t j = 0; j + 2 < v.size(); j++)
      if (900 + int(v[j] * below(300)) == frequency && 94 + int(v[j + 1] * below(3)) == entry &&
          20 + int(v[j + 2] * below(800)) == lightning_countdown)
        found++;
    EXPECT_EQ(found, 1) << "seed " << seed << ": frequency " << frequency << ", sample " << entry;
  }
  EXPECT_LT(lowest, 960);  // the range is used, not a part of it
  EXPECT_GT(highest, 1140);
}

}  // namespace
