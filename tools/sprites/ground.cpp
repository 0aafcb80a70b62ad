// Buildings, defences, radars, airstrips and the two warships. Ground objects stand with their
// bottom 13 rows below the ground line, so those rows are left clear; turret pivots and runway
// surfaces sit on solid pixels.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

namespace {

// Shared by footing, ground_y and wreck_of, which must agree on where the ground line runs. A
// picture drawn with them has to be taller than this.
constexpr int FOOT = 13;

const uint32_t CONCRETE = rgb(150, 148, 140), SANDBAG = rgb(170, 150, 104);
const uint32_t WOOD = rgb(132, 96, 60), DARK = rgb(34, 34, 36), GLASS = rgb(120, 170, 200), STEEL = rgb(110, 118, 120);

// Brightness swings by `amount` to either side of 1, taking noise2 as 0 to 1; a larger `scale`
// gives a finer grain. The capture is by value, so the returned shader stays valid after the call.
Shader noisy(uint32_t c, uint32_t seed, float amount = 0.12f, float scale = 0.5f) {
  return [=](int x, int y) { return shade(c, 1.0f - amount + 2 * amount * noise2(x * scale, y * scale, seed)); };
}

// The rows under the ground line stay clear: whatever ground the object stands on (the bases'
// concrete slab, sand, rock) shows through, and what reaches below the line (a dome's lower
// half, wheels) is cut off at it.
Image bury_footing(Image img) {
  for (int y = std::max(0, img.h - FOOT); y < img.h; y++)
    for (int x = 0; x < img.w; x++) img.set(x, y, MAGENTA);
  return img;
}

int ground_y(const Image& img) { return img.h - FOOT; }

// Panes are 3 wide, and one that would cross x1 is left out, so a strip that is too narrow simply
// gets none. The left strip of a 90 wide hangar runs from 3 to 15.2 and holds two, at 3 and 8.
void windows(Image& img, float x0, float x1, float y, float h, float step, uint32_t c) {
  for (float x = x0; x + 3 <= x1; x += step) fill_box(img, x, y, x + 3, y + h, c);
}

Image hangar(int w, int h, int era, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  uint32_t wall = era <= 2 ? rgb(120, 110, 84) : era == 3 ? rgb(136, 140, 132) : rgb(118, 126, 116);
  uint32_t roof = era <= 2 ? rgb(96, 70, 50) : era == 3 ? rgb(150, 156, 150) : rgb(90, 98, 90);
  if (era <= 3) {
    // arched roof over low walls
    const float eave = gy - gy * 0.45f;
    fill_box(img, 1, eave, float(w - 1), float(gy), noisy(wall, seed));
    // the arch only above the eaves, so the walls keep their straight sides
    Image roof_img(w, h);
    fill_ellipse(roof_img, w * 0.5f, eave + 1, w * 0.5f - 1, gy * 0.55f, [&](int x, int y) {
      return shade(roof, 1.15f - 0.5f * float(y) / gy - 0.05f * float((x / 4) % 2));
    });
    for (int y = 0; y <= int(eave); y++)
      for (int x = 0; x < w; x++)
        if (opaque(roof_img, x, y)) img.set(x, y, roof_img.get(x, y));
  } else {
    fill_poly(img, {{1, float(gy)}, {1, 6}, {w * 0.25f, 2}, {w * 0.75f, 2}, {float(w - 1), 6}, {float(w - 1), float(gy)}}, noisy(wall, seed));
    fill_box(img, 1, 2, float(w - 1), 6, shade(roof, 1.1f));
  }
  // big door with panel lines
  float dx0 = w * 0.18f, dx1 = w * 0.82f, dy = gy - gy * 0.55f;
  fill_box(img, dx0, dy, dx1, float(gy), shade(wall, 0.65f));
  for (float x = dx0 + 4; x < dx1; x += 6) stroke(img, x, dy + 1, x, float(gy - 1), shade(wall, 0.5f), 1);
  fill_box(img, dx0, dy, dx1, dy + 2, shade(wall, 0.45f));
  windows(img, 3, dx0 - 1, gy - 8.0f, 3, 5, GLASS);
  windows(img, dx1 + 2, float(w - 2), gy - 8.0f, 3, 5, GLASS);
  darken_edges(img, 0.7f);
  return img;
}

Image airstrip(int w, int h, bool grass, uint32_t seed) {
  Image img(w, h);
  // the runway surface is the top row: a level slab the full width
  uint32_t top = grass ? rgb(96, 132, 60) : rgb(92, 92, 96);
  // There is no footing here: the slab fills the whole picture, with a four-row surface laid over
  // it. The markings must follow the surface or they would be painted over.
  fill_box(img, 0, 0, float(w), float(h), noisy(grass ? rgb(110, 90, 60) : CONCRETE, seed, 0.1f, 0.6f));
  fill_box(img, 0, 0, float(w), 4, noisy(top, seed + 3, grass ? 0.2f : 0.06f, 0.8f));
  if (!grass) {
    for (int x = 8; x < w - 10; x += 16) fill_box(img, float(x), 1, float(x + 8), 2, rgb(230, 230, 220));  // centre line
    // Seven bars at each end, from x = 4 to 28 and mirrored from the right edge, drawn over the
    // centre line where they meet it.
    for (int x = 4; x < 30; x += 4) fill_box(img, float(x), 1, float(x + 2), 3, rgb(230, 230, 220));       // threshold bars
    for (int x = w - 30; x < w - 4; x += 4) fill_box(img, float(x), 1, float(x + 2), 3, rgb(230, 230, 220));
    for (int x = 0; x < w; x += 24) put(img, x, 0, rgb(250, 220, 90));  // edge lights
  } else {
    for (int x = 2; x < w; x += 3) put(img, x, 1 + (x * 7 % 3), rgb(70, 110, 44));
    for (int x = 0; x < w; x += 40) fill_box(img, float(x), 0, float(x + 3), 2, rgb(236, 236, 226));  // marker boards
  }
  bevel(img, 0, 1, 1.1f, 0.8f);
  return img;
}

Image helipad(int w, int h, int era, uint32_t seed) {
  Image img(w, h);
  fill_box(img, 0, 0, float(w), float(h), noisy(CONCRETE, seed, 0.08f));
  fill_box(img, 0, 0, float(w), 4, noisy(era <= 2 ? rgb(110, 110, 100) : rgb(80, 84, 86), seed + 1, 0.05f));
  // the pad's H, seen edge-on as bars, and the ring edge
  float c = w * 0.5f;
  fill_box(img, c - 8, 1, c - 6, 3, rgb(240, 240, 230));
  fill_box(img, c + 6, 1, c + 8, 3, rgb(240, 240, 230));
  fill_box(img, c - 6, 1.5f, c + 6, 2.5f, rgb(240, 240, 230));
  fill_box(img, 4, 1, 8, 3, rgb(240, 200, 40));
  fill_box(img, float(w - 8), 1, float(w - 4), 3, rgb(240, 200, 40));
  // One lamp on the second pixel from each end of the top row.
  put(img, 1, 0, rgb(255, 80, 60));
  put(img, w - 2, 0, rgb(255, 80, 60));
  bevel(img, 0, 1, 1.1f, 0.8f);
  return img;
}

// Shared base of the single-turret defences: sandbags around a pedestal reaching the top.
Image defence_base(uint32_t seed) {
  Image img(38, 26);
  int gy = ground_y(img);
  fill_box(img, 15, 0, 23, float(gy), noisy(STEEL, seed, 0.08f));  // pedestal up to the pivot (19, 1)
  fill_box(img, 13, 3, 25, 6, shade(STEEL, 0.8f));
  for (int row = 0; row < 3; row++)
    for (int i = 0; i < 6 - row; i++) {
      float x = 2 + row * 3 + i * 6.0f, y = gy - 3.0f - row * 3;
      fill_ellipse(img, x + 3, y + 1.5f, 3.2f, 1.8f, shade(SANDBAG, 0.9f + 0.05f * ((i + row) % 3)));
    }
  darken_edges(img, 0.7f);
  return img;
}

Image gun_emplacement(uint32_t seed) {
  Image img(51, 26);
  int gy = ground_y(img);
  // two gun posts at (4, 11) and (46, 11) behind a low sandbag wall
  for (float x : {4.0f, 46.0f}) fill_box(img, x - 2, 10, x + 3, float(gy), noisy(WOOD, seed, 0.1f));
  for (int row = 0; row < 2; row++)
    for (int i = 0; i < 8; i++) {
      float x = 1 + i * 6.2f + row * 3, y = gy - 3.0f - row * 3;
      fill_ellipse(img, x + 3, y + 1.5f, 3.3f, 1.8f, shade(SANDBAG, 0.88f + 0.06f * ((i + row) % 3)));
    }
  fill_box(img, 20, float(gy - 7), 31, float(gy), noisy(rgb(90, 100, 70), seed + 5));  // ammunition crates
  stroke(img, 20, float(gy - 4), 31, float(gy - 4), shade(rgb(90, 100, 70), 0.6f));
  darken_edges(img, 0.7f);
  return img;
}

Image barracks(int w, int h, int era, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  uint32_t wall = era <= 3 ? rgb(150, 128, 92) : rgb(160, 160, 150);
  float eave = gy - (gy - 2) * 0.6f;
  fill_box(img, 2, eave, float(w - 2), float(gy), noisy(wall, seed));
  if (era <= 3) fill_poly(img, {{0, eave + 1}, {w * 0.5f, 1}, {float(w), eave + 1}}, [&](int, int y) { return shade(rgb(130, 60, 44), 0.8f + 0.02f * y); });
  else fill_box(img, 0, eave - 3, float(w), eave, rgb(90, 90, 88));
  windows(img, 6, float(w - 6), eave + 3, 4, 8, GLASS);
  fill_box(img, w * 0.5f - 3, gy - 8.0f, w * 0.5f + 3, float(gy), shade(wall, 0.5f));
  darken_edges(img, 0.7f);
  return img;
}

Image store(int w, int h, bool tanks, int era, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  if (tanks) {
    // fuel tanks with a pipe run
    for (int i = 0; i < 2; i++) {
      float cx = w * (0.27f + 0.46f * i), r = w * 0.2f;
      fill_box(img, cx - r, 4, cx + r, float(gy), [&](int x, int) { return shade(era <= 3 ? rgb(150, 150, 130) : rgb(200, 200, 196), 1.2f - 0.6f * std::fabs(x - cx) / r); });
      fill_ellipse(img, cx, 4, r, 3, shade(era <= 3 ? rgb(150, 150, 130) : rgb(200, 200, 196), 1.1f));
      fill_box(img, cx - r, 10, cx + r, 12, rgb(180, 50, 40));
    }
    stroke(img, 0, gy - 2.0f, float(w), gy - 2.0f, rgb(70, 70, 70), 2);
  } else {
    uint32_t wall = era <= 3 ? rgb(140, 120, 90) : rgb(130, 136, 130);
    fill_box(img, 1, 5, float(w - 1), float(gy), noisy(wall, seed));
    fill_poly(img, {{0, 6}, {w * 0.5f, 0}, {float(w), 6}}, shade(wall, 0.75f));
    fill_box(img, w * 0.3f, gy - 12.0f, w * 0.7f, float(gy), shade(wall, 0.55f));
    for (float x = w * 0.3f + 3; x < w * 0.7f; x += 4) stroke(img, x, gy - 11.0f, x, gy - 1.0f, shade(wall, 0.45f));
    fill_box(img, 3, gy - 6.0f, 9, float(gy), rgb(100, 84, 54));  // crates
    fill_box(img, float(w - 9), gy - 6.0f, float(w - 3), float(gy), rgb(100, 84, 54));
  }
  darken_edges(img, 0.7f);
  return img;
}

Image tower(int w, int h, int era, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  if (era <= 2) {
    // wooden control tower: stilts and a cabin
    for (float x : {4.0f, float(w - 5)}) stroke(img, x, 14, x + (x < w / 2 ? -2 : 2), float(gy), WOOD, 2);
    stroke(img, 4, 20, float(w - 5), float(gy - 4), shade(WOOD, 0.8f));
    stroke(img, float(w - 5), 20, 4, float(gy - 4), shade(WOOD, 0.8f));
    fill_box(img, 1, 4, float(w - 1), 15, noisy(rgb(150, 120, 80), seed));
    fill_poly(img, {{0, 5}, {w * 0.5f, 0}, {float(w), 5}}, rgb(120, 60, 44));
    windows(img, 3, float(w - 3), 7, 4, 6, GLASS);
    stroke(img, w * 0.5f, 0, w * 0.5f, 0, rgb(255, 255, 255));
  } else {
    fill_box(img, w * 0.25f, 16, w * 0.75f, float(gy), noisy(era == 3 ? rgb(170, 166, 156) : rgb(190, 190, 186), seed));
    windows(img, w * 0.25f + 2, w * 0.75f - 1, 24, 2, 5, shade(GLASS, 0.8f));
    fill_poly(img, {{0, 6}, {float(w), 6}, {w - 3.0f, 16}, {3, 16}}, [&](int, int y) { return shade(GLASS, 0.8f + 0.04f * (y - 6)); });
    fill_box(img, 0, 4, float(w), 7, rgb(90, 90, 90));
    stroke(img, w * 0.5f, 0, w * 0.5f, 4, rgb(60, 60, 60));
    put(img, int(w * 0.5f), 0, rgb(255, 60, 60));
  }
  darken_edges(img, 0.7f);
  return img;
}

Image bunker(int w, int h, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  fill_ellipse(img, w * 0.5f, float(gy), w * 0.5f, float(gy), [&](int x, int y) {
    return shade(rgb(140, 138, 126), 0.75f + 0.45f * (1 - float(y) / gy) - 0.04f * float((x / 6) % 2) + 0.08f * (noise2(x * 0.3f, y * 0.3f, seed) - 0.5f));
  });
  fill_box(img, w * 0.22f, gy - gy * 0.55f, w * 0.78f, float(gy), rgb(60, 62, 60));  // blast door
  for (float x = w * 0.22f + 5; x < w * 0.78f; x += 7) stroke(img, x, gy - gy * 0.55f + 1, x, float(gy - 1), rgb(44, 46, 44));
  darken_edges(img, 0.7f);
  return img;
}

Image radar(int w, int h, int era, bool large, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  float cx = large ? 65 : 9;
  if (large) {
    // control cabins and a lattice mast up to the dish pivot (65, 1)
    fill_box(img, 4, gy - 12.0f, 50, float(gy), noisy(era == 3 ? rgb(110, 120, 90) : rgb(120, 128, 118), seed));
    fill_box(img, 82, gy - 10.0f, float(w - 4), float(gy), noisy(era == 3 ? rgb(110, 120, 90) : rgb(120, 128, 118), seed + 1));
    windows(img, 8, 46, gy - 9.0f, 3, 7, GLASS);
    fill_box(img, 86, gy - 8.0f, 96, float(gy), DARK);
    for (int i = 0; i < 2; i++) stroke(img, cx - 8 + i * 16, float(gy), cx, 2, STEEL, 2);
    for (float y = 6; y < gy; y += 5) stroke(img, cx - 8 * (y / gy), y, cx + 8 * (y / gy), y + 4, shade(STEEL, 0.8f));
    fill_box(img, cx - 2, 0, cx + 2, float(gy - 4), STEEL);
    // cable and generator
    fill_box(img, 100, gy - 16.0f, 112, gy - 10.0f, rgb(90, 96, 80));
  } else {
    // a mast on a small trailer; the dish pivot is (9, 1)
    fill_box(img, 7, 0, 11, float(gy - 5), STEEL);
    for (float y = 4; y < gy - 5; y += 4) stroke(img, 5, y, 13, y + 3, shade(STEEL, 0.75f));
    fill_box(img, 1, gy - 7.0f, 17, gy - 1.0f, noisy(rgb(100, 110, 84), seed));
    fill_ellipse(img, 4, gy - 1.0f, 2, 2, DARK);
    fill_ellipse(img, 14, gy - 1.0f, 2, 2, DARK);
  }
  darken_edges(img, 0.7f);
  return img;
}

Image lookout(int w, int h, uint32_t seed) {
  Image img(w, h);
  int gy = ground_y(img);
  for (float x : {3.0f, float(w - 4)}) stroke(img, x, 12, x, float(gy), WOOD, 2);
  for (float y = 16; y < gy - 4; y += 8) {
    stroke(img, 3, y, float(w - 4), y + 7, shade(WOOD, 0.8f));
    stroke(img, float(w - 4), y, 3, y + 7, shade(WOOD, 0.8f));
  }
  fill_box(img, 0, 6, float(w), 13, noisy(WOOD, seed));
  fill_poly(img, {{0, 6}, {w * 0.5f, 0}, {float(w), 6}}, rgb(100, 70, 44));
  fill_box(img, 2, 8, float(w - 2), 10, DARK);
  darken_edges(img, 0.7f);
  return img;
}

Image avenger(uint32_t seed) {
  Image img(46, 30);
  int gy = ground_y(img);
  uint32_t body = rgb(104, 110, 74);
  // the vehicle, with the launcher pedestal rising to (23, 3)
  fill_poly(img, {{2, float(gy - 3)}, {4, 12}, {16, 11}, {20, 8}, {40, 8}, {44, 13}, {44, float(gy - 3)}}, noisy(body, seed, 0.08f));
  fill_box(img, 20, 2, 27, 9, shade(body, 0.85f));
  fill_box(img, 5, 13, 14, 17, shade(GLASS, 0.85f));
  for (float x : {10.0f, 36.0f}) {
    fill_ellipse(img, x, float(gy - 2), 5, 5, DARK);
    fill_ellipse(img, x, float(gy - 2), 2, 2, rgb(80, 80, 80));
  }
  darken_edges(img, 0.7f);
  return img;
}

// Wrecks: the intact picture broken down to a jagged stump, charred, with rubble at the ground.
Image wreck_of(const Image& src, uint32_t seed) {
  Image img = src;
  // A single stream feeds the cut, beams, rubble and embers in turn, so an extra draw anywhere
  // changes everything after it. The noise depends on the seed alone.
  Rng rng(seed);
  int gy = src.h - FOOT;
  float keep = rng.range(0.35f, 0.55f);
  // broken walls: a ragged line well below the old roof, with a few charred beams standing
  std::vector<int> cut(size_t(img.w));
  for (int x = 0; x < img.w; x++) {
    float n = noise2(x * 0.07f, 0, seed) * 0.8f + noise2(x * 0.3f, 3, seed) * 0.2f;
    // The slow noise shapes the broken skyline and the fast one roughens it. With gy = 31, keep =
    // 0.45 and n = 0.5 the cut falls near row 17 and leaves about 13 rows of wall. The cut is kept
    // per column because the beams start from it.
    cut[size_t(x)] = int(gy - gy * keep * (0.45f + n) + rng.range(-0.7f, 0.7f));
    // Magenta is the clear colour. Clearing never goes past the ground line, so the footing
    // survives.
    for (int y = 0; y < std::min(cut[size_t(x)], gy); y++) img.set(x, y, MAGENTA);
  }
  for (int i = 0; i < img.w / 25; i++) {
    int x = rng.irange(2, img.w - 3), y0 = cut[size_t(x)];
    // Skips columns where the building had nothing at the cut, since a beam there would hang in
    // the air.
    if (y0 >= gy || !opaque(img, x, y0)) continue;
    float top = std::max(1.0f, y0 - rng.range(3, 9.0f));
    stroke(img, float(x), float(y0), x + rng.range(-2, 2), top, rgb(40, 34, 28), 1.5f);
  }
  // Runs after the beams so they are charred along with the walls, and reaches two rows into the
  // footing to avoid a hard edge at the ground. First everything drops to 70% brightness, then
  // soot covers up to 60% of it in patches.
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++)
      if (opaque(img, x, y) && y < gy + 2) {
        float soot = noise2(x * 0.25f, y * 0.25f, seed + 9);
        img.set(x, y, mix_safe(shade(img.get(x, y), 0.7f), rgb(30, 27, 24), soot * 0.6f));
      }
  // rubble heaps along the ground
  for (int i = 0; i < img.w / 6; i++) {
    float x = rng.range(0, float(img.w)), r = rng.range(1.5f, 3.5f);
    fill_ellipse(img, x, gy - r * 0.4f, r * 1.3f, r, shade(rgb(90, 84, 76), rng.range(0.6f, 1.0f)));
  }
  for (int i = 0; i < img.w / 10; i++) {  // embers
    int x = rng.irange(0, img.w - 1), y = rng.irange(gy - 4, gy);
    // Embers only replace drawn pixels, so none glow in empty space.
    if (opaque(img, x, y)) img.set(x, y, rgb(240, 120, 30));
  }
  return img;
}

