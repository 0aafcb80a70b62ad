/*
 * Renders a range of characters into palette glyphs of one height and measures text with them.
 * render_font sorts each pixel's coverage into nothing, rim or body, and replaces the output only
 * once the whole range is done, so an unreadable face leaves it untouched. Letter spacing is baked
 * into each glyph's width, which is why text_width can simply add widths.
 */
#include "gen/font.h"

#include <algorithm>

#include "raster/raster.h"

namespace gen {

namespace {
uint8_t row_index(const std::vector<uint8_t>& v, int row) {
  if (v.empty()) return 15;
  return v[size_t(std::clamp(row, 0, int(v.size()) - 1))];
}
}  // namespace

bool render_font(const FontStyle& style, Font& out, std::string& error, int first, int last) {
  raster::Face face(style.file, style.pixel_size);
  if (!face.ok()) {
    error = "cannot read the font face " + style.file;
    return false;
  }
  int space = std::max(2, face.glyph(' ').advance + style.extra_advance);
  FontRange range;
  range.first = first;
  range.last = last;
  for (int ch = first; ch <= last; ch++) {
    FontRange::Glyph g;
    g.h = style.height;
    // The C1 controls have no picture: they stay blank, as wide as a space.
    raster::Face::Glyph fg = (ch >= 0x7F && ch < 0xA0) ? raster::Face::Glyph{} : face.glyph(ch);
    // A glyph reaching left of its origin is moved right: a left of -2 gives a shift of 2, so its
    // first column lands at x = 0.
    int shift = std::max(0, -fg.left);
    int adv = fg.advance ? fg.advance + style.extra_advance : space;
    // Wide enough for both advance and picture, so x needs no bounds check below, and at least 1
    // even with negative spacing.
    g.w = std::max({1, adv + shift, fg.left + shift + fg.w});
    g.px.assign(size_t(g.w) * g.h, 0);
    for (int j = 0; j < fg.h; j++) {
      int y = style.baseline - fg.top + j;
      if (y < 0 || y >= g.h) continue;  // the few marks taller than the cell are cut
      for (int i = 0; i < fg.w; i++) {
        int c = fg.cover[size_t(j) * fg.w + i];
        if (c < style.rim_from) continue;
        int x = fg.left + shift + i;
        g.px[size_t(y) * g.w + x] = c >= style.body_from ? row_index(style.body, y) : row_index(style.rim, y);
      }
    }
    range.glyphs.push_back(std::move(g));
  }
  out.ranges.clear();
  out.ranges.push_back(std::move(range));
  return true;
}

namespace {
const FontRange::Glyph* find_glyph(const Font& font, int ch) {
  for (const FontRange& r : font.ranges)
    if (ch >= r.first && ch <= r.last && size_t(ch - r.first) < r.glyphs.size()) return &r.glyphs[size_t(ch - r.first)];
  return nullptr;
}
}  // namespace

int text_width(const Font& font, const std::string& text) {
  int w = 0;
  // Unsigned, so that Latin-1 codes above 127 do not turn negative in the lookup.
  for (unsigned char ch : text) {
    const FontRange::Glyph* g = find_glyph(font, ch);
    if (!g) g = find_glyph(font, '^');
    if (g) w += g->w;
  }
  return w;
}

}  // namespace gen
