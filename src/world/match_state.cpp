/*
 * Defines the shared match globals with the values they hold at program start.
 */
#include "world/match_state.h"

int32_t logic_ticks = 0;
int32_t ticks_per_second = 60;
int32_t clock_ticks = 0;
int32_t clock_seconds = 0;
int32_t clock_minutes = 0;
int32_t need_redraw = -1;
unit* player1_unit = nullptr;
unit* player2_unit = nullptr;
int32_t split_screen = 0;
