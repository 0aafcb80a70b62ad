// The level generator's inner pieces: terrain described as solid spans per tile column, the
// tile renderer that draws each distinct tile once onto a sheet, and the level designs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gen/content.h"
#include "raster/noise.h"

namespace gen::levels {

using namespace raster;

constexpr int TILE = 32;
constexpr int ABOVE = -1000000;  // a span that reaches up past the top of the map
constexpr int BELOW = 1000000;   // a span that reaches down past the bottom of the map

enum Material : uint8_t {
  GRASS, SAND, ROCK, SNOW, REDROCK, CONCRETE, ASPHALT, BRICK, OFFICE, GLASS, MATERIAL_COUNT
};

// Solid ground in one tile column: everything between the top line and the bottom line. Each
// line runs straight from the column's left edge to its right edge (world y, pixels).
struct Span {
  int top_a = ABOVE, top_b = ABOVE;
  int bot_a = BELOW, bot_b = BELOW;
  Material mat = GRASS;
  // Backdrop only: which ridge this is, 0 the nearest; a ridge further back stands behind the
  // ones before it and takes more of the haze.
  uint8_t depth = 0;
};

// The tone of far rock by height: from tile row `row` down it takes colour `rock` (the row
// itself blends from the band above), with that share of snow lying on it and of forest
// covering it.
struct FarTone {
  int row;
  Rgb rock;
  float snow = 0.f, forest = 0.f;
};

// A decoration drawn on the backdrop layer: a picture several tiles large whose foot stands at
// world pixel (x, foot_y); the ground in front hides whatever reaches below the foot.
enum StampKind : uint8_t { TREE, PINE, PALM, BUSH, CACTUS, BOULDER, TOWER_BLOCK, STAMP_KINDS };
struct Stamp {
  StampKind kind;
  int col;     // the stamp's left tile column
  int foot_y;  // world y of the foot
  int variant = 0;
};

struct Level {
  std::string file;  // name in lvl/
  int w = 0, h = 0;  // size in cells
  std::vector<std::vector<Span>> ground;  // terrain layer, per column
  std::vector<std::vector<Span>> far;     // backdrop layer's hills and walls, per column
  std::vector<Stamp> stamps;              // backdrop decorations
  std::vector<uint8_t> place;             // placement codes, w x h
  uint32_t seed = 1;
  int water_y = -1;  // world y of the water line, -1 without sea
  Rgb fill{96, 80, 64};  // colour deep inside the ground
  Rgb haze{150, 170, 198};  // laid over the backdrop layer to set it back
  float haze_amount = 0.6f;
  std::vector<FarTone> far_tones;  // top band first; empty: far rock of one tone

  void code(int c, int r, int value) {
    if (c >= 0 && r >= 0 && c < w && r < h) place[size_t(r) * w + c] = uint8_t(value);
  }
  int code_at(int c, int r) const { return place[size_t(r) * w + c]; }
};

// Three tile maps and the two sheets, as the level file stores them.
struct Built {
  int w = 0, h = 0;
  std::vector<uint8_t> terrain, backdrop, placement;  // w x h each
  Image sheet_a, sheet_b;                              // 512 x 512, MAGENTA is air
  int tiles_a = 0, tiles_b = 0;                        // distinct tiles used (at most 255)
};

// Size in tiles of a decoration, and its picture with the foot at row foot_y of the picture.
void stamp_size(StampKind kind, int variant, int& tiles_w, int& tiles_h);
Image draw_stamp(StampKind kind, int variant, int foot_y);

// The five levels, sea.lvl first.
std::vector<Level> design_levels();

// Cuts a level into tiles and draws them; false when a sheet would need more than 255 tiles.
bool build_level(const Level& level, Built& out, std::string& error);

// Writes the level file: a packed file holding 100000 unused bytes, then the five sub-chunks.
bool write_level_file(const std::string& path, const Built& b);

// A small picture of the whole level (backdrop, terrain, water, placement marks) for a look.
Image preview(const Level& level, const Built& b, int scale);

}  // namespace gen::levels
