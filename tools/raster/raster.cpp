/*
 * Rasterises shapes, gradients and text into an Image whose transparency is a key colour, and
 * cuts, mirrors and reduces such pictures. Curved shapes and lines hand a point test to
 * fill_where, polygon finds its spans row by row, and rectangles, gradients and spans end in
 * fill_rect, which stores the colour as given. Code that computes a colour for a keyed picture
 * therefore passes it through solid() first. Text takes glyph coverage from a Face and goes
 * through blend() pixel by pixel.
 */
#include "raster/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace gen::raster {

namespace {
int clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : int(std::lround(v)); }
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// t is not limited here: outside 0..1 it extrapolates, and only the channels are clamped. The
// result may land on the key, so callers wrap it in solid().
uint32_t mix(uint32_t a, uint32_t b, double t) {
  return rgb(clamp255(red(a) + (red(b) - red(a)) * t), clamp255(green(a) + (green(b) - green(a)) * t),
             clamp255(blue(a) + (blue(b) - blue(a)) * t));
}

uint32_t scale(uint32_t c, double f) {
  return rgb(clamp255(red(c) * f), clamp255(green(c) * f), clamp255(blue(c) * f));
}

// Red and blue of 248..255 with green 0..3 share the key's 16-bit form. 0xFF03FF becomes (248, 4,
// 248), whose green keeps 1 in its six bits instead of 0.
uint32_t solid(uint32_t c) {
  c &= 0xFFFFFF;
  if (c == MAGENTA) return c;  // painting the key itself erases, on purpose
  // 16-bit storage keeps the top 5/6/5 bits: anything that rounds to the key is moved off it.
  if ((red(c) >> 3) == 31 && (green(c) >> 2) == 0 && (blue(c) >> 3) == 31) return rgb(248, 4, 248);
  return c;
}

void blend(Image& img, int x, int y, uint32_t c, double a) {
  if (!img.inside(x, y) || a <= 0) return;
  uint32_t& p = img.px[size_t(y) * img.w + x];
  // The key is no real colour to mix with, so coverage only decides between c at full strength and
  // no change.
  if (p == MAGENTA) {
    if (a >= 0.5) p = solid(c);
    return;
  }
  p = solid(mix(p, c, std::min(1.0, a)));
}

// Corners must come in order: a reversed pair leaves the loops empty. hline and vline sort theirs
// first.
void fill_rect(Image& img, int x0, int y0, int x1, int y1, uint32_t c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, img.w - 1), y1 = std::min(y1, img.h - 1);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) img.px[size_t(y) * img.w + x] = c;
}

void hline(Image& img, int x0, int x1, int y, uint32_t c) { fill_rect(img, std::min(x0, x1), y, std::max(x0, x1), y, c); }
void vline(Image& img, int x, int y0, int y1, uint32_t c) { fill_rect(img, x, std::min(y0, y1), x, std::max(y0, y1), c); }

void rect(Image& img, int x0, int y0, int x1, int y1, uint32_t c) {
  hline(img, x0, x1, y0, c);
  hline(img, x0, x1, y1, c);
  vline(img, x0, y0, y1, c);
  vline(img, x1, y0, y1, c);
}

// The fraction is taken over the unclipped rectangle, so one hanging off the picture keeps its
// colours in place. A single row gets top, which also avoids dividing by zero.
void gradient_v(Image& img, int x0, int y0, int x1, int y1, uint32_t top, uint32_t bottom) {
  for (int y = y0; y <= y1; y++)
    hline(img, x0, x1, y, solid(mix(top, bottom, y1 > y0 ? double(y - y0) / (y1 - y0) : 0)));
}

void gradient_h(Image& img, int x0, int y0, int x1, int y1, uint32_t left, uint32_t right) {
  for (int x = x0; x <= x1; x++)
    vline(img, x, y0, y1, solid(mix(left, right, x1 > x0 ? double(x - x0) / (x1 - x0) : 0)));
}

void bevel_box(Image& img, int x0, int y0, int x1, int y1, uint32_t top, uint32_t bottom,
               uint32_t light, uint32_t dark, bool inset) {
  gradient_v(img, x0, y0, x1, y1, top, bottom);
  uint32_t tl = inset ? dark : light, br = inset ? light : dark;
  hline(img, x0, x1, y0, tl);
  vline(img, x0, y0, y1, tl);
  // Drawn after the top and left rims, so the corners at top right and bottom left take this
  // colour.
  hline(img, x0, x1, y1, br);
  vline(img, x1, y0, y1, br);
}

