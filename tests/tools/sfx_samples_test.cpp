// sfx.dat as the game loads it: every entry a mono sample that can be heard, never clipped,
// one-shots ending quietly and loops joining end to start.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "audio/synth.h"
#include "catalogue/weapon_media.h"
#include "gen/generate.h"
#include "sfx/sfx_table.h"

namespace {

std::vector<double> to_unit(const SAMPLE* s) {
  const unsigned short* d = static_cast<const unsigned short*>(s->data);
  std::vector<double> v(s->len);
  for (unsigned long i = 0; i < s->len; i++) v[i] = (int(d[i]) - 32768) / 32768.0;
  return v;
}

double rms(const std::vector<double>& v, size_t from, size_t n) {
  double s = 0;
  for (size_t i = from; i < from + n; i++) s += v[i] * v[i];
  return std::sqrt(s / double(n));
}

// How far the join of a loop stands out from the steps inside it: the jump at the seam and
// its change of slope, against the 99th percentile of the same measures over the body.
struct Seam {
  double jump_ratio, bend_ratio, level_db;
};
Seam seam_of(const std::vector<double>& v) {
  size_t n = v.size();
  std::vector<double> d1, d2;
  for (size_t i = 1; i + 1 < n; i++) {
    d1.push_back(std::fabs(v[i + 1] - v[i]));
    d2.push_back(std::fabs(v[i + 1] - 2 * v[i] + v[i - 1]));
  }
  auto p99 = [](std::vector<double> x) {
    std::nth_element(x.begin(), x.begin() + long(x.size() * 99 / 100), x.end());
    return x[x.size() * 99 / 100];
  };
  double jump = std::fabs(v[0] - v[n - 1]);
  double bend = std::fabs(v[0] - 2 * v[n - 1] + v[n - 2]);
  size_t w = 5512;  // a quarter second: several rotor blades
  double a = rms(v, n - w, w), b = rms(v, 0, w);
  return {jump / p99(d1), bend / p99(d2), 20 * std::log10(b / a)};
}

bool is_loop(int i) { return std::find(std::begin(gen::SFX_LOOPS), std::end(gen::SFX_LOOPS), i) != std::end(gen::SFX_LOOPS); }

class SfxFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    dat = load_datafile(KESTRUM_CONTENT_DIR "/sfx.dat");
    packfile_password(nullptr);
  }
  static void TearDownTestSuite() {
    if (dat) unload_datafile(dat);
    dat = nullptr;
  }
  static DATAFILE* dat;
};
DATAFILE* SfxFile::dat = nullptr;

TEST_F(SfxFile, EveryEntryIsAnAudibleUnclippedMonoSample) {
  ASSERT_NE(dat, nullptr);
  for (int i = 0; i < gen::SFX_COUNT; i++) {
    SCOPED_TRACE("sfx.dat " + std::to_string(i));
    ASSERT_EQ(dat[i].type, DAT_SAMPLE);
    const SAMPLE* s = static_cast<const SAMPLE*>(dat[i].dat);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 22050);
    ASSERT_GT(s->len, 440u);  // at least 20 ms
    std::vector<double> v = to_unit(s);
    EXPECT_GT(rms(v, 0, v.size()), 0.02) << "too quiet to hear";
    int at_rail = 0;
    for (double x : v) at_rail += std::fabs(x) >= 32767.0 / 32768.0;
    EXPECT_EQ(at_rail, 0) << "clipped";
    if (!is_loop(i)) {
      EXPECT_LT(std::fabs(v.back()), 0.01) << "a one-shot must end quietly, or it clicks";
      EXPECT_LT(std::fabs(v.front()), 0.05) << "a one-shot must not start with a step";
    }
  }
  EXPECT_EQ(dat[gen::SFX_COUNT].type, DAT_END);
}

TEST_F(SfxFile, LoopsJoinEndToStartWithoutAClick) {
  ASSERT_NE(dat, nullptr);
  for (int i : gen::SFX_LOOPS) {
    SCOPED_TRACE("sfx.dat " + std::to_string(i));
    std::vector<double> v = to_unit(static_cast<const SAMPLE*>(dat[i].dat));
    ASSERT_GT(v.size(), 22050u);  // a second or more, so the repeat is not heard as a pattern
    Seam s = seam_of(v);
    EXPECT_LT(s.jump_ratio, 1.0);
    EXPECT_LT(s.bend_ratio, 1.0);
    EXPECT_LT(std::fabs(s.level_db), 3.0) << "the level dips or swells at the seam";
  }
}

