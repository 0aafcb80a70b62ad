/*
 * Reads a packed level file into three tile maps and two tile sheets, keeps them in globals as the
 * current level, and draws a map into a bitmap. The loader reads the pieces in a fixed order into
 * locals and replaces the globals only once all five exist. Each map then gets its own tiles,
 * which are sub-bitmaps sharing the pixels of the sheets, so the sheets must outlive the maps that
 * use them. A reader that fails returns null and passes a short reason up, which the loader joins
 * to the name of the piece.
 */
#include "world/level.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstring>
#include <new>

tile_map* terrain_map = nullptr;
tile_map* backdrop_map = nullptr;
tile_map* placement_map = nullptr;
BITMAP* tile_sheet_a = nullptr;
BITMAP* tile_sheet_b = nullptr;
// The default lies far below the tallest map (1000 cells are 32000 pixels), so no pixel inside a
// map counts as water.
int32_t water_line_y = NO_WATER_LINE;
int32_t storm_active = 0;
int32_t storm_cloud_y = 0;
int32_t no_gravity = 0;
char backdrop_letter = 'l';

tile_map* new_tile_map(int width, int height) {
  if (width < 0 || height < 0 || width > TILE_MAP_MAX || height > TILE_MAP_MAX) return nullptr;
  tile_map* map = new (std::nothrow) tile_map;
  if (!map) return nullptr;
  map->width = width;
  map->height = height;
  map->width_px = width * TILE_SIZE;
  map->height_px = height * TILE_SIZE;
  // Only the cells inside width x height are cleared. The rest of the fixed array stays unset, so
  // code that enlarges a map has to fill the new cells itself.
  for (int r = 0; r < height; r++) std::memset(&map->cells[size_t(r) * TILE_MAP_MAX], 0, size_t(width));
  std::fill(std::begin(map->tiles), std::end(map->tiles), nullptr);
  std::fill(std::begin(map->tiles_b), std::end(map->tiles_b), nullptr);
  return map;
}

void tile_map_make_tiles(tile_map* map, BITMAP* sheet1, BITMAP* sheet2) {
  if (!map) return;
  for (int n = 0; n < 256; n++) {
    // Sheets hold 16 tiles a row: tile 35 is column 3 of row 2 and is cut at (96, 64).
    int x = TILE_SIZE * (n % 16), y = TILE_SIZE * (n / 16);
    if (map->tiles[n]) destroy_bitmap(map->tiles[n]);
    if (map->tiles_b[n]) destroy_bitmap(map->tiles_b[n]);
    map->tiles[n] = sheet1 ? create_sub_bitmap(sheet1, x, y, TILE_SIZE, TILE_SIZE) : nullptr;
    map->tiles_b[n] = sheet2 ? create_sub_bitmap(sheet2, x, y, TILE_SIZE, TILE_SIZE) : nullptr;
  }
}

// The map owns its sub-bitmaps but not the sheets under them, which the caller destroys
// afterwards.
void free_tile_map(tile_map* map) {
  if (!map) return;
  for (int n = 0; n < 256; n++) {
    if (map->tiles[n]) destroy_bitmap(map->tiles[n]);
    if (map->tiles_b[n]) destroy_bitmap(map->tiles_b[n]);
  }
  delete map;
}

namespace {

// A byte of the stream, or -1 past its end: a map cut short is not made.
int read_byte(PACKFILE* c) { return pack_feof(c) ? -1 : pack_getc(c); }

// Why a piece was not made, after its name in the log.
constexpr const char* CUT_SHORT = "is cut short";
constexpr const char* NO_MEMORY = "cannot be made: no memory";

tile_map* refuse_map(const char** why, const char* reason) {
  if (why) *why = reason;
  return nullptr;
}

}  // namespace

tile_map* read_tile_map_layout(PACKFILE* f, long limit, const char** why) {
  if (limit < 4) return refuse_map(why, CUT_SHORT);
  int a = read_byte(f), b = read_byte(f), c = read_byte(f), d = read_byte(f);
  if (a < 0 || b < 0 || c < 0 || d < 0) return refuse_map(why, CUT_SHORT);
  // High byte first: the bytes 1 and 44 give 300.
  int width = 256 * a + b, height = 256 * c + d;
  // The limit includes the four size bytes: with a limit of 104, a map of 10 x 10 passes and one
  // of 10 x 11 is refused.
  if (long(width) * height > limit - 4) return refuse_map(why, "needs more cells than it holds");
  if (width > TILE_MAP_MAX || height > TILE_MAP_MAX) return refuse_map(why, "is over 1000 cells wide or high");
  tile_map* map = new_tile_map(width, height);
  if (!map) return refuse_map(why, NO_MEMORY);
  // Rows lie packed in the stream but TILE_MAP_MAX bytes apart in memory, so each is read on its
  // own.
  for (int r = 0; r < map->height; r++) {
    uint8_t* row = &map->cells[size_t(r) * TILE_MAP_MAX];
    if (pack_fread(row, map->width, f) != map->width) {
      free_tile_map(map);
      return refuse_map(why, CUT_SHORT);
    }
  }
  return map;
}

tile_map* read_tile_map_chunk(PACKFILE* f, const char** why) {
  PACKFILE* c = pack_fopen_chunk(f, FALSE);
  if (!c) return refuse_map(why, "is missing");
  tile_map* map = read_tile_map_layout(c, LONG_MAX, why);  // the chunk ends itself
  // Closed on failure too; closing skips what is left of the chunk, so the next read of f starts
  // at the following piece.
  pack_fclose_chunk(c);
  return map;
}

