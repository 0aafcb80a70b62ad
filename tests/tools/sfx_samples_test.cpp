// sfx.dat as the game loads it: every entry a mono sample that can be heard, never clipped,
// one-shots ending quietly and loops joining end to start; every weapon firing a sound of its
// kind; each sound as loud as its role and the blasts each their own.
#include <allegro.h>
#include <dumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "audio/synth.h"
#include "catalogue/weapon_media.h"
#include "gen/generate.h"
#include "sfx/sfx_table.h"
#include "sound_measure.h"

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

// What kind of weapon each row is and so what it must sound like, with its calibre in mm
// (0 for what is not a gun); `fired` is false for the rows that never fire.
struct WeaponKind {
  media::sound_family family;
  double mm;
  bool fired = true;
};
WeaponKind kind_of(int id) {
  using namespace media;
  struct Range {
    int from, to;
    WeaponKind kind;
  };
  static const Range ranges[] = {
      {101, 104, {SOUND_MACHINE_GUN, 7.7}},  {105, 108, {SOUND_MACHINE_GUN, 12.7}}, {109, 110, {SOUND_MACHINE_GUN, 15}},
      {111, 113, {SOUND_CANNON, 20}},        {114, 117, {SOUND_CANNON, 30}},        {118, 119, {SOUND_CANNON, 37}},
      {120, 120, {SOUND_CANNON, 50}},        {121, 121, {SOUND_ROTARY_GUN, 7.62}},  {122, 122, {SOUND_ROTARY_GUN, 12.7}},
      {123, 123, {SOUND_ROTARY_GUN, 20}},    {124, 124, {SOUND_ROTARY_GUN, 30}},    {125, 125, {SOUND_REVOLVER_GUN, 27}},
      {126, 126, {SOUND_REVOLVER_GUN, 30}},  {127, 127, {SOUND_REVOLVER_GUN, 23}},  {128, 128, {SOUND_CANNON, 37}},
      {200, 200, {SOUND_FLAK, 37}},          {201, 201, {SOUND_FLAK, 57}},          {202, 202, {SOUND_FLAK, 25}},
      {203, 203, {SOUND_FLAK, 85}},          {204, 204, {SOUND_CANNON, 20}},        {205, 205, {SOUND_CANNON, 40}},
      {206, 206, {SOUND_CANNON, 20}},        {250, 250, {SOUND_SHIP_GUN, 150}},     {252, 252, {SOUND_SHIP_GUN, 380}},
      {300, 302, {SOUND_BOMB, 0}},           {303, 305, {SOUND_ROCKET, 0}},         {306, 311, {SOUND_BOMB, 0}},
      {312, 312, {SOUND_ENERGY, 0}},         {313, 313, {SOUND_ROCKET, 0}},         {314, 314, {SOUND_BOMB, 0}},
      {315, 318, {SOUND_ROCKET, 0}},         {321, 322, {SOUND_BOMB, 0}},           {323, 326, {SOUND_ROCKET, 0}},
      {400, 639, {SOUND_MISSILE, 0}},        {700, 713, {SOUND_LASER, 0}},          {720, 800, {SOUND_ENERGY, 0}},
      {802, 999, {SOUND_BOMB, 0, false}},
  };
  for (const Range& r : ranges)
    if (id >= r.from && id <= r.to) return r.kind;
  return {SOUND_BOMB, 0, false};
}

