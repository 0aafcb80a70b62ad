// The modules of mod/ as the game's player sees them: each read by the reader the game tries
// first that accepts it, playing a minute or more before it loops (the XM tracks two), never
// silent for long, never clipped, in tune, the XM tracks in stereo and rising and falling.
#include <dumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/tracks.h"
#include "sound_measure.h"

namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string mod_path(const std::string& file) { return std::string(KESTRUM_CONTENT_DIR) + "/mod/" + file; }

// The game's order: ProTracker, then XM, IT, S3M; the first that accepts the file plays it.
DUH* load_like_the_game(const std::string& path, std::string& reader) {
  if (DUH* d = dumb_load_mod(path.c_str())) return reader = "mod", d;
  if (DUH* d = dumb_load_xm(path.c_str())) return reader = "xm", d;
  if (DUH* d = dumb_load_it(path.c_str())) return reader = "it", d;
  if (DUH* d = dumb_load_s3m(path.c_str())) return reader = "s3m", d;
  return nullptr;
}

struct Render {
  int channels = 1;
  std::vector<short> pcm;  // 22050 Hz, interleaved when stereo
  double loop_at = -1;     // seconds when the song first jumped back
  double seconds() const { return double(pcm.size()) / channels / 22050.0; }
};

int note_loop(void* data) {
  Render* r = static_cast<Render*>(data);
  if (r->loop_at < 0) r->loop_at = r->seconds();
  return 0;  // keep playing
}

// Renders in small blocks so the loop callback marks the time within a block, at full
// volume and with the resampling the game sets.
Render render(DUH* duh, double seconds, int channels = 1) {
  Render r;
  r.channels = channels;
  dumb_resampling_quality = 1;
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, channels, 0);
  dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), note_loop, &r);
  const long block = 1024;
  std::vector<short> buf(size_t(block * channels));
  while (r.seconds() < seconds && !(r.loop_at >= 0 && r.seconds() > r.loop_at + 0.5)) {
    long got = duh_render(sr, 16, 0, 1.0f, 65536.0f / 22050.0f, block, buf.data());
    if (got <= 0) break;
    r.pcm.insert(r.pcm.end(), buf.begin(), buf.begin() + got * channels);
  }
  duh_end_sigrenderer(sr);
  return r;
}

class Modules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dumb_register_stdfiles(); }
};

TEST_F(Modules, IntroAndAtLeastThreeTracksLoadWithTheReaderMeantForThem) {
  std::vector<music::Track> tracks = music::tracks();
  ASSERT_GE(tracks.size(), 4u);
  EXPECT_EQ(tracks[0].file, "intro.mod");
  for (const music::Track& t : tracks) {
    SCOPED_TRACE(t.file);
    EXPECT_LT(t.file.size(), 100u);  // the music list holds names of up to 99 characters
    std::string reader;
    DUH* duh = load_like_the_game(mod_path(t.file), reader);
    ASSERT_NE(duh, nullptr);
    // An XM file taken by the ProTracker reader would play as noise.
    EXPECT_EQ(reader, t.file.substr(t.file.rfind('.') + 1));
    unload_duh(duh);
  }
}