// The seam check itself: plain noise cut anywhere jumps; the same noise made into a loop does not.
// The weapon table picks firing sounds by index; none may be an entry nothing else plays.
TEST(SfxRoles, WeaponsFireRealSounds) {
  for (const media::weapon_media& m : media::weapon_media_table) {
    if (m.fire_sample == media::NONE) continue;
    SCOPED_TRACE(m.id);
    ASSERT_GE(m.fire_sample, 0);
    ASSERT_LT(m.fire_sample, gen::SFX_COUNT);
    EXPECT_EQ(std::string(gen::sfx_names[m.fire_sample]).rfind("UNUSED", 0), std::string::npos);
  }
}

TEST(SfxLoop, MakeLoopRemovesTheSeamThatACutLeaves) {
  audio::Rng rng(7);
  audio::Wave w = audio::brown(30000, rng);
  audio::normalize(w, 0.8f);
  // A slow swell of a quarter cycle too many: the cut lands on a strong step.
  for (size_t i = 0; i < w.size(); i++) w[i] = w[i] * 0.1f + 0.7f * float(std::sin(2 * audio::PI * 50.25 * double(i) / 22000));
  std::vector<double> cut(w.begin(), w.begin() + 22000);
  EXPECT_GT(seam_of(cut).jump_ratio, 1.0);
  audio::Wave loop = audio::make_loop(w, 22000, 2205, false);
  Seam s = seam_of(std::vector<double>(loop.begin(), loop.end()));
  EXPECT_LT(s.jump_ratio, 1.0);
  EXPECT_LT(s.bend_ratio, 1.0);
}

// Bigger guns and blasts last longer and sound darker.
TEST_F(SfxFile, BiggerWeaponsAreLongerAndDarker) {
  ASSERT_NE(dat, nullptr);
  // The energy of the slope against the energy of the wave grows with the pitch of the sound.
  auto brightness = [](const std::vector<double>& v) {
    double d = 0, e = 0;
    for (size_t i = 1; i < v.size(); i++) {
      d += (v[i] - v[i - 1]) * (v[i] - v[i - 1]);
      e += v[i] * v[i];
    }
    return std::sqrt(d / e);
  };
  struct Pair {
    int small, big;
  } pairs[] = {{74, 35}, {35, 37}, {37, 42}, {42, 40}, {40, 46}, {46, 43},  // 7 mm up to 15 cm
               {47, 51}, {54, 55}, {17, 18}, {93, 92}, {20, 15}};
  for (Pair p : pairs) {
    SCOPED_TRACE(std::to_string(p.small) + " < " + std::to_string(p.big));
    std::vector<double> a = to_unit(static_cast<const SAMPLE*>(dat[p.small].dat));
    std::vector<double> b = to_unit(static_cast<const SAMPLE*>(dat[p.big].dat));
    EXPECT_LT(a.size(), b.size());
    EXPECT_GT(brightness(a), brightness(b));
  }
}

// The file on disk came from the build's run of the generator; this run must match it.
TEST_F(SfxFile, TwoRunsOfTheGeneratorGiveTheSameSamples) {
  ASSERT_NE(dat, nullptr);
  gen::Context ctx;
  gen::DataFile now;
  ASSERT_TRUE(gen::make_sfx(ctx, now));
  ASSERT_EQ(now.size(), size_t(gen::SFX_COUNT));
  for (int i = 0; i < gen::SFX_COUNT; i++) {
    const SAMPLE* s = static_cast<const SAMPLE*>(dat[i].dat);
    const unsigned short* d = static_cast<const unsigned short*>(s->data);
    std::vector<int16_t> disk(s->len);
    for (unsigned long k = 0; k < s->len; k++) disk[k] = int16_t(int(d[k]) - 32768);
    EXPECT_EQ(now[size_t(i)].sample.data, disk) << i;
    EXPECT_EQ(get_datafile_property(&dat[i], DAT_ID('N', 'A', 'M', 'E')), now[size_t(i)].name) << i;
  }
}

}  // namespace
