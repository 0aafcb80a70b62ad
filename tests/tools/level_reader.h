// Reads a level file the way the game does (a packed file without a password: 100000 unused
// bytes, three tile maps and two sheets, each a sub-chunk), strictly: a short file fails. Also
// the game's terrain query and ground search over what it read, for checks of where things stand.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

namespace level_test {

struct TileMap {
  int w = 0, h = 0;
  std::vector<uint8_t> cells;
  int at(int c, int r) const { return cells[size_t(r) * w + c]; }
};

struct LevelFile {
  TileMap terrain, backdrop, placement;
  std::vector<uint8_t> sheet_a, sheet_b;  // 512 x 512 x RGB
  int water_y = 0x0FFFFFFF;               // from the last code 9, as set-up reads it

  uint32_t sheet_px(const std::vector<uint8_t>& s, int x, int y) const {
    size_t i = (size_t(y) * 512 + x) * 3;
    return uint32_t(s[i]) << 16 | uint32_t(s[i + 1]) << 8 | s[i + 2];
  }
  // 0 air, 1 water, 2 solid, as the game's terrain query answers.
  int terrain_at(int x, int y) const {
    int c = x >> 5, r = y >> 5;
    if (c < 0 || c > terrain.w - 1 || r < 0 || r > terrain.h - 1) return 2;
    if (y > water_y) return 1;
    int n = terrain.at(c, r);
    if (!n) return 0;
    return sheet_px(sheet_a, (n % 16) * 32 + (x & 31), (n / 16) * 32 + (y & 31)) != 0xFF00FF ? 2 : 0;
  }
  // The ground search that places ground objects and helicopters.
  int ground_below(int x, int y) const {
    if (x < 0 || x >= terrain.w * 32 || y < 0 || y >= terrain.h * 32) return y;
    int c = x / 32, r = y / 32;
    while (r < terrain.h && terrain.at(c, r) == 0) r++;
    if (r >= terrain.h) return terrain.h * 32;
    int yy = r * 32;
    while (terrain_at(x, yy) == 0) yy++;
    return yy;
  }
};

inline bool read_bytes(PACKFILE* f, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; i++) {
    int b = pack_getc(f);
    if (b == EOF) return false;
    out[i] = uint8_t(b);
  }
  return true;
}

inline bool read_map(PACKFILE*& f, TileMap& m) {
  PACKFILE* c = pack_fopen_chunk(f, 0);
  if (!c) return false;
  uint8_t head[4];
  bool ok = read_bytes(c, head, 4);
  if (ok) {
    m.w = head[0] * 256 + head[1];
    m.h = head[2] * 256 + head[3];
    ok = m.w <= 1000 && m.h <= 1000;
  }
  if (ok) {
    m.cells.resize(size_t(m.w) * m.h);
    ok = read_bytes(c, m.cells.data(), m.cells.size());
  }
  f = pack_fclose_chunk(c);
  return ok && f;
}

inline bool read_sheet(PACKFILE*& f, std::vector<uint8_t>& s) {
  PACKFILE* c = pack_fopen_chunk(f, 0);
  if (!c) return false;
  s.resize(512 * 512 * 3);
  // No read past the data: the library's compressed chunks give no clean EOF there, and a read
  // beyond them loses the parent's place. The chunk sizes are checked from their headers.
  bool ok = read_bytes(c, s.data(), s.size());
  f = pack_fclose_chunk(c);
  return ok && f;
}

inline bool read_level(const std::string& path, LevelFile& out) {
  packfile_password(nullptr);
  PACKFILE* f = pack_fopen(path.c_str(), "rp");
  if (!f) return false;
  std::vector<uint8_t> skip(100000);
  bool ok = read_bytes(f, skip.data(), skip.size()) && read_map(f, out.terrain) && read_map(f, out.backdrop) &&
            read_map(f, out.placement) && read_sheet(f, out.sheet_a) && read_sheet(f, out.sheet_b);
  if (f) pack_fclose(f);
  if (!ok) return false;
  for (int r = 0; r < out.placement.h; r++)
    for (int c = 0; c < out.placement.w; c++)
      if (out.placement.at(c, r) == 9) out.water_y = r * 32;
  return true;
}

}  // namespace level_test
