// Small level files written by the tests themselves.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/level.h"

// Builds level files as a zeroed header followed by three layers and two tile sheets, each in its
// own Allegro packfile chunk. Tests make the layers with grid, change single cells at y * w + x,
// and pass them to write_level, which adds sheets in shades 120 and 60.
struct layer {
  int w, h;
  std::vector<uint8_t> cells;
};

// A sheet whose tile 1 is solid but for its top-left pixel, tile 2 all air.
inline std::vector<uint8_t> test_sheet(uint8_t shade) {
  std::vector<uint8_t> px(size_t(TILE_SHEET_SIZE) * TILE_SHEET_SIZE * 3);
  for (int y = 0; y < TILE_SHEET_SIZE; y++)
    for (int x = 0; x < TILE_SHEET_SIZE; x++) {
      uint8_t* p = &px[(size_t(y) * TILE_SHEET_SIZE + x) * 3];
      // Sixteen 32-pixel tiles to a row: pixel (40, 5) is in tile 1, pixel (5, 40) in tile 16.
      int tile = (y / 32) * 16 + x / 32;
      bool air = tile == 2 || (tile == 1 && x % 32 == 0 && y % 32 == 0);
      p[0] = air ? 255 : shade;
      p[1] = air ? 0 : shade;
      p[2] = air ? 255 : shade;
    }
  return px;
}

// Writes a level; `cut` > 0 keeps only that many bytes of the decoded stream.
inline void write_level(const char* path, const layer layers[3], bool packed_chunks = false, long cut = 0) {
  std::vector<uint8_t> stream;
  PACKFILE* f = pack_fopen(path, "wp");
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < LEVEL_HEADER_BYTES; i++) pack_putc(0, f);
  long written = LEVEL_HEADER_BYTES;
  auto put = [&](const uint8_t* bytes, size_t n, PACKFILE* c) {
    for (size_t i = 0; i < n; i++) {
      // The count runs across chunks and leaves out their own size fields; the header is written
      // whole even for a smaller cut.
      if (cut && written >= cut) return;
      pack_putc(bytes[i], c);
      written++;
    }
  };
  for (int i = 0; i < 3; i++) {
    PACKFILE* c = pack_fopen_chunk(f, packed_chunks);
    // High byte first: a width of 1001 is stored as 3, 233.
    uint8_t head[4] = {uint8_t(layers[i].w >> 8), uint8_t(layers[i].w), uint8_t(layers[i].h >> 8), uint8_t(layers[i].h)};
    put(head, 4, c);
    put(layers[i].cells.data(), layers[i].cells.size(), c);
    // Closing a chunk hands back its parent file, which the next chunk needs.
    f = pack_fclose_chunk(c);
  }
  for (int s = 0; s < 2; s++) {
    PACKFILE* c = pack_fopen_chunk(f, packed_chunks);
    auto px = test_sheet(s ? 60 : 120);
    put(px.data(), px.size(), c);
    f = pack_fclose_chunk(c);
  }
  pack_fclose(f);
}

inline layer grid(int w, int h, uint8_t fill) { return layer{w, h, std::vector<uint8_t>(size_t(w) * h, fill)}; }

