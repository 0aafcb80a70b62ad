/*
 * The tick and the main thread share one atomic counter: the tick advances it, show_cursor_frame
 * turns it into a pointer image.
 */
#include "services/cursor.h"

#include "platform/platform.h"
#include "services/resources.h"

std::atomic<int32_t> cursor_frame{0};

namespace {
int shown_frame = -1;  // main thread only
}  // namespace

void cursor_animation_tick() {
  const int frame = cursor_frame.load(std::memory_order_relaxed);
  cursor_frame.store(frame >= 0 && frame + 1 < CURSOR_FRAME_COUNT ? frame + 1 : 0, std::memory_order_relaxed);
}

void show_cursor_frame() {
  int frame = cursor_frame.load(std::memory_order_relaxed);
  if (frame < 0 || frame >= CURSOR_FRAME_COUNT) frame = 0;
  // A frame without an image keeps the old pointer and leaves shown_frame alone, so later calls
  // try again.
  if (frame == shown_frame || !cursor_frames[frame]) return;
  platform.mouse_sprite(cursor_frames[frame]);
  shown_frame = frame;
}

void install_cursor_animation() {
  platform.install_timer_int(cursor_animation_tick, CURSOR_TICK_PERIOD);
}
