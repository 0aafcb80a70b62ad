// Menu widgets and the small pictures of the selection screens.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gfx/gfx_parts.h"

namespace gen::gfx {

using namespace raster;

namespace {

// Dark metal plate with a trim-green rim, the look of every interface piece.
void plate(Image& img, int x0, int y0, int x1, int y1, bool pressed = false) {
  gradient_v(img, x0, y0, x1, y1, pressed ? FACE_BOTTOM : FACE_TOP, pressed ? FACE_TOP : FACE_BOTTOM);
  rect(img, x0, y0, x1, y1, TRIM_DARK);
  hline(img, x0 + 1, x1 - 1, y0 + 1, pressed ? DARK : LIGHT);
  vline(img, x0 + 1, y0 + 1, y1 - 1, pressed ? DARK : scale(LIGHT, 0.8));
  hline(img, x0 + 1, x1 - 1, y1 - 1, pressed ? LIGHT : DARK);
  vline(img, x1 - 1, y0 + 1, y1 - 1, pressed ? LIGHT : DARK);
}

// Rounds the corners of a rectangular picture so it sits softly on any background.
void round_corners(Image& img) {
  img.set(0, 0, MAGENTA);
  img.set(img.w - 1, 0, MAGENTA);
  img.set(0, img.h - 1, MAGENTA);
  img.set(img.w - 1, img.h - 1, MAGENTA);
}

}  // namespace

Image arrow_button(bool right) {
  Image img(17, 20);
  plate(img, 0, 0, 16, 19);
  std::vector<Pt> tri = right ? std::vector<Pt>{{5, 4}, {13, 10}, {5, 16}} : std::vector<Pt>{{12, 4}, {4, 10}, {12, 16}};
  polygon(img, tri, TRIM);
  std::vector<Pt> hi = right ? std::vector<Pt>{{5, 4}, {13, 10}, {5, 8}} : std::vector<Pt>{{12, 4}, {4, 10}, {12, 8}};
  polygon(img, hi, 0xB4FFB4);
  round_corners(img);
  return img;
}

namespace {
constexpr int kSelW = 160, kSelH = 20, kSelSplit = 147;

// The arrow part of the selector: a small raised (or, opened, lit) button with a triangle.
void selector_arrow(Image& img, int x0, bool open) {
  int x1 = x0 + (kSelW - kSelSplit) - 1;
  plate(img, x0, 0, x1, kSelH - 1, open);
  if (open) {
    gradient_v(img, x0 + 2, 2, x1 - 2, kSelH - 3, 0x206A20, 0x124012);
    polygon(img, {{x0 + 2.5, 12.5}, {x1 - 1.5, 12.5}, {(x0 + x1 + 1) / 2.0, 6.5}}, 0xD0FFD0);
  } else {
    polygon(img, {{x0 + 2.5, 7.5}, {x1 - 1.5, 7.5}, {(x0 + x1 + 1) / 2.0, 13.5}}, TRIM);
  }
}
}  // namespace

Image selector_closed() {
  Image img(kSelW, kSelH);
  // The label field: sunken and dark so the light label reads well.
  gradient_v(img, 0, 0, kSelSplit - 1, kSelH - 1, 0x0C140C, 0x1C281C);
  rect(img, 0, 0, kSelSplit - 1, kSelH - 1, TRIM_DARK);
  hline(img, 1, kSelSplit - 2, 1, DARK);
  vline(img, 1, 1, kSelH - 2, DARK);
  hline(img, 1, kSelSplit - 2, kSelH - 2, 0x34503A);
  selector_arrow(img, kSelSplit, false);
  round_corners(img);
  return img;
}

Image selector_open() {
  Image img(kSelW - kSelSplit, kSelH);
  selector_arrow(img, 0, true);
  img.set(img.w - 1, 0, MAGENTA);
  img.set(img.w - 1, img.h - 1, MAGENTA);
  return img;
}

Image icon_frame() {
  Image img(119, 45);
  // A dark display window behind the weapon picture, faint grid lines like a sight.
  gradient_v(img, 1, 1, 117, 43, 0x16202A, 0x0A1016);
  for (int x = 9; x < 117; x += 12) vline(img, x, 2, 42, 0x18262E);
  for (int y = 7; y < 43; y += 12) hline(img, 2, 116, y, 0x18262E);
  rect(img, 0, 0, 118, 44, TRIM_DARK);
  hline(img, 1, 117, 1, 0x060A0E);
  vline(img, 1, 1, 43, 0x060A0E);
  // Corner ticks in the trim colour.
  for (auto [cx, cy, sx, sy] : {std::tuple{0, 0, 1, 1}, {118, 0, -1, 1}, {0, 44, 1, -1}, {118, 44, -1, -1}}) {
    hline(img, cx, cx + 5 * sx, cy, TRIM);
    vline(img, cx, cy, cy + 5 * sy, TRIM);
  }
  return img;
}

Image push_button() {
  Image img(160, 22);
  plate(img, 0, 0, 159, 21);
  // A thin glint line under the top edge and trim marks at both ends.
  hline(img, 3, 156, 2, mix(FACE_TOP, LIGHT, 0.35));
  fill_rect(img, 3, 5, 4, 16, TRIM);
  fill_rect(img, 155, 5, 156, 16, TRIM);
  round_corners(img);
  return img;
}

Image quit_button() {
  Image img(22, 22);
  gradient_v(img, 0, 0, 21, 21, 0xB43228, 0x5A1410);
  rect(img, 0, 0, 21, 21, 0x3C0A08);
  hline(img, 1, 20, 1, 0xE8786C);
  vline(img, 1, 1, 20, 0xD05A50);
  hline(img, 1, 20, 20, 0x2A0604);
  vline(img, 20, 1, 20, 0x2A0604);
  line(img, 6.5, 6.5, 15.5, 15.5, 0xFFFFFF, 2.6);
  line(img, 15.5, 6.5, 6.5, 15.5, 0xFFFFFF, 2.6);
  round_corners(img);
  return img;
}

Image checkbox(bool on) {
  Image img(16, 16);
  gradient_v(img, 0, 0, 15, 15, 0x0C140C, 0x22302A);
  rect(img, 0, 0, 15, 15, TRIM_DARK);
  hline(img, 1, 14, 1, DARK);
  vline(img, 1, 1, 14, DARK);
  hline(img, 1, 14, 14, 0x34503A);
  vline(img, 14, 1, 14, 0x34503A);
  if (on) {
    Image big(64, 64);
    line(big, 14, 34, 26, 48, TRIM, 9);
    line(big, 26, 48, 50, 14, TRIM, 9);
    line(big, 14, 32, 26, 44, 0xC8FFC8, 3);
    line(big, 26, 44, 49, 13, 0xC8FFC8, 3);
    paste(img, downsample(big, 4), 0, 0);
  }
  round_corners(img);
  return img;
}

Image info_button() {
  Image img(24, 45);
  plate(img, 0, 0, 23, 44);
  Image big(96, 180);
  circle_fill(big, 48, 90, 34, 0x1E6AC8);
  ring(big, 48, 90, 30, 34, 0x8CC8FF);
  circle_fill(big, 48, 72, 6, 0xFFFFFF);
  fill_rect(big, 42, 84, 54, 112, 0xFFFFFF);
  fill_rect(big, 36, 84, 54, 89, 0xFFFFFF);
  fill_rect(big, 36, 108, 60, 113, 0xFFFFFF);
  paste(img, downsample(big, 4), 0, 0);
  round_corners(img);
  return img;
}

Image picture_frame() {
  Image img(217, 54);
  // The craft is shown against a dusk sky, scan-line shaded by the game.
  gradient_v(img, 1, 1, 215, 52, 0x284868, 0x6A7C88);
  rect(img, 0, 0, 216, 53, TRIM_DARK);
  for (auto [cx, cy, sx, sy] : {std::tuple{0, 0, 1, 1}, {216, 0, -1, 1}, {0, 53, 1, -1}, {216, 53, -1, -1}}) {
    hline(img, cx, cx + 7 * sx, cy, TRIM);
    vline(img, cx, cy, cy + 7 * sy, TRIM);
  }
  return img;
}

Image bar_cell(int kind) {
  static const uint32_t top[] = {0x2A3A2A, 0x60FF60, 0xFFA030, 0xFF4838, 0xD8F040};
  static const uint32_t bottom[] = {0x141C14, 0x188A18, 0x9A4A08, 0x8A1410, 0x6E8010};
  Image img(4, 12);
  gradient_v(img, 0, 0, 2, 11, top[kind], bottom[kind]);
  if (kind) hline(img, 0, 2, 0, mix(top[kind], 0xFFFFFF, 0.5));
  return img;
}

Image ammo_icon(int kind) {
  // A cartridge standing up: brass case, coloured tip by the ammunition's effect.
  Image big(32, 96);
  uint32_t tip = kind == 0 ? 0xC07838 : kind == 1 ? 0x202020 : 0x3070FF;
  uint32_t band = kind == 0 ? 0xC07838 : kind == 1 ? 0xE02020 : 0x80FFFF;
  // Case.
  fill_where(big, 4, 44, 27, 92, [](double x, double) { return x >= 5 && x <= 27; },
             [](int x, int) { return mix(0xF0D070, 0x8A6418, std::fabs(x - 12.0) / 16); });
  fill_rect(big, 3, 88, 28, 92, 0xA07820);
  // Bullet.
  fill_where(big, 5, 6, 27, 46,
             [](double x, double y) {
               double half = y < 28 ? 11.0 * std::sqrt(std::max(0.0, (y - 6) / 22.0)) : 11.0;
               return std::fabs(x - 16) <= half;
             },
             [&](int x, int) { return mix(scale(tip, 1.5), scale(tip, 0.55), std::fabs(x - 12.0) / 16); });
  fill_rect(big, 5, 34, 27, 40, band);
  if (kind == 2) {  // a spark on the case: the disabling round
    polygon(big, {{18, 52}, {10, 68}, {16, 68}, {12, 82}, {22, 62}, {16, 62}}, 0x80FFFF);
  }
  Image img = downsample(big, 4);
  Image out(10, 26);
  paste(out, img, 1, 1);
  return out;
}

Image side_picture(int index) {
  // Emblems of the nine sides at 23 x 17, drawn four times larger and reduced.
  constexpr int F = 4, W = 23 * F, H = 17 * F;
  Image b(W, H);
  switch (index) {
    case 27: {  // America: stripes and a blue canton with stars
      for (int s = 0; s < 7; s++) fill_rect(b, 0, s * H / 7, W - 1, (s + 1) * H / 7 - 1, s % 2 ? 0xF0F0F0 : 0xC0202C);
      fill_rect(b, 0, 0, W * 9 / 20, H * 4 / 7 - 1, 0x28306E);
      for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) circle_fill(b, 7 + c * 13, 6 + r * 12, 2.6, 0xFFFFFF);
      break;
    }
    case 28: {  // England: blue with a red cross edged white, and white saltire
      fill_rect(b, 0, 0, W - 1, H - 1, 0x1C2E78);
      line(b, 0, 0, W, H, 0xFFFFFF, 12);
      line(b, W, 0, 0, H, 0xFFFFFF, 12);
      line(b, 0, 0, W, H, 0xC8102E, 4);
      line(b, W, 0, 0, H, 0xC8102E, 4);
      fill_rect(b, W / 2 - 10, 0, W / 2 + 9, H - 1, 0xFFFFFF);
      fill_rect(b, 0, H / 2 - 10, W - 1, H / 2 + 9, 0xFFFFFF);
      fill_rect(b, W / 2 - 6, 0, W / 2 + 5, H - 1, 0xC8102E);
      fill_rect(b, 0, H / 2 - 6, W - 1, H / 2 + 5, 0xC8102E);
      break;
    }
    case 29:  // France
      fill_rect(b, 0, 0, W / 3 - 1, H - 1, 0x1E3C96);
      fill_rect(b, W / 3, 0, 2 * W / 3 - 1, H - 1, 0xF4F4F4);
      fill_rect(b, 2 * W / 3, 0, W - 1, H - 1, 0xD8202C);
      break;
    case 30:  // Germany
      fill_rect(b, 0, 0, W - 1, H / 3 - 1, 0x141414);
      fill_rect(b, 0, H / 3, W - 1, 2 * H / 3 - 1, 0xDA1E1E);
      fill_rect(b, 0, 2 * H / 3, W - 1, H - 1, 0xF8C800);
      break;
    case 31:  // Japan
      fill_rect(b, 0, 0, W - 1, H - 1, 0xF4F4F4);
      circle_fill(b, W / 2.0, H / 2.0, H * 0.3, 0xC8102E);
      break;
    case 32:  // Russia
      fill_rect(b, 0, 0, W - 1, H / 3 - 1, 0xF4F4F4);
      fill_rect(b, 0, H / 3, W - 1, 2 * H / 3 - 1, 0x1C3CA8);
      fill_rect(b, 0, 2 * H / 3, W - 1, H - 1, 0xD8202C);
      break;
    case 35: {  // first science-fiction side: a rising orange wing-bird on slate
      fill_rect(b, 0, 0, W - 1, H - 1, 0x2A3038);
      polygon(b, {{46, 8}, {58, 30}, {84, 18}, {64, 44}, {70, 60}, {46, 48}, {22, 60}, {28, 44}, {8, 18}, {34, 30}}, 0xF08020);
      circle_fill(b, 46, 32, 6, 0x2A3038);
      break;
    }
    case 33: {  // second: a grey six-spoked wheel on black
      fill_rect(b, 0, 0, W - 1, H - 1, 0x101010);
      ring(b, W / 2.0, H / 2.0, 18, 28, 0xB8BCC4);
      for (int k = 0; k < 6; k++) {
        double a = k * 3.14159265 / 3;
        line(b, W / 2.0, H / 2.0, W / 2.0 + 26 * std::sin(a), H / 2.0 - 26 * std::cos(a), 0xB8BCC4, 5);
      }
      circle_fill(b, W / 2.0, H / 2.0, 8, 0xB8BCC4);
      break;
    }
    case 34: {  // third: a violet delta with a white star, on deep blue
      fill_rect(b, 0, 0, W - 1, H - 1, 0x14143C);
      polygon(b, {{W / 2.0, 6}, {W - 14.0, H - 8.0}, {14, H - 8.0}}, 0x9A40E0);
      circle_fill(b, W / 2.0, H * 0.62, 7, 0xFFFFFF);
      break;
    }
  }
  Image img = downsample(b, F);
  rect(img, 0, 0, 22, 16, 0x101010);
  return img;
}

