// Layer 5 of 8, ui (beside render, neither includes the other): includes only platform, services, catalogue and world.
// The interface toolkit: menu widgets, panel boxes, transitions and the keyboard dialog kit.
#pragma once
#include "ui/boxes.h"
#include "ui/file_selector.h"
#include "ui/menu.h"
#include "ui/transition.h"
