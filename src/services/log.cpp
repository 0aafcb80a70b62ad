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
  FILE* f = std::fopen(current_path.load(), "a+");
  if (!f) return;  // the line is lost; there is nowhere else to report it
  std::fprintf(f, "%s\n", line);
  std::fclose(f);
}
