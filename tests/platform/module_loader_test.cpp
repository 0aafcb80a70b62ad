// A module named for its format goes to that format's loader first: the ProTracker loader
// takes almost any file for an old 15-sample module and would play an XM as noise.
#include <allegro.h>
#include <dumb.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/module_player.h"

namespace {

std::vector<unsigned char> read_all(const std::string& path) {
  std::vector<unsigned char> b;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) b.push_back((unsigned char)c);
    std::fclose(f);
  }
  return b;
}

void write_all(const std::string& path, const std::vector<unsigned char>& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

TEST(ModuleLoader, TheFileNameChoosesTheFirstLoader) {
  dumb_register_stdfiles();
  std::vector<unsigned char> xm = read_all(std::string(KESTRUM_CONTENT_DIR) + "/mod/hangar.xm");
  ASSERT_GT(xm.size(), 600u);
  // A non-zero byte where the old 15-sample format keeps its order count.
  xm[470] = 4;
  write_all("tune.xm", xm);
  DUH* as_mod = dumb_load_mod("tune.xm");
  ASSERT_NE(as_mod, nullptr) << "the ProTracker loader no longer takes this file; the test shows nothing";
  EXPECT_EQ(dumb_it_sd_get_n_instruments(duh_get_it_sigdata(as_mod)), 0);
  unload_duh(as_mod);

  DUH* module = load_module("tune.xm");
  ASSERT_NE(module, nullptr);
  EXPECT_GT(dumb_it_sd_get_n_instruments(duh_get_it_sigdata(module)), 0);  // read as XM
  unload_duh(module);

  // A module under a wrong name still loads through the other loaders.
  write_all("tune.s3m", read_all(std::string(KESTRUM_CONTENT_DIR) + "/mod/intro.mod"));
  module = load_module("tune.s3m");
  EXPECT_NE(module, nullptr);
  unload_duh(module);
}

}  // namespace
