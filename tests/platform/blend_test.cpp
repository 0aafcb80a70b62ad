/*
 * Checks fblend_trans and fblend_rect_trans pixel by pixel, at 15, 16 and 32 bits and in the cases
 * where nothing may be drawn. The usual path fills bitmaps, takes a snapshot with pixels_of,
 * blends in place and compares the result with expected_mix or with a plain colour. Snapshots have
 * to come before the blend, since the destination is overwritten. The random fills keep the mask
 * colour out of the sources, because a masked pixel is skipped and would not follow the mix.
 */
#include "platform/blend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A stateless deleter type lets bitmap_ptr be built from the raw pointer alone, with no function
// passed along.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

bitmap_ptr make_bitmap(int depth, int w, int h) {
  bitmap_ptr b(create_bitmap_ex(depth, w, h));
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function's return
  // type does not allow.
  EXPECT_NE(b, nullptr);
  return b;
}

// A field of a pixel: (shift, width) pairs of each depth, read from the library's layout.
struct field {
  int shift, bits;
};
std::vector<field> fields_of(int depth) {
  switch (depth) {
    case 15: return {{_rgb_r_shift_15, 5}, {_rgb_g_shift_15, 5}, {_rgb_b_shift_15, 5}};
    case 16: return {{_rgb_r_shift_16, 5}, {_rgb_g_shift_16, 6}, {_rgb_b_shift_16, 5}};
    // At 32 bits the top byte counts as a fourth field, so it must be mixed like the three
    // colours.
    default: return {{0, 8}, {8, 8}, {16, 8}, {24, 8}};
  }
}

// The documented mix, worked out field by field in floating point.
int expected_mix(int depth, int s, int d, int weight) {
  int out = 0;
  for (field f : fields_of(depth)) {
    const int m = (1 << f.bits) - 1;
    // A 32-bit pixel with its top bit set is a negative int; the mask drops the sign bits that the
    // shift brings down.
    const double a = (s >> f.shift) & m, b = (d >> f.shift) & m;
    // Adding 0.5 before truncating rounds to the nearest value. A 5-bit 31 over 0 at weight 128
    // gives 15.56, so 16. A tie cannot occur, as the divisor 255 is odd.
    const int v = int(a * weight / 255.0 + b * (255 - weight) / 255.0 + 0.5);
    out |= v << f.shift;
  }
  return out;
}

int random_pixel(int depth) {
  // One rand() need not reach the top bits, so three shifted draws are combined; the last one
  // reaches bit 31. Unsigned arithmetic keeps the shifts defined.
  const unsigned v = (unsigned(rand()) << 16) ^ unsigned(rand()) ^ (unsigned(rand()) << 30);
  switch (depth) {
    case 15: return int(v & 0x7FFF);
    case 16: return int(v & 0xFFFF);
    default: return int(v);
  }
}

// Draws again until the pixel differs from avoid. Callers pass -1 for a destination: no 15 or
// 16-bit pixel has that value, and at 32 bits it rules out just the pixel with all bits set.
void fill_random(BITMAP* b, int depth, int avoid) {
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) {
      int p;
      do p = random_pixel(depth);
      while (p == avoid);
      putpixel(b, x, y, p);
    }
}

// Row by row, so pixel (x, y) is at index y * w + x.
std::vector<int> pixels_of(BITMAP* b) {
  std::vector<int> v;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) v.push_back(getpixel(b, x, y));
  return v;
}

class blend_depth : public ::testing::TestWithParam<int> {};

