// The title and level background pictures: which file is taken, the fallback, the sizes.
#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "services/resources.h"
#include "frontend/front_data.h"
#include "frontend/pictures.h"
#include "render/background.h"
#include "render/view.h"
#include "world/level.h"
#include "pictures/pictures.h"
#include "services/config.h"
#include "services/log.h"
#include "services/picture_files.h"
#include "services/temp_dir.h"

namespace {

// A flat picture of one colour: JPEG keeps a flat area close to its colour.
void write_jpeg(const std::string& path, int w, int h, uint32_t color) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // An ASSERT in a helper ends only the helper, so after a failed save the calling test still runs
  // on, already marked as failed.
  ASSERT_TRUE(gen::pictures::save_jpeg(gen::Image(w, h, color), path, 95));
}

// Each test starts with a 64 x 48 display in 16-bit colour, no pictures on disk, and a yellow logo
// as the only usable gfx.dat entry. A yellow result therefore means the fallback was taken. Titles
// are expected at 64 x 48, backgrounds at twice that, 128 x 96.
class Pictures : public ::testing::Test {
 protected:
  temp_dir dir;
  // Entries 0 to 47 and the end marker at 48. The array stays reachable through gfx_dat, so a test
  // can change an entry in place.
  DATAFILE fake_gfx[49] = {};
  BITMAP* logo = nullptr;

