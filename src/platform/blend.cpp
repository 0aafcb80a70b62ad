#include "platform/blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The vectors never cross a function boundary outside this file; their ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// 32-byte vectors: AVX2 instructions where the processor has them (the row loops are
// compiled twice and picked at load time), pairs of SSE2 instructions elsewhere.
using u16x8 = uint16_t __attribute__((vector_size(32)));
using u32x4 = uint32_t __attribute__((vector_size(32)));
#if defined(__x86_64__) && !defined(__clang__)
#define KESTRUM_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KESTRUM_ROW_CLONES
#endif

struct weights {
  u16x8 w;   // the source's share, 0..255
  u16x8 iw;  // 255 - w
};

// round(x / 255) in every lane; exact for every x up to 255 * 255, and never overflows.
inline u16x8 div255(u16x8 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// s * w + d * (255 - w) as d * 255 + (s - d) * w: one product, and the 16-bit wrap of the
// difference cancels because the true sum fits in 16 bits.
inline u16x8 mix_lanes(u16x8 s, u16x8 d, u16x8 w) { return div255((d << 8) - d + (s - d) * w); }

template <int Shift, uint16_t Mask>
inline u16x8 mix_field(u16x8 s, u16x8 d, const weights& k) {
  return mix_lanes((s >> Shift) & Mask, (d >> Shift) & Mask, k.w) << Shift;
}

// The field layout is all that matters, not which field is red: RGB and BGR mix alike.
struct format15 {
  using pixel = uint16_t;
  using vec = u16x8;
  static vec mix(vec s, vec d, const weights& k) {
    return mix_field<0, 31>(s, d, k) | mix_field<5, 31>(s, d, k) | mix_field<10, 31>(s, d, k);
  }
};

struct format16 {
  using pixel = uint16_t;
  using vec = u16x8;
  static vec mix(vec s, vec d, const weights& k) {
    return mix_field<0, 31>(s, d, k) | mix_field<5, 63>(s, d, k) | mix_field<11, 31>(s, d, k);
  }
};

// Four bytes per pixel, mixed two at a time in 16-bit lanes (the fourth byte too).
struct format32 {
  using pixel = uint32_t;
  using vec = u32x4;
  static vec mix(vec s, vec d, const weights& k) {
    const u32x4 m = u32x4{} + 0x00FF00FFu;
    u16x8 lo = mix_lanes((u16x8)(s & m), (u16x8)(d & m), k.w);
    u16x8 hi = mix_lanes((u16x8)((s >> 8) & m), (u16x8)((d >> 8) & m), k.w);
    return (u32x4)lo | ((u32x4)hi << 8);
  }
};

template <typename F>
constexpr int lanes = sizeof(typename F::vec) / sizeof(typename F::pixel);

template <typename V>
inline V load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One row of a masked blend: src pixels equal to the mask leave dst as it is.
template <typename F>
KESTRUM_ROW_CLONES void trans_row(typename F::pixel* d, const typename F::pixel* s, int n, const weights& k,
               typename F::pixel mask) {
  using vec = typename F::vec;
  constexpr int L = lanes<F>;
  const vec mv = vec{} + mask;
  auto block = [&](typename F::pixel* dp, const typename F::pixel* sp) {
    vec sv = load<vec>(sp), dv = load<vec>(dp);
    vec keep = (vec)(sv == mv);
    vec out = (dv & keep) | (F::mix(sv, dv, k) & ~keep);
    std::memcpy(dp, &out, sizeof out);
  };
  if (n >= L && n % L) {
    // The last whole block, ending at the row's end, worked out before the blocks before it
    // change the pixels it shares with them; both give those pixels the same value.
    vec sv = load<vec>(s + n - L), dv = load<vec>(d + n - L);
    vec keep = (vec)(sv == mv);
    vec last = (dv & keep) | (F::mix(sv, dv, k) & ~keep);
    for (int i = 0; i + L <= n; i += L) block(d + i, s + i);
    std::memcpy(d + n - L, &last, sizeof last);
    return;
  }
  int i = 0;
  for (; i + L <= n; i += L) block(d + i, s + i);
  if (i < n) {
    typename F::pixel sb[L] = {}, db[L] = {};
    std::memcpy(sb, s + i, (n - i) * sizeof *s);
    std::memcpy(db, d + i, (n - i) * sizeof *d);
    block(db, sb);
    std::memcpy(d + i, db, (n - i) * sizeof *d);
  }
}

// One row of a filled rectangle.
template <typename F>
KESTRUM_ROW_CLONES void rect_row(typename F::pixel* d, int n, const weights& k, typename F::pixel color) {
  using vec = typename F::vec;
  constexpr int L = lanes<F>;
  const vec cv = vec{} + color;
  if (n >= L && n % L) {
    // As in trans_row: the last whole block first, from the pixels as they were.
    vec last = F::mix(cv, load<vec>(d + n - L), k);
    for (int i = 0; i + L <= n; i += L) {
      vec out = F::mix(cv, load<vec>(d + i), k);
      std::memcpy(d + i, &out, sizeof out);
    }
    std::memcpy(d + n - L, &last, sizeof last);
    return;
  }
  int i = 0;
  for (; i + L <= n; i += L) {
    vec out = F::mix(cv, load<vec>(d + i), k);
    std::memcpy(d + i, &out, sizeof out);
  }
  if (i < n) {
    typename F::pixel db[L] = {};
    std::memcpy(db, d + i, (n - i) * sizeof *d);
    vec out = F::mix(cv, load<vec>(db), k);
    std::memcpy(d + i, &out, (n - i) * sizeof *d);
  }
}

weights make_weights(int weight) {
  const uint16_t w = uint16_t(std::clamp(weight, 0, 255));
  return {u16x8{} + w, u16x8{} + uint16_t(255 - w)};
}

// The part of (x, y, w, h) inside dst's clipping rectangle (and always inside dst).
struct area {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

area clip_area(BITMAP* dst, int x, int y, int w, int h) {
  int cl = 0, ct = 0, cr = dst->w, cb = dst->h;
  if (get_clip_state(dst)) {
    int x1, y1, x2, y2;
    get_clip_rect(dst, &x1, &y1, &x2, &y2);
    cl = std::max(cl, x1);
    ct = std::max(ct, y1);
    cr = std::min(cr, x2 + 1);
    cb = std::min(cb, y2 + 1);
  }
  // 64-bit sums: a huge width must not wrap round into the bitmap.
  const long long right = (long long)x + std::max(w, 0);
  const long long bottom = (long long)y + std::max(h, 0);
  return {std::max(x, cl), std::max(y, ct), int(std::min<long long>(right, cr)),
          int(std::min<long long>(bottom, cb))};
}

// Memory bitmaps are worked on in place; video bitmaps (the screen) a row at a time
// through the library's line selection.
template <typename F, typename RowOp>
void for_each_row(BITMAP* dst, const area& a, RowOp op) {
  using pixel = typename F::pixel;
  const int n = a.x1 - a.x0;
  if (is_memory_bitmap(dst)) {
    for (int y = a.y0; y < a.y1; ++y) op(reinterpret_cast<pixel*>(dst->line[y]) + a.x0, y);
    return;
  }
  std::vector<pixel> row(n);
  acquire_bitmap(dst);
  for (int y = a.y0; y < a.y1; ++y) {
    std::memcpy(row.data(), reinterpret_cast<const pixel*>(bmp_read_line(dst, y)) + a.x0,
                n * sizeof(pixel));
    op(row.data(), y);
    std::memcpy(reinterpret_cast<pixel*>(bmp_write_line(dst, y)) + a.x0, row.data(),
                n * sizeof(pixel));
  }
  bmp_unwrite_line(dst);
  release_bitmap(dst);
}

template <typename F>
void rect_trans(BITMAP* dst, const area& a, int color, const weights& k) {
  const auto c = typename F::pixel(color);
  const int n = a.x1 - a.x0;
  for_each_row<F>(dst, a, [&](typename F::pixel* d, int) { rect_row<F>(d, n, k, c); });
}

template <typename F>
void trans(BITMAP* src, BITMAP* dst, const area& a, int sx0, int sy0, const weights& k) {
  using pixel = typename F::pixel;
  const auto mask = pixel(bitmap_mask_color(src));
  const int n = a.x1 - a.x0;
  const bool src_in_memory = is_memory_bitmap(src);
  std::vector<pixel> srow(src_in_memory ? 0 : n);
  for_each_row<F>(dst, a, [&](pixel* d, int y) {
    const int sy = sy0 + (y - a.y0);
    const pixel* s;
    if (src_in_memory) {
      s = reinterpret_cast<const pixel*>(src->line[sy]) + sx0;
    } else {
      std::memcpy(srow.data(), reinterpret_cast<const pixel*>(bmp_read_line(src, sy)) + sx0,
                  n * sizeof(pixel));
      s = srow.data();
    }
    trans_row<F>(d, s, n, k, mask);
  });
  if (!src_in_memory) bmp_unwrite_line(src);
}

}  // namespace

void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int weight) {
  if (!dst || weight <= 0) return;
  const area a = clip_area(dst, x, y, w, h);
  if (a.empty()) return;
  const weights k = make_weights(weight);
  switch (bitmap_color_depth(dst)) {
    case 15: rect_trans<format15>(dst, a, color, k); break;
    case 16: rect_trans<format16>(dst, a, color, k); break;
    case 32: rect_trans<format32>(dst, a, color, k); break;
    default: break;  // 8 and 24 bits: not drawn
  }
}

void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int weight) {
  if (!src || !dst || weight <= 0) return;
  const int depth = bitmap_color_depth(dst);
  if (bitmap_color_depth(src) != depth) return;
  const area a = clip_area(dst, x, y, src->w, src->h);
  if (a.empty()) return;
  const int sx0 = a.x0 - x, sy0 = a.y0 - y;
  const weights k = make_weights(weight);
  switch (depth) {
    case 15: trans<format15>(src, dst, a, sx0, sy0, k); break;
    case 16: trans<format16>(src, dst, a, sx0, sy0, k); break;
    case 32: trans<format32>(src, dst, a, sx0, sy0, k); break;
    default: break;
  }
}
