// Clouds in three sizes, the rain drop and the storm band (tiled, so it wraps seamlessly).
#include <cmath>

#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

namespace {

// Value noise that repeats every `period` cells along x.
float periodic_noise(float x, float y, int period, uint32_t seed) {
  auto h = [&](int xi, int yi) {
    xi = ((xi % period) + period) % period;
    return noise2(float(xi), float(yi), seed);  // integer points give the lattice values
  };
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = h(xi, yi), b = h(xi + 1, yi), c = h(xi, yi + 1), d = h(xi + 1, yi + 1);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

Image cloud(int w, int h, uint32_t seed) {
  Image img(w, h);
  Rng rng(seed);
  // a flat base with heaped tops: a row of puffs, bigger in the middle
  struct Puff { float x, y, r; };
  std::vector<Puff> puffs;
  int n = 5 + w / 40;
  for (int i = 0; i < n; i++) {
    float t = (i + 0.5f) / n;
    float r = h * (0.22f + 0.26f * std::sin(t * 3.14159f)) * rng.range(0.85f, 1.1f);
    puffs.push_back({w * (0.1f + 0.8f * t) + rng.range(-4, 4), h * 0.92f - r * rng.range(0.8f, 1.1f), r});
  }
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float f = -1;
      for (const Puff& p : puffs) f = std::max(f, 1 - std::hypot(x - p.x, (y - p.y) * 1.1f) / p.r);
      f += (noise2(x * 0.08f, y * 0.08f, seed) - 0.5f) * 0.3f;
      if (y > h * 0.9f) f -= (y - h * 0.9f) / (h * 0.1f);
      if (f <= 0) continue;
      if (f < 0.12f && !ordered_keep(x, y, f / 0.12f)) continue;  // soft rim
      float light = 1.0f - float(y) / h * 0.45f + (noise2(x * 0.15f, y * 0.15f, seed + 1) - 0.5f) * 0.12f;
      img.set(x, y, safe(mix_safe(rgb(150, 160, 176), rgb(252, 252, 255), std::clamp(light * (0.7f + f), 0.0f, 1.0f))));
    }
  return img;
}

}  // namespace

void draw_weather(std::vector<Image>& out) {
  out[72] = cloud(280, 140, 72);
  out[73] = cloud(180, 90, 73);
  out[74] = cloud(100, 50, 74);
  // rain drop: a thin streak slanting as it falls (16 px down, 8 px left per tick)
  {
    Image img(5, 12);
    for (int y = 0; y < 12; y++) {
      int x = 4 - y * 4 / 11;
      img.set(x, y, y < 3 ? rgb(150, 170, 200) : rgb(190, 210, 235));
    }
    out[266] = img;
  }
  // storm band: a dark, ragged cloud bank that repeats every 256 px
  {
    const int W = 256, H = 64;
    Image img(W, H);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        float n = periodic_noise(x / 16.0f, y / 10.0f, W / 16, 267) * 0.6f +
                  periodic_noise(x / 8.0f, y / 6.0f, W / 8, 269) * 0.4f;
        float edge = 1 - std::fabs(y - H * 0.5f) / (H * 0.5f);  // thick in the middle
        float f = edge * 1.4f + (n - 0.5f) * 1.1f - 0.35f;
        if (f <= 0) continue;
        if (f < 0.15f && !ordered_keep(x, y, f / 0.15f)) continue;
        float k = std::clamp(0.3f + 0.5f * (1 - float(y) / H) + (n - 0.5f) * 0.4f, 0.0f, 1.0f);
        img.set(x, y, safe(mix_safe(rgb(36, 38, 46), rgb(110, 112, 126), k)));
      }
    out[267] = img;
  }
}

}  // namespace spr
