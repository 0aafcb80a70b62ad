// kestrum_gen: makes every content file the game reads, into the folder it runs from.
//   kestrum_gen --out DIR --content SRC
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gen/generate.h"

int main(int argc, char** argv) {
  std::string out = ".", src = KESTRUM_SOURCE_CONTENT;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    else if (!std::strcmp(argv[i], "--content")) src = argv[i + 1];
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "kestrum_gen: cannot start the game library\n");
    return 1;
  }
  return gen::generate_all(out, src) ? 0 : 1;
}
END_OF_MAIN()
