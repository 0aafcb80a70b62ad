// Large aircraft: bombers, airships and the capital craft. Drawn unturned, nose to the right,
// centred on the unit; every gun turret sits on a blister of the hull.
#include <algorithm>
#include <array>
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

// Side-view bomber, nose to the right. Each type gets its own fuselage profile (nose shape,
// depth, how the tail cone rises), wing height, nacelles with edge-on propeller discs, its fin
// and its glazing; gun positions are glazed where the catalogue puts them.
enum class Fin { Fillet, Round, Tall };
struct Bomber {
  float tail_x, nose_x;  // from the centre
  float dy;              // centre line below the picture's centre
  float depth;           // fuselage depth
  float nose_round;      // 0 pointed .. 1 blunt
  float taper;           // share of the length, from the tail, over which the tail cone thins
  float tail_up;         // how far the tail cone rises
  float wing_x, chord, wing_y;  // the wing root's leading edge, chord, height below the centre line
  std::vector<std::array<float, 3>> nacelles;  // propeller x, y below the centre line, size
  Fin fin;
  float fin_h;
  bool glazed_nose;  // glazing over the whole nose (He 111, G4M) or a cockpit behind a glazed tip
};

void bomber(Image& img, const BigRow& r, const Bomber& b) {
  Scheme s = scheme_for(2, r.side, 0);
  if (r.side == Side::America) s = {rgb(196, 200, 204), rgb(178, 182, 186), rgb(196, 200, 204), rgb(40, 40, 40)};
  if (r.side == Side::Japan) s = {rgb(62, 82, 56), rgb(178, 178, 162), rgb(48, 64, 44), rgb(40, 40, 40), 0.1f};
  const float cx = img.w * 0.5f, cy = img.h * 0.5f + b.dy;
  const float x0 = cx + b.tail_x, x1 = cx + b.nose_x, len = x1 - x0;
  auto tpos = [&](float x) { return std::clamp((x - x0) / len, 0.0f, 1.0f); };
  auto half = [&](float x) {
    float t = tpos(x), d = b.depth * 0.5f;
    if (t > 0.86f) return d * (b.nose_round + (1 - b.nose_round) * std::sqrt(std::max(0.0f, (1 - t) / 0.14f)));
    if (t < b.taper) return d * (0.22f + 0.78f * std::sqrt(t / b.taper));
    return d;
  };
  auto mid = [&](float x) {
    float t = tpos(x);
    return cy - (t < b.taper ? (b.taper - t) / b.taper * b.tail_up : 0.0f);
  };
  const uint32_t glass = rgb(150, 196, 220), frame = rgb(60, 66, 70);
  auto camo = [&](int x, int y, uint32_t base) {
    if (s.camo_scale <= 0) return base;
    return noise2(x * s.camo_scale * 1.4f, y * s.camo_scale * 1.4f, uint32_t(r.index)) > 0.55f ? s.camo : base;
  };
  // tailplane and the fin behind the body
  float ty = mid(x0 + 6);
  fill_poly(img, {{x0 + 1, ty - 0.5f}, {x0 + len * 0.12f, ty - 1}, {x0 + len * 0.14f, ty + 1}, {x0 + 2, ty + 2}}, shade(s.upper, 0.75f));
  {
    float fx = x0 + 2, base = mid(fx) - half(fx) + 1, top = std::max(2.0f, base - b.fin_h);
    Poly fin;
    if (b.fin == Fin::Fillet) fin = {{fx, base}, {fx + 1, top + 2}, {fx + 4, top}, {fx + 9, top + 1}, {fx + 14, base - b.fin_h * 0.35f}, {fx + len * 0.3f, mid(fx + len * 0.3f) - half(fx + len * 0.3f) + 1}};
    else if (b.fin == Fin::Round) fin = {{fx, base}, {fx, top + 3}, {fx + 3, top}, {fx + 8, top}, {fx + 11, top + 3}, {fx + 14, base}};
    else fin = {{fx - 1, base}, {fx + 1, top}, {fx + 7, top}, {fx + 12, base - 2}, {fx + 16, base}};
    fill_poly(img, fin, [&](int x, int y) { return shade(camo(x, y, s.upper), 1.05f - 0.1f * (y - top) / std::max(1.0f, base - top)); });
    tail_flash(img, fx, top, fx + 9, top + b.fin_h * 0.45f, 2, r.side);
  }
  // the fuselage
  Poly body;
  for (int i = 0; i <= 40; i++) {
    float x = x0 + len * i / 40;
    body.push_back({x, mid(x) - half(x)});
  }
  for (int i = 40; i >= 0; i--) {
    float x = x0 + len * i / 40;
    body.push_back({x, mid(x) + half(x)});
  }
  fill_poly(img, body, [&](int x, int y) {
    float rel = (y - mid(float(x))) / std::max(1.0f, half(float(x)));
    uint32_t c = rel > 0.25f ? s.lower : camo(x, y, s.upper);
    return shade(c, 1.12f - 0.22f * rel);
  });
  // the wing, edge-on: a thick leading edge thinning to the trailing edge
  float wx = cx + b.wing_x, wy = mid(wx) + b.wing_y;
  fill_poly(img, {{wx + 1, wy - 2.5f}, {wx + 3, wy - 0.5f}, {wx + 1, wy + 2.5f}, {wx - b.chord, wy + 1.5f}, {wx - b.chord, wy - 0.5f}},
            shade(s.upper, 0.45f));
  fill_poly(img, {{wx + 0.5f, wy - 1.8f}, {wx + 2, wy - 0.5f}, {wx + 0.5f, wy + 1.6f}, {wx - b.chord + 1, wy + 0.8f}, {wx - b.chord + 1, wy}},
            [&](int x, int y) { return shade(camo(x, y, s.upper), y < wy ? 1.2f : 0.85f); });
  // nacelles ahead of the wing, propellers spinning edge-on
  for (const auto& n : b.nacelles) {
    float nx = cx + n[0], ny = mid(nx) + n[1], k = n[2];
    float nl = 16 * k, nh = 3.6f * k;
    Poly shape = {{nx - nl, ny - nh * 0.6f}, {nx - 2, ny - nh}, {nx, ny - nh * 0.7f}, {nx, ny + nh * 0.7f}, {nx - 2, ny + nh}, {nx - nl, ny + nh * 0.8f}};
    Poly ring;  // one pixel wider, dark, so the nacelle stands off the body behind it
    for (const P& q : shape) ring.push_back({q.x + (q.x > nx - nl * 0.5f ? 1.0f : -1.0f), ny + (q.y - ny) * 1.0f + (q.y < ny ? -1.0f : 1.0f)});
    fill_poly(img, ring, shade(s.upper, 0.45f));
    fill_poly(img, shape, [&](int x, int y) { return shade(camo(x, y, s.upper), 1.18f - 0.3f * (y - ny + nh) / (2 * nh)); });
    fill_box(img, nx - 2, ny - nh * 0.8f, nx, ny + nh * 0.8f, rgb(48, 48, 50));          // cowling ring
    stroke(img, nx - nl * 0.55f, ny + nh * 0.9f, nx - nl * 0.2f, ny + nh * 0.9f, rgb(70, 62, 56));  // exhaust
    fill_box(img, nx, ny - 1, nx + 1.6f, ny + 1, rgb(60, 60, 60));                       // spinner
    for (int y = int(ny - 8 * k); y <= int(ny + 8 * k); y++)
      if (ordered_keep(int(nx + 2), y, 0.55f)) put(img, int(nx + 2), y, rgb(150, 150, 140));
  }
  // glazing: the nose and the cockpit
  if (b.glazed_nose) {
    fill_poly(img, [&] {
      Poly p;
      for (int i = 0; i <= 10; i++) {
        float x = x1 - len * 0.13f + len * 0.13f * i / 10;
        p.push_back({x, mid(x) - half(x)});
      }
      for (int i = 10; i >= 0; i--) {
        float x = x1 - len * 0.13f + len * 0.13f * i / 10;
        p.push_back({x, mid(x) + half(x) * 0.2f});
      }
      return p;
    }(), [&](int x, int y) { return (x % 3 == 0 || y % 3 == 0) ? frame : shade(glass, 1.1f - 0.04f * (x1 - x)); });
  } else {
    fill_ellipse(img, x1 - 3.5f, mid(x1) - 0.5f, 3.2f, half(x1 - 4) * 0.75f, [&](int x, int y) { return (x + y) % 3 == 0 ? frame : glass; });
    float kx = x1 - len * 0.18f;
    fill_poly(img, {{kx - 8, mid(kx) - half(kx) + 1}, {kx - 5, mid(kx) - half(kx) - 3}, {kx + 3, mid(kx) - half(kx) - 3}, {kx + 6, mid(kx) - half(kx) + 1}},
              [&](int x, int) { return x % 3 == 0 ? frame : glass; });
  }
  // side windows and the national marking
  for (float x = x0 + len * 0.35f; x < x0 + len * 0.7f; x += 5) put(img, int(x), int(mid(x) - half(x) * 0.35f), rgb(40, 44, 50));
  float mx = x0 + len * 0.3f;
  marking(img, mx, mid(mx), std::min(4.0f, half(mx) * 0.8f), 2, r.side);
  // gun positions: a glazed blister; one below the body gets its own ball
  for (const Anchor& a : big_turrets())
    if (a.index == r.index) {
      float tx = cx + a.x, tyy = img.h * 0.5f + a.y;
      bool below = tyy > mid(tx) + half(tx) - 1, above = tyy < mid(tx) - half(tx) + 1;
      if (below) stroke(img, tx, mid(tx) + half(tx) - 1, tx, tyy, shade(s.lower, 0.7f), 2);
      if (above) stroke(img, tx, mid(tx) - half(tx) + 1, tx, tyy, shade(s.upper, 0.7f), 2);
      fill_ellipse(img, tx, tyy, 3.0f, 2.6f, frame);
      fill_ellipse(img, tx, tyy - 0.5f, 2.2f, 1.8f, glass);
      put(img, int(tx), int(tyy), rgb(50, 56, 62));
    }
  darken_edges(img, 0.6f);
}

