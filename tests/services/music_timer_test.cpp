#include "services/cursor.h"
#include "services/music_timer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "services/resources.h"
#include "platform/fake_stream.h"
#include "platform/platform.h"
#include "platform/tiny_module.h"
#include "services/config.h"
#include "services/log.h"
#include "services/music_list.h"
#include "services/temp_dir.h"

namespace {

using test_music::fake_streams;

// The timer thread is played by the test: each call of music_tick is one tick, and the
// tick's own timer and sleep calls are recorded.
struct timer_record {
  int installs = 0, removes = 0;
  long last_period = 0;
  std::vector<unsigned> rests;
  std::vector<BITMAP*> sprites;
};
timer_record* record = nullptr;

class music_timer_test : public ::testing::Test {
 protected:
  void SetUp() override {
    log_open("test.log");
    std::filesystem::create_directory("mod");
    ASSERT_TRUE(test_music::write_file("mod/first.mod", test_music::tiny_mod(428)));
    ASSERT_TRUE(test_music::write_file("mod/second.mod", test_music::tiny_mod(214)));
    ASSERT_TRUE(test_music::write_file("mod/intro.mod", test_music::tiny_mod(856)));
    ::write_file("mod/notes.txt", std::string(3000, 'n'));
    set_music_list({"first.mod", "notes.txt", "second.mod"});
    dumb_register_packfiles();

    test_music::install_fake_streams(streams);
    record = &timers;
    platform.install_timer_int = [](void (*)(), long period) {
      ++record->installs;
      record->last_period = period;
      return 0;
    };
    platform.remove_timer_int = [](void (*)()) { ++record->removes; };
    platform.rest_ms = [](unsigned ms) { record->rests.push_back(ms); };
    platform.mouse_sprite = [](BITMAP* b) { record->sprites.push_back(b); };

    Show_Intro = 0;
    Music = 1;
    Music_Stereo = 0;
    Music_volume = 1.0f;
    music_track = 999;
  }
  void TearDown() override {
    al_stop_duh(music_player.exchange(nullptr));
    unload_duh(music_module.exchange(nullptr));
    platform_reset_hooks();
  }

  static void set_music_list(const std::vector<std::string>& names) {
    std::snprintf(music_names[0], MUSIC_NAME_SIZE, "%s", "no music");
    for (size_t i = 0; i < names.size(); ++i)
      std::snprintf(music_names[i + 1], MUSIC_NAME_SIZE, "%s", names[i].c_str());
    music_count = int32_t(names.size() + 1);
  }

  std::vector<std::string> log() { return read_lines("test.log"); }

  // One tick in which every open stream wants its next buffer.
  void tick_with_demand() {
    streams.want_buffers();
    music_tick();
  }

