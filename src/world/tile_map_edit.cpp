/*
 * Saves and loads tile maps, writes them and tile sheets as packed chunks, resizes or shifts a map
 * in place and draws it rotated. Plain files and chunks share one layout, written by
 * put_tile_map_layout and read by read_tile_map_layout. Cells sit in rows of TILE_MAP_MAX whatever
 * the map's width, so a resize moves no cell. Writers report success only after the close, when
 * buffered data has gone out too.
 */
#include "world/tile_map_edit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Cells are found at row x TILE_MAP_MAX + column, so a size beyond TILE_MAP_MAX would run into the
// next row or past the end.
bool sane(const tile_map* map) {
  return map && map->width >= 0 && map->height >= 0 && map->width <= TILE_MAP_MAX && map->height <= TILE_MAP_MAX;
}

// Sizes go out high byte first, so 300 is written as 1, 44; each row then gives only its used
// width, not the full stride.
bool put_tile_map_layout(const tile_map* map, PACKFILE* f) {
  pack_putc((map->width >> 8) & 255, f);
  pack_putc(map->width & 255, f);
  pack_putc((map->height >> 8) & 255, f);
  pack_putc(map->height & 255, f);
  for (int r = 0; r < map->height; r++)
    if (pack_fwrite(&map->cells[size_t(r) * TILE_MAP_MAX], map->width, f) != map->width) return false;
  return !pack_ferror(f);
}

// pack_fclose answers 0 even when its last buffer could not be written; the library's errno
// still tells.
bool close_written_file(PACKFILE* f, bool ok) {
  ok = ok && !pack_ferror(f);
  *allegro_errno = 0;
  // The close stands first in the chain so that the file is closed even when an earlier write
  // failed.
  return pack_fclose(f) == 0 && *allegro_errno == 0 && ok;
}

bool close_written_chunk(PACKFILE* c, bool ok) {
  // Asked before the close, since the chunk is gone afterwards; errors from its last data show on
  // the parent.
  ok = ok && !pack_ferror(c);
  PACKFILE* parent = pack_fclose_chunk(c);
  return parent && !pack_ferror(parent) && ok;
}

// Modulo 65536, as the 16-bit positions of the rotated drawing hold them.
int16_t wrap16(long long v) { return int16_t(uint16_t(v)); }

}  // namespace

bool save_tile_map_file(const tile_map* map, const char* path) {
  if (!sane(map) || !path) return false;
  packfile_password(nullptr);  // a plain file: no scramble
  PACKFILE* f = pack_fopen(path, "w");
  if (!f) return false;
  return close_written_file(f, put_tile_map_layout(map, f));
}

tile_map* load_tile_map_file(const char* path) {
  if (!path || !exists(path)) return nullptr;
  packfile_password(nullptr);
  PACKFILE* f = pack_fopen(path, "r");
  if (!f) return nullptr;
  tile_map* map = read_tile_map_layout(f, LONG_MAX);
  pack_fclose(f);
  return map;
}

bool write_tile_map_chunk(const tile_map* map, PACKFILE* f) {
  if (!sane(map) || !f) return false;
  PACKFILE* c = pack_fopen_chunk(f, TRUE);
  if (!c) return false;
  return close_written_chunk(c, put_tile_map_layout(map, c));
}

// Pixels go out as red, green and blue bytes, row by row, whatever the bitmap's depth. No size is
// written in front, so a reader has to know it.
bool write_tile_sheet_chunk(BITMAP* sheet, PACKFILE* f) {
  if (!sheet || !f) return false;
  PACKFILE* c = pack_fopen_chunk(f, TRUE);
  if (!c) return false;
  int depth = bitmap_color_depth(sheet);
  std::vector<unsigned char> row(size_t(sheet->w) * 3);
  bool ok = true;
  for (int y = 0; y < sheet->h && ok; y++) {
    for (int x = 0; x < sheet->w; x++) {
      int p = getpixel(sheet, x, y);
      row[3 * size_t(x)] = uint8_t(getr_depth(depth, p));
      row[3 * size_t(x) + 1] = uint8_t(getg_depth(depth, p));
      row[3 * size_t(x) + 2] = uint8_t(getb_depth(depth, p));
    }
    ok = pack_fwrite(row.data(), long(row.size()), c) == long(row.size());
  }
  return close_written_chunk(c, ok);
}

tile_map* load_tile_map_object(PACKFILE* f, long size) { return f ? read_tile_map_layout(f, size) : nullptr; }

