// The content generator's raster toolkit: shapes, gradients, supersampling and FreeType text
// on gen::Image (float colours and noise are in raster/noise.h). Every routine clips to the
// picture.
//
// Transparency is the exact MAGENTA key, so nothing here ever blends a colour into a magenta
// pixel: anti-aliasing only mixes with pixels that are already opaque, and a partly covered
// pixel over magenta is either set solid or left alone. Pictures that want smooth outlines are
// drawn large and reduced with downsample(), which follows the same rule.
//
// The colour guards differ on purpose, each keeps its pictures' bytes: solid() only moves what
// a 16-bit screen would store as the key; safe(), used by the key-safe painting below (the
// sprites), keeps a wide margin from magenta and cyan; pack() in noise.h has its own rule.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gen/content.h"

namespace gen::raster {

struct Pt {
  double x, y;
};

// Colour arithmetic on 0xRRGGBB.
inline int red(uint32_t c) { return (c >> 16) & 255; }
inline int green(uint32_t c) { return (c >> 8) & 255; }
inline int blue(uint32_t c) { return c & 255; }
uint32_t mix(uint32_t a, uint32_t b, double t);  // t = 0 gives a, 1 gives b
uint32_t scale(uint32_t c, double f);            // brightness times f, clamped
// Keeps a computed colour off the transparent key: one that would store as magenta at 16 bits
// is nudged off it. MAGENTA itself passes, so painting it erases.
uint32_t solid(uint32_t c);

// Puts c over the pixel with coverage a (0..1); over MAGENTA it sets c when a >= 0.5.
void blend(Image& img, int x, int y, uint32_t c, double a);

// Inclusive rectangles.
void fill_rect(Image& img, int x0, int y0, int x1, int y1, uint32_t c);
void rect(Image& img, int x0, int y0, int x1, int y1, uint32_t c);
void hline(Image& img, int x0, int x1, int y, uint32_t c);
void vline(Image& img, int x, int y0, int y1, uint32_t c);
// Vertical and horizontal gradients over an inclusive rectangle.
void gradient_v(Image& img, int x0, int y0, int x1, int y1, uint32_t top, uint32_t bottom);
void gradient_h(Image& img, int x0, int y0, int x1, int y1, uint32_t left, uint32_t right);
// A raised (or, with inset, sunken) box: a gradient face with a light and a dark rim.
void bevel_box(Image& img, int x0, int y0, int x1, int y1, uint32_t top, uint32_t bottom,
               uint32_t light, uint32_t dark, bool inset = false);

// Filled shapes by pixel centres (no anti-aliasing: use downsample for smooth edges).
void polygon(Image& img, const std::vector<Pt>& pts, uint32_t c);
void circle_fill(Image& img, double cx, double cy, double r, uint32_t c);
void ellipse_fill(Image& img, double cx, double cy, double rx, double ry, uint32_t c);
void ring(Image& img, double cx, double cy, double r_in, double r_out, uint32_t c);
// A line of the given width with round ends.
void line(Image& img, double x0, double y0, double x1, double y1, uint32_t c, double width = 1);
// An arc of a ring from angle a0 to a1 (degrees, 0 up, clockwise).
void arc(Image& img, double cx, double cy, double r, double a0, double a1, uint32_t c,
         double width = 1);

// Any shape given as a function: paints colour_at(x, y) where inside(x + 0.5, y + 0.5).
template <class Inside, class Colour>
void fill_where(Image& img, int x0, int y0, int x1, int y1, Inside inside, Colour colour_at) {
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      if (img.inside(x, y) && inside(x + 0.5, y + 0.5)) img.set(x, y, solid(colour_at(x, y)));
}

// Lighting of a solid picture: multiplies every opaque pixel by f(x, y).
template <class F>
void shade_where(Image& img, F f) {
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      uint32_t& p = img.px[size_t(y) * img.w + x];
      if (p != MAGENTA) p = solid(scale(p, f(x, y)));
    }
}

