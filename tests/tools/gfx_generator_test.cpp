// The gfx.dat generator is deterministic and draws with the toolkit's rules.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gen/draw.h"
#include "gen/generate.h"

namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(GfxGenerator, TwoRunsGiveTheSameBytes) {
  gen::Context ctx;
  ctx.content = KESTRUM_SOURCE_CONTENT;
  std::string files[2] = {"gfx_run_a.dat", "gfx_run_b.dat"};
  for (const std::string& f : files) {
    gen::DataFile objects;
    ASSERT_TRUE(gen::make_gfx(ctx, objects));
    ASSERT_EQ(objects.size(), 196u);
    ASSERT_TRUE(gen::write_datafile(f, objects, ctx.password));
  }
  std::string a = bytes_of(files[0]), b = bytes_of(files[1]);
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b);
  // And the same as the build's own file.
  EXPECT_TRUE(a == bytes_of(KESTRUM_CONTENT_DIR "/gfx.dat"));
  for (const std::string& f : files) std::remove(f.c_str());
}

TEST(GfxGenerator, MissingCreditsTextFails) {
  gen::Context ctx;
  ctx.content = "no-such-content-folder";
  gen::DataFile objects;
  EXPECT_FALSE(gen::make_gfx(ctx, objects));
}

TEST(DrawToolkit, ReductionKeepsTheKeyCleanAndNothingPaintsNearIt) {
  // A disc drawn large: after reduction every pixel is the exact key or the disc's colour mix.
  gen::Image big(64, 64);
  gen::draw::circle_fill(big, 32, 32, 25, gen::rgb(255, 0, 200));
  gen::Image small = gen::draw::downsample(big, 4);
  for (uint32_t p : small.px) EXPECT_TRUE(p == gen::MAGENTA || p == gen::rgb(255, 0, 200));
  // A colour that would store as the key at 16 bits is moved off it; the key itself erases.
  EXPECT_NE(gen::draw::solid(gen::rgb(250, 2, 252)), gen::rgb(250, 2, 252));
  EXPECT_EQ(gen::draw::solid(gen::MAGENTA), gen::MAGENTA);
  // Anti-aliased blending never mixes into a transparent pixel.
  gen::Image img(2, 1);
  img.set(1, 0, gen::rgb(0, 0, 0));
  gen::draw::blend(img, 0, 0, gen::rgb(255, 255, 255), 0.3);
  gen::draw::blend(img, 1, 0, gen::rgb(255, 255, 255), 0.5);
  EXPECT_EQ(img.get(0, 0), gen::MAGENTA);
  EXPECT_EQ(img.get(1, 0), gen::rgb(128, 128, 128));
}
