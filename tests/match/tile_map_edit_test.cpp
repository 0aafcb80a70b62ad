// The tile-map editing routines: the plain tile-map file, the level file's sub-chunk writers
// read back by the game's own reader, the TMAP data-file object, resizing, shifting and the
// rotated drawing.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "world/level.h"
#include "world/tile_map_edit.h"

namespace {

using map_ptr = std::unique_ptr<tile_map, void (*)(tile_map*)>;
using bitmap_ptr = std::unique_ptr<BITMAP, void (*)(BITMAP*)>;

template <class F>
map_ptr make_map(int w, int h, F cell) {
  map_ptr map(new_tile_map(w, h), free_tile_map);
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++) map->cells[size_t(r) * TILE_MAP_MAX + c] = uint8_t(cell(c, r));
  return map;
}

uint8_t& cell_at(tile_map* map, int c, int r) { return map->cells[size_t(r) * TILE_MAP_MAX + c]; }

void expect_same_cells(const tile_map* got, const tile_map* want) {
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->width, want->width);
  ASSERT_EQ(got->height, want->height);
  EXPECT_EQ(got->width_px, 32 * want->width);
  EXPECT_EQ(got->height_px, 32 * want->height);
  int wrong = 0;
  for (int r = 0; r < want->height; r++)
    for (int c = 0; c < want->width; c++) wrong += tile_map_cell(got, c, r) != tile_map_cell(want, c, r);
  EXPECT_EQ(wrong, 0);
}

std::string file_bytes(const char* path) {
  std::string out;
  if (FILE* f = std::fopen(path, "rb")) {
    for (int ch; (ch = std::fgetc(f)) != EOF;) out += char(ch);
    std::fclose(f);
  }
  return out;
}