// Draws c on every transparent pixel that touches an opaque one (4 neighbours, or 8).
void outline(Image& img, uint32_t c, bool diagonals = false);
// Copies src onto dst at (x, y), skipping MAGENTA and whatever falls outside dst.
void paste(Image& dst, const Image& src, int x, int y);
Image crop(const Image& src, int x, int y, int w, int h);
Image mirror_x(const Image& src);

// Reduces a picture drawn `factor` times too large. A pixel is transparent when fewer than
// half of its samples are opaque, else the mean of its opaque samples: smooth inside, a clean
// key outside.
Image downsample(const Image& big, int factor);
// The same for a picture with alpha: 0xAARRGGBB, alpha = share of opaque samples.
Image downsample_alpha(const Image& big, int factor);

// FreeType text. Strings are Latin-1 bytes.
class Face {
 public:
  // A DejaVu file name (e.g. "DejaVuSans-Bold.ttf") under KESTRUM_FONT_DIR, or a full path.
  Face(const std::string& file, int pixel_size);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  bool ok() const;
  int ascent() const;   // pixels above the baseline
  int descent() const;  // pixels below it
  int width(const std::string& text) const;
  // Coverage of one character, 0..255, with its offset from the pen and its advance.
  struct Glyph {
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> cover;
  };
  Glyph glyph(int ch) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Draws text with its baseline at y; anti-aliased over opaque pixels.
void text(Image& img, const Face& face, int x, int baseline, const std::string& s, uint32_t c);
void text_centre(Image& img, const Face& face, int cx, int baseline, const std::string& s,
                 uint32_t c);

// --- Key-safe painting: float corners, pixel-centre sampling, hard edges, and every colour
// passes through safe(). Pictures drawn this way are finished with clean().

struct P {
  float x, y;
};
using Poly = std::vector<P>;

uint32_t rgbf(float r, float g, float b);
uint32_t shade(uint32_t c, float k);              // brightness times k, through safe()
uint32_t mix_safe(uint32_t a, uint32_t b, float t);  // a..b, t clamped to 0..1, through safe()
// Keeps a colour clear of the two key colours: no pixel may read as (or near) magenta or cyan.
uint32_t safe(uint32_t c);
bool opaque(const Image& img, int x, int y);  // inside and not MAGENTA

// A pixel is set when its centre lies inside the shape.
using Shader = std::function<uint32_t(int x, int y)>;
void fill_poly(Image& img, const Poly& p, uint32_t c);
void fill_poly(Image& img, const Poly& p, const Shader& f);
void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c);
void fill_ellipse(Image& img, float cx, float cy, float rx, float ry, const Shader& f);
// The rectangle (x0, y0)-(x1, y1) as a polygon: unlike fill_rect, the corners are not pixels.
void fill_box(Image& img, float x0, float y0, float x1, float y1, uint32_t c);
void fill_box(Image& img, float x0, float y0, float x1, float y1, const Shader& f);
// A hard line with square ends; up to width 1 a single step of pixels. (line() is round-ended.)
void stroke(Image& img, float x0, float y0, float x1, float y1, uint32_t c, float width = 1.0f);
void put(Image& img, int x, int y, uint32_t c);
// Only over pixels already opaque (for detail painted on a body).
void paint_poly(Image& img, const Poly& p, uint32_t c);
void paint_ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c);
void paint_line(Image& img, float x0, float y0, float x1, float y1, uint32_t c);

// Darkens opaque pixels that touch transparency: a crisp outline that reads on any sky.
// (outline() instead draws a colour on the transparent side.)
void darken_edges(Image& img, float k = 0.55f);
// Lights edges facing (-dx, -dy) and darkens the opposite ones: cheap relief.
void bevel(Image& img, int dx, int dy, float hi = 1.18f, float lo = 0.78f);
// Dithered fade: drops opaque pixels with an ordered pattern so a masked picture looks thinner.
void fade(Image& img, float keep);
bool ordered_keep(int x, int y, float keep);
// Ensures no transparent pixel keeps any colour other than exact magenta, and no opaque one is
// near a key colour.
void clean(Image& img);

}  // namespace gen::raster
