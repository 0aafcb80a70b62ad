// Jets of generations 3 to 5, each from the side profile a spotter knows it by: the nose (open
// intake, shock cone, radome, chin intake), the intakes on the side or under the body, the
// canopy's form and place, the fins (one, or two seen offset), the tailplane (drooping, high,
// none), the wing seen nearly edge on, the nozzles and the pods. Drawn nose up with the upper
// side to the left; the tail ends at the engine point the catalogue gives.
#include "sprites/craft_jets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/craft_media.h"
#include "sprites/palette.h"

namespace spr {

using gen::rgb;

namespace {

// Most values pick a drawing branch in step 3 of draw_jet. Duck has none: its form comes wholly
// from the tip, blunt and nose_t numbers fed to the Body profile.
enum class Nose { Radome, Intake, Cone, Chin, Duck, Gun };
// The value selects both the height curve of the glass and the number of frame bars drawn over it
// in step 5.
enum class Can { Bubble, Faired, Tandem, Wide, Blended };
// None does not mean a jet without an intake. The Intake, Cone and Chin noses draw their own
// mouths, and Pods::Nacelles draws its ducts, so those types leave this at None.
enum class In { None, Side, Belly, Under, Caret };
// TopPods does more than add engines: it also moves the fin roots down to the tailplane and
// changes how far the stores hang.
enum class Pods { None, Nacelles, TopPods };

// One type's recipe. Fractions are multiplied by the drawn length, but pixel values are used as
// they stand, so raising len stretches the plan along the body and leaves depths and fin heights
// alone. Whatever a type does not set in jet_for keeps the default given here.
struct Jet {
  float len = 15;                 // real length (m): sets the drawn length
  float ht = 3.5f, hb = 3.5f;     // body depth above and below the axis (px)
  Nose nose = Nose::Radome;
  float nose_t = 0.22f;           // length of the nose taper (fraction)
  float tip = 0;                  // nose tip above (+) or below the axis (px)
  float blunt = 0.12f;            // depth kept at the tip (fraction)
  float aft = 0.7f;               // where the rear taper starts
  float top_tail = 0.55f, bot_tail = 0.45f;  // depth left at the tail (fractions)
  // canopy: start, length (fractions), height (px); spine behind it (px) running to spine_end
  float cu = 0.15f, cl = 0.15f, ch = 3;
  Can can = Can::Bubble;
  float spine = 0, spine_end = 0.6f;
  // intake: mouth position and trunk length (fractions), top lip (px from axis), depth below
  // the belly (px), rake of the mouth (px the top lip stands ahead of the bottom)
  In in = In::None;
  // The sign of rake depends on who reads it. For Nose::Intake a positive value sets the bottom
  // lip further aft than the top one; for the Side, Under and Caret intakes a negative value does
  // that. Nose::Chin and Pods::Nacelles read in_u and in_drop too, even with in left at None.
  float in_u = 0.25f, in_l = 0.3f, in_top = 1, in_drop = 1, rake = 0;
  bool splitter = false;
  float in_mouth = 1.8f;          // width of the dark mouth (px)
  bool gap = false;               // ducts hang clear of the body, sky between
  bool cft = false;               // conformal tanks along the lower side
  float lex_w = 0;                // root extension drawn as a strake this deep (px); 0: a line
  // wing: root leading edge and chord (fractions), root height (px), how far the near tip shows
  // below it (px), sweep of the leading edge (px), tip chord ratio
  float wu = 0.4f, wc = 0.3f, wv = 0, drop = 3, sweep = 6, taper = 0.3f;
  // glove adds a narrow fixed plate that starts 5 px ahead of the wing root. delta lowers the wing
  // tip by one more pixel and changes nothing else; the triangular plan itself comes from a small
  // taper.
  bool glove = false, delta = false;
  // fins: root leading edge and chord (fractions), height, sweep (px), tip chord ratio; a second
  // fin shows offset along the body
  float fu = 0.74f, fc = 0.2f, fh = 8, fsweep = 5, ftip = 0.4f;
  int fins = 1;
  // A negative fin_du moves the far fin toward the nose. fin_dv is added to its height before the
  // height limit in fin_poly, so it may have no effect on a fin that is already cut there.
  float fin_du = -3, fin_dv = 0.8f, fin_k = 0.55f;  // the far fin's offset and shade
  // When set, the tailplane takes its place from the tip of the near fin, and su and sv are
  // ignored.
  bool t_tail = false;
  // tailplane: root leading edge, chord (fractions), height (px), drop of the near tip (px)
  bool stab = true;
  // sdrop has a second effect: above 4 px the far half of the tailplane is drawn as well, behind
  // the body.
  float su = 0.84f, sc = 0.14f, sv = 0, sdrop = 2, ssweep = 3;
  // engines
  int nozzles = 1;
  // noz is a fraction of half the body's depth at the tail. noz_len is taken off the body's
  // length, so body and nozzle together still fill the drawn length; 0 gives a plain dark opening.
  // noz_v shifts the nozzles from the middle of the tail, and stinger is the length in pixels of
  // the boom beside them.
  float noz = 0.7f, noz_len = 2, noz_v = 0, stinger = 0;
  Pods pods = Pods::None;
  // A positive count draws one ventral fin; exactly 2 adds the second, offset one.
  int ventrals = 0;
  float vent_h = 3, vent_u = 0.8f;
  // canard is the root chord in pixels and also the switch: 0 draws none. canard_v is the root's
  // height above the axis.
  float canard = 0, canard_u = 0.24f, canard_v = 1;
  int stores = 0;                 // missiles or bombs under the wing
  float store_len = 6;
  // stealth swaps the national markings for a plain dark patch and tints the glass. faceted
  // replaces the curved outline with a fixed polygon and the smooth shading with three flat tones.
  bool lex = false, probe = false, stealth = false, faceted = false, tip_tanks = false;
  float hump = 0;                 // dorsal hump (A-7's, F-8's) over the wing (px)
};

// Turns the jet's own coordinates into picture coordinates: u runs from the nose toward the tail
// and becomes the row, v is the height above the axis and becomes the column. Column 40 is the
// axis, and since v is subtracted, the upper side lies to the left: v = 3 lands in column 37.
struct Pen {
  Image& img;
  float y0;
  P at(float u, float v) const { return {40.0f - v, y0 + u}; }
};

// An ease curve from 0 to 1 that is flat at both ends, so tapers join the straight body without a
// kink. A quarter of the way gives about 0.16, halfway gives 0.5. The clamp lets callers pass
// values outside the range and get 0 or 1.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The side profile as two curves, back line and belly line, which the outline, the shading and the
// fitted parts all query so that they agree. It keeps a reference to the Jet, which must therefore
// outlive it. Tapers are measured against L, not Lb, so the body stops before the tail taper is
// complete: G4_F16 ends at 38.5 / 41.5 = 0.93, with about 1.68 px left above the axis instead of
// the 1.43 that top_tail would give.
struct Body {
  const Jet& m;
  float L, Lb;  // drawn length to the nozzle's end, and of the body itself
  float top(float u) const {
    float t = u / L, v;
    if (t < m.nose_t) {
      // The square root makes the nose round: a quarter of the way along the taper, half of the
      // missing depth is already back. With blunt 0.12 that is 0.12 + 0.88 * 0.5 = 0.56 of the
      // full depth. The max keeps a position ahead of the nose from taking the root of a negative
      // number.
      float k = m.blunt + (1 - m.blunt) * std::sqrt(std::max(0.0f, t / m.nose_t));
      // The tip's offset fades in a straight line and is gone at nose_t, where k reaches 1, so the
      // curve meets the constant part without a step. bot adds the same offset, which makes the
      // whole nose droop or rise instead of growing thicker.
      v = m.tip * (1 - t / m.nose_t) + m.ht * k;
    } else if (t > m.aft) {
      // At the full length this leaves top_tail of the depth: 3.5 px with 0.55 ends at about 1.9.
      v = m.ht * (1 - (1 - m.top_tail) * smooth((t - m.aft) / (1 - m.aft)));
    } else {
      v = m.ht;
    }
    float c1 = m.cu + m.cl;
    // The spine begins at full height halfway along the canopy, not at its end. The sudden step
    // there is covered by the glass, which is drawn later. It holds that height to the canopy's
    // end and then eases to nothing at spine_end; the 0.01 guards the division when the two points
    // coincide.
    if (m.spine > 0 && t > m.cu + m.cl * 0.5f && t < m.spine_end)
      v += m.spine * (1 - smooth((t - c1) / std::max(0.01f, m.spine_end - c1)));
    if (m.hump > 0) {
      // The hump is half a sine wave, zero at both ends so that it joins the back smoothly. For
      // G3_A7 (wu 0.36, wc 0.3) it starts at 0.24 of the length, peaks at 0.5 and ends at 0.76.
      float h = (t - m.wu) / (m.wc + 0.1f);
      if (h > -0.3f && h < 1) v += m.hump * std::sin((h + 0.3f) / 1.3f * 3.14159f);
    }
    return v;
  }
  // The mirror of top, as a negative height, but without spine or hump: those thicken the back
  // alone. Its tail taper starts 0.05 of the length earlier than the upper one and still finishes
  // at the full length.
  float bot(float u) const {
    float t = u / L, v;
    if (t < m.nose_t) {
      float k = m.blunt + (1 - m.blunt) * std::sqrt(std::max(0.0f, t / m.nose_t));
      v = m.tip * (1 - t / m.nose_t) - m.hb * k;
    } else if (t > m.aft - 0.05f) {
      v = -m.hb * (1 - (1 - m.bot_tail) * smooth((t - m.aft + 0.05f) / (1.05f - m.aft)));
    } else {
      v = -m.hb;
    }
    return v;
  }
  // Because top includes the spine and hump, this centre line rises wherever they do. Parts seated
  // on it, such as the markings, follow the visible body and not the axis.
  float mid(float u) const { return (top(u) + bot(u)) * 0.5f; }
};

// The constant part squeezes the range of sizes so small jets keep enough pixels for detail. A 15
// m jet gets 41.5 px. The 30 m of G3_TU28 would give 61 and is held to 59, so lengths above about
// 28.5 m no longer differ.
float jet_length(const Jet& m) { return std::min(59.0f, 22.0f + m.len * 1.3f); }

// ---- the types

Jet jet_for(const std::string& k) {
  // An unknown key falls through the whole chain and returns these defaults, a plain radome-nosed
  // jet without intakes, so a missing entry shows up as a generic shape and not as an error.
  Jet m;
  // 1950s: nose intakes, bubble canopies, one fin
  if (k == "G3_F86") {
    // A nose intake needs a large blunt value, because the mouth is as deep as the body is at its
    // tip: here 70% of full depth.
    m.len = 11.4f, m.nose = Nose::Intake, m.blunt = 0.7f, m.nose_t = 0.12f, m.ht = 3.8f, m.hb = 3.8f, m.tip = -0.5f;
    m.cu = 0.15f, m.cl = 0.2f, m.ch = 4.2f, m.aft = 0.55f, m.top_tail = 0.5f, m.bot_tail = 0.35f;
    m.wu = 0.36f, m.wc = 0.3f, m.wv = -2.5f, m.drop = 4, m.sweep = 7, m.taper = 0.5f;
    m.fu = 0.72f, m.fc = 0.26f, m.fh = 7, m.fsweep = 6, m.ftip = 0.35f, m.su = 0.86f, m.sv = 0.5f, m.noz = 0.6f, m.noz_len = 1;
  } else if (k == "G3_MIG15") {
    m.len = 10.1f, m.nose = Nose::Intake, m.blunt = 0.85f, m.nose_t = 0.1f, m.ht = 4.8f, m.hb = 4.4f;  // the barrel
    m.cu = 0.13f, m.cl = 0.16f, m.ch = 3.6f, m.aft = 0.5f, m.top_tail = 0.5f, m.bot_tail = 0.3f;
    m.wu = 0.36f, m.wc = 0.3f, m.wv = 1.5f, m.drop = 5, m.sweep = 8, m.taper = 0.55f;
    // With t_tail set the su and sv defaults do not matter, so they are left alone here.
    m.fu = 0.64f, m.fc = 0.3f, m.fh = 10, m.fsweep = 8, m.ftip = 0.35f, m.t_tail = true, m.noz = 0.55f, m.noz_len = 1;
  } else if (k == "G3_MIG17") {
    m.len = 11.3f, m.nose = Nose::Intake, m.blunt = 0.65f, m.nose_t = 0.14f, m.ht = 3.3f, m.hb = 3.2f;
    m.cu = 0.14f, m.cl = 0.15f, m.ch = 2.8f, m.aft = 0.56f, m.top_tail = 0.5f, m.bot_tail = 0.35f;
    m.wu = 0.34f, m.wc = 0.34f, m.wv = 1.2f, m.drop = 5, m.sweep = 11, m.taper = 0.45f;
    m.fu = 0.66f, m.fc = 0.3f, m.fh = 10, m.fsweep = 9, m.ftip = 0.3f, m.su = 0.8f, m.sv = 4.5f, m.noz = 0.7f, m.noz_len = 3;
  } else if (k == "G3_MIG9") {
    m.len = 9.8f, m.nose = Nose::Intake, m.blunt = 0.8f, m.nose_t = 0.08f, m.ht = 4.5f, m.hb = 4.5f;
    m.cu = 0.3f, m.cl = 0.14f, m.ch = 2.8f, m.aft = 0.42f, m.top_tail = 0.45f, m.bot_tail = 0.15f;
    m.wu = 0.3f, m.wc = 0.28f, m.wv = 0.5f, m.drop = 4, m.sweep = 1, m.taper = 0.6f;
    m.fu = 0.72f, m.fc = 0.26f, m.fh = 8, m.fsweep = 3, m.ftip = 0.55f, m.su = 0.76f, m.sv = 3.5f;
    m.nozzles = 2, m.noz_v = -3, m.noz = 0.35f, m.noz_len = 0;  // the two jets leave under the body
  } else if (k == "G3_F9F") {
    m.len = 11.3f, m.nose = Nose::Radome, m.blunt = 0.3f, m.nose_t = 0.2f, m.ht = 3.6f, m.hb = 3.6f;
    m.cu = 0.2f, m.cl = 0.16f, m.ch = 3.0f, m.aft = 0.62f, m.top_tail = 0.5f, m.bot_tail = 0.4f;
    m.in = In::Side, m.in_u = 0.36f, m.in_l = 0.12f, m.in_top = 0.5f, m.in_drop = 0.5f, m.rake = -1;
    m.wu = 0.36f, m.wc = 0.26f, m.wv = -2, m.drop = 5, m.sweep = 1, m.taper = 0.6f, m.tip_tanks = true;
    m.fu = 0.7f, m.fc = 0.22f, m.fh = 9, m.fsweep = 3, m.ftip = 0.6f, m.su = 0.82f, m.sv = 2.5f;
  } else if (k == "G3_F100") {
    // rake is read by the nose code here, not by an intake trunk: the lower lip is cut back 2.5 px
    // behind the upper one.
    m.len = 15.2f, m.nose = Nose::Intake, m.blunt = 0.65f, m.nose_t = 0.08f, m.tip = -0.5f, m.ht = 3.6f, m.hb = 3.4f, m.rake = 2.5f;
    m.cu = 0.14f, m.cl = 0.14f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 1.6f, m.spine_end = 0.62f;
    m.aft = 0.66f, m.top_tail = 0.6f, m.bot_tail = 0.45f;
    m.wu = 0.38f, m.wc = 0.3f, m.wv = -0.5f, m.drop = 4, m.sweep = 11, m.taper = 0.4f;
    m.fu = 0.66f, m.fc = 0.3f, m.fh = 9.5f, m.fsweep = 12, m.ftip = 0.25f, m.su = 0.86f, m.sv = -2, m.noz = 0.7f;
  } else if (k == "G3_F8") {
    // The in_ values feed the Chin nose. in must stay None, or step 4 would draw a second trunk
    // over the mouth.
    m.len = 16.5f, m.nose = Nose::Chin, m.blunt = 0.2f, m.nose_t = 0.14f, m.tip = 1, m.ht = 3.0f, m.hb = 2.8f, m.in_u = 0.07f, m.in_drop = 1.6f;
    m.in_mouth = 2.2f;
    m.cu = 0.14f, m.cl = 0.12f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 1.5f, m.spine_end = 0.45f;
    m.aft = 0.62f, m.top_tail = 0.65f, m.bot_tail = 0.4f;
    m.wu = 0.36f, m.wc = 0.3f, m.wv = 3.2f, m.drop = 6, m.sweep = 9, m.taper = 0.4f;  // shoulder wing
    m.fu = 0.68f, m.fc = 0.28f, m.fh = 10.5f, m.fsweep = 9, m.ftip = 0.3f, m.su = 0.86f, m.sv = -2.5f, m.ventrals = 1, m.vent_h = 2.5f;
  } else if (k == "G3_A7") {
    // short and fat, the big smile of the intake under the nose
    m.len = 14.1f, m.nose = Nose::Chin, m.blunt = 0.35f, m.nose_t = 0.1f, m.tip = 1.5f, m.ht = 4.2f, m.hb = 3.8f, m.in_u = 0.05f, m.in_drop = 2.4f;
    m.in_mouth = 2.6f;
    m.cu = 0.12f, m.cl = 0.14f, m.ch = 2.8f, m.aft = 0.6f, m.top_tail = 0.55f, m.bot_tail = 0.4f, m.hump = 1.4f;
    m.wu = 0.36f, m.wc = 0.3f, m.wv = 3.5f, m.drop = 6, m.sweep = 8, m.taper = 0.4f, m.stores = 2, m.store_len = 5;
    m.fu = 0.68f, m.fc = 0.28f, m.fh = 9, m.fsweep = 7, m.ftip = 0.35f, m.su = 0.86f, m.sv = -1.5f, m.noz = 0.6f;
  } else if (k == "G3_F104") {
    m.len = 16.7f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.26f, m.ht = 3.0f, m.hb = 3.0f;
    m.cu = 0.2f, m.cl = 0.13f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 1.2f, m.spine_end = 0.55f;
    m.in = In::Side, m.in_u = 0.36f, m.in_l = 0.18f, m.in_top = 1.2f, m.in_drop = 0.3f, m.rake = 1.5f;
    m.aft = 0.72f, m.top_tail = 0.7f, m.bot_tail = 0.6f;
    // The wing chord is so short that the tip tank is sized from it, at 0.55 of about 6 px, and
    // does not reach its 7 px limit.
    m.wu = 0.5f, m.wc = 0.14f, m.wv = 0, m.drop = 4, m.sweep = 1, m.taper = 0.5f, m.tip_tanks = true;  // the razor stub wing
    m.fu = 0.7f, m.fc = 0.24f, m.fh = 9, m.fsweep = 6, m.ftip = 0.6f, m.t_tail = true, m.ventrals = 1, m.vent_h = 2, m.noz = 0.8f;
  } else if (k == "G3_MIG19") {
    m.len = 12.5f, m.nose = Nose::Intake, m.blunt = 0.7f, m.nose_t = 0.1f, m.ht = 3.7f, m.hb = 3.7f;
    m.cu = 0.14f, m.cl = 0.14f, m.ch = 2.8f, m.aft = 0.62f, m.top_tail = 0.6f, m.bot_tail = 0.45f;
    m.wu = 0.36f, m.wc = 0.34f, m.wv = 0.5f, m.drop = 5, m.sweep = 12, m.taper = 0.4f;
    m.fu = 0.64f, m.fc = 0.3f, m.fh = 10, m.fsweep = 11, m.ftip = 0.25f, m.su = 0.86f, m.sv = -2.5f, m.nozzles = 2, m.noz = 0.5f;
    m.ventrals = 1, m.vent_h = 3;
  } else if (k == "G3_MIG21") {
    m.len = 14.5f, m.nose = Nose::Cone, m.blunt = 0.7f, m.nose_t = 0.1f, m.ht = 3.2f, m.hb = 3.2f;
    m.cu = 0.18f, m.cl = 0.12f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 2.0f, m.spine_end = 0.68f;
    m.aft = 0.72f, m.top_tail = 0.7f, m.bot_tail = 0.6f;
    m.wu = 0.42f, m.wc = 0.36f, m.wv = 0, m.drop = 5, m.sweep = 14, m.taper = 0.08f, m.delta = true;
    m.fu = 0.64f, m.fc = 0.32f, m.fh = 9, m.fsweep = 10, m.ftip = 0.25f, m.su = 0.88f, m.sv = 0, m.ventrals = 1, m.vent_h = 2.5f;
    m.noz = 0.8f;
  } else if (k == "G3_SU17") {
    m.len = 19.0f, m.nose = Nose::Cone, m.blunt = 0.75f, m.nose_t = 0.08f, m.ht = 3.8f, m.hb = 3.8f;
    m.cu = 0.14f, m.cl = 0.12f, m.ch = 2.8f, m.can = Can::Faired, m.spine = 2.2f, m.spine_end = 0.66f;
    m.aft = 0.74f, m.top_tail = 0.7f, m.bot_tail = 0.6f, m.glove = true;
    m.wu = 0.42f, m.wc = 0.3f, m.wv = 0.5f, m.drop = 5, m.sweep = 10, m.taper = 0.4f, m.stores = 2;
    m.fu = 0.66f, m.fc = 0.28f, m.fh = 10, m.fsweep = 10, m.ftip = 0.28f, m.su = 0.86f, m.sv = 0;
  } else if (k == "G3_SU21") {
    m.len = 22.0f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.2f, m.ht = 3.6f, m.hb = 3.4f;
    m.cu = 0.22f, m.cl = 0.12f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 1.4f, m.spine_end = 0.7f;
    m.in = In::Side, m.in_u = 0.3f, m.in_l = 0.3f, m.in_top = 2.5f, m.in_drop = 1.5f, m.rake = 2;
    m.aft = 0.74f, m.top_tail = 0.65f, m.bot_tail = 0.5f;
    m.wu = 0.5f, m.wc = 0.3f, m.wv = 0, m.drop = 5, m.sweep = 12, m.taper = 0.1f, m.delta = true, m.stores = 1, m.store_len = 7;
    m.fu = 0.68f, m.fc = 0.28f, m.fh = 9, m.fsweep = 10, m.ftip = 0.3f, m.su = 0.88f, m.sv = 0, m.nozzles = 2;
  } else if (k == "G3_TU28") {
    // the long-range interceptor: 30 m, two engines side by side, big swept shoulder wing
    m.len = 30.0f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.2f, m.tip = -0.5f, m.ht = 4.6f, m.hb = 4.6f;
    m.cu = 0.17f, m.cl = 0.2f, m.ch = 2.8f, m.can = Can::Tandem, m.spine = 1.8f, m.spine_end = 0.72f;
    m.in = In::Side, m.in_u = 0.3f, m.in_l = 0.32f, m.in_top = 3.5f, m.in_drop = 1, m.rake = 1.5f;
    m.aft = 0.76f, m.top_tail = 0.6f, m.bot_tail = 0.5f;
    m.wu = 0.44f, m.wc = 0.28f, m.wv = 2.5f, m.drop = 7, m.sweep = 12, m.taper = 0.35f, m.stores = 2, m.store_len = 10;
    m.fu = 0.7f, m.fc = 0.26f, m.fh = 9.5f, m.fsweep = 11, m.ftip = 0.3f, m.su = 0.86f, m.sv = 0.5f, m.nozzles = 2;
    m.ventrals = 2, m.vent_h = 3.5f, m.vent_u = 0.78f;
  }
  // generation 4, America
  else if (k == "G4_F14A" || k == "G4_F14D") {
    // the pancake: a thin flat top over big boxy intakes from under the canopy to the wing glove
    m.len = 19.1f, m.nose = Nose::Radome, m.blunt = 0.04f, m.nose_t = 0.24f, m.tip = -0.3f, m.ht = 2.4f, m.hb = 3.0f;
    m.cu = 0.14f, m.cl = 0.2f, m.ch = 3.2f, m.can = Can::Tandem, m.spine = 0.6f, m.spine_end = 0.45f;
    m.in = In::Side, m.in_u = 0.3f, m.in_l = 0.36f, m.in_top = 1.6f, m.in_drop = 4.4f, m.rake = -2, m.in_mouth = 2.6f;
    // glove draws the fixed inner wing, so wu and sweep need only describe the panel outside it.
    m.aft = 0.7f, m.top_tail = 0.55f, m.bot_tail = 0.45f, m.glove = true;
    m.wu = 0.4f, m.wc = 0.34f, m.wv = 0, m.drop = 4, m.sweep = 14, m.taper = 0.3f;
    m.fu = 0.7f, m.fc = 0.22f, m.fh = 7.5f, m.fsweep = 6, m.ftip = 0.45f, m.fins = 2, m.fin_du = -5.5f, m.fin_dv = -0.5f, m.fin_k = 0.5f;
    m.su = 0.82f, m.sc = 0.18f, m.sv = -1, m.nozzles = 2, m.noz_v = -1.2f, m.noz = 0.55f, m.noz_len = 2.5f, m.stinger = 3;
    m.ventrals = 2, m.vent_h = 2.5f, m.vent_u = 0.74f;
    // Settings under a test without braces are joined by commas so that they form one statement.
    // Turning one of those commas into a semicolon would make the rest apply to both variants.
    // Overrides like this must also come after the shared values, or they would be overwritten.
    if (k == "G4_F14D") m.ch = 3.4f, m.tip = -0.6f, m.hb = 3.2f;  // the chin pod
  } else if (k == "G4_F15" || k == "G4_F15C") {
    // raked boxes up to the canopy line, the bubble standing proud of a straight spine, square fins
    m.len = 19.4f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.22f, m.tip = -0.3f, m.ht = 3.0f, m.hb = 3.0f;
    m.cu = 0.12f, m.cl = 0.18f, m.ch = 4.6f, m.can = Can::Bubble, m.spine = 1.6f, m.spine_end = 0.55f;
    // The negative rake carries the top lip 3.5 px forward of the bottom one, which gives the
    // mouth its slant.
    m.in = In::Side, m.in_u = 0.2f, m.in_l = 0.3f, m.in_top = 2.2f, m.in_drop = 1.5f, m.rake = -3.5f, m.in_mouth = 2.6f;
    m.aft = 0.76f, m.top_tail = 0.6f, m.bot_tail = 0.45f;
    m.wu = 0.44f, m.wc = 0.34f, m.wv = 2.5f, m.drop = 5, m.sweep = 12, m.taper = 0.25f;
    m.fu = 0.74f, m.fc = 0.22f, m.fh = 10.5f, m.fsweep = 5, m.ftip = 0.7f, m.fins = 2, m.fin_du = -4, m.fin_dv = 0.5f;
    m.su = 0.82f, m.sc = 0.2f, m.sv = 0, m.nozzles = 2, m.noz_len = 2.5f;
    if (k == "G4_F15") m.can = Can::Tandem, m.cl = 0.24f, m.ch = 4, m.cft = true, m.stores = 2, m.store_len = 7;  // the two-seat strike Eagle
  } else if (k == "G4_F16") {
    // slim, one fin, the big mouth under the cockpit, a frameless bubble far forward
    m.len = 15.0f, m.nose = Nose::Radome, m.blunt = 0.08f, m.nose_t = 0.18f, m.ht = 2.6f, m.hb = 2.4f;
    m.cu = 0.07f, m.cl = 0.24f, m.ch = 4.0f, m.can = Can::Bubble, m.spine = 1.8f, m.spine_end = 0.72f;
    m.in = In::Belly, m.in_u = 0.24f, m.in_l = 0.3f, m.in_drop = 3.6f, m.in_mouth = 2.6f;
    m.aft = 0.76f, m.top_tail = 0.55f, m.bot_tail = 0.45f, m.lex = true, m.lex_w = 1.2f;
    m.wu = 0.46f, m.wc = 0.3f, m.wv = 0, m.drop = 5, m.sweep = 12, m.taper = 0.25f;
    m.fu = 0.68f, m.fc = 0.26f, m.fh = 11, m.fsweep = 8, m.ftip = 0.3f, m.su = 0.86f, m.sc = 0.15f, m.sv = -0.5f;
    m.ventrals = 2, m.vent_h = 3, m.vent_u = 0.78f, m.noz = 0.7f, m.noz_len = 3;
  } else if (k == "G4_F18") {
    // root extensions forward to the canopy, intakes under them, twin fins well ahead of the nozzles
    m.len = 17.1f, m.nose = Nose::Radome, m.blunt = 0.08f, m.nose_t = 0.2f, m.ht = 3.0f, m.hb = 2.8f;
    m.cu = 0.13f, m.cl = 0.18f, m.ch = 3.8f, m.can = Can::Bubble, m.spine = 1.6f, m.spine_end = 0.62f;
    m.in = In::Under, m.in_u = 0.35f, m.in_l = 0.3f, m.in_drop = 3.2f, m.rake = -1, m.in_mouth = 2.4f;
    m.aft = 0.72f, m.top_tail = 0.55f, m.bot_tail = 0.4f, m.lex = true, m.lex_w = 2.6f;
    m.wu = 0.46f, m.wc = 0.28f, m.wv = 0.5f, m.drop = 5, m.sweep = 8, m.taper = 0.35f;
    m.fu = 0.56f, m.fc = 0.22f, m.fh = 9, m.fsweep = 5, m.ftip = 0.5f, m.fins = 2, m.fin_du = -4.5f, m.fin_dv = -0.5f, m.fin_k = 0.5f;
    m.su = 0.8f, m.sc = 0.16f, m.sv = -0.5f, m.nozzles = 2, m.noz_len = 2;
  } else if (k == "G4_A10") {
    m.len = 16.3f, m.nose = Nose::Gun, m.blunt = 0.4f, m.nose_t = 0.12f, m.ht = 3.6f, m.hb = 3.6f;
    m.cu = 0.1f, m.cl = 0.14f, m.ch = 3.6f, m.can = Can::Bubble, m.aft = 0.55f, m.top_tail = 0.45f, m.bot_tail = 0.3f;
    // A small sweep with a high taper makes the quad of the wing nearly a rectangle, which is what
    // tells this type from the swept ones.
    m.wu = 0.36f, m.wc = 0.2f, m.wv = -2.5f, m.drop = 5, m.sweep = 0.5f, m.taper = 0.7f, m.stores = 2, m.store_len = 4;
    m.pods = Pods::TopPods, m.fins = 2, m.fu = 0.88f, m.fc = 0.12f, m.fh = 6, m.fsweep = 0.5f, m.ftip = 0.8f, m.fin_du = -2;
    m.su = 0.86f, m.sc = 0.14f, m.sv = 1, m.sdrop = 2, m.ssweep = 0.5f, m.noz_len = 0, m.noz = 0.3f;
  } else if (k == "G4_F117") {
    // faceted fixes the outline by a few corner points, so nose_t, blunt, aft and the tail
    // fractions no longer shape it. They still matter: the skin's colours, the canopy's seat and
    // the fin roots go on using the curved profile.
    m.len = 20.1f, m.faceted = true, m.stealth = true, m.ht = 3.5f, m.hb = 2.2f, m.nose_t = 0.42f, m.blunt = 0.02f, m.tip = -1.5f;
    m.cu = 0.22f, m.cl = 0.12f, m.ch = 1.5f, m.can = Can::Blended, m.spine = 2, m.spine_end = 0.5f;
    m.aft = 0.55f, m.top_tail = 0.35f, m.bot_tail = 0.5f;
    m.wu = 0.32f, m.wc = 0.58f, m.wv = -1.5f, m.drop = 5, m.sweep = 22, m.taper = 0.05f, m.delta = true;
    m.fu = 0.72f, m.fc = 0.26f, m.fh = 8, m.fsweep = 9, m.ftip = 0.35f, m.fins = 2, m.fin_du = -2, m.stab = false;
    m.noz = 0.35f, m.noz_len = 0;
  } else if (k == "G4_F19") {
    m.len = 14.0f, m.stealth = true, m.ht = 3.0f, m.hb = 2.0f, m.nose_t = 0.36f, m.blunt = 0.05f, m.tip = -1;
    m.cu = 0.2f, m.cl = 0.16f, m.ch = 2.2f, m.can = Can::Blended, m.spine = 1.5f, m.spine_end = 0.55f;
    // in_top lies at the height of the upper body line, so the mouth is drawn over the shoulder
    // and not along the flank.
    m.in = In::Caret, m.in_u = 0.42f, m.in_l = 0.2f, m.in_top = 3, m.rake = 3;  // intakes over the body
    m.aft = 0.6f, m.top_tail = 0.4f, m.bot_tail = 0.6f;
    m.wu = 0.3f, m.wc = 0.6f, m.wv = -1, m.drop = 5, m.sweep = 20, m.taper = 0.05f, m.delta = true;
    m.fu = 0.7f, m.fc = 0.26f, m.fh = 6.5f, m.fsweep = 7, m.ftip = 0.4f, m.fins = 2, m.fin_du = -2, m.stab = false, m.noz = 0.4f, m.noz_len = 0;
  } else if (k == "G3_PHANTOM2" || k == "G4_PHANTOM2FG") {
    m.len = 19.2f, m.nose = Nose::Radome, m.blunt = 0.08f, m.nose_t = 0.2f, m.tip = -0.8f, m.ht = 3.6f, m.hb = 3.4f;
    m.cu = 0.14f, m.cl = 0.24f, m.ch = 2.8f, m.can = Can::Tandem, m.spine = 1.6f, m.spine_end = 0.62f;
    m.in = In::Side, m.in_u = 0.3f, m.in_l = 0.3f, m.in_top = 2.6f, m.in_drop = 1.2f, m.rake = -0.5f, m.splitter = true;
    m.aft = 0.66f, m.top_tail = 0.55f, m.bot_tail = 0.2f;
    m.wu = 0.44f, m.wc = 0.3f, m.wv = -1.5f, m.drop = 4, m.sweep = 11, m.taper = 0.35f;
    m.fu = 0.72f, m.fc = 0.26f, m.fh = 9, m.fsweep = 8, m.ftip = 0.35f;
    // This sdrop is the one value above 4 in the table, so it alone brings in the far half of the
    // tailplane.
    m.su = 0.82f, m.sc = 0.17f, m.sv = 2, m.sdrop = 8.5f, m.ssweep = 5;  // the drooping tailplane
    m.nozzles = 2, m.noz_v = -1.5f, m.noz = 0.5f, m.noz_len = 3;  // exhausts under the tail cone
    if (k == "G4_PHANTOM2FG") m.probe = true, m.tip = -1.1f, m.len = 19.4f;
  }
  // generation 4, Russia and Europe
  else if (k == "G4_MIG23" || k == "G4_MIG27") {
    m.len = 16.7f, m.nose = Nose::Radome, m.blunt = 0.08f, m.nose_t = 0.2f, m.ht = 3.4f, m.hb = 3.2f;
    m.cu = 0.15f, m.cl = 0.13f, m.ch = 2.6f, m.can = Can::Faired, m.spine = 2.2f, m.spine_end = 0.66f;
    m.in = In::Side, m.in_u = 0.24f, m.in_l = 0.32f, m.in_top = 2.2f, m.in_drop = 1.6f, m.rake = 0, m.splitter = true;
    m.aft = 0.72f, m.top_tail = 0.65f, m.bot_tail = 0.55f, m.glove = true;
    m.wu = 0.42f, m.wc = 0.28f, m.wv = 2, m.drop = 6, m.sweep = 14, m.taper = 0.35f;
    m.fu = 0.64f, m.fc = 0.3f, m.fh = 10.5f, m.fsweep = 11, m.ftip = 0.25f, m.su = 0.86f, m.sv = 0, m.ventrals = 1, m.vent_h = 4.5f;
    m.noz = 0.8f, m.noz_len = 3;
    if (k == "G4_MIG23") m.nose_t = 0.26f;
    // The variant starts from the shared shape and replaces what it needs, including ht and spine,
    // so a later change to the shared values above may not reach it.
    if (k == "G4_MIG27") m.len = 17.1f, m.nose = Nose::Duck, m.tip = -2.8f, m.nose_t = 0.24f, m.blunt = 0.2f, m.ch = 3.2f, m.ht = 4.2f, m.spine = 3,
                         m.noz = 0.6f, m.noz_len = 1.5f, m.stores = 3, m.store_len = 9, m.fh = 8.5f, m.vent_h = 2, m.in_drop = 0.8f;
  } else if (k == "G4_MIG25" || k == "G4_MIG31") {
    // flat slab sides: the intake boxes are the whole front half, top to belly; big canted fins
    m.len = 19.75f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.14f, m.ht = 3.6f, m.hb = 3.8f;
    m.cu = 0.08f, m.cl = 0.1f, m.ch = 2.2f, m.can = Can::Faired, m.spine = 0.8f, m.spine_end = 0.4f;
    m.in = In::Side, m.in_u = 0.18f, m.in_l = 0.56f, m.in_top = 3.6f, m.in_drop = 2.6f, m.rake = -3.5f, m.in_mouth = 3;
    m.aft = 0.8f, m.top_tail = 0.75f, m.bot_tail = 0.6f;
    m.wu = 0.48f, m.wc = 0.3f, m.wv = 3.5f, m.drop = 6, m.sweep = 11, m.taper = 0.3f;
    m.fu = 0.7f, m.fc = 0.24f, m.fh = 9, m.fsweep = 7, m.ftip = 0.45f, m.fins = 2, m.fin_du = -5, m.fin_dv = -1, m.fin_k = 0.5f;
    m.su = 0.84f, m.sc = 0.16f, m.sv = 0, m.nozzles = 2, m.noz = 0.85f, m.noz_len = 2.5f, m.ventrals = 2, m.vent_h = 3, m.vent_u = 0.8f;
    if (k == "G4_MIG25") m.fh = 10, m.drop = 7, m.in_drop = 3;
    // A long trunk and the lower body are changed together here: in_top follows ht so that the box
    // still ends at the back line.
    if (k == "G4_MIG31") m.len = 22.7f, m.can = Can::Tandem, m.cl = 0.2f, m.ch = 2.6f, m.spine = 1.8f, m.spine_end = 0.6f, m.stores = 1,
                         m.store_len = 8, m.fh = 8, m.vent_h = 2, m.ht = 3.2f, m.in_top = 3.2f, m.in_drop = 2, m.nose_t = 0.2f;
  } else if (k == "G4_MIG29" || k == "G4_MIG29G" || k == "G5_MIG35") {
    // the humped spine and drooped nose; the intake ducts hang clear under the body
    m.len = 17.3f, m.nose = Nose::Radome, m.blunt = 0.06f, m.nose_t = 0.24f, m.tip = -1.6f, m.ht = 2.6f, m.hb = 2.0f;
    m.cu = 0.15f, m.cl = 0.14f, m.ch = 3.4f, m.can = Can::Bubble, m.spine = 3.2f, m.spine_end = 0.72f, m.lex = true, m.lex_w = 1.2f;
    // gap needs In::Under. The strip of sky is cut out after the wing is drawn, from just behind
    // the mouth to just short of the wing root.
    m.in = In::Under, m.in_u = 0.3f, m.in_l = 0.48f, m.in_drop = 4.2f, m.rake = -2, m.in_mouth = 2, m.gap = true;
    m.aft = 0.72f, m.top_tail = 0.5f, m.bot_tail = 0.5f;
    m.wu = 0.46f, m.wc = 0.3f, m.wv = 0.5f, m.drop = 5, m.sweep = 12, m.taper = 0.3f;
    m.fu = 0.7f, m.fc = 0.22f, m.fh = 8.5f, m.fsweep = 6, m.ftip = 0.4f, m.fins = 2, m.fin_du = -4, m.fin_dv = -0.5f;
    m.su = 0.86f, m.sc = 0.14f, m.sv = -1, m.nozzles = 2, m.noz_v = -2.8f, m.noz = 0.55f, m.noz_len = 3;
    if (k == "G5_MIG35") m.len = 17.3f, m.spine = 3.0f, m.spine_end = 0.72f, m.probe = true, m.fh = 9.5f;
  } else if (k == "G4_SU27" || k == "G5_SU33" || k == "G5_SU37" || k == "G5_SU32") {
    // long: the swan neck drooping from a raised cockpit, the stinger between the nozzles
    m.len = 21.9f, m.nose = Nose::Radome, m.blunt = 0.04f, m.nose_t = 0.3f, m.tip = -2.6f, m.ht = 2.8f, m.hb = 2.2f;
    m.cu = 0.16f, m.cl = 0.15f, m.ch = 3.8f, m.can = Can::Bubble, m.spine = 2.8f, m.spine_end = 0.74f, m.lex = true;
    m.in = In::Under, m.in_u = 0.38f, m.in_l = 0.42f, m.in_drop = 3.8f, m.rake = -1.5f, m.in_mouth = 2, m.gap = true;
    m.aft = 0.76f, m.top_tail = 0.45f, m.bot_tail = 0.5f;
    m.wu = 0.46f, m.wc = 0.3f, m.wv = 0, m.drop = 5, m.sweep = 12, m.taper = 0.25f;
    m.fu = 0.76f, m.fc = 0.2f, m.fh = 9.5f, m.fsweep = 6, m.ftip = 0.45f, m.fins = 2, m.fin_du = -3.5f, m.fin_dv = 0.5f;
    m.su = 0.84f, m.sc = 0.14f, m.sv = -1, m.nozzles = 2, m.noz_v = -2.5f, m.noz = 0.5f, m.noz_len = 2.5f, m.stinger = 6;
    m.ventrals = 2, m.vent_h = 2.5f, m.vent_u = 0.8f;
    // These per-type lines share one base shape. Whatever they leave unset, such as the drooping
    // nose and the ducts with their gap, stays common to the family.
    if (k == "G5_SU33") m.len = 21.2f, m.canard = 4, m.canard_u = 0.3f, m.canard_v = 1.2f, m.probe = true, m.stinger = 1.5f, m.fh = 8,
                        m.stores = 2, m.store_len = 8;
    if (k == "G5_SU37") m.len = 22.2f, m.canard = 5, m.canard_u = 0.28f, m.canard_v = 1.5f, m.fh = 10.5f, m.noz_len = 4, m.ventrals = 0,
                        m.in_drop = 2.4f, m.spine = 1.6f;
    if (k == "G5_SU32") {  // the side-by-side strike version: broad flat "duck" nose, long stinger
      m.len = 23.3f, m.nose = Nose::Duck, m.tip = -1.5f, m.blunt = 0.3f, m.nose_t = 0.18f, m.ht = 3.8f, m.can = Can::Wide, m.cu = 0.12f,
      m.cl = 0.18f, m.ch = 2.6f, m.spine = 2.2f, m.canard = 3.5f, m.canard_u = 0.3f, m.stinger = 6, m.ventrals = 0, m.stores = 3;
      m.ht = 4.4f, m.hb = 3.4f, m.fh = 8, m.store_len = 6;
    }
  } else if (k == "G5_SU47") {
    m.len = 22.6f, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.22f, m.tip = -1, m.ht = 3.2f, m.hb = 2.8f;
    m.cu = 0.13f, m.cl = 0.15f, m.ch = 3.2f, m.can = Can::Bubble, m.spine = 2.0f, m.spine_end = 0.7f;
    m.in = In::Side, m.in_u = 0.3f, m.in_l = 0.4f, m.in_top = 1, m.in_drop = 3.4f, m.rake = 1.5f;
    m.aft = 0.76f, m.top_tail = 0.5f, m.bot_tail = 0.5f;
    // A negative sweep puts the tip ahead of the root. The drawn length is about 51.4 px, so the
    // root's leading edge is at 28.8 and the tip's at 21.8.
    m.wu = 0.56f, m.wc = 0.3f, m.wv = 0.5f, m.drop = 5, m.sweep = -7, m.taper = 0.45f;  // the wing swept forward
    m.canard = 5, m.canard_u = 0.3f, m.canard_v = 1.5f;
    m.fu = 0.74f, m.fc = 0.2f, m.fh = 7.5f, m.fsweep = 6, m.ftip = 0.4f, m.fins = 2, m.fin_du = -2;
    m.su = 0.88f, m.sc = 0.1f, m.sv = -1, m.nozzles = 2, m.noz_v = -0.5f, m.noz = 0.6f, m.noz_len = 2.5f, m.stinger = 5;
  } else if (k == "G4_SU24") {
    // the blunt drooped nose, the wide side-by-side canopy, one tall fin
    m.len = 22.5f, m.nose = Nose::Radome, m.blunt = 0.5f, m.nose_t = 0.12f, m.tip = -1.2f, m.ht = 3.6f, m.hb = 3.6f;
    m.cu = 0.1f, m.cl = 0.16f, m.ch = 3.0f, m.can = Can::Wide, m.spine = 2.2f, m.spine_end = 0.72f;
    m.in = In::Side, m.in_u = 0.26f, m.in_l = 0.4f, m.in_top = 3.0f, m.in_drop = 1.2f, m.rake = 0.5f, m.splitter = true, m.in_mouth = 2.4f;
    m.aft = 0.74f, m.top_tail = 0.7f, m.bot_tail = 0.5f, m.glove = true;
    m.wu = 0.42f, m.wc = 0.26f, m.wv = 3, m.drop = 6, m.sweep = 14, m.taper = 0.35f, m.stores = 2, m.store_len = 6;
    m.fu = 0.64f, m.fc = 0.3f, m.fh = 10.5f, m.fsweep = 12, m.ftip = 0.25f, m.su = 0.86f, m.sv = -0.5f, m.nozzles = 2;
    m.ventrals = 2, m.vent_h = 2.5f;
  } else if (k == "G4_SU25" || k == "G5_SU25T") {
    // straight shoulder wing, engines in nacelles along the body, stores under the wing
    m.len = 15.5f, m.nose = Nose::Radome, m.blunt = 0.15f, m.nose_t = 0.2f, m.tip = -0.5f, m.ht = 3.4f, m.hb = 3.2f;
    m.cu = 0.14f, m.cl = 0.12f, m.ch = 2.8f, m.can = Can::Faired, m.spine = 1.6f, m.spine_end = 0.55f;
    // Nacelles reuse in_u, in_l and in_drop for their place and size while in stays None. For that
    // reason the long-trunk rule for the fuselage marking does not apply to them, although in_l is
    // 0.5.
    m.pods = Pods::Nacelles, m.in_u = 0.26f, m.in_l = 0.5f, m.in_drop = 2.6f;
    m.aft = 0.64f, m.top_tail = 0.5f, m.bot_tail = 0.4f;
    m.wu = 0.38f, m.wc = 0.24f, m.wv = 2.5f, m.drop = 6, m.sweep = 3, m.taper = 0.45f, m.stores = 3, m.store_len = 5;
    m.fu = 0.7f, m.fc = 0.26f, m.fh = 8, m.fsweep = 5, m.ftip = 0.5f, m.su = 0.84f, m.sv = 1.5f, m.ssweep = 2;
    m.noz = 0.3f, m.noz_len = 0;
    if (k == "G5_SU25T") m.nose_t = 0.12f, m.blunt = 0.55f, m.tip = 0.5f, m.ht = 3.8f, m.hb = 3.6f, m.spine = 2.4f, m.spine_end = 0.62f,
                         m.cu = 0.16f, m.len = 15.3f;
  } else if (k == "G4_TORNADO" || k == "G4_TORNADOADV") {
    // the very tall fin with its wide chord over a humped spine
    m.len = 16.7f, m.nose = Nose::Radome, m.blunt = 0.06f, m.nose_t = 0.24f, m.ht = 3.0f, m.hb = 3.0f;
    m.cu = 0.15f, m.cl = 0.2f, m.ch = 3.0f, m.can = Can::Tandem, m.spine = 2.8f, m.spine_end = 0.7f;
    m.in = In::Side, m.in_u = 0.32f, m.in_l = 0.28f, m.in_top = 2.2f, m.in_drop = 1.6f, m.rake = -2, m.in_mouth = 2.2f;
    m.aft = 0.74f, m.top_tail = 0.8f, m.bot_tail = 0.6f, m.glove = true;
    m.wu = 0.42f, m.wc = 0.28f, m.wv = 2, m.drop = 6, m.sweep = 12, m.taper = 0.35f;
    m.fu = 0.54f, m.fc = 0.42f, m.fh = 12.5f, m.fsweep = 12, m.ftip = 0.35f;
    m.su = 0.84f, m.sc = 0.16f, m.sv = -1, m.nozzles = 2, m.noz = 0.6f, m.noz_len = 2;
    // The else pairs with this inner test. As the block admits two keys, it serves G4_TORNADOADV
    // alone; a third key added to the block would land there too.
    if (k == "G4_TORNADO") m.stores = 2, m.store_len = 6;
    else m.len = 18.1f, m.nose_t = 0.28f, m.stores = 1, m.store_len = 6;
  }
  // generation 5
  else if (k == "G5_F22") {
    m.len = 18.9f, m.stealth = true, m.nose = Nose::Radome, m.blunt = 0.05f, m.nose_t = 0.24f, m.ht = 3.4f, m.hb = 3.0f;
    m.cu = 0.1f, m.cl = 0.2f, m.ch = 3.4f, m.can = Can::Bubble, m.spine = 1.2f, m.spine_end = 0.7f;
    m.in = In::Caret, m.in_u = 0.3f, m.in_l = 0.28f, m.in_top = 2.5f, m.rake = 3.5f;
    m.aft = 0.78f, m.top_tail = 0.45f, m.bot_tail = 0.5f;
    m.wu = 0.42f, m.wc = 0.38f, m.wv = 0, m.drop = 5, m.sweep = 14, m.taper = 0.18f, m.delta = true;
    m.fu = 0.7f, m.fc = 0.26f, m.fh = 9, m.fsweep = 7, m.ftip = 0.45f, m.fins = 2, m.fin_du = -3, m.fin_dv = 1.2f;
    m.su = 0.84f, m.sc = 0.2f, m.sv = -0.5f, m.ssweep = 5, m.nozzles = 2, m.noz = 0.45f, m.noz_len = 1.5f;
  } else if (k == "G5_F35") {
    m.len = 15.7f, m.stealth = true, m.nose = Nose::Radome, m.blunt = 0.1f, m.nose_t = 0.2f, m.ht = 4.2f, m.hb = 3.8f, m.tip = -0.5f;
    m.cu = 0.12f, m.cl = 0.2f, m.ch = 3.0f, m.can = Can::Faired, m.spine = 2.2f, m.spine_end = 0.7f;
    m.in = In::Caret, m.in_u = 0.32f, m.in_l = 0.2f, m.in_top = 2.5f, m.rake = 2;
    m.aft = 0.74f, m.top_tail = 0.5f, m.bot_tail = 0.5f;
    m.wu = 0.46f, m.wc = 0.36f, m.wv = 0, m.drop = 5, m.sweep = 11, m.taper = 0.3f;
    m.fu = 0.74f, m.fc = 0.2f, m.fh = 7, m.fsweep = 6, m.ftip = 0.4f, m.fins = 2, m.fin_du = -2, m.fin_dv = 1;
    m.su = 0.86f, m.sc = 0.14f, m.sv = 0, m.nozzles = 1, m.noz = 0.6f, m.noz_len = 3;  // one big round nozzle
  } else if (k == "G5_EF2000") {
    m.len = 15.96f, m.nose = Nose::Radome, m.blunt = 0.06f, m.nose_t = 0.2f, m.ht = 3.2f, m.hb = 2.6f;
    m.cu = 0.12f, m.cl = 0.18f, m.ch = 3.6f, m.can = Can::Bubble, m.spine = 2, m.spine_end = 0.72f;
    m.in = In::Belly, m.in_u = 0.3f, m.in_l = 0.4f, m.in_drop = 3.2f;  // the chin intake, well aft
    m.aft = 0.76f, m.top_tail = 0.55f, m.bot_tail = 0.5f;
    // With stab off, step 7 draws no tailplane. The canard set below is the only horizontal
    // surface besides the wing.
    m.wu = 0.48f, m.wc = 0.4f, m.wv = -0.5f, m.drop = 5, m.sweep = 15, m.taper = 0.12f, m.delta = true, m.stab = false;
    m.canard = 4, m.canard_u = 0.2f, m.canard_v = 1.5f;
    m.fu = 0.68f, m.fc = 0.3f, m.fh = 10, m.fsweep = 9, m.ftip = 0.3f, m.nozzles = 2, m.noz = 0.55f, m.noz_len = 2;
  }
  return m;
}

// Clears what a shape covers (the fills keep the transparent key out of their colours).
void erase_poly(Image& img, const Poly& p) {
  // The shape is first drawn in white on a scratch picture of the same size, and each pixel it
  // touched is then cleared in the real one. This relies on a new Image starting out filled with
  // MAGENTA; white is merely a colour that differs from it.
  Image mask(img.w, img.h);
  fill_poly(mask, p, rgb(255, 255, 255));
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++)
      if (mask.get(x, y) != MAGENTA) img.set(x, y, MAGENTA);
}

// A ready-made shader that is brightest at column x0 and loses k for each pixel to the right,
// toward the belly side: 1.05 at x0, 0.90 five pixels on. The values are captured by copy, so the
// shader stays valid after this call returns.
Shader lit(uint32_t c, float x0, float k = 0.03f) {
  return [c, x0, k](int x, int) { return shade(c, 1.05f - k * (x - x0)); };
}

}  // namespace

