/*
 * Draws shapes, lines and edge shading into an Image where the colour MAGENTA marks clear pixels.
 * Drawn colours pass through safe() on their way in, which moves them off strong magenta and cyan.
 * Polygons, boxes and wide strokes share one scanline routine that hands out pixel runs, and the
 * caller colours them. darken_edges and bevel find a shape's rim by its clear neighbours, so they
 * belong after the shape is drawn.
 */
#include "raster/raster.h"

#include <algorithm>

namespace gen::raster {

static int clamp255(float v) { return v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5f); }

uint32_t rgbf(float r, float g, float b) { return gen::rgb(clamp255(r), clamp255(g), clamp255(b)); }

// k above 1 brightens. Scaling can itself bring a colour near the key, so safe() comes last: (150,
// 40, 150) at 1.2 becomes (180, 48, 180), then (180, 90, 180).
uint32_t shade(uint32_t c, float k) { return safe(rgbf(red(c) * k, green(c) * k, blue(c) * k)); }

uint32_t mix_safe(uint32_t a, uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return safe(rgbf(red(a) + (red(b) - red(a)) * t, green(a) + (green(b) - green(a)) * t,
                   blue(a) + (blue(b) - blue(a)) * t));
}

// At most one of the two rules applies, as the first needs red of 170 or more and the second red
// below 60. A second pass changes nothing.
uint32_t safe(uint32_t c) {
  int r = red(c), g = green(c), b = blue(c);
  // Magenta-like: strong red and blue, little green. Pull green up so it reads as pink/violet.
  if (r >= 170 && b >= 170 && g < 90) g = 90;
  // Cyan-like: strong green and blue, little red.
  if (g >= 200 && b >= 200 && r < 60) r = 60;
  return gen::rgb(r, g, b);
}

// Points outside the image count as clear, so callers may probe neighbours across the border.
bool opaque(const Image& img, int x, int y) { return img.inside(x, y) && img.get(x, y) != MAGENTA; }

void put(Image& img, int x, int y, uint32_t c) {
  if (img.inside(x, y)) img.set(x, y, safe(c));
}

// Even-odd fill sampled at pixel centres. Rows are clipped to the image here, but columns are not:
// each span callback must clip xa and xb itself.
static void scan_poly(const Poly& p, int h, const std::function<void(int, int, int)>& span) {
  if (p.size() < 3) return;
  float ymin = p[0].y, ymax = p[0].y;
  for (const P& q : p) ymin = std::min(ymin, q.y), ymax = std::max(ymax, q.y);
  int y0 = std::max(0, int(std::floor(ymin))), y1 = std::min(h - 1, int(std::ceil(ymax)));
  std::vector<float> xs;
  for (int y = y0; y <= y1; y++) {
    float cy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < p.size(); i++) {
      const P& a = p[i];
      const P& b = p[(i + 1) % p.size()];
      // The half-open test counts a vertex shared by two edges once where the outline passes
      // through it, and skips horizontal edges, so the division never meets a zero height.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Keeps the pixels whose centres lie between the crossings: 2.0 and 5.0 give columns 2 to 4,
      // while 2.3 and 2.4 give none.
      int xa = int(std::ceil(xs[i] - 0.5f)), xb = int(std::floor(xs[i + 1] - 0.5f));
      if (xb >= xa) span(y, xa, xb);
    }
  }
}

void fill_poly(Image& img, const Poly& p, const Shader& f) {
  scan_poly(p, img.h, [&](int y, int xa, int xb) {
    for (int x = std::max(0, xa); x <= std::min(img.w - 1, xb); x++) img.set(x, y, safe(f(x, y)));
  });
}
void fill_poly(Image& img, const Poly& p, uint32_t c) {
  fill_poly(img, p, [c](int, int) { return c; });
}

void paint_poly(Image& img, const Poly& p, uint32_t c) {
  scan_poly(p, img.h, [&](int y, int xa, int xb) {
    for (int x = std::max(0, xa); x <= std::min(img.w - 1, xb); x++)
      if (opaque(img, x, y)) img.set(x, y, safe(c));
  });
}

