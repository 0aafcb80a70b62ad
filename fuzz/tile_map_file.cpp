// libFuzzer target: any bytes as a plain tile-map file, and as the data of a TMAP object, must
// give a whole map or none, never a crash; a map read saves and reads back the same.
// With KESTRUM_FUZZ_SEED_DIR set, it first writes a small valid tile-map file there as a seed.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "world/level.h"
#include "world/tile_map_edit.h"

namespace {

void write_seed(const std::string& dir) {
  tile_map* map = new_tile_map(5, 3);
  if (!map) return;
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 5; c++) map->cells[size_t(r) * TILE_MAP_MAX + c] = uint8_t(c + 7 * r);
  save_tile_map_file(map, (dir + "/seed.map").c_str());
  free_tile_map(map);
}

bool same_cells(const tile_map* a, const tile_map* b) {
  if (a->width != b->width || a->height != b->height) return false;
  for (int r = 0; r < a->height; r++)
    if (std::memcmp(&a->cells[size_t(r) * TILE_MAP_MAX], &b->cells[size_t(r) * TILE_MAP_MAX], size_t(a->width)))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(16);
  if (const char* dir = std::getenv("KESTRUM_FUZZ_SEED_DIR")) write_seed(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char path[64], copy[64];
  std::snprintf(path, sizeof path, "/tmp/kestrum_fuzz_%d.map", int(getpid()));
  std::snprintf(copy, sizeof copy, "/tmp/kestrum_fuzz_%d_copy.map", int(getpid()));
  FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  tile_map* map = load_tile_map_file(path);
  if (map) {
    if (map->width < 0 || map->width > TILE_MAP_MAX || map->height < 0 || map->height > TILE_MAP_MAX) std::abort();
    if (save_tile_map_file(map, copy)) {
      tile_map* back = load_tile_map_file(copy);
      if (!back || !same_cells(map, back)) std::abort();
      free_tile_map(back);
    }
    std::remove(copy);
  }
  // The object loader sees the same bytes, bounded by the object's size.
  if (PACKFILE* p = pack_fopen(path, "r")) {
    tile_map* object = load_tile_map_object(p, long(size));
    pack_fclose(p);
    if ((object == nullptr) != (map == nullptr)) std::abort();
    free_tile_map(object);
  }
  free_tile_map(map);
  std::remove(path);
  return 0;
}
