#include "services/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "services/box_font.h"

namespace {
// The caller's string; the timer thread reads it, so it is swapped atomically.
std::atomic<const char*> current_path{"log.txt"};
}  // namespace

int log_open(const char* path) {
  current_path.store(path);
  if (FILE* f = std::fopen(path, "w")) std::fclose(f);
  box_font = font;  // until start-up loads the skinned boxes' own font
  return 1;
}

const char* log_path() { return current_path.load(); }

void log_printf(const char* fmt, ...) {
  // A buffer per call: the music timer logs from its own thread.
  char line[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  // A log that cannot be opened or written (a read-only folder, a full disk): the line goes
  // to the terminal instead.
  FILE* f = std::fopen(current_path.load(), "a+");
  bool written = f && std::fprintf(f, "%s\n", line) >= 0;
  if (f && std::fclose(f) != 0) written = false;
  if (!written) std::fprintf(stderr, "%s\n", line);
}