// The weapon table picks firing sounds by index; each must be an entry made as a sound of the
// weapon's family, for its calibre, and every free entry must be one.
TEST(SfxRoles, EveryWeaponFiresASoundOfItsFamilyAndCalibre) {
  const std::set<int> free_entries = {35, 36, 37, 42, 46, 47, 48, 51, 53, 54, 55, 66, 67, 68, 69, 70, 72, 81};
  std::set<int> roles, used;
  for (const media::sample_role& r : media::free_sample_roles) roles.insert(r.entry);
  EXPECT_EQ(roles, free_entries);
  for (const media::sample_role& r : media::fixed_sample_roles) {
    EXPECT_FALSE(free_entries.count(r.entry)) << r.entry;
  }
  for (const media::weapon_media& m : media::weapon_media_table) {
    if (m.fire_sample == media::NONE) continue;
    SCOPED_TRACE("weapon " + std::to_string(m.id));
    ASSERT_GE(m.fire_sample, 0);
    ASSERT_LT(m.fire_sample, gen::SFX_COUNT);
    EXPECT_EQ(std::string(gen::sfx_names[m.fire_sample]).rfind("UNUSED", 0), std::string::npos);
    used.insert(m.fire_sample);
    WeaponKind k = kind_of(m.id);
    // The rules give the 37 mm flak the 37 mm gun's sound; the rest never fire.
    if (!k.fired || m.id == 200) continue;
    const media::sample_role* role = media::find_sample_role(m.fire_sample);
    ASSERT_NE(role, nullptr) << "sfx.dat " << m.fire_sample << " is no firing sound";
    EXPECT_EQ(role->family, k.family) << "sfx.dat " << m.fire_sample << ": " << role->what;
    if (k.mm > 0 && role->family == k.family) {
      // No other sound of the family lies nearer the weapon's calibre.
      double mine = std::fabs(std::log(role->size / k.mm));
      std::vector<media::sample_role> all(std::begin(media::fixed_sample_roles), std::end(media::fixed_sample_roles));
      all.insert(all.end(), std::begin(media::free_sample_roles), std::end(media::free_sample_roles));
      for (const media::sample_role& other : all)
        if (other.family == k.family) {
          EXPECT_LE(mine, std::fabs(std::log(other.size / k.mm)) + 1e-6) << role->what << " against " << other.what;
        }
    }
  }
  for (int e : free_entries) EXPECT_TRUE(used.count(e)) << "free entry " << e << " fired by no weapon";
}

// The seam check itself: plain noise cut anywhere jumps; the same noise made into a loop does not.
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
  } pairs[] = {{74, 35},                      // machine guns, 7 and 12-15 mm
               {37, 42}, {42, 40}, {40, 46},  // cannons 20 to 50 mm
               {49, 36}, {36, 47},            // rotary guns 7, 12, 20-30 mm
               {39, 51}, {51, 53},            // flak 25, 57, 85 mm
               {17, 18}, {93, 92}, {20, 15}};
  for (Pair p : pairs) {
    SCOPED_TRACE(std::to_string(p.small) + " < " + std::to_string(p.big));
    std::vector<double> a = to_unit(static_cast<const SAMPLE*>(dat[p.small].dat));
    std::vector<double> b = to_unit(static_cast<const SAMPLE*>(dat[p.big].dat));
    EXPECT_LT(a.size(), b.size());
    EXPECT_GT(brightness(a), brightness(b));
  }
  // The ship gun outlasts every cannon; its crack keeps it from being darker.
  EXPECT_LT(static_cast<const SAMPLE*>(dat[46].dat)->len, static_cast<const SAMPLE*>(dat[43].dat)->len);
}

// How loud the game plays each entry (0-255; more is taken as 255): the firing sounds at their
// weapons' volume, the rest as the game's calls give it.
int play_volume(int entry) {
  for (const media::weapon_media& m : media::weapon_media_table)
    if (m.fire_sample == entry && m.fire_volume > 0) return m.fire_volume;
  if (entry <= 2 || entry == 44) return 64;
  if (entry == 15 || entry == 16 || entry == 19 || entry == 71) return 255;
  if (entry == 17 || entry == 93) return 80;
  if (entry == 18) return 300;
  if (entry >= 20 && entry <= 29) return 200;
  if (entry >= 56 && entry <= 63) return 110;
  if (entry == 83) return 32;
  if (entry >= 94) return 250;
  return 128;
}

