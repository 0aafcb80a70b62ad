// Drawing of the match: the frame, the views and their camera, the objects of the world.
#pragma once
#include "render/hud.h"
#include "render/radar.h"
#include "render/view.h"
#include "render/world_draw.h"
