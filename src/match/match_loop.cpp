/*
 * Drives a match from set-up to its end. play_match picks the timer or the retrace loop once, and
 * both loops run the same tick; a non-zero result from it means the match is over and already
 * cleaned up, so the loops leave without drawing again.
 */
#include "match/match_loop.h"

#include "match/goals.h"
#include "match/input.h"
#include "world/level.h"
#include "world/match_state.h"
#include "match/pause.h"
#include "match/setup.h"
#include "platform/platform.h"
#include "render/bands.h"
#include "render/view.h"
#include "services/config.h"
#include "world/ai.h"
#include "world/effects.h"
#include "world/projectiles.h"
#include "world/unit_update.h"
#include "world/weather.h"
#include "world/world_tick.h"

void (*match_frame_hook)(BITMAP* dest) = draw_match_frame_aside;
void (*match_wait_hook)() = nullptr;

// Far above the tick rate the screen would never change again; the stored value is kept.
constexpr int32_t MAX_FRAMESKIP = 10;

int frameskip_value() { return Frameskip < 1 ? 1 : Frameskip > MAX_FRAMESKIP ? MAX_FRAMESKIP : Frameskip; }

int match_clock_step(bool vsync_paced) {
  // clock_ticks climbs from 0 to 60 and the next call closes the second. The timer-paced count is
  // the same at 45 ticks per second, so its game second then lasts longer.
  const bool second_done = vsync_paced ? clock_ticks >= ticks_per_second : clock_ticks > 59;
  if (!second_done) {
    clock_ticks++;
  } else {
    clock_ticks = 0;
    clock_seconds++;
    if (int won = check_match_goals()) return won;
  }
  if (clock_seconds > 59) {
    clock_seconds = 0;
    clock_minutes++;
  }
  // Tested after each tick, not only on a new minute; a limit below 0 is never reached.
  if (clock_minutes == Gametime_Limit) {
    show_time_out_screen();
    end_match_cleanup();
    return 1;
  }
  return 0;
}

int run_match_tick(bool vsync_paced) {
  // Must leave at once: the match's bitmaps and pictures are already released.
  if (poll_input_and_pause_menu() > 0) return 1;
  poll_joystick_controls();
  wake_band_threads();  // the frame's drawing threads, awake by the time the tick is done
  step_world();
  finish_present();  // the last frame went out beside the tick; what follows may draw
  if (!vsync_paced) need_redraw = -1;
  return match_clock_step(vsync_paced);
}

namespace {

int timer_paced_loop() {
  for (;;) {
    // Overdue ticks run back to back, and a frame is drawn only once the logic has caught up with
    // the timer.
    if (logic_ticks < timer_ticks.load(std::memory_order_relaxed)) {
      if (int end = run_match_tick(false)) return end;
      continue;
    }
    if (need_redraw && logic_ticks % frameskip_value() == 0) {
      match_frame_hook(platform.draw_target());
      need_redraw = 0;
    } else if (match_wait_hook) {
      match_wait_hook();
    }
  }
}

int vsync_paced_loop() {
  for (;;) {
    if (int end = run_match_tick(true)) return end;
    // With a frameskip of 3 only ticks divisible by 3 are drawn; the others wait for the retrace,
    // which keeps the pace.
    if (logic_ticks % frameskip_value() == 0)
      match_frame_hook(platform.draw_target());
    else
      platform.wait_retrace();
  }
}

}  // namespace

int play_match() {
  const int end = VSync ? vsync_paced_loop() : timer_paced_loop();
  return end > 0 ? 1 : end;
}

int run_match() {
  if (!setup_match()) return 2;
  return play_match();
}