  void SetUp() override {
    jpgalleg_init();
    set_color_depth(16);
    Colormode = 16;
    screen_width = 64;
    screen_height = 48;
    log_open("kestrum.log");
    // gfx.dat as far as the fallback: entry 47 a yellow picture.
    logo = create_bitmap_ex(16, 20, 10);
    clear_to_color(logo, makecol16(255, 255, 0));
    // A type with a null dat: these entries exist but hold nothing.
    for (int i = 0; i < 48; ++i) fake_gfx[i].type = DAT_DATA;
    fake_gfx[47].type = DAT_BITMAP;
    fake_gfx[47].dat = logo;
    fake_gfx[48].type = DAT_END;
    gfx_dat = fake_gfx;
  }
  void TearDown() override {
    // The global is cleared before the logo goes, so it never points at an entry whose bitmap is
    // destroyed.
    gfx_dat = nullptr;
    destroy_bitmap(logo);
    // Either picture may be null here, as a test loads only the ones it needs. Both are reset so
    // that the next test starts without any.
    for (BITMAP** b : {&title_image, &backdrop_image}) {
      if (*b) destroy_bitmap(*b);
      *b = nullptr;
    }
    // TearDown runs before the member dir is destroyed, so the log has moved off kestrum.log by
    // then.
    log_open("none.log");
  }
  std::vector<std::string> log_lines() { return read_lines("kestrum.log"); }
  // The log grows through the whole test, so a line matches whichever earlier load wrote it. The
  // whole line must be equal.
  bool logged(const std::string& line) {
    const auto lines = log_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// A 16-bit pixel keeps only 5 or 6 bits a channel and JPEG loses a little more, so up to 23 off is
// accepted. Colours the tests must tell apart differ by 160 or more in some channel.
bool near_color(int pixel, int r, int g, int b) {
  return std::abs(getr16(pixel) - r) < 24 && std::abs(getg16(pixel) - g) < 24 && std::abs(getb16(pixel) - b) < 24;
}

TEST_F(Pictures, OneTitleIsAlwaysTakenAndStretchedToTheDisplay) {
  write_jpeg("titles/only.jpg", 10, 30, gen::rgb(200, 40, 40));
  for (int round = 0; round < 3; ++round) {
    load_title_image();
    ASSERT_NE(title_image, nullptr);
    EXPECT_EQ(title_image->w, 64);
    EXPECT_EQ(title_image->h, 48);
    EXPECT_EQ(bitmap_color_depth(title_image), 16);
    // The opposite corners show that the 10 x 30 picture covers the whole display, without
    // borders.
    EXPECT_TRUE(near_color(getpixel(title_image, 0, 0), 200, 40, 40));
    EXPECT_TRUE(near_color(getpixel(title_image, 63, 47), 200, 40, 40));
  }
  EXPECT_TRUE(logged("Titleimage search..."));
  EXPECT_TRUE(logged("- Found 'only.jpg'"));
  EXPECT_TRUE(logged("Using only.jpg"));
}

TEST_F(Pictures, NoTitlesOrABrokenOneGiveTheLogo) {
  load_title_image();
  ASSERT_NE(title_image, nullptr);
  EXPECT_EQ(title_image->w, 64);
  EXPECT_TRUE(near_color(getpixel(title_image, 32, 24), 255, 255, 0));
  // rfind with position 0 gives 0 only when the line begins with "Using"; the fallback must not
  // log a chosen file.
  for (const std::string& line : log_lines()) EXPECT_NE(line.rfind("Using", 0), 0u) << line;

  std::filesystem::create_directories("titles");
  write_file("titles/broken.jpg", "not a picture");
  load_title_image();
  EXPECT_TRUE(logged("error loading ./titles/broken.jpg"));
  EXPECT_TRUE(near_color(getpixel(title_image, 32, 24), 255, 255, 0));
}

TEST_F(Pictures, BackgroundsByLetterAndJpegExtensionOnly) {
  write_file("bg/s1.png", "a file the loader must not take");
  std::filesystem::create_directories("bg");
  write_jpeg("bg/s2.jpg", 16, 8, gen::rgb(40, 200, 40));
  write_jpeg("bg/s3.JPG", 16, 8, gen::rgb(40, 40, 200));  // capitals do not count
  write_jpeg("bg/l1.jpg", 16, 8, gen::rgb(40, 40, 200));  // another letter
  backdrop_letter = 's';
  // A wrongly accepted file would be picked only now and then, so several rounds make it likely to
  // show. Only s2.jpg is green.
  for (int round = 0; round < 5; ++round) {
    // Counted afresh each round: one load reports progress four times.
    int progress = 0;
    load_level_background([&progress] { ++progress; });
    EXPECT_EQ(progress, 4);
    ASSERT_NE(backdrop_image, nullptr);
    EXPECT_EQ(backdrop_image->w, 128);
    EXPECT_EQ(backdrop_image->h, 96);
    EXPECT_TRUE(near_color(getpixel(backdrop_image, 64, 48), 40, 200, 40));
  }
  EXPECT_TRUE(logged("Backgroundimage search..."));
  EXPECT_TRUE(logged("Using s2.jpg"));
  EXPECT_FALSE(logged("- Found 's1.png'"));
  EXPECT_FALSE(logged("- Found 's3.JPG'"));
}

TEST_F(Pictures, NoBackgroundOfTheLetterGivesTheLogoAtTwiceTheDisplay) {
  write_jpeg("bg/s2.jpeg", 16, 8, gen::rgb(40, 200, 40));
  backdrop_letter = 'l';
  int progress = 0;
  load_level_background([&progress] { ++progress; });
  ASSERT_NE(backdrop_image, nullptr);
  EXPECT_EQ(backdrop_image->w, 128);
  EXPECT_EQ(backdrop_image->h, 96);
  EXPECT_TRUE(near_color(getpixel(backdrop_image, 127, 95), 255, 255, 0));
  // A ".jpeg" name counts too.
  backdrop_letter = 's';
  // Loading must also work with an empty progress callback.
  load_level_background({});
  EXPECT_TRUE(near_color(getpixel(backdrop_image, 0, 0), 40, 200, 40));
}

TEST_F(Pictures, TheChoiceIsSpreadOverEveryCandidate) {
  for (int i = 0; i < 3; ++i) write_jpeg("titles/t" + std::to_string(i) + ".jpg", 4, 4, gen::rgb(80 * i, 0, 0));
  // A name too long for its block is not a candidate.
  write_jpeg("titles/" + std::string(100, 'x') + ".jpg", 4, 4, gen::rgb(0, 0, 0));
  // A fixed seed makes the rand sequence the same on every run.
  srand(7);
  for (int round = 0; round < 30; ++round) load_title_image();
  int used[3] = {};
  for (const std::string& line : log_lines())
    for (int i = 0; i < 3; ++i) used[i] += line == "Using t" + std::to_string(i) + ".jpg";
  for (int i = 0; i < 3; ++i) EXPECT_GT(used[i], 0) << i;
  // One "Using" line for each of the 30 loads, all from the three short names, so the long name
  // was never taken.
  EXPECT_EQ(used[0] + used[1] + used[2], 30);
}

// Header bytes only: what a picture file declares before any pixel.
std::string le16(int v) { return {char(v & 255), char((v >> 8) & 255)}; }
// Negative values come out in two's complement: -7000 is FFFFE4A8 hex, written A8 E4 FF FF.
std::string le32(int v) { return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF); }
std::string be16(int v) { return {char((v >> 8) & 255), char(v & 255)}; }
std::string be32(int v) { return be16((v >> 16) & 0xFFFF) + be16(v & 0xFFFF); }
// The segment lengths count their own two bytes: 16 is 2 + 14, and 17 is 2 + 1 for the precision +
// 4 for the size + 10 for the components. Height comes before width. The strings holding zero
// bytes need explicit lengths, or they would end at the first zero.
std::string jpeg_header(int w, int h, int sof = 0xC0) {
  const std::string app0 = std::string("\xFF\xE0", 2) + be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  const std::string frame = std::string("\xFF", 1) + char(sof) + be16(17) + "\x08" + be16(h) + be16(w) +
                            std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return std::string("\xFF\xD8", 2) + app0 + frame + std::string("\xFF\xD9", 2);
}

TEST_F(Pictures, TheDeclaredSizeIsReadFromTheHeader) {
  write_jpeg("./real.jpg", 10, 30, gen::rgb(1, 2, 3));
  // The rows cover how each format stores its size. A BMP has 14 bytes before its info header,
  // whose length (40 or 12) decides between 32-bit and 16-bit fields; a negative height means rows
  // from the top, so -7000 reads as 7000. PCX stores inclusive corners: 9999 - 0 + 1 = 10000. In
  // the LBM a 3-byte chunk, padded to 4, must be skipped to reach BMHD.
  struct row {
    const char* name;
    std::string bytes;
    bool ok;
    int w, h;
  } rows[] = {
      {"real.jpg", read_file("./real.jpg"), true, 10, 30},
      {"huge.jpg", jpeg_header(8000, 6000), true, 8000, 6000},
      {"progressive.jpeg", jpeg_header(640, 480, 0xC2), true, 640, 480},
      {"no_frame.jpg", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0},
      {"text.jpg", "not a picture", false, 0, 0},
      {"top_down.bmp", "BM" + std::string(12, '\0') + le32(40) + le32(5000) + le32(-7000), true, 5000, 7000},
      {"one_row.bmp", "BM" + std::string(12, '\0') + le32(40) + le32(3) + le32(-1), true, 3, 1},
      {"os2.bmp", "BM" + std::string(12, '\0') + le32(12) + le16(33) + le16(44), true, 33, 44},
      {"wide.pcx", std::string("\x0A\x05\x01\x08", 4) + le16(0) + le16(0) + le16(9999) + le16(99), true, 10000, 100},
      {"tall.tga", std::string(12, '\0') + le16(64) + le16(20000), true, 64, 20000},
      {"huge.lbm", "FORM" + be32(100) + "ILBM" + "ANNO" + be32(3) + std::string("abc\0", 4) + "BMHD" + be32(20) + be16(9000) + be16(10),
       true, 9000, 10},
      {"picture.gif", "GIF89a", false, 0, 0},
  };
  for (const row& r : rows) {
    write_file(r.name, r.bytes);
    int w = -1, h = -1;
    EXPECT_EQ(picture_file_size(r.name, w, h), r.ok) << r.name;
    // On failure w and h are left unchecked, so callers should rely on them only after true.
    if (r.ok) {
      EXPECT_EQ(w, r.w) << r.name;
      EXPECT_EQ(h, r.h) << r.name;
    }
  }
}

// An 8000 x 6000 title would take the game near a gigabyte in the menu: it is refused unread,
// and the picture for one that does not load is taken.
TEST_F(Pictures, APictureDeclaringAHugeSizeIsRefusedBeforeItIsDecoded) {
  std::filesystem::create_directories("titles");
  write_file("titles/huge.jpg", jpeg_header(8000, 6000));
  load_title_image();
  EXPECT_TRUE(logged("- ./titles/huge.jpg is 8000 x 6000, larger than 4096 x 4096"));
  // A refused picture is also reported like one that fails to load, and ends in the same fallback.
  EXPECT_TRUE(logged("error loading ./titles/huge.jpg"));
  ASSERT_NE(title_image, nullptr);
  EXPECT_TRUE(near_color(getpixel(title_image, 32, 24), 255, 255, 0));

  std::filesystem::create_directories("bg");
  // One past the limit in width alone: the limit holds for each side, not for the area, which is
  // small here.
  write_file("bg/l_wide.jpg", jpeg_header(4097, 100));
  backdrop_letter = 'l';
  load_level_background({});
  EXPECT_TRUE(logged("- ./bg/l_wide.jpg is 4097 x 100, larger than 4096 x 4096"));
  ASSERT_NE(backdrop_image, nullptr);
  EXPECT_TRUE(near_color(getpixel(backdrop_image, 64, 48), 255, 255, 0));

  // At the limit a picture is still taken.
  std::filesystem::remove("bg/l_wide.jpg");
  // With the wide file removed this is the only candidate for the letter, so the choice is
  // certain.
  write_jpeg("bg/l_edge.jpg", 4096, 8, gen::rgb(40, 200, 40));
  load_level_background({});
  EXPECT_TRUE(near_color(getpixel(backdrop_image, 64, 48), 40, 200, 40));
}

TEST_F(Pictures, StartUpNamesTheFirstMissingEntryOfTheFrontEnd) {
  // This gfx.dat holds the logo only: the credits picture 0 is the first missing.
  EXPECT_FALSE(front_entries_ok());
  EXPECT_TRUE(logged("- gfx.dat entry 0 is missing or not a bitmap (credits picture)"));
  // Entries 0 and 10 share the fixture's logo, which is still destroyed once. With both filled the
  // check gets as far as 16, which has the data type but a null dat and so counts as missing.
  fake_gfx[0] = {logo, DAT_BITMAP, 0, nullptr};
  fake_gfx[10] = {logo, DAT_BITMAP, 0, nullptr};
  EXPECT_FALSE(front_entries_ok());
  EXPECT_TRUE(logged("- gfx.dat entry 16 is missing or not a text (credits text)"));
}

}  // namespace
