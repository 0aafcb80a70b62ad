/*
 * Writes small files of alternating key and text lines in packed form, loads them with
 * language_load and checks the result through its return count, get_text and language_table. The
 * table is global, so a lookup answers for the latest load, even one that failed. The fixture
 * opens a new log before each test, which lets a test search it for a message.
 */
#include "services/language.h"

#include <gtest/gtest.h>

#include <string>

#include "services/log.h"
#include "services/temp_dir.h"

namespace {

constexpr const char* PASSWORD = KESTRUM_DATAFILE_PASSWORD;

int load_text(const std::string& text) {
  EXPECT_TRUE(write_packed("lang.dat", text, PASSWORD));
  // Allegro applies this password to packfiles opened from here on, so it is set before the load
  // and cleared after it; left set, it would also affect later opens.
  packfile_password(PASSWORD);
  int n = language_load("lang.dat");
  packfile_password(nullptr);
  return n;
}

class LanguageTable : public ::testing::Test {
 protected:
  temp_dir dir;
  void SetUp() override { log_open("test.log"); }
};

}  // namespace

TEST_F(LanguageTable, CommentsBlankAndShortLinesAreSkippedBeforeAKey) {
  // "ab" has two characters and is passed over as too short for a key; taken as one, it would pair
  // with KEY_ONE and shift what follows.
  EXPECT_EQ(load_text("# a comment\n\nab\nKEY_ONE\nThe first text\n"), 1);
  EXPECT_STREQ(get_text("KEY_ONE"), "The first text");
  EXPECT_STREQ(language_table[0].key, "KEY_ONE");
  // A null key marks the end of the filled entries.
  EXPECT_EQ(language_table[1].key, nullptr);
  EXPECT_EQ(language_table[1].text, nullptr);
}

TEST_F(LanguageTable, TheLineAfterAKeyIsItsTextWhateverItHolds) {
  EXPECT_EQ(load_text("KEY_A\n# not a comment here\nKEY_B\n\nKEY_C\n  spaced  \n"), 3);
  EXPECT_STREQ(get_text("KEY_A"), "# not a comment here");
  EXPECT_STREQ(get_text("KEY_B"), "");
  EXPECT_STREQ(get_text("KEY_C"), "  spaced  ");
}

TEST_F(LanguageTable, LineEndsLfCrAndCrLf) {
  for (const char* end : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    const std::string e = end;
    // The doubled line end puts an empty line between the pairs, so a CR LF counted as two line
    // ends would upset the pairing.
    EXPECT_EQ(load_text("# c" + e + "KEY_ONE" + e + "one" + e + e + "KEY_TWO" + e + "two" + e), 2);
    EXPECT_STREQ(get_text("KEY_ONE"), "one");
    EXPECT_STREQ(get_text("KEY_TWO"), "two");
  }
}

TEST_F(LanguageTable, OnlyTheWholeKeyMatchesAndTheFirstOfTwinsWins) {
  load_text("KEY_ONE\nfirst\nKEY_ONE\nsecond\n");
  EXPECT_STREQ(get_text("KEY_ONE"), "first");
  for (const char* other : {"KEY", "KEY_ONE_X", "key_one", ""}) EXPECT_STREQ(get_text(other), "<STRING_NOT_FOUND>") << other;
  EXPECT_STREQ(get_text(nullptr), "<STRING_NOT_FOUND>");
}

TEST_F(LanguageTable, KeyOnTheLastLineGetsTheEmptyText) {
  EXPECT_EQ(load_text("KEY_ONE\none\nKEY_LAST"), 2);
  EXPECT_STREQ(get_text("KEY_LAST"), "");
  EXPECT_STREQ(get_text("KEY_ONE"), "one");
}

TEST_F(LanguageTable, OverlongLinesAreCutToTheLineBuffer) {
  const std::string long_key(10000, 'K'), long_text(9000, 't');
  EXPECT_EQ(load_text(long_key + "\n" + long_text + "\nKEY_AFTER\nafter\n"), 2);
  // 8191 characters are kept and the other 1809 dropped; if they were read as the next line, they
  // would become this key's text.
  EXPECT_EQ(std::string(language_table[0].key), std::string(8191, 'K'));
  EXPECT_EQ(std::string(language_table[0].text), std::string(8191, 't'));
  EXPECT_STREQ(get_text("KEY_AFTER"), "after");
}

TEST_F(LanguageTable, AFullTableDropsFurtherPairs) {
  std::string text;
  // Keys run from KEY_0 to KEY_8201; the 8192 entries end at KEY_8191, so the last ten pairs are
  // dropped.
  for (int i = 0; i < LANGUAGE_TABLE_SIZE + 10; ++i) text += "KEY_" + std::to_string(i) + "\ntext " + std::to_string(i) + "\n";
  EXPECT_EQ(load_text(text), LANGUAGE_TABLE_SIZE);
  EXPECT_STREQ(get_text("KEY_8191"), "text 8191");
  EXPECT_STREQ(get_text("KEY_8192"), "<STRING_NOT_FOUND>");
  EXPECT_NE(read_file("test.log").find("language table full"), std::string::npos);
}

// A packed file gives no length: a cut shows only as a line without its line end or a key
// without its text.
TEST_F(LanguageTable, AFileCutShortIsSeenWhereItCanBe) {
  // "KE" is too short to count as a key, yet its missing line end still reports the cut. A cut
  // exactly after a text's line end looks like a whole file.
  const struct {
    const char* what;
    std::string text;
    int count;
    bool ended_early;
  } cases[] = {
      {"whole", "KEY_A\none\nKEY_B\ntwo\n", 2, false},
      {"whole, CR line ends", "KEY_A\r\none\r\n", 1, false},
      {"cut within a text", "KEY_A\none\nKEY_B\ntw", 2, true},
      {"cut after a key", "KEY_A\none\nKEY_B\n", 2, true},
      {"cut within a key", "KEY_A\none\nKE", 1, true},
      {"cut at a line end", "KEY_A\none\n", 1, false},
      {"empty", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_packed("lang.dat", c.text, PASSWORD));
    language_file_state state;
    // Starts as the opposite of the expected value, so the check passes only if language_load sets
    // it.
    state.ended_early = !c.ended_early;
    packfile_password(PASSWORD);
    EXPECT_EQ(language_load("lang.dat", &state), c.count);
    packfile_password(nullptr);
    EXPECT_TRUE(state.opened);
    EXPECT_EQ(state.ended_early, c.ended_early);
  }
  language_file_state state;
  state.opened = true;
  EXPECT_EQ(language_load("no_such_file.dat", &state), 0);
  EXPECT_FALSE(state.opened);
}

TEST_F(LanguageTable, MissingFileLeavesTheTableEmpty) {
  // Fills the table first, to show that a failed open clears earlier entries.
  load_text("KEY_ONE\none\n");
  EXPECT_EQ(language_load("no_such_file.dat"), 0);
  EXPECT_STREQ(get_text("KEY_ONE"), "<STRING_NOT_FOUND>");
  EXPECT_EQ(language_table[0].key, nullptr);
}