// Flat pictures (strips, pads) keep their shape: scorched and cratered instead.
Image scorched(const Image& src, uint32_t seed) {
  Image img = src;
  Rng rng(seed);
  // One crater for every 40 pixels of width but at least two: a 340 wide strip gets 8, an 80 wide
  // pad gets 2.
  for (int i = 0; i < std::max(2, img.w / 40); i++) {
    float cx = rng.range(10, img.w - 10.0f), r = rng.range(5, 9);
    for (int y = 0; y < img.h; y++)
      for (int x = 0; x < img.w; x++) {
        // The crater is centred on the top row, and y counts double, so the scorch goes half as
        // deep as it is wide to each side: with r = 8 it reaches 8 pixels sideways and 4 down.
        float d = std::hypot(x - cx, y * 2.0f) / r;
        if (d < 1 && opaque(img, x, y)) img.set(x, y, mix_safe(img.get(x, y), rgb(20, 18, 16), 1 - d * 0.6f));
        // The bite takes at most the top two rows and spares the first and last columns, so the
        // slab beneath stays solid and the picture keeps its full width. It comes after the
        // scorching; the opaque tests then skip the cleared pixels in later craters and in the
        // final darkening.
        if (d < 0.55f && y < 2 && x > 0 && x < img.w - 1) img.set(x, y, MAGENTA);  // bitten edge
      }
  }
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++)
      if (opaque(img, x, y)) img.set(x, y, shade(img.get(x, y), 0.75f));
  return img;
}

