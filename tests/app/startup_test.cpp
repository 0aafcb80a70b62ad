/*
 * Runs start-up and the way out step by step against real files in a temporary folder: command
 * line, language, data files, colour depth, screen mode and saving the settings. Fatal paths end
 * in the exit hook of AppTest, so a test wraps them in ended_status and then compares the exit
 * status, the boxes shown and the lines of kestrum.log. The settings, the loaded data files and
 * the hooks are globals shared by all steps, so a test that loops over cases releases the
 * resources, clears the boxes and reopens the log before each case that depends on them. Data
 * files are generated whole and then spoiled in one place, which ties a failure to that place.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_fixture.h"
#include "frontend/front_data.h"
#include "render/render_data.h"
#include "world/match_state.h"

namespace {

// Compares whole lines, so a line that merely contains the text does not count.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// A switch counts wherever its dash and letter stand together inside one argument:
// "--verbose-version" holds "-v" and "x-wide" holds "-w". The last row has the letters without
// their dash, so neither switch is set.
TEST(CommandLine, SubstringTestsAndTheBannerWins) {
  struct row {
    std::vector<const char*> args;
    bool version, window;
  } rows[] = {
      {{}, false, false},
      {{"-v"}, true, false},
      {{"--verbose-version"}, true, false},  // a substring test
      {{"-w"}, false, true},
      {{"x-wide"}, false, true},
      {{"-w-v"}, true, false},  // both in one argument: the banner
      {{"-w", "-v"}, true, false},
      {{"-x", "w", "v"}, false, false},
  };
  for (const auto& r : rows) {
    // The program's own name takes index 0, as in a real argv. The vector has no closing null
    // pointer, so the parser must rely on the count it is given.
    std::vector<char*> argv = {const_cast<char*>("kestrum")};
    for (const char* a : r.args) argv.push_back(const_cast<char*>(a));
    const command_line c = parse_command_line(int(argv.size()), argv.data());
    EXPECT_EQ(c.version, r.version) << testing::PrintToString(r.args);
    // With the banner asked for, the window flag is left unchecked: "-w-v" expects false and "-w",
    // "-v" too, but neither value is a promise.
    if (!r.version) {
      EXPECT_EQ(c.window, r.window) << testing::PrintToString(r.args);
    }
  }
}

TEST(CommandLine, VersionBanner) {
  const std::string banner = version_banner();
  // rfind with position 0 can match only at the start, so this tests a prefix without searching
  // the rest.
  EXPECT_EQ(banner.rfind("Kestrum : Version 1.1 build 3600\nTue Apr 17 18:42:32 2007\nAllegro : ", 0), 0u);
  EXPECT_NE(banner.find(allegro_id), std::string::npos);
  // The tail is 26 characters: two line breaks and two texts of 12. Nothing may follow the DUMB
  // line, not even a line break.
  EXPECT_EQ(banner.substr(banner.size() - 26), "\nFBlend : 0.4\nDUMB : 0.9.2");
}

TEST_F(AppTest, ExitProgramSavesLogsAndEndsWithStatusZero) {
  // Static because the hook's lambda captures nothing and can still name a static variable. It
  // outlives the test, so it is cleared before use in case the test is repeated in one process.
  static std::vector<void (*)()> removed;
  removed.clear();
  platform.remove_timer_int = [](void (*proc)()) {
    EXPECT_TRUE(read_file("kestrum.log").empty());  // the timers stop before the saving
    removed.push_back(proc);
  };
  // A marker value that must travel from the global through the saving into the file read below.
  Gametime_Limit = 7;
  EXPECT_EQ(ended_status([] { exit_program(); }), 0);
  // The order counts as well as the contents: the music timer is removed before the game timer.
  EXPECT_EQ(removed, (std::vector<void (*)()>{music_tick, game_timer_tick}));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Saving Configuration.", "Exiting..."}));
  // Allegro holds settings in memory, so they are flushed before the file is read back.
  flush_config_file();
  const std::string cfg = read_file("kestrum.cfg");
  EXPECT_NE(cfg.find("Gametime_Limit = 7"), std::string::npos);
  EXPECT_EQ(cfg.find(KESTRUM_DATAFILE_PASSWORD), std::string::npos);
}

// Follows start-up's own order, since the GUI and the radar buffers are made from entries of the
// data files loaded first. A memory bitmap takes the place of the screen, so the progress pixels
// can be read back.
TEST_F(AppTest, DataFilesAndWholeRunResources) {
  write_data_files(gfx_fixture(), sfx_fixture());
  BITMAP* screen_bitmap = create_bitmap(640, 480);
  clear_to_color(screen_bitmap, 0);
  static BITMAP* target;
  target = screen_bitmap;
  platform.draw_target = [] { return target; };
  // The count of marks is a global that earlier tests may have raised; without this reset the
  // first pixel could land further right.
  progress_marks = 0;

  load_datafiles();
  prepare_gui();
  show_progress_pixel();
  make_radar_buffers();
  show_progress_pixel();

  // Entries 0 to 195; the end marker is not counted.
  EXPECT_EQ(datafile_count(gfx_dat), 196);
  for (int i = 0; i < CURSOR_FRAME_COUNT; ++i) {
    ASSERT_NE(cursor_frames[i], nullptr);
    EXPECT_EQ(cursor_frames[i]->w, 32);
    EXPECT_EQ(cursor_frames[i]->h, 32);
    EXPECT_TRUE(is_sub_bitmap(cursor_frames[i]));
  }
  EXPECT_EQ(widget_font, gfx_dat[184].dat);
  EXPECT_EQ(headline_font, gfx_dat[187].dat);
  EXPECT_EQ(box_font, gfx_dat[26].dat);
  EXPECT_EQ(button_image, gfx_dat[9].dat);
  EXPECT_EQ(selector_open_image, gfx_dat[8].dat);
  EXPECT_EQ(skin_images[7], gfx_dat[195].dat);
  EXPECT_EQ(sample_list_cancel, sfx_dat[9].dat);
  EXPECT_EQ(gui_target, screen_bitmap);
  ASSERT_NE(menu_buffer, nullptr);
  // Compared with the globals and not with fixed numbers, because another test sets the screen
  // size to 800 by 600.
  EXPECT_EQ(menu_buffer->w, screen_width);
  EXPECT_EQ(menu_buffer->h, screen_height);
  EXPECT_EQ(mask_color, makecol(255, 0, 255));
  ASSERT_NE(radar_buffer, nullptr);
  EXPECT_EQ(radar_buffer->w, 40);
  EXPECT_EQ(radar_buffer->h, 30);
  for (BITMAP* noise : radar_noise) {
    ASSERT_NE(noise, nullptr);
    // The static is 2 pixels narrower and 1 lower than the 40 by 30 radar frame: 38 by 29.
    EXPECT_EQ(noise->w, 38);
    EXPECT_EQ(noise->h, 29);
  }
  // Five progress pixels so far: after each data file, the GUI and the radar buffers.
  for (int x = 0; x < 30; ++x) {
    // Mark n stands at x = 2n - 1, so five marks light 1, 3, 5, 7 and 9 and leave the even columns
    // dark.
    const bool lit = x % 2 == 1 && x <= 9;
    EXPECT_EQ(getpixel(screen_bitmap, x, 2) == makecol(255, 255, 255), lit) << x;
  }
  EXPECT_TRUE(has_line(log_lines(), "Loading Datafiles."));
  EXPECT_TRUE(has_line(log_lines(), "Preparing GUI."));
  destroy_bitmap(screen_bitmap);
}

TEST_F(AppTest, ThirteenProgressPixelsAtMost) {
  BITMAP* b = create_bitmap(40, 4);
  clear_to_color(b, 0);
  static BITMAP* target;
  target = b;
  platform.draw_target = [] { return target; };
  progress_marks = 0;
  // Seven calls more than there are marks: the 13th lands at x = 25, and calls 14 to 20 must draw
  // nothing.
  for (int i = 0; i < 20; ++i) show_progress_pixel();
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(getpixel(b, x, 2) == makecol(255, 255, 255), x % 2 == 1 && x <= 25) << x;
  // The row above a mark stays black, so a mark does not reach upward from row 2.
  EXPECT_EQ(getpixel(b, 1, 1), 0);
  destroy_bitmap(b);
}

TEST_F(AppTest, MissingDataFileIsTheDatafileErrorPath) {
  for (const char* missing : {"gfx.dat", "sprites.dat", "sfx.dat"}) {
    SCOPED_TRACE(missing);
    write_data_files(gfx_fixture(), sfx_fixture());
    // All three files are written anew in each pass and one is taken away, so the file removed in
    // the pass before is back.
    std::remove(missing);
    // The frames must be null before the load, or the last check of this loop could see those of
    // an earlier load.
    release_resources();
    shown_messages.clear();
    log_open("kestrum.log");
    // Even this fatal path ends with status 0; the box and the log are what tell it from a normal
    // exit.
    EXPECT_EQ(ended_status([] { load_datafiles(); }), 0);
    EXPECT_EQ(shown_messages, (std::vector<std::string>{"The data files are missing."}));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Loading Datafiles.", "Datafile Error", "Saving Configuration.",
                                                     "Exiting..."}));
    EXPECT_EQ(cursor_frames[0], nullptr);  // nothing taken from any data file
  }
}

// Each row changes one entry, or cuts one file, of an otherwise complete set. Cutting the sounds
// to 8 leaves indexes 0 to 7, and cutting gfx.dat to 190 loses entry 195, the last skin. A radar
// frame of 2 by 1 would leave static of 0 by 0 pixels.
TEST_F(AppTest, EntriesMissingOrOfTheWrongKindAreTheDatafileErrorPath) {
  struct row {
    const char* what;
    void (*spoil)(gen::DataFile& gfx, gen::DataFile& sfx);
  } rows[] = {
      {"a sample where the button picture belongs",
       [](gen::DataFile& gfx, gen::DataFile& sfx) { gfx[9] = sfx[0]; }},
      {"a picture where the label font belongs",
       [](gen::DataFile& gfx, gen::DataFile&) { gfx[184] = gfx[0]; }},
      {"too few sounds", [](gen::DataFile&, gen::DataFile& sfx) { sfx.resize(8); }},
      {"gfx.dat cut before the skins", [](gen::DataFile& gfx, gen::DataFile&) { gfx.resize(190); }},
      {"a radar frame too small for its static",
       [](gen::DataFile& gfx, gen::DataFile&) { gfx[57] = gen::bitmap_object("R", gen::Image(2, 1)); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    gen::DataFile gfx = gfx_fixture(), sfx = sfx_fixture();
    r.spoil(gfx, sfx);
    write_data_files(gfx, sfx);
    release_resources();
    shown_messages.clear();
    log_open("kestrum.log");
    // The three steps run as one because the rows may be caught at different steps; the first that
    // finds the fault ends the run and the rest are skipped.
    EXPECT_EQ(ended_status([] {
                load_datafiles();
                prepare_gui();
                make_radar_buffers();
              }),
              0);
    EXPECT_EQ(shown_messages, (std::vector<std::string>{"The data files are missing."}));
    // Only single lines are checked, since how many stand before the error depends on the step
    // that was reached.
    EXPECT_TRUE(has_line(log_lines(), "Datafile Error"));
    EXPECT_EQ(log_lines().back(), "Exiting...");
  }
}

TEST_F(AppTest, PointerStripTooShortIsTheDatafileErrorPath) {
  gen::DataFile gfx = gfx_fixture();
  // The entry is a proper bitmap of the right height, so a check of its kind alone would let it
  // through; only its width, half of the fixture's 1024, is wrong.
  gfx[49] = gen::bitmap_object("CURSOR", gen::Image(512, 32));
  write_data_files(gfx, sfx_fixture());
  EXPECT_EQ(ended_status([] { load_datafiles(); }), 0);
  EXPECT_TRUE(has_line(log_lines(), "Datafile Error"));
}

// Needs no hooks or settings, hence a plain TEST with a temporary folder of its own.
TEST(DatafileEntries, IndexAndKindAreChecked) {
  temp_dir dir;
  ASSERT_TRUE(gen::write_datafile("t.dat",
                                  {gen::bitmap_object("P", gen::Image(2, 2)), gen::data_object("D", "abc")},
                                  KESTRUM_DATAFILE_PASSWORD));
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  DATAFILE* dat = load_datafile("t.dat");
  // The password is global to Allegro's packed files, so it is taken back as soon as the load is
  // over.
  packfile_password(nullptr);
  ASSERT_NE(dat, nullptr);
  EXPECT_EQ(datafile_count(dat), 2);
  EXPECT_EQ(datafile_count(nullptr), 0);
  EXPECT_TRUE(datafile_entry_ok(dat, 0, DAT_BITMAP));
  EXPECT_FALSE(datafile_entry_ok(dat, 0, DAT_SAMPLE));
  EXPECT_TRUE(datafile_entry_ok(dat, 1, DAT_DATA));
  // Index 2 equals the count, the first one past the real entries.
  EXPECT_FALSE(datafile_entry_ok(dat, 2, DAT_BITMAP));   // the end marker
  EXPECT_FALSE(datafile_entry_ok(dat, -1, DAT_BITMAP));
  EXPECT_FALSE(datafile_entry_ok(nullptr, 0, DAT_BITMAP));
  unload_datafile(dat);
}

TEST_F(AppTest, NoColourDepthWorksShowsGfxFail) {
  // No display in the tests: every probe fails.
  Colormode = -1;
  // The probe tries each depth in turn and leaves the last one in Colormode when none works, then
  // takes the fatal way out.
  EXPECT_EQ(ended_status([] { choose_color_depth(); }), 0);
  EXPECT_EQ(Colormode, 32);  // the last depth tried
  EXPECT_EQ(shown_messages, (std::vector<std::string>{"No screen mode."}));
  EXPECT_EQ(log_lines().back(), "Exiting...");
}

TEST_F(AppTest, ColormodeOutsideTheTrueColourDepthsBecomes16) {
  // The values 14 and 33 lie just outside the accepted range. -1 is not in the list because it
  // asks for the probe instead.
  for (int32_t mode : {8, 0, 14, 33, -2}) {
    Colormode = mode;
    set_color_mode();
    EXPECT_EQ(Colormode, 16) << mode;
  }
  // 20 is no depth Allegro can set, yet it lies between 15 and 32 and is kept unchanged.
  for (int32_t mode : {15, 20, 24, 32}) {
    Colormode = mode;
    set_color_mode();
    EXPECT_EQ(Colormode, mode);
  }
  EXPECT_TRUE(shown_messages.empty());
}

TEST_F(AppTest, UnavailableScreenModeShowsGfxFail) {
  // 0 asks for full screen and -1 for a window. Without a display both end alike, and the log has
  // the same four lines, so the fall-back from full screen to a window adds none of its own.
  for (int32_t window : {0, -1}) {
    Play_In_Window = window;
    shown_messages.clear();
    log_open("kestrum.log");
    EXPECT_EQ(ended_status([] { set_screen_mode(); }), 0);
    EXPECT_EQ(shown_messages, (std::vector<std::string>{"No screen mode."}));
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Setting Screenmode.", "Screenmode unavailable",
                                                     "Saving Configuration.", "Exiting..."}));
  }
}

namespace {

// One attempt to set a mode. The equality operator lets whole lists of attempts be compared, which
// checks their number and order too.
struct mode_call {
  int card, w, h, depth;
  bool operator==(const mode_call&) const = default;
};
std::vector<mode_call> mode_calls;
int working_depth;     // the depth at which a full-screen mode works (0: none)
bool window_works;

int fake_set_gfx_mode(int card, int w, int h) {
  // The depth is not an argument of the call; Allegro takes it from the last set_color_depth, so
  // it is noted here at the moment of the attempt.
  mode_calls.push_back({card, w, h, get_color_depth()});
  // As with Allegro's own function, 0 means success. A window depends on window_works alone, full
  // screen on the current depth alone.
  if (card == GFX_AUTODETECT_WINDOWED) return window_works ? 0 : -1;
  return get_color_depth() == working_depth ? 0 : -1;
}

}  // namespace

TEST_F(AppTest, ColourDepthProbeTriesSixteenFifteenTwentyFourThirtyTwo) {
  platform.set_gfx_mode = fake_set_gfx_mode;
  mode_calls.clear();
  // The third depth in the probe's order, so the list below proves both that 16 and 15 came first
  // and that 32 was never tried.
  working_depth = 24;
  Colormode = -1;
  set_color_mode();
  EXPECT_EQ(Colormode, 24);
  const int full = GFX_AUTODETECT_FULLSCREEN;
  EXPECT_EQ(mode_calls, (std::vector<mode_call>{{full, 640, 480, 16}, {full, 640, 480, 15}, {full, 640, 480, 24}}));
  // The probe must leave the depth it found in force, not only note it in Colormode.
  EXPECT_EQ(get_color_depth(), 24);
  // Saved, so the next start does not probe.
  config_save();
  EXPECT_EQ(get_config_int("GRAPHICS", "Colormode", 0), 24);
  mode_calls.clear();
  // Colormode now holds 24 and no longer -1, so the stored depth is taken without a single
  // attempt.
  set_color_mode();
  EXPECT_TRUE(mode_calls.empty());
}

TEST_F(AppTest, FailedFullScreenFallsBackToAWindowAndKeepsIt) {
  platform.set_gfx_mode = fake_set_gfx_mode;
  // No real depth equals 0, so every full-screen attempt fails while a window still opens.
  working_depth = 0;
  window_works = true;
  screen_width = 800;
  screen_height = 600;
  Play_In_Window = 0;
  mode_calls.clear();
  set_screen_mode();
  const int depth = get_color_depth();
  EXPECT_EQ(mode_calls, (std::vector<mode_call>{{GFX_AUTODETECT_FULLSCREEN, 800, 600, depth},
                                                {GFX_AUTODETECT_WINDOWED, 800, 600, depth}}));
  // The fall-back is stored in the setting itself; the second half of this test relies on it.
  EXPECT_EQ(Play_In_Window, -1);
  EXPECT_TRUE(shown_messages.empty());

  // Windowed play goes straight to a window; when that fails it is fatal.
  mode_calls.clear();
  window_works = false;
  EXPECT_EQ(ended_status([] { set_screen_mode(); }), 0);
  // A single attempt: a failed window does not fall back to full screen.
  EXPECT_EQ(mode_calls, (std::vector<mode_call>{{GFX_AUTODETECT_WINDOWED, 800, 600, depth}}));
  EXPECT_EQ(shown_messages, (std::vector<std::string>{"No screen mode."}));
  EXPECT_TRUE(has_line(log_lines(), "Screenmode unavailable"));
}

// The library's loader crashes on a cut file; a damaged one takes the way a missing one does.
TEST_F(AppTest, DamagedDataFileIsTheDatafileErrorPath) {
  for (const char* damaged : {"gfx.dat", "sprites.dat", "sfx.dat"}) {
    SCOPED_TRACE(damaged);
    write_data_files(gfx_fixture(), sfx_fixture());
    const std::string bytes = read_file(damaged);
    // Half the file keeps a valid beginning, so the damage lies further in and opening the file is
    // not enough to notice it.
    write_file(damaged, bytes.substr(0, bytes.size() / 2));
    release_resources();
    shown_messages.clear();
    log_open("kestrum.log");
    EXPECT_EQ(ended_status([] { load_datafiles(); }), 0);
    EXPECT_EQ(shown_messages, (std::vector<std::string>{"The data files are missing."}));
    const std::vector<std::string> lines = log_lines();
    // One line more than for a missing file: the second names the damaged one. The box shown to
    // the player is the same in both cases.
    ASSERT_EQ(lines.size(), 5u);
    // Only the start of the line is compared, up to the bracket; the reason given inside is left
    // open.
    EXPECT_EQ(lines[1].rfind(std::string("- ") + damaged + " is damaged (", 0), 0u) << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{"Datafile Error", "Saving Configuration.", "Exiting..."}));
    EXPECT_EQ(cursor_frames[0], nullptr);
  }
}

// The entries the match picture, the head-up display, the radar and the intro draw are checked
// with the others: without them the match would run quietly broken.
TEST_F(AppTest, EntriesOfTheMatchPictureAndTheIntroAreChecked) {
  // 268 pictures give indexes 0 to 267, just enough to reach the rain drop at 266 and the storm
  // band at 267.
  auto sprites_fixture = [] {
    gen::DataFile sprites;
    for (int i = 0; i < 268; ++i) sprites.push_back(gen::bitmap_object("S" + std::to_string(i), gen::Image(4, 4)));
    return sprites;
  };
  // A row with a null line is the sound set and must pass; the others must fail and log exactly
  // the line given. A picture 0 pixels wide is reported in the same words as a missing one.
  struct row {
    const char* what;
    void (*spoil)(gen::DataFile& gfx, gen::DataFile& sprites);
    const char* line;
  } rows[] = {
      {"nothing missing", [](gen::DataFile&, gen::DataFile&) {}, nullptr},
      {"a sample for the aim marker", [](gen::DataFile& g, gen::DataFile&) { g[17] = gen::data_object("X", "x"); },
       "- gfx.dat entry 17 is missing or not a bitmap (aim markers)"},
      {"a picture for the panel font", [](gen::DataFile& g, gen::DataFile&) { g[26] = g[0]; },
       "- gfx.dat entry 26 is missing or not a font (panel font)"},
      {"no player-2 panel underlay", [](gen::DataFile& g, gen::DataFile&) { g[53] = gen::data_object("X", "x"); },
       "- gfx.dat entry 53 is missing or not a bitmap (instrument panels)"},
      {"no lock warning", [](gen::DataFile& g, gen::DataFile&) { g[59] = gen::data_object("X", "x"); },
       "- gfx.dat entry 59 is missing or not a bitmap (radar warnings)"},
      {"no team-2 radar blip", [](gen::DataFile& g, gen::DataFile&) { g[76] = gen::data_object("X", "x"); },
       "- gfx.dat entry 76 is missing or not a bitmap (radar blips)"},
      {"a water strip 0 wide", [](gen::DataFile& g, gen::DataFile&) { g[185] = gen::bitmap_object("W", gen::Image(0, 16)); },
       "- gfx.dat entry 185 is missing or not a bitmap (water strip)"},
      {"no rain drop", [](gen::DataFile&, gen::DataFile& s) { s[266] = gen::data_object("X", "x"); },
       "- sprites.dat entry 266 is missing or not a bitmap (rain and storm band)"},
      {"a storm band 0 wide", [](gen::DataFile&, gen::DataFile& s) { s[267] = gen::bitmap_object("B", gen::Image(0, 8)); },
       "- sprites.dat entry 267 is missing or not a bitmap (rain and storm band)"},
      {"sprites.dat cut before the storm band", [](gen::DataFile&, gen::DataFile& s) { s.resize(267); },
       "- sprites.dat entry 267 is missing or not a bitmap (rain and storm band)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    gen::DataFile gfx = gfx_fixture(), sprites = sprites_fixture();
    r.spoil(gfx, sprites);
    write_data_files(gfx, sfx_fixture());
    // Must come after write_data_files, which writes a sprites.dat of one entry that this one
    // replaces.
    ASSERT_TRUE(gen::write_datafile("sprites.dat", sprites, KESTRUM_DATAFILE_PASSWORD));
    release_resources();
    log_open("kestrum.log");
    // Loading succeeds for every row, spoiled or not: these entries are checked by
    // render_entries_ok, which logs and returns false instead of ending the process.
    load_datafiles();
    EXPECT_EQ(render_entries_ok(), r.line == nullptr);
    if (r.line) {
      EXPECT_TRUE(has_line(log_lines(), r.line));
    }
  }

  // The two intro pictures go with the front end's entries.
  gen::DataFile gfx = gfx_fixture();
  gfx[16] = gen::data_object("CREDITS", "text");
  gfx[44] = gen::data_object("X", "x");
  write_data_files(gfx, sfx_fixture());
  release_resources();
  log_open("kestrum.log");
  load_datafiles();
  EXPECT_FALSE(front_entries_ok());
  // The false result alone could come from another entry; this line ties it to entry 44.
  EXPECT_TRUE(has_line(log_lines(), "- gfx.dat entry 44 is missing or not a bitmap (intro picture)"));
}

// Outside 0 and 1 no language file would load and every label would read "<STRING_NOT_FOUND>".
TEST_F(AppTest, LanguageOutsideTheTableTakesTheDefault) {
  // SetUp writes only the English file, and the default language 0 needs the German one.
  write_packed("lang_ger.dat", "GFX_FAIL\nKein Bildschirmmodus.\n", KESTRUM_DATAFILE_PASSWORD);
  // -1 and 2 are the nearest values on either side of the known 0 and 1.
  for (int value : {7, -1, 2}) {
    SCOPED_TRACE(value);
    write_file("kestrum.cfg", "[OPTIONS]\nLanguage = " + std::to_string(value) + "\n");
    log_open("kestrum.log");
    load_language();
    EXPECT_EQ(Language, 0);
    // The German wording shows that the text table was really replaced, since SetUp had loaded the
    // English one.
    EXPECT_STREQ(get_text("GFX_FAIL"), "Kein Bildschirmmodus.");
    EXPECT_TRUE(has_line(log_lines(), "- Language " + std::to_string(value) + " is not known, taking 0"));
  }
  write_file("kestrum.cfg", "[OPTIONS]\nLanguage = 1\n");
  log_open("kestrum.log");
  load_language();
  EXPECT_EQ(Language, 1);
  EXPECT_STREQ(get_text("GFX_FAIL"), "No screen mode.");
  // A known value is taken without a word in the log.
  EXPECT_TRUE(log_lines().empty());
}

// Without a single text every label would read as not found, unexplained: the file and the
// count are logged, and a file that gives nothing is also shown, once.
TEST_F(AppTest, TheLanguageFileAndItsTextsAreTold) {
  const std::string no_texts_ger =
      "The language file lang_ger.dat is missing or damaged: the game's texts cannot be shown.";
  // One state of the language file with the log line and the box it must cause; an empty box means
  // none is shown. A text cut short still counts, and so does a key with nothing after it: both
  // cut files report 2 texts and the early end.
  struct language_case {
    const char* what;
    int language;
    const char* file;
    const char* content;  // null: no file; a plain (unpacked) file when `plain`
    bool plain;
    std::string line, box;
  } cases[] = {
      {"whole", 0, "lang_ger.dat", "# c\nKEY_A\none\nKEY_B\ntwo\n", false, "- ./lang_ger.dat: 2 texts read", ""},
      {"one text", 0, "lang_ger.dat", "KEY_A\none\n", false, "- ./lang_ger.dat: 1 text read", ""},
      {"cut in a text", 0, "lang_ger.dat", "KEY_A\none\nKEY_B\ntw", false,
       "- ./lang_ger.dat: 2 texts read, the file ends early", ""},
      {"cut after a key", 0, "lang_ger.dat", "KEY_A\none\nKEY_B\n", false,
       "- ./lang_ger.dat: 2 texts read, the file ends early", ""},
      {"empty", 0, "lang_ger.dat", "", false, "- ./lang_ger.dat: no texts in it", no_texts_ger},
      {"comments only", 0, "lang_ger.dat", "# c\n\nab\n", false, "- ./lang_ger.dat: no texts in it", no_texts_ger},
      {"missing", 0, "lang_ger.dat", nullptr, false, "- ./lang_ger.dat: cannot be read", no_texts_ger},
      {"not packed", 0, "lang_ger.dat", "KEY_A\none\n", true, "- ./lang_ger.dat: cannot be read", no_texts_ger},
      {"English missing", 1, "lang_eng.dat", nullptr, false, "- ./lang_eng.dat: cannot be read",
       "The language file lang_eng.dat is missing or damaged: the game's texts cannot be shown."},
  };
  for (const language_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files go, so neither the one from SetUp nor that of the case before can stand in for
    // the one under test.
    std::remove("lang_ger.dat");
    std::remove("lang_eng.dat");
    // A plain file is not in the packed format and is reported like a missing one, whereas a
    // packed file with nothing in it can be read and has no texts.
    if (c.content && c.plain) write_file(c.file, c.content);
    else if (c.content) write_packed(c.file, c.content, KESTRUM_DATAFILE_PASSWORD);
    write_file("kestrum.cfg", "[OPTIONS]\nLanguage = " + std::to_string(c.language) + "\n");
    log_open("kestrum.log");
    shown_messages.clear();
    load_language();
    EXPECT_TRUE(log_lines().empty());  // the banner's way out tells nothing
    // Loading only remembers how it went; this call turns it into the log line and, when there are
    // no texts at all, the box.
    report_language();
    EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(shown_messages, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
}

// The library writes kestrum.cfg at exit and says nothing when it cannot: the way out says so.
TEST_F(AppTest, AConfigurationThatCannotBeWrittenIsReportedOnTheWayOut) {
  // A first exit with a writable file shows no box, so the box further down is due to the
  // directory alone.
  EXPECT_EQ(ended_status([] { exit_program(); }), 0);
  EXPECT_TRUE(shown_messages.empty());

  std::remove("kestrum.cfg");
  // A directory of that name blocks the write even for a user whom file permissions would not
  // stop.
  std::filesystem::create_directory("kestrum.cfg");  // in its place, something no one can write
  log_open("kestrum.log");
  EXPECT_EQ(ended_status([] { exit_program(); }), 0);
  EXPECT_EQ(shown_messages,
            (std::vector<std::string>{"kestrum.cfg cannot be written: the settings of this run are not saved."}));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Saving Configuration.",
                                                   "- kestrum.cfg cannot be written: the settings are not saved",
                                                   "Exiting..."}));
  std::filesystem::remove("kestrum.cfg");
}

// A folder the game cannot write: the player hears it at start-up, in the box the way out
// would show, and not a second time on the way out; the old file is left as it is.
TEST_F(AppTest, AConfigurationThatCannotBeWrittenIsToldAtStartUpOnce) {
  // The writable case comes first and must leave no box and no log line.
  log_open("kestrum.log");
  check_config_writable();
  EXPECT_TRUE(shown_messages.empty());
  EXPECT_TRUE(log_lines().empty());

  std::remove("kestrum.cfg");
  std::filesystem::create_directory("kestrum.cfg");  // in its place, something no one can write
  config_file_open("kestrum.cfg");
  config_load();
  log_open("kestrum.log");
  check_config_writable();
  const std::vector<std::string> told = {"kestrum.cfg cannot be written: the settings of this run are not saved."};
  EXPECT_EQ(shown_messages, told);
  EXPECT_EQ(ended_status([] { exit_program(); }), 0);
  // Still the one box from start-up: the exit meets the same failure but adds neither a box nor a
  // second log line.
  EXPECT_EQ(shown_messages, told);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"- kestrum.cfg cannot be written: the settings are not saved",
                                                   "Saving Configuration.", "Exiting..."}));
  // Neither the check nor the exit may remove or replace what stands under the file's name.
  EXPECT_TRUE(std::filesystem::is_directory("kestrum.cfg"));
  std::filesystem::remove("kestrum.cfg");
}

// The disk fills after start-up: the probe passed, the write itself fails on the way out. The
// player is told, the status stays 0, and the old file is whole.
TEST_F(AppTest, AWriteThatFailsOnTheWayOutIsTold) {
  const std::string old_text = "[OPTIONS]\nClouds = 0\n";
  write_file("kestrum.cfg", old_text);
  config_file_open("kestrum.cfg");
  config_load();
  log_open("kestrum.log");
  check_config_writable();
  ASSERT_TRUE(shown_messages.empty());
  // The size limit holds for a whole process and would hamper every later test, so the exit runs
  // in a child. The child has its own copy of shown_messages, which is why it compares the box
  // itself and passes the verdict back as its exit status.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // past the limit a write fails instead of ending the process
    const rlimit limit = {1024, 1024};  // room for the log, not for the whole settings file
    setrlimit(RLIMIT_FSIZE, &limit);
    const int status = ended_status([] { exit_program(); });
    const bool told = shown_messages == std::vector<std::string>{
                                            "kestrum.cfg cannot be written: the settings of this run are not saved."};
    // _exit leaves at once, without the exit handlers and stream buffers inherited from the
    // parent, so the child neither goes on with the tests nor writes the parent's output twice.
    _exit(status == 0 && told ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not told, or not status 0";
  // The child wrote to the same folder, so the parent can read its log from the disk; it is short
  // enough to stay under the 1024 bytes.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Saving Configuration.",
                                                   "- kestrum.cfg cannot be written: the settings are not saved",
                                                   "Exiting..."}));
  // The old text must survive to the last byte, and no half-written kestrum.cfg.tmp may stay
  // beside it.
  EXPECT_EQ(read_file("kestrum.cfg"), old_text);
  EXPECT_FALSE(std::filesystem::exists("kestrum.cfg.tmp"));
}
