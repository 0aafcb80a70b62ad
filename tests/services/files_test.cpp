/*
 * Checks the linked lists of files that find_files builds from a wildcard pattern, and the helpers
 * that append to, join and free them. Lists are walked through next while prev is compared with
 * the entry before, and names are compared as sets, because a folder has no fixed order. An empty
 * list is a null pointer throughout. Each list has one owner, who frees it once with
 * file_list_free.
 */
#include "services/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "services/temp_dir.h"

namespace {

// A null list gives an empty set. Names that occur twice count once, so lengths have to be checked
// separately.
std::set<std::string> names_of(const file_entry* list) {
  std::set<std::string> names;
  for (const file_entry* e = list; e; e = e->next) names.insert(e->name);
  return names;
}

// Every entry's prev points back at the one before it.
void expect_well_linked(const file_entry* list) {
  // Starts as null, so the first entry must have a null prev.
  const file_entry* before = nullptr;
  for (const file_entry* e = list; e; before = e, e = e->next) EXPECT_EQ(e->prev, before);
}

// The entry is zeroed first, so its links are null, and snprintf cuts a long name to fit.
file_entry entry(const char* name) {
  file_entry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name);
  std::snprintf(e.display_name, sizeof e.display_name, "%s", name);
  return e;
}

}  // namespace

TEST(FindFiles, ListsPlainAndHiddenFilesButNoFolders) {
  temp_dir dir;
  // The subfolder matches the pattern too, so its absence below shows that folders are left out.
  std::filesystem::create_directories("mod/sub");
  write_file("mod/one.mod", "12345");
  write_file("mod/two.xm", "");
  write_file("mod/.hidden", "x");
  file_entry* list = find_files("mod/*.*");
  EXPECT_EQ(names_of(list), (std::set<std::string>{"one.mod", "two.xm", ".hidden"}));
  expect_well_linked(list);
  for (const file_entry* e = list; e; e = e->next) {
    EXPECT_EQ(e->kind, 0);
    EXPECT_STREQ(e->display_name, e->name);
    EXPECT_FALSE(e->attrib & FA_DIREC);
    if (std::string(e->name) == "one.mod") {
      EXPECT_EQ(e->size, 5);
    }
  }
  file_list_free(list);
}

TEST(FindFiles, WildcardsSelect) {
  temp_dir dir;
  std::filesystem::create_directories("bg");
  for (const char* n : {"l_hills.jpg", "l_lake.jpeg", "s_sea.jpg", "notes.txt"}) write_file(std::string("bg/") + n, "x");
  file_entry* l = find_files("bg/l*.*");
  // The pattern goes by the first letter and takes both extensions, while "*.jpg" further down
  // must not take "l_lake.jpeg".
  EXPECT_EQ(names_of(l), (std::set<std::string>{"l_hills.jpg", "l_lake.jpeg"}));
  file_list_free(l);
  file_entry* jpg = find_files("bg/*.jpg");
  EXPECT_EQ(names_of(jpg), (std::set<std::string>{"l_hills.jpg", "s_sea.jpg"}));
  file_list_free(jpg);
}

TEST(FindFiles, NothingFoundGivesNull) {
  temp_dir dir;
  std::filesystem::create_directories("lvl/only_a_folder");
  EXPECT_EQ(find_files("lvl/*.*"), nullptr);         // only subfolders
  EXPECT_EQ(find_files("lvl/*.lvl"), nullptr);       // no match
  EXPECT_EQ(find_files("missing/*.*"), nullptr);     // no such folder
  const std::string huge(2000, 'x');
  EXPECT_EQ(find_files(huge.c_str()), nullptr);      // pattern cut, never overflows
}

TEST(FileList, AppendConcatAndFree) {
  file_list_free(nullptr);  // does nothing

  file_entry* a = nullptr;
  file_entry one = entry("one"), two = entry("two");
  // The head is passed by address because the first append has to change it from null. one and two
  // are local variables, so the list must hold copies if file_list_free is to release it.
  file_list_append(&a, &one);
  file_list_append(&a, &two);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, "one");
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_STREQ(a->next->name, "two");
  expect_well_linked(a);

  // Empty first list: a new head of copies; the other list is untouched.
  file_entry* b = file_list_concat(nullptr, a);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(names_of(b), names_of(a));
  expect_well_linked(b);

  // Empty second list: the first comes back unchanged.
  EXPECT_EQ(file_list_concat(a, nullptr), a);

  // Joining appends copies of b to a and returns a, which gives one, two, one, two. b stays a list
  // of its own and is freed separately.
  file_entry* c = file_list_concat(a, b);
  EXPECT_EQ(c, a);
  int count = 0;
  for (const file_entry* e = c; e; e = e->next) ++count;
  EXPECT_EQ(count, 4);
  expect_well_linked(c);
  file_list_free(b);  // freeing one list leaves the other whole
  EXPECT_STREQ(c->next->next->next->name, "two");
  // c and a are the same list, so this frees both names.
  file_list_free(c);
}
