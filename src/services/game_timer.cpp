/*
 * Counts ticks atomically, because the timer thread advances the counter others read.
 */
#include "services/game_timer.h"

std::atomic<int32_t> timer_ticks{0};

void game_timer_tick() { timer_ticks.fetch_add(1, std::memory_order_relaxed); }