TEST_F(Modules, EachPlaysAMinuteOrMoreBeforeItLoopsAudibleAndUnclipped) {
  for (const music::Track& t : music::tracks()) {
    SCOPED_TRACE(t.file);
    std::string reader;
    DUH* duh = load_like_the_game(mod_path(t.file), reader);
    ASSERT_NE(duh, nullptr);
    EXPECT_GE(duh_get_length(duh), 60L * 65536);
    Render r = render(duh, 160, 2);  // stereo: the panned mix peaks higher than mono
    unload_duh(duh);
    const bool xm = t.file.substr(t.file.rfind('.') + 1) == "xm";
    EXPECT_GE(r.loop_at, xm ? 120.0 : 60.0) << "loops too soon, or never";
    EXPECT_NEAR(r.loop_at, music::song_seconds(t.song), 1.0);
    size_t end = r.loop_at > 0 ? size_t(r.loop_at * 22050) * 2 : r.pcm.size();
    int clipped = 0;
    double sum = 0;
    for (size_t i = 0; i < end; i++) {
      clipped += std::abs(int(r.pcm[i])) >= 32767;
      sum += double(r.pcm[i]) * r.pcm[i];
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(std::sqrt(sum / double(end)), 1500.0);
    // No stretch of two seconds falls silent (an empty pattern, a part that never starts).
    const size_t w = 2 * 22050 * 2;
    for (size_t at = 0; at + w <= end; at += w / 2) {
      double s = 0;
      for (size_t i = at; i < at + w; i++) s += double(r.pcm[i]) * r.pcm[i];
      EXPECT_GT(std::sqrt(s / double(w)), 200.0) << "silent near " << at / 44100 << " s";
    }
    if (!xm) continue;
    // The two sides differ: instruments stand apart in the stereo field.
    std::vector<double> left, right;
    for (size_t i = 0; i + 1 < end; i += 2) left.push_back(r.pcm[i]), right.push_back(r.pcm[i + 1]);
    EXPECT_LT(measure::correlation(left, right), 0.9);
    // Sections rise and fall: the quietest three seconds lie 6 to 12 dB under the loudest.
    std::vector<double> level;
    for (size_t at = 0; at + 3 * 22050 <= left.size(); at += 3 * 22050) {
      double e = 0;
      for (size_t i = at; i < at + 3 * 22050; i++) e += left[i] * left[i] + right[i] * right[i];
      level.push_back(10 * std::log10(e));
    }
    double range = *std::max_element(level.begin(), level.end()) - *std::min_element(level.begin(), level.end());
    EXPECT_GE(range, 6.0);
    EXPECT_LE(range, 12.0);
  }
}

// One sine instrument, one note: each writer must make it sound at the note's pitch.
TEST_F(Modules, NotesSoundAtTheirPitchInBothFormats) {
  music::Song s;
  s.title = "tuning";
  s.channels = 4;
  music::Instrument ins;
  ins.name = "sine";
  ins.center = 69;
  ins.mod_base = 72;
  ins.env = {{{0, 64}, {10, 0}}, 0};
  ins.make = [](double rate, double f0) {
    // Whole cycles in the loop, as the real instruments do.
    int cycles = int(std::lround(0.5 * f0));
    int len = int(std::lround(cycles * rate / f0)) & ~1;
    music::Tone t;
    for (int i = 0; i < len; i++) t.wave.push_back(float(0.8 * std::sin(2 * audio::PI * cycles * i / len)));
    t.loop_start = 0;
    t.loop_len = len;
    return t;
  };
  s.instruments.push_back(ins);
  music::Pattern p(64, 4);
  p.at(0, 0).note = 57;  // A3, 220 Hz
  p.at(0, 0).ins = 1;
  s.patterns.push_back(p);
  s.order = {0};
  for (int xm = 0; xm < 2; xm++) {
    SCOPED_TRACE(xm ? "xm" : "mod");
    std::vector<uint8_t> bytes = xm ? music::write_xm(s) : music::write_mod(s);
    DUMBFILE* f = dumbfile_open_memory(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    DUH* duh = xm ? dumb_read_xm(f) : dumb_read_mod(f);
    dumbfile_close(f);
    ASSERT_NE(duh, nullptr);
    Render r = render(duh, 2.0);
    unload_duh(duh);
    int crossings = 0;
    for (size_t i = 22050 / 2 + 1; i < size_t(22050 * 3 / 2); i++) crossings += (r.pcm[i - 1] < 0) != (r.pcm[i] < 0);
    EXPECT_NEAR(crossings / 2.0, 220.0, 2.5);
  }
}

// A held note plays its sample's loop over and over: the jump from the loop's end back to its
// start must be no bigger than the steps inside it, or the note buzzes.
TEST_F(Modules, InstrumentLoopsJoinWithoutAStep) {
  for (const music::Track& t : music::tracks())
    for (const music::Instrument& ins : t.song.instruments) {
      SCOPED_TRACE(t.file + " " + ins.name);
      music::Tone tone = ins.make(44100.0, music::midi_hz(ins.center));
      ASSERT_FALSE(tone.wave.empty());
      EXPECT_LE(audio::peak(tone.wave), 1.0f);
      if (tone.loop_start < 0) continue;
      ASSERT_LE(size_t(tone.loop_start + tone.loop_len), tone.wave.size());
      const float* w = tone.wave.data() + tone.loop_start;
      const int n = tone.loop_len;
      float step = 0, bend = 0;
      for (int i = 2; i < n; i++) {
        step = std::max(step, std::fabs(w[i] - w[i - 1]));
        bend = std::max(bend, std::fabs(w[i] - 2 * w[i - 1] + w[i - 2]));
      }
      EXPECT_LE(std::fabs(w[0] - w[n - 1]), step);
      EXPECT_LE(std::fabs(w[0] - 2 * w[n - 1] + w[n - 2]), bend);
    }
}

// A looping instrument sounds until something stops it: a part that ends without releasing its
// last note leaves it droning through the sections after, whatever their chords.
TEST_F(Modules, NoLoopedNoteIsLeftHoldingForBars) {
  const int limit = 3 * 16;  // rows: three bars
  for (const music::Track& t : music::tracks()) {
    std::vector<bool> loops;
    for (const music::Instrument& ins : t.song.instruments) loops.push_back(ins.make(22050.0, 440.0).loop_start >= 0);
    for (int ch = 0; ch < t.song.channels; ch++) {
      long row = 0, held_since = -1;
      for (int pi : t.song.order) {
        const music::Pattern& p = t.song.patterns[size_t(pi)];
        for (int r = 0; r < p.rows; r++, row++) {
          const music::Cell& c = p.at(r, ch);
          if (c.note == 0) continue;
          if (held_since >= 0) {
            EXPECT_LE(row - held_since, limit) << t.file << " channel " << ch << " row " << row;
          }
          held_since = c.note > 0 && loops[size_t(c.ins - 1)] ? row : -1;
        }
      }
    }
  }
}

TEST_F(Modules, TwoRunsOfTheGeneratorGiveTheSameBytes) {
  // The files on disk came from the build's run; these from this one.
  for (const music::Track& t : music::tracks()) {
    std::vector<uint8_t> now = music::track_bytes(t);
    EXPECT_EQ(std::string(now.begin(), now.end()), bytes_of(mod_path(t.file))) << t.file;
  }
}

}  // namespace
