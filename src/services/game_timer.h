// The game timer: the counter the match loop (and the intro) paces itself by, advanced on the
// library's timer thread.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> timer_ticks;

// One tick of timer_ticks; installed at the match rate, or 10 a second during the intro.
void game_timer_tick();
