/*
 * Plays small generated tracker modules through the module player and checks the samples it
 * renders into in-memory streams. A typical test writes a module file into its own temporary
 * directory, loads it, starts a player and calls want_buffers before polling, since a poll has
 * nowhere to render until a stream wants data. The stream hooks are global and reach the fixture's
 * streams through a pointer, so they are installed in SetUp and reset in TearDown. Players are
 * stopped before their module is unloaded, because they render from its data.
 */
#include "platform/module_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fake_stream.h"
#include "platform/platform.h"
#include "platform/tiny_module.h"

namespace {

namespace fs = std::filesystem;
using namespace test_music;

class module_player_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/kestrum_player_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    dumb_register_packfiles();
    install_fake_streams(streams);
  }
  void TearDown() override {
    platform_reset_hooks();
    fs::remove_all(dir);
  }
  std::string file(const std::string& name) { return (fs::path(dir) / name).string(); }

  // A failed write is recorded without ending the test, so callers still check the result for
  // null. They also own the module and must unload it.
  DUH* load_tiny(bool packed = false) {
    const std::string path = file(packed ? "packed.mod" : "tiny.mod");
    EXPECT_TRUE(write_file(path, tiny_mod(), packed));
    return load_module(path.c_str());
  }

  std::string dir;
  fake_streams streams;
};

TEST_F(module_player_test, a_module_renders_audible_stereo_samples_into_its_stream) {
  DUH* module = load_tiny();
  ASSERT_NE(module, nullptr);
  module_player* player = al_start_duh(module, 2, 0, 1.0f, 3000, 44100);
  ASSERT_NE(player, nullptr);
  fake_stream* s = streams.last();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, 3000);
  EXPECT_EQ(s->bits, 16);
  EXPECT_EQ(s->stereo, 1);
  EXPECT_EQ(s->frequency, 44100);
  // Two channels: 3000 frames x 2 = 6000 samples.
  EXPECT_EQ(s->buffer.size(), 6000u);

  // Nothing is asked for: nothing is rendered.
  EXPECT_EQ(al_poll_duh(player), 0);
  // The stream had not asked, so get_buffer returned null. The poll still returns 0, which here
  // means the player goes on.
  EXPECT_EQ(s->refills, 0);

  streams.want_buffers();
  EXPECT_EQ(al_poll_duh(player), 0);
  EXPECT_EQ(s->refills, 1);
  EXPECT_FALSE(s->lent);
  EXPECT_GT(peak(s->buffer), 1000);

  // The note keeps sounding in later buffers (the instrument loops).
  streams.want_buffers();
  EXPECT_EQ(al_poll_duh(player), 0);
  // One pass over the 256-byte sample fills roughly 1350 frames at 44100 Hz, so without the loop
  // this second 3000-frame buffer would be silent.
  EXPECT_EQ(s->refills, 2);
  EXPECT_GT(peak(s->buffer), 1000);

  al_stop_duh(player);
  EXPECT_EQ(streams.open_count(), 0);
  unload_duh(module);
}

TEST_F(module_player_test, one_channel_gives_a_mono_stream_and_volume_scales_the_output) {
  DUH* module = load_tiny();
  ASSERT_NE(module, nullptr);
  module_player* loud = al_start_duh(module, 1, 0, 1.0f, 1024, 44100);
  module_player* quiet = al_start_duh(module, 1, 0, 0.25f, 1024, 44100);
  module_player* mute = al_start_duh(module, 1, 0, 0.0f, 1024, 44100);
  ASSERT_TRUE(loud && quiet && mute);
  // Streams are stored in starting order, so indices 0, 1 and 2 belong to loud, quiet and mute.
  ASSERT_EQ(streams.all.size(), 3u);
  for (auto& s : streams.all) {
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->buffer.size(), 1024u);
  }
  streams.want_buffers();
  al_poll_duh(loud);
  al_poll_duh(quiet);
  al_poll_duh(mute);
  const int p_loud = peak(streams.all[0]->buffer), p_quiet = peak(streams.all[1]->buffer);
  EXPECT_GT(p_loud, 1000);
  EXPECT_NEAR(double(p_quiet) / p_loud, 0.25, 0.05);
  // A peak of 0 needs every sample at exactly 0x8000. The zero-filled buffer a stream starts with
  // would give 32768, so silence must really have been written.
  EXPECT_EQ(peak(streams.all[2]->buffer), 0);
  al_stop_duh(loud);
  al_stop_duh(quiet);
  al_stop_duh(mute);
  EXPECT_EQ(streams.open_count(), 0);
  unload_duh(module);
}

