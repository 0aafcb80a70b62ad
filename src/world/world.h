// Layer 4 of 8, world: includes only platform, services and catalogue.
// The simulated world of a match: units and their tick, projectiles, effects, weather, the
// computer pilots, the level and its tile maps, the world's clock and the players' units, and
// the geometry and sound helpers the rest of the match shares.
#pragma once
#include "world/ai.h"
#include "world/ai_big.h"
#include "world/damage.h"
#include "world/destruction.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/hits.h"
#include "world/level.h"
#include "world/life_cycle.h"
#include "world/match_state.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/tile_map_edit.h"
#include "world/unit.h"
#include "world/unit_update.h"
#include "world/unit_weapons.h"
#include "world/weather.h"
#include "world/world_tick.h"
