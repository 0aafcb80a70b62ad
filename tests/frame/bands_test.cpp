// Views drawn in bands on several threads give the very frames one thread draws whole: the
// full tables of the frame benchmark (the generated content, 1000 units, 1000 projectiles,
// 2000 effects packed around two players), frame after frame while the world moves on and the
// kept pictures fill, at 16 and 32 bits, split and whole-screen views, with a storm's flash.
// A program of its own: the tables and catalogue it fills are left to no other test.
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../../bench/match_world.h"
#include "render/bands.h"
#include "render/labels.h"
#include "render/turned_pictures.h"
#include "render/view.h"

namespace {

constexpr int W = 640, H = 480, FRAMES = 6;

struct scene {
  bool split = true;
  bool storm = false;
  bool aside = false;  // each frame copied out beside the next tick, as the match does it
};

std::vector<uint8_t> pixels(BITMAP* b) {
  const int row = b->w * ((bitmap_color_depth(b) + 7) / 8);
  std::vector<uint8_t> out(size_t(row) * size_t(b->h));
  for (int y = 0; y < b->h; y++) std::memcpy(out.data() + size_t(row) * size_t(y), b->line[y], size_t(row));
  return out;
}

// What the last run of frames() left kept, once its last frame was done.
turned_picture_counts last_kept;

// The frames of one run from freshly filled tables, drawn with `threads` threads.
std::vector<std::vector<uint8_t>> frames(int depth, int threads, const scene& sc) {
  set_band_threads(threads);
  bench_world::match_options();
  Thunderstorm = sc.storm ? -1 : 0;
  Dark_Thunderstorm = sc.storm ? -1 : 0;
  EXPECT_TRUE(create_match_bitmaps(W, H, depth));
  bench_world::fill_world(W, H);
  split_screen = sc.split ? 1 : 0;
  if (!sc.split) player2_unit->ai_controlled = 1;  // one human: one view over the whole screen
  if (sc.storm) storm_active = -1;
  std::vector<std::vector<uint8_t>> out;
  BITMAP* shown = sc.aside ? create_bitmap_ex(depth, W, H) : nullptr;
  set_aside_thread(sc.aside ? 1 : -1);
  for (int f = 0; f < FRAMES; f++) {
    if (sc.storm) storm_cloud_y = int(player1_unit->y) - 60;  // the cloud line across the first view
    bench_world::world_tick();
    if (shown) {
      finish_present();  // where the match's tick ends
      if (f > 0) out.push_back(pixels(shown));
    }
    if (sc.storm) lightning_flash = 20;  // the flash and the bolt on every frame
    if (shown) {
      draw_match_frame_aside(shown);
    } else {
      draw_match_frame(nullptr);
      out.push_back(pixels(match_buffer));
    }
  }
  if (shown) {
    finish_present();
    out.push_back(pixels(shown));
    destroy_bitmap(shown);
  }
  last_kept = turned_picture_stats();
  set_aside_thread(-1);
  bench_world::clear_world();
  release_match_bitmaps();
  set_band_threads(0);
  return out;
}

struct Bands : ::testing::TestWithParam<int> {
  static void TearDownTestSuite() { bench_world::unload_all(); }
  void SetUp() override {
    setenv("KESTRUM_CONTENT_DIR", KESTRUM_CONTENT_DIR, 1);
    if (!bench_world::use_depth(GetParam())) GTEST_SKIP() << "no generated content in " << KESTRUM_CONTENT_DIR;
  }
};

TEST_P(Bands, FramesAreTheSameAsOneThreadDrawsThem) {
  for (const scene& sc : {scene{true, false}, scene{false, false}, scene{true, true}}) {
    const auto whole = frames(GetParam(), 1, sc);
    for (int threads : {2, 4}) {
      const auto banded = frames(GetParam(), threads, sc);
      ASSERT_EQ(banded.size(), whole.size());
      for (size_t f = 0; f < whole.size(); f++)
        EXPECT_TRUE(banded[f] == whole[f]) << threads << " threads, frame " << f << (sc.split ? ", split" : ", whole")
                                           << (sc.storm ? ", storm" : "");
    }
  }
}

// A frame copied out beside the next tick reaches its target whole: what the target shows when
// that tick ends is the frame as drawn without a copy aside (the tick must not reach into it),
// with the radar boxes painted and the turned pictures kept beside the tick too. Those come
// to be kept a frame later, drawn as the library turns them meanwhile; by the end the same
// pictures are kept as when the frame keeps them itself.
TEST_P(Bands, FramesCopiedBesideTheTickAreTheFramesDrawn) {
  const auto drawn = frames(GetParam(), 1, scene{});
  for (int threads : {1, 4}) {
    frames(GetParam(), threads, scene{});
    const turned_picture_counts kept_drawn = last_kept;
    ASSERT_GT(kept_drawn.kept, 0);
    const auto shown = frames(GetParam(), threads, scene{true, false, true});
    ASSERT_EQ(shown.size(), drawn.size());
    for (size_t f = 0; f < drawn.size(); f++) EXPECT_TRUE(shown[f] == drawn[f]) << threads << " threads, frame " << f;
    EXPECT_EQ(last_kept.kept, kept_drawn.kept) << threads << " threads";
    EXPECT_EQ(last_kept.bytes, kept_drawn.bytes) << threads << " threads";
    EXPECT_EQ(last_kept.served + last_kept.turned, kept_drawn.served + kept_drawn.turned) << threads << " threads";
  }
}

// The frames are not all alike (a test of the test: the world moves and something is drawn).
TEST_P(Bands, TheFramesShowAMovingWorld) {
  const auto f = frames(GetParam(), 1, scene{});
  EXPECT_NE(f.front(), f.back());
  size_t differing = 0;
  for (size_t i = 0; i < f[0].size(); i++) differing += f[0][i] != f[0][0];
  EXPECT_GT(differing, f[0].size() / 4);
}

INSTANTIATE_TEST_SUITE_P(Depths, Bands, ::testing::Values(16, 32));

// Every band of a round is run once, whatever the number of threads and bands.
TEST(BandThreads, EveryBandRunsOnceWithItsNumber) {
  for (int threads : {1, 3, 8})
    for (int n : {1, 2, 5, 16}) {
      set_band_threads(threads);
      std::vector<int> runs(size_t(n), 0), seen(size_t(n), -1);
      for (int round = 0; round < 20; round++)
        run_bands(n, [&](int band) {
          runs[size_t(band)]++;
          seen[size_t(band)] = drawing_band();
        });
      for (int b = 0; b < n; b++) {
        EXPECT_EQ(runs[size_t(b)], 20) << threads << " threads, " << n << " bands, band " << b;
        EXPECT_EQ(seen[size_t(b)], b);
      }
      EXPECT_EQ(drawing_band(), -1);
    }
  set_band_threads(0);
}

}  // namespace

