/*
 * Checks the list that build_music_list makes from the files in mod. Entry 0 is the no-music text,
 * the files found follow from index 1, and a null label with value 0 ends the list. The fixture
 * opens the log and loads the language before the build, because the search writes to one and
 * entry 0 takes its text from the other.
 */
#include "services/music_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "services/language.h"
#include "services/log.h"
#include "services/temp_dir.h"

namespace {

class MusicList : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the relative paths there already lead into the fresh folder.
  temp_dir dir;
  void SetUp() override {
    log_open("test.log");
    language_load("none.dat");  // no texts: entry 0 is the not-found text
    std::filesystem::create_directories("mod");
  }
};

}  // namespace

TEST_F(MusicList, EmptyFolderGivesTheNoMusicEntryAlone) {
  build_music_list();
  EXPECT_EQ(music_count, 1);
  EXPECT_STREQ(music_names[0], "<STRING_NOT_FOUND>");
  EXPECT_EQ(music_labels[0], music_names[0]);
  EXPECT_EQ(music_labels[1], nullptr);
  EXPECT_EQ(music_values[0], 0);
  EXPECT_EQ(read_lines("test.log"), (std::vector<std::string>{"Music search..."}));
}

TEST_F(MusicList, ModulesInSearchOrder) {
  for (const char* n : {"alpha.mod", "beta.xm", "gamma.it"}) write_file(std::string("mod/") + n, "x");
  build_music_list();
  ASSERT_EQ(music_count, 4);
  std::set<std::string> names;
  std::vector<std::string> expected_log = {"Music search..."};
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(music_labels[i], music_names[i]);
    EXPECT_EQ(music_values[i], i);
    names.insert(music_names[i]);
    // The folder may be read in any order, so the expected log is taken from the list itself and
    // the names are compared as a set.
    expected_log.push_back("- Found '" + std::string(music_names[i]) + "'");
  }
  EXPECT_EQ(names, (std::set<std::string>{"alpha.mod", "beta.xm", "gamma.it"}));
  EXPECT_EQ(music_labels[4], nullptr);
  EXPECT_EQ(music_values[4], 0);
  EXPECT_EQ(read_lines("test.log"), expected_log);
}

TEST_F(MusicList, AFullFolderAndLongNamesNeverOverflowTheList) {
  write_file("mod/" + std::string(120, 'n') + ".mod", "x");  // would be cut: skipped
  write_file("mod/" + std::string(95, 'k') + ".mod", "x");   // 99 characters: fits
  // With the 99-character name these make 31 usable files, enough to fill the list behind entry 0.
  for (int i = 0; i < 30; ++i) write_file("mod/track" + std::to_string(i) + ".mod", "x");
  build_music_list();
  EXPECT_EQ(music_count, MUSIC_LIST_SIZE);
  for (int i = 1; i < MUSIC_LIST_SIZE; ++i) {
    EXPECT_LT(std::strlen(music_names[i]), size_t(MUSIC_NAME_SIZE));
    EXPECT_NE(std::string(music_names[i]).find(".mod"), std::string::npos);
  }
  // The end mark sits one past the last entry, so labels and values need MUSIC_LIST_SIZE + 1
  // elements.
  EXPECT_EQ(music_labels[MUSIC_LIST_SIZE], nullptr);
  EXPECT_EQ(music_values[MUSIC_LIST_SIZE], 0);
  EXPECT_EQ(read_file("test.log").find(std::string(120, 'n')), std::string::npos);
}
