// The level files of lvl/: each design is cut into tiles and written as the game's packed level
// file. Set KESTRUM_LEVEL_PREVIEWS to a folder to get a small picture of every level there too.
#include "levels/levels.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <future>

#include "gen/generate.h"
#include "pictures/pictures.h"

namespace gen {
namespace levels {
namespace {

void write_map_chunk(PACKFILE* f, int w, int h, const std::vector<uint8_t>& cells) {
  PACKFILE* c = pack_fopen_chunk(f, 0);  // the file as a whole is packed already
  pack_putc((w >> 8) & 255, c);
  pack_putc(w & 255, c);
  pack_putc((h >> 8) & 255, c);
  pack_putc(h & 255, c);
  pack_fwrite(cells.data(), long(cells.size()), c);
  pack_fclose_chunk(c);
}

void write_sheet_chunk(PACKFILE* f, const Image& sheet) {
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t(sheet.w) * sheet.h * 3);
  for (uint32_t p : sheet.px) {
    bytes.push_back(uint8_t(p >> 16));
    bytes.push_back(uint8_t(p >> 8));
    bytes.push_back(uint8_t(p));
  }
  PACKFILE* c = pack_fopen_chunk(f, 0);  // the file as a whole is packed already
  pack_fwrite(bytes.data(), long(bytes.size()), c);
  pack_fclose_chunk(c);
}

}  // namespace

bool write_level_file(const std::string& path, const Built& b) {
  packfile_password(nullptr);  // level files carry no password
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
  if (!f) return false;
  std::vector<uint8_t> unused(100000, 0);
  pack_fwrite(unused.data(), long(unused.size()), f);
  write_map_chunk(f, b.w, b.h, b.terrain);
  write_map_chunk(f, b.w, b.h, b.backdrop);
  write_map_chunk(f, b.w, b.h, b.placement);
  write_sheet_chunk(f, b.sheet_a);
  write_sheet_chunk(f, b.sheet_b);
  bool ok = !pack_ferror(f);
  return pack_fclose(f) == 0 && ok;
}

Image preview(const Level& level, const Built& b, int scale) {
  int W = level.w * TILE, H = level.h * TILE;
  Image img(W / scale, H / scale, 0);
  int water = 0x0FFFFFFF;
  for (int r = 0; r < level.h; r++)
    for (int c = 0; c < level.w; c++)
      if (b.placement[size_t(r) * level.w + c] == 9) water = r * TILE;
  auto tile_px = [&](const std::vector<uint8_t>& map, const Image& sheet, int x, int y) {
    int n = map[size_t(y / TILE) * level.w + x / TILE];
    if (!n) return MAGENTA;
    return sheet.get((n % 16) * TILE + x % TILE, (n / 16) * TILE + y % TILE);
  };
  for (int py = 0; py < img.h; py++)
    for (int px = 0; px < img.w; px++) {
      int x = px * scale + scale / 2, y = py * scale + scale / 2;
      float t = float(y) / H;
      uint32_t c = rgb(int(110 + 90 * t), int(150 + 70 * t), int(210 + 30 * t));
      uint32_t bp = tile_px(b.backdrop, b.sheet_b, x, y);
      if (bp != MAGENTA) c = bp;
      uint32_t tp = tile_px(b.terrain, b.sheet_a, x, y);
      if (tp != MAGENTA) c = tp;
      if (y > water) c = y < water + 6 ? rgb(150, 180, 220) : rgb(62, 79, 141);
      img.px[size_t(py) * img.w + px] = c;
    }
  // Placement codes as small marks: starts white, bases yellow, flak red, spawns cyan, others orange.
  for (int r = 0; r < level.h; r++)
    for (int c = 0; c < level.w; c++) {
      int code = b.placement[size_t(r) * level.w + c];
      if (!code || (code >= 6 && code <= 10)) continue;
      uint32_t col = code <= 4 ? rgb(255, 255, 255)
                     : code == 34 || code == 35 || code == 38 || code == 39 ? rgb(255, 230, 0)
                     : code >= 80 && code <= 93 ? rgb(255, 40, 40)
                     : code >= 16 && code <= 21 ? rgb(0, 230, 255)
                                                : rgb(255, 140, 0);
      int cx = (c * TILE + 16) / scale, cy = (r * TILE + 16) / scale;
      for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) img.set(cx + dx, cy + dy, col);
    }
  return img;
}

}  // namespace levels

bool make_levels(const Context& ctx) {
  std::string dir = ctx.out + "/lvl";
  mkdir(dir.c_str(), 0755);
  std::vector<levels::Level> designs = levels::design_levels();
  // Drawing the sheets is the slow part; each level on its own thread, written in order.
  std::vector<std::future<std::pair<bool, std::string>>> jobs;
  std::vector<levels::Built> built(designs.size());
  for (size_t i = 0; i < designs.size(); i++)
    jobs.push_back(std::async(std::launch::async, [&, i] {
      std::string error;
      bool ok = levels::build_level(designs[i], built[i], error);
      return std::make_pair(ok, error);
    }));
  const char* previews = std::getenv("KESTRUM_LEVEL_PREVIEWS");
  bool ok = true;
  for (size_t i = 0; i < designs.size(); i++) {
    auto [built_ok, error] = jobs[i].get();
    if (!built_ok) {
      std::fprintf(stderr, "kestrum_gen: %s\n", error.c_str());
      ok = false;
      continue;
    }
    std::string path = dir + "/" + designs[i].file;
    if (!levels::write_level_file(path, built[i])) {
      std::fprintf(stderr, "kestrum_gen: cannot write %s\n", path.c_str());
      ok = false;
    }
    if (previews && *previews) {
      std::string name = designs[i].file.substr(0, designs[i].file.size() - 4);
      const char* scale = std::getenv("KESTRUM_LEVEL_PREVIEW_SCALE");
      pictures::save_jpeg(levels::preview(designs[i], built[i], scale ? std::atoi(scale) : 4), std::string(previews) + "/" + name + ".jpg", 90);
      std::printf("%s: %d terrain tiles, %d backdrop tiles\n", designs[i].file.c_str(), built[i].tiles_a,
                  built[i].tiles_b);
    }
  }
  return ok;
}

}  // namespace gen
