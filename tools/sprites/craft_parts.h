// The craft drawing split by family: the monoplanes of generations 2 to 5 have their own file.
#pragma once
#include "sprites/layout.h"
#include "raster/raster.h"

namespace spr {

bool draws_monoplane(const CraftRow& row);
void draw_monoplane(gen::Image& img, const CraftRow& row, int frame);

}  // namespace spr
