// The larger pictures: the logo, the two intro pictures, the credits picture and the
// backdrop of the catalogue export.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "gfx/gfx_parts.h"

namespace gen::gfx {

using namespace raster;

namespace {
constexpr double kPi = 3.14159265358979323846;

// A kestrel gliding towards the viewer, wings spread, centred on (cx, cy), s = half span.
void kestrel(Image& img, double cx, double cy, double s, uint32_t c) {
  // The right half, head to tail; the left is its mirror. Long pointed wings, a long tail.
  static const Pt half[] = {
      {0.00, -0.30}, {0.05, -0.28}, {0.065, -0.21}, {0.12, -0.16}, {0.30, -0.21}, {0.45, -0.23},
      {0.70, -0.17}, {1.00, -0.01}, {0.80, 0.01},   {0.60, 0.05},  {0.40, 0.07},  {0.22, 0.09},
      {0.12, 0.12},  {0.075, 0.22}, {0.14, 0.50},   {0.10, 0.55},  {0.00, 0.54}};
  std::vector<Pt> body;
  for (const Pt& p : half) body.push_back(p);
  for (int i = int(std::size(half)) - 2; i > 0; i--) body.push_back({-half[i].x, half[i].y});
  std::vector<Pt> pts;
  for (const Pt& p : body) pts.push_back({cx + p.x * s, cy + p.y * s});
  polygon(img, pts, c);
}

// Metallic colour for a letter pixel at height t (0 top, 1 bottom).
uint32_t steel(double t) {
  if (t < 0.45) return mix(0xFFFFFF, 0xA8C0D8, t / 0.45);
  if (t < 0.55) return mix(0x506880, 0x708CA8, (t - 0.45) / 0.1);
  return mix(0x8CA8C8, 0xE0ECF8, (t - 0.55) / 0.45);
}

// Renders a word big in steel with a dark rim into `big` (drawn at factor 4).
void steel_word(Image& big, const std::string& word, int size, int cx, int baseline, int rim, int max_w = 1 << 20) {
  while (size > 8 && Face("DejaVuSans-Bold.ttf", size).width(word) > max_w) size -= 4;
  Face face("DejaVuSans-Bold.ttf", size);
  Image letters(big.w, big.h);
  text_centre(letters, face, cx, baseline, word, 0xFFFFFF);
  int top = big.h, bottom = 0;
  for (int y = 0; y < big.h; y++)
    for (int x = 0; x < big.w; x++)
      if (letters.get(x, y) != MAGENTA) top = std::min(top, y), bottom = std::max(bottom, y);
  Image rimmed = letters;
  for (int k = 0; k < rim; k++) outline(rimmed, 0x101820, true);
  for (int y = 0; y < big.h; y++)
    for (int x = 0; x < big.w; x++) {
      if (letters.get(x, y) != MAGENTA)
        rimmed.set(x, y, solid(steel(double(y - top) / std::max(1, bottom - top))));
    }
  paste(big, rimmed, 0, 0);
}
}  // namespace

// The name in steel over a swept orange wing stroke, with a kestrel before it; w x h at
// four times size.
Image name_art(int w, int h) {
  constexpr int F = 4;
  Image big(w * F, h * F);
  double W = big.w, H = big.h;
  double bird = H * 0.42;  // half span of the kestrel
  double x0 = bird * 2 + 8;  // the word starts after the bird
  polygon(big, {{x0 - 30, H * 0.80}, {W - 8, H * 0.66}, {W - 4, H * 0.74}, {x0 - 10, H * 0.90}}, 0xD07818);
  polygon(big, {{x0 - 10, H * 0.90}, {W - 4, H * 0.74}, {W - 12, H * 0.78}, {x0 + 10, H * 0.94}}, 0x804010);
  steel_word(big, "KESTRUM", int(H * 0.9), int((x0 + W) / 2), int(H * 0.78), int(H / 26), int(W - x0 - 24));
  kestrel(big, bird + 6, H * 0.45, bird, 0xF0A030);
  return big;
}

Image logo() {
  // 280 x 66 with alpha, and a soft shadow under it.
  constexpr int W = 280, H = 66;
  Image img = downsample_alpha(name_art(W, H), 4);
  Image out(W, H, 0);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      uint32_t s = (x >= 2 && y >= 2) ? img.px[size_t(y - 2) * W + (x - 2)] : 0;
      uint32_t sa = ((s >> 24) & 255) / 2;
      uint32_t p = img.px[size_t(y) * W + x];
      uint32_t pa = (p >> 24) & 255;
      double a1 = pa / 255.0, a2 = sa / 255.0 * (1 - a1), a = a1 + a2;
      if (a <= 0) continue;
      uint32_t c = mix(0x000000, p & 0xFFFFFF, a1 / a);
      out.px[size_t(y) * W + x] = (uint32_t(std::lround(a * 255)) << 24) | c;
    }
  return out;
}

