// Layer 5 of 8, render (beside ui, neither includes the other): includes only platform, services, catalogue and world.
// Drawing of the match: the frame, the views and their camera, the objects of the world.
#pragma once
#include "render/background.h"
#include "render/hud.h"
#include "render/radar.h"
#include "render/render_data.h"
#include "render/view.h"
#include "render/view_state.h"
#include "render/world_draw.h"
