// The intro on a clock of the test's own: the timer callbacks fire as the intro's rests
// and retrace waits pass the time, the music comes from a module in memory streams.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "frontend/frontend.h"
#include "world/match_state.h"
#include "platform/fake_stream.h"
#include "platform/tiny_module.h"
#include "services/services.h"
#include "services/temp_dir.h"
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;


struct virtual_clock {
  long ms = 0;
  std::map<void (*)(), long> timers;  // installed procedures and their periods
  std::map<void (*)(), long> fired;
  std::vector<std::pair<unsigned, int>> rests;  // each rest with timer_ticks when it began
  std::vector<int> retrace_ticks;               // timer_ticks at each retrace wait
  std::vector<int> removed_game_timer_at;
  long retrace_ms = 16;  // a 60 Hz display
  bool refuse_game_timer = false;
  // The screen's centre pixel as each rest or retrace wait begins, in order.
  struct wait {
    unsigned rest_ms;  // 0 for a retrace
    int centre;
  };
  std::vector<wait> waits;
  size_t snapshot_at = size_t(-1);  // a copy of the screen as this retrace wait begins
  BITMAP* snapshot = nullptr;

  void advance(long by) {
    ms += by;
    for (auto& [proc, period] : timers) {
      const long every_ms = period * 1000 / 1193181;
      long& n = fired[proc];
      while ((n + 1) * every_ms <= ms) {
        ++n;
        proc();
      }
    }
  }
};
virtual_clock* clock_now = nullptr;

struct played_sample {
  const SAMPLE* s;
  int volume, pan, frequency, loop;
  int tick;
};
std::vector<played_sample> samples_played;

class Intro : public MenuTest {
 protected:
  temp_dir dir;
  virtual_clock clock;
  test_music::fake_streams streams;
  std::vector<DATAFILE> gfx, sfx;
  BITMAP* first = nullptr;
  BITMAP* second = nullptr;
  SAMPLE* zoom = nullptr;

  void SetUp() override {
    MenuTest::SetUp();
    log_open("kestrum.log");
    std::filesystem::create_directory("mod");
    ASSERT_TRUE(test_music::write_file("mod/intro.mod", test_music::tiny_mod(856)));
    dumb_register_packfiles();
    test_music::install_fake_streams(streams);

    // The two pictures and the zoom sound, the other entries empty.
    first = picture(200, 100, 200, 40, 40);
    second = picture(120, 60, 40, 200, 40);
    zoom = create_sample(8, 0, 11025, 16);
    gfx.assign(201, DATAFILE{nullptr, DAT_DATA, 0, nullptr});
    gfx[43] = {first, DAT_BITMAP, 0, nullptr};
    gfx[44] = {second, DAT_BITMAP, 0, nullptr};
    gfx.back().type = DAT_END;
    sfx.assign(82, DATAFILE{nullptr, DAT_DATA, 0, nullptr});
    sfx[80] = {zoom, DAT_SAMPLE, 0, nullptr};
    sfx.back().type = DAT_END;
    gfx_dat = gfx.data();
    sfx_dat = sfx.data();
    title_image = picture(640, 480, 20, 40, 220);
    clear_to_color(target, makecol(90, 90, 90));

    clock_now = &clock;
    samples_played.clear();
    platform.install_timer_int = [](void (*proc)(), long period) {
      if (proc == game_timer_tick && clock_now->refuse_game_timer) return -1;
      clock_now->timers[proc] = period;
      clock_now->fired[proc] = clock_now->ms * 1193181 / (period * 1000);
      return 0;
    };
    platform.remove_timer_int = [](void (*proc)()) {
      if (proc == game_timer_tick) clock_now->removed_game_timer_at.push_back(timer_ticks.load());
      clock_now->timers.erase(proc);
    };
    platform.rest_ms = [](unsigned ms) {
      clock_now->rests.push_back({ms, timer_ticks.load()});
      clock_now->waits.push_back({ms, getpixel(fake_screen, 320, 240)});
      if (clock_now->rests.size() > 200000) std::abort();  // a wait that never ends
      clock_now->advance(ms);
    };
    platform.wait_retrace = [] {
      clock_now->retrace_ticks.push_back(timer_ticks.load());
      clock_now->waits.push_back({0, getpixel(fake_screen, 320, 240)});
      if (clock_now->retrace_ticks.size() == clock_now->snapshot_at + 1) {
        clock_now->snapshot = create_bitmap(640, 480);
        blit(fake_screen, clock_now->snapshot, 0, 0, 0, 0, 640, 480);
      }
      clock_now->advance(clock_now->retrace_ms);
    };
    platform.play_sample = [](const SAMPLE* s, int volume, int pan, int frequency, int loop) {
      samples_played.push_back({s, volume, pan, frequency, loop, timer_ticks.load()});
      return 0;
    };

    Show_Intro = -1;
    Music = 0;
    Music_Stereo = 1;
    Music_volume = 1.0f;
    music_track = 999;
    timer_ticks = 0;
  }
  void TearDown() override {
    al_stop_duh(music_player.exchange(nullptr));
    unload_duh(music_module.exchange(nullptr));
    music_track = 999;
    Show_Intro = 0;
    gfx_dat = sfx_dat = nullptr;
    title_image = nullptr;  // one of the fixture's pictures
    destroy_sample(zoom);
    clock_now = nullptr;
    log_open("none.log");
    MenuTest::TearDown();
  }