namespace {

// Jobs handed aside run on a thread of their own, one after another in the order given; with
// no thread aside nothing is run and the caller is told so.
TEST(AsideThread, JobsRunOneAtATimeInOrderOffTheCallingThread) {
  set_aside_thread(1);
  std::atomic<int> running{0}, most{0};
  std::vector<int> order;
  std::vector<std::thread::id> ran_on;
  for (int i = 0; i < 40; i++)
    ASSERT_TRUE(run_aside([&, i] {
      const int now = ++running;
      if (now > most) most = now;
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
      order.push_back(i);
      ran_on.push_back(std::this_thread::get_id());
      --running;
    }));
  finish_aside();
  ASSERT_EQ(order.size(), 40u);
  for (int i = 0; i < 40; i++) {
    EXPECT_EQ(order[size_t(i)], i);
    EXPECT_NE(ran_on[size_t(i)], std::this_thread::get_id());
  }
  EXPECT_EQ(most.load(), 1);

  set_aside_thread(0);
  bool ran = false;
  EXPECT_FALSE(run_aside([&] { ran = true; }));
  finish_aside();
  EXPECT_FALSE(ran);
  set_aside_thread(-1);
}

// Taking a lane's job at the end of the tick runs it on the calling thread if the lane has not
// begun it, and otherwise waits for the lane: either way it runs once, and has ended by the
// time the call returns. Both lanes take jobs side by side.
TEST(AsideThread, AJobNotBegunIsTakenByTheCallerOnce) {
  set_aside_thread(1);
  int taken_here = 0;
  for (int i = 0; i < 200; i++) {
    std::atomic<int> runs{0};
    std::atomic<bool> ended{false};
    std::thread::id ran_on;
    ASSERT_TRUE(run_aside(
        [&] {
          runs++;
          ran_on = std::this_thread::get_id();
          ended = true;
        },
        ASIDE_KEEPING));
    take_or_finish_aside(ASIDE_KEEPING);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(ended.load());
    taken_here += ran_on == std::this_thread::get_id();
  }
  EXPECT_GT(taken_here, 0);  // handed and taken at once, most are not begun yet

  // A job the lane has begun is waited for, not run again; the other lane goes on beside it.
  std::atomic<bool> started{false}, go_on{false}, ended{false}, other{false};
  std::atomic<int> runs{0};
  ASSERT_TRUE(run_aside(
      [&] {
        runs++;
        started = true;
        while (!go_on) std::this_thread::yield();
        ended = true;
      },
      ASIDE_KEEPING));
  while (!started) std::this_thread::yield();
  ASSERT_TRUE(run_aside([&] { other = true; }, ASIDE_PRESENT));
  finish_aside(ASIDE_PRESENT);
  EXPECT_TRUE(other.load());
  EXPECT_FALSE(ended.load());  // the keeping lane's job still runs
  go_on = true;
  take_or_finish_aside(ASIDE_KEEPING);
  EXPECT_TRUE(ended.load());
  EXPECT_EQ(runs.load(), 1);
  set_aside_thread(-1);
}

}  // namespace
