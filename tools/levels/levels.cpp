// The level files of lvl/: each design is cut into tiles and written as the game's packed level
// file. Set KESTRUM_LEVEL_PREVIEWS to a folder to get a small picture of every level there too.
#include "levels/levels.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>

#include "gen/generate.h"
#include "pictures/pictures.h"
#include "world/tile_map_edit.h"

namespace gen {
namespace levels {
namespace {

// Through the game's own writers, so the generator and the game's reader keep one format.
bool write_layer(PACKFILE* f, int w, int h, const std::vector<uint8_t>& cells) {
  std::unique_ptr<tile_map, void (*)(tile_map*)> map(new_tile_map(w, h), free_tile_map);
  if (!map || cells.size() != size_t(w) * h) return false;
  for (int r = 0; r < h; r++) std::memcpy(&map->cells[size_t(r) * TILE_MAP_MAX], &cells[size_t(r) * w], size_t(w));
  return write_tile_map_chunk(map.get(), f);
}

bool write_sheet(PACKFILE* f, const Image& sheet) {
  // At 32 bits the sheet keeps every colour exactly.
  std::unique_ptr<BITMAP, void (*)(BITMAP*)> bmp(create_bitmap_ex(32, sheet.w, sheet.h), destroy_bitmap);
  if (!bmp) return false;
  for (int y = 0; y < sheet.h; y++)
    for (int x = 0; x < sheet.w; x++) {
      uint32_t p = sheet.px[size_t(y) * sheet.w + x];
      putpixel(bmp.get(), x, y, makecol32((p >> 16) & 255, (p >> 8) & 255, p & 255));
    }
  return write_tile_sheet_chunk(bmp.get(), f);
}

}  // namespace

bool write_level_file(const std::string& path, const Built& b) {
  packfile_password(nullptr);  // level files carry no password
  // Stored, not packed: the sub-chunks compress themselves.
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_NOPACK);
  if (!f) return false;
  std::vector<uint8_t> unused(LEVEL_HEADER_BYTES, 0);
  bool ok = pack_fwrite(unused.data(), long(unused.size()), f) == long(unused.size());
  ok = ok && write_layer(f, b.w, b.h, b.terrain) && write_layer(f, b.w, b.h, b.backdrop) &&
       write_layer(f, b.w, b.h, b.placement) && write_sheet(f, b.sheet_a) && write_sheet(f, b.sheet_b);
  ok = ok && !pack_ferror(f);
  // pack_fclose answers 0 even when its last buffer could not be written; errno still tells.
  *allegro_errno = 0;
  return pack_fclose(f) == 0 && *allegro_errno == 0 && ok;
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
