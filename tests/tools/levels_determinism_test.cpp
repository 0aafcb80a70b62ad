// The generator gives the same bytes every run: levels and pictures made afresh equal the
// build's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gen/generate.h"
#include "pictures/pictures.h"

namespace {

// Makes the levels and pictures anew in a scratch folder and compares each listed file, byte for
// byte, with its namesake under KESTRUM_CONTENT_DIR. A file that cannot be opened reads as an
// empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(Generator, LevelsAndPicturesAreTheSameEveryRun) {
  gen::Context ctx;
  ctx.out = "determinism_test_out";
  mkdir(ctx.out.c_str(), 0755);
  ASSERT_TRUE(gen::make_levels(ctx));
  ASSERT_TRUE(gen::make_pictures(ctx));
  std::vector<std::string> files;
  for (const char* l : {"sea.lvl", "coast.lvl", "desert.lvl", "city.lvl", "canyon.lvl"}) files.push_back(std::string("lvl/") + l);
  for (const gen::pictures::Scene& s : gen::pictures::scenes()) files.push_back(s.folder + "/" + s.name);
  for (const std::string& f : files) {
    std::string fresh = slurp(ctx.out + "/" + f), built = slurp(std::string(KESTRUM_CONTENT_DIR) + "/" + f);
    // Without this, a file absent from both places would compare as equal.
    EXPECT_FALSE(fresh.empty()) << f;
    // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
    EXPECT_TRUE(fresh == built) << f << " differs from the build's";
  }
  std::filesystem::remove_all(ctx.out);
}

}  // namespace