  // The tick at which the first rest of `ms` began, after `skip` of them.
  int tick_of_rest(unsigned ms, int skip = 0) {
    for (const auto& [length, tick] : clock.rests)
      if (length == ms && skip-- == 0) return tick;
    return -1;
  }
  int rests_of(unsigned ms) {
    int n = 0;
    for (const auto& r : clock.rests) n += r.first == ms;
    return n;
  }
};

int channel_diff(int a, int b) {
  return std::max({std::abs(getr(a) - getr(b)), std::abs(getg(a) - getg(b)), std::abs(getb(a) - getb(b))});
}

TEST_F(Intro, StepsKeepToTheTenTickClock) {
  show_intro();

  // The game timer ran at 10 a second from tick 0 and is gone at the end.
  ASSERT_EQ(clock.removed_game_timer_at.size(), 1u);
  EXPECT_EQ(clock.timers.count(game_timer_tick), 0u);
  EXPECT_GE(clock.removed_game_timer_at[0], 153);
  EXPECT_LE(clock.removed_game_timer_at[0], 158);

  // Twice nine black copies 50 ms apart, then the first picture's nine; the fades 20 ms apart.
  EXPECT_EQ(rests_of(50), 27);
  EXPECT_EQ(rests_of(20), 18);
  EXPECT_GE(tick_of_rest(50, 0), 2);
  EXPECT_LT(tick_of_rest(50, 0), 3);
  EXPECT_GE(tick_of_rest(50, 9), 14);
  EXPECT_LT(tick_of_rest(50, 9), 15);
  EXPECT_GE(tick_of_rest(20, 0), 40);
  EXPECT_GE(tick_of_rest(20, 9), 71);
  EXPECT_LT(tick_of_rest(20, 9), 72);

  // Zoom 57 frames, the quote pairs 32, the third quote 32, the attribution 32, the burst 26.
  ASSERT_EQ(clock.retrace_ticks.size(), 57u + 32 + 32 + 32 + 26);
  EXPECT_GE(clock.retrace_ticks[57 + 32], 110);
  EXPECT_GE(clock.retrace_ticks[57 + 64], 130);
  EXPECT_GE(clock.retrace_ticks[57 + 96], 153);

  // The zoom sound, once, as the second picture starts to grow.
  ASSERT_EQ(samples_played.size(), 1u);
  EXPECT_EQ(samples_played[0].s, zoom);
  EXPECT_EQ(samples_played[0].volume, 160);
  EXPECT_EQ(samples_played[0].pan, 128);
  EXPECT_EQ(samples_played[0].frequency, 1200);
  EXPECT_EQ(samples_played[0].loop, 0);
  EXPECT_GE(samples_played[0].tick, 71);
}

TEST_F(Intro, PicturesFadeGrowAndGiveWayToTheTitle) {
  show_intro();
  const int black = makecol(0, 0, 0);
  // The centre pixel as the n-th wait of a kind begins.
  auto centre_at = [&](unsigned rest_ms, int n) {
    for (const auto& w : clock.waits)
      if (w.rest_ms == rest_ms && n-- == 0) return w.centre;
    ADD_FAILURE() << "no such wait";
    return -1;
  };
  // Nothing is drawn before tick 2; then the screen is black.
  EXPECT_EQ(centre_at(5, 0), makecol(90, 90, 90));
  EXPECT_EQ(centre_at(50, 1), black);
  // The first picture is fully in when it starts to fade out, and gone before the zoom.
  EXPECT_LE(channel_diff(centre_at(20, 9), makecol(200, 40, 40)), 12);
  EXPECT_EQ(centre_at(0, 0), black);
  // The second picture has grown to its full size when the quotes begin.
  EXPECT_EQ(centre_at(0, 57), makecol(40, 200, 40));
  // The last frame: the title picture at weight 250 over black, the second picture spread over it.
  EXPECT_LE(channel_diff(getpixel(target, 5, 5), makecol(20, 40, 220)), 12);
  EXPECT_LE(channel_diff(getpixel(target, 5, 240 + 85), makecol(20, 40, 220)), 12);
  // Show_Intro is left for the main menu.
  EXPECT_EQ(Show_Intro.load(), -1);
}