// Every format goes through the loaders in turn, the MOD loader first, and still plays.
TEST_F(module_player_test, each_tracker_format_loads_and_plays) {
  struct format {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const format& f : {format{"tiny.mod", tiny_mod()}, format{"tiny.s3m", tiny_s3m()},
                          format{"tiny.xm", tiny_xm()}, format{"tiny.it", tiny_it()}}) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(write_file(file(f.name), f.bytes));
    DUH* module = load_module(file(f.name).c_str());
    ASSERT_NE(module, nullptr);
    // Tried first, the MOD loader must not take the others for headerless old modules.
    if (std::string(f.name) != "tiny.mod") {
      DUH* as_mod = dumb_load_mod(file(f.name).c_str());
      EXPECT_EQ(as_mod, nullptr);
      unload_duh(as_mod);
    }
    module_player* player = al_start_duh(module, 2, 0, 1.0f, 4096, 44100);
    ASSERT_NE(player, nullptr);
    // Streams of earlier formats stay in the list but are stopped, so this wakes the newest one
    // alone.
    streams.want_buffers();
    EXPECT_EQ(al_poll_duh(player), 0);
    EXPECT_GT(peak(streams.last()->buffer), 1000);
    al_stop_duh(player);
    unload_duh(module);
  }
  EXPECT_EQ(streams.open_count(), 0);
}

TEST(module_volume, the_music_option_maps_to_a_gain_between_silence_and_full) {
  struct row {
    float option, gain;
  };
  // Values outside 0 to 1 are clamped, and NaN counts as silence. Exact comparison works because
  // each expected gain is a plain float and never NaN.
  for (row r : {row{1.0f, 1.0f}, row{0.5f, 0.5f}, row{0.0f, 0.0f}, row{-2.0f, 0.0f},
                row{7.5f, 1.0f}, row{NAN, 0.0f}, row{INFINITY, 1.0f}})
    EXPECT_EQ(module_volume(r.option), r.gain) << r.option;
}

TEST_F(module_player_test, without_a_stream_nothing_plays_and_nothing_stays_open) {
  DUH* module = load_tiny();
  ASSERT_NE(module, nullptr);
  streams.refuse = true;
  EXPECT_EQ(al_start_duh(module, 2, 0, 1.0f, 3000, 44100), nullptr);
  EXPECT_EQ(al_start_duh(nullptr, 2, 0, 1.0f, 3000, 44100), nullptr);
  streams.refuse = false;
  // With streams available again, the missing module alone must make the start fail; the next line
  // does the same for a zero buffer length.
  EXPECT_EQ(al_start_duh(nullptr, 2, 0, 1.0f, 3000, 44100), nullptr);
  EXPECT_EQ(al_start_duh(module, 2, 0, 1.0f, 0, 44100), nullptr);
  EXPECT_EQ(streams.open_count(), 0);
  EXPECT_NE(al_poll_duh(nullptr), 0);
  al_stop_duh(nullptr);
  unload_duh(module);
}

TEST_F(module_player_test, modules_load_from_packed_files_and_other_files_are_refused) {
  DUH* packed = load_tiny(true);
  EXPECT_NE(packed, nullptr);
  unload_duh(packed);

  ASSERT_TRUE(write_file(file("notes.txt"), std::vector<uint8_t>(40, 'x')));
  EXPECT_EQ(load_module(file("notes.txt").c_str()), nullptr);
  ASSERT_TRUE(write_file(file("empty.mod"), {}));
  EXPECT_EQ(load_module(file("empty.mod").c_str()), nullptr);
  EXPECT_EQ(load_module(file("missing.mod").c_str()), nullptr);
  EXPECT_EQ(load_module(nullptr), nullptr);
}

}  // namespace
