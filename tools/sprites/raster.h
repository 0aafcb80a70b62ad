// Small drawing kit for the sprite pictures: hard-edged fills (no blending into the transparent
// magenta, which would leave a visible fringe), shading and a deterministic random source.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "gen/content.h"

namespace spr {

using gen::Image;
using gen::MAGENTA;

struct P {
  float x, y;
};
using Poly = std::vector<P>;

// Deterministic generator, so two runs give the same bytes.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }  // [0, 1)
  float range(float a, float b) { return a + (b - a) * unit(); }
  int irange(int a, int b) { return a + int(next() % uint32_t(b - a + 1)); }  // [a, b]
};

uint32_t rgbf(float r, float g, float b);
int red(uint32_t c);
int green(uint32_t c);
int blue(uint32_t c);
uint32_t shade(uint32_t c, float k);              // brightness times k
uint32_t mix(uint32_t a, uint32_t b, float t);    // a..b
// Keeps a colour clear of the two key colours: no pixel may read as (or near) magenta or cyan.
uint32_t safe(uint32_t c);
bool solid(const Image& img, int x, int y);

// Pixel-centre sampling: a pixel is set when its centre lies inside the shape.
using Shader = std::function<uint32_t(int x, int y)>;
void fill_poly(Image& img, const Poly& p, uint32_t c);
void fill_poly(Image& img, const Poly& p, const Shader& f);
void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c);
void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, const Shader& f);
void fill_rect(Image& img, float x0, float y0, float x1, float y1, uint32_t c);
void fill_rect(Image& img, float x0, float y0, float x1, float y1, const Shader& f);
void line(Image& img, float x0, float y0, float x1, float y1, uint32_t c, float width = 1.0f);
void put(Image& img, int x, int y, uint32_t c);
// Only over pixels already solid (for detail painted on a body).
void paint_poly(Image& img, const Poly& p, uint32_t c);
void paint_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c);
void paint_line(Image& img, float x0, float y0, float x1, float y1, uint32_t c);

// Darkens solid pixels that touch transparency: a crisp outline that reads on any sky.
void outline(Image& img, float k = 0.55f);
// Lights edges facing (-dx, -dy) and darkens the opposite ones: cheap relief.
void bevel(Image& img, int dx, int dy, float hi = 1.18f, float lo = 0.78f);
// Turns every solid pixel brighter/darker by a smooth noise field (weathering, camouflage).
float noise2(float x, float y, uint32_t seed);  // smooth value noise in [0, 1)
// Dithered fade: drops solid pixels with an ordered pattern so a masked picture looks thinner.
void fade(Image& img, float keep);
bool ordered_keep(int x, int y, float keep);

Image mirror_x(const Image& img);
// Pastes src over dst at (ox, oy), skipping transparent pixels.
void blit(Image& dst, const Image& src, int ox, int oy);
// Ensures no transparent pixel keeps any colour other than exact magenta, and no solid one is
// near a key colour.
void clean(Image& img);

}  // namespace spr