void put_file(const char* path, const std::string& bytes) {
  FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A data file holding one TMAP object with the given data.
void put_tmap_datafile(const char* path, const std::string& data) {
  PACKFILE* f = pack_fopen(path, F_WRITE_NOPACK);
  ASSERT_NE(f, nullptr);
  pack_mputl(DAT_MAGIC, f);
  pack_mputl(1, f);
  pack_mputl(DAT_TMAP, f);
  PACKFILE* c = pack_fopen_chunk(f, TRUE);
  pack_fwrite(data.data(), long(data.size()), c);
  f = pack_fclose_chunk(c);
  pack_fclose(f);
}

TEST(TileMapFile, SaveAndLoadKeepSizeAndCells) {
  // 300 wide: the width's high byte is not 0.
  map_ptr map = make_map(300, 3, [](int c, int r) { return (c * 7 + r * 13) & 255; });
  ASSERT_TRUE(save_tile_map_file(map.get(), "wide.map"));
  std::string bytes = file_bytes("wide.map");
  ASSERT_EQ(bytes.size(), 4u + 900u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x2c\x00\x03", 4));  // big-endian 300 and 3
  EXPECT_EQ(uint8_t(bytes[4 + 300]), 13);                            // row 1 starts with cell (0, 1)
  map_ptr back(load_tile_map_file("wide.map"), free_tile_map);
  expect_same_cells(back.get(), map.get());
  EXPECT_EQ(back->tiles[1], nullptr);  // tiles are not cut

  map_ptr empty = make_map(0, 0, [](int, int) { return 0; });
  ASSERT_TRUE(save_tile_map_file(empty.get(), "empty.map"));
  map_ptr empty_back(load_tile_map_file("empty.map"), free_tile_map);
  expect_same_cells(empty_back.get(), empty.get());
}

TEST(TileMapFile, MissingPathGivesNone) {
  EXPECT_EQ(load_tile_map_file("no_such.map"), nullptr);
  mkdir("a_folder", 0755);
  EXPECT_EQ(load_tile_map_file("a_folder"), nullptr);
}

// Short files and sizes beyond 1000 give no map, neither as a file nor to the object loader.
// In a data file such an object is an empty map: the library frees its table twice when an
// object loader gives none.
TEST(TileMapFile, DamagedFilesGiveNoMap) {
  register_tile_map_datafile_type();
  const std::string cells12(12, '\x05');
  struct damaged {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"half a header", std::string("\x00\x04\x00", 3)},
      {"a cell short", std::string("\x00\x04\x00\x03", 4) + cells12.substr(1)},
      {"1001 wide", std::string("\x03\xe9\x00\x01", 4) + std::string(1001, '\x01')},
      {"1001 high", std::string("\x00\x01\x03\xe9", 4) + std::string(1001, '\x01')},
      {"65535 a side", std::string("\xff\xff\xff\xff", 4) + cells12},
  };
  for (const damaged& d : cases) {
    put_file("damaged.map", d.bytes);
    EXPECT_EQ(load_tile_map_file("damaged.map"), nullptr) << d.what;
    PACKFILE* f = pack_fopen("damaged.map", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(load_tile_map_object(f, long(d.bytes.size())), nullptr) << d.what;
    pack_fclose(f);
    put_tmap_datafile("damaged.dat", d.bytes);
    DATAFILE* dat = load_datafile("damaged.dat");
    ASSERT_NE(dat, nullptr) << d.what;
    const tile_map* empty = static_cast<tile_map*>(dat[0].dat);
    EXPECT_EQ(empty->width * empty->height, 0) << d.what;
    unload_datafile(dat);
  }
  // The object's size bounds the read, even where the stream goes on.
  put_file("longer.map", std::string("\x00\x04\x00\x03", 4) + cells12 + "more");
  PACKFILE* f = pack_fopen("longer.map", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(load_tile_map_object(f, 4 + 11), nullptr);
  pack_fclose(f);
  // The same file whole, and as an object of a data file, which frees it with the file.
  put_file("whole.map", std::string("\x00\x04\x00\x03", 4) + cells12);
  map_ptr map(load_tile_map_file("whole.map"), free_tile_map);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(tile_map_cell(map.get(), 3, 2), 5);
  put_tmap_datafile("whole.dat", std::string("\x00\x04\x00\x03", 4) + cells12);
  DATAFILE* dat = load_datafile("whole.dat");
  ASSERT_NE(dat, nullptr);
  EXPECT_EQ(dat[0].type, DAT_TMAP);
  expect_same_cells(static_cast<tile_map*>(dat[0].dat), map.get());
  unload_datafile(dat);
}

class TileChunks : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { set_color_depth(16); }
};

// Written by the editing routines, read by the level reader, at the depths a sheet is made in.
TEST_P(TileChunks, ReadBackByTheLevelReader) {
  set_color_depth(GetParam());
  map_ptr map = make_map(20, 7, [](int c, int r) { return c * 11 + r; });
  bitmap_ptr sheet(create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE), destroy_bitmap);
  for (int y = 0; y < TILE_SHEET_SIZE; y++)
    for (int x = 0; x < TILE_SHEET_SIZE; x++)
      putpixel(sheet.get(), x, y, (x + y) % 9 ? makecol((3 * x + y) & 255, (5 * y) & 255, (x ^ y) & 255) : makecol(255, 0, 255));

  const char* path = GetParam() == 16 ? "chunks16.bin" : "chunks32.bin";
  PACKFILE* f = pack_fopen(path, F_WRITE_NOPACK);
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 10; i++) pack_putc(0, f);
  EXPECT_TRUE(write_tile_map_chunk(map.get(), f));
  EXPECT_TRUE(write_tile_sheet_chunk(sheet.get(), f));
  ASSERT_EQ(pack_fclose(f), 0);

  // Compressed sub-chunks: a packed size, then the negative size of the data.
  f = pack_fopen(path, "rp");
  ASSERT_NE(f, nullptr);
  pack_fseek(f, 10);
  int32_t packed = int32_t(pack_mgetl(f));
  EXPECT_EQ(int32_t(pack_mgetl(f)), -(4 + 20 * 7));
  pack_fseek(f, packed);
  pack_mgetl(f);
  EXPECT_EQ(int32_t(pack_mgetl(f)), -TILE_SHEET_SIZE * TILE_SHEET_SIZE * 3);
  pack_fclose(f);

  f = pack_fopen(path, "rp");
  ASSERT_NE(f, nullptr);
  pack_fseek(f, 10);
  PACKFILE* c = pack_fopen_chunk(f, FALSE);
  int head[4] = {pack_getc(c), pack_getc(c), pack_getc(c), pack_getc(c)};
  EXPECT_EQ(std::vector<int>(head, head + 4), (std::vector<int>{0, 20, 0, 7}));
  EXPECT_EQ(pack_getc(c), 0);   // cell (0, 0)
  EXPECT_EQ(pack_getc(c), 11);  // cell (1, 0)
  f = pack_fclose_chunk(c);
  pack_fclose(f);

  f = pack_fopen(path, "rp");
  ASSERT_NE(f, nullptr);
  pack_fseek(f, 10);
  map_ptr back(read_tile_map_chunk(f), free_tile_map);
  bitmap_ptr back_sheet(read_tile_sheet_chunk(f), destroy_bitmap);
  pack_fclose(f);
  expect_same_cells(back.get(), map.get());
  ASSERT_NE(back_sheet, nullptr);
  int wrong = 0;
  for (int y = 0; y < TILE_SHEET_SIZE; y++)
    for (int x = 0; x < TILE_SHEET_SIZE; x++) wrong += getpixel(back_sheet.get(), x, y) != getpixel(sheet.get(), x, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(getpixel(back_sheet.get(), 0, 0), bitmap_mask_color(back_sheet.get()));  // still transparent
}



INSTANTIATE_TEST_SUITE_P(Depths, TileChunks, ::testing::Values(16, 32));

// The library's depth for new bitmaps, other than the sheet's own.
class TileSheetUnderLibraryDepth : public TileChunks {};

// A sheet's pixels are read at the sheet's own depth: a 32-bit sheet written while new
// bitmaps are made at 8 or 16 bits keeps every bit of its colours.
TEST_P(TileSheetUnderLibraryDepth, A32BitSheetIsWrittenAtItsOwnDepth) {
  bitmap_ptr sheet(create_bitmap_ex(32, 3, 2), destroy_bitmap);
  ASSERT_NE(sheet, nullptr);
  const uint8_t colours[6][3] = {{255, 0, 255}, {1, 2, 3}, {254, 129, 7}, {17, 200, 99}, {0, 0, 0}, {255, 255, 254}};
  for (int i = 0; i < 6; i++)
    putpixel(sheet.get(), i % 3, i / 3, makecol32(colours[i][0], colours[i][1], colours[i][2]));
  set_color_depth(GetParam());

  const std::string path = "sheet32_at_" + std::to_string(GetParam()) + ".bin";
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_NOPACK);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(write_tile_sheet_chunk(sheet.get(), f));
  ASSERT_EQ(pack_fclose(f), 0);

  f = pack_fopen(path.c_str(), "rp");
  ASSERT_NE(f, nullptr);
  PACKFILE* c = pack_fopen_chunk(f, FALSE);
  ASSERT_NE(c, nullptr);
  std::string bytes;
  for (int ch; (ch = pack_getc(c)) != EOF;) bytes += char(ch);
  f = pack_fclose_chunk(c);
  pack_fclose(f);
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(colours), sizeof colours));
}