// Rigid airship: a long streamlined hull lit from above, with the frames' rings showing through
// the doped fabric, cruciform fins with rudder and elevator, the control car forward, engine
// cars with pusher propellers, and the gun platforms at the nose, top and below.
void zeppelin(Image& img, const BigRow& r) {
  const bool german = r.side == Side::Germany;
  const uint32_t skin = german ? rgb(170, 166, 150) : rgb(190, 188, 174);
  const uint32_t car = rgb(86, 78, 64), glass = rgb(150, 190, 206);
  const float cy = img.h * 0.5f, x0 = 4, x1 = img.w - 5.0f, len = x1 - x0, R = 14.5f;
  // radius along the hull: a blunt nose, a long parallel body, a tapering tail
  auto radius = [&](float x) {
    float t = std::clamp((x - x0) / len, 0.0f, 1.0f);
    if (t > 0.85f) return R * std::sqrt(std::max(0.0f, 1 - std::pow((t - 0.85f) / 0.15f, 2.0f)));
    if (t < 0.45f) return R * std::pow(t / 0.45f, 0.55f);
    return R;
  };
  // fins behind the hull (the far pair shows as thin edges)
  auto fin = [&](float dir, float k) {
    Poly f = {{x0 + 4, cy + dir * radius(x0 + 4) * 0.6f}, {x0 + 1, cy + dir * 16}, {x0 + 10, cy + dir * 17}, {x0 + 26, cy + dir * radius(x0 + 26) * 0.9f}};
    fill_poly(img, f, shade(skin, k));
    fill_poly(img, {{x0 + 1, cy + dir * 16}, {x0 + 1, cy + dir * 8}, {x0 + 5, cy + dir * 8}, {x0 + 5, cy + dir * 16.5f}}, shade(skin, k * 0.8f));
  };
  fin(-1, 1.0f);
  fin(1, 0.8f);
  Poly hull;
  for (int i = 0; i <= 48; i++) {
    float x = x0 + len * i / 48;
    hull.push_back({x, cy - radius(x)});
  }
  for (int i = 48; i >= 0; i--) {
    float x = x0 + len * i / 48;
    hull.push_back({x, cy + radius(x)});
  }
  fill_poly(img, hull, [&](int x, int y) {
    float rr = std::max(1.0f, radius(float(x))), v = (y - cy) / rr;  // -1 top .. 1 bottom
    float k = 1.16f - 0.32f * (v + 1) * 0.5f - 0.18f * v * v;
    if (int(x - x0) % 9 == 0) k *= 0.93f;                      // the ring frames
    if (std::fabs(v + 0.45f) < 0.05f || std::fabs(v - 0.5f) < 0.05f) k *= 0.95f;  // longitudinals
    return shade(skin, k * (0.97f + 0.05f * noise2(x * 0.15f, y * 0.3f, uint32_t(r.index))));
  });
  // the near fin pair over the hull's tail, with the rudder hinge
  fill_poly(img, {{x0 + 2, cy - 1}, {x0 + 24, cy - 1.5f}, {x0 + 24, cy + 1.5f}, {x0 + 2, cy + 1}}, shade(skin, 0.75f));
  // control car forward, engine cars aft and amidships, slung below on struts
  auto gondola = [&](float gx, float gw, bool control) {
    float top = cy + radius(gx) - 1, gy = top + 3.5f;
    stroke(img, gx - gw * 0.3f, top, gx - gw * 0.3f, gy, car);
    stroke(img, gx + gw * 0.3f, top, gx + gw * 0.3f, gy, car);
    fill_poly(img, {{gx - gw * 0.5f, gy}, {gx + gw * 0.45f, gy}, {gx + gw * 0.5f, gy + 2}, {gx + gw * 0.35f, gy + 4}, {gx - gw * 0.4f, gy + 4}},
              [&](int, int y) { return shade(car, y < gy + 1.5f ? 1.2f : 0.9f); });
    if (control) fill_box(img, gx + gw * 0.05f, gy + 0.8f, gx + gw * 0.42f, gy + 2.2f, glass);
    else
      for (int y = int(gy - 3); y <= int(gy + 7); y++)  // pusher propeller, edge-on
        if (ordered_keep(int(gx - gw * 0.5f - 1), y, 0.6f)) put(img, int(gx - gw * 0.5f - 1), y, rgb(120, 110, 96));
  };
  const float cx = img.w * 0.5f;
  gondola(cx + 42, 18, true);
  gondola(cx + 8, 10, false);
  gondola(cx - 30, 14, false);
  // gun platforms at the nose, top and below, on the hull's frame
  const float gx = cx + 67;
  for (float dy : {-17.0f, 17.0f}) {
    stroke(img, gx - 5, cy + dy * 0.6f, gx, cy + dy, car, 2);
    fill_box(img, gx - 3, cy + dy - 2, gx + 2, cy + dy + 2, car);
  }
  if (german) {
    marking(img, cx - 36, cy - 4, 5, 1, Side::Germany);
  } else {
    marking(img, cx - 36, cy - 4, 5, 1, Side::England);
    marking(img, cx + 8, cy - 4, 5, 1, Side::France);
  }
  darken_edges(img, 0.65f);
}

