// Jets are drawn as long as their types are: of two jets whose real lengths differ clearly, the
// longer one is drawn longer, and the 30 m interceptor is not the size of a 11 m fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sprites/sprites.h"

namespace {

// Rows the first frame's drawn pixels span (the picture is nose up).
int drawn_length(const std::string& key) {
  for (const spr::CraftRow& r : spr::craft_rows())
    if (key == r.key) {
      const gen::Image img = spr::draw_craft_frame(r, 0);
      int y0 = img.h, y1 = -1;
      for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
          if (img.get(x, y) != gen::MAGENTA) y0 = std::min(y0, y), y1 = std::max(y1, y);
      return y1 - y0 + 1;
    }
  ADD_FAILURE() << "no craft row " << key;
  return 0;
}

TEST(CraftSizes, LongerJetsAreDrawnLonger) {
  // real lengths in metres, longer type first
  struct Pair {
    const char* longer;
    float longer_m;
    const char* shorter;
    float shorter_m;
  };
  const Pair pairs[] = {
      {"G3_TU28", 30.0f, "G3_MIG17", 11.3f},  {"G3_F8", 16.5f, "G3_F86", 11.4f},    {"G4_MIG31", 22.7f, "G4_MIG25", 19.75f},
      {"G4_F15C", 19.4f, "G4_F16", 15.0f},    {"G4_SU27", 21.9f, "G4_MIG29", 17.3f}, {"G4_SU24", 22.5f, "G4_SU25", 15.5f},
      {"G5_F22", 18.9f, "G5_F35", 15.7f},     {"G3_TU28", 30.0f, "G4_SU27", 21.9f},
  };
  for (const Pair& p : pairs) {
    ASSERT_GT(p.longer_m, p.shorter_m * 1.12f) << "the table pairs clearly different lengths";
    const int a = drawn_length(p.longer), b = drawn_length(p.shorter);
    EXPECT_GE(a, b + 3) << p.longer << " (" << p.longer_m << " m) drawn " << a << " px, " << p.shorter << " (" << p.shorter_m << " m) " << b << " px";
  }
  // nearly three times as long in life: at least 1.4 times as long on screen
  EXPECT_GE(drawn_length("G3_TU28"), 1.4 * drawn_length("G3_MIG17"));
}

}  // namespace
