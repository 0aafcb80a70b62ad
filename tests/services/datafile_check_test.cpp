// The data files are read whole before the library's loader sees them: a cut or damaged file
// is refused, since the loader itself crashes on one; a whole one, however it is packed, passes.
#include "services/datafile_check.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen/content.h"
#include "services/temp_dir.h"

namespace {

// The unpacked form, as a data file reads after its packing is undone: big-endian numbers.
struct bytes_out {
  // The bytes built so far. The methods below append to it and return the object, so a file can be
  // written as one chain in reading order.
  std::vector<uint8_t> b;
  // The parameter type accepts only literals of four characters plus the terminator, and the
  // terminator is not written.
  bytes_out& id(const char (&s)[5]) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(s[i]));
    return *this;
  }
  // Four bytes, highest first: l(65) gives 00 00 00 41. The cast to unsigned keeps the low 32 bits
  // of a negative value.
  bytes_out& l(int64_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(uint32_t(v) >> s));
    return *this;
  }
  // Two bytes, highest first. A negative number is stored in two's complement, so w(-16) gives FF
  // F0.
  bytes_out& w(int v) {
    b.push_back(uint8_t(uint32_t(v) >> 8));
    b.push_back(uint8_t(v));
    return *this;
  }
  bytes_out& c(int v) {
    b.push_back(uint8_t(v));
    return *this;
  }
  // The checks concern lengths, so any byte value serves as filler.
  bytes_out& fill(size_t n) {
    b.insert(b.end(), n, 0x11);
    return *this;
  }
  // An object: its type, then a chunk of the given body stored as it is.
  bytes_out& object(const char (&type)[5], const std::vector<uint8_t>& body) {
    // The length is written twice because a chunk has two sizes, and equal ones mark a body that
    // is not packed. object("DATA", {1, 2}) gives DATA, 2, 2 and the two bytes.
    id(type).l(int64_t(body.size())).l(int64_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return *this;
  }
};

// The pixel count is passed separately from width and height, so a test can make the header
// promise more than follows.
std::vector<uint8_t> bitmap_body(int bits, int w, int h, size_t pixel_bytes) {
  bytes_out o;
  o.w(bits).w(w).w(h).fill(pixel_bytes);
  return o.b;
}

bool whole(const bytes_out& o) {
  std::string why;
  return datafile_bytes_whole(o.b.data(), o.b.size(), &why);
}