// Tells a caller whether draw_jet is meant for this row. draw_jet does not repeat the test, and
// would draw the default shape for a row whose key it does not know.
bool draws_jet(const CraftRow& r) { return !r.heli && r.generation >= 3 && r.generation <= 5; }

// Paints from the far side to the near one, so the order of the numbered steps decides what hides
// what: a part moved earlier vanishes under the body, and one moved later covers its neighbours.
// frame has no effect on the picture, so successive frames are the same.
void draw_jet(Image& img, const CraftRow& r, int frame) {
  (void)frame;
  const std::string key = r.key;
  const Jet m = jet_for(key);
  const float L = jet_length(m);
  const media::craft_media* cm = media::find_craft_media(r.id);
  // The tail is the fixed point and the nose goes wherever the length puts it. Without a media
  // entry, or with an engine row of 0 or less, 20 is used and the tail sits in row 60. With the
  // longest drawn length of 59 that still leaves the nose in row 1.
  const float tail_row = 40.0f + (cm && cm->engine.y > 0 ? cm->engine.y : 20);
  Pen pen{img, tail_row - L};
  // The nozzle's length is taken from the body, so that its end, not the body's, falls on
  // tail_row.
  Body b{m, L, L - m.noz_len};
  const float Lb = b.Lb;

  // The general scheme for the generation and side is the starting point; types with a known
  // finish overwrite parts of it below. A key not listed keeps it unchanged.
  Scheme s = scheme_for(r.generation, r.side, 0);
  // A camo_scale of 0 turns the pattern off in the skin shader, which leaves the upper and lower
  // colours alone.
  if (key == "G4_F117") s.upper = s.camo = rgb(40, 42, 46), s.lower = rgb(30, 32, 36), s.camo_scale = 0;
  if (key == "G5_F22") s.upper = s.camo = rgb(150, 156, 164), s.lower = rgb(132, 138, 146), s.camo_scale = 0;
  if (key == "G5_F35") s.upper = s.camo = rgb(86, 90, 96), s.lower = rgb(74, 78, 84), s.camo_scale = 0;
  if (key == "G4_F19") s.upper = s.camo = rgb(70, 74, 80), s.lower = rgb(56, 60, 66), s.camo_scale = 0;
  if (key == "G4_A10") s.upper = rgb(70, 84, 62), s.camo = rgb(52, 60, 56), s.lower = rgb(92, 100, 92), s.camo_scale = 0.09f;
  if (key == "G4_SU27" || key == "G5_SU33" || key == "G5_SU37") s.upper = rgb(150, 174, 196), s.camo = rgb(100, 130, 160), s.lower = rgb(200, 214, 226), s.camo_scale = 0.1f;
  // the finish each type is known in: grey over white, tactical greys, the Eagle's blues, the
  // strike Eagle's dark grey, the Soviet greens and tans
  if (key == "G3_F9F") s.upper = s.camo = rgb(44, 58, 96), s.lower = rgb(38, 50, 84), s.camo_scale = 0;  // glossy sea blue
  if (key == "G3_F8" || key == "G3_A7") s.upper = s.camo = rgb(164, 168, 170), s.lower = rgb(224, 224, 220), s.camo_scale = 0;
  if (key == "G3_PHANTOM2") s.upper = rgb(130, 116, 84), s.camo = rgb(72, 88, 58), s.lower = rgb(200, 200, 196), s.camo_scale = 0.12f;  // tan and green
  // A larger scale makes smaller patches, since it multiplies the pixel position: 0.24 moves
  // through one unit of noise in about 3 pixels, where 0.1 needs nearly 8.
  if (key == "G3_MIG17") s.upper = rgb(172, 176, 178), s.camo = rgb(74, 98, 62), s.lower = rgb(176, 184, 188), s.camo_scale = 0.24f;  // green mottle
  if (key == "G3_MIG9") s.upper = s.camo = rgb(150, 162, 148), s.lower = rgb(170, 186, 196), s.camo_scale = 0;
  // The scale is left as the scheme gave it. That does not matter, because upper and camo are the
  // same colour and the pattern cannot show.
  if (key == "G4_F14A") s.upper = s.camo = rgb(172, 176, 180), s.lower = rgb(222, 222, 218);
  if (key == "G4_F14D") s.upper = s.camo = rgb(140, 148, 156), s.lower = rgb(168, 174, 180);
  if (key == "G4_F18") s.upper = s.camo = rgb(148, 154, 160), s.lower = rgb(176, 180, 186);
  if (key == "G4_F15C") s.upper = rgb(128, 142, 160), s.camo = rgb(104, 118, 138), s.lower = rgb(156, 166, 180), s.camo_scale = 0.09f;
  if (key == "G4_F15") s.upper = s.camo = rgb(84, 88, 94), s.lower = rgb(76, 80, 86), s.camo_scale = 0;
  if (key == "G4_F16") s.upper = rgb(150, 156, 164), s.camo = rgb(128, 134, 142), s.lower = rgb(182, 186, 192), s.camo_scale = 0.08f;
  if (key == "G4_MIG29" || key == "G5_MIG35") s.upper = rgb(150, 160, 156), s.camo = rgb(112, 126, 120), s.lower = rgb(196, 204, 206), s.camo_scale = 0.1f;
  if (key == "G4_MIG31") s.upper = s.camo = rgb(150, 154, 160), s.lower = rgb(178, 182, 186), s.camo_scale = 0;
  if (key == "G4_SU24") s.upper = rgb(176, 160, 120), s.camo = rgb(98, 110, 80), s.lower = rgb(160, 190, 200), s.camo_scale = 0.1f;
  if (key == "G4_TORNADO" || key == "G4_PHANTOM2FG") s.upper = rgb(80, 92, 78), s.camo = rgb(60, 66, 64), s.lower = rgb(110, 118, 112), s.camo_scale = 0.1f;
  if (key == "G4_TORNADOADV") s.upper = s.camo = rgb(146, 150, 156), s.lower = rgb(170, 174, 178);
  if (key == "G4_SU25" || key == "G5_SU25T" || key == "G4_MIG27" || key == "G3_SU17") s.upper = rgb(110, 112, 80), s.camo = rgb(130, 100, 70), s.lower = rgb(160, 190, 200), s.camo_scale = 0.1f;
  if (key == "G3_TU28" || key == "G4_MIG25") s.upper = s.camo = rgb(176, 180, 182), s.lower = rgb(196, 198, 200), s.camo_scale = 0;
  const uint32_t under = shade(s.lower, 0.84f), dark = rgb(26, 26, 30), glass = rgb(110, 160, 196);
  // The seed is an FNV-1a hash of the key, so a type gets the same camouflage in each picture and
  // different types get different patterns. The arithmetic is unsigned and wraps by design; the
  // cast to uint8_t keeps the result the same whether char is signed or not.
  const uint32_t seed = [&] {
    uint32_t h = 2166136261u;
    for (char c : key) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
  }();
  // The shader works out where a pixel lies between belly and back and colours it from that, so
  // the tones follow the curves of the body. It captures by reference and is used by the nose and
  // intake steps too, so s, m, b and pen must stay alive and unchanged until the drawing is done.
  Shader skin = [&](int x, int y) {
    float v = 40.0f - (x + 0.5f), u = std::clamp((y + 0.5f) - pen.y0, 0.0f, Lb);
    float top = b.top(u), bot = b.bot(u), half = std::max(1.0f, (top - bot) * 0.5f);
    // rel is -1 on the belly line, 0 in the middle and 1 on the back line. With lines at 3.5 and
    // -3.5, v = -1 gives -0.29, which is just inside the lower colour. Trunks that hang outside
    // the body give values beyond -1, which is why rel is clamped for the shading.
    float rel = (v - (top + bot) * 0.5f) / half;
    uint32_t base = s.upper;
    if (rel < -0.25f) base = s.lower;
    else if (s.camo_scale > 0 && noise2(x * s.camo_scale * 1.3f, y * s.camo_scale * 1.3f, seed) > 0.52f) base = s.camo;
    float k = 0.9f + 0.14f * std::clamp(rel, -1.0f, 1.0f);
    if (rel > 0.6f) k += 0.07f;
    // This replaces the smooth shade with one of three fixed ones, so neighbouring pixels on a
    // facet match and the breaks between facets show as hard edges.
    if (m.faceted) k = rel > 0.1f ? 1.1f : (rel > -0.5f ? 0.92f : 0.8f);
    return shade(base, k);
  };

  const float wu = m.wu * L, wc = m.wc * L;
  // fin outline, from its root on the body's top line
  auto fin_poly = [&](float du, float dv) {
    float u0 = m.fu * L + du, c = m.fc * L, u1 = std::min(u0 + c, Lb + du);
    // du is taken off again before the body's height is read, so both fins stand on the same part
    // of the back line. The extra pixel sinks the root into the body and leaves no gap where the
    // line curves.
    float base0 = b.top(std::clamp(u0 - du, 0.0f, Lb)) - 1, base1 = b.top(std::clamp(u1 - du, 0.0f, Lb)) - 1;
    float top = std::max(base0, base1) + 1 + m.fh + dv;
    // A limit on how far the fin may reach from the axis. G4_TORNADO needs it: its root stands
    // about 4.2 px up, and 4.2 + 12.5 = 16.7 is cut to 14.4.
    top = std::min(top, 14.4f);
    float tle = u0 + m.fsweep, tte = std::min(tle + c * m.ftip, u1 + 1.5f);
    // This comes after top was worked out, so the roots move down but the tips stay at the height
    // the body line gave them, and the fins grow taller than fh.
    if (m.pods == Pods::TopPods) base0 = base1 = m.sv - 3;  // the fins stand on the tailplane's tips
    return Poly{pen.at(u0, base0), pen.at(tle, top), pen.at(tte, top), pen.at(u1, base1 + (u1 > Lb - 1 ? 0.5f : 0))};
  };

  // 1. far side: the second fin, the far engine pod
  if (m.fins == 2) {
    Poly f = fin_poly(m.fin_du, m.fin_dv);
    fill_poly(img, f, [&](int x, int) { return shade(s.upper, m.fin_k - 0.005f * (40 - x)); });
    paint_line(img, f[0].x, f[0].y, f[1].x, f[1].y, shade(s.upper, m.fin_k * 0.7f));
  }
  if (m.pods == Pods::TopPods) {
    // The far pod sits a little higher and one pixel further forward than the near one drawn in
    // step 7, so a dark rim of it remains in sight.
    P a = pen.at(L * 0.58f - 1, m.ht + 4.6f);
    fill_ellipse(img, a.x, a.y + 5, 2.6f, 6.5f, shade(s.lower, 0.62f));
  }
  // the tailplane's far half shows under the near one when it droops
  if (m.stab && m.sdrop > 4) {
    float u0 = m.su * L - 2, c = m.sc * L;
    fill_poly(img, {pen.at(u0, m.sv), pen.at(u0 + c, m.sv), pen.at(u0 + c + 1, m.sv + 3), pen.at(u0 + 3, m.sv + 3)}, shade(under, 0.8f));
  }

  // 2. body
  Poly body;
  const int n = 40;
  // With a shock cone the body begins 2.5 px late. The cone itself is drawn from 0, so it stands
  // out ahead of the lip.
  float u_start = m.nose == Nose::Cone ? 2.5f : 0.0f;
  // The outline goes down the back line from nose to tail and returns along the belly line, 41
  // points each way. The second loop must run backward, or the polygon would cross itself.
  for (int i = 0; i <= n; i++) {
    float u = u_start + (Lb - u_start) * i / n;
    body.push_back(pen.at(u, b.top(u)));
  }
  for (int i = n; i >= 0; i--) {
    float u = u_start + (Lb - u_start) * i / n;
    body.push_back(pen.at(u, b.bot(u)));
  }
  if (m.faceted) {
    // flat facets: a straight chine from the pointed nose to the apex behind the cockpit
    float apex = L * 0.42f;
    // The sampled outline is thrown away here. The highest point is the apex at 0.42 of the
    // length, at ht + spine, 5.5 px for G4_F117, with straight runs down to the nose and the tail.
    body = {pen.at(0, m.tip), pen.at(apex, m.ht + m.spine), pen.at(L * 0.62f, m.ht), pen.at(Lb, m.ht * 0.5f), pen.at(Lb, -m.hb * 0.6f),
            pen.at(L * 0.3f, -m.hb), pen.at(2, m.tip - 0.5f)};
  }
  fill_poly(img, body, skin);
  if (m.stealth && !m.faceted) {
    // the chine line along the nose
    P a = pen.at(1, m.tip), c = pen.at(m.cu * L + 2, b.mid(m.cu * L) + 0.5f);
    paint_line(img, a.x, a.y, c.x, c.y, shade(s.upper, 1.2f));
  }

  // 3. nose
  if (m.nose == Nose::Intake || m.nose == Nose::Cone) {
    // The mouth is measured half a pixel behind the tip, where blunt sets nearly the whole depth.
    // A cone nose ignores rake, since its mouth is round and square to the axis.
    float h = (b.top(0.5f) - b.bot(0.5f)) * 0.5f, c = b.mid(0.5f), sl = m.nose == Nose::Intake ? m.rake : 0;
    if (sl > 0) {  // the lower lip set back under the upper one
      // The body has already been filled with a straight front, so the raked corner has to be
      // cleared to transparent before the slanted mouth is drawn along the new edge.
      erase_poly(img, {pen.at(u_start - 1, c - h * 0.2f), pen.at(u_start + sl, c - h - 0.5f), pen.at(u_start - 1, c - h - 1)});
    }
    // A dark band 1.6 px long across the front, held 0.6 px in from both body lines so that a rim
    // of skin is left as the lip.
    fill_poly(img, {pen.at(u_start, c + h - 0.6f), pen.at(u_start + 1.6f, c + h - 0.6f), pen.at(u_start + sl + 1.6f, c - h + 0.6f),
                    pen.at(u_start + sl, c - h + 0.6f)}, dark);
    P a = pen.at(u_start, c);
    paint_line(img, a.x - h + 0.5f, a.y - 0.5f, a.x + h - 0.5f, a.y - 0.5f + sl, shade(s.upper, 1.25f));
    if (m.nose == Nose::Cone) {  // the shock cone stands out of the round mouth
      // The cone runs from 0 to 3.5 and the dark mouth starts at 2.5, so it has to be drawn after
      // the mouth to overlap it.
      fill_poly(img, {pen.at(0, c), pen.at(3.5f, c + h * 0.55f), pen.at(3.5f, c - h * 0.55f)}, shade(s.upper, 0.7f));
    }
  } else if (m.nose == Nose::Chin) {
    // the radome over a wide mouth: the lower lip hangs below the belly line
    float u0 = L * m.in_u, vt = m.tip - 0.3f, vb = -m.hb - m.in_drop;
    fill_poly(img, {pen.at(u0, vb), pen.at(u0 + L * 0.3f, -m.hb + 0.2f), pen.at(u0 + L * 0.3f, -m.hb + 1.5f), pen.at(u0, vt)}, skin);
    fill_poly(img, {pen.at(u0 - 0.5f, vt), pen.at(u0 - 0.5f + m.in_mouth, vt), pen.at(u0 - 0.5f + m.in_mouth, vb + 0.6f), pen.at(u0 - 0.5f, vb + 0.6f)}, dark);
    P l0 = pen.at(u0 - 0.5f, vb + 0.3f), l1 = pen.at(u0 + 3, vb + 0.6f);
    paint_line(img, l0.x, l0.y, l1.x, l1.y, shade(s.lower, 1.2f));
  } else if (m.nose == Nose::Gun) {
    // The barrel is set 1.2 px below the middle of the nose and stands 3.5 px ahead of it, so it
    // shows against the sky.
    P a = pen.at(0, b.mid(0) - 1.2f);
    fill_box(img, a.x - 0.7f, a.y - 3.5f, a.x + 0.7f, a.y + 0.5f, rgb(50, 50, 50));
  } else if (m.nose == Nose::Radome) {
    // the radome's own tone
    paint_poly(img, {pen.at(-1, 8), pen.at(L * m.nose_t * 0.7f, 8), pen.at(L * m.nose_t * 0.7f, -8), pen.at(-1, -8)}, shade(s.upper, 0.82f));
  }

  // 4. intakes
  auto skin_d = [&](float k) { return Shader([&, k](int x, int y) { return shade(skin(x, y), k); }); };
  if (m.in == In::Side) {
    float u0 = m.in_u * L, u1 = u0 + m.in_l * L, low = -m.hb - m.in_drop;
    Poly p = {pen.at(u0 + m.rake, m.in_top), pen.at(u1, m.in_top), pen.at(u1 + 5, b.mid(u1 + 5)), pen.at(u1 + 5, b.bot(u1 + 5) + 0.5f),
              pen.at(u1 - 2, low), pen.at(u0, low)};
    fill_poly(img, p, skin_d(0.74f));
    const float mw = m.in_mouth;
    // The mouth is a slanted strip in_mouth wide that keeps to the same rake as the box. It lies
    // inside the box, so the trunk must be filled first.
    fill_poly(img, {pen.at(u0 + m.rake, m.in_top - 0.2f), pen.at(u0 + m.rake + mw, m.in_top - 0.2f), pen.at(u0 + mw, low + 0.4f), pen.at(u0, low + 0.4f)},
              dark);
    // the lower edge of the box in shade, its lip in the light
    P l0 = pen.at(u0 + 1, low + 0.2f), l1 = pen.at(u1 - 2, low + 0.2f);
    paint_line(img, l0.x, l0.y, l1.x, l1.y, shade(s.lower, 0.6f));
    P k0 = pen.at(u0 + m.rake - 0.6f, m.in_top - 0.2f), k1 = pen.at(u0 - 0.6f, low + 0.4f);
    paint_line(img, k0.x, k0.y, k1.x, k1.y, shade(s.lower, 1.25f));
    if (m.splitter) {
      // The plate stands 1.8 px ahead of the lip at the same slant, which leaves a narrow gap
      // between the two.
      P st = pen.at(u0 + m.rake - 1.8f, m.in_top + 0.3f), sb = pen.at(u0 - 1.8f, low + 0.3f);
      paint_line(img, st.x, st.y, sb.x, sb.y, shade(s.lower, 1.15f));
      stroke(img, st.x, st.y, sb.x, sb.y, shade(s.lower, 1.1f), 1.0f);
    }
    // the trunk's upper edge
    P e0 = pen.at(u0 + m.rake + 1, m.in_top), e1 = pen.at(u1, m.in_top);
    paint_line(img, e0.x, e0.y, e1.x, e1.y, shade(s.upper, 0.6f));
  } else if (m.in == In::Belly) {
    float u0 = m.in_u * L, u1 = u0 + m.in_l * L, low = -m.hb - m.in_drop;
    // The trunk begins 1.5 px inside the body so that no background shows between them, and rises
    // back to the belly over its last 7 px.
    Poly p = {pen.at(u0, -m.hb + 1.5f), pen.at(u0, low), pen.at(u1 - 3, low + 0.3f), pen.at(u1 + 4, -m.hb + 0.3f), pen.at(u1 + 4, -m.hb + 1)};
    fill_poly(img, p, [&](int x, int) { return shade(s.lower, 0.95f - 0.02f * (x - 40)); });
    P a = pen.at(u0, low), c = pen.at(u0, -m.hb + 0.5f);
    // The upper end of the mouth has the smaller column, which is why c gives the left side of the
    // box and a the right.
    fill_box(img, c.x, a.y - 0.5f, a.x - 0.5f, a.y + m.in_mouth - 0.6f, dark);
    paint_line(img, a.x - 0.5f, a.y - 0.5f, a.x - 0.5f, a.y + m.in_l * L * 0.6f, shade(s.lower, 0.6f));
  } else if (m.in == In::Under) {
    // engine ducts hanging under the body, the mouth cut back at the bottom
    float u0 = m.in_u * L, u1 = std::min(Lb - 2, u0 + m.in_l * L), low = -m.hb - m.in_drop;
    // The bottom lip is at u0 - rake, so a rake of -2 sets it 2 px behind the top one.
    Poly p = {pen.at(u0, -m.hb + 1), pen.at(u0 - m.rake, low), pen.at(u1, low), pen.at(Lb, -m.hb * 0.6f + m.noz_v * 0.3f), pen.at(Lb, -m.hb + 1)};
    fill_poly(img, p, [&](int x, int) { return shade(s.lower, 0.98f - 0.03f * (x - 40 - m.hb)); });
    P a = pen.at(u0, -m.hb + 0.5f), c = pen.at(u0 - m.rake, low + 0.4f);
    stroke(img, a.x, a.y + 0.5f, c.x, c.y + 0.5f, dark, m.in_mouth);
    P l0 = pen.at(u0 - m.rake + 1, low + 0.2f), l1 = pen.at(u1, low + 0.2f);
    paint_line(img, l0.x, l0.y, l1.x, l1.y, shade(s.lower, 0.62f));
  } else if (m.in == In::Caret) {
    // raked diamond mouths behind the cockpit
    float u0 = m.in_u * L, u1 = u0 + m.in_l * L, bt = b.bot(u0) + 0.5f;
    // The mouth runs from the shoulder right down to the belly line, and the rear corner comes to
    // the body's middle 3 px behind the trunk, which makes a wedge and not a box.
    Poly p = {pen.at(u0 + m.rake, m.in_top), pen.at(u1, m.in_top - 0.5f), pen.at(u1 + 3, b.mid(u1 + 3)), pen.at(u0, bt)};
    fill_poly(img, p, skin_d(0.86f));
    P t = pen.at(u0 + m.rake, m.in_top), bo = pen.at(u0, bt);
    stroke(img, t.x, t.y + 0.5f, bo.x, bo.y + 0.5f, dark, 1.4f);
    P e = pen.at(u0 + m.rake + 1, m.in_top), e1 = pen.at(u1, m.in_top - 0.5f);
    paint_line(img, e.x, e.y, e1.x, e1.y, shade(s.upper, 1.15f));
  }
  if (m.cft) {
    // the conformal tanks: a long bulge along the lower side, from the intake to the tail
    float u0 = (m.in_u + m.in_l) * L - 3, u1 = L * 0.8f, hi = -m.hb + 1.6f, lo = -m.hb - 1.3f;
    fill_poly(img, {pen.at(u0, hi), pen.at(u1 - 2, hi), pen.at(u1, hi - 1.2f), pen.at(u1 - 2, lo), pen.at(u0 + 2, lo), pen.at(u0, lo + 1)},
              [&](int x, int) { return shade(s.lower, 0.95f - 0.06f * (x - 40 - m.hb)); });
    P t0 = pen.at(u0 + 1, hi), t1 = pen.at(u1 - 2, hi);
    paint_line(img, t0.x, t0.y, t1.x, t1.y, shade(s.upper, 1.15f));
  }
  if (m.pods == Pods::Nacelles) {
    float u0 = m.in_u * L, u1 = u0 + m.in_l * L, low = -m.hb - m.in_drop;
    // The nacelle begins 2 px inside the body and its rear turns up by 1.2 px, where the small box
    // for the exhaust is placed.
    Poly p = {pen.at(u0, -m.hb + 2), pen.at(u0, low), pen.at(u1 - 3, low), pen.at(u1 + 2, low + 1.2f), pen.at(u1 + 2, -m.hb + 1)};
    fill_poly(img, p, [&](int x, int) { return shade(s.lower, 1.0f - 0.04f * (x - 40 - m.hb)); });
    P a = pen.at(u0, -m.hb + 1.5f), c = pen.at(u0, low + 0.5f);
    fill_box(img, a.x, a.y - 0.5f, c.x, c.y + 1.0f, dark);
    P e = pen.at(u1 + 2, low + 1.5f);
    fill_box(img, e.x - 1.2f, e.y - 1.5f, e.x + 0.2f, e.y + 0.5f, rgb(60, 54, 48));
  }
  if (m.ventrals > 0) {
    float u = m.vent_u * L;
    // The fin hangs from the belly line at its own position, so it follows the tail taper. Its
    // root is sunk half a pixel to close the join.
    float bt = b.bot(u);
    fill_poly(img, {pen.at(u - 2, bt + 0.5f), pen.at(u + 2, bt - m.vent_h), pen.at(u + 5, bt - m.vent_h), pen.at(u + 6, b.bot(u + 6) + 0.5f)},
              shade(s.lower, 0.8f));
    if (m.ventrals == 2)
      fill_poly(img, {pen.at(u + 1, bt - m.vent_h + 0.5f), pen.at(u + 4, bt - m.vent_h - 0.8f), pen.at(u + 6, bt - m.vent_h - 0.8f),
                      pen.at(u + 6, bt - m.vent_h + 0.5f)}, shade(s.lower, 0.7f));
  }

  // 5. canopy and spine
  {
    // base is the sill, just inside the back line at the front of the canopy. It is taken once, at
    // the front, so the lower edge of the glass stays straight while the body rises behind it.
    float u0 = m.cu * L, len = m.cl * L, base = b.top(u0) - 0.8f;
    // Gives the height of the glass as a share of ch, for t from 0 at the windscreen to 1 at the
    // rear. The return type is deduced, so each return must stay float: a constant without its f
    // suffix would give double and not compile.
    auto glass_at = [&](float t) {
      switch (m.can) {
        // The power below 1 fills out the ends of the sine: at a tenth of the length the height is
        // 0.49 where a plain sine gives 0.31. That makes a bubble and not an arch.
        case Can::Bubble: return std::pow(std::sin(t * 3.14159f), 0.6f);
        // It climbs to full height at 0.35 and then sinks to 0.675 at the rear, where the spine
        // takes over.
        case Can::Faired: return t < 0.35f ? t / 0.35f : 1.0f - (t - 0.35f) * 0.5f;
        // One full wave gives two humps, one for each seat, with a dip to about 0.6 between them.
        // The terms for small t pull the front down to 0.08, so the windscreen slopes instead of
        // starting as a wall.
        case Can::Tandem: return 0.8f + 0.2f * std::sin(t * 6.283f * 1.0f + 1.6f) * (t < 0.15f ? t / 0.15f : 1.0f) - (t < 0.12f ? (0.12f - t) * 6 : 0);
        case Can::Wide: return t < 0.3f ? t / 0.3f : 1.0f;
        case Can::Blended: return std::sin(t * 3.14159f) * 0.8f;
      }
      return 1.0f;
    };
    Poly p;
    for (int i = 0; i <= 16; i++) {
      float t = float(i) / 16;
      // The glass rides on the back line where that has risen above the sill, which happens when
      // the canopy lies on the nose taper. Without the max, the rising body would swallow the
      // canopy's height. The curve's negative values are cut to 0 first.
      float v = std::max(base, b.top(u0 + len * t) - 0.8f) + m.ch * std::max(0.0f, glass_at(t));
      p.push_back(pen.at(u0 + len * t, std::min(v, 14.0f)));
    }
    // the glass stops at the sill, so the intakes beside the cockpit keep their full mouths
    p.push_back(pen.at(u0 + len, base - 0.3f));
    p.push_back(pen.at(u0, base - 0.3f));
    fill_poly(img, p, [&](int x, int y) {
      // The glass brightens with height, from 0.7 at the sill to 1.1 at the top. Each sixth
      // diagonal is replaced by a pale glint. The division needs ch above 0, which holds for the
      // defaults and the whole table.
      float v = 40.0f - x, k = 0.7f + 0.4f * std::clamp((v - base) / m.ch, 0.0f, 1.0f);
      return ((x + y) % 6 == 0) ? rgb(226, 238, 248) : shade(key == "G5_F22" ? rgb(176, 146, 70) : m.stealth ? rgb(120, 132, 150) : glass, k);
    });
    // Tandem bars fall at a quarter, half and three quarters of the length, Wide ones at the
    // thirds. The single bar of a faired canopy is moved to 0.3, near its highest point, to serve
    // as the windscreen frame.
    int bars = m.can == Can::Tandem ? 3 : m.can == Can::Wide ? 2 : m.can == Can::Faired ? 1 : 0;
    for (int i = 1; i <= bars; i++) {
      float f = float(i) / (bars + 1);
      if (m.can == Can::Faired) f = 0.3f;
      P a = pen.at(u0 + len * f, base), c = pen.at(u0 + len * f, base + m.ch + 1);
      paint_line(img, a.x, a.y, c.x, c.y, rgb(60, 64, 66));
    }
  }
  if (m.probe) {
    P a = pen.at(m.cu * L - 1, b.top(m.cu * L) - 0.5f);
    // The canopy's start is subtracted again, so the probe runs from beside the windscreen to the
    // row of the nose tip, whatever the length of the jet.
    stroke(img, a.x, a.y, a.x + 0.3f, a.y - m.cu * L + 1, rgb(70, 72, 76), 1);
  }
  if (m.lex) {
    // the root extension's edge, from the cockpit's side to the wing
    P a = pen.at(m.cu * L + 1, b.mid(m.cu * L) + 0.8f), c = pen.at(wu + 2, m.wv + 0.5f);
    // The strake is filled first and its dark underside stroked next; the bright edge line comes
    // last so that it stays unbroken. With lex_w at 0 that line is all there is.
    if (m.lex_w > 0) {  // a strake standing out of the side, its underside in shade
      float ua = m.cu * L + 1, va = b.mid(ua) + 0.8f;
      fill_poly(img, {pen.at(ua, va), pen.at(wu + 3, m.wv + 0.8f), pen.at(wu + 3, m.wv + 0.8f - m.lex_w), pen.at(ua + 3, va - 0.8f)},
                shade(s.upper, 1.18f));
      P d0 = pen.at(ua + 3, va - 1.0f), d1 = pen.at(wu + 3, m.wv + 0.6f - m.lex_w);
      stroke(img, d0.x + 0.3f, d0.y, d1.x + 0.3f, d1.y, shade(s.lower, 0.45f), 1.2f);
    }
    paint_line(img, a.x, a.y, c.x, c.y, shade(s.upper, 1.2f));
  }
  if (m.canard > 0) {
    float u = m.canard_u * L;
    fill_poly(img, {pen.at(u, m.canard_v), pen.at(u + m.canard, m.canard_v), pen.at(u + m.canard + 1.5f, m.canard_v - 3),
                    pen.at(u + 2.5f, m.canard_v - 3)}, shade(under, 0.95f));
  }

  // 6. the near wing, seen from a little below: its planform drops toward the belly side
  {
    // The tip chord has a floor of 1.5 px. The tip of G3_MIG21 would be 14.7 * 0.08 = 1.2 px wide
    // and is widened to it, so the point does not break up.
    float root_v = m.wv, tipc = std::max(1.5f, wc * m.taper), du = m.sweep;
    // seen from a little below: a shallow planform, so it reads as a wing and not as a keel
    float lo = std::max(-10.3f, root_v - std::min(m.drop, 4.0f) - (m.delta ? 1.5f : 0.5f));
    if (m.glove) {
      fill_poly(img, {pen.at(wu - 5, root_v), pen.at(wu + wc, root_v), pen.at(wu + wc, root_v - 1.2f), pen.at(wu - 2, root_v - 1.2f)},
                shade(s.upper, 0.9f));
    }
    Poly w = {pen.at(wu, root_v), pen.at(wu + du, lo), pen.at(wu + du + tipc, lo), pen.at(wu + wc, root_v)};
    // The wing darkens from the root outward, and each fifth diagonal is a touch darker still to
    // break up the flat tone.
    fill_poly(img, w, [&](int x, int y) { return shade(under, 0.92f - 0.03f * (x - (40 - root_v)) - (((x + y) % 5) ? 0 : 0.04f)); });
    // the leading edge catches the light, the trailing edge is in shade
    P a = pen.at(wu, root_v), c = pen.at(wu + du, lo);
    paint_line(img, a.x, a.y, c.x, c.y, shade(s.lower, 1.06f));
    P t0 = pen.at(wu + wc, root_v), t1 = pen.at(wu + du + tipc, lo);
    paint_line(img, t0.x, t0.y, t1.x, t1.y, shade(under, 0.6f));
    // the root's section, a thin lens along the body's side
    P sec = pen.at(wu + wc * 0.45f, root_v + 0.3f);
    // The lens is bright on its upper side and dark on its lower side, which gives the flat quad a
    // visible thickness where it meets the body.
    fill_ellipse(img, sec.x, sec.y, 1.3f, wc * 0.52f, [&](int x, int) { return shade(s.lower, x < sec.x ? 1.04f : 0.72f); });
    if (m.tip_tanks) {
      P t = pen.at(wu + du + tipc * 0.3f, lo + 0.8f);
      fill_ellipse(img, t.x, t.y, 1.5f, std::min(7.0f, wc * 0.55f), lit(s.lower, t.x - 1));
    }
    for (int i = 0; i < m.stores; i++) {
      // Stores are spread evenly between root and tip: two of them hang at one third and two
      // thirds. They follow the sweep and drop, and a little extra depth puts them below the wing.
      float f = (i + 1.0f) / (m.stores + 1), sv = root_v - m.drop * f - 1.3f, su = wu + du * f + wc * 0.2f;
      if (m.pods == Pods::TopPods) sv = root_v - m.drop * f - 1;
      // Full drop on a low wing could carry a store far out, so its height is held at -9.5.
      sv = std::max(sv, -9.5f);
      P t = pen.at(su, sv);
      fill_box(img, t.x - 0.6f, t.y - 1, t.x + 0.8f, t.y + m.store_len, i % 2 ? rgb(72, 76, 70) : rgb(210, 210, 204));
      put(img, int(t.x), int(t.y) - 1, rgb(160, 40, 30));
    }
  }

  // ducts hanging clear of the body: sky between them and the belly ahead of the wing
  if (m.in == In::Under && m.gap) {
    // The cut ends half a pixel before the wing root, so it can come after the wing without
    // damaging it. For G4_MIG29 it runs from about 14.9 to 20.0.
    float u0 = m.in_u * L + 1.5f, ue = std::min(wu - 0.5f, m.in_u * L + m.in_l * L - 3);
    // A cut of a pixel or less is skipped. The strip starts just inside the belly line and takes
    // the top 1.6 px of the duct, so the rest of the duct hangs free below the gap.
    if (ue > u0 + 1) erase_poly(img, {pen.at(u0, -m.hb + 0.1f), pen.at(ue, -m.hb + 0.1f), pen.at(ue, -m.hb - 1.6f), pen.at(u0, -m.hb - 1.6f)});
  }

  // 7. tail: near fin, tailplane, pods
  if (m.pods == Pods::TopPods) {
    // the two engines high on the rear body, the near one over the far
    P a = pen.at(L * 0.58f, m.ht + 4.2f);
    fill_ellipse(img, a.x, a.y + 5, 2.8f, 6.8f, [&](int x, int) { return shade(s.lower, x < a.x ? 1.05f : 0.78f); });
    fill_box(img, a.x - 1.8f, a.y - 1.8f, a.x + 1.8f, a.y - 0.8f, dark);
    P p0 = pen.at(L * 0.66f, m.ht + 0.5f);
    fill_box(img, p0.x, p0.y - 2, p0.x + 1.5f, p0.y + 2, shade(s.upper, 0.8f));  // the pylon
  }
  // The near fin comes after the wing and body, so its root overlaps the back line and hides the
  // seam.
  fill_poly(img, fin_poly(0, 0), [&](int x, int) { return shade(s.upper, 1.02f - 0.008f * (40 - x)); });
  {
    Poly f = fin_poly(0, 0);
    paint_line(img, f[0].x, f[0].y + 1, f[1].x, f[1].y + 1, shade(s.upper, 1.15f));
  }
  if (m.stab) {
    float u0 = m.su * L, c = m.sc * L, sv = m.sv;
    if (m.t_tail) {
      Poly f = fin_poly(0, 0);
      // Corner 1 is the front of the fin's tip. Its position is turned back from picture to jet
      // coordinates, and the tailplane is set half a pixel below the tip and 1.5 px ahead of it.
      sv = 40.0f - f[1].x - 0.5f, u0 = f[1].y - pen.y0 - 1.5f;
    }
    // The same outer limit as for the wing. For the drooping tailplane of G3_PHANTOM2 the tip
    // comes to 2 - 8.5 = -6.5.
    float lo = std::max(-10.3f, sv - m.sdrop);
    // The trailing edge at the root stops at L, so a tailplane set far aft does not run past the
    // nozzles there.
    fill_poly(img, {pen.at(u0, sv), pen.at(u0 + m.ssweep, lo), pen.at(u0 + m.ssweep + c * 0.45f, lo), pen.at(std::min(u0 + c, L), sv + 0.3f),
                    pen.at(std::min(u0 + c, L), sv + 1.2f), pen.at(u0 + 1, sv + 1.2f)},
              [&](int x, int) { return shade(under, 1.0f - 0.02f * (x - 40 + sv)); });
  }

  // 8. nozzles
  {
    // The radius is a share of half the body's remaining depth, with a floor of 1.2 px so that a
    // thin tail still shows an opening.
    float c0 = b.mid(Lb) + m.noz_v, h = std::max(1.2f, (b.top(Lb) - b.bot(Lb)) * 0.5f * m.noz);
    // Counting down draws the far nozzle first. It sits 0.9 px higher and darker, and the near
    // one, 0.4 px lower, covers part of it. A single nozzle gets no offset.
    for (int i = m.nozzles - 1; i >= 0; i--) {
      float off = m.nozzles == 2 ? (i ? 0.9f : -0.4f) : 0;
      float k = i ? 0.65f : 1.0f;
      P a = pen.at(Lb - 1, c0 + off);
      if (m.noz_len > 0) {
        // The box starts 1 px inside the body to close the join and ends 0.1 px short of the drawn
        // length, which keeps the exhaust on the engine row.
        fill_box(img, a.x - h, a.y, a.x + h, a.y + m.noz_len + 0.9f, shade(rgb(90, 84, 76), k));
        paint_line(img, a.x - h + 0.5f, a.y + m.noz_len + 0.5f, a.x + h - 0.5f, a.y + m.noz_len + 0.5f, shade(rgb(40, 34, 30), k));
      } else {
        fill_box(img, a.x - h, a.y + 0.5f, a.x + h, a.y + 1.5f, shade(rgb(40, 36, 32), k));
      }
    }
    if (m.stinger > 0) {
      P a = pen.at(Lb - 1, b.mid(Lb) + 0.5f);
      // The boom may pass the tail row by 2.5 px at most. The 6 px of G4_SU27, starting 3.5 px
      // before the end, just reach that limit.
      fill_box(img, a.x - 0.8f, a.y, a.x + 0.8f, std::min(a.y + m.stinger, tail_row + 2.5f), shade(s.upper, 0.85f));
    }
  }

  // 9. markings
  if (!m.stealth) {
    // A trunk longer than 0.45 of the body moves the marking forward to half length. The test on
    // in matters, since the nacelle types set in_l without having such a trunk.
    float mu = L * (m.in_l > 0.45f && m.in != In::None ? 0.5f : 0.62f);
    // The radius follows the depth of the body at that place, so the marking fits on a thin
    // fuselage, and stops at 2.6 px on a deep one.
    float mr = std::min((b.top(mu) - b.bot(mu)) * 0.36f, 2.6f);
    marking(img, 40 - b.mid(mu) - 0.5f, pen.y0 + mu, mr, r.generation, r.side);
    Poly f = fin_poly(0, 0);
    P fc = {(f[0].x + f[1].x + f[2].x + f[3].x) * 0.25f, (f[0].y + f[1].y + f[2].y + f[3].y) * 0.25f};
    // These sides get a coloured band along the fin's tip, from corner 1 to corner 2. The others
    // get a small marking at the average of the four corners.
    if (r.side == Side::America || r.side == Side::England || r.side == Side::Germany) {
      paint_poly(img, {{f[1].x - 0.5f, f[1].y}, {f[2].x - 0.5f, f[2].y}, {f[2].x + 1.5f, f[2].y}, {f[1].x + 1.5f, f[1].y + 0.5f}}, s.accent);
    } else {
      marking(img, fc.x, fc.y, 1.6f, r.generation, r.side);
    }
  } else {
    paint_poly(img, {pen.at(L * 0.6f, 0.5f), pen.at(L * 0.6f + 2.5f, 0.5f), pen.at(L * 0.6f + 2.5f, -0.5f), pen.at(L * 0.6f, -0.5f)}, shade(s.upper, 0.72f));
  }

  // This comes last because it works on the finished outline, including the parts that were
  // cleared and the markings.
  darken_edges(img, 0.62f);
}

}  // namespace spr
