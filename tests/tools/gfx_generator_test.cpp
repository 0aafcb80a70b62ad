// The gfx.dat generator is deterministic and draws with the toolkit's rules.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gen/font.h"
#include "gen/generate.h"
#include "gfx/gfx.h"
#include "raster/raster.h"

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
  gen::raster::circle_fill(big, 32, 32, 25, gen::rgb(255, 0, 200));
  gen::Image small = gen::raster::downsample(big, 4);
  for (uint32_t p : small.px) EXPECT_TRUE(p == gen::MAGENTA || p == gen::rgb(255, 0, 200));
  // A colour that would store as the key at 16 bits is moved off it; the key itself erases.
  EXPECT_NE(gen::raster::solid(gen::rgb(250, 2, 252)), gen::rgb(250, 2, 252));
  EXPECT_EQ(gen::raster::solid(gen::MAGENTA), gen::MAGENTA);
  // Anti-aliased blending never mixes into a transparent pixel.
  gen::Image img(2, 1);
  img.set(1, 0, gen::rgb(0, 0, 0));
  gen::raster::blend(img, 0, 0, gen::rgb(255, 255, 255), 0.3);
  gen::raster::blend(img, 1, 0, gen::rgb(255, 255, 255), 0.5);
  EXPECT_EQ(img.get(0, 0), gen::MAGENTA);
  EXPECT_EQ(img.get(1, 0), gen::rgb(128, 128, 128));
}

TEST(GfxFonts, MeasuredWidthsAreTheGameLibrarys) {
  // Other generator steps fit their texts with text_width: it must agree with text_length.
  gen::Font f;
  std::string error;
  ASSERT_TRUE(gen::gfx::make_font(184, f, error)) << error;
  gen::DataFile objects = {gen::font_object("F", f)};
  ASSERT_TRUE(gen::write_datafile("gfx_font_width.dat", objects, nullptr));
  DATAFILE* dat = load_datafile("gfx_font_width.dat");
  ASSERT_NE(dat, nullptr);
  set_uformat(U_ASCII);
  for (const char* s : {"", "Hello", "Gr\xFC\xDF" "e an \xC4rzte", "0000 : 00", "\x7F\x85"})
    EXPECT_EQ(gen::text_width(f, s), text_length((FONT*)dat[0].dat, s)) << s;
  set_uformat(U_UTF8);
  unload_datafile(dat);
  std::remove("gfx_font_width.dat");
}

TEST(DrawToolkit, ShapesCoverThePixelsTheirOutlinesEnclose) {
  using namespace gen::raster;
  const uint32_t c = gen::rgb(10, 200, 30);
  auto count = [](const gen::Image& img) {
    int n = 0;
    for (uint32_t p : img.px) n += p != gen::MAGENTA;
    return n;
  };
  gen::Image img(10, 10);
  polygon(img, {{2, 2}, {6, 2}, {6, 5}, {2, 5}}, c);  // 4 x 3 pixels, by their centres
  EXPECT_EQ(count(img), 12);
  EXPECT_EQ(img.get(2, 2), c);
  EXPECT_EQ(img.get(5, 4), c);
  EXPECT_EQ(img.get(6, 4), gen::MAGENTA);

  gen::Image g(1, 5);
  gradient_v(g, 0, 0, 0, 4, gen::rgb(0, 0, 0), gen::rgb(200, 100, 40));
  EXPECT_EQ(g.get(0, 0), gen::rgb(0, 0, 0));
  EXPECT_EQ(g.get(0, 4), gen::rgb(200, 100, 40));
  EXPECT_EQ(g.get(0, 2), gen::rgb(100, 50, 20));

  gen::Image l(20, 5);
  line(l, 2, 2.5, 17, 2.5, c, 1);
  EXPECT_EQ(count(l), 17);  // pixels 1..17: the round ends reach half a width past each end

  gen::Image d(21, 21);
  circle_fill(d, 10.5, 10.5, 8, c);
  EXPECT_NEAR(count(d), 3.14159 * 64, 12);
  gen::Image r(21, 21);
  ring(r, 10.5, 10.5, 6, 8, c);
  EXPECT_EQ(r.get(10, 10), gen::MAGENTA);
  EXPECT_EQ(r.get(10, 3), c);

  // Text: the face loads and a word leaves ink, wider words more of it.
  Face face("DejaVuSans.ttf", 12);
  ASSERT_TRUE(face.ok());
  EXPECT_GT(face.width("WWW"), face.width("iii"));
  gen::Image t(60, 16, gen::rgb(0, 0, 0));
  text(t, face, 1, 12, "Kestrum", gen::rgb(255, 255, 255));
  int lit = 0;
  for (uint32_t p : t.px) lit += p != gen::rgb(0, 0, 0);
  EXPECT_GT(lit, 30);
}
