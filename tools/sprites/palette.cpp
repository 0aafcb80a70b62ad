/*
 * Supplies the paint colours of a craft and draws its national insignia into a picture. Side and
 * generation choose both, and in the colour scheme the lowest bit of a variant number can also
 * switch between two finishes. The scheme comes back by value for the caller to paint with, while
 * the insignia and fin stripes go straight into the image passed in. No state is kept between
 * calls, so equal arguments give equal colours. Insignia are built from layers, each covering part
 * of the one before, so the order of the paint calls decides what shows.
 */
#include "sprites/palette.h"

#include <cmath>

namespace spr {

using gen::rgb;

// Picks by side first, then by generation; a generation without a test of its own takes the side's
// final else. France, Japan and the three Sf sides ignore g. The variant matters only where pick
// is used: v = 4 gives the first colour and v = 5 the second. Rows that list four colours leave
// camo_scale at its default 0, which means no pattern.
Scheme scheme_for(int g, Side s, uint32_t v) {
  Scheme k;
  auto pick = [&](uint32_t a, uint32_t b) { return (v & 1) ? b : a; };
  switch (s) {
    case Side::England:
      if (g == 1) k = {rgb(104, 98, 56), rgb(214, 200, 160), rgb(104, 98, 56), rgb(180, 30, 30)};
      else if (g == 2) k = {rgb(70, 84, 48), rgb(170, 186, 170), rgb(128, 104, 66), rgb(196, 190, 150), 0.09f};
      else k = {rgb(104, 116, 112), rgb(160, 168, 168), rgb(70, 84, 78), rgb(40, 40, 90), 0.07f};
      break;
    case Side::Germany:
      // An odd variant makes upper and camo the same red, so the finish is plain even though
      // camo_scale is 0.12. Upper and camo must call pick with the same red for that to hold.
      if (g == 1) k = {pick(rgb(150, 112, 70), rgb(176, 40, 36)), rgb(170, 190, 196), pick(rgb(96, 108, 66), rgb(176, 40, 36)), rgb(236, 236, 230), 0.12f};
      else if (g == 2) k = {rgb(92, 100, 90), rgb(150, 172, 192), rgb(66, 76, 62), rgb(230, 200, 40), 0.1f};
      else if (g == 3) k = {rgb(90, 104, 84), rgb(188, 192, 196), rgb(70, 76, 76), rgb(200, 200, 200), 0.08f};
      else k = {rgb(98, 108, 100), rgb(160, 166, 170), rgb(60, 70, 64), rgb(200, 200, 200), 0.08f};
      break;
    case Side::France:
      k = {rgb(176, 172, 150), rgb(214, 210, 190), rgb(176, 172, 150), rgb(40, 60, 150)};
      break;
    case Side::America:
      if (g == 2) k = {pick(rgb(58, 80, 120), rgb(104, 104, 66)), pick(rgb(200, 206, 210), rgb(168, 170, 160)), pick(rgb(58, 80, 120), rgb(104, 104, 66)), rgb(230, 230, 230)};
      else if (g == 3) k = {rgb(186, 190, 194), rgb(206, 208, 210), rgb(186, 190, 194), rgb(210, 170, 40)};
      else if (g == 4) k = {rgb(140, 148, 156), rgb(180, 186, 190), rgb(140, 148, 156), rgb(80, 86, 96)};
      else k = {rgb(96, 102, 110), rgb(120, 126, 132), rgb(96, 102, 110), rgb(60, 64, 70)};
      break;
    case Side::Japan:
      k = {pick(rgb(196, 196, 176), rgb(56, 76, 52)), rgb(196, 196, 176), pick(rgb(196, 196, 176), rgb(56, 76, 52)), rgb(40, 40, 40)};
      break;
    case Side::Russia:
      if (g == 2) k = {rgb(74, 96, 56), rgb(130, 160, 186), rgb(40, 46, 36), rgb(200, 40, 40), 0.11f};
      else if (g == 3) k = {rgb(180, 184, 186), rgb(196, 198, 200), rgb(180, 184, 186), rgb(200, 40, 40)};
      else if (g == 4) k = {rgb(130, 154, 170), rgb(186, 206, 220), rgb(96, 118, 140), rgb(200, 40, 40), 0.07f};
      else k = {rgb(80, 108, 140), rgb(160, 180, 200), rgb(50, 70, 100), rgb(200, 40, 40), 0.08f};
      break;
    case Side::Sf1: k = {rgb(214, 210, 200), rgb(176, 172, 166), rgb(214, 210, 200), rgb(200, 70, 40)}; break;
    case Side::Sf2: k = {rgb(96, 102, 116), rgb(70, 74, 86), rgb(96, 102, 116), rgb(40, 44, 56)}; break;
    case Side::Sf3: k = {rgb(150, 140, 110), rgb(120, 112, 92), rgb(96, 110, 70), rgb(170, 90, 40), 0.1f}; break;
  }
  return k;
}

// Ten corners 36 degrees apart, starting straight up at (cx, cy - r) because sin 0 is 0 and -cos 0
// is -1. Even corners lie at r and odd ones at r * inner, which gives five points. With r = 10 and
// inner = 0.42 the notches sit 4.2 from the centre.
static Poly star(float cx, float cy, float r, float inner) {
  Poly p;
  for (int i = 0; i < 10; i++) {
    float a = float(i) * 3.14159265f / 5.0f;
    float rr = (i & 1) ? r * inner : r;
    p.push_back({cx + std::sin(a) * rr, cy - std::cos(a) * rr});
  }
  return p;
}

void marking(Image& img, float cx, float cy, float r, int g, Side s) {
  const uint32_t red = rgb(200, 30, 30), white = rgb(236, 236, 232), blue = rgb(30, 50, 140);
  switch (s) {
    case Side::England:
      paint_ellipse(img, cx, cy, r, r, g >= 3 ? rgb(90, 110, 170) : blue);
      // From generation 3 on the pale middle ring is left out, so the small red disc lies directly
      // on the blue one. Generation 2 keeps the ring but tones it down.
      if (g <= 2) paint_ellipse(img, cx, cy, r * 0.66f, r * 0.66f, g == 2 ? rgb(200, 196, 150) : white);
      paint_ellipse(img, cx, cy, r * 0.34f, r * 0.34f, g >= 3 ? rgb(200, 120, 120) : red);
      break;
    case Side::France:
      paint_ellipse(img, cx, cy, r, r, red);
      paint_ellipse(img, cx, cy, r * 0.66f, r * 0.66f, white);
      paint_ellipse(img, cx, cy, r * 0.34f, r * 0.34f, blue);
      break;
    case Side::Germany:
      if (g == 1) {
        paint_poly(img, {{cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy + r}, {cx - r, cy + r}}, white);
        const uint32_t k = rgb(20, 20, 20);
        float a = r * 0.8f, b = r * 0.3f;
        paint_poly(img, {{cx - a, cy - a}, {cx - b, cy - b * 0.4f}, {cx + b, cy - b * 0.4f}, {cx + a, cy - a}, {cx + b * 0.4f, cy - b}, {cx + b * 0.4f, cy + b}, {cx + a, cy + a}, {cx + b, cy + b * 0.4f}, {cx - b, cy + b * 0.4f}, {cx - a, cy + a}, {cx - b * 0.4f, cy + b}, {cx - b * 0.4f, cy - b}}, k);
      } else {
        const uint32_t k = rgb(20, 20, 20);
        // Both white bars go down before either black one; a white bar painted later would cut
        // through the black cross. The black bars are narrower and shorter, which leaves a white
        // border of 0.19 r along the sides and 0.15 r at the ends.
        paint_poly(img, {{cx - r * 0.35f, cy - r}, {cx + r * 0.35f, cy - r}, {cx + r * 0.35f, cy + r}, {cx - r * 0.35f, cy + r}}, white);
        paint_poly(img, {{cx - r, cy - r * 0.35f}, {cx + r, cy - r * 0.35f}, {cx + r, cy + r * 0.35f}, {cx - r, cy + r * 0.35f}}, white);
        paint_poly(img, {{cx - r * 0.16f, cy - r * 0.85f}, {cx + r * 0.16f, cy - r * 0.85f}, {cx + r * 0.16f, cy + r * 0.85f}, {cx - r * 0.16f, cy + r * 0.85f}}, k);
        paint_poly(img, {{cx - r * 0.85f, cy - r * 0.16f}, {cx + r * 0.85f, cy - r * 0.16f}, {cx + r * 0.85f, cy + r * 0.16f}, {cx - r * 0.85f, cy + r * 0.16f}}, k);
      }
      break;
    case Side::America:
      if (g >= 4) {
        paint_poly(img, star(cx, cy, r, 0.42f), rgb(70, 76, 84));
      } else {
        paint_ellipse(img, cx, cy, r, r, blue);
        if (g >= 2) paint_poly(img, {{cx - r * 1.7f, cy - r * 0.3f}, {cx + r * 1.7f, cy - r * 0.3f}, {cx + r * 1.7f, cy + r * 0.3f}, {cx - r * 1.7f, cy + r * 0.3f}}, white);
        // The disc is painted after the white bar because the bar runs right across it, from -1.7
        // r to +1.7 r. Only the bar's ends stay visible beside the disc.
        paint_ellipse(img, cx, cy, r, r, blue);
        paint_poly(img, star(cx, cy, r * 0.9f, 0.42f), white);
      }
      break;
    case Side::Japan:
      // The white rim is a fixed 0.8 px at every radius, not a share of r.
      paint_ellipse(img, cx, cy, r + 0.8f, r + 0.8f, white);
      paint_ellipse(img, cx, cy, r, r, rgb(196, 24, 24));
      break;
    case Side::Russia:
      // The larger white star shows as an outline around the red one: tips at 1.1 r against 0.85
      // r, notches at about 0.5 r against 0.36 r.
      paint_poly(img, star(cx, cy, r * 1.1f, 0.45f), white);
      paint_poly(img, star(cx, cy, r * 0.85f, 0.42f), red);
      break;
    case Side::Sf1:
      paint_ellipse(img, cx, cy, r, r, rgb(190, 60, 30));
      paint_ellipse(img, cx, cy, r * 0.5f, r * 0.5f, rgb(236, 200, 150));
      break;
    case Side::Sf2:
      paint_ellipse(img, cx, cy, r, r, rgb(40, 42, 50));
      paint_ellipse(img, cx, cy, r * 0.6f, r * 0.6f, rgb(150, 156, 170));
      break;
    case Side::Sf3:
      paint_poly(img, {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, rgb(200, 140, 40));
      break;
  }
}

void tail_flash(Image& img, float x0, float y0, float x1, float y1, int g, Side s) {
  // Later generations carry no fin stripes. Sides that set no colours below leave n at 0 and
  // return before c is read.
  if (g > 2) return;
  uint32_t c[3];
  int n = 0;
  if (s == Side::England) c[0] = rgb(30, 50, 140), c[1] = rgb(236, 236, 232), c[2] = rgb(200, 30, 30), n = 3;
  else if (s == Side::France) c[0] = rgb(30, 50, 140), c[1] = rgb(236, 236, 232), c[2] = rgb(200, 30, 30), n = 3;
  else if (s == Side::America && g == 1) n = 0;
  if (!n) return;
  // stripes run across the fin, stacked along the fuselage axis (y)
  for (int i = 0; i < n; i++) {
    // The end of one stripe uses the same formula as the start of the next, so they meet without a
    // gap. For y0 = 10, y1 = 16 and n = 3 the stripes are 10 to 12, 12 to 14 and 14 to 16.
    float a = y0 + (y1 - y0) * i / n, b = y0 + (y1 - y0) * (i + 1) / n;
    paint_poly(img, {{x0, a}, {x1, a}, {x1, b}, {x0, b}}, c[i]);
  }
}

}  // namespace spr