TEST_F(SfxFile, EachSoundIsAsLoudAsItsRole) {
  ASSERT_NE(dat, nullptr);
  auto loud = [&](int i) { return measure::loudness_db(to_unit(static_cast<const SAMPLE*>(dat[i].dat)), 22050, play_volume(i)); };
  auto extreme = [&](const std::vector<int>& entries, bool most) {
    double x = most ? -1e9 : 1e9;
    for (int i : entries) x = most ? std::max(x, loud(i)) : std::min(x, loud(i));
    return x;
  };
  const std::vector<int> clicks = {4, 5, 6, 7, 8, 9, 11, 78};
  const std::vector<int> blasts = {15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  const std::vector<int> hits = {56, 57, 58, 59, 60, 61, 62, 63};
  std::vector<int> shots, guns;
  for (const media::weapon_media& m : media::weapon_media_table)
    if (m.fire_sample >= 0 && m.fire_volume > 0 && kind_of(m.id).fired) {
      shots.push_back(m.fire_sample);
      if (kind_of(m.id).family == media::SOUND_MACHINE_GUN || kind_of(m.id).family == media::SOUND_ROTARY_GUN)
        guns.push_back(m.fire_sample);
    }
  // A click below a shot, a shot below a blast.
  EXPECT_LT(extreme(clicks, true), extreme(shots, false));
  EXPECT_LT(extreme(shots, true), extreme(blasts, false));
  // Warnings clear over the guns and the hits, but never the loudest thing heard.
  for (int w : {71, 76, 77}) {
    SCOPED_TRACE("warning " + std::to_string(w));
    EXPECT_GT(loud(w), extreme(guns, true));
    EXPECT_GT(loud(w), extreme(hits, true));
    EXPECT_LT(loud(w), extreme(blasts, false));
  }
  // The 7 mm gun stays under the hits it makes on its target.
  double hit = 0;
  for (int i : hits) hit += loud(i) / double(hits.size());
  EXPECT_GE(hit - loud(74), 7.0);
  EXPECT_LE(hit - loud(74), 11.0);
  // The afterburner, the loudest loop of a match, stands well above the rain.
  auto loop_loud = [&](int i) { return measure::mean_loudness_db(to_unit(static_cast<const SAMPLE*>(dat[i].dat)), 22050, play_volume(i)); };
  EXPECT_GE(loop_loud(2) - loop_loud(83), 5.0);
}

// Every blast-like sound is its own: the explosions, the heavy blasts, the breaking wreck and
// the thunders, each pair apart in the shape of its spectrum by more than the 4 dB at which
// two blasts heard one after the other stop sounding like one, with a margin.
TEST_F(SfxFile, BlastsAndThundersAreEachTheirOwn) {
  ASSERT_NE(dat, nullptr);
  const std::vector<int> blasts = {15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 94, 95, 96};
  std::vector<std::vector<double>> bands;
  for (int i : blasts) bands.push_back(measure::sixth_octaves(to_unit(static_cast<const SAMPLE*>(dat[i].dat)), 22050));
  for (size_t a = 0; a < blasts.size(); a++)
    for (size_t b = a + 1; b < blasts.size(); b++) {
      EXPECT_GE(measure::spectrum_distance_db(bands[a], bands[b]), 4.5) << blasts[a] << " and " << blasts[b];
    }
}

// A near strike cracks at once and tears the air with crackle high above 4 kHz; a far one rolls
// in late and soft, its top taken away by the distance.
TEST_F(SfxFile, NearThunderCracksAndFarThunderOnlyRumbles) {
  ASSERT_NE(dat, nullptr);
  auto level_db = [](const std::vector<double>& v, size_t from, size_t n) { return 20 * std::log10(rms(v, from, n) + 1e-12); };
  struct Case {
    int entry;
    bool near;
  } cases[] = {{94, true}, {95, false}, {96, false}};
  for (Case c : cases) {
    SCOPED_TRACE("sfx.dat " + std::to_string(c.entry));
    std::vector<double> v = to_unit(static_cast<const SAMPLE*>(dat[c.entry].dat));
    double loudest = -1e9;
    size_t loudest_at = 0;
    for (size_t at = 0; at + 220 <= v.size(); at += 220)
      if (level_db(v, at, 220) > loudest) loudest = level_db(v, at, 220), loudest_at = at;
    const double high = measure::band_share(v, 22050, 4000, 11025);
    if (c.near) {
      EXPECT_LT(loudest_at, 1103u) << "the crack comes first, within 50 ms";
      EXPECT_GE(high, 0.03) << "no crackle tearing above 4 kHz";
    } else {
      EXPECT_LE(level_db(v, 0, 2205), loudest - 20) << "a far strike rolls in, it does not crack";
      EXPECT_LT(high, 0.002) << "a far strike carries no high crackle";
    }
  }
}

// Guns of one size sound by their kind: a machine gun's rattle is over soonest, a cannon's
// report lasts longer, flak's tail longest; the three 20 mm cannons are not one sound.
TEST_F(SfxFile, GunsSoundByTheirKindAsWellAsTheirSize) {
  ASSERT_NE(dat, nullptr);
  // Seconds until the sound stays 30 dB under its loudest hundredth of a second.
  auto ring_time = [&](int i) {
    std::vector<double> v = to_unit(static_cast<const SAMPLE*>(dat[i].dat));
    const size_t w = 220;
    std::vector<double> level;
    for (size_t at = 0; at + w <= v.size(); at += w) level.push_back(rms(v, at, w));
    double top = *std::max_element(level.begin(), level.end());
    size_t last = 0;
    for (size_t k = 0; k < level.size(); k++)
      if (level[k] > top * 0.0316) last = k;
    return double(last + 1) * w / 22050.0;
  };
  EXPECT_LT(ring_time(74), ring_time(37));  // 7 mm machine gun, 20 mm cannon
  EXPECT_LT(ring_time(35), ring_time(37));  // 12-15 mm machine gun
  EXPECT_LT(ring_time(37), ring_time(39));  // 25 mm flak
  EXPECT_LT(ring_time(42), ring_time(39));  // 30 mm cannon
  auto spectrum = [&](int i) { return measure::sixth_octaves(to_unit(static_cast<const SAMPLE*>(dat[i].dat)), 22050); };
  for (auto [a, b] : {std::pair{37, 52}, std::pair{37, 41}, std::pair{52, 41}}) {
    EXPECT_GE(measure::spectrum_distance_db(spectrum(a), spectrum(b)), 3.0) << a << " and " << b;
  }
}

// Low, heavy sounds keep a crack or crackle in 1-4 kHz, or small speakers lose them.
TEST_F(SfxFile, HeavySoundsCarryACrackleSmallSpeakersCanPlay) {
  ASSERT_NE(dat, nullptr);
  for (int i : {15, 16, 19, 43, 94, 95, 96}) {
    std::vector<double> v = to_unit(static_cast<const SAMPLE*>(dat[i].dat));
    EXPECT_GE(measure::band_share(v, 22050, 1000, 4000), 0.04) << "sfx.dat " << i;
  }
}

// The afterburner roar: a turbine tone standing out of the noise, over a roar band.
TEST_F(SfxFile, AfterburnerHasATurbineToneOverARoar) {
  ASSERT_NE(dat, nullptr);
  std::vector<double> v = to_unit(static_cast<const SAMPLE*>(dat[2].dat));
  std::vector<std::vector<double>> frames = measure::frames_power(v, 8192, 4096);
  std::vector<double> bins(frames[0].size(), 0.0);
  for (const std::vector<double>& f : frames)
    for (size_t k = 0; k < f.size(); k++) bins[k] += f[k];
  auto bin = [](double hz) { return size_t(hz * 8192 / 22050); };
  std::vector<double> band(bins.begin() + long(bin(800)), bins.begin() + long(bin(5000)));
  double top = *std::max_element(band.begin(), band.end());
  std::nth_element(band.begin(), band.begin() + long(band.size() / 2), band.end());
  EXPECT_GT(10 * std::log10(top / band[band.size() / 2]), 20.0) << "no tone above the noise";
  EXPECT_GT(measure::band_share(v, 22050, 200, 800), 0.3) << "no roar";
  // ...but under the roar: the ear weighs the whine's 2.4 kHz far above the roar's band, and
  // any more than a tenth of what is heard whistles on every boost.
  EXPECT_LT(measure::tonal_share(v, 22050, true), 0.10) << "the whine drowns the roar";
}

// The measure of tones in noise: nothing in plain noise, and what was put into a mix.
TEST(SfxMeasure, TonalShareFindsTheTonesInANoise) {
  std::mt19937 gen(3);
  std::normal_distribution<double> normal;
  std::vector<double> noise(2 * 22050);
  double y = 0;
  for (double& x : noise) x = y = 0.7 * y + normal(gen);  // tilted like a roar
  double pn = 0;
  for (double x : noise) pn += x * x / double(noise.size());
  EXPECT_LT(measure::tonal_share(noise, 22050, false), 0.02);
  // Two tones carrying 30 % of the power between them.
  std::vector<double> mix = noise;
  const double a = std::sqrt(2 * pn * 0.3 / 0.7 / 2);
  for (size_t i = 0; i < mix.size(); i++)
    mix[i] += a * (std::sin(2 * measure::kPi * 1150.3 * double(i) / 22050) + std::sin(2 * measure::kPi * 2400.7 * double(i) / 22050));
  EXPECT_NEAR(measure::tonal_share(mix, 22050, false), 0.30, 0.03);
}

// The whole of a module as the game's player renders it, mono at the samples' rate and at full
// music volume, up to where it first loops (five minutes at most).
std::vector<double> render_module(const std::string& file) {
  dumb_register_stdfiles();
  const std::string path = std::string(KESTRUM_CONTENT_DIR) + "/mod/" + file;
  DUH* duh = file.substr(file.rfind('.')) == ".xm" ? dumb_load_xm(path.c_str()) : dumb_load_mod(path.c_str());
  std::vector<double> out;
  if (!duh) return out;
  dumb_resampling_quality = 1;
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 1, 0);
  const size_t length = size_t(std::min(duh_get_length(duh), 300L * 65536) / 65536.0 * 22050);
  std::vector<short> buf(1024);
  while (out.size() < length) {
    long got = duh_render(sr, 16, 0, 1.0f, 65536.0f / 22050.0f, 1024, buf.data());
    if (got <= 0) break;
    for (long i = 0; i < got; i++) out.push_back(buf[size_t(i)] / 32768.0);
  }
  duh_end_sigrenderer(sr);
  unload_duh(duh);
  return out;
}