void polygon(Image& img, const std::vector<Pt>& pts, uint32_t c) {
  if (pts.size() < 3) return;
  double ymin = pts[0].y, ymax = pts[0].y;
  for (const Pt& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  int ya = std::max(0, int(std::floor(ymin))), yb = std::min(img.h - 1, int(std::ceil(ymax)));
  std::vector<double> xs;
  c = solid(c);
  for (int y = ya; y <= yb; y++) {
    // Rows are sampled at pixel centres, as in the shapes drawn with fill_where.
    double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); i++) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      // Each edge includes its smaller y and excludes its larger one. A vertex shared by two edges
      // going the same way thus counts once, crossings come in pairs, and a horizontal edge never
      // reaches the division.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Filling between alternate crossings is the even-odd rule: an area the outline covers twice
    // stays empty.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Keeps pixels whose centre lies in the span: crossings at 2.0 and 5.0 give pixels 2 to 4.
      int xa = int(std::ceil(xs[i] - 0.5)), xb = int(std::floor(xs[i + 1] - 0.5));
      if (xb >= xa) hline(img, xa, xb, y, c);
    }
  }
}

void ellipse_fill(Image& img, double cx, double cy, double rx, double ry, uint32_t c) {
  if (rx <= 0 || ry <= 0) return;
  c = solid(c);
  // int() truncates toward zero, so the extra pixel on each side keeps the box large enough at
  // negative coordinates too.
  fill_where(
      img, int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1,
      [&](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      },
      [&](int, int) { return c; });
}

void circle_fill(Image& img, double cx, double cy, double r, uint32_t c) { ellipse_fill(img, cx, cy, r, r, c); }

void ring(Image& img, double cx, double cy, double r_in, double r_out, uint32_t c) {
  c = solid(c);
  fill_where(
      img, int(cx - r_out) - 1, int(cy - r_out) - 1, int(cx + r_out) + 1, int(cy + r_out) + 1,
      [&](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        return d >= r_in && d <= r_out;
      },
      [&](int, int) { return c; });
}

void line(Image& img, double x0, double y0, double x1, double y1, uint32_t c, double width) {
  // Half a pixel is the least radius, so a width below 1 draws like width 1.
  double r = std::max(0.5, width / 2);
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  c = solid(c);
  fill_where(
      img, int(std::min(x0, x1) - r) - 1, int(std::min(y0, y1) - r) - 1, int(std::max(x0, x1) + r) + 1,
      int(std::max(y0, y1) + r) + 1,
      [&](double x, double y) {
        // Position of the nearest point along the segment. Clamping it to the ends makes the caps
        // round, and a zero-length line becomes a dot.
        double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= r;
      },
      [&](int, int) { return c; });
}

void arc(Image& img, double cx, double cy, double r, double a0, double a1, uint32_t c, double width) {
  c = solid(c);
  double ro = r + width / 2, ri = r - width / 2;
  fill_where(
      img, int(cx - ro) - 1, int(cy - ro) - 1, int(cx + ro) + 1, int(cy + ro) + 1,
      [&](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        if (d < ri || d > ro) return false;
        double a = std::atan2(x - cx, -(y - cy)) * 180 / kPi;  // 0 up, clockwise
        if (a < 0) a += 360;
        // Measuring from the start angle lets an arc cross 0. From -30 to 30, lo is 330 and span
        // 60: a pixel at 10 degrees has rel 40 and is painted, one at 100 has rel 130 and is not.
        // If a1 is below a0 nothing is drawn.
        double lo = std::fmod(a0 + 720, 360), span = a1 - a0;
        double rel = std::fmod(a - lo + 720, 360);
        return rel <= span;
      },
      [&](int, int) { return c; });
}

void outline(Image& img, uint32_t c, bool diagonals) {
  // Neighbours are read from the copy; otherwise pixels just outlined would count as opaque and
  // the outline would spread.
  Image src = img;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      if (src.get(x, y) != MAGENTA) continue;
      bool touch = false;
      for (int dy = -1; dy <= 1 && !touch; dy++)
        for (int dx = -1; dx <= 1 && !touch; dx++) {
          if ((dx || dy) && (diagonals || !dx || !dy) && src.inside(x + dx, y + dy) &&
              src.get(x + dx, y + dy) != MAGENTA)
            touch = true;
        }
      if (touch) img.set(x, y, c);
    }
}

void paste(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.h; j++)
    for (int i = 0; i < src.w; i++) {
      uint32_t p = src.px[size_t(j) * src.w + i];
      if (p != MAGENTA) dst.set(x + i, y + j, p);
    }
}

Image crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h);
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) out.set(i, j, src.get(x + i, y + j));
  return out;
}

Image mirror_x(const Image& src) {
  Image out(src.w, src.h);
  for (int j = 0; j < src.h; j++)
    for (int i = 0; i < src.w; i++) out.set(src.w - 1 - i, j, src.get(i, j));
  return out;
}

