// Monoplanes of generations 2 to 5: the props and first jets of generation 2 here, each model's
// side outline from what makes the real type recognisable (length, nose, wing, tail, canopy,
// scoops), drawn nose up with the upper side to the left and the craft's point at (40, 40); the
// later jets in craft_jets.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/craft_media.h"
#include "sprites/craft_jets.h"
#include "sprites/craft_parts.h"
#include "sprites/palette.h"

namespace spr {

using gen::rgb;

namespace {

enum class Eng { Inline, Radial, Twin, PushPull, Canard, Rocket, Jet };
enum class Can { Framed, Bubble, Razor, Greenhouse };
// The fin shape picks the sweep factor, the tip chord and, for Tall, a root 10 percent longer.
// Round is also the one whose corners are cut by chaikin.
enum class Fin { Square, Round, Swept, Tall };
// planform treats Ellipse and Round specially. Square and Delta both give the plain four-cornered
// panel, so a delta gets its point from a small taper value, not from this choice.
enum class Tip { Square, Round, Ellipse, Delta };

struct Plane {
  Eng eng = Eng::Inline;
  float len = 9;             // real length in metres: sets the drawn length
  float L = 0, D = 12;       // drawn length and body depth (px)
  float blunt = 0.45f;       // nose tip depth, fraction of the body's
  float nose_len = 0.18f;    // length of the nose taper, fraction of L
  float nose_v = 0;          // nose tip above (+) or below (-) the axis, px
  float aft = 0.5f;          // where the rear taper starts (fraction)
  float top_tail = 0.45f, bot_tail = 0.05f;  // top and belly line at the tail (fractions of D/2)
  float hump = 0;            // a spine that stands above the top line behind the canopy (px)
  // canopy: start, length (fractions), height (px)
  float cu = 0.34f, cl = 0.16f, ch = 3.5f;
  Can can = Can::Framed;
  bool gunner = false;       // a rear gunner's glazing behind the pilot
  // wing: root leading edge and chord (fractions), root height (-1 belly .. 1 top), visible span,
  // sweep of the leading edge at the tip (px), tip chord ratio, tip shape
  float wu = 0.3f, wc = 0.24f, wv = -0.6f, span = 11, sweep = 1.5f, taper = 0.55f;
  Tip tip = Tip::Round;
  bool gull = false;         // inverted gull: the root kinks down below the belly
  // tail
  float fin_h = 9, fin_c = 0.17f, fin_sweep = 3, stab = 6, stab_v = 0.3f;
  Fin fin = Fin::Round;
  bool twin_fin = false, no_tail = false;
  float ventral = 0;         // fin under the tail (px)
  // power
  float prop_r = 13;
  int blades = 3;
  bool spinner = true;
  float nacelle_u = 0.3f;    // twin engines: where the nacelle's front sits (fraction)
  // intakes and scoops
  float chin = 0;            // radiator or intake under the nose (px deep)
  float scoop = 0, scoop_u = 0.55f;  // belly radiator: depth (px), position (fraction)
  float box = 0, box_u = 0.25f, box_l = 0.3f;  // jet side intake box: depth below the belly (px)
  bool under_jets = false, top_jet = false;
  float nozzle = 0.6f;       // nozzle depth, fraction of D
  bool fixed_gear = false, spats = false;
  float stripe = -1;         // fraction of L where a coloured band goes
  int canards = 0;           // foreplane chord (px)
  float pods = 0;            // gun pods under the wing (px long)
  float top_scoop = 0;       // carburettor scoop on top of the cowling (px)
  float nose_gun = 0;        // cannon barrel through the spinner (px)
  bool bomb = false;         // a bomb slung under the belly
};

// Drawing frame: profile coordinates (u from the nose along the body, v up from its axis).
struct Pen {
  Image& img;
  float y0;
  float x0 = 40;  // the body's axis column
  P at(float u, float v) const { return {x0 - v, y0 + u}; }
  // the craft panel shows only columns 25-50: the profile's reach above and below the axis
  float v_top() const { return x0 - 25.5f; }
  float v_bot() const { return x0 - 50.5f; }
};

// An S-shaped ease from 0 to 1 with level ends, so the taper leaves the straight body without a
// kink. At 0.25 it gives 0.0625 * 2.5, about 0.16. The clamp makes positions behind the tail keep
// the tail's value.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Height of the upper outline at u, in pixels above the axis. The nose swells by a square root,
// which makes it round rather than conical: with D = 12, blunt = 0.45 and nose_len = 0.18 it is
// 2.7 at the tip and already 4.35 a quarter of the way along the taper, then 6. The nose_v offset
// fades out in a straight line over the same stretch.
float top_at(const Plane& m, float u) {
  float t = u / m.L, h = m.D * 0.5f;
  if (t < m.nose_len) {
    // The max keeps the root valid for a u ahead of the nose.
    float k = m.blunt + (1 - m.blunt) * std::sqrt(std::max(0.0f, t / m.nose_len));
    return m.nose_v * (1 - t / m.nose_len) + h * k;
  }
  if (t > m.aft) return h * (1 - (1 - m.top_tail) * smooth((t - m.aft) / (1 - m.aft)));
  return h;
}
// The belly's counterpart of top_at, normally negative. The nose mirrors the top around the nose_v
// offset, so the two lines are 2 * h * k apart there.
float bot_at(const Plane& m, float u) {
  float t = u / m.L, h = m.D * 0.5f;
  if (t < m.nose_len) {
    float k = m.blunt + (1 - m.blunt) * std::sqrt(std::max(0.0f, t / m.nose_len));
    return m.nose_v * (1 - t / m.nose_len) - h * k;
  }
  float b = -h;
  // At the tail this comes to h * bot_tail: with h = 6 and 0.05 it is -6 + 6 * 1.05 = 0.3, just
  // above the axis. A bot_tail of -1 would mean no taper at all.
  if (t > m.aft * 0.9f) b = -h + h * (1 + m.bot_tail) * smooth((t - m.aft * 0.9f) / (1 - m.aft * 0.9f));
  return b;
}
// Halfway between the two outlines, not the axis. Nozzles, propellers, tailplanes and roundels are
// hung on it so that they follow a drooped nose or a raised tail.
float mid_at(const Plane& m, float u) { return (top_at(m, u) + bot_at(m, u)) * 0.5f; }

// Cuts the corners of a closed outline: rounded tips and fins.
Poly chaikin(const Poly& p, int n) {
  // Each pass replaces every corner by two points at a quarter and three quarters of the edge that
  // starts there, and the modulo closes the ring. The count doubles each time: four corners after
  // two passes become 16 points. The shape shrinks a little, because the old corners are gone. An
  // empty outline stays empty.
  Poly q = p;
  for (int k = 0; k < n; k++) {
    Poly r;
    for (size_t i = 0; i < q.size(); i++) {
      P a = q[i], b = q[(i + 1) % q.size()];
      r.push_back({a.x * 0.75f + b.x * 0.25f, a.y * 0.75f + b.y * 0.25f});
      r.push_back({a.x * 0.25f + b.x * 0.75f, a.y * 0.25f + b.y * 0.75f});
    }
    q = r;
  }
  return q;
}

// Builds a shader that gets darker to the right of x0, k per pixel: 1.06 at x0 and 0.96 five
// pixels on. The values are captured by copy, so the shader does not depend on the caller's
// locals.
Shader lit(uint32_t c, float x0, float k = 0.02f) {
  return [c, x0, k](int x, int) { return shade(c, 1.06f - k * (x - x0)); };
}

// The near wing seen from a little below: its planform runs toward the belly side.
void planform(Pen& pen, float u_le, float chord, float v_root, float span, float sweep, float taper, Tip tip, uint32_t c) {
  if (v_root - span < pen.v_bot()) span = v_root - pen.v_bot();
  Poly p;
  const int n = 8;
  float tc = chord * taper;
  if (tip == Tip::Ellipse) {
    // elliptical: chord shrinks as sqrt(1 - s^2), leading edge curving back a quarter of it
    for (int i = 0; i <= n; i++) {
      float s = float(i) / n, cc = chord * std::sqrt(std::max(0.0f, 1 - s * s));
      p.push_back(pen.at(u_le + sweep * s + (chord - cc) * 0.3f, v_root - span * s));
    }
    for (int i = n; i >= 0; i--) {
      float s = float(i) / n, cc = chord * std::sqrt(std::max(0.0f, 1 - s * s));
      p.push_back(pen.at(u_le + sweep * s + (chord - cc) * 0.3f + cc, v_root - span * s));
    }
  } else {
    p = {pen.at(u_le, v_root), pen.at(u_le + sweep, v_root - span), pen.at(u_le + sweep + std::max(tc, 1.0f), v_root - span),
         pen.at(u_le + chord, v_root)};
    if (tip == Tip::Round) p = chaikin(p, 2);
  }
  P root = pen.at(u_le, v_root);
  fill_poly(pen.img, p, [&](int x, int y) { return shade(c, 1.04f - 0.02f * (x - root.x) - (((x + y) % 6) ? 0 : 0.06f)); });
}

void draw_propeller(Pen& pen, float u, float v, float r, int blades, int frame, bool spinner, uint32_t spin_c) {
  P c = pen.at(u, v);
  r = std::min({r, c.x - 25.0f, 50.5f - c.x});
  const uint32_t blade = rgb(56, 48, 40), tip = rgb(226, 196, 40), blur = rgb(170, 170, 160);
  // the disc is seen edge-on: a faint blur always, the blades caught at two phases
  for (int x = int(c.x - r); x <= int(c.x + r); x++)
    if (ordered_keep(x, int(c.y) - 2, 0.5f)) put(pen.img, x, int(c.y) - 2, blur);
  if (frame == 0) {
    stroke(pen.img, c.x - r, c.y - 1, c.x + r, c.y - 1, blade, 1.6f);
    put(pen.img, int(c.x - r), int(c.y - 1), tip);
    put(pen.img, int(c.x + r - 1), int(c.y - 1), tip);
  } else {
    float s = r * (blades == 2 ? 0.35f : 0.6f);
    stroke(pen.img, c.x - s, c.y - 1, c.x + s, c.y - 1, blade, 1.6f);
    for (int x = int(c.x - r); x <= int(c.x + r); x++)
      if (ordered_keep(x + 1, int(c.y) - 1, 0.4f) && !opaque(pen.img, x, int(c.y) - 1)) put(pen.img, x, int(c.y) - 1, blur);
  }
  if (spinner) fill_ellipse(pen.img, c.x, c.y + 0.5f, 2.4f, 2.8f, spin_c);
}

void draw_canopy(Pen& pen, const Plane& m, float u, float len, float h, Can kind) {
  const uint32_t glass = rgb(120, 172, 204);
  float base = std::min(top_at(m, u), top_at(m, u + len)) - 1.0f;
  Poly p;
  for (int i = 0; i <= 14; i++) {
    float t = float(i) / 14;
    float b = std::sin(t * 3.14159f);
    if (kind == Can::Framed || kind == Can::Greenhouse) b = std::min(1.0f, std::min(t * 3.0f, (1 - t) * 2.2f));
    if (kind == Can::Razor) b = t < 0.4f ? std::min(1.0f, t * 3) : 1.0f - (t - 0.4f) * 0.8f;
    p.push_back(pen.at(u + len * t, base + h * std::pow(std::max(0.0f, b), 0.8f)));
  }
  p.push_back(pen.at(u + len, base - 1));
  p.push_back(pen.at(u, base - 1));
  fill_poly(pen.img, p, [&](int x, int y) {
    float v = pen.x0 - x;
    float k = 0.72f + 0.4f * std::clamp((v - base) / h, 0.0f, 1.0f);
    return ((y + x) % 7 == 0) ? rgb(230, 240, 250) : shade(glass, k);
  });
  if (kind == Can::Framed || kind == Can::Greenhouse || kind == Can::Razor) {
    int bars = kind == Can::Greenhouse ? 5 : 2;
    for (int i = 1; i <= bars; i++) {
      float f = float(i) / (bars + 1);
      P a = pen.at(u + len * f, base), b = pen.at(u + len * f, base + h + 1);
      paint_line(pen.img, a.x, a.y, b.x, b.y, rgb(58, 62, 58));
    }
  }
}

// The 32-bit FNV-1a hash, with the wraparound of unsigned arithmetic intended. It gives each key
// the same finish and camouflage noise on every run, so changing it changes the look of the craft.
// The cast to uint8_t stops a signed char from being sign-extended.
uint32_t key_hash(const char* s) {
  uint32_t h = 2166136261u;
  for (; *s; s++) h = (h ^ uint8_t(*s)) * 16777619u;
  return h;
}

// Matches anywhere in the key, so one part such as BF109 covers a family. A new key that happens
// to contain a listed part will pick up that family's values as well.
bool has(const std::string& k, const char* part) { return k.find(part) != std::string::npos; }

Plane plane_for(const CraftRow& r) {
  const std::string k = r.key;
  Plane m;
  auto dims = [&](float len, float D) { m.len = len, m.D = D; };
  // ---- generation 2
  if (k == "G2_A6M2" || k == "G2_A6M5") {
    m.eng = Eng::Radial, dims(9.2f, 11), m.cu = 0.3f, m.cl = 0.26f, m.ch = 3.6f, m.can = Can::Greenhouse, m.fin = Fin::Round, m.fin_h = 9;
    m.wu = 0.24f, m.wc = 0.26f, m.span = 13, m.tip = Tip::Round, m.sweep = 2, m.taper = 0.5f, m.aft = 0.48f, m.top_tail = 0.35f;
    if (k == "G2_A6M5") m.span = 11, m.tip = Tip::Square, m.stripe = 0.7f;
  }
  if (has(k, "BF109")) {
    dims(8.9f, 11), m.blunt = 0.35f, m.nose_len = 0.2f, m.cu = 0.3f, m.cl = 0.15f, m.ch = 3.2f, m.can = Can::Framed, m.fin = Fin::Square;
    m.fin_h = 8, m.fin_c = 0.15f, m.wu = 0.26f, m.wc = 0.24f, m.span = 12, m.tip = Tip::Square, m.taper = 0.55f, m.aft = 0.42f;
    m.top_tail = 0.3f, m.bot_tail = 0.2f, m.stab_v = 0.6f, m.scoop = 1.2f, m.scoop_u = 0.34f;
    if (k != "G2_BF109E" && k != "G2_BF109E4B") m.tip = Tip::Round, m.fin = Fin::Round, m.blunt = 0.3f;
    m.fin_h = 9.5f;
    if (k == "G2_BF109G") m.len = 9.0f, m.hump = 0.8f;
    if (k == "G2_BF109K") m.len = 9.0f, m.fin_h = 10, m.stripe = 0.66f;
    if (k == "G2_BF109E4B") m.bomb = true, m.len = 8.7f;
  }
  if (has(k, "BF110")) {
    m.eng = Eng::Twin, dims(12.1f, 10), m.blunt = 0.3f, m.cu = 0.17f, m.cl = 0.38f, m.ch = 3.2f, m.can = Can::Greenhouse, m.gunner = false;
    m.twin_fin = true, m.fin = Fin::Round, m.fin_h = 8, m.fin_c = 0.13f, m.wu = 0.3f, m.wc = 0.22f, m.span = 13, m.tip = Tip::Square;
    m.nacelle_u = 0.12f, m.top_tail = 0.35f, m.aft = 0.55f;
    if (k == "G2_BF110G") m.len = 12.6f, m.fin_h = 9.5f;
    if (k == "G2_BF110C4B") m.stripe = 0.03f, m.bomb = true;
  }
  if (has(k, "DO335")) {
    m.eng = Eng::PushPull, dims(13.8f, 12), m.blunt = 0.55f, m.cu = 0.3f, m.cl = 0.15f, m.can = Can::Framed, m.wu = 0.36f, m.wc = 0.22f;
    m.span = 13, m.tip = Tip::Square, m.ventral = 6, m.fin_h = 8, m.fin = Fin::Square, m.top_tail = 0.7f, m.bot_tail = -0.7f, m.aft = 0.6f;
    m.scoop = 2.5f, m.scoop_u = 0.62f;
    if (k == "G2_DO335B") m.cl = 0.22f, m.can = Can::Greenhouse, m.len = 13.9f;
  }
  if (k == "G2_F2A") m.eng = Eng::Radial, dims(7.8f, 15), m.blunt = 0.85f, m.cu = 0.3f, m.cl = 0.3f, m.can = Can::Greenhouse, m.wv = -0.1f, m.wu = 0.3f,
                     m.span = 12, m.tip = Tip::Round, m.fin = Fin::Round, m.fin_h = 9, m.aft = 0.5f, m.top_tail = 0.3f, m.bot_tail = 0.1f;
  if (k == "G2_F2G2") m.eng = Eng::Radial, dims(10.3f, 12), m.blunt = 0.85f, m.cu = 0.46f, m.cl = 0.14f, m.ch = 4.2f, m.can = Can::Bubble, m.gull = true,
                      m.wu = 0.3f, m.wc = 0.26f, m.span = 14, m.tip = Tip::Square, m.fin = Fin::Round, m.fin_h = 11, m.aft = 0.62f, m.blades = 4, m.prop_r = 14;
  if (k == "G2_F2G2") m.top_scoop = 3, m.fin = Fin::Tall, m.fin_h = 13, m.fin_c = 0.24f, m.len = 10.6f, m.D = 13.5f;
  if (has(k, "F4F")) m.eng = Eng::Radial, dims(8.8f, 14), m.blunt = 0.8f, m.cu = 0.33f, m.cl = 0.2f, m.can = Can::Framed, m.wv = 0.0f, m.wu = 0.28f,
                       m.wc = 0.24f, m.span = 12, m.tip = Tip::Square, m.taper = 0.7f, m.fin = Fin::Square, m.fin_h = 9, m.aft = 0.5f, m.top_tail = 0.25f,
                       m.chin = 2, m.bot_tail = 0.2f;
  if (has(k, "F4F")) m.len = 8.5f, m.D = 15.5f, m.chin = 3;
  if (k == "G2_F4F4") m.fin_h = 10, m.len = 8.6f;
  if (has(k, "F4U")) m.eng = Eng::Radial, dims(10.2f, 12.5f), m.blunt = 0.8f, m.cu = 0.48f, m.cl = 0.14f, m.ch = 3.6f, m.can = Can::Framed, m.gull = true,
                       m.wu = 0.28f, m.wc = 0.27f, m.span = 14, m.tip = Tip::Round, m.fin = Fin::Round, m.fin_h = 10, m.aft = 0.62f, m.blades = 3,
                       m.prop_r = 15, m.nose_len = 0.1f;
  if (k == "G2_F4U1C") m.can = Can::Bubble, m.ch = 4.0f, m.pods = 0, m.blades = 4;
  if (has(k, "F6F")) m.eng = Eng::Radial, dims(10.2f, 15), m.blunt = 0.8f, m.cu = 0.33f, m.cl = 0.18f, m.can = Can::Framed, m.wu = 0.26f, m.wc = 0.26f,
                       m.wv = -0.7f, m.span = 13, m.tip = Tip::Square, m.taper = 0.65f, m.fin = Fin::Tall, m.fin_h = 11, m.aft = 0.5f, m.chin = 3,
                       m.top_tail = 0.3f, m.nose_v = -1.5f;
  if (k == "G2_F8F") m.eng = Eng::Radial, dims(8.4f, 14.5f), m.blunt = 0.8f, m.cu = 0.36f, m.cl = 0.16f, m.ch = 4.4f, m.can = Can::Bubble, m.wu = 0.26f,
                     m.span = 11, m.tip = Tip::Square, m.fin = Fin::Tall, m.fin_h = 12, m.fin_c = 0.2f, m.aft = 0.48f, m.prop_r = 15, m.blades = 4,
                     m.top_tail = 0.25f;
  if (k == "G2_FW190A") m.eng = Eng::Radial, dims(8.95f, 12), m.blunt = 0.75f, m.cu = 0.36f, m.cl = 0.17f, m.ch = 3.6f, m.can = Can::Bubble,
                        m.wu = 0.22f, m.wc = 0.26f, m.span = 12, m.tip = Tip::Round, m.taper = 0.5f, m.fin = Fin::Swept, m.fin_h = 8, m.fin_sweep = 5,
                        m.aft = 0.5f, m.top_tail = 0.35f, m.bot_tail = 0.25f, m.stripe = 0.72f, m.spinner = true;
  if (k == "G2_FW190A") m.len = 8.8f, m.D = 13, m.blunt = 0.8f;
  if (k == "G2_FW190D") m.eng = Eng::Inline, dims(10.4f, 11), m.blunt = 0.7f, m.nose_len = 0.08f, m.cu = 0.42f, m.cl = 0.15f, m.ch = 3.6f,
                        m.can = Can::Bubble, m.wu = 0.3f, m.wc = 0.22f, m.span = 12, m.tip = Tip::Round, m.fin = Fin::Swept, m.fin_h = 9,
                        m.fin_sweep = 5, m.aft = 0.56f, m.top_tail = 0.35f, m.bot_tail = 0.25f, m.stripe = 0.74f;
  if (k == "G2_TA152") m.eng = Eng::Inline, dims(11.1f, 11), m.blunt = 0.7f, m.nose_len = 0.08f, m.cu = 0.44f, m.cl = 0.13f, m.ch = 3.8f,
                       m.can = Can::Bubble, m.wu = 0.32f, m.wc = 0.2f, m.span = 15, m.tip = Tip::Square, m.taper = 0.4f, m.fin = Fin::Tall,
                       m.fin_h = 11, m.aft = 0.58f, m.top_tail = 0.35f, m.bot_tail = 0.3f, m.blades = 3;
  if (has(k, "HURRICANE")) m.eng = Eng::Inline, dims(9.8f, 14), m.blunt = 0.5f, m.cu = 0.38f, m.cl = 0.15f, m.can = Can::Framed, m.hump = 2.5f,
                             m.wu = 0.26f, m.wc = 0.28f, m.wv = -0.8f, m.span = 12, m.tip = Tip::Round, m.taper = 0.6f, m.fin = Fin::Round,
                             m.fin_h = 9, m.fin_c = 0.2f, m.scoop = 3.5f, m.scoop_u = 0.42f, m.aft = 0.52f, m.top_tail = 0.4f;
  if (k == "G2_I16") m.eng = Eng::Radial, dims(6.1f, 14), m.blunt = 0.9f, m.nose_len = 0.1f, m.cu = 0.38f, m.cl = 0.12f, m.ch = 3,
                     m.can = Can::Framed, m.wu = 0.26f, m.wc = 0.3f, m.wv = -0.3f, m.span = 13, m.tip = Tip::Round, m.taper = 0.6f,
                     m.fin = Fin::Round, m.fin_h = 9, m.fin_c = 0.22f, m.aft = 0.45f, m.top_tail = 0.35f, m.bot_tail = 0.3f, m.stripe = 0.7f, m.blades = 2;
  if (k == "G2_IL2") m.eng = Eng::Inline, dims(11.6f, 14), m.blunt = 0.45f, m.nose_len = 0.22f, m.cu = 0.3f, m.cl = 0.28f, m.ch = 4.2f,
                     m.can = Can::Greenhouse, m.gunner = true, m.wu = 0.3f, m.wc = 0.26f, m.span = 15, m.sweep = 4, m.tip = Tip::Round,
                     m.fin = Fin::Round, m.fin_h = 9, m.aft = 0.58f, m.top_tail = 0.3f, m.scoop = 2.5f, m.scoop_u = 0.3f, m.nose_v = -1;
  if (k == "G2_J7W1") m.eng = Eng::Canard, dims(9.7f, 11), m.blunt = 0.2f, m.nose_len = 0.28f, m.cu = 0.38f, m.cl = 0.16f, m.can = Can::Framed,
                      m.wu = 0.58f, m.wc = 0.3f, m.span = 15, m.sweep = 8, m.tip = Tip::Square, m.taper = 0.5f, m.no_tail = true, m.canards = 6,
                      m.ventral = 6, m.fin_h = 7, m.aft = 0.7f, m.top_tail = 0.6f, m.bot_tail = -0.5f, m.blades = 6, m.prop_r = 12;
  if (has(k, "JAK")) m.eng = Eng::Inline, dims(8.5f, 11), m.blunt = 0.32f, m.cu = 0.36f, m.cl = 0.16f, m.can = Can::Framed, m.wu = 0.26f,
                       m.wc = 0.26f, m.span = 12, m.tip = Tip::Round, m.taper = 0.45f, m.fin = Fin::Round, m.fin_h = 9, m.scoop = 2.5f,
                       m.scoop_u = 0.42f, m.aft = 0.52f, m.top_tail = 0.3f;
  if (k == "G2_JAK1") m.can = Can::Razor, m.hump = 2.5f, m.len = 8.6f, m.scoop_u = 0.34f, m.scoop = 2, m.fin_h = 8, m.wu = 0.24f;
  if (k == "G2_JAK9K") m.len = 8.6f, m.stripe = 0.02f, m.nose_len = 0.25f, m.nose_gun = 5, m.scoop = 3, m.scoop_u = 0.46f, m.fin = Fin::Tall, m.fin_h = 10;
  if (k == "G2_JAK9U") m.len = 8.3f, m.can = Can::Bubble, m.scoop_u = 0.52f, m.scoop = 4, m.tip = Tip::Round, m.fin = Fin::Tall, m.fin_h = 10;
  if (has(k, "JU87")) m.eng = Eng::Inline, dims(11.1f, 13), m.blunt = 0.55f, m.cu = 0.28f, m.cl = 0.3f, m.ch = 4, m.can = Can::Greenhouse,
                        m.gull = true, m.wu = 0.26f, m.wc = 0.26f, m.span = 14, m.tip = Tip::Square, m.taper = 0.5f, m.fin = Fin::Square,
                        m.fin_h = 9, m.fixed_gear = true, m.spats = true, m.chin = 3, m.aft = 0.6f, m.top_tail = 0.3f, m.stab_v = 0.5f;
  if (has(k, "JU87")) m.D = 11.5f, m.span = 8, m.sweep = 2;
  if (k == "G2_KI43") m.eng = Eng::Radial, dims(8.8f, 11), m.blunt = 0.85f, m.cu = 0.36f, m.cl = 0.22f, m.ch = 3.6f, m.can = Can::Bubble,
                      m.wu = 0.26f, m.wc = 0.22f, m.span = 15, m.tip = Tip::Ellipse, m.fin = Fin::Round, m.fin_h = 7, m.fin_c = 0.22f,
                      m.aft = 0.5f, m.top_tail = 0.4f, m.blades = 2;
  if (k == "G2_KI45") m.eng = Eng::Twin, dims(11.0f, 10), m.blunt = 0.2f, m.nose_len = 0.22f, m.cu = 0.22f, m.cl = 0.32f, m.can = Can::Greenhouse,
                      m.wu = 0.32f, m.wc = 0.22f, m.span = 14, m.tip = Tip::Round, m.fin = Fin::Tall, m.fin_h = 11, m.nacelle_u = 0.18f,
                      m.aft = 0.55f, m.top_tail = 0.4f;
  if (k == "G2_KI84") m.eng = Eng::Radial, dims(9.9f, 11.5f), m.blunt = 0.75f, m.cu = 0.42f, m.cl = 0.18f, m.ch = 3.8f, m.can = Can::Bubble,
                      m.wu = 0.3f, m.wc = 0.24f, m.span = 13, m.tip = Tip::Ellipse, m.fin = Fin::Tall, m.fin_h = 11, m.aft = 0.55f,
                      m.top_tail = 0.3f, m.blades = 4, m.chin = 1.5f;
  if (k == "G2_KI84") m.D = 10.5f, m.fin_c = 0.15f, m.span = 11;
  if (has(k, "LA5") || has(k, "LA7")) m.eng = Eng::Radial, dims(8.7f, 13), m.blunt = 0.8f, m.cu = 0.4f, m.cl = 0.16f, m.can = Can::Razor, m.hump = 1,
                                         m.wu = 0.3f, m.wc = 0.24f, m.span = 12, m.tip = Tip::Round, m.fin = Fin::Round, m.fin_h = 8,
                                         m.aft = 0.55f, m.top_tail = 0.3f, m.scoop = 2, m.scoop_u = 0.6f, m.chin = 2.5f;
  if (k == "G2_LA5") m.len = 8.9f, m.hump = 2.5f;
  if (k == "G2_LA7") m.len = 8.6f, m.D = 12, m.can = Can::Bubble, m.hump = 0, m.scoop_u = 0.68f, m.scoop = 2.5f, m.chin = 0, m.stripe = 0.04f, m.fin_h = 10,
                     m.fin = Fin::Tall, m.span = 11;
  if (has(k, "LAGG3")) m.eng = Eng::Inline, dims(8.8f, 11), m.blunt = 0.28f, m.nose_len = 0.24f, m.cu = 0.4f, m.cl = 0.15f, m.can = Can::Razor,
                         m.hump = 1, m.wu = 0.3f, m.wc = 0.25f, m.span = 12, m.tip = Tip::Square, m.taper = 0.4f, m.fin = Fin::Tall, m.fin_h = 10,
                         m.fin_c = 0.14f, m.scoop = 3, m.scoop_u = 0.46f, m.aft = 0.58f, m.top_tail = 0.3f;
  if (has(k, "LAGG3")) m.len = 9.3f, m.D = 10.5f, m.wu = 0.33f;
  if (k == "G2_LAGG3IT") m.len = 9.2f, m.stripe = 0.03f, m.nose_gun = 5;
  if (k == "G2_ME163") m.eng = Eng::Rocket, dims(5.7f, 13), m.blunt = 0.6f, m.nose_len = 0.25f, m.cu = 0.3f, m.cl = 0.2f, m.can = Can::Bubble,
                       m.wu = 0.3f, m.wc = 0.5f, m.span = 13, m.sweep = 12, m.taper = 0.45f, m.tip = Tip::Square, m.no_tail = true,
                       m.fin_h = 11, m.fin_c = 0.36f, m.fin_sweep = 8, m.fin = Fin::Swept, m.aft = 0.45f, m.top_tail = 0.4f, m.bot_tail = -0.3f;
  if (has(k, "ME262")) m.eng = Eng::Jet, dims(10.6f, 10), m.blunt = 0.25f, m.nose_len = 0.22f, m.cu = 0.4f, m.cl = 0.16f, m.can = Can::Framed,
                         m.wu = 0.42f, m.wc = 0.24f, m.wv = -0.5f, m.span = 14, m.sweep = 4, m.taper = 0.5f, m.tip = Tip::Square,
                         m.under_jets = true, m.box = 0, m.fin = Fin::Round, m.fin_h = 8, m.fin_c = 0.15f, m.aft = 0.55f, m.top_tail = 0.4f,
                         m.bot_tail = 0.15f, m.nozzle = 0.3f, m.stab = 5;
  if (k == "G2_ME262A1U4") m.len = 11.4f, m.blunt = 0.1f, m.nose_len = 0.3f;
  if (k == "G2_ME262A2") m.stripe = 0.03f, m.bomb = true;  // the fighter-bomber
  if (k == "G2_HE162") m.eng = Eng::Jet, dims(9.0f, 9), m.blunt = 0.3f, m.cu = 0.2f, m.cl = 0.15f, m.can = Can::Bubble, m.wu = 0.42f, m.wc = 0.22f,
                       m.wv = 0.8f, m.span = 10, m.sweep = 2, m.tip = Tip::Square, m.top_jet = true, m.twin_fin = true, m.fin_h = 6,
                       m.fin = Fin::Square, m.box = 0, m.aft = 0.6f, m.top_tail = 0.7f, m.bot_tail = -0.2f, m.nozzle = 0.4f;
  if (k == "G2_GO229") m.eng = Eng::Jet, dims(7.5f, 8), m.blunt = 0.5f, m.nose_len = 0.25f, m.cu = 0.24f, m.cl = 0.18f, m.can = Can::Bubble,
                       m.wu = 0.1f, m.wc = 0.8f, m.wv = 0, m.span = 15, m.sweep = 18, m.taper = 0.1f, m.tip = Tip::Delta, m.no_tail = true,
                       m.fin_h = 0, m.box = 3, m.box_u = 0.25f, m.box_l = 0.35f, m.aft = 0.5f;
  if (k == "G2_MIG3" || k == "G2_MIG3U") m.eng = Eng::Inline, dims(8.25f, 10), m.blunt = 0.3f, m.nose_len = 0.3f, m.cu = 0.5f, m.cl = 0.14f, m.can = Can::Razor,
                        m.hump = 1, m.wu = 0.34f, m.wc = 0.24f, m.span = 12, m.tip = Tip::Round, m.fin = Fin::Round, m.fin_h = 8, m.fin_c = 0.14f,
                        m.scoop = 2.5f, m.scoop_u = 0.32f, m.aft = 0.66f, m.top_tail = 0.3f;
  if (k == "G2_MIG3U") m.can = Can::Bubble, m.hump = 0, m.len = 8.3f;
  if (k == "G2_N1K1") m.eng = Eng::Radial, dims(9.3f, 13.5f), m.blunt = 0.8f, m.cu = 0.34f, m.cl = 0.2f, m.can = Can::Framed, m.wv = 0.0f, m.wu = 0.3f,
                      m.wc = 0.24f, m.span = 15, m.tip = Tip::Round, m.fin = Fin::Tall, m.fin_h = 12, m.fin_c = 0.24f, m.aft = 0.52f,
                      m.top_tail = 0.35f, m.blades = 4;
  if (k == "G2_P39" || k == "G2_P63") m.eng = Eng::Inline, dims(9.2f, 11), m.blunt = 0.25f, m.nose_len = 0.26f, m.cu = 0.3f, m.cl = 0.18f,
                                       m.can = Can::Framed, m.ch = 4, m.wu = 0.3f, m.wc = 0.26f, m.span = 12, m.tip = Tip::Square,
                                       m.fin = Fin::Round, m.fin_h = 8, m.scoop = 2, m.scoop_u = 0.42f, m.hump = 1.5f, m.aft = 0.55f,
                                       m.top_tail = 0.35f;
  if (k == "G2_P39") m.D = 12, m.nose_gun = 3, m.len = 8.9f;
  if (k == "G2_P63") m.len = 10.1f, m.fin = Fin::Tall, m.fin_h = 12, m.blades = 4, m.tip = Tip::Round, m.nose_len = 0.3f, m.hump = 2.5f, m.nose_gun = 2;
  if (k == "G2_P40") m.eng = Eng::Inline, dims(9.5f, 12), m.blunt = 0.55f, m.nose_len = 0.16f, m.cu = 0.42f, m.cl = 0.14f, m.can = Can::Razor,
                     m.wu = 0.3f, m.wc = 0.26f, m.span = 13, m.tip = Tip::Round, m.fin = Fin::Round, m.fin_h = 9, m.chin = 5,
                     m.aft = 0.58f, m.top_tail = 0.3f, m.stripe = 0.05f, m.nose_v = -1;
  if (has(k, "P47")) m.eng = Eng::Radial, dims(11.0f, 16), m.blunt = 0.8f, m.cu = 0.4f, m.cl = 0.18f, m.ch = 3.4f, m.can = Can::Razor, m.hump = 2,
                       m.wu = 0.3f, m.wc = 0.24f, m.span = 13, m.tip = Tip::Ellipse, m.fin = Fin::Round, m.fin_h = 10, m.fin_c = 0.2f,
                       m.aft = 0.55f, m.top_tail = 0.3f, m.chin = 3, m.blades = 4, m.prop_r = 15, m.nose_v = -1.5f;
  if (k == "G2_P47D") m.can = Can::Bubble, m.hump = 0, m.ch = 4.2f;
  if (k == "G2_P51") m.eng = Eng::Inline, dims(9.6f, 11), m.blunt = 0.3f, m.nose_len = 0.2f, m.cu = 0.34f, m.cl = 0.16f, m.ch = 4.2f,
                     m.can = Can::Bubble, m.wu = 0.3f, m.wc = 0.26f, m.span = 13, m.tip = Tip::Square, m.taper = 0.5f, m.fin = Fin::Square,
                     m.fin_h = 9, m.fin_c = 0.2f, m.scoop = 4, m.scoop_u = 0.56f, m.aft = 0.55f, m.top_tail = 0.35f, m.blades = 4,
                     m.stripe = 0.03f;
  if (has(k, "PE2") || has(k, "PE3")) m.eng = Eng::Twin, dims(12.7f, 9), m.blunt = 0.35f, m.cu = 0.2f, m.cl = 0.26f, m.can = Can::Greenhouse,
                                         m.twin_fin = true, m.fin = Fin::Round, m.fin_h = 8, m.wu = 0.34f, m.wc = 0.2f, m.span = 15,
                                         m.tip = Tip::Round, m.nacelle_u = 0.2f, m.aft = 0.6f, m.top_tail = 0.4f, m.gunner = true;
  if (k == "G2_PE3") m.gunner = false, m.len = 12.6f, m.stripe = 0.03f, m.cl = 0.18f;
  if (has(k, "SPITFIRE")) m.eng = Eng::Inline, dims(9.1f, 10), m.blunt = 0.3f, m.nose_len = 0.2f, m.cu = 0.4f, m.cl = 0.14f, m.can = Can::Bubble,
                            m.ch = 3.4f, m.wu = 0.24f, m.wc = 0.33f, m.span = 15, m.sweep = 1, m.tip = Tip::Ellipse, m.fin = Fin::Round,
                            m.fin_h = 8, m.fin_c = 0.16f, m.aft = 0.55f, m.top_tail = 0.3f, m.scoop = 1.5f, m.scoop_u = 0.36f;
  if (has(k, "SPITFIRE")) m.D = 9.5f, m.wc = 0.36f;
  if (k == "G2_SPITFIRE_MK_IX") m.len = 9.8f, m.blades = 4, m.fin_h = 9.5f, m.nose_len = 0.24f;
  if (k == "G2_TBM_3E") m.eng = Eng::Radial, dims(12.5f, 17), m.blunt = 0.75f, m.cu = 0.24f, m.cl = 0.36f, m.ch = 4, m.can = Can::Greenhouse,
                        m.gunner = true, m.wu = 0.24f, m.wc = 0.26f, m.wv = -0.5f, m.span = 14, m.tip = Tip::Square, m.taper = 0.6f,
                        m.fin = Fin::Tall, m.fin_h = 12, m.fin_c = 0.2f, m.aft = 0.52f, m.top_tail = 0.25f, m.bot_tail = 0.1f, m.scoop = 2,
                        m.scoop_u = 0.4f, m.prop_r = 15;
  if (k == "G2_TEMPEST") m.eng = Eng::Inline, dims(10.3f, 12), m.blunt = 0.6f, m.nose_len = 0.16f, m.cu = 0.36f, m.cl = 0.15f, m.ch = 4,
                         m.can = Can::Bubble, m.wu = 0.26f, m.wc = 0.28f, m.span = 13, m.tip = Tip::Ellipse, m.fin = Fin::Tall, m.fin_h = 11,
                         m.fin_c = 0.2f, m.chin = 3.5f, m.aft = 0.55f, m.top_tail = 0.3f, m.blades = 4;
  if (k == "G2_TYPHOON") m.eng = Eng::Inline, dims(9.7f, 13), m.blunt = 0.7f, m.nose_len = 0.14f, m.cu = 0.36f, m.cl = 0.14f, m.ch = 3.2f,
                         m.can = Can::Framed, m.wu = 0.24f, m.wc = 0.3f, m.wv = -0.4f, m.span = 12, m.tip = Tip::Square, m.taper = 0.7f,
                         m.fin = Fin::Round, m.fin_h = 9, m.chin = 6, m.aft = 0.5f, m.top_tail = 0.35f, m.blades = 3, m.stripe = 0.72f,
                         m.nose_v = -1.5f;
  if (k == "G2_KI43" || k == "G2_KI84" || k == "G2_N1K1") m.stripe = -1;

  // Chunkier than life for the props, so the shapes read at a glance; length from the real type.
  const bool jet_eng = m.eng == Eng::Jet || m.eng == Eng::Rocket;
  if (jet_eng) m.L = 54.0f - (10.6f - m.len) * 2.0f;  // the first jets on the props' scale, ending at their engine point
  else m.L = std::min(70.0f, 60.0f + (m.len - 9.0f) * 4.2f);
  // the rear fuselage keeps some depth where the tail sits on it
  if (!jet_eng) m.top_tail = std::max(m.top_tail, 0.5f), m.bot_tail = std::min(m.bot_tail, m.top_tail - 0.5f);
  return m;
}

// Where the picture puts the nose (the nose's u = 0 row): props keep their engine point on the
// nose, jets end at the engine point the catalogue gives them (the flame is drawn there).
float nose_row(const Plane& m, const CraftRow& r) {
  const media::craft_media* cm = media::find_craft_media(r.id);
  // Solving for the nose so that the tail, u = L, falls on row 40 + engine.y: with an L of 54 and
  // an engine.y of, say, 24 the nose is at row 10. Without a catalogue entry, or with an engine
  // point not below the centre, the rule for propeller craft applies.
  if ((m.eng == Eng::Jet || m.eng == Eng::Rocket) && cm && cm->engine.y > 0) return 40.0f + cm->engine.y - m.L;
  float y0 = 40 - m.L * 0.4f;
  // Keeps the nose at row 4 or lower down and the tail at row 75 or above. L = 60 would give 16
  // but is moved to 15. std::clamp needs its lower bound not to exceed the upper, which holds up
  // to L = 71; the cap of 70 in plane_for ensures it.
  return std::clamp(y0, 4.0f, std::min(22.0f, 77.0f - m.L - 2));
}

void draw_model(Pen& pen, const Plane& m, const CraftRow& r, int frame) {
  const std::string key = r.key;
  // Finishes of the services: navy blue for the carrier planes, olive drab for the army's;
  // the early Zero in light grey, the later Japanese types in green.
  uint32_t finish = key_hash(r.key) & ~1u;
  if (r.generation == 2 && r.side == Side::America && (has(key, "_P3") || has(key, "_P4") || has(key, "_P5") || has(key, "_P6"))) finish |= 1;
  if (r.generation == 2 && r.side == Side::Japan && key != "G2_A6M2") finish |= 1;
  Scheme s = scheme_for(r.generation, r.side, finish);
  if (key == "G2_F6F5" || key == "G2_F8F" || key == "G2_F2G2" || key == "G2_F4U1C") s.upper = s.camo = s.lower = rgb(44, 60, 104);
  if (key == "G2_P51" || key == "G2_P47D") s.upper = s.camo = s.lower = rgb(186, 190, 194);  // bare metal
  if (key == "G2_A6M2") s.upper = s.camo = s.lower = rgb(196, 196, 176);
  if (key == "G4_F117") s.upper = s.camo = rgb(40, 42, 46), s.lower = rgb(30, 32, 36), s.camo_scale = 0;
  if (key == "G4_F19") s.upper = s.camo = rgb(70, 74, 80), s.lower = rgb(56, 60, 66);
  if (key == "G4_A10") s.upper = rgb(70, 84, 62), s.camo = rgb(52, 60, 56), s.lower = rgb(92, 100, 92), s.camo_scale = 0.09f;
  if (key == "G4_SU27" || key == "G5_SU33" || key == "G5_SU37") s.upper = rgb(150, 174, 196), s.camo = rgb(100, 130, 160), s.lower = rgb(200, 214, 226), s.camo_scale = 0.1f;
  if (key == "G4_F14A" || key == "G4_F14D" || key == "G4_F18") s.upper = s.camo = rgb(160, 166, 172), s.lower = rgb(196, 200, 204);
  if (key == "G4_TORNADO" || key == "G4_PHANTOM2FG") s.upper = rgb(80, 92, 78), s.camo = rgb(60, 66, 64), s.lower = rgb(110, 118, 112), s.camo_scale = 0.1f;
  if (key == "G4_TORNADOADV") s.upper = s.camo = rgb(146, 150, 156), s.lower = rgb(170, 174, 178);
  const float L = m.L;
  const bool jet = m.eng == Eng::Jet || m.eng == Eng::Rocket;
  const uint32_t under = shade(s.lower, 0.86f);
  const float wu = m.wu * L, wc = m.wc * L;
  const float wv = m.wv * m.D * 0.5f;

  const float fin_room = pen.v_top() - top_at(m, L * (1 - m.fin_c * 0.5f)) - m.hump * 0.3f;
  const float fin_h = std::min(m.fin_h, fin_room);
  const float fin_root = L * m.fin_c * (m.fin == Fin::Tall ? 1.1f : 1.0f);
  const float fin_top = top_at(m, L - fin_root * 0.5f) - 0.8f;
  const float fin_sweep = m.fin == Fin::Swept ? m.fin_sweep * 1.3f : m.fin == Fin::Square ? m.fin_sweep * 0.8f : m.fin_sweep * 0.5f;
  const float fin_tip_c = m.fin == Fin::Swept ? fin_root * 0.35f : m.fin == Fin::Tall ? fin_root * 0.6f : fin_root * 0.55f;
  const float fin_tip_le = std::min(L - fin_root + fin_sweep, L + 0.5f - fin_tip_c);

  // Far side first: the near wing's planform, the tailplane, the second fin.
  float root_v = m.gull ? bot_at(m, wu) - 2.5f : wv;
  float span = m.span + (m.D * 0.5f + root_v) * 0.5f;
  if (!m.gull) planform(pen, wu, wc, root_v, span, m.sweep, m.taper, m.tip, under);
  if (m.bomb) {
    P b = pen.at(wu + wc * 0.4f, bot_at(m, wu) - 3.6f);
    fill_ellipse(pen.img, b.x, b.y, 2.2f, 6.5f, rgb(66, 70, 62));
    stroke(pen.img, b.x - 1.5f, b.y + 5, b.x + 1.5f, b.y + 5, rgb(50, 52, 48), 1);
  }
  if (m.pods > 0) {
    P t = pen.at(wu + wc * 0.3f, root_v - span * 0.55f);
    fill_box(pen.img, t.x - 1.2f, t.y - m.pods * 0.5f, t.x + 1.2f, t.y + m.pods * 0.6f, rgb(70, 74, 70));
  }
  if (!m.no_tail && m.stab > 0) {
    float su = L * (1 - m.fin_c) + 1;
    float sv = mid_at(m, L) + m.stab_v * m.D * 0.35f;
    planform(pen, su - (jet ? 3 : 1), L * m.fin_c * 0.95f, sv, m.stab + (jet ? 1.5f : 0), jet ? 4 : 1.5f, 0.5f,
             jet ? Tip::Square : Tip::Round, under);
  }
  if (m.canards) planform(pen, L * 0.22f, float(m.canards), mid_at(m, L * 0.22f) + 1, 6, 3, 0.4f, Tip::Square, under);
  if (m.eng == Eng::Canard) planform(pen, 3, L * 0.1f, 0, 6, 2, 0.6f, Tip::Round, under);

  auto fin = [&](float du, float k) {
    const float root = fin_root, top = fin_top, tip_le = fin_tip_le;
    float tip_te = std::min(L + 1.5f, tip_le + fin_tip_c);
    Poly p = {pen.at(L - root - 2 + du, top), pen.at(L - root + du, top + 1.5f), pen.at(tip_le + du, top + fin_h), pen.at(tip_te + du, top + fin_h),
              pen.at(L + 1 + du, top + fin_h * 0.3f), pen.at(L + 1 + du, top - 0.5f)};
    if (m.fin == Fin::Round) p = chaikin(p, 2);
    fill_poly(pen.img, p, [&](int x, int) { return shade(s.upper, k * (1.04f - 0.01f * (pen.x0 - x - top))); });
    P h0 = pen.at(L - root * 0.3f + du, top + 1), h1 = pen.at(tip_te - root * 0.12f + du, top + fin_h - 0.6f);
    paint_line(pen.img, h0.x, h0.y, h1.x, h1.y, shade(s.upper, k * 0.72f));
  };
  if (m.twin_fin && !m.no_tail) fin(-3.5f, 0.72f);

  // Engines slung below the wing show behind the body.
  if (m.under_jets) {
    P a = pen.at(wu - 4, wv - 3.5f);
    float h = 10 + L * 0.05f;
    fill_ellipse(pen.img, a.x + 0.5f, a.y + h * 0.5f, 3.4f, h * 0.6f, [&](int x, int) { return shade(s.lower, x < a.x ? 1.0f : 0.76f); });
    fill_ellipse(pen.img, a.x + 0.5f, a.y - h * 0.05f + 1, 2.2f, 1.3f, rgb(30, 30, 34));
  }

  // Body.
  Poly body;
  const int n = 36;
  for (int i = 0; i <= n; i++) {
    float u = L * i / n;
    body.push_back(pen.at(u, top_at(m, u)));
  }
  for (int i = n; i >= 0; i--) {
    float u = L * i / n;
    body.push_back(pen.at(u, bot_at(m, u)));
  }
  const uint32_t seed = key_hash(r.key);
  Shader skin = [&](int x, int y) {
    float v = pen.x0 - (x + 0.5f), u = (y + 0.5f) - pen.y0;
    float mid = mid_at(m, std::clamp(u, 0.0f, L)), half = std::max(1.0f, (top_at(m, std::clamp(u, 0.0f, L)) - bot_at(m, std::clamp(u, 0.0f, L))) * 0.5f);
    float rel = (v - mid) / half;
    uint32_t base = s.upper;
    if (rel < -0.2f) base = s.lower;
    else if (s.camo_scale > 0 && noise2(x * s.camo_scale * 1.3f, y * s.camo_scale * 1.3f, seed) > 0.52f) base = s.camo;
    float k = 0.9f + 0.16f * std::clamp(rel, -1.0f, 1.0f);
    if (rel > 0.6f) k += 0.08f;
    return shade(base, k);
  };
  // extras that are part of the body's outline
  if (m.hump > 0) {
    float u0 = (m.cu + m.cl * 0.6f) * L, u1 = std::min(L * 0.92f, u0 + L * 0.35f);
    fill_poly(pen.img, {pen.at(u0, top_at(m, u0) - 1), pen.at(u0 + 2, top_at(m, u0) + m.hump), pen.at(u1, top_at(m, u1) + 0.2f),
                        pen.at(u1, top_at(m, u1) - 1)}, skin);
  }
  if (m.top_jet) {
    float u = L * 0.4f, t = top_at(m, u);
    fill_poly(pen.img, {pen.at(u - 6, t - 1), pen.at(u - 5, t + 4.5f), pen.at(u + 16, t + 4.5f), pen.at(u + 17, t - 1)},
              [&](int x, int) { return shade(s.lower, 1.05f - 0.04f * (pen.x0 - x - t)); });
    P in = pen.at(u - 5.5f, t + 2);
    fill_box(pen.img, in.x - 2, in.y - 0.5f, in.x + 1, in.y + 1, rgb(25, 25, 28));
  }
  fill_poly(pen.img, body, skin);
  if (m.gull) {
    // the inverted gull: the inner panel drops from the belly to the kink, the outer panel
    // climbs back out from it, so the leading edge reads as a V under the body
    float bt = bot_at(m, wu) + 0.8f, kv = std::max(pen.v_bot() + 3.0f, bt - 5.5f), ku = wu + 1.5f;
    float tv = kv + 3.0f, tu = ku + 3.0f + m.sweep, tc = std::max(3.0f, wc * m.taper);
    fill_poly(pen.img, {pen.at(ku, kv), pen.at(ku + wc * 0.9f, kv), pen.at(tu + tc, tv), pen.at(tu, tv)}, shade(under, 1.05f));
    fill_poly(pen.img, {pen.at(wu, bt), pen.at(wu + wc, bt), pen.at(ku + wc * 0.9f, kv), pen.at(ku, kv)},
              [&](int x, int) { return shade(s.lower, 0.8f - 0.04f * (x - (pen.x0 - bt))); });
    P r0 = pen.at(wu, bt), k0 = pen.at(ku, kv), t0 = pen.at(tu, tv);
    paint_line(pen.img, r0.x, r0.y, k0.x, k0.y, shade(s.lower, 1.3f));
    paint_line(pen.img, k0.x, k0.y, t0.x, t0.y, shade(s.lower, 1.3f));
  }
  if (m.top_scoop > 0) {
    float u = L * 0.06f;
    fill_poly(pen.img, {pen.at(u, top_at(m, u) - 1), pen.at(u + 1, top_at(m, u) + m.top_scoop), pen.at(u + 5, top_at(m, u + 5) + m.top_scoop * 0.6f),
                        pen.at(u + 9, top_at(m, u + 9) - 0.5f)}, skin);
    P a = pen.at(u + 1, top_at(m, u) + m.top_scoop * 0.5f);
    fill_box(pen.img, a.x - m.top_scoop * 0.4f, a.y - 0.5f, a.x + m.top_scoop * 0.4f, a.y + 0.5f, rgb(30, 30, 30));
  }
  if (m.chin > 0) {
    float u0 = m.eng == Eng::Jet ? L * 0.1f : L * 0.05f, u1 = u0 + L * (m.eng == Eng::Jet ? 0.26f : 0.2f);
    fill_poly(pen.img, chaikin({pen.at(u0, bot_at(m, u0) + 1), pen.at(u0 + 1, bot_at(m, u0) - m.chin), pen.at(u1 - 2, bot_at(m, u1) - m.chin * 0.8f),
                                pen.at(u1 + 3, bot_at(m, u1) + 1)}, 1), skin);
    if (m.eng == Eng::Jet) {
      P a = pen.at(u0 + 0.5f, bot_at(m, u0) - m.chin * 0.5f);
      fill_box(pen.img, a.x - m.chin * 0.5f, a.y - 0.5f, a.x + m.chin * 0.5f, a.y + 1.5f, rgb(24, 24, 28));
    } else {
      P a = pen.at(u0 + 1.5f, bot_at(m, u0) - m.chin * 0.5f);
      fill_box(pen.img, a.x - m.chin * 0.4f, a.y, a.x + m.chin * 0.4f, a.y + 1, rgb(40, 40, 36));
    }
  }
  if (m.scoop > 0) {
    float u0 = m.scoop_u * L, u1 = u0 + L * 0.18f;
    fill_poly(pen.img, {pen.at(u0, bot_at(m, u0) + 1), pen.at(u0 + 1, bot_at(m, u0) - m.scoop), pen.at(u1 - 3, bot_at(m, u1) - m.scoop * 0.7f),
                        pen.at(u1 + 1, bot_at(m, u1) + 1)}, skin);
    P a = pen.at(u0 + 1, bot_at(m, u0) - m.scoop * 0.5f);
    fill_box(pen.img, a.x - m.scoop * 0.4f, a.y, a.x + m.scoop * 0.4f, a.y + 1, rgb(34, 34, 32));
  }
  if (m.box > 0) {
    // intake trunk on the body's side, standing out below the belly
    float u0 = m.box_u * L, u1 = u0 + m.box_l * L;
    float bt = bot_at(m, u0);
    Poly p = {pen.at(u0, mid_at(m, u0) + 1), pen.at(u0, bt - m.box), pen.at(u1 - 4, bt - m.box), pen.at(u1 + 4, bot_at(m, u1 + 4) + 0.5f),
              pen.at(u1 + 4, mid_at(m, u1))};
    fill_poly(pen.img, p, [&](int x, int y) { return shade(skin(x, y), 0.92f); });
    P a = pen.at(u0, bt - m.box * 0.5f + 1);
    fill_box(pen.img, a.x - m.box * 0.5f - 0.5f, a.y - 0.5f, a.x + m.box * 0.5f + 0.5f, a.y + 1.5f, rgb(22, 22, 26));
  }
  if (m.ventral > 0 && !m.no_tail) {
    float u = L * 0.84f;
    fill_poly(pen.img, {pen.at(u - 3, bot_at(m, u - 3) + 1), pen.at(u + 1, bot_at(m, u) - m.ventral), pen.at(u + 5, bot_at(m, u) - m.ventral),
                        pen.at(u + 6, bot_at(m, u + 6) + 1)}, shade(s.lower, 0.85f));
  }
  if (m.no_tail && m.eng == Eng::Canard) {
    // the wing-mounted fins of the canard pusher
    float u = wu + wc * 0.6f;
    fill_poly(pen.img, {pen.at(u, bot_at(m, u) + 1), pen.at(u + 4, bot_at(m, u) - m.ventral), pen.at(u + 8, bot_at(m, u) - m.ventral),
                        pen.at(u + 9, bot_at(m, u) + 1)}, shade(s.upper, 0.9f));
  }
  if (!m.no_tail || m.eng == Eng::Rocket) fin(0, 1.0f);
  // the wing's own section where it meets the body
  if (!m.gull) {
    P a = pen.at(wu + wc * 0.5f, wv);
    fill_ellipse(pen.img, a.x, a.y, jet ? 1.1f : 1.5f, wc * 0.5f, [&](int x, int) { return shade(wv < 0 ? s.lower : s.upper, x < a.x ? 1.1f : 0.84f); });
  }
  if (m.eng == Eng::Twin) {
    // the far engine shows a little higher and ahead of the near one, in shade
    float nv = bot_at(m, wu) - 2.5f, nu = m.nacelle_u * L;
    if (has(key, "BF110")) {
      P f = pen.at(nu - 2.5f, nv + 2.5f), g = pen.at(wu + wc * 0.6f, nv + 2.5f);
      fill_poly(pen.img, chaikin({{f.x - 3.0f, f.y}, {f.x + 3.0f, f.y}, {g.x + 2.0f, g.y}, {g.x - 1, g.y + 2}}, 1),
                [&](int x, int) { return shade(x < f.x ? s.upper : s.lower, x < f.x ? 0.72f : 0.6f); });
    }
    // the near engine nacelle hangs in front of the body, under the wing
    P a = pen.at(nu, nv), b = pen.at(wu + wc * 1.1f, nv);
    fill_poly(pen.img, chaikin({{a.x - 3.8f, a.y}, {a.x + 3.8f, a.y}, {b.x + 2.5f, b.y}, {b.x - 1, b.y + 3}}, 1),
              [&](int x, int) { return shade(x < a.x ? s.upper : s.lower, x < a.x ? 1.1f : 0.85f); });
    put(pen.img, int(a.x - 2), int(a.y + 5), rgb(30, 28, 26));
    put(pen.img, int(a.x - 2), int(a.y + 7), rgb(30, 28, 26));
  }
  if (m.canards) {
    P a = pen.at(L * 0.22f + m.canards * 0.5f, mid_at(m, L * 0.22f) + 1);
    fill_ellipse(pen.img, a.x, a.y, 1.0f, m.canards * 0.5f, shade(s.upper, 0.9f));
  }

  // Colour bands.
  if (m.stripe >= 0 && !jet) {
    float u = m.stripe * L;
    paint_poly(pen.img, {pen.at(u, 12), pen.at(u + 3, 12), pen.at(u + 3, -12), pen.at(u, -12)}, s.accent);
  } else if (m.stripe >= 0 && !m.no_tail) {
    // squadron colours across the top of the fin
    float v0 = fin_top + fin_h * 0.62f, v1 = fin_top + fin_h + 1;
    paint_poly(pen.img, {pen.at(fin_tip_le - 6, v1), pen.at(L + 2, v1), pen.at(L + 2, v0), pen.at(fin_tip_le - 6, v0)}, s.accent);
  }
  if (r.side == Side::Germany && !jet && m.eng != Eng::Twin && m.eng != Eng::PushPull)
    paint_poly(pen.img, {pen.at(-2, 9), pen.at(L * 0.07f, 9), pen.at(L * 0.07f, -9), pen.at(-2, -9)}, rgb(226, 196, 40));
  if (r.side == Side::Russia && m.eng == Eng::Radial) paint_poly(pen.img, {pen.at(-2, 9), pen.at(2, 9), pen.at(2, -9), pen.at(-2, -9)}, rgb(40, 44, 40));
  if (r.side == Side::Japan && m.eng == Eng::Radial) paint_poly(pen.img, {pen.at(-2, 9), pen.at(L * 0.06f, 9), pen.at(L * 0.06f, -9), pen.at(-2, -9)}, rgb(36, 36, 40));

  // Cockpit.
  draw_canopy(pen, m, m.cu * L, m.cl * L, m.ch, m.can);
  if (m.gunner) draw_canopy(pen, m, (m.cu + m.cl) * L - 1, L * 0.1f, m.ch * 0.8f, Can::Framed);

  // Engine details.
  if (m.eng == Eng::Radial) {
    P a = pen.at(0.8f, mid_at(m, 1));
    float h = (top_at(m, 1) - bot_at(m, 1)) * 0.5f;
    fill_box(pen.img, a.x - h + 0.5f, a.y - 0.5f, a.x + h - 0.5f, a.y + 1.5f, rgb(50, 50, 46));
    for (int i = 0; i < 3; i++) {
      P e = pen.at(L * 0.12f + 1.5f * i, mid_at(m, L * 0.12f) - m.D * 0.15f);
      put(pen.img, int(e.x), int(e.y), rgb(40, 36, 32));
    }
  } else if (!jet) {
    for (int i = 0; i < 5; i++) {  // exhaust stubs of an inline engine
      P e = pen.at(L * 0.06f + 2.0f * i, top_at(m, L * 0.1f) - 2.5f);
      put(pen.img, int(e.x), int(e.y), rgb(30, 28, 26));
      put(pen.img, int(e.x) - 1, int(e.y), rgb(74, 62, 50));
    }
  }
  if (jet && !m.under_jets && !m.top_jet && m.eng != Eng::Rocket) {
    float h = m.D * 0.5f * m.nozzle;
    P a = pen.at(L - 1, mid_at(m, L));
    fill_box(pen.img, a.x - h, a.y - 1, a.x + h, a.y + 2.5f, rgb(76, 70, 64));
    fill_box(pen.img, a.x - h + 1, a.y + 1.5f, a.x + h - 1, a.y + 2.5f, rgb(30, 26, 24));
  }
  if (m.eng == Eng::Rocket) {
    P a = pen.at(L - 1, mid_at(m, L));
    fill_box(pen.img, a.x - 1.2f, a.y, a.x + 1.2f, a.y + 2, rgb(30, 30, 30));
  }

  // Markings: roundels, crosses, stars, rudder stripes.
  float mu = L * 0.66f;
  float mr = std::min((top_at(m, mu) - bot_at(m, mu)) * 0.42f, 3.4f);
  marking(pen.img, pen.x0 - mid_at(m, mu), pen.y0 + mu, mr, r.generation, r.side);
  if (!m.no_tail && r.generation == 2) {
    float root = L * m.fin_c, top = top_at(m, L - root * 0.5f);
    P a = pen.at(L - root * 0.4f, top + fin_h - 1), b = pen.at(L + 1, top + 0.5f);
    tail_flash(pen.img, a.x, a.y, b.x, b.y, r.generation, r.side);
    if (r.side == Side::Germany) {
      P c = pen.at(L - root * 0.35f, top + fin_h * 0.55f);
      paint_poly(pen.img, {{c.x - 1.6f, c.y - 0.5f}, {c.x + 1.6f, c.y - 0.5f}, {c.x + 1.6f, c.y + 0.5f}, {c.x - 1.6f, c.y + 0.5f}}, rgb(20, 20, 20));
      paint_poly(pen.img, {{c.x - 0.5f, c.y - 1.6f}, {c.x + 0.5f, c.y - 1.6f}, {c.x + 0.5f, c.y + 1.6f}, {c.x - 0.5f, c.y + 1.6f}}, rgb(20, 20, 20));
    }
  }
  {
    P w = pen.at(wu + m.sweep * 0.6f + wc * 0.45f, root_v - span * 0.6f);
    // the wing's marking stays on the wing, inside the craft screen's band
    const float wr = std::min({2.4f, wc * 0.2f, pen.x0 - pen.v_bot() - 0.5f - w.x});
    if (opaque(pen.img, int(w.x), int(w.y))) marking(pen.img, w.x, w.y, wr, r.generation, r.side);
  }

  // Fixed gear.
  if (m.fixed_gear && m.spats) {
    // trousered legs from the gull wing's kink down to the wheel
    float kink = bot_at(m, wu) + 0.5f, foot = pen.v_bot() + 0.6f;
    P a = pen.at(wu + wc * 0.1f, kink), b = pen.at(wu + wc * 0.5f, kink), c = pen.at(wu + wc * 0.38f, foot + 1.5f), d = pen.at(wu - 1.0f, foot + 1.5f);
    fill_poly(pen.img, {a, b, c, d}, [&](int x, int) { return shade(s.upper, 1.0f - 0.04f * (x - a.x)); });
    P w = pen.at(wu + wc * 0.14f, foot + 1.7f);
    fill_ellipse(pen.img, w.x, w.y, 1.7f, wc * 0.28f + 1.0f, [&](int x, int) { return shade(s.upper, x < w.x ? 0.9f : 0.7f); });
    stroke(pen.img, a.x + 0.5f, a.y + 1, d.x - 0.5f, d.y + 1.5f, shade(s.lower, 1.15f), 1);
  } else if (m.fixed_gear) {
    float u = wu + 1;
    P a = pen.at(u, bot_at(m, u)), b = pen.at(u, bot_at(m, u) - 7);
    stroke(pen.img, a.x, a.y, b.x, b.y, rgb(50, 50, 50), 1.4f);
    if (m.spats) fill_ellipse(pen.img, b.x - 0.5f, b.y, 2.6f, 4.2f, shade(s.lower, 0.8f));
    else fill_ellipse(pen.img, b.x, b.y, 2.3f, 2.3f, rgb(30, 30, 30));
  }

  darken_edges(pen.img, 0.6f);

  // Propellers last so the blur lies over the outline.
  if (jet) return;
  uint32_t spin = r.side == Side::Germany ? rgb(40, 40, 40) : r.side == Side::Russia ? rgb(190, 40, 40) : shade(s.accent, 0.9f);
  if (m.eng == Eng::Canard) {
    draw_propeller(pen, L + 1.5f, mid_at(m, L), m.prop_r * 0.9f, m.blades, frame, false, spin);
    return;
  }
  if (m.eng == Eng::Twin) {
    if (has(key, "BF110")) draw_propeller(pen, m.nacelle_u * L - 4.0f, bot_at(m, wu), m.prop_r * 0.6f, 3, 1 - frame, false, spin);
    draw_propeller(pen, m.nacelle_u * L - 1.5f, bot_at(m, wu) - 2.5f, m.prop_r * 0.8f, 3, frame, true, spin);
    return;
  }
  if (m.nose_gun > 0) {
    P a = pen.at(-1, mid_at(m, 0));
    fill_box(pen.img, a.x - 0.6f, a.y - m.nose_gun - 1, a.x + 0.8f, a.y, rgb(44, 44, 44));
  }
  draw_propeller(pen, -1, mid_at(m, 0), m.prop_r, m.blades, frame, m.spinner, spin);
  if (m.eng == Eng::PushPull) draw_propeller(pen, L + 2, mid_at(m, L), m.prop_r * 0.9f, 3, 1 - frame, true, spin);
}

}  // namespace

// Tells whether draw_monoplane fits this craft: no helicopters, nothing from generation 1 or from
// 6 up, and not the two biplanes of generation 2. draw_monoplane does not check this itself and
// would draw an unlisted key with the default shape.
bool draws_monoplane(const CraftRow& r) {
  if (r.heli || r.generation == 1 || r.generation >= 6) return false;
  const std::string k = r.key;
  return k != "G2_SWORDFISH_MK_II" && k != "G2_I153";
}

void draw_monoplane(Image& img, const CraftRow& r, int frame) {
  if (draws_jet(r)) {
    draw_jet(img, r, frame);
    return;
  }
  Plane m = plane_for(r);
  Pen pen{img, nose_row(m, r)};
  if (m.eng != Eng::Jet && m.eng != Eng::Rocket) pen.x0 = 39;  // the propeller disc sits in the panel's band
  draw_model(pen, m, r, frame);
}

}  // namespace spr
