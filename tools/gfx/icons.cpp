// The weapon icons: side views, nose or muzzle to the right, drawn four times larger and
// reduced to 117 x 43.
#include <algorithm>
#include <cmath>
#include <functional>

#include "gfx/gfx_parts.h"
#include "gfx/weapon_icons.h"

namespace gen::gfx {

using namespace raster;

namespace {

// All drawing below uses the enlarged canvas of 468 x 172 units with its middle row at 86. Four
// units make one icon pixel, so details thinner than that blur away in the reduction.
constexpr int F = 4, W = 117 * F, H = 43 * F, CY = H / 2;
constexpr uint32_t GUNMETAL = 0x5A6470, BRASS = 0xD8B050, OLIVE = 0x5E6A3A, WHITE = 0xE4E8EC,
                   GREY = 0x9AA2AA, DARKGREY = 0x4A5058;

// Shading of a round body across its height: v = -1 at the top edge, +1 at the bottom.
uint32_t round_shade(uint32_t c, double v) {
  // The light falls from above: the factor is 1.15 at the top edge, 1.05 in the middle and 0.25 at
  // the bottom. At v = -0.5 it is about 1.19, and the glint lifts it to about 1.44.
  double light = 1.05 - 0.45 * v - 0.35 * v * v;
  if (v > -0.75 && v < -0.35) light += 0.25;  // the glint
  return scale(c, std::max(0.25, light));
}

// A body of revolution seen from the side, from x0 to x1 about row cy; radius(t), t = 0 at x0.
void body(Image& b, double x0, double x1, double cy, const std::function<double(double)>& radius,
          const std::function<uint32_t(double)>& colour) {
  // The box reaches 200 units above and below cy, more than the canvas height, so the height of
  // the shape is set by radius(t) alone.
  fill_where(
      b, int(x0), int(cy - 200), int(x1), int(cy + 200),
      [&](double x, double y) {
        // The range check on t comes first, so this test never calls radius with a t outside 0 to
        // 1.
        double t = (x - x0) / (x1 - x0);
        return t >= 0 && t <= 1 && std::fabs(y - cy) <= radius(t);
      },
      [&](int x, int y) {
        // Shading samples the centre of the pixel. The floor of 0.5 keeps the division below from
        // dividing by zero at a sharp tip, where the radius reaches 0.
        double t = (x + 0.5 - x0) / (x1 - x0), r = std::max(0.5, radius(t));
        return round_shade(colour(t), (y + 0.5 - cy) / r);
      });
}

// A body of constant radius and colour, which gives it flat ends. It serves for barrels, rings,
// clamps and nozzles.
void tube(Image& b, double x0, double x1, double cy, double r, uint32_t c) {
  body(b, x0, x1, cy, [r](double) { return r; }, [c](double) { return c; });
}

// Radius of a missile or rocket: an ogive (or blunt) nose over the last `nose` of its length.
double ogive(double t, double r, double nose, double blunt = 0) {
  // With r = 10 and nose = 0.2, t = 0.95 gives u = 0.75 and a radius of about 6.6; at t = 1 it is
  // 0. A blunt share of 0.55 would stop the same nose at 5.5. The inner max keeps a rounding error
  // from putting a negative number under the root.
  if (t < 1 - nose) return r;
  double u = (t - (1 - nose)) / nose;
  return std::max(blunt * r, r * std::sqrt(std::max(0.0, 1 - u * u)));
}

// --- guns

enum class GunStyle { MG, Cannon, Gatling, Revolver, Short, Laser, Ion, Rail };

// Draws from back to front: belt, barrels, then the receiver, which hides the rear ends of the
// barrels. The bolt colour is read only by the Laser and Ion styles.
void gun(Image& b, double calibre, int barrels, GunStyle style, uint32_t bolt = 0) {
  double r = 6 + calibre * 0.5;  // barrel radius
  // Calibre 20 gives a barrel radius of 16 and a length of 290. The cap of 330 takes effect from a
  // calibre of about 27, and Short shortens the length after that cap.
  double len = std::min(330.0, 170 + calibre * 6);
  if (style == GunStyle::Short) len *= 0.62;
  if (style == GunStyle::Gatling) len = std::min(300.0, 190 + calibre * 3);
  double spacing = r * 2 + (barrels > 2 ? 6 : 14);
  // The receiver grows with the stack of barrels but stays between 48 and 132 units high. Calibre
  // 20 with one barrel needs 62; with four barrels it would need 3 * 38 + 32 + 30 = 176 and is
  // held at 132.
  double rec_h = std::min(double(H) - 40, std::max(48.0, (barrels - 1) * spacing + r * 2 + 30));
  double rec_x0 = 36, rec_x1 = 36 + 70 + calibre * 1.4;
  double x_end = std::min(double(W - 14), rec_x1 + len);

  // An ammunition belt for the machine guns and cannon, feeding the receiver from below.
  if (style == GunStyle::MG || style == GunStyle::Cannon || style == GunStyle::Revolver || style == GunStyle::Gatling) {
    double cr = std::clamp(r * 0.75, 5.0, 10.0);
    for (int k = 0; k < 6; k++) {
      double y = CY + rec_h / 2 + cr + 2 + k * (cr * 2 + 1), x = rec_x0 + 8 + k * cr * 1.6;
      // The belt stops at the lower edge of the canvas. For one 20 calibre barrel the rounds lie
      // at y = 129 and 150, and the third, at 171, is dropped. With four such barrels the first
      // round already fails the test and no belt appears.
      if (y + cr > H - 2) break;
      // The copper colour starts at t = 0.65, exactly where the pointed 35 percent of the round
      // begins, so the two numbers must change together.
      body(b, x, x + cr * 6, y, [cr](double t) { return ogive(t, cr, 0.35); },
           [](double t) { return t > 0.65 ? 0xC07838u : BRASS; });
    }
  }
  // Barrels.
  for (int k = 0; k < barrels; k++) {
    // The stack is centred on CY: two barrels sit half a spacing above and below it, which for
    // calibre 20 (spacing 46) means rows 63 and 109.
    double cy = CY + (k - (barrels - 1) / 2.0) * spacing;
    // With more than one barrel, every second one ends 8 units, or two icon pixels, short, so the
    // muzzles look staggered.
    double x1 = x_end - (barrels > 1 ? (k % 2) * 8 : 0);
    switch (style) {
      case GunStyle::Gatling: {
        // Three thin tubes stand for the rotating cluster. Their centres are 1.1 r apart and each
        // has a radius of 0.55 r, so they just touch. The outer edge lies at 1.65 r, which lets
        // the clamps of radius 1.9 r wrap around them.
        for (int j = 0; j < 3; j++) tube(b, rec_x1 - 10, x1, cy + (j - 1) * r * 1.1, r * 0.55, GUNMETAL);
        // The step is a third of the visible barrel. For calibre 20 the barrel is 250 long, so
        // clamps start 20, 103 and 187 units from the receiver and the next one, at 270, is past
        // the end.
        for (double x = rec_x1 + 20; x < x1 - 20; x += (x1 - rec_x1) / 3) tube(b, x, x + 12, cy, r * 1.9, DARKGREY);
        tube(b, x1 - 14, x1, cy, r * 1.9, DARKGREY);
        break;
      }
      case GunStyle::Laser:
      case GunStyle::Ion: {
        uint32_t c = style == GunStyle::Ion ? 0x6A7890 : 0x8A8E96;
        tube(b, rec_x1 - 10, x1 - 40, cy, r, c);
        // The rings stop early enough that the last one, 10 units long, ends before the muzzle
        // piece, which starts at x1 - 44.
        for (double x = rec_x1 + 14; x < x1 - 60; x += 26) tube(b, x, x + 10, cy, r * 1.5, DARKGREY);
        tube(b, x1 - 44, x1, cy, r * 1.35, scale(c, 1.2));
        // The coloured glow goes down first and a white core of half its size on top; in the other
        // order the core would vanish.
        ellipse_fill(b, x1 - 2, cy, 10 + r * 0.4, r * 0.9, bolt);
        ellipse_fill(b, x1 - 2, cy, 5 + r * 0.2, r * 0.45, 0xFFFFFF);
        break;
      }
      case GunStyle::Rail: {
        fill_rect(b, int(rec_x1 - 10), int(cy - r - 8), int(x1), int(cy - r + 2), 0x6A7280);
        fill_rect(b, int(rec_x1 - 10), int(cy + r - 2), int(x1), int(cy + r + 8), 0x4A5260);
        // The copper coils are drawn over both rails and across the gap between them, so the bolt
        // has to come afterwards to stay visible in front.
        for (double x = rec_x1 + 10; x < x1 - 10; x += 22) fill_rect(b, int(x), int(cy - r - 12), int(x + 8), int(cy + r + 12), 0xB87333);
        for (double x = rec_x1; x < x1; x += 6) b.set(int(x), int(cy + 3 * std::sin(x * 0.3)), 0xE0A0FF);
        line(b, rec_x1, cy, x1, cy, 0xC080FF, 4);
        break;
      }
      default: {
        tube(b, rec_x1 - 10, x1, cy, r, GUNMETAL);
        if (style == GunStyle::MG) {  // perforated cooling jacket
          // The jacket covers 60 percent of the visible barrel, and the dark ellipses drawn on it
          // read as cooling holes.
          double jx1 = rec_x1 + (x1 - rec_x1) * 0.6;
          tube(b, rec_x1 - 10, jx1, cy, r * 1.7, DARKGREY);
          for (double x = rec_x1 + 6; x < jx1 - 8; x += 16) ellipse_fill(b, x, cy, 4, r * 0.7, 0x1A1E22);
        } else {  // a muzzle brake for the cannon
          // Every style that reaches this default branch other than MG gets the brake, so Revolver
          // and Short have it as well as Cannon.
          tube(b, x1 - 10 - r * 1.5, x1, cy, r * 1.45, DARKGREY);
          fill_rect(b, int(x1 - 6 - r), int(cy - r * 1.45), int(x1 - 2 - r * 0.7), int(cy + r * 1.45), 0x202428);
        }
        if (style == GunStyle::Revolver) tube(b, rec_x1 - 4, rec_x1 + 28, cy, r * 2.2, DARKGREY);
        break;
      }
    }
  }
  // Receiver with a mount lug.
  double ry0 = CY - rec_h / 2, ry1 = CY + rec_h / 2;
  uint32_t rc = style == GunStyle::Laser || style == GunStyle::Ion || style == GunStyle::Rail ? 0x707A88 : 0x4C545E;
  // The inside test accepts every point, so the full box is filled and only the colour varies,
  // from 1.4 times the base colour at the top to 0.6 times at the bottom.
  fill_where(b, int(rec_x0), int(ry0), int(rec_x1), int(ry1), [](double, double) { return true; },
             [&](int, int y) { return mix(scale(rc, 1.4), scale(rc, 0.6), (y - ry0) / (ry1 - ry0)); });
  rect(b, int(rec_x0), int(ry0), int(rec_x1), int(ry1), 0x20242A);
  fill_rect(b, int(rec_x0 + 12), int(ry0 + 8), int(rec_x1 - 12), int(ry0 + 12), scale(rc, 1.7));
  // The disc stays 4 units inside the receiver's upper and lower edges and never exceeds a radius
  // of 20.
  if (style == GunStyle::Gatling) circle_fill(b, rec_x0 + 20, CY, std::min(rec_h / 2 - 4, 20.0), 0x30343A);
}

// --- missiles, rockets, bombs

struct Missile {
  // Sizes are in canvas units. The length is drawn as given, but missile() enlarges the radius and
  // both spans by half, so a radius of 12 appears as 18.
  double length = 380, radius = 12;
  uint32_t colour = WHITE;
  int nose = 0;           // 0 radar ogive, 1 infra-red glass dome, 2 blunt television window, 3 pointed
  bool canards = false;   // small fins just behind the nose
  double wing = 0;        // mid-body wings: chord as a share of the length (0 none)
  double wing_span = 0;   // wing height above the body
  double fin_span = 22;   // tail fins
  uint32_t band = 0xE0C020;
  bool twin_band = false;
};

// Fins and wings are drawn before the body, which then covers their roots. The canards come last
// and start at the full body radius, outside the hull.
void missile(Image& b, const Missile& shape, double cy = CY) {
  // Drawn half as thick again as to scale, so the fins and seeker read at icon size.
  Missile m = shape;
  // This works on a copy, so the caller's shape keeps its own sizes. A radius of 13 with a wing
  // span of 22 becomes 19.5 and 33, reaching 52.5 units from cy, where the canvas allows 86 for a
  // centred missile.
  m.radius *= 1.5, m.fin_span *= 1.5, m.wing_span *= 1.5;
  double x0 = (W - m.length) / 2, x1 = x0 + m.length, r = m.radius;
  uint32_t fin = scale(m.colour, 0.72);
  // Tail fins, top and bottom, and a third seen edge-on.
  polygon(b, {{x0, cy - r}, {x0 + m.length * 0.12, cy - r}, {x0 + 4, cy - r - m.fin_span}, {x0 - 6, cy - r - m.fin_span}}, fin);
  polygon(b, {{x0, cy + r}, {x0 + m.length * 0.12, cy + r}, {x0 + 4, cy + r + m.fin_span}, {x0 - 6, cy + r + m.fin_span}}, scale(fin, 0.8));
  if (m.wing > 0) {
    // The front of the wing root is fixed at 55 percent of the length from the tail, and the chord
    // extends backwards from there. A length of 420 with a wing of 0.16 starts at x0 = 24 and puts
    // the root between about 188 and 255.
    double wx1 = x0 + m.length * (0.55), wx0 = wx1 - m.length * m.wing;
    polygon(b, {{wx0, cy - r}, {wx1, cy - r}, {wx1 - 6, cy - r - m.wing_span}, {wx0 + m.length * m.wing * 0.6, cy - r - m.wing_span}}, fin);
    polygon(b, {{wx0, cy + r}, {wx1, cy + r}, {wx1 - 6, cy + r + m.wing_span}, {wx0 + m.length * m.wing * 0.6, cy + r + m.wing_span}}, scale(fin, 0.8));
  }
  // The nose length as a share of the body. The hull shape, the nose colour and the canard
  // position all use this one value, so they stay aligned when it changes.
  double nose = m.nose == 3 ? 0.2 : m.nose == 2 ? 0.07 : m.nose == 1 ? 0.06 : 0.14;
  body(b, x0, x1, cy, [&](double t) { return ogive(t, r, nose, m.nose == 2 ? 0.55 : m.nose == 1 ? 0.2 : 0); },
       [&](double t) {
         // The order of these tests decides the paint: nose colour first, then the bands, then the
         // hull. Kind 3 matches neither nose test, so a pointed nose keeps the hull colour.
         if (t > 1 - nose && (m.nose == 1 || m.nose == 2)) return m.nose == 1 ? 0x6A8CA8u : 0x303438u;
         if (t > 1 - nose && m.nose == 0) return 0xF0F0F0u;
         if ((t > 0.7 && t < 0.74) || (m.twin_band && t > 0.62 && t < 0.66)) return m.band;
         return m.colour;
       });
  // Exhaust nozzle.
  tube(b, x0 - 8, x0 + 2, cy, r * 0.75, 0x30343A);
  if (m.canards) {
    // Canards sit 8 percent of the length behind the root of the nose: with a length of 300 and a
    // nose of 0.06, that is 42 units back from the tip.
    double cx = x1 - m.length * (nose + 0.08);
    polygon(b, {{cx - 18, cy - r}, {cx + 4, cy - r}, {cx - 8, cy - r - m.fin_span * 0.55}, {cx - 18, cy - r - m.fin_span * 0.55}}, fin);
    polygon(b, {{cx - 18, cy + r}, {cx + 4, cy + r}, {cx - 8, cy + r + m.fin_span * 0.55}, {cx - 18, cy + r + m.fin_span * 0.55}}, scale(fin, 0.8));
  }
}

// A rocket is a missile with a pointed nose and no wings or canards, its fins sized from its
// radius. A radius of 14 gives a fin span of 18.2, and missile() then draws these as 21 and 27.3.
void rocket(Image& b, double length, double radius, uint32_t c, double cy = CY) {
  Missile m;
  m.length = length, m.radius = radius, m.colour = c, m.nose = 3, m.fin_span = radius * 1.3, m.band = 0x9A6020;
  missile(b, m, cy);
}

// A pod of rocket tubes with a rounded front fairing and the rockets' noses peeking out.
void rocket_pod(Image& b, int tubes, double length, double radius, uint32_t c) {
  double x0 = (W - length) / 2, x1 = x0 + length;
  // The rear widens from 0.85 to about 0.99 of the radius over the first 8 percent. The front
  // rounds off over the last 12 percent but keeps at least 0.7 of the radius, leaving a face for
  // the tube mouths.
  body(b, x0, x1, CY, [&](double t) { return t < 0.08 ? radius * (0.85 + t * 1.8) : ogive(t, radius, 0.12, 0.7); },
       [&](double t) { return (t > 0.2 && t < 0.24) || (t > 0.7 && t < 0.74) ? scale(c, 0.7) : c; });
  // The tube mouths on the front face.
  int rows = tubes >= 19 ? 5 : tubes >= 7 ? 3 : 2;
  // The tube count only selects 2, 3 or 5 visible rows, so pods of 19, 24 and 32 tubes all show
  // five. With radius 40 and five rows the mouths are 12.8 units apart and centred on CY.
  for (int k = 0; k < rows; k++) {
    double y = CY + (k - (rows - 1) / 2.0) * (radius * 1.6 / rows);
    ellipse_fill(b, x1 - 4, y, 5, radius * 0.6 / rows + 1, 0x181A1C);
  }
  fill_rect(b, int(x0 + length * 0.3), int(CY - radius - 10), int(x0 + length * 0.36), int(CY - radius), 0x40464C);
  fill_rect(b, int(x0 + length * 0.62), int(CY - radius - 10), int(x0 + length * 0.68), int(CY - radius), 0x40464C);
}

enum class BombStyle { Modern, Classic, Penetrator };

// Unlike missile(), this draws the radius exactly as passed. The tail goes down first so that the
// body overlaps its front part.
void bomb(Image& b, double length, double radius, uint32_t c, BombStyle style, uint32_t band = 0xE8C818) {
  double x0 = (W - length) / 2, x1 = x0 + length, fin = radius * 1.1;
  uint32_t fc = scale(c, 0.8);
  if (style == BombStyle::Classic) {
    // A box tail with a ring.
    fill_rect(b, int(x0 - 4), int(CY - radius * 0.95), int(x0 + length * 0.22), int(CY - radius * 0.8), fc);
    fill_rect(b, int(x0 - 4), int(CY + radius * 0.8), int(x0 + length * 0.22), int(CY + radius * 0.95), fc);
    fill_rect(b, int(x0 - 4), int(CY - radius * 0.95), int(x0 + 10), int(CY + radius * 0.95), fc);
    fill_rect(b, int(x0 + length * 0.14), int(CY - 4), int(x0 + length * 0.3), int(CY + 4), fc);
  } else {
    // Modern and Penetrator share these swept fins. They reach 2.1 times the radius from the
    // centre line, so a radius of 30 takes 63 of the 86 units available.
    polygon(b, {{x0, CY}, {x0 + length * 0.28, CY - 4}, {x0 + length * 0.08, CY - radius - fin}, {x0 - 6, CY - radius - fin}}, fc);
    polygon(b, {{x0, CY}, {x0 + length * 0.28, CY + 4}, {x0 + length * 0.08, CY + radius + fin}, {x0 - 6, CY + radius + fin}}, scale(fc, 0.8));
  }
  double tail = style == BombStyle::Penetrator ? 0.12 : 0.3;
  body(b, x0 + length * 0.12, x1, CY,
       [&](double t) {
         // t counts along the body only, which starts 12 percent into the full length. The tail
         // swells from 0.45 of the radius: with a tail share of 0.3, t = 0.075 gives 0.725 of it.
         double rr = t < tail ? radius * (0.45 + 0.55 * std::sqrt(t / tail)) : radius;
         double nose = style == BombStyle::Penetrator ? 0.18 : style == BombStyle::Classic ? 0.3 : 0.42;
         // The longest nose starts at t = 0.58, well after the tail has reached full width at 0.3
         // or earlier, so inside the nose the smaller value is always the ogive.
         return t > 1 - nose ? std::min(rr, ogive(t, radius, nose, style == BombStyle::Classic ? 0.2 : 0.12)) : rr;
       },
       [&](double t) { return (t > 0.74 && t < 0.78) || (t > 0.82 && t < 0.86) ? band : c; });
  // Suspension lugs.
  fill_rect(b, int(x0 + length * 0.45), int(CY - radius - 6), int(x0 + length * 0.48), int(CY - radius), 0x303438);
  fill_rect(b, int(x0 + length * 0.62), int(CY - radius - 6), int(x0 + length * 0.65), int(CY - radius), 0x303438);
}

void dispenser(Image& b, uint32_t c) {
  // A clam-shell canister opening, bomblets spilling out behind.
  bomb(b, 330, 26, c, BombStyle::Modern, 0xE8C818);
  // The bomblets alternate between rows 130 and 140. The height test covers both circles, since
  // the comma joins them into one statement, and it passes for all seven on the present canvas.
  for (int k = 0; k < 7; k++) {
    double x = 120 + k * 30, y = CY + 44 + (k % 2) * 10;
    if (y + 8 < H) circle_fill(b, x, y, 7, 0xC8B040), circle_fill(b, x - 2, y - 2, 3, 0xF0E080);
  }
  // Row CY - 26 is the top edge of the hull because the bomb above has a radius of 26; the two
  // numbers belong together.
  line(b, 260, CY - 26, 400, CY - 26, 0x202020, 3);  // the shell seam
}

void durandal(Image& b) {
  Missile m;
  m.length = 340, m.radius = 16, m.colour = OLIVE, m.nose = 3, m.fin_span = 20, m.band = 0xE8C818, m.twin_band = true;
  missile(b, m);
  // The parachute pack at the tail and the booster ring.
  tube(b, 50, 80, CY, 19, 0x8A7A5A);
  // These x values are fixed and rely on the length of 340, which places the body between 64 and
  // 404. A different length would need both tubes moved.
  tube(b, 180, 196, CY, 18, DARKGREY);
}

void torpedo(Image& b) {
  double x0 = 40, x1 = 420;
  // The tail cone reaches 12 + 0.1 * 80 = 20 at t = 0.1, the radius that ogive takes over with, so
  // the outline has no step there.
  body(b, x0, x1, CY, [](double t) { return t < 0.1 ? 12 + t * 80 : ogive(t, 20, 0.1, 0.5); },
       [](double t) { return t > 0.85 ? 0xB8B030u : 0x3A4A5Au; });
  polygon(b, {{x0 + 6, CY - 18}, {x0 + 40, CY - 16}, {x0 + 14, CY - 34}}, 0x2A3440);
  polygon(b, {{x0 + 6, CY + 18}, {x0 + 40, CY + 16}, {x0 + 14, CY + 34}}, 0x2A3440);
  fill_rect(b, int(x0 - 14), int(CY - 20), int(x0 - 6), int(CY + 20), 0xB08040);  // propeller
  tube(b, x0 - 8, x0 + 4, CY, 4, 0x30343A);
}

void fuel_tank(Image& b) {
  double x0 = 60, x1 = 400;
  // The inner power moves the thickest point back to about 44 percent of the length, where the
  // radius is 28. The shortened pi keeps the sine just above zero at t = 1; a negative sine raised
  // to 0.6 would not be a number. The added 2 keeps the ends from closing to a point.
  body(b, x0, x1, CY, [](double t) { return 26 * std::pow(std::sin(3.14159 * std::pow(t, 0.85)), 0.6) + 2; },
       [](double) { return 0x9AA4AEu; });
  polygon(b, {{x0 + 10, CY}, {x0 + 40, CY}, {x0 + 18, CY - 26}, {x0 + 4, CY - 26}}, 0x7A848E);
  fill_rect(b, 200, int(CY - 34), 206, int(CY - 24), 0x404448);
  fill_rect(b, 260, int(CY - 34), 266, int(CY - 24), 0x404448);
}

void empty_slot(Image& b) {
  // An empty pylon with the dashed outline of a store under it.
  polygon(b, {{150, 20}, {320, 20}, {300, 46}, {170, 46}}, 0x687078);
  fill_rect(b, 150, 18, 320, 22, 0x8A929A);
  // Each dash fills 14 of 28 units, and the upright ones below fill 12 of 22, so together they
  // suggest a box from 100 to 370 across and 64 to 132 down.
  for (double x = 110; x < 360; x += 28) fill_rect(b, int(x), 64, int(x + 14), 70, 0x8A929A);
  for (double x = 110; x < 360; x += 28) fill_rect(b, int(x), 126, int(x + 14), 132, 0x8A929A);
  for (double y = 64; y < 132; y += 22) fill_rect(b, 100, int(y), 106, int(y + 12), 0x8A929A), fill_rect(b, 364, int(y), 370, int(y + 12), 0x8A929A);
}

void concussion(Image& b, bool advanced) {
  Missile m;
  m.length = advanced ? 330 : 260, m.radius = advanced ? 18 : 14, m.colour = 0x707C8C, m.nose = 3;
  m.fin_span = advanced ? 26 : 18, m.band = 0x40C0FF, m.twin_band = advanced;
  missile(b, m);
  // Repeats missile()'s centring to find the nose tip: a length of 330 ends at 399. The glow goes
  // on after the missile so that it covers the tip.
  double x1 = (W + m.length) / 2;
  circle_fill(b, x1 - 4, CY, advanced ? 12 : 9, 0x80E0FF);
  circle_fill(b, x1 - 4, CY, advanced ? 6 : 4, 0xFFFFFF);
}

void proton_torpedo(Image& b) {
  // Runs from the far end of the trail to the head, so larger and paler discs cover smaller, bluer
  // ones. k = 6 is a disc of radius 9 at x = 128, and k = 0 a white one of radius 30 at 260.
  for (int k = 6; k >= 0; k--) circle_fill(b, 260 - k * 22, CY, 30 - k * 3.5, mix(0xFFFFFF, 0x2060FF, k / 6.0));
  ring(b, 260, CY, 30, 36, 0x80A0FF);
}

// Air-to-air and air-to-ground missiles: shapes by family.
void draw_missile(Image& b, int id) {
  // Each case changes only the fields that differ from the defaults, and an id without a case is
  // drawn as the plain default missile. Radii and spans here are the values before missile()
  // enlarges them.
  Missile m;
  switch (id) {
    // infra-red dogfight missiles
    case 600: case 627: m.length = 300, m.radius = 9, m.nose = 1, m.canards = true, m.fin_span = 12, m.colour = OLIVE; break;
    case 601: case 639: m.length = 400, m.radius = 11, m.nose = 1, m.canards = true, m.fin_span = 24; break;
    case 602: case 603: m.length = 400, m.radius = 11, m.nose = 1, m.canards = true, m.fin_span = 26, m.colour = id == 603 ? GREY : WHITE, m.twin_band = true; break;
    case 604: m.length = 390, m.radius = 11, m.nose = 1, m.fin_span = 12, m.canards = false, m.wing = 0.0, m.colour = GREY, m.band = 0x9A6020; break;
    case 636: m.length = 380, m.radius = 14, m.nose = 1, m.fin_span = 14, m.colour = GREY; break;
    case 608: m.length = 390, m.radius = 13, m.nose = 1, m.fin_span = 14, m.colour = WHITE, m.band = 0x40A0E0; break;
    case 622: case 623: m.length = 370, m.radius = 11, m.nose = id == 622 ? 0 : 1, m.canards = true, m.fin_span = 22, m.colour = 0xC8CCC0; break;
    case 628: case 629: m.length = 420, m.radius = 13, m.nose = id == 628 ? 0 : 1, m.canards = true, m.fin_span = 26, m.colour = 0xC0C4B8; break;
    case 612: m.length = 390, m.radius = 12, m.nose = 1, m.canards = true, m.wing = 0.12, m.wing_span = 14, m.fin_span = 14, m.colour = 0xB8BCB0; break;
    case 615: m.length = 310, m.radius = 9, m.nose = 1, m.canards = true, m.fin_span = 16, m.colour = 0xB0B8A0; break;
    case 610: m.length = 360, m.radius = 12, m.nose = 1, m.canards = true, m.fin_span = 18, m.colour = 0xA8B098, m.band = 0xE04020; break;
    // radar-guided medium and long range
    case 605: case 619: m.length = 420, m.radius = 13, m.nose = 0, m.wing = 0.16, m.wing_span = 22, m.fin_span = 20, m.colour = WHITE, m.twin_band = id == 605; break;
    case 606: m.length = 410, m.radius = 12, m.nose = 0, m.wing = 0.1, m.wing_span = 12, m.fin_span = 16, m.colour = WHITE, m.band = 0x8A5A20; break;
    case 607: m.length = 440, m.radius = 18, m.nose = 0, m.wing = 0.2, m.wing_span = 14, m.fin_span = 24, m.colour = 0xE8E8E0, m.twin_band = true; break;
    case 609: case 616: case 637: case 638: case 626:
      // Ids that share a case differ through small tests on id: here 616 and 626 get the glass
      // dome and the other three the radar nose.
      m.length = 430, m.radius = 14, m.nose = id == 616 || id == 626 ? 1 : 0, m.canards = true, m.wing = 0.14, m.wing_span = 18, m.fin_span = 22, m.colour = 0xC4C8BC;
      break;
    case 611: m.length = 400, m.radius = 12, m.nose = 0, m.wing = 0.08, m.wing_span = 10, m.fin_span = 14, m.colour = 0xB8C0B0, m.band = 0x40A0E0; break;
    case 613: case 614: m.length = 420, m.radius = 14, m.nose = id == 613 ? 0 : 1, m.wing = 0.22, m.wing_span = 20, m.fin_span = 20, m.colour = 0xC8C8B8; break;
    case 617: case 618: m.length = 440, m.radius = 13, m.nose = id == 617 ? 0 : 1, m.wing = 0.18, m.wing_span = 22, m.fin_span = 22, m.colour = 0xB8BCA8; break;
    case 624: case 625: m.length = 450, m.radius = 18, m.nose = id == 624 ? 0 : 1, m.wing = 0.24, m.wing_span = 18, m.fin_span = 20, m.colour = 0xD0D0C8, m.twin_band = true; break;
    case 630: case 631: m.length = 440, m.radius = 16, m.nose = 3, m.canards = true, m.wing = 0.2, m.wing_span = 26, m.fin_span = 30, m.colour = 0x9AA88A; break;
    // air to ground
    case 500: case 501: m.length = 300, m.radius = 14, m.nose = 2, m.canards = true, m.fin_span = 16, m.colour = OLIVE, m.band = 0xE8C818, m.twin_band = true; break;
    case 502: case 503: m.length = 280, m.radius = 13, m.nose = id == 503 ? 3 : 2, m.wing = 0.12, m.wing_span = 20, m.fin_span = 14, m.colour = 0x5A6A4A; break;
    case 504: m.length = 380, m.radius = 17, m.nose = 2, m.wing = 0.3, m.wing_span = 14, m.fin_span = 18, m.colour = OLIVE, m.band = 0xE8C818; break;
    case 505: m.length = 440, m.radius = 13, m.nose = 3, m.wing = 0.12, m.wing_span = 22, m.fin_span = 16, m.colour = WHITE, m.band = 0x8A5A20; break;
    case 506: m.length = 400, m.radius = 11, m.nose = 3, m.wing = 0.1, m.wing_span = 20, m.fin_span = 16, m.colour = GREY; break;
    case 507: m.length = 400, m.radius = 11, m.nose = 1, m.canards = true, m.fin_span = 22, m.colour = 0x7A8A6A, m.band = 0x8A5A20; break;
    case 508: m.length = 440, m.radius = 17, m.nose = 0, m.wing = 0.12, m.wing_span = 22, m.fin_span = 18, m.colour = 0xB8C0C8, m.band = 0x2A2A2A; break;
    default: break;
  }
  missile(b, m);
  // The hull's radius of 17 is drawn as 25.5, so this strip from 10 to 17 units below the centre
  // lies on the body and has to be painted after it.
  if (id == 508) fill_rect(b, 130, int(CY + 10), 200, int(CY + 17), 0x2A2A2A);  // air intake of the turbojet
}

// Maps a weapon id to a drawing routine and its sizes. An id not listed here goes on to
// draw_missile, so a new gun or bomb without its own case would come out as a missile.
void draw_weapon(Image& b, int id) {
  switch (id) {
    case 101: gun(b, 7, 1, GunStyle::MG); return;
    case 102: gun(b, 7, 2, GunStyle::MG); return;
    case 103: gun(b, 7, 3, GunStyle::MG); return;
    case 104: gun(b, 7, 4, GunStyle::MG); return;
    case 105: gun(b, 12, 1, GunStyle::MG); return;
    case 106: gun(b, 12, 2, GunStyle::MG); return;
    case 107: gun(b, 12, 3, GunStyle::MG); return;
    case 108: gun(b, 12, 4, GunStyle::MG); return;
    case 109: gun(b, 15, 1, GunStyle::Cannon); return;
    case 110: gun(b, 15, 2, GunStyle::Cannon); return;
    case 111: gun(b, 20, 1, GunStyle::Cannon); return;
    case 112: gun(b, 20, 2, GunStyle::Cannon); return;
    case 113: gun(b, 20, 4, GunStyle::Cannon); return;
    case 114: gun(b, 30, 1, GunStyle::Cannon); return;
    case 115: gun(b, 30, 2, GunStyle::Cannon); return;
    case 116: gun(b, 30, 1, GunStyle::Short); return;
    case 117: gun(b, 30, 2, GunStyle::Short); return;
    case 118: gun(b, 37, 1, GunStyle::Cannon); return;
    case 119: gun(b, 37, 2, GunStyle::Cannon); return;
    case 120: gun(b, 50, 1, GunStyle::Cannon); return;
    case 121: gun(b, 7, 1, GunStyle::Gatling); return;
    case 122: gun(b, 12, 1, GunStyle::Gatling); return;
    case 123: gun(b, 20, 1, GunStyle::Gatling); return;
    case 124: gun(b, 30, 1, GunStyle::Gatling); return;
    case 125: gun(b, 27, 1, GunStyle::Revolver); return;
    case 126: gun(b, 30, 1, GunStyle::Revolver); return;
    case 127: gun(b, 23, 2, GunStyle::Revolver); return;
    case 128: gun(b, 37, 1, GunStyle::Revolver); return;
    case 300: bomb(b, 300, 24, OLIVE, BombStyle::Modern); return;
    case 301: bomb(b, 360, 30, OLIVE, BombStyle::Modern); return;
    case 302: bomb(b, 380, 22, 0x4A5A4A, BombStyle::Penetrator, 0xC8B030); return;
    case 308: bomb(b, 340, 30, 0x4C5C44, BombStyle::Classic); return;
    case 309: bomb(b, 280, 24, 0x4C5C44, BombStyle::Classic); return;
    case 310: bomb(b, 400, 38, 0x4C5C44, BombStyle::Classic); return;
    case 303: rocket(b, 300, 14, 0x6A7060); return;
    case 304: rocket(b, 380, 14, 0x5E6A3A); return;
    case 313: rocket(b, 420, 20, 0x808880); return;
    case 315: rocket(b, 400, 26, 0x6A705A); return;
    case 318: rocket(b, 420, 24, 0x7A8070); return;
    case 305: rocket_pod(b, 7, 260, 34, 0x5E6A3A); return;
    case 324: rocket_pod(b, 19, 320, 40, 0x5E6A3A); return;
    case 316: rocket_pod(b, 20, 340, 38, 0x9AA08A); return;
    case 323: rocket_pod(b, 20, 340, 38, 0x8A9078); return;
    case 317: rocket_pod(b, 5, 380, 40, 0x9AA08A); return;
    case 325: rocket_pod(b, 32, 300, 42, 0x9AA08A); return;
    case 326: rocket_pod(b, 24, 280, 36, 0x707A68); return;
    case 306: dispenser(b, 0x8A9490); return;
    case 321: dispenser(b, OLIVE); return;
    case 311: durandal(b); return;
    case 312: proton_torpedo(b); return;
    case 314: torpedo(b); return;
    case 620: concussion(b, false); return;
    case 621: concussion(b, true); return;
    case 700: case 704: gun(b, 14, 1, GunStyle::Laser, 0xFF3020); return;
    case 701: case 702: gun(b, 14, 2, GunStyle::Laser, 0xFF3020); return;
    case 703: gun(b, 26, 1, GunStyle::Laser, 0xFF3020); return;
    case 710: gun(b, 14, 1, GunStyle::Laser, 0x30FF30); return;
    case 711: case 712: gun(b, 14, 2, GunStyle::Laser, 0x30FF30); return;
    case 713: gun(b, 26, 1, GunStyle::Laser, 0x30FF30); return;
    case 720: gun(b, 24, 1, GunStyle::Ion, 0x60B0FF); return;
    case 800: gun(b, 16, 1, GunStyle::Rail); return;
    case 802: fuel_tank(b); return;
    case 999: empty_slot(b); return;
    default: draw_missile(b, id); return;
  }
}

}  // namespace

// Draws the weapon on the large canvas, measures what was painted, shifts it to the middle and
// only then reduces it, so the drawing routines need not centre their shapes exactly.
Image weapon_icon(int index) {
  Image big(W, H);
  int weapon = weapon_of_icon(index);
  // An icon no weapon uses shows the empty slot rather than nothing.
  draw_weapon(big, weapon < 0 ? 999 : weapon);
  // Centre the drawing in the frame.
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  // Finds the bounding box of everything that is not the transparent colour. The limits start
  // inverted, so the first painted pixel sets all four.
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      if (big.get(x, y) != MAGENTA) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  // Nothing was painted, so the limits are still inverted and the centring below would work from
  // meaningless sizes.
  if (x1 < 0) return downsample(big, F);
  Image centred(W, H);
  int dx = (W - (x1 - x0 + 1)) / 2 - x0, dy = (H - (y1 - y0 + 1)) / 2 - y0;
  // The remainder is dropped towards zero: a drawing from x = 46 to 431 needs a shift of -5 and
  // gets -4. The result is off centre by less than one icon pixel.
  dx -= dx % F, dy -= dy % F;  // whole pixels, so the reduction stays the same
  paste(centred, big, dx, dy);
  return downsample(centred, F);
}

}  // namespace gen::gfx
