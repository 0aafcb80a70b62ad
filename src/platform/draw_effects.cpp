/*
 * Works on bitmaps row by row or pixel by pixel, and the public routines do not depend on one
 * another or on an order of calls. The scan-line routines hand single rows to the blender, while
 * the sprite routines test each pixel against the bitmap's mask colour and, in the zoom and the
 * decal, convert between depths when source and destination differ. Text wrapping carries a pen
 * through a small local state. The resize is the one routine that takes over its argument and
 * returns a new bitmap. The lock at the end is the only object that outlives a call.
 */
#include "platform/draw_effects.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/random.h"

// Shades every second row, starting one below y: with h = 5 the rows y + 1 and y + 3 are darkened,
// and h = 1 draws nothing.
void draw_scanline_shade(BITMAP* bmp, int x, int y, int w, int h, int alpha) {
  for (int row = y + 1; row < y + h; row += 2) fblend_rect_trans(bmp, x, row, w, 1, makecol_depth(bitmap_color_depth(bmp), 0, 0, 0), alpha);
}

void draw_scanline_tint(BITMAP* bmp, int x, int y, int w, int h, int color, int alpha) {
  for (int row = y + 1; row < y + h; row += 2) fblend_rect_trans(bmp, x, row, w, 1, color, alpha);
}

void fill_noise(BITMAP* bmp, int x, int y, int w, int h) {
  // Just below 255 / 32767, so that rand() = 32767 still gives 254.
  const float k = 0.0077822199f;
  for (int row = y; row < y + h; row++)
    for (int col = x; col < x + w; col++) {
      // One random number per pixel, used for all three channels, keeps the noise grey.
      int g = scale_random(game_rand(), k);
      putpixel(bmp, col, row, makecol_depth(bitmap_color_depth(bmp), g, g, g));
    }
}

namespace {

// The pen of one draw_text_wrapped call; y moves down a line with each draw_line.
struct wrap_state {
  BITMAP* bmp;
  FONT* font;
  int x, y, centre, color;
  bool centring = false;
};

// Alignment is read here, when the line is drawn, so a tag in the middle of a line decides for the
// whole of it. An empty line still moves the pen down.
void draw_line(wrap_state& s, const std::string& line) {
  if (s.centring)
    textout_centre_ex(s.bmp, s.font, line.c_str(), s.centre, s.y, s.color, -1);
  else
    textout_ex(s.bmp, s.font, line.c_str(), s.x, s.y, s.color, -1);
  s.y += text_height(s.font);
}

}  // namespace

void draw_text_wrapped(BITMAP* bmp, FONT* f, const char* text, int x, int y, int width, int color) {
  if (!bmp || !f || !text) return;
  // The game's own buffers were 1024 bytes a line and 16 a tag; a longer line or tag name is
  // cut rather than overrun.
  constexpr size_t line_max = 1023, tag_max = 15;
  wrap_state s{bmp, f, x, y, x + width / 2, color};
  std::string line;
  // Index in line just after its last blank, where the current word begins; 0 means there is no
  // blank to break at, so a single long word is left whole.
  size_t word_start = 0;
  const unsigned char* p = (const unsigned char*)text;
  while (*p) {
    unsigned char c = *p++;
    if (c == '<') {
      std::string tag;
      while (*p && *p != '>') {
        if (tag.size() < tag_max) tag += char(*p);
        p++;
      }
      if (*p == '>') p++;
      if (tag == "center") s.centring = true;
      else if (tag == "/center") s.centring = false;
      if (*p) p++;  // the character after the tag goes too, unless the text ends there
    } else if (c == '\n') {
      draw_line(s, line);
      line.clear();
      word_start = 0;
    } else if (c == ' ') {
      std::string with_word = line + ' ';
      // The finished word is measured with its blank. If it does not fit, everything before
      // word_start is drawn and the word opens the next line.
      if (word_start > 0 && text_length(f, with_word.c_str()) > width) {
        draw_line(s, line.substr(0, word_start));
        line = line.substr(word_start) + ' ';
      } else {
        line = with_word;
      }
      word_start = line.size();
    } else if (line.size() < line_max) {
      line += char(c);
    }
  }
  // The last word has no blank after it; it wraps like the others.
  if (word_start > 0 && word_start < line.size() && text_length(f, line.c_str()) > width) {
    draw_line(s, line.substr(0, word_start));
    line = line.substr(word_start);
  }
  draw_line(s, line);
}

