// The front end: main menu, object settings, credits, selection, statistics and the pictures.
#pragma once
#include "frontend/craft_selection.h"
#include "frontend/credits.h"
#include "frontend/main_menu.h"
#include "frontend/object_settings.h"
#include "frontend/pictures.h"
#include "frontend/statistics.h"
