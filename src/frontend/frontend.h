// Layer 7 of 8, frontend: includes every layer below it (platform to match).
// The front end: intro, main menu, object settings, credits, selection, weapon information, statistics and the pictures.
#pragma once
#include "frontend/craft_selection.h"
#include "frontend/credits.h"
#include "frontend/intro.h"
#include "frontend/main_menu.h"
#include "frontend/object_settings.h"
#include "frontend/pictures.h"
#include "frontend/statistics.h"
#include "frontend/weapon_info.h"