INSTANTIATE_TEST_SUITE_P(Depths, TileSheetUnderLibraryDepth, ::testing::Values(8, 16));

TEST(TileMapWriters, ReportFailedOpensAndWrites) {
  map_ptr map = make_map(4, 3, [](int c, int) { return c; });
  EXPECT_FALSE(save_tile_map_file(map.get(), "no_such_folder/a.map"));
  EXPECT_FALSE(write_tile_map_chunk(map.get(), nullptr));
  EXPECT_FALSE(write_tile_sheet_chunk(nullptr, nullptr));
  if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(save_tile_map_file(map.get(), "/dev/full"));
  // A sheet that compresses badly overflows the buffer of the file it goes into.
  bitmap_ptr sheet(create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE), destroy_bitmap);
  srand(7);
  for (int y = 0; y < TILE_SHEET_SIZE; y++)
    for (int x = 0; x < TILE_SHEET_SIZE; x++) putpixel(sheet.get(), x, y, makecol(rand() & 255, rand() & 255, rand() & 255));
  PACKFILE* f = pack_fopen("/dev/full", F_WRITE_NOPACK);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(write_tile_sheet_chunk(sheet.get(), f));
  pack_fclose(f);
}

TEST(ResizeTileMap, GrowsWithEmptyCellsAndShrinksKeepingTheRest) {
  map_ptr map = make_map(10, 10, [](int, int) { return 5; });
  // What lies outside the size may hold anything.
  for (int r = 0; r < 11; r++) cell_at(map.get(), 10, r) = cell_at(map.get(), 11, r) = 9;
  for (int c = 0; c < 12; c++) cell_at(map.get(), c, 10) = 9;
  ASSERT_TRUE(resize_tile_map(map.get(), 12, 11));
  EXPECT_EQ(map->width_px, 384);
  EXPECT_EQ(map->height_px, 352);
  int wrong = 0;
  for (int r = 0; r < 11; r++)
    for (int c = 0; c < 12; c++) wrong += tile_map_cell(map.get(), c, r) != (c < 10 && r < 10 ? 5 : 0);
  EXPECT_EQ(wrong, 0);

  cell_at(map.get(), 2, 1) = 7;
  ASSERT_TRUE(resize_tile_map(map.get(), 4, 3));
  EXPECT_EQ(map->width, 4);
  EXPECT_EQ(map->height_px, 96);
  EXPECT_EQ(tile_map_cell(map.get(), 2, 1), 7);
  EXPECT_EQ(tile_map_cell(map.get(), 3, 2), 5);

  for (auto [w, h] : {std::pair{-1, 3}, {4, -1}, {1001, 3}, {4, 1001}}) {
    EXPECT_FALSE(resize_tile_map(map.get(), w, h)) << w << " x " << h;
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
  }
  ASSERT_TRUE(resize_tile_map(map.get(), 1000, 1000));
  EXPECT_EQ(tile_map_cell(map.get(), 999, 999), 0);
  EXPECT_EQ(tile_map_cell(map.get(), 2, 1), 7);
}