namespace {
// Side views of craft of each era, nose right, in a 240 x 150 box (drawn at four times size).
void era_craft(Image& b, int generation, uint32_t c) {
  uint32_t d = scale(c, 0.6);
  switch (generation) {
    case 1:  // biplane
      fill_rect(b, 60, 52, 190, 60, c);          // upper wing
      fill_rect(b, 70, 96, 180, 104, c);         // lower wing
      for (int x : {90, 160}) line(b, x, 60, x - 6, 96, d, 4);
      polygon(b, {{40, 78}, {200, 72}, {214, 80}, {200, 92}, {40, 86}}, c);  // fuselage
      polygon(b, {{30, 60}, {48, 60}, {56, 80}, {30, 84}}, c);              // tail fin
      fill_rect(b, 214, 58, 220, 104, d);        // propeller
      circle_fill(b, 150, 118, 9, d);
      line(b, 150, 118, 160, 92, d, 4);
      break;
    case 2:  // propeller monoplane
      polygon(b, {{30, 76}, {196, 70}, {214, 78}, {196, 90}, {30, 86}}, c);
      polygon(b, {{26, 48}, {46, 48}, {60, 76}, {30, 80}}, c);
      polygon(b, {{100, 84}, {170, 84}, {160, 96}, {110, 96}}, c);
      polygon(b, {{130, 70}, {170, 70}, {160, 58}, {140, 58}}, d);  // canopy
      fill_rect(b, 214, 54, 220, 104, d);
      break;
    case 3:  // swept early jet
      polygon(b, {{36, 74}, {180, 68}, {214, 80}, {180, 92}, {36, 88}}, c);
      polygon(b, {{40, 74}, {70, 74}, {48, 36}, {30, 36}}, c);
      polygon(b, {{110, 84}, {150, 84}, {106, 118}, {86, 118}}, d);
      polygon(b, {{150, 68}, {182, 68}, {172, 58}, {158, 58}}, scale(c, 1.3));
      ellipse_fill(b, 210, 80, 6, 8, DARK);  // nose intake
      break;
    case 4:  // delta interceptor
      polygon(b, {{30, 72}, {170, 70}, {224, 80}, {170, 90}, {30, 88}}, c);
      polygon(b, {{60, 84}, {150, 84}, {70, 124}, {50, 124}}, d);
      polygon(b, {{36, 72}, {70, 72}, {50, 30}, {36, 30}}, c);
      polygon(b, {{160, 70}, {196, 72}, {184, 60}, {168, 60}}, scale(c, 1.3));
      break;
    case 5:  // modern stealth fighter: faceted
      polygon(b, {{24, 78}, {80, 62}, {170, 62}, {226, 80}, {170, 92}, {80, 94}}, c);
      polygon(b, {{40, 66}, {72, 64}, {54, 34}, {40, 36}}, d);
      polygon(b, {{70, 90}, {150, 90}, {84, 126}, {60, 124}}, d);
      polygon(b, {{150, 64}, {196, 70}, {180, 56}, {160, 56}}, 0xC8A040);
      break;
    case 6:  // spacecraft: a wedge with engine glow
      polygon(b, {{40, 56}, {226, 80}, {40, 104}}, c);
      polygon(b, {{60, 40}, {120, 70}, {60, 70}}, d);
      polygon(b, {{60, 120}, {120, 90}, {60, 90}}, d);
      fill_rect(b, 28, 64, 40, 96, 0x60C8FF);
      fill_rect(b, 18, 70, 28, 90, 0xC8F0FF);
      break;
  }
}
}  // namespace