BITMAP* read_tile_sheet_chunk(PACKFILE* f, const char** why) {
  PACKFILE* c = pack_fopen_chunk(f, FALSE);
  if (!c) {
    if (why) *why = "is missing";
    return nullptr;
  }
  BITMAP* sheet = create_bitmap(TILE_SHEET_SIZE, TILE_SHEET_SIZE);
  if (!sheet && why) *why = NO_MEMORY;
  if (sheet) {
    // Three bytes a pixel, red, green, blue. makecol packs them for the current colour depth, so
    // that must be set before a level is loaded.
    unsigned char row[TILE_SHEET_SIZE * 3];
    for (int y = 0; y < TILE_SHEET_SIZE; y++) {
      if (pack_fread(row, sizeof row, c) != long(sizeof row)) {
        destroy_bitmap(sheet);
        sheet = nullptr;
        if (why) *why = CUT_SHORT;
        break;
      }
      for (int x = 0; x < TILE_SHEET_SIZE; x++)
        putpixel(sheet, x, y, makecol(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
  }
  pack_fclose_chunk(c);
  return sheet;
}

int load_level_file(const char* path, std::string* why) {
  // The password is global to the library and applies when a file is opened, so one set earlier is
  // cleared first.
  packfile_password(nullptr);
  PACKFILE* f = pack_fopen(path, "rp");
  if (!f) {
    if (why) *why = "the file does not open (missing, or not a packed file)";
    return -1;
  }
  int header = 0;
  while (header < LEVEL_HEADER_BYTES && pack_getc(f) != EOF) header++;

  // Each piece is read only while the file still has data; a failed chunk ends the read.
  static constexpr const char* layer_names[3] = {"the terrain layer", "the backdrop layer", "the placement layer"};
  static constexpr const char* sheet_names[2] = {"the first tile sheet", "the second tile sheet"};
  tile_map* layers[3] = {nullptr, nullptr, nullptr};
  BITMAP* sheets[2] = {nullptr, nullptr};
  // Stays null when the data ends before the first layer; the message is then the fault alone,
  // otherwise for example "the backdrop layer is cut short".
  const char* piece = nullptr;
  const char* fault = "";
  bool ok = !pack_feof(f);
  if (!ok) fault = header < LEVEL_HEADER_BYTES ? "the file ends within its header" : "the file ends after its header";
  for (int i = 0; i < 3 && ok; i++)
    if (!(ok = (layers[i] = read_tile_map_chunk(f, &fault)) != nullptr)) piece = layer_names[i];
  for (int i = 0; i < 2 && ok; i++)
    if (!(ok = (sheets[i] = read_tile_sheet_chunk(f, &fault)) != nullptr)) piece = sheet_names[i];
  pack_fclose(f);

  if (!ok) {
    if (why) *why = piece ? std::string(piece) + " " + fault : std::string(fault);
    for (tile_map* m : layers) free_tile_map(m);
    for (BITMAP* s : sheets)
      if (s) destroy_bitmap(s);
    return 0;
  }
  // The old tiles are views into the old sheets: free them first.
  free_tile_map(terrain_map);
  free_tile_map(backdrop_map);
  free_tile_map(placement_map);
  if (tile_sheet_a) destroy_bitmap(tile_sheet_a);
  if (tile_sheet_b) destroy_bitmap(tile_sheet_b);
  terrain_map = layers[0];
  backdrop_map = layers[1];
  placement_map = layers[2];
  tile_sheet_a = sheets[0];
  tile_sheet_b = sheets[1];
  tile_map_make_tiles(terrain_map, tile_sheet_a, tile_sheet_a);
  // Drawing and the terrain query read only the first set of tiles, so the backdrop shows the
  // second sheet.
  tile_map_make_tiles(backdrop_map, tile_sheet_b, tile_sheet_a);
  tile_map_make_tiles(placement_map, tile_sheet_a, tile_sheet_a);
  return 1;
}

void draw_tile_map(BITMAP* bmp, const tile_map* map, int ox, int oy) {
  if (!bmp || !map) return;
  // Keeps the view inside the map: a 3200 pixel wide map on a 640 pixel bitmap allows ox from
  // -2560 to 0. A map narrower than the bitmap ends up against its right edge, a lower one against
  // its bottom.
  ox = std::min(ox, 0);
  if (ox < bmp->w - map->width_px) ox = bmp->w - map->width_px;
  oy = std::min(oy, 0);
  if (oy < bmp->h - map->height_px) oy = bmp->h - map->height_px;
  int c0 = ox <= 0 ? (-ox) / TILE_SIZE : 0;
  // Two extra columns cover the partly visible ones at both sides: ox -100 and a width of 640 draw
  // columns 3 to 24, the first at x -4.
  int c1 = std::min(c0 + bmp->w / TILE_SIZE + 2, int(map->width));
  int r0 = oy <= 0 ? (-oy) / TILE_SIZE : 0;
  int r1 = std::min(r0 + bmp->h / TILE_SIZE + 2, int(map->height));
  for (int r = r0; r < r1; r++)
    for (int c = c0; c < c1; c++) {
      uint8_t cell = tile_map_cell(map, c, r);
      // Cell 0 means empty and is skipped, although a tile 0 is cut from the sheet as well.
      if (cell && map->tiles[cell]) draw_sprite(bmp, map->tiles[cell], ox + TILE_SIZE * c, oy + TILE_SIZE * r);
    }
}

bool level_path_allowed(const char* path) {
  if (!path) return false;
  const char* name = nullptr;
  if (std::strncmp(path, "./lvl/", 6) == 0) name = path + 6;
  else if (std::strncmp(path, "lvl/", 4) == 0) name = path + 4;
  if (!name || !*name) return false;
  if (std::strchr(name, '/') || std::strchr(name, '\\') || std::strchr(name, '#')) return false;
  // These two contain no separator, so the test above lets them through.
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}
