// The simulated world of a match: units, projectiles, effects, weather, the computer pilots.
#pragma once
#include "world/ai.h"
#include "world/effects.h"
#include "world/geometry.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/unit.h"
#include "world/unit_update.h"
#include "world/weather.h"
