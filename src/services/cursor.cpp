#include "services/cursor.h"

#include "platform/platform.h"
#include "services/resources.h"

std::atomic<int32_t> cursor_frame{0};

void cursor_animation_tick() {
  int frame = cursor_frame.load(std::memory_order_relaxed);
  if (frame < 0 || frame >= CURSOR_FRAME_COUNT) frame = 0;
  platform.mouse_sprite(cursor_frames[frame]);
  cursor_frame.store(frame + 1 < CURSOR_FRAME_COUNT ? frame + 1 : 0, std::memory_order_relaxed);
}

void install_cursor_animation() {
  platform.install_timer_int(cursor_animation_tick, CURSOR_TICK_PERIOD);
}