TEST(DatafileCheck, EachObjectKindMustHoldWhatItsHeaderPromises) {
  struct row {
    const char* what;
    bytes_out file;
    bool ok;
  };
  std::vector<row> rows;
  // The chained calls return an lvalue reference, so the callers need std::move to hand over the
  // bytes without a copy. The temporary lives until the end of the full expression, long enough
  // for that.
  auto add = [&rows](const char* what, bytes_out o, bool ok) { rows.push_back({what, std::move(o), ok}); };
  bytes_out o;

  add("no objects", std::move(bytes_out().id("ALL.").l(0)), true);
  add("no magic", std::move(bytes_out().id("ALX.").l(0)), false);
  add("a count beyond the objects",
      std::move(bytes_out().id("ALL.").l(2).object("BMP ", bitmap_body(16, 3, 2, 12))), false);
  // 3 x 2 pixels of two bytes need 12 bytes. The next row has 11 and must fail.
  add("a 16-bit picture, 3 x 2", std::move(bytes_out().id("ALL.").l(1).object("BMP ", bitmap_body(16, 3, 2, 12))),
      true);
  add("its pixels cut", std::move(bytes_out().id("ALL.").l(1).object("BMP ", bitmap_body(16, 3, 2, 11))), false);
  // A depth of 32 is stored as three bytes a pixel: 2 x 2 x 3 = 12.
  add("32 bits as three bytes a pixel",
      std::move(bytes_out().id("ALL.").l(1).object("BMP ", bitmap_body(32, 2, 2, 12))), true);
  // A depth of -32 takes four bytes a pixel, so the same 12 bytes fall short of 2 x 2 x 4 = 16.
  add("32 bits with alpha as four",
      std::move(bytes_out().id("ALL.").l(1).object("BMP ", bitmap_body(-32, 2, 2, 12))), false);
  add("a depth the library does not have",
      std::move(bytes_out().id("ALL.").l(1).object("BMP ", bitmap_body(12, 1, 1, 4))), false);
  add("chunk sizes that differ", std::move(bytes_out().id("ALL.").l(1).id("DATA").l(4).l(3).fill(4)), false);
  add("raw data cut", std::move(bytes_out().id("ALL.").l(1).id("DATA").l(9).l(9).fill(4)), false);
  // The property comes before its object and is not counted as one, so the count stays 1.
  add("a property, then raw data",
      std::move(bytes_out().id("ALL.").l(1).id("prop").id("NAME").l(3).fill(3).object("DATA", {1, 2})), true);
  add("a property cut", std::move(bytes_out().id("ALL.").l(1).id("prop").id("NAME").l(30).fill(3)), false);

  bytes_out font;
  // The range 65 to 66 includes both ends, so two glyphs follow, each with its own size: 2 x 3 = 6
  // bytes, then 1 x 1 = 1 byte.
  font.w(0).w(1).c(8).l(65).l(66).w(2).w(3).fill(6).w(1).w(1).fill(1);
  add("a colour font of two glyphs", std::move(bytes_out().id("ALL.").l(1).object("FONT", font.b)), true);
  std::vector<uint8_t> cut_font(font.b.begin(), font.b.end() - 1);
  add("its last glyph cut", std::move(bytes_out().id("ALL.").l(1).object("FONT", cut_font)), false);
  bytes_out mono;
  mono.w(0).w(1).c(1).l(65).l(65).w(9).w(2).fill(4);  // 9 px wide: two bytes a row
  add("a mono glyph of two bytes a row", std::move(bytes_out().id("ALL.").l(1).object("FONT", mono.b)), true);
  bytes_out backwards;
  backwards.w(0).w(1).c(8).l(70).l(65);
  add("a range that ends before it starts", std::move(bytes_out().id("ALL.").l(1).object("FONT", backwards.b)),
      false);
  bytes_out endless;
  // The range promises more than two thousand million glyphs and only one is there. The check must
  // end with a refusal once the bytes run out.
  endless.w(0).w(1).c(8).l(0).l(0x7fffffff).w(1).w(1).fill(1);
  add("a range far longer than the file", std::move(bytes_out().id("ALL.").l(1).object("FONT", endless.b)), false);

  bytes_out sample;
  sample.w(-16).w(22050).l(3).fill(12);  // stereo, 16 bits: 3 x 2 x 2 bytes
  add("a stereo sample", std::move(bytes_out().id("ALL.").l(1).object("SAMP", sample.b)), true);
  bytes_out short_sample;
  // 100 mono samples of two bytes need 200 bytes, and 12 are there.
  short_sample.w(16).w(22050).l(100).fill(12);
  add("a sample shorter than it says", std::move(bytes_out().id("ALL.").l(1).object("SAMP", short_sample.b)),
      false);

  bytes_out inner;
  // A nested file begins with its object count and has no "ALL." of its own.
  inner.l(1).object("BMP ", bitmap_body(8, 2, 2, 4));
  add("a data file inside", std::move(bytes_out().id("ALL.").l(1).object("FILE", inner.b)), true);
  // object() takes the chunk length from the shortened body, so the outer file is consistent and
  // only a check that goes inside can find the cut.
  std::vector<uint8_t> cut_inner(inner.b.begin(), inner.b.end() - 2);
  add("a data file inside, cut", std::move(bytes_out().id("ALL.").l(1).object("FILE", cut_inner)), false);
  // The chunk length matches its two bytes, so this refusal is not about a cut.
  add("a picture for the JPEG decoder", std::move(bytes_out().id("ALL.").l(1).object("JPEG", {0xFF, 0xD8})),
      false);

  for (const row& r : rows) EXPECT_EQ(whole(r.file), r.ok) << r.what;
}

