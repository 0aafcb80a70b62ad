// The raster toolkit's float colours, hashing, noise and random source. The wrapping noise lets
// level tiles and panoramas join without seams; the random source and noise2 give the sprites
// the same bytes on every run.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gen/content.h"

namespace gen::raster {

struct Rgb {
  float r = 0, g = 0, b = 0;
  Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
};

inline Rgb mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Packs a colour; never one that a 15- or 16-bit screen would turn into the transparent magenta.
inline uint32_t pack(Rgb c) {
  int r = std::clamp(int(std::lround(c.r)), 0, 255), g = std::clamp(int(std::lround(c.g)), 0, 255),
      b = std::clamp(int(std::lround(c.b)), 0, 255);
  if (r >= 248 && g < 8 && b >= 248) g = 8;
  return rgb(r, g, b);
}

inline uint32_t hash3(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

inline float lattice(int x, int y, uint32_t seed) { return float(hash3(uint32_t(x), uint32_t(y), seed) & 0xFFFF) / 65535.f; }

// Value noise in 0..1 on a lattice of unit cells, wrapping every px cells across and py cells
// down (0: no wrap).
inline float value_noise(float x, float y, uint32_t seed, int px = 0, int py = 0) {
  float fx = std::floor(x), fy = std::floor(y);
  int x0 = int(fx), y0 = int(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  int xa = wrap(x0, px), xb = wrap(x0 + 1, px), ya = wrap(y0, py), yb = wrap(y0 + 1, py);
  float a = lattice(xa, ya, seed), b = lattice(xb, ya, seed), c = lattice(xa, yb, seed), d = lattice(xb, yb, seed);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// Noise over a 32 x 32 tile that repeats with the tile: `cells` lattice cells across it.
inline float tile_noise(float x, float y, uint32_t seed, int cells) {
  float k = cells / 32.f;
  return value_noise(x * k, y * k, seed, cells, cells);
}

// Fractal noise in about 0..1; wraps every `period_x` units across when that is non-zero
// (period_x * 2^octaves must stay an integer per octave, so pass a whole number).
inline float fbm(float x, float y, uint32_t seed, int octaves, int period_x = 0) {
  float sum = 0, amp = 0.5f, norm = 0;
  int p = period_x;
  for (int o = 0; o < octaves; o++) {
    sum += amp * value_noise(x, y, seed + uint32_t(o) * 101u, p, 0);
    norm += amp;
    x *= 2, y *= 2, p *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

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

// Smooth value noise in [0, 1) on its own hash (the sprites' weathering and camouflage); it
// does not wrap.
float noise2(float x, float y, uint32_t seed);

}  // namespace gen::raster