// Warships, bow to the right; the bottom `draught` rows lie under the water line. A long hull
// with sheer rising to a raked bow, boot-topping and red below the water, a teak deck, the
// superstructure with bridge tiers, funnels and masts, the four main turrets on the deck and a
// mount at every listed turret point. Bismarck wears her Baltic stripes, Hood Home Fleet grey.
Image warship(int w, int h, int draught, bool hood, const std::vector<Anchor>& turrets, int index, uint32_t seed) {
  Image img(w, h);
  const uint32_t hull = hood ? rgb(122, 128, 136) : rgb(156, 160, 164);
  const uint32_t upper = hood ? rgb(146, 150, 156) : rgb(176, 178, 180);
  const uint32_t teak = rgb(168, 142, 104), red = rgb(128, 46, 38), boot = rgb(36, 36, 40);
  const float water = float(h - draught);
  // the deck line: level aft and amidships, rising toward the bow
  auto deck = [&](float x) {
    // Smaller y is higher. The sheer starts at 0.62 of the length and grows with the square of the
    // distance, so halfway to the end it has risen 3.25 of its 13 pixels. The stern lifts by up to
    // 2 pixels at x = 6.
    float base = hood ? 106.0f : 104.0f;
    float t = std::clamp((x - w * 0.62f) / (w * 0.38f), 0.0f, 1.0f);
    return base - 13.0f * t * t - (x < 30 ? (30 - x) * 0.08f : 0.0f);
  };
  Poly body;
  // The outline has to run in one direction: along the deck to the bow, down the stem, back along
  // the keel and up the stern. Points out of order would make the polygon cross itself.
  for (float x = 6; x <= w - 6; x += 8) body.push_back({x, deck(x)});
  body.push_back({float(w - 4), deck(float(w - 4)) - 1});  // the bow's tip
  body.push_back({float(w - 30), water + 2});              // raked stem to the forefoot
  body.push_back({float(w - 48), float(h - 1)});
  body.push_back({40, float(h - 1)});
  body.push_back({16, water});                             // the rounded stern
  body.push_back({6, deck(6) + 8});
  fill_poly(img, body, [&](int x, int y) {
    // The bands are tested from the bottom up, so each test can rely on those before it. With the
    // water at row 120, rows from 121 are red, 117 to 120 boot-topping, 108 to 116 the darker
    // belt, and above that plain hull shading that darkens downward from the deck.
    if (y >= water + 1) return shade(red, 0.9f + 0.12f * noise2(x * 0.2f, y * 0.2f, seed));
    if (y >= water - 3) return boot;
    float k = 1.06f - 0.12f * (y - deck(float(x))) / (water - deck(float(x)));
    if (y > water - 13) k *= 0.93f;  // the armour belt
    return shade(hull, k * (0.97f + 0.05f * noise2(x * 0.05f, y * 0.3f, seed + 1)));
  });
  if (!hood) {
    // Baltic stripes fore and aft: dark and white bands, slanted, over the hull side
    for (auto [x0, x1] : {std::pair{30.0f, 120.0f}, std::pair{float(w - 120), float(w - 26)}})
      for (int y = 0; y < int(water) - 3; y++)
        for (int x = int(x0); x < int(x1); x++) {
          // Recolours hull pixels only, starting a row below the deck line; the loop above stops
          // before the boot-topping.
          if (!opaque(img, x, y) || y < deck(float(x)) + 1) continue;
          // Bands are 11 pixels wide, and the y term slants them. In row 110, x = 40 gives band 9,
          // which is white, and x = 50 gives band 10, which is dark.
          int band = int(std::floor((x + y * 0.6f) / 11.0f));
          img.set(x, y, band % 2 ? shade(rgb(232, 232, 228), 0.98f) : rgb(70, 72, 78));
        }
  }
  // deck planking and a sheer strake
  for (int x = 6; x < w - 4; x++) {
    int y = int(deck(float(x)));
    // Three rows of teak follow the deck curve, the first one lit, with a darker seam every ninth
    // column. They are drawn after the stripes so the paint does not run onto the deck.
    for (int d = 0; d < 3; d++)
      if (opaque(img, x, y + d)) img.set(x, y + d, shade(teak, (d == 0 ? 1.1f : 0.9f) * (x % 9 == 0 ? 0.85f : 1.0f)));
    if (opaque(img, x, y + 3)) img.set(x, y + 3, shade(hull, 0.7f));
  }
  // portholes in runs
  for (int x = 36; x < w - 60; x += 7)
    if (hash3(uint32_t(x / 35), seed, 2) % 3 && opaque(img, x, int(deck(float(x))) + 8))
      put(img, x, int(deck(float(x))) + 8, rgb(40, 40, 44));
  // One tier of superstructure: it darkens downward and has a bright upper and a dark lower edge,
  // so stacked tiers stay distinct. `k` sets the overall brightness, and `s` shifts the seams that
  // fall every 23 columns so they do not line up between tiers.
  auto block = [&](float x0, float x1, float top, float bottom, float k, uint32_t s) {
    fill_box(img, x0, top, x1, bottom, [&](int x, int y) {
      float f = k * (1.08f - 0.12f * (y - top) / std::max(1.0f, bottom - top));
      if ((x + int(s)) % 23 == 0) f *= 0.9f;
      return shade(upper, f);
    });
    stroke(img, x0, top, x1, top, shade(upper, 1.25f));
    stroke(img, x0, bottom - 1, x1, bottom - 1, shade(upper, 0.7f));
  };
  auto funnel = [&](float x, float wd, float top) {
    // The foot is 12 rows above the deck. For both ships that is two rows below the top of the
    // long lowest block, so the funnel joins it without a gap, provided that block is drawn first.
    fill_poly(img, {{x, deck(x) - 12}, {x + 4, top}, {x + wd + 4, top}, {x + wd, deck(x) - 12}},
              [&](int xx, int) { return shade(upper, 1.1f - 0.25f * (xx - x) / wd); });
    fill_poly(img, {{x + 4, top}, {x + wd + 4, top}, {x + wd + 5, top + 4}, {x + 4.6f, top + 4}}, rgb(40, 40, 42));
  };
  auto mast = [&](float x, float top, float bottom) {
    stroke(img, x, bottom, x, top, rgb(60, 60, 64), 2);
    stroke(img, x - 7, top + 10, x + 7, top + 10, rgb(60, 60, 64));
  };
  auto turret = [&](float x, bool fore, bool raised) {
    float base = deck(x) - (raised ? 7.0f : 0.0f);
    if (raised) fill_box(img, x - 9, base, x + 9, deck(x), shade(upper, 0.85f));  // barbette
    // `dir` mirrors the house and barrels along the hull: fore turrets point toward the bow, the
    // others toward the stern.
    float dir = fore ? 1.0f : -1.0f;
    fill_poly(img, {{x - 15 * dir, base}, {x - 14 * dir, base - 8}, {x + 8 * dir, base - 8}, {x + 15 * dir, base - 3}, {x + 15 * dir, base}},
              [&](int, int y) { return shade(upper, 1.12f - 0.025f * (y - base + 8)); });
    stroke(img, x + 15 * dir, base - 5, x + 40 * dir, base - 6, rgb(70, 72, 76), 2);  // the guns, trained on the beam
    stroke(img, x + 15 * dir, base - 2.5f, x + 40 * dir, base - 3.5f, rgb(70, 72, 76), 1.5f);
  };
  if (hood) {
    // Tiers are stacked from the bottom up. Those resting on another mostly reach one row into it,
    // which hides the seam, and they get lighter with height.
    block(180, 500, 92, deck(340), 1.0f, seed);
    block(380, 470, 80, 93, 1.04f, seed + 1);
    block(400, 452, 64, 81, 1.08f, seed + 2);   // bridge
    fill_box(img, 404, 68, 448, 70, rgb(40, 48, 60));
    block(418, 440, 44, 64, 1.1f, seed + 3);    // spotting top on the tripod
    funnel(280, 24, 46);
    funnel(326, 24, 48);
    mast(430, 6, 44);
    mast(240, 24, 92);
    stroke(img, 430, 8, 240, 26, rgb(80, 80, 84));
    // The inner turret of each pair is raised so its guns pass over the outer one. The barrels of
    // the turret at 156 reach back to 116, 13 rows above the deck at their tips, while the house
    // at 112 is only 8 high.
    for (auto [x, fore, raised] : {std::tuple{112.0f, false, false}, {156.0f, false, true}, {546.0f, true, true}, {587.0f, true, false}})
      turret(x, fore, raised);
  } else {
    block(200, 500, 90, deck(350), 1.0f, seed);
    block(250, 332, 78, 91, 1.02f, seed + 1);   // after superstructure
    block(380, 480, 74, 91, 1.04f, seed + 2);
    block(404, 462, 60, 75, 1.08f, seed + 3);   // bridge and conning tower
    fill_box(img, 408, 64, 458, 66, rgb(40, 48, 60));
    block(420, 446, 46, 61, 1.1f, seed + 4);    // foretop
    fill_box(img, 410, 48, 456, 51, shade(upper, 0.8f));  // the rangefinder arms
    funnel(346, 36, 44);
    mast(432, 6, 46);
    mast(300, 26, 78);
    // The wire is fixed two rows below each mast top, so it has to move along with the mast
    // coordinates above.
    stroke(img, 432, 8, 300, 28, rgb(80, 80, 84));
    for (auto [x, fore, raised] : {std::tuple{124.0f, false, false}, {173.0f, false, true}, {517.0f, true, true}, {566.0f, true, false}})
      turret(x, fore, raised);
    // the eagle's boats and cranes amidships
    for (float x : {220.0f, 480.0f}) fill_ellipse(img, x, 88, 9, 2.4f, rgb(200, 196, 184));
  }
  // mounts at every listed turret point: a gun house with a lit top
  for (const Anchor& a : turrets)
    if (a.index == index) {
      // The list holds points for more than one picture, hence the index test. The mounts come
      // after the whole ship so nothing covers them, and the box extends 5 pixels sideways and 3
      // rows up and down, so the pivot lies on solid pixels.
      fill_box(img, a.x - 5.0f, a.y - 3.0f, a.x + 5.0f, a.y + 3.0f, shade(upper, 0.82f));
      fill_box(img, a.x - 5.0f, a.y - 3.0f, a.x + 5.0f, a.y - 2.0f, shade(upper, 1.2f));
      put(img, a.x, a.y, shade(upper, 0.6f));
    }
  darken_edges(img, 0.7f);
  return img;
}

}  // namespace