TEST_F(Intro, QuotesAndAttributionBelowTheCentre) {
  ASSERT_TRUE(write_packed("lang.dat", "QUOTE_1\nOne\nQUOTE_2\nTwo\nQUOTE_3\nThree\n", KESTRUM_DATAFILE_PASSWORD));
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  language_load("lang.dat");
  packfile_password(nullptr);
  clock.snapshot_at = 57 + 96;  // the burst's first retrace: all four lines are in
  show_intro();
  language_load("missing.dat");
  ASSERT_NE(clock.snapshot, nullptr);

  // Rows of text in the near-white of the last grey step, and where each line sits.
  const int white = makecol(253, 253, 253);
  auto lit_columns = [&](int y0, int y1, int* left, int* right) {
    int n = 0;
    *left = 640, *right = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 640; ++x)
        if (getpixel(clock.snapshot, x, y) == white) {
          ++n;
          *left = std::min(*left, x), *right = std::max(*right, x);
        }
    return n;
  };
  int l, r;
  for (const auto& [y, text_w, centre] : {std::tuple{285, 3 * 8, 320}, {295, 3 * 8, 320}, {310, 5 * 8, 320},
                                          {325, 13 * 8, 420}}) {
    SCOPED_TRACE(y);
    EXPECT_GT(lit_columns(y, y + 8, &l, &r), 0);
    EXPECT_GE(l, centre - text_w / 2);
    EXPECT_LE(r, centre + text_w / 2);
  }
  destroy_bitmap(clock.snapshot);
}

TEST_F(Intro, MusicStartsAsTheMusicTimerExpects) {
  for (int stereo : {1, 0}) {
    SCOPED_TRACE(stereo);
    al_stop_duh(music_player.exchange(nullptr));
    unload_duh(music_module.exchange(nullptr));
    clock = virtual_clock{};
    Music_Stereo = stereo;
    Music = 0;
    show_intro();
    EXPECT_NE(music_module.load(), nullptr);
    ASSERT_NE(music_player.load(), nullptr);
    EXPECT_EQ(music_track.load(), 0);
    ASSERT_EQ(clock.timers.count(music_tick), 1u);
    EXPECT_EQ(clock.timers[music_tick], MUSIC_TICK_PERIOD);
    ASSERT_NE(streams.last(), nullptr);
    EXPECT_EQ(streams.last()->stereo, stereo);
    EXPECT_EQ(streams.last()->frequency, 44100);
    EXPECT_EQ(streams.last()->length, 3000);
    EXPECT_FALSE(streams.last()->stopped);
  }
  // With Music 0 the tick still keeps the intro module's stream filled.
  const int refills = streams.last()->refills;
  streams.want_buffers();
  music_tick();
  EXPECT_GT(streams.last()->refills, refills);
  // The music tick keeps the intro module, whatever Music is, until Music changes.
  Music = 2;
  music_track = 2;
  DUH* playing = music_module.load();
  music_tick();
  EXPECT_EQ(music_module.load(), playing);
}

TEST_F(Intro, WithoutTheModuleTheIntroRunsSilentWithTheSameTiming) {
  std::filesystem::remove("mod/intro.mod");
  show_intro();
  EXPECT_EQ(music_module.load(), nullptr);
  EXPECT_EQ(music_player.load(), nullptr);
  EXPECT_EQ(clock.timers.count(music_tick), 1u);  // installed all the same
  EXPECT_EQ(clock.retrace_ticks.size(), 179u);
  EXPECT_EQ(rests_of(50), 27);
  ASSERT_EQ(clock.removed_game_timer_at.size(), 1u);
  EXPECT_GE(clock.removed_game_timer_at[0], 153);
}

TEST_F(Intro, OnASlowDisplayALateStepStartsTheNextAtOnce) {
  clock.retrace_ms = 100;  // each retrace a whole tick: the zoom alone outlasts tick 110
  show_intro();
  EXPECT_EQ(clock.retrace_ticks.size(), 179u);
  // From the zoom on no wait for a tick is needed any more.
  size_t first_retrace = 0;
  while (clock.waits[first_retrace].rest_ms != 0) ++first_retrace;
  for (size_t i = first_retrace; i < clock.waits.size(); ++i) EXPECT_EQ(clock.waits[i].rest_ms, 0u) << i;
  EXPECT_GE(clock.retrace_ticks[57 + 32], 110);
}

TEST_F(Intro, KeysDoNotCutItShort) {
  key_buffer.push_back(KEY_ESC << 8);
  keys_down[KEY_ESC] = true;
  show_intro();
  EXPECT_EQ(clock.retrace_ticks.size(), 179u);
  EXPECT_GE(clock.removed_game_timer_at.at(0), 153);
  EXPECT_EQ(key_buffer.size(), 1u);  // left for the main menu, which clears it
}

TEST_F(Intro, WithoutAGameTimerTheWaitsCountTheirOwnTime) {
  clock.refuse_game_timer = true;
  show_intro();
  EXPECT_EQ(clock.retrace_ticks.size(), 179u);
  EXPECT_GE(timer_ticks.load(), 153);
  EXPECT_TRUE(clock.removed_game_timer_at.empty());  // nothing to remove
}

}  // namespace
