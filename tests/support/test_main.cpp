// Every test program runs without a display: the game library in its "none" system,
// a 16-bit colour depth for memory bitmaps, and a seeded random generator.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(16);
  srand(1);
  return RUN_ALL_TESTS();
}
END_OF_MAIN()
