// The manifest beside the data files lists every entry with its kind and size.
#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "gen/generate.h"

TEST(Manifest, LinesGiveKindAndSizeOfEachEntry) {
  gen::DataFile objects;
  objects.push_back(gen::bitmap_object("A", gen::Image(3, 2)));
  // The sign of the depth is kept in the line, so -32 is printed as given rather than as 32.
  objects.push_back(gen::bitmap_object("B", gen::Image(5, 4), -32));
  gen::Sample s;
  s.rate = 11025;
  // A sample's size counts values, not bytes: seven 16-bit values give 7, followed by the rate.
  s.data.assign(7, 0);
  objects.push_back(gen::sample_object("C", s));
  objects.push_back(gen::data_object("D", "abc"));
  gen::Object f;
  f.kind = gen::Kind::Font;
  f.font.ranges.resize(1);
  f.font.ranges[0].first = 32;
  f.font.ranges[0].last = 33;
  f.font.ranges[0].glyphs.resize(2);
  f.font.ranges[0].glyphs[0].h = 9;
  objects.push_back(f);
  EXPECT_EQ(gen::manifest_lines("x.dat", objects),
            "x.dat 0 bitmap 3 2 16\n"
            "x.dat 1 bitmap 5 4 -32\n"
            "x.dat 2 sample 7 11025\n"
            "x.dat 3 data 3\n"
            "x.dat 4 font 9 32 33\n");
  EXPECT_EQ(gen::manifest_lines("x.dat", {}), "");
}

TEST(Manifest, GeneratedManifestMatchesGfxDat) {
  std::ifstream in(KESTRUM_CONTENT_DIR "/content.manifest");
  ASSERT_TRUE(in) << "no content.manifest beside the data files";
  std::map<int, std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string file;
    int index;
    ls >> file >> index;
    if (file == "gfx.dat") lines[index] = line;
  }
  // A repeated index overwrites its earlier line in the map, so 196 keys running from 0 to 195
  // prove that no index is missing.
  ASSERT_EQ(lines.size(), 196u);
  EXPECT_EQ(lines.begin()->first, 0);
  EXPECT_EQ(lines.rbegin()->first, 195);

  // With conversion on, Allegro could change bitmaps to another depth while loading, and the depth
  // check below would compare the wrong value.
  set_color_conversion(COLORCONV_NONE);
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  DATAFILE* dat = load_datafile(KESTRUM_CONTENT_DIR "/gfx.dat");
  // Password and conversion mode are global to Allegro, so both are reset before the assertion,
  // which leaves the test if loading failed.
  packfile_password(nullptr);
  set_color_conversion(COLORCONV_TOTAL);
  ASSERT_NE(dat, nullptr);
  for (int i = 0; i < 196; i++) {
    SCOPED_TRACE(lines[i]);
    std::istringstream ls(lines[i]);
    std::string file, kind;
    int index;
    ls >> file >> index >> kind;
    if (dat[i].type == DAT_BITMAP) {
      int w, h, depth;
      ls >> w >> h >> depth;
      BITMAP* b = (BITMAP*)dat[i].dat;
      EXPECT_EQ(kind, "bitmap");
      EXPECT_EQ(w, b->w);
      EXPECT_EQ(h, b->h);
      // Only the magnitude is compared: a line with -32 matches a bitmap of 32 bits.
      EXPECT_EQ(std::abs(depth), bitmap_color_depth(b));
    } else if (dat[i].type == DAT_FONT) {
      int height, first, last;
      ls >> height >> first >> last;
      EXPECT_EQ(kind, "font");
      EXPECT_EQ(height, text_height((FONT*)dat[i].dat));
      EXPECT_EQ(first, 32);
      EXPECT_EQ(last, 255);
    } else {
      // Any other type must be listed as data, so a sample in this file would fail here.
      long size;
      ls >> size;
      EXPECT_EQ(kind, "data");
      EXPECT_EQ(size, dat[i].size);
    }
  }
  unload_datafile(dat);
}
