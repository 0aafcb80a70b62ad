// The writer's files must read back through the library's own loader, password and all.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "gen/content.h"

// Writes one picture, one sound and one text, then checks each in the loaded array, where the
// objects keep the order they were added in.
TEST(DatafileWriter, ObjectsReadBackUnderThePassword) {
  gen::DataFile objects;
  gen::Image img(3, 2, gen::MAGENTA);
  img.set(1, 0, gen::rgb(255, 255, 255));
  img.set(2, 0, gen::rgb(248, 0, 0));
  img.set(0, 1, gen::rgb(0, 0, 248));
  img.set(1, 1, gen::rgb(0, 252, 0));
  objects.push_back(gen::bitmap_object("PIC", img));
  gen::Sample s;
  s.rate = 22050;
  s.data = {0, 1000, -1000, 32767, -32768};
  objects.push_back(gen::sample_object("SND", s));
  objects.push_back(gen::data_object("TXT", "hello"));

  const char* path = "writer_test.dat";
  ASSERT_TRUE(gen::write_datafile(path, objects, "secret"));

  packfile_password("secret");
  DATAFILE* dat = load_datafile(path);
  // Cleared here so that the last load in this test really runs without a password.
  packfile_password(nullptr);
  ASSERT_NE(dat, nullptr);
  ASSERT_EQ(dat[0].type, DAT_BITMAP);
  BITMAP* b = (BITMAP*)dat[0].dat;
  EXPECT_EQ(b->w, 3);
  EXPECT_EQ(b->h, 2);
  EXPECT_EQ(bitmap_color_depth(b), 16);
  EXPECT_EQ(getpixel(b, 0, 0), makecol16(255, 0, 255));
  EXPECT_EQ(getpixel(b, 1, 0), makecol16(255, 255, 255));
  EXPECT_EQ(getpixel(b, 2, 0), makecol16(248, 0, 0));
  EXPECT_EQ(getpixel(b, 0, 1), makecol16(0, 0, 248));
  EXPECT_EQ(getpixel(b, 1, 1), makecol16(0, 252, 0));
  EXPECT_STREQ(get_datafile_property(&dat[0], DAT_ID('N', 'A', 'M', 'E')), "PIC");

  ASSERT_EQ(dat[1].type, DAT_SAMPLE);
  SAMPLE* smp = (SAMPLE*)dat[1].dat;
  EXPECT_EQ(smp->bits, 16);
  EXPECT_EQ(smp->freq, 22050);
  // len counts samples, not bytes: five 16-bit values take ten bytes.
  ASSERT_EQ(smp->len, 5u);
  const unsigned short* d = (const unsigned short*)smp->data;
  // The library holds 16-bit samples unsigned, so each value is moved up by 32768: 0 becomes
  // 32768, 32767 becomes 65535 and -32768 becomes 0.
  EXPECT_EQ(d[0], 32768);
  EXPECT_EQ(d[3], 65535);
  EXPECT_EQ(d[4], 0);

  ASSERT_EQ(dat[2].type, DAT_ID('D', 'A', 'T', 'A'));
  EXPECT_EQ(dat[2].size, 5);
  // The size is the five letters alone, with no closing zero, so the string is built by length.
  EXPECT_EQ(std::string((const char*)dat[2].dat, 5), "hello");
  EXPECT_EQ(dat[3].type, DAT_END);
  unload_datafile(dat);

  // Without the password the file does not load.
  EXPECT_EQ(load_datafile(path), nullptr);
  std::remove(path);
}
