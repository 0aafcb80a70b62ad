// The match: set-up, levels and tile maps, the loop and its clock, input, pause and end.
#pragma once
#include "match/goals.h"
#include "match/bindings_screen.h"
#include "match/input.h"
#include "world/level.h"
#include "match/match_loop.h"
#include "world/match_state.h"
#include "match/pause.h"
#include "match/setup.h"