// --- Capital craft: hull parts as plated polygons, each rimmed light where it faces up and
// dark where it faces down so overlapping parts read as separate masses; then windows, engine
// glow and the turret mounts.

// Plating: light from above, panels of slightly different tone in offset rows, thin seams and
// now and then a darker service plate.
Shader plated(uint32_t base, float top, float bottom, uint32_t seed, int cw = 12, int ch = 6) {
  return [=](int x, int y) {
    float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
    float k = 1.12f - 0.3f * t;
    int row = (y + 4096) / ch, col = (x + 4096 + (row % 2) * cw / 2) / cw;
    uint32_t h = hash3(uint32_t(col), uint32_t(row), seed);
    k *= 0.93f + 0.12f * float(h % 5) / 4.0f;
    if (h % 13 == 0) k *= 0.84f;
    if ((y + 4096) % (2 * ch) == 0) k *= 0.9f;
    else if ((x + 4096 + (row % 2) * cw / 2) % cw == 0 && h % 3 == 0) k *= 0.93f;
    return shade(base, k);
  };
}

void rim(Image& img, const Poly& p, float light = 1.25f, float dark = 0.62f) {
  float area = 0;
  for (size_t i = 0; i < p.size(); i++) {
    const P &a = p[i], &b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  for (size_t i = 0; i < p.size(); i++) {
    const P &a = p[i], &b = p[(i + 1) % p.size()];
    float nx = b.y - a.y, ny = a.x - b.x;  // outward for a positive (clockwise on screen) winding
    if (area < 0) nx = -nx, ny = -ny;
    float len = std::sqrt(nx * nx + ny * ny);
    if (len < 0.5f) continue;
    ny /= len;
    float k = ny < -0.3f ? light : ny > 0.3f ? dark : nx < 0 ? 1.1f : 0.85f;
    // step just inside the edge, so the rim lies on the part itself
    float ix = -nx / len * 0.6f, iy = -ny * 0.6f;
    int steps = int(len) + 1;
    for (int t = 0; t <= steps; t++) {
      int x = int(std::floor(a.x + (b.x - a.x) * t / steps + ix)), y = int(std::floor(a.y + (b.y - a.y) * t / steps + iy));
      if (opaque(img, x, y)) img.set(x, y, shade(img.get(x, y), k));
    }
  }
}

void part(Image& img, const Poly& p, uint32_t base, uint32_t seed, int cw = 12, int ch = 6) {
  float top = 1e9f, bottom = -1e9f;
  for (const P& q : p) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  fill_poly(img, p, plated(base, top, bottom, seed, cw, ch));
  rim(img, p);
}

// Lit windows along a line, in runs with gaps; only over the hull.
void window_row(Image& img, float x0, float y0, float x1, float y1, int step, uint32_t seed, uint32_t lit) {
  int n = int(std::fabs(x1 - x0) / step);
  for (int i = 0; i <= n; i++) {
    uint32_t h = hash3(uint32_t(i / 4), seed, 3);
    if (h % 4 == 0) continue;
    float t = n ? float(i) / n : 0;
    int x = int(x0 + (x1 - x0) * t), y = int(y0 + (y1 - y0) * t);
    if (opaque(img, x, y)) img.set(x, y, safe(hash3(uint32_t(i), seed, 5) % 5 == 0 ? shade(lit, 0.7f) : lit));
  }
}

// An engine nozzle seen from the side at the stern: a dark bell with the drive's glow.
void nozzle(Image& img, float x, float y, float rx, float ry, uint32_t glow) {
  fill_ellipse(img, x + rx * 0.6f, y, rx * 1.2f, ry + 1.2f, rgb(54, 56, 62));
  fill_ellipse(img, x, y, rx, ry, glow);
  fill_ellipse(img, x - rx * 0.3f, y, rx * 0.5f, ry * 0.55f, rgb(250, 250, 255));
}

void sf_capital(Image& img, const BigRow& r) {
  const std::string k = r.key;
  const float cx = img.w * 0.5f, cy = img.h * 0.5f;
  const uint32_t white = rgb(214, 212, 204), grey = rgb(150, 156, 166), dark = rgb(58, 60, 68);
  const uint32_t warm = rgb(255, 236, 184), ion = rgb(120, 190, 255), flame = rgb(255, 140, 96);
  auto Q = [&](std::initializer_list<P> pts) {
    Poly p;
    for (const P& q : pts) p.push_back({cx + q.x, cy + q.y});
    return p;
  };
  uint32_t mount = grey;
  if (k == "G6_B_CORVETTE") {
    // The blockade runner: a hammerhead bow with its cockpit, a long waisted hull with a red
    // band, and the tall bank of eleven engines at the stern.
    mount = white;
    part(img, Q({{-54, -9}, {30, -7}, {50, -6}, {60, -3}, {60, 3}, {50, 6}, {30, 7}, {-54, 9}}), white, 11);
    part(img, Q({{26, -7}, {52, -22}, {60, -22}, {54, -5}}), white, 12);
    part(img, Q({{26, 7}, {52, 22}, {60, 22}, {54, 5}}), shade(white, 0.86f), 13);
    part(img, Q({{56, -5}, {72, -3}, {74, 0}, {72, 3}, {56, 5}}), white, 14);     // the hammerhead
    fill_box(img, cx + 64, cy - 2.5f, cx + 71, cy - 0.5f, rgb(70, 110, 150));      // cockpit
    part(img, Q({{-18, -7}, {16, -7}, {10, -13}, {-10, -13}}), shade(white, 0.92f), 15);
    fill_box(img, cx - 60, cy - 22, cx - 52, cy + 22, plated(shade(white, 0.9f), cy - 22, cy + 22, 16));
    part(img, Q({{-74, -23}, {-58, -23}, {-56, -18}, {-56, 18}, {-58, 23}, {-74, 23}}), white, 17, 8, 4);
    for (int i = 0; i < 11; i++) nozzle(img, cx - 74.5f, cy - 20 + i * 4.0f, 1.6f, 1.5f, flame);
    paint_poly(img, Q({{-50, -2}, {48, -2}, {48, 1}, {-50, 1}}), rgb(176, 54, 40));
    window_row(img, cx - 44, cy - 5, cx + 40, cy - 5, 3, 18, warm);
  } else if (k == "G6_B_NEBULON_B") {
    // The escort frigate: a forward hull with its bridge and a deep keel, a thin spar, the
    // drive section aft with two nacelles; white with red side bands.
    mount = white;
    part(img, Q({{-60, -5}, {44, -4}, {44, 4}, {-60, 5}}), shade(white, 0.88f), 21, 8, 3);  // the spar
    for (float x = -54; x < 40; x += 8) fill_box(img, cx + x, cy - 5, cx + x + 2, cy + 5, shade(white, 0.7f));
    part(img, Q({{40, -36}, {128, -30}, {158, -18}, {158, -6}, {132, 6}, {40, 6}}), white, 22);   // forward hull
    part(img, Q({{64, 4}, {102, 4}, {97, 58}, {76, 58}}), shade(white, 0.9f), 23);                   // keel
    part(img, Q({{56, -46}, {96, -46}, {104, -34}, {48, -34}}), white, 24);                           // bridge block
    fill_box(img, cx + 58, cy - 43, cx + 94, cy - 41, rgb(70, 110, 150));
    part(img, Q({{-150, -34}, {-60, -40}, {-60, 32}, {-150, 28}}), white, 25);                        // drive section
    part(img, Q({{-148, -46}, {-96, -48}, {-90, -38}, {-148, -34}}), shade(white, 0.94f), 26);      // upper nacelle
    part(img, Q({{-148, 26}, {-90, 30}, {-96, 44}, {-148, 42}}), shade(white, 0.86f), 27);          // lower nacelle
    for (int i = 0; i < 3; i++) nozzle(img, cx - 151, cy - 44 + i * 4.0f, 1.8f, 1.6f, ion);
    for (int i = 0; i < 3; i++) nozzle(img, cx - 151, cy + 30 + i * 4.5f, 1.8f, 1.6f, ion);
    for (int i = 0; i < 4; i++) nozzle(img, cx - 151, cy - 24 + i * 14.0f, 2.2f, 4.0f, ion);
    paint_poly(img, Q({{-146, -10}, {-64, -12}, {-64, -7}, {-146, -5}}), rgb(176, 54, 40));
    paint_poly(img, Q({{46, -14}, {150, -11}, {150, -7}, {46, -9}}), rgb(176, 54, 40));
    window_row(img, cx + 46, cy - 24, cx + 140, cy - 21, 3, 28, warm);
    window_row(img, cx - 144, cy - 24, cx - 66, cy - 26, 3, 29, warm);
    window_row(img, cx - 144, cy + 14, cx - 66, cy + 15, 3, 30, warm);
    window_row(img, cx + 70, cy + 14, cx + 70, cy + 50, 3, 31, warm);
  } else if (k == "G6_B_VICTORY_SD") {
    // The dagger-shaped destroyer: upper and lower hulls meeting at a trench from stern to bow,
    // stepped decks rising aft to the command tower with its two domes, a ventral hangar.
    mount = shade(grey, 0.9f);
    part(img, Q({{-197, -18}, {-150, -22}, {196, 6}, {196, 9}, {-197, 9}}), grey, 41, 14, 6);                  // upper hull
    part(img, Q({{-197, 9}, {196, 9}, {196, 11}, {-150, 38}, {-197, 36}}), shade(grey, 0.82f), 42, 14, 6);  // lower hull
    part(img, Q({{-100, 36}, {45, 24}, {30, 34}, {-20, 44}, {-75, 44}}), shade(grey, 0.74f), 43);   // ventral hangar
    fill_box(img, cx - 58, cy + 39, cx - 26, cy + 42, rgb(40, 44, 54));
    window_row(img, cx - 56, cy + 40, cx - 28, cy + 40, 2, 44, rgb(180, 220, 255));
    part(img, Q({{-186, -17}, {-180, -26}, {-66, -26}, {-24, -13}}), grey, 45, 10, 5);               // first deck
    part(img, Q({{-172, -26}, {-166, -32}, {-96, -32}, {-78, -26}}), shade(grey, 1.05f), 46, 10, 5); // second deck
    part(img, Q({{-142, -37}, {-112, -37}, {-106, -32}, {-148, -32}}), grey, 47, 6, 4);              // tower neck
    stroke(img, cx - 127, cy - 42, cx - 127, cy - 45, shade(grey, 0.7f));                           // sensor mast
    part(img, Q({{-158, -42}, {-98, -42}, {-94, -39}, {-98, -36}, {-158, -36}}), shade(grey, 1.08f), 48, 8, 3);
    fill_box(img, cx - 156, cy - 39, cx - 100, cy - 38, rgb(60, 80, 110));                         // bridge windows
    window_row(img, cx - 156, cy - 39, cx - 100, cy - 39, 2, 49, warm);
    for (float dx : {-150.0f, -106.0f}) {
      fill_ellipse(img, cx + dx, cy - 41.5f, 2.6f, 2.2f, shade(grey, 1.2f));
      stroke(img, cx + dx, cy - 40, cx + dx, cy - 42, shade(grey, 0.8f));
    }
    stroke(img, cx - 197, cy + 9, cx + 196, cy + 9, rgb(46, 48, 56), 1.2f);  // the trench
    window_row(img, cx - 176, cy - 21, cx - 40, cy - 17, 3, 50, warm);
    window_row(img, cx - 162, cy - 29, cx - 92, cy - 29, 3, 51, warm);
    window_row(img, cx - 190, cy + 4, cx + 150, cy + 6, 4, 52, warm);
    window_row(img, cx - 190, cy + 20, cx - 60, cy + 17, 4, 53, warm);
    for (int i = 0; i < 3; i++) nozzle(img, cx - 196, cy - 8 + i * 15.0f, 2.4f, 5.0f, ion);
    for (int i = 0; i < 2; i++) nozzle(img, cx - 196, cy - 1 + i * 15.0f, 1.6f, 2.0f, ion);
  } else {
    // The assault transport: a blunt armoured box, cockpit glazing at the nose, a drop bay below,
    // engine pods aft.
    mount = shade(grey, 0.9f);
    part(img, Q({{-54, -14}, {36, -14}, {52, -6}, {54, 4}, {44, 14}, {-54, 14}}), grey, 61, 10, 5);
    part(img, Q({{-40, -19}, {14, -19}, {20, -14}, {-46, -14}}), shade(grey, 1.05f), 62, 8, 5);
    part(img, Q({{-54, 10}, {-36, 10}, {-36, 19}, {-54, 19}}), shade(grey, 0.86f), 63, 6, 4);
    fill_box(img, cx - 30, cy + 9, cx + 20, cy + 14, rgb(40, 42, 50));
    for (float x = -26; x < 18; x += 8) fill_box(img, cx + x, cy + 10, cx + x + 5, cy + 13, rgb(90, 96, 110));
    part(img, Q({{34, -10}, {46, -6}, {50, -1}, {34, -1}}), rgb(70, 100, 130), 64, 4, 3);
    window_row(img, cx - 48, cy - 8, cx + 28, cy - 8, 3, 65, warm);
    for (int i = 0; i < 3; i++) nozzle(img, cx - 55, cy - 8 + i * 8.0f, 1.5f, 2.5f, ion);
  }
  for (const Anchor& a : big_turrets())
    if (a.index == r.index) {
      float tx = cx + a.x, ty = cy + a.y;
      fill_ellipse(img, tx, ty, 4, 3, shade(mount, 0.72f));
      fill_ellipse(img, tx, ty - 0.6f, 3, 2, shade(mount, 1.1f));
      fill_ellipse(img, tx, ty, 1.5f, 1.2f, dark);
    }
  darken_edges(img, 0.6f);
}

}  // namespace

