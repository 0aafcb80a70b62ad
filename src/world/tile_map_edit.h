// Editing and storing single tile maps: the plain tile-map file, the level file's two sub-chunk
// writers, the TMAP data-file object, resizing, shifting and a rotated drawing of a whole map.
// The game itself reads levels only; the content generator writes them through these writers.
#pragma once
#include <allegro.h>

#include "world/level.h"

constexpr int DAT_TMAP = DAT_ID('T', 'M', 'A', 'P');

// Every writer answers false when its file or sub-chunk did not open or a write failed.
bool save_tile_map_file(const tile_map* map, const char* path);
// None when the file is missing, cut short or larger than TILE_MAP_MAX a side. Tiles not cut.
tile_map* load_tile_map_file(const char* path);
// Compressed sub-chunks that read_tile_map_chunk and read_tile_sheet_chunk read back.
bool write_tile_map_chunk(const tile_map* map, PACKFILE* f);
bool write_tile_sheet_chunk(BITMAP* sheet, PACKFILE* f);

// The TMAP loader: the tile-map file layout within an object of `size` bytes; none when damaged.
tile_map* load_tile_map_object(PACKFILE* f, long size);
// Registered, a damaged TMAP object loads as a map of 0 x 0 cells: the library cannot survive
// a loader that gives none.
void register_tile_map_datafile_type();

// False, and the map unchanged, for a side below 0 or above TILE_MAP_MAX.
bool resize_tile_map(tile_map* map, int width, int height);
// dx columns (right is positive), then dy rows (down is positive); what leaves the map is lost.
void shift_tile_map(tile_map* map, int dx, int dy);
// The whole map turned by the game's angle (90 unturned) about the map pixel (pivot_x, pivot_y),
// which lands on (x, y).
void draw_tile_map_rotated(BITMAP* bmp, const tile_map* map, int pivot_x, int pivot_y, int x, int y, int angle);