// Widths that are not a multiple of the vector width cover the tail of every row: shorter
// than one vector, and a last vector that overlaps the one before it.
TEST_P(blend_depth, both_operations_follow_the_mix_at_every_weight) {
  const int depth = GetParam();
  for (int width : {13, 21, 37})
  for (int weight : {0, 1, 77, 128, 200, 254, 255}) {
    SCOPED_TRACE(testing::Message() << "width " << width << " weight " << weight);
    auto dst = make_bitmap(depth, width, 4);
    auto src = make_bitmap(depth, width, 4);
    fill_random(dst.get(), depth, -1);
    fill_random(src.get(), depth, bitmap_mask_color(src.get()));
    const auto before = pixels_of(dst.get());
    const auto from = pixels_of(src.get());

    fblend_trans(src.get(), dst.get(), 0, 0, weight);
    auto after = pixels_of(dst.get());
    for (size_t i = 0; i < after.size(); ++i)
      ASSERT_EQ(after[i], expected_mix(depth, from[i], before[i], weight)) << "pixel " << i;

    const int color = random_pixel(depth);
    // Drawn over the result of the first blend, so after is now the "before" picture.
    fblend_rect_trans(dst.get(), 0, 0, width, 4, color, weight);
    const auto rect = pixels_of(dst.get());
    for (size_t i = 0; i < rect.size(); ++i)
      ASSERT_EQ(rect[i], expected_mix(depth, color, after[i], weight)) << "pixel " << i;
  }
}

TEST_P(blend_depth, weight_0_keeps_255_replaces_and_outside_values_are_clamped) {
  const int depth = GetParam();
  auto dst = make_bitmap(depth, 9, 2);
  auto src = make_bitmap(depth, 9, 2);
  fill_random(dst.get(), depth, -1);
  fill_random(src.get(), depth, bitmap_mask_color(src.get()));
  const auto before = pixels_of(dst.get());

  fblend_trans(src.get(), dst.get(), 0, 0, 0);
  // A weight below 0 must act as 0, and 256 further down as 255.
  fblend_trans(src.get(), dst.get(), 0, 0, -40);
  fblend_rect_trans(dst.get(), 0, 0, 9, 2, makecol_depth(depth, 255, 255, 255), 0);
  EXPECT_EQ(pixels_of(dst.get()), before);

  fblend_trans(src.get(), dst.get(), 0, 0, 255);
  // Equality holds for the whole bitmap because the source has no mask-coloured pixel.
  EXPECT_EQ(pixels_of(dst.get()), pixels_of(src.get()));

  const int white = makecol_depth(depth, 255, 255, 255);
  fblend_rect_trans(dst.get(), 0, 0, 9, 2, white, 256);
  EXPECT_EQ(pixels_of(dst.get()), std::vector<int>(18, white));
}

TEST_P(blend_depth, mask_coloured_source_pixels_leave_the_destination) {
  const int depth = GetParam();
  auto dst = make_bitmap(depth, 11, 3);
  auto src = make_bitmap(depth, 11, 3);
  fill_random(dst.get(), depth, -1);
  clear_to_color(src.get(), bitmap_mask_color(src.get()));
  const int red = makecol_depth(depth, 255, 0, 0);
  putpixel(src.get(), 0, 0, red);
  putpixel(src.get(), 10, 2, red);  // in the tail of the last row
  const auto before = pixels_of(dst.get());

  fblend_trans(src.get(), dst.get(), 0, 0, 255);
  auto after = pixels_of(dst.get());
  EXPECT_EQ(after[0], red);
  // Pixel (10, 2) of an 11-wide bitmap: 2 * 11 + 10 = 32.
  EXPECT_EQ(after[32], red);
  // With the two drawn pixels put back, one comparison covers all the others.
  after[0] = before[0];
  after[32] = before[32];
  EXPECT_EQ(after, before);
}

