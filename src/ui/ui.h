// The interface toolkit: menu widgets, panel boxes, drawing effects, transitions and the
// keyboard dialog kit.
#pragma once
#include "ui/boxes.h"
#include "platform/draw_effects.h"
#include "ui/file_selector.h"
#include "ui/menu.h"
#include "ui/transition.h"
