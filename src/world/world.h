// The world of a match: the units and their tick, and the geometry and sound helpers the
// rest of the match shares.
#pragma once
#include "world/ai_big.h"
#include "world/geometry.h"
#include "world/sound.h"
#include "world/unit.h"
#include "world/unit_update.h"
