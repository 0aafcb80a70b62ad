// On request (KESTRUM_CONTACT_SHEET=path.png, optionally KESTRUM_SHEET_RANGE=first-last),
// writes the review sheet of the sprites.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "sprites/sprites.h"

// Without the variable, or with an empty one, the test counts as skipped, not failed.
TEST(SpritesSheet, WritesOnRequest) {
  const char* path = std::getenv("KESTRUM_CONTACT_SHEET");
  if (!path || !*path) GTEST_SKIP() << "set KESTRUM_CONTACT_SHEET to a PNG path";
  std::vector<spr::Image> all = spr::all_sprites();
  int first = 0, last = int(all.size()) - 1;
  // sscanf changes only the numbers it manages to read, so "100" alone means from 100 to the end.
  if (const char* r = std::getenv("KESTRUM_SHEET_RANGE")) std::sscanf(r, "%d-%d", &first, &last);
  // Must come before the slice, whose iterators would otherwise leave the vector.
  ASSERT_TRUE(first >= 0 && last < int(all.size()) && first <= last);
  std::vector<spr::Image> part(all.begin() + first, all.begin() + last + 1);
  EXPECT_TRUE(spr::write_contact_sheet(part, path, first));
}