TEST_P(blend_depth, drawing_stays_inside_the_clipping_rectangle) {
  const int depth = GetParam();
  const int white = makecol_depth(depth, 255, 255, 255);
  auto src = make_bitmap(depth, 6, 6);
  clear_to_color(src.get(), white);
  // A one-pixel hole, which moves with the source and must stay unpainted wherever it lands.
  putpixel(src.get(), 2, 2, bitmap_mask_color(src.get()));

  struct placement {
    int x, y;
  };
  // The first two overlap a corner of the clip. At (1, -5) the source's last row reaches y = 0,
  // just above the clip, and at (-6, 0) it ends at x = -1, so both draw nothing.
  for (placement p : {placement{-3, -2}, placement{5, 4}, placement{1, -5}, placement{-6, 0}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    auto dst = make_bitmap(depth, 10, 8);
    clear_to_color(dst.get(), 0);
    // Both corners are inclusive: columns 1 to 7 and rows 1 to 5 may change.
    set_clip_rect(dst.get(), 1, 1, 7, 5);
    fblend_trans(src.get(), dst.get(), p.x, p.y, 255);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in_clip = x >= 1 && x <= 7 && y >= 1 && y <= 5;
        const int sx = x - p.x, sy = y - p.y;
        const bool in_src = sx >= 0 && sx < 6 && sy >= 0 && sy < 6 && !(sx == 2 && sy == 2);
        ASSERT_EQ(getpixel(dst.get(), x, y), in_clip && in_src ? white : 0) << x << "," << y;
      }

    clear_to_color(dst.get(), 0);
    fblend_rect_trans(dst.get(), p.x, p.y, 6, 6, white, 255);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in_clip = x >= 1 && x <= 7 && y >= 1 && y <= 5;
        const bool in_rect = x >= p.x && x < p.x + 6 && y >= p.y && y < p.y + 6;
        ASSERT_EQ(getpixel(dst.get(), x, y), in_clip && in_rect ? white : 0) << x << "," << y;
      }
  }

  // Sizes far past the bitmap, and empty or negative ones, stay inside it or draw nothing.
  auto dst = make_bitmap(depth, 10, 8);
  clear_to_color(dst.get(), 0);
  fblend_rect_trans(dst.get(), 3, 3, 0, 5, white, 255);
  fblend_rect_trans(dst.get(), 3, 3, -4, 5, white, 255);
  EXPECT_EQ(pixels_of(dst.get()), std::vector<int>(80, 0));
  // 2 + 0x7FFFFFFF does not fit an int, yet the rectangle must still reach the last pixel (9, 7)
  // and leave column 1 alone.
  fblend_rect_trans(dst.get(), 2, 2, 0x7FFFFFFF, 0x7FFFFFFF, white, 255);
  EXPECT_EQ(getpixel(dst.get(), 9, 7), white);
  EXPECT_EQ(getpixel(dst.get(), 1, 7), 0);
}

INSTANTIATE_TEST_SUITE_P(depths, blend_depth, ::testing::Values(15, 16, 32));

TEST(blend, nothing_is_drawn_at_24_bits_nor_between_unequal_depths) {
  auto dst24 = make_bitmap(24, 8, 4);
  auto src24 = make_bitmap(24, 8, 4);
  clear_to_color(dst24.get(), makecol_depth(24, 10, 20, 30));
  clear_to_color(src24.get(), makecol_depth(24, 200, 200, 200));
  const auto before24 = pixels_of(dst24.get());
  fblend_rect_trans(dst24.get(), 0, 0, 8, 4, makecol_depth(24, 255, 255, 255), 255);
  fblend_trans(src24.get(), dst24.get(), 0, 0, 255);
  EXPECT_EQ(pixels_of(dst24.get()), before24);

  for (int sd : {15, 16, 32})
    for (int dd : {15, 16, 32}) {
      // Equal depths do blend, so the six mixed pairs remain.
      if (sd == dd) continue;
      auto src = make_bitmap(sd, 8, 4);
      auto dst = make_bitmap(dd, 8, 4);
      clear_to_color(src.get(), makecol_depth(sd, 255, 255, 255));
      clear_to_color(dst.get(), 0);
      fblend_trans(src.get(), dst.get(), 0, 0, 255);
      EXPECT_EQ(pixels_of(dst.get()), std::vector<int>(32, 0)) << sd << " onto " << dd;
    }
}

TEST(blend, a_sub_bitmap_blends_its_own_area_only) {
  auto parent = make_bitmap(32, 12, 6);
  clear_to_color(parent.get(), 0);
  // The part shares the parent's pixels, columns 3 to 7 and rows 2 to 4. The oversized rectangle
  // must stop at the part's edges, although the parent's memory goes on beyond them.
  BITMAP* part = create_sub_bitmap(parent.get(), 3, 2, 5, 3);
  ASSERT_NE(part, nullptr);
  const int white = makecol_depth(32, 255, 255, 255);
  fblend_rect_trans(part, -10, -10, 100, 100, white, 255);
  // This frees the part alone; the pixels belong to the parent, which is read next.
  destroy_bitmap(part);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 3 && x < 8 && y >= 2 && y < 5;
      ASSERT_EQ(getpixel(parent.get(), x, y), inside ? white : 0) << x << "," << y;
    }
}

}  // namespace