  temp_dir dir;
  fake_streams streams;
  timer_record timers;
};

TEST_F(music_timer_test, first_tick_loads_the_chosen_module_and_later_ticks_keep_it_fed) {
  music_tick();
  EXPECT_EQ(log(), std::vector<std::string>{"loading mod 'mod/first.mod'"});
  EXPECT_EQ(timers.removes, 1);
  EXPECT_EQ(timers.installs, 1);
  EXPECT_EQ(timers.last_period, 23863);
  EXPECT_EQ(timers.rests, std::vector<unsigned>{50});
  EXPECT_EQ(music_track, 1);
  ASSERT_NE(music_module.load(), nullptr);
  ASSERT_NE(music_player.load(), nullptr);
  auto* s = streams.last();
  EXPECT_EQ(s->length, 3000);
  EXPECT_EQ(s->frequency, 44100);
  EXPECT_EQ(s->stereo, 0);  // Music_Stereo 0: one channel

  for (int i = 0; i < 5; ++i) tick_with_demand();
  EXPECT_EQ(s->refills, 5);
  EXPECT_GT(test_music::peak(s->buffer), 1000);
  // No reload and no more timer juggling while Music stays.
  EXPECT_EQ(timers.installs, 1);
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(streams.all.size(), 1u);
}

TEST_F(music_timer_test, the_no_music_entry_stops_the_module_and_a_later_choice_plays_again) {
  Music_Stereo = -1;
  music_tick();
  ASSERT_EQ(streams.open_count(), 1);
  EXPECT_EQ(streams.last()->stereo, 1);

  Music = 0;
  music_tick();
  EXPECT_EQ(streams.open_count(), 0);
  EXPECT_EQ(music_player.load(), nullptr);
  EXPECT_EQ(music_module.load(), nullptr);
  EXPECT_EQ(music_track, 0);
  EXPECT_EQ(timers.rests.size(), 2u);
  for (int i = 0; i < 3; ++i) tick_with_demand();
  EXPECT_EQ(streams.all.size(), 1u);

  Music = 3;
  music_tick();
  EXPECT_EQ(log(), (std::vector<std::string>{"loading mod 'mod/first.mod'",
                                             "loading mod 'mod/second.mod'"}));
  EXPECT_EQ(streams.open_count(), 1);
  EXPECT_EQ(timers.installs, timers.removes);  // installed again after every change
}

TEST_F(music_timer_test, a_file_that_is_not_a_module_is_logged_and_silent_until_music_changes) {
  Music = 2;
  music_tick();
  EXPECT_EQ(log(), (std::vector<std::string>{"loading mod 'mod/notes.txt'",
                                             "- cannot load 'mod/notes.txt'"}));
  EXPECT_EQ(music_module.load(), nullptr);
  EXPECT_EQ(streams.open_count(), 0);
  EXPECT_EQ(music_track, 2);
  EXPECT_EQ(timers.installs, 1);  // the tick keeps running after a failed load
  for (int i = 0; i < 3; ++i) tick_with_demand();
  EXPECT_EQ(log().size(), 2u);  // no retry

  Music = 1;
  music_tick();
  EXPECT_EQ(log().back(), "loading mod 'mod/first.mod'");
  EXPECT_EQ(streams.open_count(), 1);
}

TEST_F(music_timer_test, while_show_intro_is_set_every_change_loads_the_intro_module) {
  Show_Intro = -1;
  Music = 3;
  music_tick();
  Music = 0;  // even the no-music entry
  music_tick();
  EXPECT_EQ(log(), (std::vector<std::string>{"loading mod 'mod/intro.mod'",
                                             "loading mod 'mod/intro.mod'"}));
  EXPECT_EQ(streams.open_count(), 1);
  EXPECT_EQ(music_track, 0);
}

// The intro starts its module and sets music_track to Music before the tick runs.
TEST_F(music_timer_test, the_intro_module_is_still_fed_when_music_is_0_and_stops_on_a_change) {
  Music = 0;
  Show_Intro = -1;
  music_module = load_module("mod/intro.mod");
  music_player = al_start_duh(music_module, 1, 0, 1.0f, 3000, 44100);
  music_track = Music.load();
  ASSERT_NE(music_player.load(), nullptr);
  auto* intro = streams.last();
  Show_Intro = 0;  // the main menu's first display
  for (int i = 0; i < 4; ++i) tick_with_demand();
  EXPECT_EQ(intro->refills, 4);
  EXPECT_TRUE(log().empty());

  Music = 1;
  music_tick();
  EXPECT_TRUE(intro->stopped);
  EXPECT_EQ(log(), std::vector<std::string>{"loading mod 'mod/first.mod'"});
  EXPECT_EQ(streams.open_count(), 1);
}

TEST_F(music_timer_test, a_music_value_outside_the_list_plays_nothing) {
  for (int bad : {4, 25, 999, -1, -1000}) {
    SCOPED_TRACE(bad);
    Music = 1;
    music_tick();
    ASSERT_EQ(streams.open_count(), 1);
    Music = bad;
    music_tick();
    EXPECT_EQ(streams.open_count(), 0);
    EXPECT_EQ(music_module.load(), nullptr);
    EXPECT_EQ(music_track, bad);
    tick_with_demand();  // settled: no reload on the next tick
    EXPECT_EQ(log().back(), "loading mod 'mod/first.mod'");
  }
}

TEST_F(music_timer_test, without_a_sound_card_the_module_loads_and_nothing_plays) {
  streams.refuse = true;
  music_tick();
  EXPECT_NE(music_module.load(), nullptr);
  EXPECT_EQ(music_player.load(), nullptr);
  for (int i = 0; i < 3; ++i) tick_with_demand();
  Music = 3;
  music_tick();
  EXPECT_EQ(log().size(), 2u);
  EXPECT_EQ(streams.all.size(), 0u);
}

// The tick runs on the timer thread and calls nothing of the library: it only counts. The
// main thread, polling the mouse in its menus, puts the frame due in place.
TEST_F(music_timer_test, the_cursor_steps_through_its_32_frames_and_starts_over) {
  BITMAP* frames[CURSOR_FRAME_COUNT];
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) {
    frames[i] = create_bitmap(32, 32);
    cursor_frames[i] = frames[i];
  }
  cursor_frame = 0;
  show_cursor_frame();
  timers.sprites.clear();
  for (int i = 0; i < 32; ++i) {
    cursor_animation_tick();
    EXPECT_TRUE(timers.sprites.size() == size_t(i)) << "the tick set the pointer itself";
    show_cursor_frame();
  }
  ASSERT_EQ(timers.sprites.size(), 32u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(timers.sprites[i], frames[i + 1]) << i;
  EXPECT_EQ(timers.sprites[31], frames[0]);  // after 32 ticks the first frame again
  EXPECT_EQ(cursor_frame, 0);

  show_cursor_frame();  // nothing new is due: the pointer is left alone
  EXPECT_EQ(timers.sprites.size(), 32u);
  for (int i = 0; i < 5; ++i) cursor_animation_tick();
  show_cursor_frame();  // frames missed while no menu polled are skipped
  EXPECT_EQ(timers.sprites.back(), frames[5]);
  EXPECT_EQ(timers.sprites.size(), 33u);

  cursor_frame = 57;  // a stray value restarts the cycle
  cursor_animation_tick();
  EXPECT_EQ(cursor_frame, 0);
  show_cursor_frame();
  EXPECT_EQ(timers.sprites.back(), frames[0]);

  install_cursor_animation();
  EXPECT_EQ(timers.last_period, 59659);
  install_music_timer();
  EXPECT_EQ(timers.last_period, 23863);
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) {
    cursor_frames[i] = nullptr;
    destroy_bitmap(frames[i]);
  }
}

