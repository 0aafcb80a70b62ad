// The jets of generations 3 to 5, drawn from their side profiles.
#pragma once
#include "sprites/layout.h"
#include "raster/raster.h"

namespace spr {

bool draws_jet(const CraftRow& row);
void draw_jet(gen::Image& img, const CraftRow& row, int frame);

}  // namespace spr