void draw_bitmap_pixel_zoom(BITMAP* dest, BITMAP* src, float x, float y, float w, float h) {
  if (!dest || !src || src->w <= 0 || src->h <= 0) return;
  const int mask = bitmap_mask_color(src);
  for (int r = 0; r < src->h; r++) {
    // Each source pixel lands on one destination pixel, so enlarging spreads dots apart: 4 columns
    // over w = 8 at x = 10 go to 10, 12, 14 and 16. When shrinking, later pixels overwrite earlier
    // ones.
    int py = int(y + float(r) * h / float(src->h));
    if (py < 0 || py >= dest->h) continue;
    for (int c = 0; c < src->w; c++) {
      int px = int(x + float(c) * w / float(src->w));
      if (px < 0 || px >= dest->w) continue;
      int p = getpixel(src, c, r);
      if (p == mask) continue;
      int out = bitmap_color_depth(src) == bitmap_color_depth(dest)
                    ? p
                    : makecol_depth(bitmap_color_depth(dest), getr_depth(bitmap_color_depth(src), p),
                                    getg_depth(bitmap_color_depth(src), p), getb_depth(bitmap_color_depth(src), p));
      putpixel(dest, px, py, out);
    }
  }
}

void draw_sprite_with_outline(BITMAP* dest, BITMAP* sprite, int color) {
  if (!dest || !sprite) return;
  BITMAP* work = create_bitmap_ex(bitmap_color_depth(sprite), sprite->w, sprite->h);
  if (!work) return;
  const int mask = bitmap_mask_color(sprite);
  clear_to_color(work, bitmap_mask_color(work));
  for (int yy = 0; yy < sprite->h; yy++)
    for (int xx = 0; xx < sprite->w; xx++) {
      // A pixel takes the colour if any opaque sprite pixel lies in the 7 x 7 square around it.
      // The work bitmap is no larger than the sprite, so the border shows only where the sprite
      // has transparent margin.
      bool near = false;
      for (int dy = -3; dy <= 3 && !near; dy++)
        for (int dx = -3; dx <= 3 && !near; dx++) {
          int sx = xx + dx, sy = yy + dy;
          if (sx >= 0 && sy >= 0 && sx < sprite->w && sy < sprite->h && getpixel(sprite, sx, sy) != mask) near = true;
        }
      if (near) putpixel(work, xx, yy, color);
    }
  draw_sprite(dest, work, 0, 0);
  // The sprite goes on last because the work bitmap is coloured under its opaque pixels as well.
  draw_sprite(dest, sprite, 0, 0);
  destroy_bitmap(work);
}

