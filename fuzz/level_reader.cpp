// libFuzzer target: any bytes as a level file must be read or refused, never crash.
// With KESTRUM_FUZZ_SEED_DIR set, it first writes a small valid level there as a seed.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/level.h"

namespace {

void write_seed(const std::string& dir) {
  std::string path = dir + "/seed.lvl";
  PACKFILE* f = pack_fopen(path.c_str(), "wp");
  if (!f) return;
  for (int i = 0; i < LEVEL_HEADER_BYTES; i++) pack_putc(0, f);
  for (int layer = 0; layer < 3; layer++) {
    // Only the middle layer is written as a compressed chunk, so the seed holds both kinds. Writes
    // go to the chunk until pack_fclose_chunk hands its parent back, which is why f is assigned
    // again.
    PACKFILE* c = pack_fopen_chunk(f, layer == 1);
    const int w = 3, h = 2;
    pack_putc(0, c), pack_putc(w, c), pack_putc(0, c), pack_putc(h, c);
    for (int i = 0; i < w * h; i++) pack_putc(i % 3, c);
    f = pack_fclose_chunk(c);
  }
  for (int sheet = 0; sheet < 2; sheet++) {
    PACKFILE* c = pack_fopen_chunk(f, TRUE);
    for (int i = 0; i < TILE_SHEET_SIZE * TILE_SHEET_SIZE; i++) {
      // Runs of seven pixels alternate: pixels 0 to 6 are grey (90, 90, 90), 7 to 13 magenta (255,
      // 0, 255).
      bool air = (i / 7) % 2;
      pack_putc(air ? 255 : 90, c), pack_putc(air ? 0 : 90, c), pack_putc(air ? 255 : 90, c);
    }
    f = pack_fclose_chunk(c);
  }
  pack_fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(16);
  if (const char* dir = std::getenv("KESTRUM_FUZZ_SEED_DIR")) write_seed(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char path[64];
  // The process id keeps fuzzers running side by side from overwriting each other's input.
  std::snprintf(path, sizeof path, "/tmp/kestrum_fuzz_%d.lvl", int(getpid()));
  FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (load_level_file(path) == 1) {
    // Each axis steps from -40 to 79, so negative coordinates are looked up as well as positive
    // ones.
    for (int y = -40; y < 80; y += 7)
      for (int x = -40; x < 80; x += 7) tile_map_terrain_at(terrain_map, x, y);
  }
  std::remove(path);
  return 0;
}
