// The match's head-up display: aim markers, the panels, the radar frame, blips, the radar
// warnings, the mouse pointer and the water strip.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gfx/gfx_parts.h"

namespace gen::gfx {

using namespace raster;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t TEAM1 = 0x32FF32, TEAM2 = 0xFF3232;  // the label colours of the two teams
constexpr uint32_t ENEMY = 0xFFC020;
constexpr uint32_t PANEL_LINE = 0x38D038, PANEL_DIM = 0x1A6A1A;

Image crosshair(uint32_t c) {
  Image big(72, 72);
  ring(big, 36, 36, 17, 23, c);
  for (int k = 0; k < 4; k++) {
    double a = k * kPi / 2, s = std::sin(a), co = -std::cos(a);
    line(big, 36 + 12 * s, 36 + 12 * co, 36 + 34 * s, 36 + 34 * co, c, 6);
  }
  circle_fill(big, 36, 36, 3.5, c);
  Image img = downsample(big, 4);
  outline(img, 0x000000);
  return img;
}

Image disc(double r, uint32_t c) {
  Image big(72, 72);
  circle_fill(big, 36, 36, r * 4, c);
  return downsample(big, 4);
}

Image diamond(uint32_t c, bool filled) {
  Image big(72, 72);
  std::vector<Pt> outer = {{36, 4}, {68, 36}, {36, 68}, {4, 36}};
  polygon(big, outer, c);
  if (!filled) polygon(big, {{36, 16}, {56, 36}, {36, 56}, {16, 36}}, MAGENTA);
  Image img = downsample(big, 4);
  if (!filled) outline(img, 0x000000);
  return img;
}

Image brackets(uint32_t c) {
  Image img(18, 18);
  for (auto [x, y, sx, sy] : {std::tuple{1, 1, 1, 1}, {16, 1, -1, 1}, {1, 16, 1, -1}, {16, 16, -1, -1}}) {
    for (int t = 0; t < 2; t++) {
      hline(img, x, x + 5 * sx, y + t * sy, c);
      vline(img, x + t * sx, y, y + 5 * sy, c);
    }
  }
  fill_rect(img, 8, 8, 9, 9, c);
  outline(img, 0x000000);
  return img;
}

Image in_range_mark() {
  Image big(72, 72);
  ring(big, 36, 36, 22, 27, 0xFF3030);
  line(big, 36, 20, 36, 30, 0xFF3030, 5);
  line(big, 36, 42, 36, 52, 0xFF3030, 5);
  line(big, 20, 36, 30, 36, 0xFF3030, 5);
  line(big, 42, 36, 52, 36, 0xFF3030, 5);
  Image img = downsample(big, 4);
  outline(img, 0x000000);
  return img;
}
}  // namespace

Image marker(int index) {
  switch (index) {
    case 17: return brackets(ENEMY);
    case 18: return crosshair(TEAM1);
    case 19: return crosshair(TEAM2);
    case 20: return diamond(ENEMY, false);
    case 21: {
      Image img(18, 18);
      fill_rect(img, 1, 1, 16, 16, 0x402808);
      return img;
    }
    case 22: return in_range_mark();
    case 23: return disc(8.5, 0x0A400A);
    case 24: return disc(8.5, 0x400A0A);
    default: return diamond(0x402808, true);  // 25
  }
}

Image mouse_pointer() {
  // An arrow with its tip on the top-left pixel; a green glint sweeps over it once a cycle.
  Image strip(32 * 32, 32);
  std::vector<Pt> arrow = {{0.2, 0.2}, {0.2, 19}, {4.6, 14.8}, {8.2, 22.4}, {11.6, 20.8}, {8.2, 13.6}, {14.2, 13.6}};
  for (int f = 0; f < 32; f++) {
    Image fr(32, 32);
    polygon(fr, arrow, 0xFFFFFF);
    double phase = -6 + f * 1.2;  // the glint's diagonal, x + y
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        uint32_t p = fr.get(x, y);
        if (p == MAGENTA) continue;
        double d = std::fabs((x + y) * 0.7 - phase);
        uint32_t base = mix(0xFFFFFF, 0xB8C8B8, std::min(1.0, (x + y) / 26.0));
        fr.set(x, y, solid(d < 3 ? mix(base, TRIM, 1 - d / 3) : base));
      }
    outline(fr, 0x000000, true);
    fr.set(0, 0, 0xFFFFFF);
    paste(strip, fr, f * 32, 0);
  }
  return strip;
}

