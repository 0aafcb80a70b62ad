// The keyboard dialog kit: path routines, the folder lister and the file selector driven
// by scripted keys.
#include <cstring>
#include <filesystem>
#include <string>

#include "services/files.h"
#include "services/temp_dir.h"
#include "ui/file_selector.h"
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;

// path_up edits its argument in place, so each case is first copied into a writable buffer. It
// returns -1 when it shortened the path and 0 when it left it as it was.
TEST(PathRoutines, UpAndDirectoryPart) {
  struct c {
    const char* path;
    int levels;
    const char* after;
    int result;
  } cases[] = {
      {"", 1, "", 0},
      {"./", 1, "./", 0},
      {"/", 1, "/", 0},
      {"games/", 1, "./", -1},          // one separator, not the first character
      {"a/b/c/", 1, "a/b/", -1},        // trailing separator dropped, then one level
      {"a/b/c/", 2, "a/", -1},
      {"/usr/share/", 1, "/usr/", -1},
      {"c:\\games\\kestrum\\", 1, "c:\\games\\", -1},
      {"/usr", 1, "/", -1},
      {"a/b/c", 5, "a/b/c", 0},  // fewer separators than levels
  };
  for (const c& k : cases) {
    char path[FILE_PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", k.path);
    EXPECT_EQ(path_up(path, k.levels), k.result) << k.path;
    EXPECT_STREQ(path, k.after) << k.path;
  }
  char path[] = "c:\\games\\kestrum.exe";
  char out[FILE_PATH_SIZE];
  // The input has to be a writable array, because its backslashes are turned into slashes as well
  // as those in the copied folder part.
  path_directory_part(path, out, sizeof out);
  EXPECT_STREQ(path, "c:/games/kestrum.exe");
  EXPECT_STREQ(out, "c:/games/");
  char bare[] = "kestrum";
  path_directory_part(bare, out, sizeof out);
  EXPECT_STREQ(out, "");
  // Four bytes hold three characters and the closing null, so "abcdef/" comes out as "abc".
  char small[4];
  char deep[] = "abcdef/x";
  path_directory_part(deep, small, sizeof small);  // cut to the buffer
  EXPECT_STREQ(small, "abc");
}

TEST(ScaleColor, ScalesAndClamps) {
  set_color_depth(32);  // exact channels
  const int c = makecol(100, 200, 20);
  EXPECT_EQ(scale_color(c, 0.5f), makecol(50, 100, 10));
  // Doubling gives 200, 400 and 40, and the 400 is held at 255. A negative factor stops at 0 in
  // the same way.
  EXPECT_EQ(scale_color(c, 2.0f), makecol(200, 255, 40));
  EXPECT_EQ(scale_color(c, -1.0f), makecol(0, 0, 0));
  // The colour depth is a global of the library, so it would otherwise stay at 32 for the tests
  // that run next.
  set_color_depth(16);
}

TEST(DirectoryListing, FoldersThenFilesThenDrives) {
  temp_dir dir;
  std::filesystem::create_directories("lister/sub");
  write_file("lister/a.txt", "abc");
  write_file("lister/.hidden", "x");
  file_entry* all = directory_listing("lister/*", 0);
  ASSERT_NE(all, nullptr);
  // Kind 1 is a folder, 0 a file and 2 a drive. The folder comes first although two files stand
  // beside it.
  EXPECT_EQ(all->kind, 1);
  EXPECT_STREQ(all->name, "sub");
  int files = 0, drives = 0;
  for (file_entry* e = all; e; e = e->next) {
    EXPECT_STRNE(e->name, ".");
    EXPECT_STRNE(e->name, "..");
    files += e->kind == 0;
    drives += e->kind == 2;
    if (e->kind == 0 && std::string(e->name) == "a.txt") {
      EXPECT_EQ(e->size, 3);
    }
  }
  // a.txt and .hidden: a leading dot does not keep a file out of the list.
  EXPECT_EQ(files, 2);
  EXPECT_GE(drives, 1);  // the program's own folder at least
  file_list_free(all);

  file_entry* folders = directory_listing("lister/*", -1);
  for (file_entry* e = folders; e; e = e->next) EXPECT_NE(e->kind, 0);
  file_list_free(folders);
  // A folder that does not exist gives null, so there is no list to free.
  EXPECT_EQ(directory_listing("nothing_here/*", 0), nullptr);
}

class FileSelector : public MenuTest {
 protected:
  // As a member it is built before SetUp writes the files and outlives TearDown.
  temp_dir dir;
  void SetUp() override {
    // The base goes first: it empties key_buffer and puts the scripted keyboard behind the
    // platform calls.
    MenuTest::SetUp();
    std::filesystem::create_directories("pick/deeper");
    write_file("pick/deeper/inner.txt", "x");
    write_file("pick/one.txt", "x");
    write_file("pick/two.txt", "x");
  }
  // Asks the lister itself which file comes first, so the tests do not depend on whether one.txt
  // or two.txt leads. Gives an empty string when the pattern matches no file.
  std::string first_file_in(const char* pattern) {
    file_entry* list = directory_listing(pattern, 0);
    std::string name;
    for (file_entry* e = list; e; e = e->next)
      if (e->kind == 0) {
        // Copied into the string here because the entry is gone once the list is freed.
        name = e->name;
        break;
      }
    file_list_free(list);
    return name;
  }
};

TEST_F(FileSelector, EnterTakesTheTypedNameInTheFolder) {
  // The first entry is the folder "deeper"; Down moves to the first file and types its name.
  key_buffer = {KEY_DOWN << 8, KEY_ENTER << 8};
  char out[FILE_PATH_SIZE] = "";
  EXPECT_EQ(file_selector("pick/", "*", out, "Load", 0, makecol(40, 200, 40)), -1);
  EXPECT_EQ(std::string(out), "pick/" + first_file_in("pick/*"));
}

TEST_F(FileSelector, TypingRightIntoAFolderBackspaceAndEsc) {
  // Right enters "deeper", where the name becomes inner.txt. Backspace leaves inner.tx and the
  // typed x makes inner.txx. Keys carry the scancode in the high byte and the character in the low
  // one.
  key_buffer = {KEY_RIGHT << 8, KEY_BACKSPACE << 8, (KEY_X << 8) | 'x', KEY_ENTER << 8};
  char out[FILE_PATH_SIZE] = "";
  EXPECT_EQ(file_selector("pick", "*", out, "Load", 0, makecol(40, 200, 40)), -1);
  EXPECT_EQ(std::string(out), "pick/deeper/inner.txx");

  key_buffer = {KEY_LEFT << 8, KEY_ESC << 8};
  std::snprintf(out, sizeof out, "kept");
  // Esc returns 0 and must leave the caller's buffer alone, even after Left has changed the
  // folder.
  EXPECT_EQ(file_selector("pick/deeper/", "*", out, "Load", 0, makecol(40, 200, 40)), 0);
  EXPECT_STREQ(out, "kept");
  // The screen under the box is put back.
  EXPECT_EQ(getpixel(target, 100, 100), makecol(10, 10, 10));
}

TEST_F(FileSelector, ATypedNameStopsAtItsBuffer) {
  // There must be more keys than the buffer has room for, so this count has to rise if
  // FILE_PATH_SIZE comes near 700.
  for (int i = 0; i < 700; ++i) key_buffer.push_back((KEY_A << 8) | 'a');
  key_buffer.push_back(KEY_ENTER << 8);
  char out[FILE_PATH_SIZE] = "";
  EXPECT_EQ(file_selector("pick/", "*", out, "Load", 0, makecol(40, 200, 40)), -1);
  EXPECT_EQ(std::strlen(out), size_t(FILE_PATH_SIZE - 1));
}

TEST_F(FileSelector, YesNoByScancode) {
  struct c {
    int key, answer;
  } cases[] = {{KEY_J, -1}, {KEY_Y, -1}, {KEY_Z, -1}, {KEY_N, 0}, {KEY_ESC, 0}};
  for (const c& k : cases) {
    // A is no answer, so the box has to read past it and wait for the next key. The character byte
    // is 0, which leaves only the scancode to decide.
    key_buffer = {KEY_A << 8, k.key << 8};
    EXPECT_EQ(yes_no_box("Quit?", "Really?", makecol(200, 40, 40)), k.answer) << k.key;
    EXPECT_TRUE(key_buffer.empty());
  }
  key_buffer = {KEY_A << 8};
  EXPECT_EQ(message_box("Note", "Text", makecol(200, 40, 40)), 1);
  // The middle of the 640 x 480 screen has its background colour again after all six boxes.
  EXPECT_EQ(getpixel(target, 320, 240), makecol(10, 10, 10));
}

}  // namespace