TEST(ShiftTileMap, MovesColumnsThenRowsAndDropsWhatLeaves) {
  using rows = std::vector<std::vector<int>>;
  const std::vector<int> zero(5, 0);
  struct shift_case {
    int dx, dy;
    rows want;
  } cases[] = {
      {2, 0, {{0, 0, 1, 2, 3}, {0, 0, 11, 12, 13}, {0, 0, 21, 22, 23}}},
      {-2, 0, {{3, 4, 5, 0, 0}, {13, 14, 15, 0, 0}, {23, 24, 25, 0, 0}}},
      {0, 1, {zero, {1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}}},
      {0, -2, {{21, 22, 23, 24, 25}, zero, zero}},
      {1, -1, {{0, 11, 12, 13, 14}, {0, 21, 22, 23, 24}, zero}},
      {5, 0, {zero, zero, zero}},
      {-5, 0, {zero, zero, zero}},
      {0, 3, {zero, zero, zero}},
      {INT_MIN, 0, {zero, zero, zero}},
      {0, INT_MAX, {zero, zero, zero}},
  };
  for (const shift_case& s : cases) {
    map_ptr map = make_map(5, 3, [](int c, int r) { return 10 * r + c + 1; });
    for (int r = 0; r < 4; r++) cell_at(map.get(), 5, r) = 99;  // beyond the size: never touched
    for (int c = 0; c < 5; c++) cell_at(map.get(), c, 3) = 99;
    shift_tile_map(map.get(), s.dx, s.dy);
    rows got(3, std::vector<int>(5));
    for (int r = 0; r < 3; r++)
      for (int c = 0; c < 5; c++) got[r][c] = tile_map_cell(map.get(), c, r);
    EXPECT_EQ(got, s.want) << "shift " << s.dx << ", " << s.dy;
    EXPECT_EQ(tile_map_cell(map.get(), 5, 0), 99);
    EXPECT_EQ(tile_map_cell(map.get(), 0, 3), 99);
  }
}