void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, const Shader& f) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = std::max(0, int(std::floor(cy - ry))), y1 = std::min(img.h - 1, int(std::ceil(cy + ry)));
  int x0 = std::max(0, int(std::floor(cx - rx))), x1 = std::min(img.w - 1, int(std::ceil(cx + rx)));
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) img.set(x, y, safe(f(x, y)));
    }
}
void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
  fill_ellipse(img, cx, cy, rx, ry, [c](int, int) { return c; });
}
void paint_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
  fill_ellipse(img, cx, cy, rx, ry, [&](int x, int y) { return opaque(img, x, y) ? c : MAGENTA; });
}

void fill_box(Image& img, float x0, float y0, float x1, float y1, uint32_t c) {
  fill_poly(img, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

void fill_box(Image& img, float x0, float y0, float x1, float y1, const Shader& f) {
  fill_poly(img, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, f);
}

void stroke(Image& img, float x0, float y0, float x1, float y1, uint32_t c, float width) {
  float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  // A near-zero length also goes this way, whatever the width, because the normal below divides by
  // len.
  if (width <= 1.0f || len < 0.01f) {
    // One step more than the longer axis has whole pixels keeps each step under a pixel, so the
    // line has no gaps.
    int n = int(std::max(std::fabs(dx), std::fabs(dy))) + 1;
    for (int i = 0; i <= n; i++) {
      float t = n ? float(i) / n : 0;
      put(img, int(std::floor(x0 + dx * t)), int(std::floor(y0 + dy * t)), c);
    }
    return;
  }
  float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
  fill_poly(img, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void paint_line(Image& img, float x0, float y0, float x1, float y1, uint32_t c) {
  float dx = x1 - x0, dy = y1 - y0;
  int n = int(std::max(std::fabs(dx), std::fabs(dy))) + 1;
  for (int i = 0; i <= n; i++) {
    float t = float(i) / n;
    int x = int(std::floor(x0 + dx * t)), y = int(std::floor(y0 + dy * t));
    if (opaque(img, x, y)) img.set(x, y, safe(c));
  }
}

void darken_edges(Image& img, float k) {
  Image src = img;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      if (!opaque(src, x, y)) continue;
      // Only the four direct neighbours count; a shape touching the image border is darkened there
      // too.
      if (!opaque(src, x - 1, y) || !opaque(src, x + 1, y) || !opaque(src, x, y - 1) || !opaque(src, x, y + 1))
        img.set(x, y, shade(src.get(x, y), k));
    }
}

void bevel(Image& img, int dx, int dy, float hi, float lo) {
  Image src = img;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      if (!opaque(src, x, y)) continue;
      // With dx = dy = 1 the light comes from the upper left. Parts so thin that both sides are
      // clear keep their colour.
      bool lit = !opaque(src, x - dx, y - dy), dark = !opaque(src, x + dx, y + dy);
      if (lit && !dark) img.set(x, y, shade(src.get(x, y), hi));
      else if (dark && !lit) img.set(x, y, shade(src.get(x, y), lo));
    }
}

bool ordered_keep(int x, int y, float keep) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Thresholds run from 0.5/16 to 15.5/16, so 0 keeps nothing, 1 keeps everything and 0.5 keeps 8
  // pixels of each 4x4 block. Raising keep only adds pixels.
  return (bayer[y & 3][x & 3] + 0.5f) / 16.0f < keep;
}

void fade(Image& img, float keep) {
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++)
      if (opaque(img, x, y) && !ordered_keep(x, y, keep)) img.set(x, y, MAGENTA);
}

void clean(Image& img) {
  // Clear pixels are skipped so that they stay exactly MAGENTA.
  for (uint32_t& p : img.px)
    if (p != MAGENTA) p = safe(p);
}

}  // namespace gen::raster
