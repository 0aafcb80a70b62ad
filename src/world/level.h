// Levels: three tile maps over one grid of 32 x 32 cells and two 512 x 512 tile sheets, read
// from one packed level file, and the terrain query the world asks at every collision test.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>

constexpr int TILE_SIZE = 32;
constexpr int TILE_MAP_MAX = 1000;  // cells a side
constexpr int TILE_SHEET_SIZE = 512;
constexpr int LEVEL_HEADER_BYTES = 100000;
constexpr int32_t NO_WATER_LINE = 0x0FFFFFFF;

enum terrain_kind { TERRAIN_AIR = 0, TERRAIN_WATER = 1, TERRAIN_SOLID = 2 };

struct tile_map {
  uint8_t cells[TILE_MAP_MAX * TILE_MAP_MAX];  // row-major, stride TILE_MAP_MAX
  int32_t width, height;                       // cells
  int32_t width_px, height_px;
  BITMAP* tiles[256];    // sub-bitmaps of the first sheet
  BITMAP* tiles_b[256];  // sub-bitmaps of the second sheet
};

extern tile_map* terrain_map;
extern tile_map* backdrop_map;
extern tile_map* placement_map;
extern BITMAP* tile_sheet_a;
extern BITMAP* tile_sheet_b;
extern int32_t water_line_y;
extern int32_t storm_active;
extern int32_t storm_cloud_y;
extern int32_t no_gravity;
extern char backdrop_letter;

// 1 read and made current; 0 opened but a layer or sheet was not made (the current level
// stays); -1 did not open. When it is not 1, `why` (if given) says what the reader found.
int load_level_file(const char* path, std::string* why = nullptr);

// The readers below give none on failure and, when `why` is given, put the reason there.
tile_map* read_tile_map_chunk(PACKFILE* f, const char** why = nullptr);
// The cells as a level chunk, a tile-map file and a data-file object store them: width and
// height as big-endian 16-bit numbers, then the cells row by row. None when the stream ends
// early, a side exceeds TILE_MAP_MAX or the cells would need more than `limit` bytes in all.
tile_map* read_tile_map_layout(PACKFILE* f, long limit, const char** why = nullptr);
BITMAP* read_tile_sheet_chunk(PACKFILE* f, const char** why = nullptr);
tile_map* new_tile_map(int width, int height);
void tile_map_make_tiles(tile_map* map, BITMAP* sheet1, BITMAP* sheet2);
void free_tile_map(tile_map* map);
void draw_tile_map(BITMAP* bmp, const tile_map* map, int ox, int oy);

inline uint8_t tile_map_cell(const tile_map* map, int col, int row) {
  return map->cells[size_t(row) * TILE_MAP_MAX + size_t(col)];
}

// getpixel of a tile, read straight from a memory bitmap's rows: the pilots, shots and
// effects ask tens of thousands of times a tick. Outside the picture it is -1, as getpixel
// gives it.
inline int tile_pixel(BITMAP* tile, int x, int y) {
  if (!is_memory_bitmap(tile)) return getpixel(tile, x, y);
  if (x < 0 || y < 0 || x >= tile->w || y >= tile->h) return -1;
  switch (bitmap_color_depth(tile)) {
    case 8: return tile->line[y][x];
    case 15:
    case 16: return reinterpret_cast<const uint16_t*>(tile->line[y])[x];
    case 32: return int(reinterpret_cast<const uint32_t*>(tile->line[y])[x]);
    default: return getpixel(tile, x, y);
  }
}

// TERRAIN_AIR, TERRAIN_WATER or TERRAIN_SOLID at the world pixel (x, y). Inline, always: it
// is the world's most frequent question, asked in its tightest loops.
__attribute__((always_inline)) inline int tile_map_terrain_at(const tile_map* map, int x, int y) {
  if (!map) return TERRAIN_SOLID;
  int c = x >> 5, r = y >> 5;  // floor, negative values included
  if (c < 0 || c > map->width - 1 || r < 0 || r > map->height - 1) return TERRAIN_SOLID;
  if (y > water_line_y) return TERRAIN_WATER;
  uint8_t cell = tile_map_cell(map, c, r);
  if (!cell) return TERRAIN_AIR;
  BITMAP* tile = map->tiles[cell];
  if (!tile) return TERRAIN_AIR;
  return tile_pixel(tile, x & 31, y & 31) != bitmap_mask_color(tile) ? TERRAIN_SOLID : TERRAIN_AIR;
}

// Whether a configured level path names a plain file inside lvl/ ("./lvl/NAME" or
// "lvl/NAME"): no other folder, no parent steps, no data-file object names ('#').
bool level_path_allowed(const char* path);
