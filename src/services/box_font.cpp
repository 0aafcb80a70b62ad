/*
 * Defines the shared font pointer, null until other code sets it.
 */
#include "services/box_font.h"

FONT* box_font = nullptr;
