// Layer 6 of 8, match: includes every layer below it (platform to render and ui).
// The match: set-up, the loop, input and bindings, pause and end.
#pragma once
#include "match/goals.h"
#include "match/bindings_screen.h"
#include "match/input.h"
#include "match/match_loop.h"
#include "match/pause.h"
#include "match/setup.h"