Image generation_icon(int generation) {
  constexpr int F = 4;
  Image b(64 * F, 60 * F);
  // A round-cornered badge, a colour per era.
  static const uint32_t badge[] = {0, 0x6A4A28, 0x4A5A2C, 0x3A4C5E, 0x2C4A6A, 0x3A3A52, 0x44285A};
  uint32_t base = badge[generation];
  fill_where(b, 0, 0, b.w - 1, b.h - 1,
             [&](double x, double y) {
               double r = 28, cx = std::clamp(x, r, b.w - r), cy = std::clamp(y, r, b.h - r);
               return std::hypot(x - cx, y - cy) <= r;
             },
             [&](int, int y) { return mix(scale(base, 1.5), scale(base, 0.6), double(y) / b.h); });
  fill_where(b, 0, 0, b.w - 1, b.h - 1,
             [&](double x, double y) {
               double r = 20, cx = std::clamp(x, r + 8, b.w - r - 8), cy = std::clamp(y, r + 8, b.h - r - 8);
               double d = std::hypot(x - cx, y - cy);
               return d > r && d <= r + 6;
             },
             [&](int, int) { return scale(base, 1.9); });
  Image craft(240, 150);
  era_craft(craft, generation, 0xE8E8E0);
  paste(b, craft, 8, 10);
  Face face("DejaVuSerif-Bold.ttf", 64);
  static const char* numerals[] = {"", "I", "II", "III", "IV", "V", "VI"};
  text_centre(b, face, b.w / 2 + 2, b.h - 24 + 2, numerals[generation], 0x101010);
  text_centre(b, face, b.w / 2, b.h - 24, numerals[generation], 0xFFE890);
  return downsample(b, F);
}

Image skin_piece(int index) {
  // The file-selector skin: 8-pixel plates; corners, edges, and a 22 px title strip.
  switch (index) {
    case 188: case 190: case 193: case 195: {
      Image img(8, index >= 193 ? 22 : 8);
      plate(img, 0, 0, 7, img.h - 1);
      return img;
    }
    case 189: {
      Image img(16, 8);
      gradient_v(img, 0, 0, 15, 7, FACE_TOP, FACE_BOTTOM);
      hline(img, 0, 15, 7, TRIM_DARK);
      return img;
    }
    case 194: {
      Image img(16, 22);
      gradient_v(img, 0, 0, 15, 21, 0x2A8A2A, 0x104A10);
      hline(img, 0, 15, 0, TRIM);
      return img;
    }
    default: {  // 191, 192: the side edges
      Image img(8, 16);
      gradient_h(img, 0, 0, 7, 15, FACE_TOP, FACE_BOTTOM);
      vline(img, 0, 0, 15, TRIM_DARK);
      return img;
    }
  }
}

}  // namespace gen::gfx