// The handover under load: a thread ticking far faster than 20 a second while the main thread
// shows frames. Every frame shown is one of the strip, and only the main thread shows any.
TEST_F(music_timer_test, the_pointer_is_set_on_the_main_thread_only_however_fast_the_tick) {
  BITMAP* frames[CURSOR_FRAME_COUNT];
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) {
    frames[i] = create_bitmap(32, 32);
    cursor_frames[i] = frames[i];
  }
  static std::thread::id main_thread;
  static std::atomic<int> wrong_thread{0}, shown{0};
  main_thread = std::this_thread::get_id();
  wrong_thread = shown = 0;
  platform.mouse_sprite = [](BITMAP* b) {
    if (std::this_thread::get_id() != main_thread) wrong_thread++;
    bool known = false;
    for (BITMAP* f : cursor_frames) known = known || f == b;
    EXPECT_TRUE(known);
    shown++;
  };
  std::atomic<bool> stop{false};
  std::thread timer([&stop] {
    while (!stop.load()) cursor_animation_tick();
  });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (shown.load() < 500 && std::chrono::steady_clock::now() < give_up) show_cursor_frame();
  stop = true;
  timer.join();
  EXPECT_EQ(wrong_thread.load(), 0);
  EXPECT_EQ(shown.load(), 500);
  const int frame = cursor_frame.load();
  EXPECT_TRUE(frame >= 0 && frame < CURSOR_FRAME_COUNT);
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) {
    cursor_frames[i] = nullptr;
    destroy_bitmap(frames[i]);
  }
}

}  // namespace
