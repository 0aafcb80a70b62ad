// Layer 8 of 8, app: the top; includes any layer.
// Program entry, start-up order and the one way out.
#pragma once
#include "app/startup.h"
#include "services/exit.h"
#include "services/resources.h"