Image intro_picture(int which) {
  if (which == 1) {
    // Fades in over black: an emblem on a black field, a kestrel in a ring of gold.
    constexpr int F = 4, W = 240, H = 200;
    Image big(W * F, H * F, 0x000000);
    fill_where(big, 0, 0, big.w - 1, big.h - 1, [](double, double) { return true; },
               [&](int x, int y) {
                 double d = std::hypot(x - big.w / 2.0, y - 360.0) / 420.0;
                 return mix(0x1C2A3C, 0x000000, std::min(1.0, d));
               });
    ring(big, W * F / 2.0, 360, 250, 268, 0xD0A040);
    ring(big, W * F / 2.0, 360, 232, 238, 0x806020);
    kestrel(big, W * F / 2.0, 390, 220, 0xF0F0F0);
    Face face("DejaVuSans-Bold.ttf", 96);
    text_centre(big, face, W * F / 2, 760, "KESTRUM", 0xD0A040);
    return downsample(big, F);
  }
  // Zoomed up, then burst apart: the name. The quotes appear under it, so it stays 84 high.
  Image img = downsample(name_art(400, 84), 4);
  outline(img, 0x000000);
  return img;
}

Image credits_picture() {
  // Scrolls under the credits, and would stand for a craft without generation in the slot of
  // the generation badges, so it keeps their size: the kestrel in a gold ring, 64 x 60.
  constexpr int F = 4, W = 64, H = 60;
  Image big(W * F, H * F);
  double cx = W * F / 2.0, cy = H * F / 2.0;
  circle_fill(big, cx, cy, 110, 0x1C2A3C);
  fill_where(big, 0, 0, big.w - 1, big.h - 1, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= 104; },
             [&](int, int y) { return mix(0x2C4460, 0x0C1420, double(y) / big.h); });
  ring(big, cx, cy, 98, 112, 0xD0A040);
  kestrel(big, cx, cy + 6, 86, 0xF0F0F0);
  return downsample(big, F);
}

Image export_backdrop() {
  // A sky over hills, fully opaque, 240 x 140.
  Image img(240, 140);
  gradient_v(img, 0, 0, 239, 139, rgb(70, 120, 190), rgb(190, 210, 230));
  for (int x = 0; x < 240; x++) {
    double h = 112 + 8 * std::sin(x * 2 * kPi / 240 * 2) + 4 * std::sin(x * 2 * kPi / 240 * 5 + 1);
    for (int y = int(h); y < 140; y++) img.set(x, y, solid(mix(rgb(92, 128, 60), rgb(52, 80, 36), (y - h) / 30)));
  }
  for (auto [cx, cy, r] : {std::tuple{50.0, 30.0, 10.0}, {64.0, 26.0, 13.0}, {80.0, 31.0, 9.0}, {170.0, 50.0, 8.0}, {182.0, 46.0, 11.0}})
    circle_fill(img, cx, cy, r, rgb(240, 244, 250));
  return img;
}

}  // namespace gen::gfx
