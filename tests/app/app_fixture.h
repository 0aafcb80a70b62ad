// Start-up under test: a fresh folder, the platform's message box and process exit caught.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "gen/content.h"
#include "platform/platform.h"
#include "services/services.h"
#include "services/temp_dir.h"

// Thrown by the process_exit hook that SetUp installs, so code that would end the process unwinds
// to ended_status, which returns the status to the test.
struct process_ended {
  int status;
};

inline std::vector<std::string> shown_messages;

// The program never frees its whole-run resources; a test that makes them again must.
inline void release_resources() {
  // Each pointer goes back to null after its release, so SetUp and TearDown can both call this,
  // and a test can call it between its cases.
  for (auto& b : cursor_frames) {
    if (b) destroy_bitmap(b);
    b = nullptr;
  }
  for (auto& b : radar_noise) {
    if (b) destroy_bitmap(b);
    b = nullptr;
  }
  for (BITMAP** b : {&radar_buffer, &menu_buffer}) {
    if (*b) destroy_bitmap(*b);
    *b = nullptr;
  }
  // The data files go last: the cursor frames are sub-bitmaps, which have no pixels of their own
  // and must be gone before any picture they point into.
  for (DATAFILE** d : {&gfx_dat, &sprites_dat, &sfx_dat}) {
    if (*d) unload_datafile(*d);
    *d = nullptr;
  }
}

class AppTest : public ::testing::Test {
 protected:
  temp_dir dir;
  void SetUp() override {
    release_resources();
    shown_messages.clear();
    platform.message_box = [](const char* text) { shown_messages.push_back(text); };
    platform.process_exit = [](int status) -> void { throw process_ended{status}; };
    platform.draw_target = []() -> BITMAP* { return nullptr; };
    log_open("kestrum.log");
    write_packed("lang_eng.dat", "DATAFILE_ERROR\nThe data files are missing.\nGFX_FAIL\nNo screen mode.\n",
                 KESTRUM_DATAFILE_PASSWORD);
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    language_load("lang_eng.dat");
    packfile_password(nullptr);
    config_file_open("kestrum.cfg");
    config_load();
    // Opening the log again empties it, so nothing written during this set-up disturbs the tests
    // that compare the whole log.
    log_open("kestrum.log");
  }
  void TearDown() override {
    release_resources();
    platform_reset_hooks();
    set_config_file("none.cfg");
    set_color_depth(16);
  }
  std::vector<std::string> log_lines() { return read_lines("kestrum.log"); }
};

// Runs `fn`, which must end the process; returns the exit status.
template <typename F>
int ended_status(F fn) {
  // A function that returns normally gets a failure recorded and the status -1, which differs from
  // the 0 the tests expect.
  try {
    fn();
  } catch (const process_ended& e) {
    return e.status;
  }
  ADD_FAILURE() << "the process did not end";
  return -1;
}

// Data files with every entry start-up itself takes, of the right kind and size.
inline gen::DataFile gfx_fixture() {
  gen::DataFile gfx;
  for (int i = 0; i < 196; ++i) {
    if (i == 26 || i == 184 || i == 186 || i == 187) {
      gen::Object font;
      font.name = "F" + std::to_string(i);
      font.kind = gen::Kind::Font;
      gen::FontRange range;
      range.first = 32;
      range.last = 126;
      // Characters 32 to 126 are 126 - 32 + 1 = 95 glyphs, each 4 by 6 pixels, hence 24 bytes.
      range.glyphs.resize(95, gen::FontRange::Glyph{4, 6, std::vector<uint8_t>(24, 1)});
      font.font.ranges.push_back(range);
      gfx.push_back(font);
    } else if (i == 49) {
      gfx.push_back(gen::bitmap_object("CURSOR", gen::Image(1024, 32, gen::rgb(0, 0, 0))));
    } else if (i == 57) {
      gfx.push_back(gen::bitmap_object("RADAR", gen::Image(40, 30)));
    } else {
      gfx.push_back(gen::bitmap_object("B" + std::to_string(i), gen::Image(8, 6)));
    }
  }
  return gfx;
}

inline gen::DataFile sfx_fixture() {
  gen::DataFile sfx;
  gen::Sample s;
  s.data.assign(100, 0);
  // Indexes 0 to 9; start-up takes entry 9, so ten is the smallest count that passes.
  for (int i = 0; i < 10; ++i) sfx.push_back(gen::sample_object("S" + std::to_string(i), s));
  return sfx;
}

// A failed ASSERT leaves only this helper, not the calling test. sprites.dat gets a single data
// entry here; a test that needs its pictures writes the file again afterwards.
inline void write_data_files(const gen::DataFile& gfx, const gen::DataFile& sfx) {
  ASSERT_TRUE(gen::write_datafile("gfx.dat", gfx, KESTRUM_DATAFILE_PASSWORD));
  ASSERT_TRUE(gen::write_datafile("sprites.dat", {gen::data_object("X", "x")}, KESTRUM_DATAFILE_PASSWORD));
  ASSERT_TRUE(gen::write_datafile("sfx.dat", sfx, KESTRUM_DATAFILE_PASSWORD));
}