class RotatedDrawing : public ::testing::Test {
 protected:
  // Tile 1 a gradient, tile 2 another, both with transparent pixels.
  bitmap_ptr sheet{create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE), destroy_bitmap};
  void SetUp() override {
    clear_to_color(sheet.get(), makecol(255, 0, 255));
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        if ((x + 2 * y) % 7 == 0) continue;
        putpixel(sheet.get(), 32 + x, y, makecol(8 * x, 8 * y, 100));
        putpixel(sheet.get(), 64 + x, y, makecol(200, 8 * x, 8 * y));
      }
  }
  map_ptr map_with_tiles(int w, int h, int (*cell)(int, int)) {
    map_ptr map = make_map(w, h, cell);
    tile_map_make_tiles(map.get(), sheet.get(), sheet.get());
    return map;
  }
  static int differences(BITMAP* a, BITMAP* b) {
    int n = 0;
    for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
  }
};

TEST_F(RotatedDrawing, NinetyDegreesDrawsTheMapUnturned) {
  map_ptr map = map_with_tiles(4, 3, [](int c, int r) { return (c + r) % 3; });
  bitmap_ptr plain(create_bitmap(128, 96), destroy_bitmap), turned(create_bitmap(128, 96), destroy_bitmap);
  clear_to_color(plain.get(), 0);
  draw_tile_map(plain.get(), map.get(), 0, 0);
  struct placing {
    int pivot_x, pivot_y, x, y, angle;
  } cases[] = {
      {0, 0, 0, 0, 90},
      {40, 20, 40, 20, 90},      // any pivot, placed where it lies
      {0, 0, 65536, -65536, 90},  // positions are held in 16 bits
      {0, 0, 0, 0, 450},         // 450 - 450 = 0: unturned too
  };
  for (const placing& p : cases) {
    clear_to_color(turned.get(), 0);
    draw_tile_map_rotated(turned.get(), map.get(), p.pivot_x, p.pivot_y, p.x, p.y, p.angle);
    EXPECT_EQ(differences(turned.get(), plain.get()), 0) << p.pivot_x << "," << p.pivot_y << " at " << p.x << "," << p.y
                                                          << " angle " << p.angle;
  }
}

TEST_F(RotatedDrawing, ZeroDegreesTurnsTheMapAQuarterClockwise) {
  map_ptr map = map_with_tiles(2, 1, [](int c, int) { return c + 1; });
  bitmap_ptr view(create_bitmap(256, 256), destroy_bitmap);
  clear_to_color(view.get(), 0);
  draw_tile_map_rotated(view.get(), map.get(), 0, 0, 100, 100, 0);
  // a = 450 - 0 - 360 = 90. One degree is pi times float(1/180), a shade above 1/180, so the
  // sine is just below 1 and 32 s truncates to 31; the cosine is a tiny negative, 32 c gives 0.
  // Cell (0, 0) lands at (100, 100), cell (1, 0) below it at (100, 131), each tile turned a
  // quarter clockwise: its pixel (sx, sy) goes to (31 - sy, sx).
  const int mask = makecol(255, 0, 255);
  int wrong = 0;
  for (int sy = 0; sy < 32; sy++)
    for (int sx = 0; sx < 32; sx++) {
      int first = getpixel(sheet.get(), 32 + sx, sy), second = getpixel(sheet.get(), 64 + sx, sy);
      if (second != mask) wrong += getpixel(view.get(), 100 + 31 - sy, 131 + sx) != second;
      if (first != mask && sx < 31) wrong += getpixel(view.get(), 100 + 31 - sy, 100 + sx) != first;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(getpixel(view.get(), 140, 110), 0);  // nothing to the right, where the unturned map lies
  EXPECT_EQ(getpixel(view.get(), 110, 170), 0);  // nor below the second cell
}

}  // namespace