// Written by the library itself, each object packed on its own inside a plain file (as the
// grabber can write one): the check unpacks it as the loader does.
TEST(DatafileCheck, ObjectsPackedOnTheirOwnAreUnpackedAndChecked) {
  temp_dir dir;
  // ASSERT_NE needs a function that returns void, which this lambda is. A failure leaves only the
  // lambda, not the test.
  auto write = [](const char* path, int rows) {
    PACKFILE* f = pack_fopen(path, F_WRITE_NOPACK);
    ASSERT_NE(f, nullptr);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(1, f);
    pack_mputl(DAT_BITMAP, f);
    // From here on everything goes to the chunk c, which packs it. f must not be used until
    // pack_fclose_chunk gives it back.
    PACKFILE* c = pack_fopen_chunk(f, TRUE);
    pack_mputw(8, c);
    pack_mputw(40, c);
    pack_mputw(rows, c);
    // The loop writes 40 x 30 = 1200 pixels whatever rows says, so the header can promise more
    // than is there.
    for (int i = 0; i < 40 * 30; ++i) pack_putc(i < 400 ? 0 : i % 7, c);  // zeros reach into the ring
    f = pack_fclose_chunk(c);
    pack_fclose(f);
  };
  write("packed.dat", 30);
  std::string why;
  EXPECT_TRUE(datafile_whole("packed.dat", &why)) << why;
  // The library's own loader must agree with the check that the file is good.
  DATAFILE* dat = load_datafile("packed.dat");
  ASSERT_NE(dat, nullptr);
  EXPECT_EQ(static_cast<BITMAP*>(dat[0].dat)->h, 30);
  unload_datafile(dat);

  // 31 rows need 1240 bytes after unpacking, and there are 1200.
  write("promises_more.dat", 31);  // one row more than the packed bytes hold
  EXPECT_FALSE(datafile_whole("promises_more.dat", &why));
  const std::string bytes = read_file("packed.dat");
  write_file("cut.dat", bytes.substr(0, bytes.size() - 3));
  EXPECT_FALSE(datafile_whole("cut.dat", &why));
  EXPECT_FALSE(datafile_whole("no_such.dat", &why));
}

// The generated files, cut at many places and with a few bytes flipped: every cut is refused,
// and a flipped file is refused or loads.
class GeneratedDatafiles : public ::testing::TestWithParam<const char*> {
 protected:
  temp_dir dir;
  std::string bytes;
  void SetUp() override {
    // The password is a global setting of the library. It must be set before the checks and loads
    // below, and TearDown clears it for the tests that follow.
    packfile_password(KESTRUM_DATAFILE_PASSWORD);
    bytes = read_file(std::string(KESTRUM_CONTENT_DIR) + "/" + GetParam());
    // A fatal failure in SetUp skips the test body, which takes sizes and remainders of bytes and
    // could not work on an empty string.
    ASSERT_GT(bytes.size(), 1000u) << "the generated file is missing";
  }
  void TearDown() override { packfile_password(nullptr); }
};

TEST_P(GeneratedDatafiles, AreWhole) {
  std::string why;
  EXPECT_TRUE(datafile_whole((std::string(KESTRUM_CONTENT_DIR) + "/" + GetParam()).c_str(), &why)) << why;
}

TEST_P(GeneratedDatafiles, EveryCutIsRefused) {
  // The first cuts fall in and near the header, the last two just before the end, where one or two
  // missing bytes are easy to overlook.
  std::vector<size_t> cuts = {0, 1, 3, 4, 5, 8, 12, 16, 100, bytes.size() - 2, bytes.size() - 1};
  // Adds 23 cuts spread over the file, moved by 7 bytes more each time. For 24000 bytes they run
  // from 1007 to 23161. The last one stays inside any file longer than 3864 bytes.
  for (int i = 1; i < 24; ++i) cuts.push_back(bytes.size() * i / 24 + size_t(i) * 7);
  for (size_t cut : cuts) {
    write_file("cut.dat", bytes.substr(0, cut));
    std::string why;
    EXPECT_FALSE(datafile_whole("cut.dat", &why)) << "cut at " << cut;
  }
}

TEST_P(GeneratedDatafiles, AFlippedByteIsRefusedOrTheFileLoads) {
  // A fixed seed makes a failing place turn up again on the next run with the same C library.
  srand(16);
  std::vector<size_t> places = {10, 40};
  // The factor carries the places far into the file even where rand() returns only small numbers.
  for (int i = 0; i < 4; ++i) places.push_back(size_t(rand()) * 4099 % bytes.size());
  for (size_t at : places) {
    std::string damaged = bytes;
    // XOR with a value other than zero always changes the byte.
    damaged[at] = char(damaged[at] ^ 0x5a);
    write_file("flipped.dat", damaged);
    std::string why;
    // A refusal is a good outcome. Only a file that passes goes on to the loader, which must then
    // accept it.
    if (!datafile_whole("flipped.dat", &why)) continue;
    DATAFILE* dat = load_datafile("flipped.dat");
    EXPECT_NE(dat, nullptr) << "flipped at " << at;
    if (dat) unload_datafile(dat);
  }
}

// The extension is cut off because a test name may not contain a dot: "gfx.dat" becomes "gfx".
INSTANTIATE_TEST_SUITE_P(Each, GeneratedDatafiles, ::testing::Values("gfx.dat", "sprites.dat", "sfx.dat"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
