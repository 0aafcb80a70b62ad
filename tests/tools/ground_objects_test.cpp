// Ground objects as the game places them: the picture's top at ground - h + 13, so its bottom 13
// rows cover the ground it stands on and are drawn over it.
#include <gtest/gtest.h>

#include "sprites/layout.h"
#include "tools/generated_content.h"

namespace {

class GroundObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepare_generated_content();
    sprites = load_generated_datafile("sprites.dat");
  }
  static void TearDownTestSuite() {
    if (sprites) unload_datafile(sprites);
    sprites = nullptr;
    set_uformat(U_UTF8);
  }
  static DATAFILE* sprites;
};
DATAFILE* GroundObjects::sprites = nullptr;

TEST_F(GroundObjects, StandOnTheGroundWithoutPaintingOverIt) {
  ASSERT_NE(sprites, nullptr);
  for (int i = 0; i <= 62; i++) {
    if (spr::unused_entry(i)) continue;
    BITMAP* b = static_cast<BITMAP*>(sprites[i].dat);
    ASSERT_GT(b->h, 13) << i;
    int mask = bitmap_mask_color(b), buried = 0, standing = 0;
    // Under the ground line the slab, sand or rock shows as it is: no notch of another colour.
    for (int y = b->h - 13; y < b->h; y++)
      for (int x = 0; x < b->w; x++) buried += getpixel(b, x, y) != mask;
    // The row just above the line is solid somewhere: nothing floats over the ground.
    for (int x = 0; x < b->w; x++) standing += getpixel(b, x, b->h - 14) != mask;
    EXPECT_EQ(buried, 0) << "entry " << i;
    EXPECT_GT(standing, 0) << "entry " << i;
  }
}

}  // namespace
