// Decorations of the backdrop layer: trees, palms, bushes, cacti, boulders and distant tower
// blocks, drawn with light from the upper left and a touch of haze, since they stand behind.
#include <cmath>
#include <vector>

#include "levels/levels.h"
#include "raster/noise.h"

namespace gen::levels {
namespace {

constexpr float PI = 3.14159265f;

// Haze goes in as each pixel is put, not at the end, so a changed haze affects only what is
// painted afterwards. draw_tile copies these pixels without the level's own haze, which it gives
// to ground alone.
struct Canvas {
  Image img;
  float haze = 0.15f;
  Rgb haze_colour{150, 172, 200};
  // Pixels outside the picture are dropped, so shapes may run over its edges without checks of
  // their own.
  void put(int x, int y, Rgb c) {
    if (img.inside(x, y)) img.set(x, y, pack(mix(c, haze_colour, haze)));
  }
};

// A lit ball of foliage or rock: the colour darkens away from the light.
void ball(Canvas& cv, float cx, float cy, float r, Rgb base, uint32_t seed, float texture = 0.25f) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; y++)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; x++) {
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      float q = dx * dx + dy * dy;
      float edge = 0.85f + 0.3f * value_noise(x * 0.35f, y * 0.35f, seed);
      if (q > edge) continue;
      // The ragged edge can let q pass 1, where the sphere has no height left; the max keeps the
      // root real.
      float dz = std::sqrt(std::max(0.f, 1.f - q));
      // At the centre light is 0.6, a brightness of 0.9; the side away from the light is clamped
      // to 0 and keeps 0.45.
      float light = std::clamp(-0.55f * dx - 0.6f * dy + 0.6f * dz, 0.f, 1.f);
      float t = value_noise(x * 0.5f, y * 0.5f, seed + 1);
      cv.put(x, y, base * (0.45f + 0.75f * light) * (1.f - texture * 0.5f + texture * t));
    }
}

// Lays small overlapping patches along the line, w0 and w1 being half widths at its ends. Later
// patches cover earlier ones, and shading runs from 1.05 at a patch's left to 0.6 at its right.
void bar(Canvas& cv, float x0, float y0, float x1, float y1, float w0, float w1, Rgb c) {
  float len = std::hypot(x1 - x0, y1 - y0);
  // Two steps per pixel leave no gaps; the minimum keeps a bar of no length from dividing by zero.
  int steps = std::max(2, int(len * 2));
  for (int i = 0; i <= steps; i++) {
    float t = float(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, w = w0 + (w1 - w0) * t;
    for (int px = int(x - w); px <= int(x + w); px++)
      for (int py = int(y - w * 0.6f); py <= int(y + w * 0.6f); py++) {
        float side = (px + 0.5f - x) / std::max(w, 0.5f);
        if (std::fabs(side) > 1) continue;
        cv.put(px, py, c * (1.05f - 0.45f * (side + 1) * 0.5f));
      }
  }
}

}  // namespace

// build_level cuts the picture by this same size, so both must agree. Only tower blocks vary in
// size, and their variant must not be negative.
void stamp_size(StampKind kind, int variant, int& w, int& h) {
  static const int towers[][2] = {{3, 8}, {4, 11}, {3, 14}, {5, 7}, {4, 9}, {2, 6}};
  switch (kind) {
    case TREE: w = 3, h = 3; return;
    case PINE: w = 2, h = 5; return;
    case PALM: w = 3, h = 4; return;
    case BUSH: w = 2, h = 1; return;
    case CACTUS: w = 2, h = 2; return;
    case BOULDER: w = 2, h = 1; return;
    default: w = towers[variant % 6][0], h = towers[variant % 6][1]; return;
  }
}

