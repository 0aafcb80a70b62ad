// Colours of the sides and eras, and the national markings painted on craft.
#pragma once
#include "sprites/layout.h"
#include "raster/noise.h"
#include "raster/raster.h"

namespace spr {

using gen::Image;
using gen::MAGENTA;
using namespace gen::raster;

struct Scheme {
  uint32_t upper, lower, camo;  // camo == upper: plain finish
  uint32_t accent;              // nose bands, stripes
  float camo_scale = 0.0f;      // 0: no camouflage pattern
};

Scheme scheme_for(int generation, Side side, uint32_t variant);

// National marking centred at (cx, cy), radius r, painted only over solid pixels.
void marking(Image& img, float cx, float cy, float r, int generation, Side side);
// Rudder or tail stripes of the side (generation 1 and 2 style), over a band of the fin.
void tail_flash(Image& img, float x0, float y0, float x1, float y1, int generation, Side side);

}  // namespace spr
