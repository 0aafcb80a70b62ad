#include "services/log.h"

#include <gtest/gtest.h>

#include <string>

#include "services/box_font.h"
#include "services/temp_dir.h"

TEST(Log, OpenEmptiesTheFileAndLinesAreAppended) {
  temp_dir dir;
  write_file("test.log", "old run\n");
  EXPECT_EQ(log_open("test.log"), 1);
  EXPECT_EQ(read_file("test.log"), "");
  log_printf("Loading Configuration.");
  log_printf("- Found '%s'", "a.mod");
  log_printf("%d/%d Fighters to create for team %d", 2, 3, 1);
  EXPECT_EQ(read_file("test.log"), "Loading Configuration.\n- Found 'a.mod'\n2/3 Fighters to create for team 1\n");
  // A second start keeps only its own lines.
  log_open("test.log");
  log_printf("Exiting...");
  EXPECT_EQ(read_file("test.log"), "Exiting...\n");
}

TEST(Log, TrailingLineFeedGivesAnEmptyLine) {
  temp_dir dir;
  log_open("test.log");
  log_printf("first\n");
  log_printf("second");
  // The message's own line feed and the one log_printf adds leave an empty line between the two.
  EXPECT_EQ(read_lines("test.log"), (std::vector<std::string>{"first", "", "second"}));
}

TEST(Log, LongMessagesAreCutTo511Characters) {
  temp_dir dir;
  log_open("test.log");
  const std::string exact(511, 'a'), long_one(600, 'b');
  log_printf("%s", exact.c_str());
  log_printf("%s", long_one.c_str());
  EXPECT_EQ(read_lines("test.log"), (std::vector<std::string>{exact, std::string(511, 'b')}));
}

// A log that cannot be opened (no folder) or whose writes fail (a full device): the lines
// reach standard error instead, each once, and nothing is written there while the log works.
TEST(Log, LinesTheFileCannotTakeGoToStandardError) {
  temp_dir dir;
  for (const char* path : {"no_such_folder/test.log", "/dev/full"}) {
    SCOPED_TRACE(path);
    log_open(path);
    EXPECT_STREQ(log_path(), path);
    testing::internal::CaptureStderr();
    log_printf("Loading %s.", "Configuration");
    log_printf("- %d lines", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loading Configuration.\n- 2 lines\n");
  }
  log_open("test.log");
  testing::internal::CaptureStderr();
  log_printf("kept");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file("test.log"), "kept\n");
}

TEST(Log, OpenPointsTheBoxFontAtTheLibraryFont) {
  temp_dir dir;
  // box_font is a global that outlives the test, so its old value is put back at the end.
  FONT* saved = box_font;
  box_font = nullptr;
  log_open("test.log");
  EXPECT_EQ(box_font, font);
  box_font = saved;
}