// The result must depend on these three arguments alone, since build_level reuses one picture for
// equal ones. It passes a foot in the lowest tile row: a tree at foot_y 500 starts at tile row 13,
// so foot is 500 - 416 = 84. Pixels left MAGENTA are air.
Image draw_stamp(StampKind kind, int variant, int foot) {
  int tw, th;
  stamp_size(kind, variant, tw, th);
  Canvas cv{Image(tw * TILE, th * TILE, MAGENTA)};
  float W = float(tw * TILE), fy = float(foot);
  uint32_t seed = hash3(kind, uint32_t(variant), 41);
  // A fixed number from 0 to 0.999 for each index, not a running sequence: a new index leaves the
  // other draws unchanged.
  auto rnd = [&](int i) { return float(hash3(seed, uint32_t(i), 3) % 1000) / 1000.f; };
  switch (kind) {
    case TREE: {
      Rgb bark{88, 62, 42}, leaf = variant % 3 == 2 ? Rgb{150, 130, 50} : Rgb{62, 124, 48};
      bar(cv, W / 2, fy + 8, W / 2 + 2, fy - 46, 4.f, 2.5f, bark);
      bar(cv, W / 2 + 1, fy - 30, W / 2 + 16, fy - 50, 2.f, 1.f, bark);
      // Ball centres lie on a flattened ring, at most 28.6 pixels sideways; with the largest
      // radius of 17 the crown stays within its 48-pixel half width.
      for (int i = 0; i < 9; i++) {
        float a = rnd(i) * 2 * PI, rr = 10 + 12 * rnd(i + 20);
        ball(cv, W / 2 + std::cos(a) * rr * 1.3f, fy - 58 + std::sin(a) * rr * 0.7f, 11 + 6 * rnd(i + 40),
             leaf * (0.9f + 0.2f * rnd(i + 60)), seed + uint32_t(i));
      }
      break;
    }
    case PINE: {
      Rgb bark{80, 56, 40}, needle{40, 92, 56};
      bar(cv, W / 2, fy + 8, W / 2, fy - 100, 3.f, 1.f, bark);
      // Tiers go from the bottom up, 30 rows tall but only 19 apart, so each covers the tip of the
      // one below. The last tip is at foot - 120, inside the five-tile picture.
      for (int t = 0; t < 5; t++) {
        float base = fy - 14 - t * 19, half = 26 - t * 4.5f, top = base - 30;
        for (int y = int(top); y <= int(base); y++) {
          float k = (y - top) / (base - top), hw = half * k * (0.9f + 0.2f * value_noise(y * 0.5f, t, seed));
          for (int x = int(W / 2 - hw); x <= int(W / 2 + hw); x++) {
            float side = (x + 0.5f - W / 2) / std::max(hw, 1.f);
            float light = 1.05f - 0.4f * (side + 1) * 0.5f - 0.25f * (1 - k);
            cv.put(x, y, needle * light * (0.85f + 0.3f * value_noise(x * 0.6f, y * 0.6f, seed + 5)));
          }
        }
      }
      break;
    }
    case PALM: {
      Rgb bark{140, 110, 72}, frond{56, 130, 52};
      float bend = variant % 2 ? 1.f : -1.f, topx = W / 2 + bend * 18, topy = fy - 96;
      float px = W / 2, py = fy + 8;
      for (int i = 1; i <= 12; i++) {
        // The squared t lets the trunk leave the ground upright and lean more towards the top; at
        // t = 1 it meets the crown point exactly.
        float t = i / 12.f, x = W / 2 + bend * 18 * t * t, y = fy + 8 - (fy + 8 - topy) * t;
        bar(cv, px, py, x, y, 4.f - 1.5f * t, 4.f - 1.5f * t, bark * (i % 2 ? 1.f : 0.82f));
        px = x, py = y;
      }
      for (int f = 0; f < 7; f++) {
        // Seven fronds fan over the upper half circle, 30 degrees apart, as y grows downwards.
        float a = -PI + f * PI / 6 + 0.2f * (rnd(f) - 0.5f);
        float len = 30 + 8 * rnd(f + 10);
        float lx = topx, ly = topy;
        for (int s = 1; s <= 10; s++) {
          // The squared term is the droop: a level frond ends 14 pixels below the crown.
          float t = s / 10.f, x = topx + std::cos(a) * len * t, y = topy + std::sin(a) * len * t * 0.5f + 14 * t * t;
          bar(cv, lx, ly, x, y, 2.6f * (1 - t) + 0.8f, 2.6f * (1 - t) + 0.6f, frond * (1.1f - 0.4f * t));
          if (s % 2 == 0) bar(cv, x, y, x + std::cos(a + 1.2f) * 5, y + 6, 1.f, 0.5f, frond * 0.8f);
          lx = x, ly = y;
        }
      }
      ball(cv, topx, topy + 3, 4, Rgb{110, 80, 40}, seed + 9);
      break;
    }
    case BUSH:
      for (int i = 0; i < 5; i++)
        ball(cv, 14 + i * 9 + 4 * rnd(i), fy - 6 - 5 * rnd(i + 5), 8 + 4 * rnd(i + 9), Rgb{70, 120, 50}, seed + uint32_t(i));
      break;
    case CACTUS: {
      Rgb green{70, 128, 70};
      auto column = [&](float x, float y0, float y1, float r) {
        for (int y = int(y1 - r); y <= int(y0); y++)
          for (int px = int(x - r); px <= int(x + r); px++) {
            // Below y1 only dx counts, giving straight sides; above it dy joins in and rounds the
            // cap.
            float dx = (px + 0.5f - x) / r, dy = y < y1 ? (y - y1) / r : 0.f;
            if (dx * dx + dy * dy > 1) continue;
            float light = 1.0f - 0.5f * (dx + 1) * 0.5f;
            bool rib = int(std::floor((dx + 1) * 3)) % 2 == 0;
            cv.put(px, y, green * light * (rib ? 1.f : 0.86f));
          }
      };
      column(W / 2, fy + 6, fy - 50, 5.5f);
      column(W / 2 - 13, fy - 18, fy - 36, 3.5f);
      bar(cv, W / 2 - 13, fy - 18, W / 2, fy - 18, 3.f, 3.f, green);
      column(W / 2 + 12, fy - 26, fy - 42, 3.5f);
      bar(cv, W / 2, fy - 26, W / 2 + 12, fy - 26, 3.f, 3.f, green * 0.85f);
      break;
    }
    case BOULDER: {  // variants 2 and 3 are blocks of red sandstone
      bool red = variant >= 2;
      ball(cv, W / 2, fy - 4, 13, red ? Rgb{172, 98, 66} : Rgb{128, 124, 118}, seed, 0.5f);
      ball(cv, W / 2 + 15, fy + 1, 8, red ? Rgb{156, 88, 60} : Rgb{118, 114, 110}, seed + 3, 0.5f);
      break;
    }
    default: {  // a distant tower block: windows lit at random, a roof with a mast
      // Must be set before the first put.
      cv.haze = 0.5f;
      float H = float(th * TILE);
      int roof = 6 + int(rnd(1) * 10);
      Rgb body = mix(Rgb{70, 78, 96}, Rgb{120, 110, 104}, rnd(2));
      for (int y = roof; y < th * TILE; y++)
        for (int x = 2; x < tw * TILE - 2; x++) {
          Rgb c = body * (x < 5 ? 1.2f : x > tw * TILE - 6 ? 0.75f : 1.f);
          // Windows are 5 x 6 pixels on a 10 x 12 grid. Left of or above the grid these remainders
          // can be negative and would pass the size tests, so the condition below checks x and y
          // as well.
          int wx = (x - 6) % 10, wy = (y - roof - 8) % 12;
          if (x >= 6 && x < tw * TILE - 6 && y >= roof + 8 && wx < 5 && wy < 6) {
            // Hashing the window's grid position, not the pixel, gives a whole window one state;
            // about one in four is lit.
            bool lit = hash3(uint32_t((x - 6) / 10), uint32_t((y - roof - 8) / 12), seed) % 4 == 0;
            c = lit ? Rgb{240, 210, 140} : Rgb{40, 48, 66};
          }
          if (y < roof + 3) c = body * 1.3f;
          cv.put(x, y, c);
        }
      if (rnd(3) > 0.4f) bar(cv, W * 0.6f, float(roof), W * 0.6f, float(roof) - 40 * rnd(4) - 10, 1.f, 0.6f, Rgb{60, 60, 64});
      (void)H;
      break;
    }
  }
  return cv.img;
}

}  // namespace gen::levels
