// Large aircraft: bombers, airships and the capital craft. Drawn unturned, nose to the right,
// centred on the unit; every gun turret sits on a blister of the hull.
#include <cmath>
#include <cstring>
#include <string>

#include "sprites/palette.h"
#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

const std::vector<BigRow>& big_rows() {
  static const std::vector<BigRow> rows = {
      {423, "G2_B_B17G", 2, Side::America, 128, 40, false},
      {424, "G2_B_G4M", 2, Side::Japan, 116, 26, false},
      {425, "G2_B_HE111", 2, Side::Germany, 118, 32, false},
      {426, "G2_B_JU88", 2, Side::Germany, 100, 30, false},
      {427, "G2_B_PE8", 2, Side::Russia, 114, 30, false},
      {628, "G6_B_ASSAULT_TRANSPORT", 6, Side::Sf2, 112, 42, true},
      {629, "G6_B_CORVETTE", 6, Side::Sf1, 152, 52, true},
      {630, "G6_B_NEBULON_B", 6, Side::Sf1, 320, 120, true},
      {631, "G6_B_VICTORY_SD", 6, Side::Sf2, 400, 92, true},
      {648, "G1_B_ZEPP_E", 1, Side::England, 148, 40, false},
      {650, "G1_B_ZEPP_G", 1, Side::Germany, 148, 40, false},
  };
  return rows;
}

