// The match globals that the rest of the match reads: tick counters, the clock, the redraw
// flag, the two players' units and the split-screen flag.
#pragma once
#include <atomic>
#include <cstdint>

#include "services/game_timer.h"  // timer_ticks

struct unit;

extern int32_t logic_ticks;
extern int32_t ticks_per_second;          // 60, or 45 at half speed
extern int32_t clock_ticks;
extern int32_t clock_seconds;
extern int32_t clock_minutes;
extern int32_t need_redraw;  // -1 at program start
extern unit* player1_unit;
extern unit* player2_unit;
extern int32_t split_screen;  // 1: two views