// The interface sounds play over the menu music (the intro's module, which plays on into the
// menus, and the calm menu track) and must be heard over it where they sound: in the bands
// holding most of a sound's loudest tenth of a second, that tenth at the menus' play volume
// stands clearly above the music's mean there.
TEST_F(SfxFile, InterfaceSoundsStandAboveTheMenuMusicInTheirBand) {
  ASSERT_NE(dat, nullptr);
  const double volume = 128.0 / 255.0;
  for (const char* file : {"intro.mod", "hangar.xm"}) {
    SCOPED_TRACE(file);
    std::vector<double> music = render_module(file);
    ASSERT_GT(music.size(), size_t(60 * 22050));
    std::vector<std::vector<double>> music_tenths = measure::tenths_in_bands(music, 22050, 2205);
    for (int i : {4, 5, 6, 7, 8, 9, 11}) {
      std::vector<std::vector<double>> tenths = measure::tenths_in_bands(to_unit(static_cast<const SAMPLE*>(dat[i].dat)), 22050, 441);
      auto total = [](const std::vector<double>& e) {
        double s = 0;
        for (double x : e) s += x;
        return s;
      };
      const std::vector<double>& top = *std::max_element(tenths.begin(), tenths.end(), [&](const auto& a, const auto& b) { return total(a) < total(b); });
      std::vector<size_t> order(top.size());
      for (size_t k = 0; k < order.size(); k++) order[k] = k;
      std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return top[a] > top[b]; });
      double sound = 0, heard = 0;
      std::vector<size_t> band;
      for (size_t k : order) {
        if (sound >= 0.8 * total(top)) break;
        sound += top[k];
        band.push_back(k);
      }
      for (const std::vector<double>& t : music_tenths)
        for (size_t k : band) heard += t[k] / double(music_tenths.size());
      EXPECT_GE(10 * std::log10(sound * volume * volume / heard), 6.0) << "sfx.dat " << i;
    }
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
