// Every test program runs without a display: the game library in its "none" system,
// a 16-bit colour depth for memory bitmaps, and a seeded random generator. CTest runs the
// tests side by side, so each process works in a fresh folder of its own and removes it.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string work_dir;
void remove_work_dir() {
  if (work_dir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(work_dir, ec);
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char dir[] = "/tmp/kestrum_test_XXXXXX";
  if (mkdtemp(dir) && chdir(dir) == 0) {
    work_dir = dir;
    std::atexit(remove_work_dir);
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  // The library starts from the allegro.cfg beside the program, which every test program
  // shares: settings the tests write go to the process's own folder instead (one program
  // rewriting the shared file while another read it left the reader looping at its end).
  set_config_file("allegro.cfg");
  set_color_depth(16);
  srand(1);
  return RUN_ALL_TESTS();
}
END_OF_MAIN()