namespace {

// Side-view bomber: body from tail (left) to nose (right), wing section and engines on the near
// wing, fin at the tail.
struct Bomber {
  float body_len, depth, nose_round, tail_up;
  int engines;
  bool twin_fin, glazed_nose;
  float wing_x, wing_chord;
  float dy;  // body centre below the picture's centre
};

void bomber(Image& img, const BigRow& r, const Bomber& b) {
  Scheme s = scheme_for(2, r.side, 0);
  if (r.side == Side::America) s = {rgb(188, 192, 196), rgb(172, 176, 180), rgb(188, 192, 196), rgb(40, 40, 40)};
  const float cx = img.w * 0.5f, cy = img.h * 0.5f + b.dy;
  const float x0 = cx - b.body_len * 0.5f, x1 = cx + b.body_len * 0.5f;
  auto half = [&](float x) {
    float t = (x - x0) / (x1 - x0);
    if (t > 0.85f) return b.depth * 0.5f * (b.nose_round + (1 - b.nose_round) * std::sqrt((1 - t) / 0.15f));
    if (t < 0.45f) return b.depth * 0.5f * (0.25f + 0.75f * t / 0.45f);
    return b.depth * 0.5f;
  };
  auto mid = [&](float x) {
    float t = (x - x0) / (x1 - x0);
    return cy - (t < 0.45f ? (0.45f - t) / 0.45f * b.tail_up : 0.0f);
  };
  // far wing and engines, darker
  float wx = cx + b.wing_x;
  fill_poly(img, {{wx - b.wing_chord, cy - 1}, {wx, cy - 2}, {wx + 2, cy}, {wx - b.wing_chord + 4, cy + 1}}, shade(s.lower, 0.6f));
  // tailplane
  fill_poly(img, {{x0 + 2, mid(x0 + 2) + 1}, {x0 + 16, mid(x0 + 16)}, {x0 + 18, mid(x0 + 16) + 2}, {x0 + 1, mid(x0 + 2) + 3}}, shade(s.lower, 0.8f));
  // fins
  auto fin = [&](float dx, float k) {
    float fx = x0 + dx, top = mid(fx) - half(fx) - img.h * 0.32f;
    fill_poly(img, {{fx, mid(fx) - half(fx) + 1}, {fx + 2, std::max(1.0f, top)}, {fx + 9, std::max(1.0f, top)}, {fx + 20, mid(fx + 20) - half(fx + 20) + 1}},
              shade(s.upper, k));
  };
  if (b.twin_fin) fin(-1, 0.7f);
  fin(1, 1.0f);
  // body
  Poly body;
  for (int i = 0; i <= 30; i++) {
    float x = x0 + (x1 - x0) * i / 30;
    body.push_back({x, mid(x) - half(x)});
  }
  for (int i = 30; i >= 0; i--) {
    float x = x0 + (x1 - x0) * i / 30;
    body.push_back({x, mid(x) + half(x)});
  }
  fill_poly(img, body, [&](int x, int y) {
    float rel = (y - mid(float(x))) / std::max(1.0f, half(float(x)));
    uint32_t c = rel > 0.2f ? s.lower : (s.camo_scale > 0 && noise2(x * 0.12f, y * 0.12f, 5) > 0.55f ? s.camo : s.upper);
    return shade(c, 1.1f - 0.2f * rel);
  });
  // near wing section and engines, ringed dark so they stand off the body
  {
    float wcx = wx - b.wing_chord * 0.45f, wcy = cy + 1.0f;
    fill_ellipse(img, wcx, wcy, b.wing_chord * 0.55f + 0.8f, 2.6f, shade(s.upper, 0.45f));
    fill_ellipse(img, wcx, wcy, b.wing_chord * 0.55f, 1.8f, [&](int, int y) { return shade(s.upper, y < wcy ? 1.15f : 0.85f); });
  }
  for (int i = 0; i < b.engines; i++) {
    float ex = wx - 2 - i * 5.0f, ey = cy + 2.0f + i * 1.5f;
    fill_ellipse(img, ex, ey, 8, 3.6f, shade(s.upper, 0.4f));
    fill_ellipse(img, ex, ey, 7, 2.8f, [&](int, int y) { return shade(s.upper, 1.15f - 0.12f * (y - ey + 3)); });
    fill_box(img, ex + 5, ey - 2, ex + 7, ey + 2, rgb(50, 50, 50));  // cowling ring
    for (int y = int(ey - 7); y <= int(ey + 7); y++)                    // propeller disc, edge-on
      if (ordered_keep(int(ex + 8), y, 0.6f)) put(img, int(ex + 8), y, rgb(140, 140, 130));
  }
  // cockpit and nose glazing
  fill_poly(img, {{x1 - 22, mid(x1 - 22) - half(x1 - 22) + 1}, {x1 - 18, mid(x1) - half(x1 - 18) - 3}, {x1 - 10, mid(x1) - half(x1 - 10) - 1},
                  {x1 - 10, mid(x1) - half(x1 - 10) + 2}}, rgb(120, 170, 200));
  if (b.glazed_nose) fill_ellipse(img, x1 - 3, cy, 3.5f, half(x1 - 4) * 0.9f, rgb(140, 186, 210));
  // side windows
  for (float x = cx - 10; x < cx + 14; x += 5) put(img, int(x), int(cy - 1), rgb(40, 40, 50));
  marking(img, x0 + b.body_len * 0.3f, mid(x0 + b.body_len * 0.3f), std::min(3.5f, half(x0 + b.body_len * 0.3f) * 0.8f), 2, r.side);
  // turret blisters
  for (const Anchor& a : big_turrets())
    if (a.index == r.index) {
      float tx = cx + a.x, ty = img.h * 0.5f + a.y;
      fill_ellipse(img, tx, ty, 3.2f, 2.6f, rgb(150, 190, 210));
      fill_ellipse(img, tx, ty, 1.4f, 1.2f, rgb(60, 70, 80));
    }
  darken_edges(img, 0.6f);
}

void zeppelin(Image& img, const BigRow& r) {
  const bool german = r.side == Side::Germany;
  const uint32_t skin = german ? rgb(168, 164, 150) : rgb(186, 184, 170);
  const float cx = img.w * 0.5f, cy = img.h * 0.5f;
  // fins at the tail
  fill_poly(img, {{6, cy - 2}, {2, 3}, {12, 3}, {24, cy - 8}}, shade(skin, 0.9f));
  fill_poly(img, {{6, cy + 2}, {2, img.h - 4.0f}, {12, img.h - 4.0f}, {24, cy + 8}}, shade(skin, 0.8f));
  // the hull: a long cigar
  fill_poly(img, [&] {
    Poly p;
    for (int i = 0; i <= 40; i++) {
      float t = float(i) / 40, x = 4 + t * (img.w - 9);
      float h = 14.5f * std::pow(std::sin(std::min(1.0f, t * 1.15f + 0.02f) * 3.14159f * 0.5f + (t > 0.85f ? (t - 0.85f) * 6 : 0)), 0.6f);
      p.push_back({x, cy - h});
    }
    for (int i = 40; i >= 0; i--) {
      float t = float(i) / 40, x = 4 + t * (img.w - 9);
      float h = 14.5f * std::pow(std::sin(std::min(1.0f, t * 1.15f + 0.02f) * 3.14159f * 0.5f + (t > 0.85f ? (t - 0.85f) * 6 : 0)), 0.6f);
      p.push_back({x, cy + h});
    }
    return p;
  }(), [&](int x, int y) { return shade(skin, 1.15f - 0.03f * std::fabs(y - cy + 4) - 0.05f * float((x / 7) % 2)); });
  // gondolas
  fill_poly(img, {{cx + 30, cy + 13}, {cx + 50, cy + 13}, {cx + 46, cy + 19}, {cx + 32, cy + 19}}, rgb(90, 80, 66));
  fill_box(img, cx + 34, cy + 14, cx + 46, cy + 16, rgb(120, 170, 200));
  fill_poly(img, {{cx - 40, cy + 13}, {cx - 24, cy + 13}, {cx - 27, cy + 18}, {cx - 37, cy + 18}}, rgb(90, 80, 66));
  // gun platforms at the nose, top and below, reached by the hull's frame
  const float gx = cx + 67;
  for (float dy : {-17.0f, 17.0f}) {
    stroke(img, gx - 6, cy, gx, cy + dy, rgb(80, 74, 64), 2);
    fill_box(img, gx - 3, cy + dy - 2, gx + 2, cy + dy + 2, rgb(80, 74, 64));
  }
  if (german) {
    marking(img, cx - 36, cy - 4, 5, 1, Side::Germany);
  } else {
    marking(img, cx - 36, cy - 4, 5, 1, Side::England);
    marking(img, cx + 8, cy - 4, 5, 1, Side::France);
  }
  darken_edges(img, 0.65f);
}

void sf_capital(Image& img, const BigRow& r) {
  const std::string k = r.key;
  const float cx = img.w * 0.5f, cy = img.h * 0.5f;
  const uint32_t white = rgb(206, 204, 196), grey = rgb(128, 134, 146), dark = rgb(60, 62, 70);
  // plating: a light gradient with panel seams and a few darker plates
  auto hull = [&](uint32_t c) {
    return [c, cy](int x, int y) {
      float k = 1.08f - 0.25f * (y - cy + 30) / 120.0f;
      if (x % 14 == 0 || y % 9 == 0) k *= 0.86f;
      else if (noise2(float(x / 14), float(y / 9), 630) > 0.8f) k *= 0.9f;
      return shade(c, k);
    };
  };
  auto glow = [&](float x, float y, float rx, float ry) {
    fill_ellipse(img, x, y, rx, ry, rgb(255, 130, 70));
    fill_ellipse(img, x, y, rx * 0.5f, ry * 0.5f, rgb(255, 230, 190));
  };
  if (k == "G6_B_CORVETTE") {
    // hammerhead bow, long hull, the engine bank at the stern
    fill_poly(img, {{cx - 60, cy - 8}, {cx + 50, cy - 6}, {cx + 72, cy - 3}, {cx + 72, cy + 3}, {cx + 50, cy + 6}, {cx - 60, cy + 8}}, hull(white));
    fill_poly(img, {{cx + 30, cy - 8}, {cx + 58, cy - 23}, {cx + 62, cy - 23}, {cx + 54, cy - 6}}, hull(white));
    fill_poly(img, {{cx + 30, cy + 8}, {cx + 58, cy + 23}, {cx + 62, cy + 23}, {cx + 54, cy + 6}}, hull(shade(white, 0.85f)));
    fill_box(img, cx - 74, cy - 23, cx - 54, cy + 23, hull(shade(white, 0.95f)));
    for (int i = 0; i < 5; i++) glow(cx - 75, cy - 18 + i * 9.0f, 2, 3);
    fill_poly(img, {{cx - 20, cy - 8}, {cx + 20, cy - 8}, {cx + 14, cy - 14}, {cx - 12, cy - 14}}, hull(shade(white, 0.9f)));
    paint_poly(img, {{cx - 50, cy - 2}, {cx + 40, cy - 2}, {cx + 40, cy + 1}, {cx - 50, cy + 1}}, rgb(180, 60, 40));
  } else if (k == "G6_B_NEBULON_B") {
    // frigate: forward block, a thin spar, the drive section below and aft
    fill_poly(img, {{cx + 40, cy - 40}, {cx + 158, cy - 30}, {cx + 158, cy - 4}, {cx + 120, cy + 6}, {cx + 40, cy + 4}}, hull(white));
    fill_box(img, cx - 60, cy - 4, cx + 44, cy + 4, hull(shade(white, 0.9f)));
    fill_poly(img, {{cx - 150, cy - 40}, {cx - 60, cy - 44}, {cx - 60, cy + 34}, {cx - 150, cy + 30}}, hull(white));
    fill_poly(img, {{cx + 70, cy + 4}, {cx + 96, cy + 4}, {cx + 96, cy + 58}, {cx + 76, cy + 58}}, hull(shade(white, 0.85f)));  // the lower mast
    for (int i = 0; i < 4; i++) glow(cx - 151, cy - 30 + i * 18.0f, 2, 5);
    for (float x = cx - 145; x < cx - 65; x += 6) put(img, int(x), int(cy - 30), dark);
    for (float x = cx + 50; x < cx + 150; x += 6) put(img, int(x), int(cy - 24), dark);
  } else if (k == "G6_B_VICTORY_SD") {
    // the wedge, seen from the side: a long tapering hull with a stepped tower
    fill_poly(img, {{cx - 198, cy - 18}, {cx + 196, cy + 6}, {cx + 196, cy + 12}, {cx - 198, cy + 44}}, hull(grey));
    fill_poly(img, {{cx - 150, cy - 18}, {cx - 40, cy - 12}, {cx - 40, cy - 30}, {cx - 110, cy - 34}}, hull(shade(grey, 1.1f)));
    fill_box(img, cx - 100, cy - 44, cx - 60, cy - 30, hull(shade(grey, 1.15f)));
    fill_poly(img, {{cx - 75, cy + 30}, {cx - 5, cy + 25}, {cx - 18, cy + 44}, {cx - 62, cy + 44}}, hull(shade(grey, 0.85f)));  // ventral hangar
    fill_box(img, cx - 110, cy - 46, cx - 50, cy - 42, dark);
    for (int i = 0; i < 3; i++) glow(cx - 199, cy - 8 + i * 16.0f, 2, 5);
    for (float x = cx - 180; x < cx + 180; x += 8) put(img, int(x), int(cy + 6 + (x - cx) * -0.03f), dark);
  } else {
    // assault transport: a boxy hull with a drop bay
    fill_poly(img, {{cx - 54, cy - 14}, {cx + 40, cy - 14}, {cx + 54, cy - 4}, {cx + 54, cy + 8}, {cx + 40, cy + 14}, {cx - 54, cy + 14}}, hull(grey));
    fill_box(img, cx - 54, cy + 12, cx - 40, cy + 20, hull(shade(grey, 0.9f)));
    fill_box(img, cx - 30, cy + 8, cx + 20, cy + 14, dark);
    fill_box(img, cx + 38, cy - 8, cx + 50, cy - 2, rgb(70, 90, 110));
    for (int i = 0; i < 3; i++) glow(cx - 55, cy - 8 + i * 8.0f, 1.5f, 2.5f);
  }
  for (const Anchor& a : big_turrets())
    if (a.index == r.index) {
      float tx = cx + a.x, ty = cy + a.y;
      fill_ellipse(img, tx, ty, 4, 3, shade(k == "G6_B_VICTORY_SD" || k == "G6_B_ASSAULT_TRANSPORT" ? grey : white, 0.8f));
      fill_ellipse(img, tx, ty, 1.5f, 1.2f, dark);
    }
  darken_edges(img, 0.6f);
}

}  // namespace

void draw_big_craft(std::vector<Image>& out) {
  for (const BigRow& r : big_rows()) {
    Image img(r.w, r.h);
    const std::string k = r.key;
    if (k == "G2_B_B17G") bomber(img, r, {114, 19, 0.5f, 5, 2, false, true, 12, 24, 5});
    else if (k == "G2_B_G4M") bomber(img, r, {108, 11, 0.55f, 2, 1, false, true, 8, 20, 0.5f});
    else if (k == "G2_B_HE111") bomber(img, r, {108, 17, 0.85f, 3, 1, false, true, 10, 22, 2});
    else if (k == "G2_B_JU88") bomber(img, r, {92, 14, 0.7f, 3, 1, true, true, 8, 18, 5});
    else if (k == "G2_B_PE8") bomber(img, r, {106, 14, 0.5f, 3, 2, false, true, 10, 22, 2.5f});
    else if (r.generation == 1) zeppelin(img, r);
    else sf_capital(img, r);
    if (r.shield)
      for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
          if (x < 2 || y < 2 || x >= img.w - 2 || y >= img.h - 2) img.set(x, y, MAGENTA);
    clean(img);
    out[r.index] = std::move(img);
  }
}

}  // namespace spr