void draw_big_craft(std::vector<Image>& out) {
  for (const BigRow& r : big_rows()) {
    Image img(r.w, r.h);
    const std::string k = r.key;
    // tail, nose, dy, depth, nose, taper, tail up, wing x, chord, wing y, nacelles, fin, fin h, glazed
    if (k == "G2_B_B17G")
      bomber(img, r, {-60, 60, 3, 15, 0.55f, 0.42f, 3, 14, 26, 2, {{22, 3, 1.0f}, {14, 0, 0.8f}}, Fin::Fillet, 15, false});
    else if (k == "G2_B_G4M")
      bomber(img, r, {-54, 54, 0.5f, 12, 0.6f, 0.3f, 1, 10, 22, 0.5f, {{20, 1, 0.9f}}, Fin::Round, 9, true});
    else if (k == "G2_B_HE111")
      bomber(img, r, {-56, 56, 1.5f, 13, 0.9f, 0.5f, 2, 12, 24, 2.5f, {{24, 2.5f, 1.0f}}, Fin::Round, 12, true});
    else if (k == "G2_B_JU88")
      bomber(img, r, {-48, 46, 3, 11, 0.8f, 0.45f, 2, 8, 20, 1.5f, {{22, 1.5f, 1.0f}}, Fin::Tall, 13, false});
    else if (k == "G2_B_PE8")
      bomber(img, r, {-54, 54, 2, 11, 0.5f, 0.4f, 2, 12, 24, 2, {{24, 2.5f, 0.95f}, {16, 0, 0.8f}}, Fin::Tall, 13, true});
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