namespace {
// Mean of the opaque samples of one cell and their share of it.
void cell(const Image& big, int f, int x, int y, uint32_t& colour, double& cover) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int j = 0; j < f; j++)
    for (int i = 0; i < f; i++) {
      uint32_t p = big.get(x * f + i, y * f + j);
      if (p == MAGENTA) continue;
      r += red(p), g += green(p), b += blue(p), n++;
    }
  // Transparent samples lower the cover but do not tint the colour; adding n / 2 below rounds the
  // mean to nearest.
  cover = double(n) / (f * f);
  colour = n ? rgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)) : MAGENTA;
}
}  // namespace

Image downsample(const Image& big, int f) {
  // A remainder is dropped: 10 pixels at f = 4 give 2, and the last 2 are never read.
  Image out(big.w / f, big.h / f);
  for (int y = 0; y < out.h; y++)
    for (int x = 0; x < out.w; x++) {
      uint32_t c;
      double cover;
      cell(big, f, x, y, c, cover);
      if (cover >= 0.5) out.set(x, y, solid(c));
    }
  return out;
}

Image downsample_alpha(const Image& big, int f) {
  Image out(big.w / f, big.h / f, 0);
  for (int y = 0; y < out.h; y++)
    for (int x = 0; x < out.w; x++) {
      uint32_t c;
      double cover;
      cell(big, f, x, y, c, cover);
      // With f = 4, one opaque sample gives 255 / 16, rounded to 16. With f = 23 it rounds to 0,
      // and the pixel is stored as 0 without its colour.
      uint32_t a = uint32_t(clamp255(cover * 255));
      out.set(x, y, a ? (a << 24) | (c & 0xFFFFFF) : 0);
    }
  return out;
}

// --- FreeType

struct Face::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

// Failure is not thrown: face stays null, ok() reports it, and the measuring and drawing calls
// then yield zeros or nothing.
Face::Face(const std::string& file, int pixel_size) : impl_(std::make_unique<Impl>()) {
  std::string path = file.find('/') == std::string::npos ? std::string(KESTRUM_FONT_DIR) + "/" + file : file;
  if (FT_Init_FreeType(&impl_->lib)) return;
  if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face)) {
    impl_->face = nullptr;
    return;
  }
  // A width of 0 tells FreeType to use the height for both.
  FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixel_size));
}

Face::~Face() {
  // The face goes first, because closing the library also frees the faces it still holds.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Face::ok() const { return impl_->face != nullptr; }
// FreeType metrics are in 64ths of a pixel, hence the shift by 6.
int Face::ascent() const { return ok() ? int(impl_->face->size->metrics.ascender >> 6) : 0; }
int Face::descent() const { return ok() ? int(-impl_->face->size->metrics.descender >> 6) : 0; }

Face::Glyph Face::glyph(int ch) const {
  Glyph g;
  if (!ok()) return g;
  // Latin-1 codes equal the first 256 Unicode code points, so the byte serves as the character
  // code.
  FT_UInt index = FT_Get_Char_Index(impl_->face, FT_ULong(ch & 255));
  // Index 0 means the font lacks the character. It yields an empty glyph with no advance, so it
  // takes no room in the text.
  if (!index || FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) ||
      FT_Render_Glyph(impl_->face->glyph, FT_RENDER_MODE_NORMAL)) {
    return g;
  }
  FT_GlyphSlot s = impl_->face->glyph;
  g.w = int(s->bitmap.width);
  g.h = int(s->bitmap.rows);
  g.left = s->bitmap_left;
  g.top = s->bitmap_top;
  // Rounds to whole pixels: 7.5 is 480 in 64ths, and (480 + 32) >> 6 is 8.
  g.advance = int((s->advance.x + 32) >> 6);
  g.cover.resize(size_t(g.w) * g.h);
  // FreeType reuses the slot at the next load, so the coverage is copied out. Rows are pitch bytes
  // apart, which can differ from the width.
  for (int y = 0; y < g.h; y++)
    for (int x = 0; x < g.w; x++) g.cover[size_t(y) * g.w + x] = s->bitmap.buffer[y * s->bitmap.pitch + x];
  return g;
}

// Adds the same rounded advances that text() steps by, so text_centre matches what is drawn. Each
// call renders the glyphs again.
int Face::width(const std::string& s) const {
  int w = 0;
  for (unsigned char ch : s) w += glyph(ch).advance;
  return w;
}

void text(Image& img, const Face& face, int x, int baseline, const std::string& s, uint32_t c) {
  for (unsigned char ch : s) {
    Face::Glyph g = face.glyph(ch);
    // top counts upward from the baseline while y grows downward, so the first row lies at
    // baseline - top.
    for (int j = 0; j < g.h; j++)
      for (int i = 0; i < g.w; i++)
        blend(img, x + g.left + i, baseline - g.top + j, c, g.cover[size_t(j) * g.w + i] / 255.0);
    x += g.advance;
  }
}

void text_centre(Image& img, const Face& face, int cx, int baseline, const std::string& s, uint32_t c) {
  text(img, face, cx - face.width(s) / 2, baseline, s, c);
}

}  // namespace gen::raster