void register_tile_map_datafile_type() {
  // load_datafile frees its table twice when a loader gives none, so a damaged map becomes an
  // empty one instead.
  register_datafile_object(
      DAT_TMAP,
      [](PACKFILE* f, long size) -> void* {
        tile_map* map = load_tile_map_object(f, size);
        return map ? map : new_tile_map(0, 0);
      },
      [](void* map) { free_tile_map(static_cast<tile_map*>(map)); });
}

bool resize_tile_map(tile_map* map, int width, int height) {
  if (!sane(map) || width < 0 || height < 0 || width > TILE_MAP_MAX || height > TILE_MAP_MAX) return false;
  // Cells keep their place in the rows of TILE_MAP_MAX; what the old size left out may hold
  // anything, so it starts empty.
  for (int r = 0; r < height; r++) {
    // Going from 10 x 5 to 12 x 6 clears columns 10 and 11 in the old rows and all of the new row;
    // shrinking clears nothing.
    int keep = r < map->height ? std::min(int(map->width), width) : 0;
    std::memset(&map->cells[size_t(r) * TILE_MAP_MAX + keep], 0, size_t(width - keep));
  }
  map->width = width;
  map->height = height;
  map->width_px = width * TILE_SIZE;
  map->height_px = height * TILE_SIZE;
  return true;
}

void shift_tile_map(tile_map* map, int dx, int dy) {
  if (!sane(map)) return;
  const size_t w = size_t(map->width), h = size_t(map->height);
  auto row = [&](size_t r) { return &map->cells[r * TILE_MAP_MAX]; };
  // A shift as large as the map or larger empties it.
  const size_t kx = size_t(std::min<long long>(std::llabs(dx), (long long)w));
  const size_t ky = size_t(std::min<long long>(std::llabs(dy), (long long)h));
  if (kx)
    for (size_t r = 0; r < h; r++) {
      uint8_t* cells = row(r);
      if (dx > 0) {
        // Source and target overlap within the row, hence memmove: a shift of 2 turns 1 2 3 4 5
        // into 0 0 1 2 3.
        std::memmove(cells + kx, cells, w - kx);
        std::memset(cells, 0, kx);
      } else {
        std::memmove(cells, cells + kx, w - kx);
        std::memset(cells + (w - kx), 0, kx);
      }
    }
  if (ky) {
    if (dy > 0) {
      // Bottom up, so no row is overwritten before it is copied: 5 rows shifted by 2 fill rows 4,
      // 3, 2 from 2, 1, 0. The upward shift runs the other way.
      for (size_t r = h; r-- > ky;) std::memcpy(row(r), row(r - ky), w);
      for (size_t r = 0; r < ky; r++) std::memset(row(r), 0, w);
    } else {
      for (size_t r = 0; r + ky < h; r++) std::memcpy(row(r), row(r + ky), w);
      for (size_t r = h - ky; r < h; r++) std::memset(row(r), 0, w);
    }
  }
}

void draw_tile_map_rotated(BITMAP* bmp, const tile_map* map, int pivot_x, int pivot_y, int x, int y, int angle) {
  if (!bmp || !sane(map)) return;
  // Angle 90 gives 360 and then 0; angle 0 gives 450 and then 90.
  long long a = 450LL - angle;  // the game's 90 (right) leaves the map unturned
  if (a > 359) a -= 360;
  // One degree as pi times a single-precision 1/180: a quarter turn's sine falls just short of 1.
  const float per_degree = 1.0f / 180;
  const double s = std::sin(double(a) * 3.141592654 * per_degree), c = std::cos(double(a) * 3.141592654 * per_degree);
  // Allegro's fixed angles count 256 to the full turn, so 90 degrees becomes 64.
  const fixed turn = ftofix(double(a) * 256.0 / 360.0);
  for (int i = 0; i < map->height; i++)
    for (int k = 0; k < map->width; k++) {
      uint8_t cell = tile_map_cell(map, k, i);
      BITMAP* tile = cell ? map->tiles[cell] : nullptr;
      if (!tile) continue;
      double dx = double(TILE_SIZE) * k - pivot_x, dy = double(TILE_SIZE) * i - pivot_y;
      // trunc cuts toward zero, so at a quarter turn an offset of 16 comes out as 15.
      int16_t u = wrap16(x + (long long)std::trunc(c * dx - s * dy));
      int16_t v = wrap16(y + (long long)std::trunc(c * dy + s * dx));
      // The pivot is the tile's own middle, so each tile turns on the spot by the same angle as
      // the grid.
      pivot_scaled_sprite(bmp, tile, u + tile->w / 2, v + tile->h / 2, tile->w / 2, tile->h / 2, turn, itofix(1));
    }
}