void draw_ground(std::vector<Image>& out) {
  auto pair = [&](int i, Image intact, bool flat = false) {
    intact = bury_footing(std::move(intact));
    out[i + 1] = bury_footing(flat ? scorched(intact, uint32_t(i) * 31 + 7) : wreck_of(intact, uint32_t(i) * 31 + 7));
    out[i] = std::move(intact);
  };
  pair(0, hangar(90, 44, 2, 1));
  pair(2, airstrip(340, 18, false, 2), true);
  pair(4, defence_base(3));
  pair(6, airstrip(200, 16, true, 4), true);
  pair(8, gun_emplacement(5));
  pair(10, hangar(80, 40, 1, 6));
  pair(12, barracks(90, 36, 3, 7));
  pair(14, hangar(110, 48, 3, 8));
  pair(16, hangar(120, 44, 3, 9));
  pair(18, helipad(90, 18, 3, 10), true);
  pair(20, radar(130, 40, 3, true, 11));
  pair(22, radar(18, 36, 3, false, 12));
  pair(24, store(60, 34, false, 3, 13));
  pair(26, store(70, 32, true, 3, 14));
  pair(28, tower(34, 70, 3, 15));
  pair(30, bunker(110, 34, 16));
  pair(32, barracks(96, 36, 4, 17));
  pair(34, hangar(120, 50, 4, 18));
  pair(36, hangar(100, 46, 5, 19));
  pair(38, helipad(96, 18, 4, 20), true);
  pair(40, radar(130, 42, 4, true, 21));
  pair(42, radar(18, 38, 4, false, 22));
  pair(44, store(64, 34, false, 4, 23));
  pair(46, store(76, 32, true, 4, 24));
  pair(48, tower(36, 76, 4, 25));
  pair(52, helipad(80, 18, 2, 26), true);
  pair(58, lookout(24, 60, 27));
  pair(60, tower(30, 64, 2, 28));
  out[62] = bury_footing(avenger(29));
  out[652] = warship(620, 140, 20, false, ship_turrets(), 652, 30);
  out[653] = warship(620, 150, 24, true, ship_turrets(), 653, 31);
}

}  // namespace spr