// The caller gives up src in every case, including a null result for a bad size or a failed
// allocation.
BITMAP* resize_bitmap_bilinear(BITMAP* src, int w, int h) {
  if (!src) return nullptr;
  if (w < 1 || h < 1) {
    destroy_bitmap(src);
    return nullptr;
  }
  const int sw = src->w, sh = src->h;
  struct rgb_f {
    float r, g, b;
  };
  std::vector<rgb_f> work(size_t(sw) * sh);
  const bool direct = bitmap_color_depth(src) == 32 && is_memory_bitmap(src);
  for (int yy = 0; yy < sh; yy++) {
    const uint32_t* row = direct ? (const uint32_t*)src->line[yy] : nullptr;
    for (int xx = 0; xx < sw; xx++) {
      int p = row ? int(row[xx]) : getpixel(src, xx, yy);
      work[size_t(yy) * sw + xx] = {float(getr32(p)), float(getg32(p)), float(getb32(p))};
    }
  }
  // The pixels are already copied into work, so src can go before the result is allocated.
  destroy_bitmap(src);

  BITMAP* out = create_bitmap_ex(32, w, h);
  if (!out) return nullptr;
  // A one-pixel result samples the first source row or column only.
  const double gx = w > 1 ? double(sw - 1) / double(w - 1) : 0.0;
  // Corner pixels map onto corner pixels. From 3 columns to 5 the step is 2 / 4 = 0.5, so column 3
  // samples 1.5, an even mix of source columns 1 and 2.
  const double gy = h > 1 ? double(sh - 1) / double(h - 1) : 0.0;
  // Columns and their weights are the same on every row.
  std::vector<int> col0(w), col1(w);
  std::vector<float> colf(w);
  for (int j = 0; j < w; j++) {
    double sx = j * gx;
    int b = int(sx);
    col0[j] = std::min(b, sw - 1);
    // At the last column b + 1 would lie past the row; the clamp repeats the edge pixel.
    col1[j] = std::min(b + 1, sw - 1);
    colf[j] = float(sx - b);
  }
  for (int i = 0; i < h; i++) {
    double sy = i * gy;
    int t = int(sy);
    const float fy = float(sy - t);
    const rgb_f* r0 = &work[size_t(std::min(t, sh - 1)) * sw];
    const rgb_f* r1 = &work[size_t(std::min(t + 1, sh - 1)) * sw];
    uint32_t* row = (uint32_t*)out->line[i];
    for (int j = 0; j < w; j++) {
      const float fx = colf[j];
      const rgb_f &p00 = r0[col0[j]], &p10 = r0[col1[j]], &p01 = r1[col0[j]], &p11 = r1[col1[j]];
      auto mix = [&](float a00, float a10, float a01, float a11) {
        return int(((1 - fx) * a00 + fx * a10) * (1 - fy) + ((1 - fx) * a01 + fx * a11) * fy);
      };
      int r = mix(p00.r, p10.r, p01.r, p11.r), g = mix(p00.g, p10.g, p01.g, p11.g), bl = mix(p00.b, p10.b, p01.b, p11.b);
      row[j] = uint32_t(makecol32(r, g, bl));  // the library's channel order, as getr32 reads it
    }
  }
  return out;
}

void stamp_sprite_into_bitmap(BITMAP* sprite, BITMAP* dest, int x, int y) {
  if (!sprite || !dest) return;
  const int sprite_mask = bitmap_mask_color(sprite), dest_mask = bitmap_mask_color(dest);
  const int depth = bitmap_color_depth(sprite);
  const int cyan = makecol_depth(depth, 0, 255, 255);
  const int left = x - sprite->w / 2, top = y - sprite->h / 2;
  for (int sy = 0; sy < sprite->h; sy++) {
    int dy = top + sy;
    if (dy < 0 || dy >= dest->h) continue;
    for (int sx = 0; sx < sprite->w; sx++) {
      int dx = left + sx;
      if (dx < 0 || dx >= dest->w) continue;
      int p = getpixel(sprite, sx, sy);
      // Testing dest as well keeps decals inside its visible shape, and a hole punched by an
      // earlier decal is not filled by a later one.
      if (p == sprite_mask || getpixel(dest, dx, dy) == dest_mask) continue;
      int out;
      if (p == cyan) out = dest_mask;
      else if (depth == bitmap_color_depth(dest)) out = p;
      else out = makecol_depth(bitmap_color_depth(dest), getr_depth(depth, p), getg_depth(depth, p), getb_depth(depth, p));
      putpixel(dest, dx, dy, out);
    }
  }
}

// Created on the first call and shared by all callers. The mutex is not recursive, so a thread
// that holds it must not lock it again.
std::mutex& library_scratch_lock() {
  static std::mutex lock;
  return lock;
}