namespace {
// Small instrument icons, 9 x 9, for the bars: 0 hit points, 1 shield, 2 fuel, 3 lift, 4 heat,
// 5 decoys.
Image bar_icon(int kind) {
  Image big(36, 36);
  switch (kind) {
    case 0:
      fill_rect(big, 13, 3, 22, 32, 0xFF5050);
      fill_rect(big, 3, 13, 32, 22, 0xFF5050);
      break;
    case 1:
      polygon(big, {{4, 4}, {32, 4}, {32, 16}, {18, 33}, {4, 16}}, 0x60A0FF);
      break;
    case 2:
      circle_fill(big, 18, 22, 11, 0xFFB030);
      polygon(big, {{18, 2}, {28, 18}, {8, 18}}, 0xFFB030);
      break;
    case 3:
      fill_rect(big, 2, 6, 33, 10, 0xE0E0E0);
      fill_rect(big, 15, 6, 20, 32, 0xE0E0E0);
      break;
    case 4:
      polygon(big, {{18, 2}, {30, 22}, {24, 34}, {12, 34}, {6, 22}}, 0xFF7020);
      polygon(big, {{18, 16}, {24, 28}, {18, 34}, {12, 28}}, 0xFFE040);
      break;
    default:
      circle_fill(big, 12, 22, 7, 0xFFE8A0);
      circle_fill(big, 26, 12, 5, 0xFFB060);
      break;
  }
  Image img = downsample(big, 4);
  return img;
}

// A panel outline: a frame with a chamfered inner corner (right for player 1, left for 2),
// slot boxes for the secondaries and the damage-letter window.
Image panel_frame(int w, int h, bool left_side) {
  Image img(w, h);
  int c = 14;  // chamfer of the lower inner corner
  std::vector<Pt> shape = left_side ? std::vector<Pt>{{0, 0}, {double(w), 0}, {double(w), double(h - c)}, {double(w - c), double(h)}, {0, double(h)}}
                                    : std::vector<Pt>{{0, 0}, {double(w), 0}, {double(w), double(h)}, {double(c), double(h)}, {0, double(h - c)}};
  polygon(img, shape, PANEL_DIM);
  // Hollow it out, leaving a 2-pixel rim with a bright inner line.
  Image inner(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (img.get(x, y) != MAGENTA) {
        bool edge = false;
        for (int d = 1; d <= 2 && !edge; d++)
          edge = img.get(x - d, y) == MAGENTA || img.get(x + d, y) == MAGENTA || img.get(x, y - d) == MAGENTA ||
                 img.get(x, y + d) == MAGENTA || x - d < 0 || y - d < 0 || x + d >= w || y + d >= h;
        if (edge) inner.set(x, y, img.get(x, y));
      }
  img = inner;
  Image lit = img;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (img.get(x, y) != MAGENTA) {
        bool inside_edge = img.get(x - 1, y) == MAGENTA && x > 0 ? true
                         : img.get(x + 1, y) == MAGENTA && x < w - 1 ? true
                         : img.get(x, y - 1) == MAGENTA && y > 0 ? true
                         : img.get(x, y + 1) == MAGENTA && y < h - 1;
        if (inside_edge) lit.set(x, y, PANEL_LINE);
      }
  return lit;
}

void slot_box(Image& img, int x0, int y0, int x1, int y1) {
  rect(img, x0, y0, x1, y1, PANEL_DIM);
  for (auto [x, y, sx, sy] : {std::tuple{x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}}) {
    hline(img, x, x + 3 * sx, y, PANEL_LINE);
    vline(img, x, y, y + 3 * sy, PANEL_LINE);
  }
}

Image underlay(int w, int h, bool left_side) {
  Image img(w, h);
  int c = 15;
  std::vector<Pt> shape = left_side ? std::vector<Pt>{{0, 0}, {double(w), 0}, {double(w), double(h - c)}, {double(w - c), double(h)}, {0, double(h)}}
                                    : std::vector<Pt>{{0, 0}, {double(w), 0}, {double(w), double(h)}, {double(c), double(h)}, {0, double(h - c)}};
  polygon(img, shape, 0x081810);
  return img;
}
}  // namespace

Image panel(int index) {
  switch (index) {
    case 50: {  // player 1, top left; the bars start at x 31
      Image img = panel_frame(217, 75, true);
      for (int k = 0; k < 4; k++) paste(img, bar_icon(k), 19, 5 + 19 * k);
      vline(img, 83, 4, 70, PANEL_DIM);
      paste(img, bar_icon(5), 141, 4);
      // Secondary slots: the turned weapon picture ends at x 140 / 207, its count to the right.
      slot_box(img, 86, 18, 147, 40);
      slot_box(img, 151, 18, 212, 40);
      paste(img, bar_icon(4), 194, 42);
      slot_box(img, 85, 61, 184, 73);
      return img;
    }
    case 52: {  // player 2, top right; the bars start at x 165
      Image img = panel_frame(217, 75, false);
      for (int k = 0; k < 4; k++) paste(img, bar_icon(k), 154, 5 + 19 * k);
      vline(img, 150, 4, 70, PANEL_DIM);
      // Player 2's slots sit further left than player 1's: the pictures end at x 58 / 121 and
      // reach back about 50 pixels, each count follows its picture.
      slot_box(img, 4, 18, 65, 40);
      slot_box(img, 68, 18, 132, 40);
      paste(img, bar_icon(4), 15, 43);
      slot_box(img, 41, 61, 134, 73);
      return img;
    }
    case 51: return underlay(220, 78, true);
    case 53: return underlay(220, 78, false);
    case 54: {
      Image img(68, 19);
      std::vector<Pt> shape = {{0, 0}, {68, 0}, {68, 11}, {60, 19}, {8, 19}, {0, 11}};
      polygon(img, shape, PANEL_DIM);
      polygon(img, {{2, 0}, {66, 0}, {66, 10.2}, {59.2, 17}, {8.8, 17}, {2, 10.2}}, MAGENTA);
      for (int y = 0; y < 19; y++)
        for (int x = 0; x < 68; x++)
          if (img.get(x, y) != MAGENTA && (img.get(x + 1, y) == MAGENTA || img.get(x - 1, y) == MAGENTA || img.get(x, y - 1) == MAGENTA))
            img.set(x, y, PANEL_LINE);
      return img;
    }
    default: {  // 55
      Image img(70, 20);
      polygon(img, {{0, 0}, {70, 0}, {70, 12}, {62, 20}, {8, 20}, {0, 12}}, 0x081810);
      return img;
    }
  }
}

Image radar_frame() {
  // The frame only: its inside stays transparent so the map shows through.
  constexpr int W = 192, H = 96;
  Image img(W, H);
  uint32_t c = 0xA0FFA0, hi = 0xFFFFFF;
  rect(img, 0, 0, W - 1, H - 1, c);
  for (auto [x, y, sx, sy] : {std::tuple{0, 0, 1, 1}, {W - 1, 0, -1, 1}, {0, H - 1, 1, -1}, {W - 1, H - 1, -1, -1}}) {
    for (int t = 0; t < 2; t++) {
      hline(img, x, x + 12 * sx, y + t * sy, hi);
      vline(img, x + t * sx, y, y + 12 * sy, hi);
    }
  }
  // Ticks on the centre lines, where the own craft sits.
  vline(img, W / 2, 1, 4, hi);
  vline(img, W / 2, H - 5, H - 2, hi);
  hline(img, 1, 4, H / 2, hi);
  hline(img, W - 5, W - 2, H / 2, hi);
  for (int x = W / 8; x < W; x += W / 8) {
    img.set(x, 1, c);
    img.set(x, H - 2, c);
  }
  return img;
}

Image radar_warning(bool locked) {
  Image big(320, 320);
  uint32_t c = locked ? 0xFF2828 : 0xFFD820;
  if (locked) {
    ring(big, 160, 160, 128, 138, c);
    for (int k = 0; k < 4; k++) {
      double a = k * kPi / 2 + kPi / 4, s = std::sin(a), co = -std::cos(a);
      // Four arrowheads pointing in at the craft.
      polygon(big, {{160 + 108 * s, 160 + 108 * co}, {160 + 150 * s + 22 * co, 160 + 150 * co - 22 * s},
                    {160 + 150 * s - 22 * co, 160 + 150 * co + 22 * s}}, c);
    }
  } else {
    for (int k = 0; k < 12; k++) arc(big, 160, 160, 132, k * 30 + 4, k * 30 + 22, c, 8);
  }
  Image img = downsample(big, 4);
  outline(img, 0x000000);
  return img;
}

Image blip(int index) {
  Image img(3, 3);
  auto fill = [&](uint32_t c) { fill_rect(img, 0, 0, 2, 2, c); };
  auto plus = [&](uint32_t c) {
    hline(img, 0, 2, 1, c);
    vline(img, 1, 0, 2, c);
  };
  auto cross = [&](uint32_t c) {
    for (int k = 0; k < 3; k++) img.set(k, k, c), img.set(2 - k, k, c);
  };
  auto hollow = [&](uint32_t c) {
    rect(img, 0, 0, 2, 2, c);
  };
  if (index >= 67) {
    bool t2 = index >= 72;
    int kind = index - (t2 ? 72 : 67);  // aircraft, large aircraft, defence, building, radar
    uint32_t c = t2 ? 0xFF4040 : 0x40FF40, soft = t2 ? 0xC03030 : 0x30C030;
    switch (kind) {
      case 0: plus(c); break;
      case 1: fill(c); break;
      case 2: cross(soft); break;
      case 3: hollow(soft); break;
      default: hollow(soft), img.set(1, 1, c); break;
    }
    return img;
  }
  switch (index) {
    case 61: fill(0xFF8000), img.set(1, 1, 0xFFFF00); break;  // aimed at this player
    case 62: plus(0xE0E0E0); break;                            // other guided weapons
    case 63: plus(0x40E0FF); break;                            // own guided weapon
    case 64: fill(0xB4B4FF), img.set(1, 1, 0xFFFFFF); break;   // player 1
    default: fill(0xFFFF32), img.set(1, 1, 0xFFFFFF); break;   // 65, player 2
  }
  return img;
}

Image water_strip() {
  // 16 bands of 4 rows; every wave has a whole number of periods across the 256 pixels so the
  // strip tiles, and the last band is the flat colour the game fills below it.
  constexpr int W = 256, H = 64;
  const uint32_t deep = rgb(62, 79, 141);
  Image img(W, H);
  for (int y = 0; y < H; y++) {
    double t = std::min(1.0, y / 58.0);
    uint32_t base = mix(rgb(104, 150, 206), deep, std::pow(t, 0.7));
    for (int x = 0; x < W; x++) {
      if (y >= H - 4) {
        img.set(x, y, deep);
        continue;
      }
      double u = 2 * kPi * x / W;
      double w = std::sin(u * 3 + y * 0.9) * 0.5 + std::sin(u * 7 - y * 0.6 + 1.3) * 0.3 + std::sin(u * 13 + y * 0.35) * 0.2;
      double amp = 0.16 * (1 - t) + 0.03;
      uint32_t c = scale(base, 1 + amp * w);
      if (y < 2 && w > 0.55) c = mix(c, 0xF0F8FF, (w - 0.55) * 1.6);  // foam on the crests
      img.set(x, y, solid(c));
    }
  }
  return img;
}

}  // namespace gen::gfx
