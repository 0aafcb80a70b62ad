// Helicopters and planes: 80 x 80 profiles, nose up, upper side to the left, the craft's point at
// (40, 40). Here the rows, the biplanes and early monoplanes, the helicopters and the
// science-fiction craft; the monoplanes of generations 2 to 5 are in craft_planes.cpp.
#include <cmath>
#include <cstring>
#include <string>

#include "sprites/craft_parts.h"
#include "sprites/palette.h"
#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

// Hands out one shared table, built on the first call; the reference stays good until the program
// ends. draw_craft walks it to decide which picture slots to fill. The first number of a row is
// the slot of frame 0 and the second the frame count, so {377, 4, ...} fills slots 377 to 380. A
// new row must keep its span clear of its neighbours, or one craft overwrites another.
const std::vector<CraftRow>& craft_rows() {
  // Rows are filled by position, so the field order matters. The key is compared as an exact
  // string in model_for, draw_heli and draw_sf: a misspelt one still compiles, but a plane or
  // helicopter then gets plain defaults and a generation 6 craft gets no shape. Slots between
  // rows, such as 423 to 427, are not touched from here. Helicopter rows carry four frames because
  // the rotor's cycle in draw_heli closes in exactly four.
  static const std::vector<CraftRow> rows = {
      {377, 4, "G4_AH64A", 4, Side::America, true, false, 410},
      {381, 4, "G4_MI24D", 4, Side::Russia, true, false, 428},
      {385, 2, "G1_ALBATROS_II", 1, Side::Germany, false, false, 133},
      {387, 2, "G1_DH2", 1, Side::England, false, false, 100},
      {389, 2, "G1_FOKKER_E3", 1, Side::Germany, false, false, 130},
      {391, 2, "G1_SE5", 1, Side::England, false, false, 101},
      {393, 2, "G1_ALBATROS_V", 1, Side::Germany, false, false, 134},
      {395, 2, "G1_FOKKER_DR1", 1, Side::Germany, false, false, 135},
      {397, 2, "G1_FOKKER_E8", 1, Side::Germany, false, false, 137},
      {399, 2, "G1_SNIPE", 1, Side::England, false, false, 105},
      {401, 2, "G1_FOKKER_D7", 1, Side::Germany, false, false, 136},
      {403, 2, "G1_CAMEL", 1, Side::England, false, false, 104},
      {405, 2, "G1_MORANE_BULLET", 1, Side::France, false, false, 160},
      {407, 2, "G1_NIEUPORT_17", 1, Side::France, false, false, 162},
      {409, 2, "G1_NIEUPORT_BEBE", 1, Side::France, false, false, 161},
      {411, 2, "G1_PFALZ_E1", 1, Side::Germany, false, false, 131},
      {413, 2, "G1_SIEMENS_D1", 1, Side::Germany, false, false, 132},
      {415, 2, "G1_SOPWITH_PUP", 1, Side::England, false, false, 103},
      {417, 2, "G1_SOPWITH_TRIPLANE", 1, Side::England, false, false, 102},
      {419, 2, "G2_A6M2", 2, Side::Japan, false, false, 260},
      {421, 2, "G2_A6M5", 2, Side::Japan, false, false, 261},
      {428, 2, "G2_BF109E4B", 2, Side::Germany, false, false, 211},
      {430, 2, "G2_BF109E", 2, Side::Germany, false, false, 210},
      {432, 2, "G2_BF109F", 2, Side::Germany, false, false, 212},
      {434, 2, "G2_BF109G", 2, Side::Germany, false, false, 213},
      {436, 2, "G2_BF109K", 2, Side::Germany, false, false, 214},
      {438, 2, "G2_BF110C4B", 2, Side::Germany, false, false, 216},
      {440, 2, "G2_BF110C", 2, Side::Germany, false, false, 215},
      {442, 2, "G2_BF110G", 2, Side::Germany, false, false, 217},
      {444, 2, "G2_DO335", 2, Side::Germany, false, false, 222},
      {446, 2, "G2_DO335B", 2, Side::Germany, false, false, 223},
      {448, 2, "G2_F2A", 2, Side::America, false, false, 240},
      {450, 2, "G2_F2G2", 2, Side::America, false, false, 248},
      {452, 2, "G2_F4F4", 2, Side::America, false, false, 242},
      {454, 2, "G2_F4F", 2, Side::America, false, false, 241},
      {456, 2, "G2_F4U1C", 2, Side::America, false, false, 247},
      {458, 2, "G2_F4U", 2, Side::America, false, false, 246},
      {460, 2, "G2_F6F5", 2, Side::America, false, false, 244},
      {462, 2, "G2_F6F", 2, Side::America, false, false, 243},
      {464, 2, "G2_F8F", 2, Side::America, false, false, 245},
      {466, 2, "G2_FW190A", 2, Side::Germany, false, false, 218},
      {468, 2, "G2_FW190D", 2, Side::Germany, false, false, 220},
      {470, 1, "G2_GO229", 2, Side::Germany, false, false, 228},
      {471, 1, "G2_HE162", 2, Side::Germany, false, false, 227},
      {472, 2, "G2_HURRICANE_MK_I", 2, Side::England, false, false, 200},
      {474, 2, "G2_I153", 2, Side::Russia, false, false, 271},
      {476, 2, "G2_I16", 2, Side::Russia, false, false, 270},
      {478, 2, "G2_IL2", 2, Side::Russia, false, false, 283},
      {480, 2, "G2_J7W1", 2, Side::Japan, false, false, 266},
      {482, 2, "G2_JAK1", 2, Side::Russia, false, false, 278},
      {484, 2, "G2_JAK9K", 2, Side::Russia, false, false, 280},
      {486, 2, "G2_JAK9U", 2, Side::Russia, false, false, 279},
      {488, 2, "G2_JU87", 2, Side::Germany, false, false, 230},
      {490, 2, "G2_KI43", 2, Side::Japan, false, false, 262},
      {492, 2, "G2_KI45", 2, Side::Japan, false, false, 265},
      {494, 2, "G2_KI84", 2, Side::Japan, false, false, 264},
      {496, 2, "G2_LA5", 2, Side::Russia, false, false, 274},
      {498, 2, "G2_LA7", 2, Side::Russia, false, false, 275},
      {500, 2, "G2_LAGG3", 2, Side::Russia, false, false, 272},
      {502, 2, "G2_LAGG3IT", 2, Side::Russia, false, false, 273},
      {504, 1, "G2_ME163", 2, Side::Germany, false, false, 229},
      {505, 1, "G2_ME262A1", 2, Side::Germany, false, false, 224},
      {506, 1, "G2_ME262A1U4", 2, Side::Germany, false, false, 225},
      {507, 1, "G2_ME262A2", 2, Side::Germany, false, false, 226},
      {508, 2, "G2_MIG3", 2, Side::Russia, false, false, 276},
      {510, 2, "G2_MIG3U", 2, Side::Russia, false, false, 277},
      {512, 2, "G2_N1K1", 2, Side::Japan, false, false, 263},
      {516, 2, "G2_P39", 2, Side::America, false, false, 249},
      {518, 2, "G2_P40", 2, Side::America, false, false, 251},
      {520, 2, "G2_P47B", 2, Side::America, false, false, 252},
      {522, 2, "G2_P47D", 2, Side::America, false, false, 253},
      {524, 2, "G2_P51", 2, Side::America, false, false, 254},
      {526, 2, "G2_P63", 2, Side::America, false, false, 250},
      {528, 2, "G2_PE2", 2, Side::Russia, false, false, 281},
      {530, 2, "G2_PE3", 2, Side::Russia, false, false, 282},
      {532, 2, "G2_SPITFIRE_MK_IX", 2, Side::England, false, false, 203},
      {534, 2, "G2_SPITFIRE_MK_V", 2, Side::England, false, false, 202},
      {536, 2, "G2_SWORDFISH_MK_II", 2, Side::England, false, false, 206},
      {538, 2, "G2_TA152", 2, Side::Germany, false, false, 221},
      {540, 2, "G2_TBM_3E", 2, Side::America, false, false, 255},
      {542, 2, "G2_TEMPEST", 2, Side::England, false, false, 205},
      {544, 2, "G2_TYPHOON", 2, Side::England, false, false, 204},
      {546, 1, "G3_A7", 3, Side::America, false, false, 305},
      {547, 4, "G3_AH1", 3, Side::America, true, false, 307},
      {551, 1, "G3_F100", 3, Side::America, false, false, 301},
      {552, 1, "G3_F104", 3, Side::Germany, false, false, 320},
      {553, 1, "G3_PHANTOM2", 3, Side::America, false, false, 304},
      {554, 1, "G3_F8", 3, Side::America, false, false, 303},
      {555, 1, "G3_F86", 3, Side::America, false, false, 300},
      {556, 1, "G3_F9F", 3, Side::America, false, false, 302},
      {557, 4, "G3_MI8", 3, Side::Russia, true, false, 318},
      {561, 1, "G3_MIG15", 3, Side::Russia, false, false, 311},
      {562, 1, "G3_MIG17", 3, Side::Russia, false, false, 312},
      {563, 1, "G3_MIG19", 3, Side::Russia, false, false, 313},
      {564, 1, "G3_MIG21", 3, Side::Russia, false, false, 314},
      {565, 1, "G3_MIG9", 3, Side::Russia, false, false, 310},
      {566, 1, "G3_SU17", 3, Side::Russia, false, false, 315},
      {567, 1, "G3_SU21", 3, Side::Russia, false, false, 316},
      {568, 1, "G3_TU28", 3, Side::Russia, false, false, 317},
      {569, 4, "G3_UH1", 3, Side::America, true, false, 306},
      {573, 1, "G4_A10", 4, Side::America, false, false, 406},
      {574, 4, "G4_AH1W", 4, Side::America, true, false, 409},
      {578, 1, "G4_F117", 4, Side::America, false, false, 408},
      {579, 1, "G4_F14A", 4, Side::America, false, false, 400},
      {580, 1, "G4_F14D", 4, Side::America, false, false, 401},
      {581, 1, "G4_F15C", 4, Side::America, false, false, 402},
      {582, 1, "G4_F18", 4, Side::America, false, false, 405},
      {583, 1, "G4_F19", 4, Side::America, false, false, 407},
      {584, 1, "G4_PHANTOM2FG", 4, Side::Germany, false, false, 441},
      {585, 1, "G4_F15", 4, Side::America, false, false, 403},
      {586, 1, "G4_MIG31", 4, Side::Russia, false, false, 424},
      {587, 1, "G4_F16", 4, Side::America, false, false, 404},
      {588, 1, "G4_SU27", 4, Side::Russia, false, false, 427},
      {589, 4, "G4_MI28", 4, Side::Russia, true, false, 429},
      {593, 1, "G4_MIG23", 4, Side::Russia, false, false, 420},
      {594, 1, "G4_MIG25", 4, Side::Russia, false, false, 421},
      {595, 1, "G4_MIG27", 4, Side::Russia, false, false, 422},
      {596, 1, "G4_MIG29", 4, Side::Russia, false, false, 423},
      {597, 1, "G4_MIG29G", 4, Side::Germany, false, false, 440},
      {598, 1, "G4_SU24", 4, Side::Russia, false, false, 425},
      {599, 1, "G4_SU25", 4, Side::Russia, false, false, 426},
      {600, 1, "G4_TORNADO", 4, Side::Germany, false, false, 442},
      {601, 1, "G4_TORNADOADV", 4, Side::England, false, false, 443},
      {602, 4, "G5_AH64D", 5, Side::America, true, false, 502},
      {606, 4, "G5_COMANCHE_GS", 5, Side::America, true, false, 503},
      {610, 1, "G5_F35", 5, Side::America, false, false, 501},
      {611, 1, "G5_F22", 5, Side::America, false, false, 500},
      {612, 1, "G5_EF2000", 5, Side::Germany, false, false, 520},
      {613, 4, "G5_HOKUM", 5, Side::Russia, true, false, 516},
      {617, 1, "G5_MIG35", 5, Side::Russia, false, false, 510},
      {618, 1, "G5_SU25T", 5, Side::Russia, false, false, 515},
      {619, 1, "G5_SU32", 5, Side::Russia, false, false, 511},
      {620, 1, "G5_SU33", 5, Side::Russia, false, false, 512},
      {621, 1, "G5_SU37", 5, Side::Russia, false, false, 513},
      {622, 1, "G5_SU47", 5, Side::Russia, false, false, 514},
      {623, 4, "G5_TIGER", 5, Side::Germany, true, false, 521},
      {627, 1, "G6_AWING", 6, Side::Sf1, false, true, 602},
      {632, 1, "G6_BWING", 6, Side::Sf1, false, true, 603},
      {633, 1, "G6_EWING", 6, Side::Sf1, false, true, 605},
      {634, 1, "G6_FIRESPRAY", 6, Side::Sf3, false, true, 621},
      {635, 1, "G6_GUNBOAT", 6, Side::Sf2, false, true, 614},
      {637, 1, "G6_TIE_ADVANCED", 6, Side::Sf2, false, true, 615},
      {638, 1, "G6_TIE_BOMBER", 6, Side::Sf2, false, false, 613},
      {639, 1, "G6_TIE_DEFENDER", 6, Side::Sf2, false, true, 616},
      {640, 1, "G6_TIE_FIGHTER", 6, Side::Sf2, false, false, 610},
      {641, 1, "G6_TIE_FIGHTER_M1", 6, Side::Sf2, false, false, 611},
      {642, 1, "G6_TIE_INTER", 6, Side::Sf2, false, false, 612},
      {643, 1, "G6_TIE_SCIMITAR", 6, Side::Sf2, false, true, 617},
      {644, 1, "G6_XWING", 6, Side::Sf1, false, true, 600},
      {645, 1, "G6_YT1300", 6, Side::Sf3, false, true, 620},
      {646, 1, "G6_YWING", 6, Side::Sf1, false, true, 601},
      {647, 1, "G6_Z95", 6, Side::Sf1, false, true, 604},
  };
  return rows;
}

namespace {

// Generation 1 and the two later biplanes; the monoplanes are drawn in craft_planes.cpp.
enum class Fam { Biplane, Triplane, Monoplane1, Prop };

// The recipe for one profile: model_for fills it and draw_plane reads it, while draw_heli builds
// its own and uses little more than the body outline. Units are mixed. Fractions follow L or D,
// but span, wing_v2, sweep, fin_h, stab_span and ch are pixels and keep their size when model_for
// enlarges the body.
struct Model {
  Fam fam = Fam::Prop;
  // In pixels, before the enlargement at the end of model_for.
  float L = 54, D = 9;     // fuselage length and depth
  // draw_craft_frame turns this into the picture row of the nose, so a larger value moves the
  // whole craft toward the top of the frame.
  float cg = 0.42f;        // the craft's point, as a fraction of the length from the nose
  // The half-depth at the very tip as a share of the full half-depth; half_depth widens from here
  // to 1 over nose_len.
  float blunt = 0.5f;      // nose bluntness: 0.05 needle .. 0.95 radial cowl
  float nose_len = 0.16f;  // length of the nose taper, fraction of L
  // The first is a fraction of L, the second a fraction of D. tail_start must stay below 1,
  // because half_depth divides by what is left behind it.
  float tail_start = 0.5f, tail_h = 0.28f;  // rear taper start and tail depth (fractions)
  // wing: root leading edge and chord (fractions), height (-1 belly .. 1 top), visible span, sweep
  float wu = 0.3f, wc = 0.22f, wv = -0.55f, span = 9, sweep = 1, taper = 0.65f;
  // For Monoplane1 this is also a switch: above zero the wing stands on struts over the body, at
  // zero it sits on the shoulder and is braced by wires. For a triplane it is measured from the
  // middle wing, not from the top line.
  float wing_v2 = 0;       // biplanes: upper wing height above the top line
  // tail
  float fin_h = 8, fin_c = 0.17f, fin_sweep = 3, stab_span = 5;
  // canopy
  float cu = 0.33f, cl = 0.17f, ch = 3.2f;
  // A closed cockpit goes through canopy and an open one through pilot_head; bubble matters only
  // to the closed kind, where it drops the fairing behind the glass. rear_gunner works with
  // either.
  bool open_cockpit = false, bubble = false, rear_gunner = false;
  // engines and gear
  bool radial = false, fixed_gear = false, spinner = true;
  // An upper bound only: draw_plane shortens it to the room left in the panel.
  float prop_r = 11;
  int blades = 3;
  bool pusher = false;
  // One gives a single thick strut at 45% of the chord; other values give a pair at 20% and 80%.
  int struts = 2;           // interplane struts seen on the near side
  bool axle_wing = false;   // a small lifting fairing over the wheel axle
  bool comma_rudder = false;
  // Starts as the hash of the key. It seeds the body's camouflage noise, and draw_plane also
  // passes it to scheme_for, so changing it alters the pattern as well as the choice of scheme.
  uint32_t variant = 0;
};

// 32-bit FNV-1a. The result depends on the key's bytes alone, so a craft gets the same differences
// and camouflage on each run, and renaming a key changes them. The string must be non-null and
// zero-terminated.
uint32_t key_hash(const char* s) {
  uint32_t h = 2166136261u;
  // The cast to uint8_t keeps a byte above 127 from being sign-extended into the upper bits where
  // char is signed. The multiplication is meant to wrap, which is well defined for unsigned
  // values.
  for (; *s; s++) h = (h ^ uint8_t(*s)) * 16777619u;
  return h;
}

// Builds the recipe in layers, and the order is the logic: generation defaults, small seeded
// differences, overrides by key, then one enlargement. Later lines win, so a model's own line must
// follow the group line it refines. Helicopters and generation 6 craft do not come through here,
// nor do the rows draws_monoplane accepts.
Model model_for(const CraftRow& r) {
  const std::string k = r.key;
  Model m;
  m.variant = key_hash(r.key);
  // Seeded from the hash before an override can replace variant, so G1_FOKKER_DR1 setting it to 1
  // does not affect the numbers drawn below.
  Rng rng(m.variant);
  // Family defaults by generation.
  if (r.generation == 1) {
    // Biplane is the generation's default; the monoplanes and triplanes switch family further down
    // and inherit what they do not override, such as the two-bladed propeller and the fixed gear.
    m.fam = Fam::Biplane;
    m.L = 46, m.D = 8, m.blunt = 0.75f, m.nose_len = 0.08f, m.tail_start = 0.35f, m.tail_h = 0.15f;
    m.wu = 0.2f, m.wc = 0.23f, m.wv = -0.7f, m.wing_v2 = 5, m.span = 6, m.sweep = 0, m.taper = 1;
    m.fin_h = 7, m.fin_c = 0.14f, m.fin_sweep = 2, m.cu = 0.33f, m.open_cockpit = true, m.fixed_gear = true;
    m.prop_r = 12, m.blades = 2, m.spinner = false, m.radial = true;
  } else {
    m.fam = Fam::Prop;
    m.L = 54, m.D = 9, m.blunt = 0.45f, m.nose_len = 0.2f;
  }
  // Small per-model differences so no two models look alike.
  m.L += rng.range(-1.5f, 1.5f);
  // The three draws come from one sequence, so adding or reordering one changes the look of other
  // models. An override below that assigns L, D or cu replaces the difference outright: G1_SE5
  // fixes L and D and keeps only its shifted cockpit.
  m.D += rng.range(-0.4f, 0.4f);
  m.cu += rng.range(-0.02f, 0.02f);

  // Generation 1.
  if (k == "G1_DH2") m.pusher = true, m.L = 30, m.D = 8, m.cu = 0.2f, m.wu = 0.35f, m.cg = 0.5f, m.blunt = 0.6f;
  // The comma binds more loosely than assignment, so the whole chain belongs to the if. The same
  // holds for the long override lines below; a semicolon in the middle of one would make the rest
  // apply to the other models too.
  if (k == "G1_FOKKER_E3" || k == "G1_PFALZ_E1" || k == "G1_MORANE_BULLET")
    m.fam = Fam::Monoplane1, m.wv = 0.6f, m.wing_v2 = 0, m.span = 8, m.wc = 0.24f, m.comma_rudder = true, m.fin_h = 8;
  if (k == "G1_MORANE_BULLET") m.spinner = true, m.blunt = 0.9f, m.D = 10.5f, m.L = 39;
  // A wv above 1 puts the planform's root over the top line, level with the raised wing: D becomes
  // 9.375, so 1.6 times the half-depth gives 7.5 pixels above the axis.
  if (k == "G1_FOKKER_E8") m.fam = Fam::Monoplane1, m.wing_v2 = 6.5f, m.wv = 1.6f, m.span = 8, m.wc = 0.22f, m.L = 41, m.D = 7.5f;
  // The shared triplane values must come before the two lines that refine them, or L and wc would
  // be set back to the common ones.
  if (k == "G1_FOKKER_DR1" || k == "G1_SOPWITH_TRIPLANE") m.fam = Fam::Triplane, m.L = 42, m.wing_v2 = 4.0f, m.wc = 0.19f;
  if (k == "G1_FOKKER_DR1") m.fin_h = 6, m.variant = 1, m.wc = 0.25f, m.L = 38, m.struts = 1, m.axle_wing = true, m.D = 8.5f, m.wu = 0.15f;  // the red one
  if (k == "G1_SOPWITH_TRIPLANE") m.wc = 0.16f, m.D = 7.5f, m.L = 45, m.fin_h = 8;
  // the pilot sits behind a triplane's wing stack
  if (m.fam == Fam::Triplane) m.cu = m.wu + m.wc + 0.01f;
  if (k == "G1_PFALZ_E1") m.L = 42, m.blunt = 0.9f;
  if (k == "G1_FOKKER_E3") m.L = 50;
  if (k == "G1_ALBATROS_II" || k == "G1_ALBATROS_V") m.blunt = 0.45f, m.spinner = true, m.radial = false, m.D = 9, m.tail_h = 0.12f;
  if (k == "G1_ALBATROS_II") m.L = 50;
  if (k == "G1_ALBATROS_V") m.L = 48, m.fin_h = 6;
  if (k == "G1_FOKKER_D7") m.blunt = 0.55f, m.radial = false, m.L = 47, m.wing_v2 = 5.5f, m.wc = 0.25f;
  if (k == "G1_SE5") m.radial = false, m.blunt = 0.85f, m.L = 46, m.D = 10;
  if (k == "G1_SNIPE") m.L = 45, m.D = 9, m.wing_v2 = 5.5f;
  if (k == "G1_CAMEL") m.L = 42, m.D = 10, m.cu = 0.3f, m.wing_v2 = 4;
  if (k == "G1_SOPWITH_PUP") m.L = 42, m.D = 7.5f, m.wing_v2 = 4.5f;
  // A sweep above 1 does more than slant the planform: draw_plane takes it as the mark of a narrow
  // lower wing and cuts that section to 60% of the chord.
  if (k == "G1_NIEUPORT_17" || k == "G1_NIEUPORT_BEBE" || k == "G1_SIEMENS_D1") m.wc = 0.25f, m.span = 4, m.sweep = 2, m.wing_v2 = 5;
  if (k == "G1_NIEUPORT_BEBE") m.L = 38, m.D = 8;
  if (k == "G1_NIEUPORT_17") m.L = 40, m.D = 8.5f;
  if (k == "G1_SIEMENS_D1") m.spinner = true, m.blunt = 0.9f, m.blades = 4, m.L = 44, m.D = 8.4f, m.fin_h = 8.5f, m.wu = 0.24f;

  // Generation 2 biplanes (the monoplanes have their own file).
  if (k == "G2_I153") m.radial = true, m.blunt = 0.9f, m.nose_len = 0.1f, m.fam = Fam::Biplane, m.L = 44, m.D = 10, m.wing_v2 = 4,
                      m.wc = 0.22f, m.span = 6, m.sweep = 0, m.taper = 1, m.wv = -0.7f, m.fixed_gear = true;
  // Generation 2 starts from the Prop defaults, so a biplane here has to name its wing stack, open
  // cockpit and gear itself instead of inheriting them from the generation 1 block.
  if (k == "G2_SWORDFISH_MK_II") m.fam = Fam::Biplane, m.L = 56, m.D = 10, m.blunt = 0.9f, m.nose_len = 0.08f, m.tail_start = 0.35f, m.tail_h = 0.18f,
                                 m.wu = 0.18f, m.wc = 0.26f, m.wv = -0.7f, m.wing_v2 = 6, m.span = 6, m.sweep = 0, m.taper = 1, m.open_cockpit = true,
                                 m.rear_gunner = true, m.fixed_gear = true, m.blades = 3, m.prop_r = 13, m.fin_h = 9, m.cu = 0.32f;
  // Chunkier than life, so the shapes read at a glance on a busy screen.
  m.D *= 1.25f;
  // Comes after the overrides, so the sizes written above are the unscaled ones. G1_SE5 goes from
  // 46 by 10 to 52.9 by 12.5. Wing and fin chords grow with L, being fractions of it.
  m.L *= r.generation == 1 ? 1.15f : 1.07f, m.prop_r *= 1.1f;
  return m;
}

// A triplane's middle wing, above the top line.
constexpr float kMiddleWing = 2.6f;

// Drawing frame: profile coordinates (u from the nose along the body, v up from its axis).
// The craft screen shows only columns 25 to 50: the profile keeps within v = kPanelTop above
// the point's column and kPanelBelly below it. `lift` raises the body's axis above the point
// where the wings and gear need more room below than above.
constexpr float kPanelTop = 14.4f, kPanelBelly = -10.4f;
// The picture together with the mapping from body coordinates to pixels. Up on the craft is left
// in the picture, so x falls as v rises, while u runs down the rows from nose to tail.
struct Pen {
  Image img{80, 80};
  // Has no default. It must be set before at() is used: draw_craft_frame does so for the planes
  // and draw_heli for itself, while draw_sf works in plain picture coordinates and does not need
  // it.
  float y0;
  float lift = 0;
  // With lift 0 the panel limits land at x = 40 - 14.4 = 25.6 and x = 40 + 10.4 = 50.4. Shaders
  // that turn a pixel back into v must subtract the same lift.
  P at(float u, float v) const { return {40.0f - v - lift, y0 + u}; }
};

float half_depth(const Model& m, float u) {
  float t = u / m.L, h;
  // The max keeps a u ahead of the nose out of the square root's negative range; such a point gets
  // the depth of the tip.
  if (t < m.nose_len) h = m.blunt + (1 - m.blunt) * std::sqrt(std::max(0.0f, t / m.nose_len));
  else if (t < m.tail_start) h = 1;
  else h = 1 - (1 - m.tail_h) * (t - m.tail_start) / (1 - m.tail_start);
  return h * m.D * 0.5f;
}
// Tail booms rise: the top line stays level while the belly comes up.
float centre_line(const Model& m, float u) {
  float h = half_depth(m, u);
  // In the rear half, three quarters of the lost half-depth moves the axis up, so the top line
  // sinks by only a quarter of it. At the tail of G1_SE5 the axis rises by (6.25 - 0.94) * 0.75 =
  // 3.98, which puts the top at 4.92 and the belly at 3.05.
  return (u / m.L > 0.5f) ? (m.D * 0.5f - h) * 0.75f : 0.0f;
}

// Colours the body by height: belly paint low down, upper paint or camouflage above. The returned
// function holds m and pen by reference, so both must outlive it, and a later change of lift would
// shift the bands. The scheme and seed are copied.
Shader body_shader(const Model& m, const Scheme& s, const Pen& pen, uint32_t seed) {
  return [&m, s, &pen, seed](int x, int y) {
    // The inverse of Pen::at, taken at the pixel's centre.
    float v = 40.0f - (x + 0.5f) - pen.lift;
    float u = (y + 0.5f) - pen.y0;
    // Heights are measured from the curved axis, so the paint line follows the rising tail; u is
    // held within the body because edge pixels can fall just outside it.
    float c = centre_line(m, std::clamp(u, 0.0f, m.L));
    float rel = (v - c) / std::max(1.0f, m.D * 0.5f);  // -1 belly .. 1 top
    uint32_t base = s.upper;
    // The split lies a little under the axis. Camouflage noise is looked at only above it, so the
    // belly stays one colour, and a camo_scale of 0 turns the pattern off.
    if (rel < -0.15f) base = s.lower;
    else if (s.camo_scale > 0 && noise2(x * s.camo_scale * 1.3f, y * s.camo_scale * 1.3f, seed) > 0.52f) base = s.camo;
    // Works out as 0.94 + 0.15 * rel: 0.79 at the belly and 1.09 at the top, or 1.17 with the
    // catch light.
    float k = 0.82f + 0.3f * std::clamp(rel, -1.0f, 1.0f) * 0.5f + 0.12f;
    if (rel > 0.55f) k += 0.08f;  // catch light along the spine
    return shade(base, k);
  };
}

// Walks the top line from u0 to u1 and comes back along the belly, which gives one closed outline
// of 58 points. A negative u1 stands for the full length.
Poly body_poly(const Model& m, const Pen& pen, float u0 = 0, float u1 = -1) {
  if (u1 < 0) u1 = m.L;
  Poly p;
  const int n = 28;
  for (int i = 0; i <= n; i++) {
    float u = u0 + (u1 - u0) * i / n;
    p.push_back(pen.at(u, centre_line(m, u) + half_depth(m, u)));
  }
  // Must run backwards: starting again from the nose would make the outline cross itself.
  for (int i = n; i >= 0; i--) {
    float u = u0 + (u1 - u0) * i / n;
    p.push_back(pen.at(u, centre_line(m, u) - half_depth(m, u)));
  }
  return p;
}

// These two give the real upper and lower edges, and wings, fins, canopies and gear are attached
// through them. Using half_depth alone would miss the raised axis behind the middle.
float top_at(const Model& m, float u) { return centre_line(m, u) + half_depth(m, u); }
float bot_at(const Model& m, float u) { return centre_line(m, u) - half_depth(m, u); }

// A wing seen from a little below: the planform runs toward the belly side.
void planform(Pen& pen, float u_le, float chord, float v_root, float span, float sweep, float taper, uint32_t c) {
  // the craft panel shows only x 25-50 of the picture: keep the tip within it
  const float low = kPanelBelly - pen.lift;
  // A wing reaching past the panel is cut, not squeezed: span, sweep and taper shrink together so
  // that both edges keep their slant. From v = -5 with span 9 and no lift, 5.4 pixels fit, so k =
  // 0.6; sweep 1 becomes 0.6 and taper 0.65 becomes 1 - 0.35 * 0.6 = 0.79. A root already under
  // the limit gives k = 0 and a wing without span.
  if (v_root - span < low) {
    float k = std::max(0.0f, (v_root - low) / span);
    span *= k, sweep *= k, taper = 1 - (1 - taper) * k;
  }
  Poly p = {pen.at(u_le, v_root), pen.at(u_le + sweep, v_root - span), pen.at(u_le + sweep + chord * taper, v_root - span),
            pen.at(u_le + chord, v_root)};
  P root = pen.at(u_le, v_root);
  // Loses 2.5% of brightness per pixel from the root toward the tip.
  fill_poly(pen.img, p, [&](int x, int) { return shade(c, 1.0f - 0.025f * (x - root.x)); });
}

// The wing's own section where it meets the body.
void airfoil(Pen& pen, float u_le, float chord, float v, uint32_t c, float thick = 1.4f) {
  P a = pen.at(u_le + chord * 0.5f, v);
  // A long ellipse whose left half, the wing's upper surface, is lit and whose right half is in
  // shade.
  fill_ellipse(pen.img, a.x, a.y, thick, chord * 0.5f, [&](int x, int) { return shade(c, x < a.x ? 1.1f : 0.85f); });
}

// Frame 0 shows the blades standing still and other frames a blur, so two frames are enough for
// the flicker. The radius is taken as given: the caller has to limit it to the panel.
void propeller(Pen& pen, float u, float v, float r, int blades, int frame, bool spinner, uint32_t spinner_c) {
  P c = pen.at(u, v);
  const uint32_t blade = rgb(60, 50, 40), tip = rgb(220, 190, 40);
  if (frame == 0) {
    // blades caught edge-on across the nose
    float len = r * (blades == 2 ? 1.0f : 0.9f);
    stroke(pen.img, c.x - len, c.y - 0.5f, c.x + len, c.y - 0.5f, blade, 2.0f);
    put(pen.img, int(c.x - len), int(c.y - 1), tip);
    put(pen.img, int(c.x + len - 1), int(c.y - 1), tip);
    // With three or more blades a shorter, lighter stroke one pixel ahead suggests a blade
    // pointing toward the viewer.
    if (blades >= 3) stroke(pen.img, c.x - len * 0.5f, c.y - 1.5f, c.x + len * 0.5f, c.y - 1.5f, shade(blade, 1.3f), 1);
  } else {
    // a spinning blur: a thin dithered disc
    for (int x = int(c.x - r); x <= int(c.x + r); x++)
      for (int y = int(c.y - 2); y <= int(c.y); y++)
        if (ordered_keep(x, y, 0.45f)) put(pen.img, x, y, rgb(150, 150, 140));
    stroke(pen.img, c.x - 2, c.y - 1, c.x + 2, c.y - 1, blade, 1);
  }
  // Comes last so that the cone covers the hub in both kinds of frame.
  if (spinner) fill_ellipse(pen.img, c.x, c.y + 0.5f, 2.2f, 2.5f, shade(spinner_c, 1.0f));
}

// A fixed wheel on its leg, the tyre's foot on the panel's lower edge.
void wheel(Pen& pen, float u, float v_attach) {
  const float r = 2.2f;
  // The lift cancels out here: the hub lands at x = 40 + 10.4 - 2.2 = 48.2 and the tyre's foot at
  // 50.4, however high the body was raised. Only the leg grows longer.
  P a = pen.at(u, v_attach), b = pen.at(u, kPanelBelly - pen.lift + r);
  stroke(pen.img, a.x, a.y, b.x, b.y, rgb(50, 50, 50), 1);
  stroke(pen.img, a.x, a.y - 2.5f, b.x, b.y, rgb(50, 50, 50), 1);  // the V of the undercarriage
  fill_ellipse(pen.img, b.x, b.y, r, r, rgb(30, 30, 30));
  put(pen.img, int(b.x), int(b.y), rgb(140, 140, 140));
}

// Builds the glass as an arch of 13 points standing on the top line. Its foot is sunk below that
// line so no gap shows between glass and spine. h must not be zero, since the shading divides by
// it.
void canopy(Pen& pen, const Model& m, float u, float len, float h, bool framed) {
  const uint32_t glass = rgb(120, 170, 200);
  Poly p;
  float base = top_at(m, u + len * 0.5f) - 0.8f;
  for (int i = 0; i <= 12; i++) {
    float t = float(i) / 12;
    float bump = std::sin(t * 3.14159f);
    // Without a bubble the arch does not fall back to the spine: its rear half is held up to 1 -
    // 0.5 * 0.6 = 0.7 at the end, which makes a step into the fairing.
    if (!m.bubble && t > 0.5f) bump = std::max(bump, 1.0f - (t - 0.5f) * 0.6f);
    // The power fattens the arch. Its base must not be negative, or pow returns NaN; 3.14159 lies
    // just under pi, so the sine at t = 1 is still a tiny positive number.
    p.push_back(pen.at(u + len * t, base + h * std::pow(bump, 0.7f)));
  }
  p.push_back(pen.at(u + len, base - 1));
  p.push_back(pen.at(u, base - 1));
  fill_poly(pen.img, p, [&](int x, int y) {
    float v = 40.0f - x - pen.lift;
    float k = 0.75f + 0.35f * std::clamp((v - base) / h, 0.0f, 1.0f);
    // A bright diagonal on every seventh step reads as a reflection in the glass.
    return ((y + x) % 7 == 0) ? rgb(230, 240, 250) : shade(glass, k);
  });
  if (framed)
    for (float f : {0.35f, 0.7f}) {
      P a = pen.at(u + len * f, base), b = pen.at(u + len * f, base + h);
      paint_line(pen.img, a.x, a.y, b.x, b.y, rgb(60, 64, 60));
    }
}

// Sits on the top line at u, so it follows the body's shape; the goggles are one pixel nearer the
// nose, which makes the pilot look forward.
void pilot_head(Pen& pen, const Model& m, float u) {
  P c = pen.at(u, top_at(m, u) + 1.2f);
  fill_ellipse(pen.img, c.x, c.y, 1.8f, 1.8f, rgb(96, 64, 40));
  put(pen.img, int(c.x), int(c.y) - 1, rgb(180, 200, 210));  // goggles
}

// Paints back to front: wing planforms and stabiliser, body, fin, wing sections, cockpit,
// markings, gear, outline, propeller. Nothing is sorted later, so the order of these blocks
// decides what hides what. pen.y0 must be set by the caller, while the lift is worked out here.
void draw_plane(Pen& pen, const Model& m, const CraftRow& r, int frame) {
  Scheme s = scheme_for(r.generation, r.side, m.variant);
  const float L = m.L;
  uint32_t under = shade(s.lower, 0.85f);
  // The top wing is the highest part: raise the body as far as it leaves room, for the gear.
  {
    const float u = m.wu * L + m.wc * L * 0.5f;
    const float up = top_at(m, u) + (m.fam == Fam::Triplane ? kMiddleWing : 0.0f) + std::max(m.wing_v2, 0.0f) + 1.4f;
    // Must be settled before the first drawing call, because Pen::at and the body shader both read
    // it. For G1_FOKKER_DR1 the highest point is 5.31 + 2.6 + 4 + 1.4 = 13.31, leaving a lift of
    // 1.09. A low wing stack would leave more, but 1.5 is the limit.
    pen.lift = std::clamp(kPanelTop - up, 0.0f, 1.5f);
  }
  // The blades swing equally far up and down, so the tighter side decides. With a lift of 1.5
  // there is room for 12.3 above and 11.3 below, and a wish of 13.2 becomes 11.3.
  const float prop_r = std::min({m.prop_r, kPanelTop - pen.lift - 0.6f, pen.lift - kPanelBelly - 0.6f});

  // Far side first: the planform of the near wing, stabiliser, second fin.
  float wu = m.wu * L, wc = m.wc * L;
  float wv = m.wv * m.D * 0.5f;
  if (m.fam == Fam::Triplane) {
    // The root hangs 1.5 under the belly and just 2.5 pixels of span are shown, so the lowest wing
    // does not crowd the gear.
    planform(pen, wu - 1, wc, bot_at(m, wu) - 1.5f, 2.5f, m.sweep, m.taper, under);  // the lowest wing, barely
  } else if (m.fam == Fam::Biplane) {
    planform(pen, wu - 1, wc, bot_at(m, wu), m.span, m.sweep, m.taper, under);
  } else {
    // m.span counts what shows below the belly. The root is at wv, behind the body, so the stretch
    // from there down to the belly has to be added, and the body then covers it.
    planform(pen, wu, wc, wv, m.span + m.D * 0.5f + wv, m.sweep, m.taper, under);
  }
  {
    float su = L * (1 - m.fin_c) + 1;
    planform(pen, su, L * m.fin_c * 0.9f, centre_line(m, L), m.stab_span, 1, 0.6f, under);
  }
  // Cuts the fin to the room over the tail. G2_SWORDFISH_MK_II asks for 9, but with its lift of
  // 0.75 and a top line at about 5.14 only about 8.5 are left.
  const float fin_h = std::min(m.fin_h, kPanelTop - pen.lift - top_at(m, L * (1 - m.fin_c * 0.5f)));
  // du slides the fin along the body and k sets its brightness.
  auto fin = [&](float du, float k) {
    Model mm = m;
    mm.fin_h = fin_h;
    // Shadows the outer m with a copy holding the shortened height, so each m.fin_h inside this
    // lambda is the limited one. The code outside it still reads the original.
    const Model& m = mm;
    float root = L * m.fin_c;
    float top = top_at(m, L - root * 0.5f) - 0.5f;
    // The two limits keep the fin in shape for large sweeps: the tip's front edge stays ahead of
    // the last 30% of the root, and its rear edge does not pass the rudder by more than the root
    // does.
    float tip_le = std::min(L - root + m.fin_sweep * 1.3f, L - root * 0.3f);
    float tip_te = std::min(L + 1.0f, tip_le + root * 0.55f);
    // 40 - lift - x is the pixel's height v, so the fin darkens by 1.2% per pixel above its root.
    const Shader paint = [&](int x, int) { return shade(s.upper, k * (1.05f - 0.012f * (40 - pen.lift - x - top))); };
    if (m.comma_rudder) {
      // no fixed fin: a round, all-moving rudder hung on the tail post
      P c = pen.at(L - root * 0.1f + du, top + m.fin_h * 0.5f);
      fill_ellipse(pen.img, c.x, c.y, m.fin_h * 0.5f, root * 0.5f, paint);
      // A small wedge joins the round rudder to the body; without it the ellipse would touch the
      // tail at little more than a point. The return then skips the fixed fin and its hinge line.
      fill_poly(pen.img, {pen.at(L - root * 0.55f + du, top), pen.at(L - root * 0.5f + du, top + m.fin_h * 0.5f), pen.at(L + du, top + 1), pen.at(L + du, top - 1.5f)}, paint);
      return;
    }
    Poly p = {pen.at(L - root + du, top), pen.at(tip_le + du, top + m.fin_h), pen.at(tip_te + du, top + m.fin_h),
              pen.at(L + 1 + du, top + m.fin_h * 0.3f), pen.at(L + 1 + du, top)};
    fill_poly(pen.img, p, paint);
    // rudder hinge line
    P h0 = pen.at(L - root * 0.3f + du, top + 1), h1 = pen.at(tip_te - root * 0.15f + du, top + m.fin_h - 0.5f);
    paint_line(pen.img, h0.x, h0.y, h1.x, h1.y, shade(s.upper, k * 0.75f));
  };
  // Body.
  fill_poly(pen.img, body_poly(m, pen), body_shader(m, s, pen, m.variant));
  fin(0, 1.0f);
  // Wing sections on the near side.
  if (m.fam == Fam::Biplane || m.fam == Fam::Triplane) {
    const bool tri = m.fam == Fam::Triplane;
    float top = top_at(m, wu + wc * 0.5f);
    // a triplane's three wings stand apart: the middle one on short struts over the top line,
    // the lowest under the belly
    float middle = top + kMiddleWing;
    // The upper wing is counted from the middle wing on a triplane and from the body on a biplane;
    // the lift calculation above adds up the same parts, so the two must be changed together.
    float upper = (tri ? middle : top) + m.wing_v2;
    float uw = wu - 2;  // top wing a little ahead (stagger)
    const uint32_t strut = rgb(70, 56, 40);
    const uint32_t wing_c = tri ? shade(s.upper, 0.72f) : shade(s.upper, 1.0f);
    airfoil(pen, uw, wc * 1.05f, upper, wing_c, tri ? 1.0f : 1.3f);
    // A triplane's lowest section hangs clear of the belly, while a biplane's is set slightly into
    // it.
    float lower = bot_at(m, wu + wc * 0.5f) + (tri ? -1.5f : 0.6f);
    // The narrow 60% chord is for models with a sweep above 1. The interplane struts below use the
    // same test, so their feet land on the shortened wing.
    airfoil(pen, wu, wc * (m.sweep > 1 ? 0.6f : 0.95f), lower, tri ? wing_c : shade(s.lower, 0.95f), tri ? 1.0f : 1.2f);
    if (tri) {
      airfoil(pen, wu - 1, wc, middle, wing_c, 1.0f);
      for (float f : {0.25f, 0.75f}) {  // its short struts to the top longerons
        P a = pen.at(wu - 1 + wc * f, middle), b = pen.at(wu - 1 + wc * f, top - 0.5f);
        stroke(pen.img, a.x, a.y, b.x, b.y, strut, 1);
      }
    }
    // interplane struts: the Dr.I's single I-strut runs through all three wings
    const std::vector<float> at = m.struts == 1 ? std::vector<float>{0.45f} : std::vector<float>{0.2f, 0.8f};
    for (float f : at) {
      P a = pen.at(uw + wc * f, upper - 1), b = pen.at(wu + wc * f * (m.sweep > 1 ? 0.6f : 1.0f), lower + 0.5f);
      stroke(pen.img, a.x, a.y, b.x, b.y, strut, m.struts == 1 ? 1.5f : 1.0f);
    }
  } else if (m.fam == Fam::Monoplane1) {
    // Raised on struts when wing_v2 is positive, otherwise sunk half a pixel into the shoulder.
    float v = m.wing_v2 > 0 ? top_at(m, wu) + m.wing_v2 : top_at(m, wu) - 0.5f;
    airfoil(pen, wu, wc, v, shade(s.upper, 1.0f), 1.2f);
    // bracing wires to a pylon
    P py = pen.at(wu + wc * 0.4f, top_at(m, wu) + m.wing_v2 + 4);
    P w0 = pen.at(wu + 1, v), w1 = pen.at(wu + wc - 1, v);
    // Comparing a float with 0 is fine here, since the value is an assigned constant and not a
    // computed one. A shoulder wing gets two wires from a point 4 pixels over the body; a raised
    // wing gets two struts down to the body instead.
    if (m.wing_v2 == 0) {
      stroke(pen.img, py.x, py.y, w0.x, w0.y, rgb(80, 80, 80), 1);
      stroke(pen.img, py.x, py.y, w1.x, w1.y, rgb(80, 80, 80), 1);
    } else {
      P b = pen.at(wu + wc * 0.4f, top_at(m, wu));
      stroke(pen.img, w0.x, w0.y, b.x, b.y, rgb(70, 56, 40), 1);
      stroke(pen.img, w1.x, w1.y, b.x, b.y, rgb(70, 56, 40), 1);
    }
  }

  // Black cowling of the Soviet radials.
  if (r.generation == 2 && r.side == Side::Russia && m.radial) paint_poly(pen.img, {pen.at(-2, 8), pen.at(2, 8), pen.at(2, -8), pen.at(-2, -8)}, rgb(40, 44, 40));

  // Cockpit.
  if (m.open_cockpit) {
    float u = m.cu * L;
    // The pusher's engine is behind the pilot, so the cockpit moves to a fixed 5 pixels from the
    // nose and cu is ignored.
    if (m.pusher) u = 5;
    P a = pen.at(u, top_at(m, u));
    fill_box(pen.img, a.x, a.y - 1, a.x + 1.2f, a.y + 4, rgb(40, 30, 24));
    pilot_head(pen, m, u + 1.5f);
    if (m.rear_gunner) pilot_head(pen, m, u + 9);
    P w = pen.at(u - 2, top_at(m, u) + 1);  // windscreen
    fill_box(pen.img, w.x - 1.5f, w.y, w.x + 0.5f, w.y + 1, rgb(170, 200, 210));
  } else {
    canopy(pen, m, m.cu * L, m.cl * L, m.ch, !m.bubble);
    // The gunner's glass starts one pixel inside the pilot's, so the two read as one greenhouse;
    // it is lower and keeps its frames.
    if (m.rear_gunner) canopy(pen, m, m.cu * L + m.cl * L - 1, L * 0.1f, m.ch * 0.8f, true);
  }

  // Engine details.
  if (m.radial) {
    P a = pen.at(0.5f, 0);
    // Stops half a pixel short of the body's edge on both sides, so the dark engine face keeps a
    // rim of cowling around it.
    fill_box(pen.img, a.x - half_depth(m, 1) + 0.5f, a.y - 0.5f, a.x + half_depth(m, 1) - 0.5f, a.y + 1.5f, shade(s.accent == s.upper ? s.upper : rgb(60, 60, 56), 0.6f));
    for (int i = 0; i < 3; i++) {
      P e = pen.at(L * 0.12f + 1.5f * i, -m.D * 0.15f);
      put(pen.img, int(e.x), int(e.y), rgb(40, 36, 32));
    }
  } else {
    // Four stubs two pixels apart, each a dark pixel with a lighter one on its upper side to make
    // it stand out.
    for (int i = 0; i < 4; i++) {  // exhaust stubs of an inline engine
      P e = pen.at(L * 0.06f + 2.0f * i, top_at(m, L * 0.1f) - 2.5f);
      put(pen.img, int(e.x), int(e.y), rgb(30, 28, 26));
      put(pen.img, int(e.x) - 1, int(e.y), rgb(70, 60, 50));
    }
  }

  // Markings.
  float mu = L * 0.68f;
  // The body is already tapering at this point, so the roundel is limited to 85% of the half-depth
  // and to 3.2 pixels. On G1_SE5 the half-depth is about 3.55 there, giving a radius of about 3.
  float mr = std::min(half_depth(m, mu) * 0.85f, 3.2f);
  marking(pen.img, 40 - pen.lift - centre_line(m, mu), pen.y0 + mu, mr, r.generation, r.side);
  {
    float root = L * m.fin_c;
    float top = top_at(m, L - root * 0.5f);
    P a = pen.at(L - root * 0.45f, top + m.fin_h - 0.5f), b = pen.at(L + 1, top + 0.5f);
    // German craft of generation 1 carry a full marking on the fin, where the others get a tail
    // flash stretched between its top and its foot.
    if (r.side == Side::Germany && r.generation == 1) marking(pen.img, (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 1, 2.2f, 1, r.side);
    else tail_flash(pen.img, a.x, a.y, b.x, b.y, r.generation, r.side);
  }
  {
    // marking on the wing planform too, where it shows
    P w = pen.at(wu + m.sweep * 0.6f + wc * 0.5f, bot_at(m, wu) - m.span * 0.55f);
    const float wr = std::min(2.4f, wc * 0.25f);
    // Three conditions: the spot must lie on painted wing, the span must be at least 8, and the
    // disc must end before x = 50.4. The biplanes, with spans up to 6, drop out at the second.
    // G1_MORANE_BULLET drops out at the third, as its disc would reach 49.46 + 2.4 = 51.86.
    if (opaque(pen.img, int(w.x), int(w.y)) && m.span >= 8 && w.x + wr < 40 - kPanelBelly) marking(pen.img, w.x, w.y, wr, r.generation, r.side);
  }

  // Gear.
  if (m.fixed_gear) {
    float u = L * 0.2f;
    wheel(pen, u, bot_at(m, u));
    if (m.axle_wing) {
      // At the height of the wheel hub, written with the wheel's radius of 2.2 from wheel(); a
      // change there has to be repeated here.
      P a = pen.at(u, kPanelBelly - pen.lift + 2.2f);
      fill_ellipse(pen.img, a.x, a.y + 1, 1.1f, 3.2f, shade(s.upper, 0.85f));
    }
    P t = pen.at(L - 1, bot_at(m, L - 1));
    stroke(pen.img, t.x, t.y, t.x + 2, t.y + 1, rgb(50, 50, 50), 1);
  }

  // The outline is taken from what has been painted so far, so parts drawn later, like the blur,
  // stay without a dark rim.
  darken_edges(pen.img, 0.6f);

  // Propellers last so the blur lies over the outline.
  uint32_t spin = shade(s.accent, 0.9f);
  if (m.pusher) {
    // The propeller turns behind the short body and between the booms, so it sits at 55% of the
    // length and has no spinner.
    propeller(pen, L * 0.55f, 0, prop_r, m.blades, frame, false, spin);
    // tail booms of the pusher
    P a = pen.at(L * 0.5f, 2), b = pen.at(L + 12, 1.5f), c = pen.at(L * 0.5f, -2), d = pen.at(L + 12, -1);
    stroke(pen.img, a.x, a.y, b.x, b.y, rgb(110, 96, 70), 1);
    stroke(pen.img, c.x, c.y, d.x, d.y, rgb(110, 96, 70), 1);
    P f = pen.at(L + 12, 0);
    fill_poly(pen.img, {{f.x - 6, f.y - 3}, {f.x + 1, f.y - 5}, {f.x + 1, f.y + 1}, {f.x - 6, f.y + 1}}, shade(s.upper, 0.95f));
    tail_flash(pen.img, f.x - 6, f.y - 3, f.x + 1, f.y + 1, 1, r.side);
    // The booms and the tail on them were added after the first outline and need their own, a
    // weaker one. The return keeps the nose propeller below from being drawn as well.
    darken_edges(pen.img, 0.8f);
    return;
  }
  propeller(pen, -1, 0, prop_r, m.blades, frame, m.spinner, spin);
}

// Helicopters: cabin, boom, tail rotor; the main rotor's disc seen edge-on on the upper side.
void draw_heli(Pen& pen, const CraftRow& r, int frame) {
  // Works with lift 0 throughout, so a height v is simply x = 40 - v. The paint is chosen first,
  // then the proportions, then the parts from back to front, with the rotors after the outline.
  const std::string k = r.key;
  const Scheme s0 = scheme_for(r.generation, r.side, 0);
  Scheme s = s0;
  // Setting camo equal to upper makes the noise invisible whatever camo_scale scheme_for returned.
  // The lines for single craft follow these side-wide ones and so override them.
  if (r.side == Side::America) s.upper = rgb(76, 84, 62), s.lower = rgb(70, 78, 58), s.camo = s.upper;
  if (r.side == Side::Russia) s.upper = rgb(110, 120, 78), s.lower = rgb(120, 128, 110), s.camo = rgb(84, 92, 58), s.camo_scale = 0.1f;
  if (r.side == Side::Germany) s.upper = rgb(70, 84, 70), s.lower = rgb(70, 84, 70), s.camo = rgb(48, 56, 48), s.camo_scale = 0.1f;
  // the Marines' grey Cobra, the black Ka-50, the dark stealthy Comanche, the Hind's sand and green
  if (k == "G4_AH1W") s.upper = s.camo = rgb(92, 98, 96), s.lower = rgb(104, 110, 108), s.camo_scale = 0;
  if (k == "G5_HOKUM") s.upper = s.camo = rgb(46, 48, 50), s.lower = rgb(56, 58, 60), s.camo_scale = 0;
  if (k == "G5_COMANCHE_GS") s.upper = s.camo = rgb(58, 62, 60), s.lower = rgb(52, 56, 54), s.camo_scale = 0;
  if (k == "G4_MI24D") s.upper = rgb(150, 132, 92), s.camo = rgb(84, 96, 62), s.lower = rgb(130, 150, 170), s.camo_scale = 0.11f;
  Model m;
  m.variant = key_hash(r.key);
  // Only the outline fields matter here; wings, fin and propeller of Model are not used for
  // helicopters. The cabin is shaped by the same half_depth as the planes.
  m.L = 34, m.D = 12, m.blunt = 0.5f, m.nose_len = 0.3f, m.tail_start = 0.35f, m.tail_h = 0.35f;
  float boom = 26, mast = 0.45f, rotor = 30, tail_r = 6;
  int blades = 2;
  bool tandem = false, wheels = false, coax = false, fenestron = false, stub = false, mast_sight = false;
  float canopy_len = 0.35f;
  if (k == "G3_UH1") m.L = 32, m.D = 13, m.blunt = 0.7f, boom = 26, canopy_len = 0.3f;
  // G4_AH1W takes this line and then refines it on the next one, so the two must stay in this
  // order.
  if (k == "G3_AH1" || k == "G4_AH1W") m.L = 36, m.D = 8.5f, m.blunt = 0.4f, tandem = true, stub = true, boom = 24;
  if (k == "G4_AH1W") m.D = 9.5f, blades = 2, m.L = 38;
  if (k == "G4_AH64A" || k == "G5_AH64D") m.L = 34, m.D = 10, m.blunt = 0.35f, tandem = true, wheels = true, stub = true, blades = 4, boom = 27, rotor = 28;
  if (k == "G5_AH64D") mast_sight = true;
  if (k == "G4_MI24D") m.L = 45, m.D = 12.5f, m.blunt = 0.35f, tandem = true, wheels = true, stub = true, blades = 5, boom = 22, rotor = 32;
  if (k == "G3_MI8") m.L = 44, m.D = 14, m.blunt = 0.8f, wheels = true, blades = 5, boom = 20, rotor = 33, canopy_len = 0.2f;
  if (k == "G4_MI28") m.L = 40, m.D = 10, m.blunt = 0.2f, tandem = true, wheels = true, stub = true, blades = 5, boom = 20, rotor = 33;
  if (k == "G5_COMANCHE_GS") m.L = 38, m.D = 9, m.blunt = 0.15f, tandem = true, fenestron = true, blades = 5, boom = 22;
  if (k == "G5_HOKUM") m.L = 36, m.D = 11, m.blunt = 0.3f, coax = true, stub = true, wheels = true, blades = 3, boom = 22;
  if (k == "G5_TIGER") m.L = 35, m.D = 9, m.blunt = 0.3f, tandem = true, stub = true, blades = 4, boom = 22;
  // Only the depth is scaled, unlike in model_for: cabin and boom together must still fit the 80
  // rows.
  m.D *= 1.3f;  // chunkier than life, to read at a glance
  const float total = m.L + boom;
  // Puts the mast on row 40. The longest machine, G4_MI24D, has 45 + 22 = 67 pixels, so its nose
  // is at row 9.85 and its tail ends at 76.85. The limit below would only act for a total above
  // about 82.
  pen.y0 = 40 - total * mast;
  // keep the whole machine inside the frame
  if (pen.y0 < 3) pen.y0 = 3;

  // tail boom
  float bt = m.D * 0.5f - 1.5f;
  // Starts at 60% of the cabin's length, well inside it, and is drawn before the cabin, which then
  // hides the joint. It narrows from 5 pixels to 2.5.
  Poly b = {pen.at(m.L * 0.6f, bt), pen.at(total, bt - 1.5f), pen.at(total, bt - 4.0f), pen.at(m.L * 0.6f, bt - 6.5f)};
  fill_poly(pen.img, b, [&](int x, int) { return shade(s.upper, 1.0f - 0.05f * (x - (40 - bt))); });
  // tail fin and stabiliser
  Poly f = {pen.at(total - 6, bt - 1), pen.at(total - 2, bt + 6), pen.at(total + 1, bt + 6), pen.at(total + 1, bt - 4)};
  if (!coax) fill_poly(pen.img, f, shade(s.upper, 0.9f));
  else fill_poly(pen.img, {pen.at(total - 6, bt - 1), pen.at(total - 2, bt + 4), pen.at(total + 1, bt + 4), pen.at(total + 1, bt - 6), pen.at(total - 2, bt - 7)}, shade(s.upper, 0.9f));
  planform(pen, total - 9, 5, bt - 3, 4, 1, 0.7f, shade(s.lower, 0.8f));
  // cabin
  fill_poly(pen.img, body_poly(m, pen), body_shader(m, s, pen, m.variant));
  // glazing
  const uint32_t glass = rgb(110, 160, 190);
  if (tandem) {
    for (int i = 0; i < 2; i++) {
      // Two panes at 12% and 34% of the cabin; the rear one stands a pixel higher, which gives the
      // stepped look of tandem seats.
      float u = m.L * (0.12f + 0.22f * i);
      P a = pen.at(u, top_at(m, u + 3));
      fill_poly(pen.img, {{a.x + 1, a.y}, {a.x - 2.5f - i, a.y + 2}, {a.x - 2.5f - i, a.y + 7}, {a.x + 1, a.y + 7}}, shade(glass, 1.0f - 0.1f * i));
    }
  } else {
    Poly g = {pen.at(1.5f, half_depth(m, 2) - 1), pen.at(m.L * canopy_len, m.D * 0.5f - 0.5f), pen.at(m.L * canopy_len, -m.D * 0.1f), pen.at(2.5f, -m.D * 0.2f)};
    fill_poly(pen.img, g, glass);
  }
  if (k == "G3_MI8" || k == "G3_UH1") {  // cabin windows / door
    for (int i = 0; i < 3; i++) {
      P w = pen.at(m.L * (0.42f + 0.14f * i), 1);
      fill_box(pen.img, w.x - 1, w.y, w.x + 1, w.y + 2.5f, shade(glass, 0.8f));
    }
  }
  // engine housing and mast
  float mu = total * mast - 0.0f;
  // Derived from y0 and not from the mast fraction, so the hub stays on row 40 even if y0 had been
  // limited.
  mu = 40 - pen.y0;  // the rotor turns about the craft's point
  P e = pen.at(mu - 6, m.D * 0.5f);
  fill_poly(pen.img, {{e.x + 0.5f, e.y}, {e.x - 3, e.y + 2}, {e.x - 3, e.y + 12}, {e.x + 0.5f, e.y + 14}}, shade(s.upper, 1.1f));
  put(pen.img, int(e.x) - 2, int(e.y) + 11, rgb(30, 30, 30));
  // stub wings with stores
  if (stub) {
    P w = pen.at(m.L * 0.55f, 0);
    fill_box(pen.img, w.x - 1, w.y - 3, w.x + 4, w.y + 3, shade(s.lower, 0.8f));
    // The store hangs under the stub wing and is longer than the wing is wide, so both its ends
    // show.
    fill_ellipse(pen.img, w.x + 5, w.y, 1.6f, 5, rgb(70, 74, 66));
    put(pen.img, int(w.x + 5), int(w.y - 4), rgb(200, 200, 200));
  }
  // nose sensor / gun
  if (tandem) {
    P g = pen.at(m.L * 0.12f, -m.D * 0.5f);
    fill_ellipse(pen.img, g.x + 1, g.y, 1.6f, 1.6f, rgb(40, 40, 40));
    stroke(pen.img, g.x + 1, g.y, g.x + 1.5f, g.y - 5, rgb(40, 40, 40), 1);
  }
  marking(pen.img, 40 - 0.5f, pen.y0 + m.L * 0.75f, std::min(2.6f, m.D * 0.25f), r.generation, r.side);
  // skids or wheels, at the belly (x 46-49)
  if (wheels) {
    // The axle column is fixed at 47.5 for both wheels and only the leg starts at the belly, so
    // machines of different depth stand on the same line.
    for (float u : {m.L * 0.3f, m.L * 0.75f}) {
      P a = pen.at(u, -m.D * 0.5f + 1);
      stroke(pen.img, a.x, a.y, 47.5f, a.y, rgb(50, 50, 50), 1);
      fill_ellipse(pen.img, 47.5f, a.y, 1.6f, 1.8f, rgb(30, 30, 30));
    }
  } else {
    P a = pen.at(m.L * 0.2f, 0), c = pen.at(m.L * 0.85f, 0);
    stroke(pen.img, 48, a.y - 2, 48, c.y + 1, rgb(60, 60, 56), 1.6f);
    // The skid's legs start one pixel inside the belly so that no gap opens at the joint.
    for (float y : {a.y + 2, c.y - 3}) stroke(pen.img, 40 + m.D * 0.5f - 1, y, 48, y, rgb(60, 60, 56), 1);
  }
  darken_edges(pen.img, 0.6f);

  // rotor mast and blades: each blade's tip swings along the axis as it turns
  float vr = m.D * 0.5f + 4;
  // Four pixels above the cabin roof. On the coaxial G5_HOKUM the hub is at x = 28.85 and the
  // second rotor 3 further left at 25.85, still inside the panel.
  P hub = pen.at(mu, vr);
  stroke(pen.img, hub.x, hub.y, hub.x + 3, hub.y, rgb(50, 50, 50), 1.4f);
  const uint32_t blade = rgb(44, 44, 46);
  for (int layer = 0; layer < (coax ? 2 : 1); layer++) {
    // Each layer also gets a thin dithered column beside its blades. It fills only pixels that are
    // still empty, so it does not speckle the mast or the engine housing.
    float x = hub.x - layer * 3.0f;
    // One frame turns the rotor by a quarter of the blade spacing, so four frames loop without a
    // jump: with 4 blades that is 22.5 degrees a frame and 90 after four. The second coaxial rotor
    // starts half a frame later and turns the other way.
    float phase = (frame + (layer ? 0.5f : 0)) * 3.14159f / 2 / blades * (layer ? -1 : 1);
    for (int i = 0; i < blades; i++) {
      float a = phase + i * 2 * 3.14159f / blades;
      // Seen edge-on, a blade's length is the cosine of its angle, so it shrinks to nothing when
      // it points at the viewer. The sign of the sine tells the near half from the far half and
      // selects the darker or lighter shade.
      float tip = std::cos(a) * rotor;
      float y1 = std::clamp(hub.y + tip, 1.0f, 78.0f);
      stroke(pen.img, x, hub.y, x, y1, std::sin(a) > 0 ? blade : shade(blade, 1.5f), 1);
    }
    // faint swept disc
    for (int y = int(hub.y - rotor); y <= int(hub.y + rotor); y++)
      if (y > 0 && y < 79 && ordered_keep(int(x) + 1, y, 0.25f) && !opaque(pen.img, int(x) + 1, y)) put(pen.img, int(x) + 1, y, rgb(130, 130, 130));
    fill_box(pen.img, x - 0.5f, hub.y - 1.5f, x + 1.5f, hub.y + 1.5f, rgb(70, 70, 70));
  }
  if (mast_sight) fill_ellipse(pen.img, hub.x - 2.5f, hub.y, 1.8f, 2.5f, shade(s.upper, 0.9f));
  // tail rotor
  P tr = pen.at(total - 2, bt + 1);
  if (fenestron) {
    fill_ellipse(pen.img, tr.x + 1, tr.y - 1, 2.5f, 2.5f, rgb(30, 30, 30));
    // The stroke tips to one side on even frames and to the other on odd ones, which is enough to
    // show turning inside so small a ring.
    stroke(pen.img, tr.x - 0.5f + frame % 2, tr.y - 3, tr.x + 2.5f - frame % 2, tr.y + 1, rgb(120, 120, 120), 1);
  } else if (!coax) {
    // Moves by 45 degrees a frame. The two crossed strokes look the same after 90, so the picture
    // repeats every second frame and fits the four-frame loop.
    float a = frame * 3.14159f / 4;
    for (int i = 0; i < 2; i++) {
      float aa = a + i * 3.14159f / 2;
      stroke(pen.img, tr.x - std::cos(aa) * tail_r, tr.y - std::sin(aa) * tail_r, tr.x + std::cos(aa) * tail_r, tr.y + std::sin(aa) * tail_r, rgb(50, 50, 50), 1);
    }
    fill_ellipse(pen.img, tr.x, tr.y, 1.2f, 1.2f, rgb(90, 90, 90));
  }
}

// ---- science-fiction craft: each its own shape, all within columns 25 to 50 (the craft
// screen's window), the far-side pods and wings drawn in close where they would reach past it

void sf_glow(Image& img, float cx, float cy, float rx, float ry) {
  // The wide orange ellipse must come first; the pale core at 60% of its size lies on top.
  fill_ellipse(img, cx, cy, rx, ry, rgb(255, 120, 60));
  fill_ellipse(img, cx, cy, rx * 0.6f, ry * 0.6f, rgb(255, 220, 170));
}

Shader metal(uint32_t c, float cx, float k = 0.02f) {
  // cx is the column where the brightness is 1.1, usually the craft's left edge, and k the loss
  // per column to the right of it. Every fourth column is a touch darker, which reads as plating.
  // The captures are copies, so the shader can be passed on freely.
  return [c, cx, k](int x, int) { return shade(c, 1.1f - k * (x - cx) - 0.02f * float((x & 3) == 0)); };
}

// Fills the outline in the frame colour and lays a smaller copy in the panel colour over it, so
// the frame is what remains uncovered. The outline needs at least one point.
void tie_panel(Image& img, const Poly& p, uint32_t frame_c, uint32_t panel_c) {
  fill_poly(img, p, frame_c);
  // inner panel
  float cx = 0, cy = 0;
  // The average of the corners, not the centre of the area. For a lopsided outline the inner panel
  // therefore leans toward the side with more corners, and the frame varies in width.
  for (const P& q : p) cx += q.x, cy += q.y;
  cx /= p.size(), cy /= p.size();
  Poly in;
  for (const P& q : p) in.push_back({cx + (q.x - cx) * 0.82f, cy + (q.y - cy) * 0.86f});
  // Lines on both diagonals, four pixels apart, form the lattice. Testing the remainder against 0
  // also works when x - y is negative.
  fill_poly(img, in, [&](int x, int y) { return ((x - y) % 4 == 0 || (x + y) % 4 == 0) ? shade(panel_c, 1.35f) : panel_c; });
}

// Each branch is a finished drawing in picture coordinates, so pen.y0 and lift play no part.
// Shapes are laid from the far side to the near one and the outline is added once at the end.
// There is no frame argument, because each generation 6 row has a single picture. A key without a
// branch leaves the image empty.
void draw_sf(Pen& pen, const CraftRow& r) {
  const std::string k = r.key;
  Image& img = pen.img;
  const Scheme s = scheme_for(6, r.side, 0);
  const uint32_t red_c = rgb(190, 60, 40), dark = rgb(40, 42, 48), glass = rgb(70, 90, 110);
  const uint32_t tie_frame = rgb(120, 126, 140), tie_panel_c = rgb(36, 38, 50);
  if (k == "G6_XWING") {
    // S-foils open: the far pair behind the body, the near pair in front
    auto foil = [&](float dir, float k2) {
      fill_poly(img, {{40, 44}, {40 - dir * 9, 50}, {40 - dir * 9, 62}, {40, 60}}, shade(s.upper, k2));
      paint_poly(img, {{40 - dir * 4, 47}, {40 - dir * 6.5f, 48}, {40 - dir * 6.5f, 58}, {40 - dir * 4, 57}}, shade(red_c, k2));
      float ex = 40 - dir * 9;
      fill_box(img, ex - 2, 38, ex + 2, 64, shade(s.lower, k2));   // engine
      stroke(img, ex, 16, ex, 38, shade(rgb(150, 150, 150), k2), 1);  // wingtip laser
      sf_glow(img, ex, 64, 1.8f, 1.2f);
    };
    foil(-1, 0.75f);
    fill_poly(img, {{39, 6}, {41, 6}, {45, 30}, {46, 66}, {34, 66}, {35, 30}}, metal(s.upper, 34));
    fill_poly(img, {{36, 30}, {39, 24}, {39, 38}, {35.5f, 38}}, glass);
    paint_poly(img, {{36, 12}, {44, 12}, {44, 16}, {36, 16}}, red_c);
    fill_ellipse(img, 35, 45, 2.2f, 3, rgb(220, 200, 80));  // droid dome
    foil(1, 1.0f);
    paint_poly(img, {{37, 66}, {43, 66}, {43, 62}, {37, 62}}, dark);
    sf_glow(img, 40, 67, 3, 1.2f);
  } else if (k == "G6_Z95") {
    // the older fighter: a stubby body under a bubble canopy, straight wings, twin engines
    const uint32_t body = rgb(206, 196, 166), blue_c = rgb(60, 90, 150);
    // Must precede the fuselage, which covers its root; the near wing is drawn after the body for
    // the opposite reason.
    fill_poly(img, {{40, 44}, {49, 46}, {50, 56}, {40, 58}}, shade(body, 0.8f));  // far wing
    fill_poly(img, {{39, 12}, {41, 12}, {46, 32}, {46, 66}, {34, 66}, {34, 32}}, metal(body, 34));
    fill_ellipse(img, 35.5f, 32, 3.2f, 6, glass);
    fill_ellipse(img, 35, 30, 1.2f, 2, rgb(200, 220, 230));
    paint_poly(img, {{34, 20}, {46, 20}, {46, 23}, {34, 23}}, blue_c);
    fill_poly(img, {{40, 46}, {30, 48}, {30, 58}, {40, 58}}, metal(body, 30));       // near wing
    paint_poly(img, {{30, 50}, {40, 50}, {40, 52}, {30, 52}}, blue_c);
    for (float x : {30.5f, 49.5f}) stroke(img, x, 48, x, 30, rgb(150, 150, 150), 1);  // wingtip guns
    fill_box(img, 35, 60, 39, 68, shade(body, 0.7f));
    fill_box(img, 41, 60, 45, 68, shade(body, 0.6f));
    sf_glow(img, 37, 68, 2, 1.2f);
    sf_glow(img, 43, 68, 2, 1.2f);
  } else if (k == "G6_YWING") {
    fill_box(img, 44, 30, 50, 72, shade(s.lower, 0.8f));  // far nacelle
    sf_glow(img, 47, 72, 2.5f, 1.2f);
    fill_poly(img, {{37, 8}, {43, 8}, {45, 20}, {45, 34}, {35, 34}, {35, 20}}, metal(s.upper, 35));
    paint_poly(img, {{35, 14}, {45, 14}, {45, 17}, {35, 17}}, rgb(200, 170, 60));
    fill_poly(img, {{36, 16}, {39, 14}, {39, 24}, {36, 24}}, glass);
    fill_box(img, 38, 34, 42, 52, rgb(120, 116, 110));  // open spine
    // Six slanted ribs, from row 36 to row 51, stand for the uncovered machinery between cabin and
    // engines.
    for (int y = 36; y < 52; y += 3) stroke(img, 38, y, 42, y + 1, dark, 1);
    fill_box(img, 30, 28, 36, 72, metal(s.upper, 30));  // near nacelle
    paint_poly(img, {{30, 28}, {36, 28}, {36, 34}, {30, 34}}, red_c);
    sf_glow(img, 33, 72, 2.8f, 1.3f);
    stroke(img, 37, 18, 37, 6, rgb(160, 160, 160), 1);
  } else if (k == "G6_AWING") {
    fill_poly(img, {{40, 10}, {49, 52}, {47, 66}, {32, 66}, {30, 52}}, metal(s.upper, 30, 0.015f));
    paint_poly(img, {{30, 40}, {49, 40}, {49, 48}, {30, 48}}, red_c);
    fill_poly(img, {{37, 30}, {40, 22}, {43, 30}, {43, 38}, {37, 38}}, glass);
    fill_box(img, 28, 46, 33, 68, shade(s.lower, 1.0f));
    fill_box(img, 46, 46, 50.5f, 68, shade(s.lower, 0.8f));
    sf_glow(img, 30.5f, 68, 2, 1.3f);
    sf_glow(img, 48.3f, 68, 1.8f, 1.3f);
  } else if (k == "G6_BWING") {
    fill_poly(img, {{34, 58}, {46, 58}, {46, 74}, {34, 74}}, shade(s.lower, 0.9f));
    // Laid over the engine block, so that block shows only as a shoulder on both sides of the
    // foil.
    fill_poly(img, {{37, 6}, {43, 6}, {43, 76}, {37, 76}}, metal(s.upper, 37));  // the long main foil
    fill_poly(img, {{32, 30}, {37, 28}, {37, 48}, {32, 46}}, shade(s.upper, 1.05f));
    fill_poly(img, {{28, 24}, {34, 22}, {34, 30}, {28, 32}}, metal(rgb(180, 176, 168), 28));  // cockpit pod
    fill_box(img, 29, 24, 31, 30, glass);
    paint_poly(img, {{37, 50}, {43, 50}, {43, 54}, {37, 54}}, red_c);
    for (float x : {36.0f, 44.0f}) stroke(img, x, 60, x, 70, dark, 1);
    sf_glow(img, 40, 75, 3, 1.3f);
  } else if (k == "G6_EWING") {
    fill_poly(img, {{44, 40}, {50, 50}, {50, 66}, {44, 64}}, shade(s.lower, 0.75f));
    fill_poly(img, {{39, 6}, {41, 6}, {44, 28}, {44, 68}, {36, 68}, {36, 28}}, metal(s.upper, 36));
    fill_poly(img, {{36, 30}, {30, 40}, {30, 66}, {36, 64}}, shade(s.upper, 0.95f));
    paint_poly(img, {{36, 10}, {44, 10}, {44, 13}, {36, 13}}, red_c);
    fill_poly(img, {{36.5f, 26}, {39, 20}, {39, 34}, {36.5f, 34}}, glass);
    for (float x : {30.5f, 49.5f}) stroke(img, x, 40, x, 24, rgb(160, 160, 160), 1);
    sf_glow(img, 40, 68, 3, 1.3f);
  } else if (k == "G6_TIE_FIGHTER" || k == "G6_TIE_FIGHTER_M1") {
    bool m1 = k == "G6_TIE_FIGHTER_M1";
    Poly hex = {{40, 14}, {51, 24}, {51, 56}, {40, 66}, {29, 56}, {29, 24}};
    // Two pixels shorter at both ends and one narrower on each side than the plain panel, so the
    // two craft differ in outline as well as in the marked strut.
    if (m1) hex = {{40, 16}, {50, 24}, {50, 56}, {40, 64}, {30, 56}, {30, 24}};
    tie_panel(img, hex, tie_frame, tie_panel_c);
    fill_ellipse(img, 40, 40, 5.5f, 5.5f, metal(rgb(150, 156, 170), 35, 0.03f));  // the ball, through the strut
    fill_ellipse(img, 40, 38, 3, 3, rgb(40, 50, 60));
    for (int i = 0; i < 8; i++) {
      // Eight points, 45 degrees apart, form the ring of the round window.
      float a = i * 3.14159f / 4;
      put(img, int(40 + std::cos(a) * 2.2f), int(38 + std::sin(a) * 2.2f), rgb(150, 156, 170));
    }
    if (m1) stroke(img, 40, 44, 40, 58, rgb(200, 190, 80), 1);  // the M1's marked strut
  } else if (k == "G6_TIE_INTER") {
    Poly dag = {{40, 10}, {47, 28}, {47, 52}, {40, 70}, {33, 52}, {33, 28}};
    tie_panel(img, dag, tie_frame, tie_panel_c);
    fill_poly(img, {{33, 28}, {40, 10}, {36, 30}}, rgb(170, 176, 190));
    fill_ellipse(img, 40, 40, 5, 5, metal(rgb(150, 156, 170), 35, 0.03f));
    fill_ellipse(img, 40, 38, 2.6f, 2.6f, rgb(40, 50, 60));
  } else if (k == "G6_TIE_ADVANCED") {
    Poly bent = {{40, 16}, {50, 26}, {50, 54}, {40, 64}, {36, 56}, {36, 24}};
    tie_panel(img, bent, tie_frame, tie_panel_c);
    fill_poly(img, {{28, 32}, {36, 28}, {40, 36}, {40, 50}, {36, 54}, {28, 50}}, metal(rgb(140, 146, 160), 28));
    fill_ellipse(img, 33, 36, 3, 3, rgb(40, 50, 60));
    sf_glow(img, 32, 51, 3, 1.2f);
  } else if (k == "G6_TIE_BOMBER") {
    // The panel goes first and both pods overlap its edges, one on each side of the middle column.
    tie_panel(img, {{40, 18}, {48, 26}, {48, 54}, {40, 62}, {34, 54}, {34, 26}}, tie_frame, tie_panel_c);
    fill_poly(img, {{27, 18}, {33, 16}, {35, 20}, {35, 44}, {27, 44}}, metal(rgb(150, 156, 170), 27));  // cockpit pod
    fill_ellipse(img, 30, 21, 2.5f, 3, rgb(40, 50, 60));
    fill_poly(img, {{42.5f, 28}, {49.5f, 28}, {50.5f, 36}, {50.5f, 66}, {42.5f, 66}}, metal(rgb(130, 136, 150), 42));  // ordnance pod
    for (int y = 40; y < 64; y += 5) stroke(img, 43.5f, y, 49.5f, y, dark, 1);
  } else if (k == "G6_TIE_DEFENDER") {
    fill_poly(img, {{40, 22}, {46, 30}, {46, 58}, {40, 62}}, shade(tie_panel_c, 1.2f));  // the lower wing, edge on
    fill_poly(img, {{40, 22}, {28, 32}, {26, 56}, {40, 62}}, tie_frame);
    // A smaller panel inside the plate drawn just before, so the plate remains visible as a broad
    // frame around it.
    tie_panel(img, {{40, 26}, {30, 34}, {29, 54}, {40, 58}}, tie_frame, tie_panel_c);
    fill_poly(img, {{37, 30}, {43, 30}, {45, 40}, {43, 64}, {37, 64}, {35, 40}}, metal(rgb(150, 156, 170), 35));
    fill_ellipse(img, 40, 36, 3, 3.5f, rgb(40, 50, 60));
    sf_glow(img, 40, 64, 3, 1.2f);
    for (float x : {29.0f, 46.0f}) stroke(img, x, 30, x, 18, rgb(150, 150, 150), 1);
  } else if (k == "G6_TIE_SCIMITAR") {
    fill_poly(img, {{40, 12}, {46, 26}, {50.5f, 60}, {40, 54}, {29.5f, 60}, {34, 26}}, tie_frame);
    tie_panel(img, {{40, 18}, {44, 28}, {47, 54}, {40, 50}, {33, 54}, {36, 28}}, tie_frame, tie_panel_c);
    fill_poly(img, {{36, 24}, {44, 24}, {45, 60}, {35, 60}}, metal(rgb(150, 156, 170), 35));
    fill_ellipse(img, 40, 30, 3, 3.5f, rgb(40, 50, 60));
    sf_glow(img, 40, 61, 3.5f, 1.3f);
  } else if (k == "G6_GUNBOAT") {
    fill_poly(img, {{44, 34}, {50.5f, 30}, {50.5f, 52}, {44, 56}}, shade(s.upper, 0.7f));
    fill_poly(img, {{40, 8}, {45, 18}, {45, 64}, {35, 64}, {35, 18}}, metal(s.upper, 35));
    fill_poly(img, {{36, 34}, {28, 30}, {28, 52}, {36, 56}}, shade(s.upper, 1.0f));
    fill_box(img, 27, 24, 31, 58, rgb(70, 74, 86));
    fill_box(img, 47.5f, 24, 50.5f, 58, rgb(56, 60, 70));
    fill_poly(img, {{37, 18}, {40, 12}, {43, 18}, {43, 24}, {37, 24}}, glass);
    for (float x : {29.0f, 49.0f}) stroke(img, x, 24, x, 14, rgb(150, 150, 150), 1);
    sf_glow(img, 38, 64, 2, 1.2f);
    sf_glow(img, 42, 64, 2, 1.2f);
  } else if (k == "G6_YT1300") {
    // the saucer edge-on, with its mandibles forward and the cockpit tube on the upper side
    fill_poly(img, {{36, 2}, {39, 2}, {39, 14}, {36, 14}}, metal(rgb(182, 180, 170), 36));  // mandibles
    fill_poly(img, {{41, 4}, {44, 4}, {44, 14}, {41, 14}}, metal(rgb(182, 180, 170), 41));
    const uint32_t hull = rgb(182, 180, 170);
    // Radii of 9 and 32 make it cover columns 31 to 49 and rows 10 to 74. It is drawn after the
    // mandibles, so it hides their rear ends and they seem to grow out of the hull.
    fill_ellipse(img, 40, 42, 9, 32, metal(hull, 31, 0.02f));
    fill_poly(img, {{31, 40}, {49, 40}, {48, 46}, {32, 46}}, shade(hull, 0.85f));  // the rim band
    // Five seams, at rows 20, 31, 42, 53 and 64; they come after the rim band, so the middle one
    // crosses it.
    for (int y = 20; y < 68; y += 11) paint_line(img, 33, float(y), 47, float(y), shade(hull, 0.78f));
    fill_box(img, 36, 24, 39, 30, shade(hull, 0.7f));  // hull plates and vents
    fill_box(img, 42, 54, 45, 62, shade(hull, 0.72f));
    fill_ellipse(img, 40, 42, 3, 3, shade(hull, 0.6f));  // gun turret well
    fill_poly(img, {{31, 24}, {27, 20}, {27, 14}, {31, 12}, {33, 22}}, metal(hull, 27));  // cockpit tube
    fill_box(img, 27.5f, 13, 30, 17, glass);
    fill_box(img, 38, 72, 42, 75, rgb(140, 190, 255));  // sublight glow
    paint_poly(img, {{31, 54}, {34, 54}, {34, 62}, {31, 62}}, rgb(170, 90, 40));
  } else if (k == "G6_FIRESPRAY") {
    fill_poly(img, {{34, 10}, {45, 10}, {48.5f, 30}, {50.2f, 50}, {46, 70}, {33, 70}, {28, 50}, {30, 30}}, metal(rgb(110, 120, 90), 28, 0.015f));
    paint_poly(img, {{28, 42}, {50.2f, 42}, {50.2f, 50}, {28, 50}}, rgb(170, 90, 40));
    fill_poly(img, {{36, 12}, {44, 12}, {44, 22}, {36, 22}}, shade(glass, 1.1f));
    fill_poly(img, {{26, 46}, {29, 44}, {29, 66}, {26, 62}}, rgb(130, 120, 100));
    fill_poly(img, {{50.8f, 46}, {49, 44}, {49, 66}, {50.8f, 62}}, rgb(100, 92, 76));
    sf_glow(img, 36, 70, 2, 1.2f);
    sf_glow(img, 44, 70, 2, 1.2f);
  }
  // One outline over the complete picture. Unlike the propellers and rotors of the other craft,
  // the engine glows are included in it.
  darken_edges(img, 0.55f);
}

}  // namespace

// Picks the painter for one row and one frame, and the order of the tests matters: generation 6
// comes first, then the helicopter flag, then draws_monoplane. What remains is a biplane, a
// triplane or an early monoplane and goes through model_for. The frame number is not checked here.
Image draw_craft_frame(const CraftRow& r, int frame) {
  Pen pen;
  if (r.generation == 6) draw_sf(pen, r);
  else if (r.heli) draw_heli(pen, r, frame);
  else if (draws_monoplane(r)) draw_monoplane(pen.img, r, frame);
  else {
    Model m = model_for(r);
    // Places the craft's point on row 40. G1_DH2 is 34.5 long with cg 0.5, so its nose is at row
    // 22.75.
    pen.y0 = 40 - m.L * m.cg;
    draw_plane(pen, m, r, frame);
  }
  // Paints a frame two pixels wide around the picture, over whatever was drawn there, so shielded
  // craft have columns and rows 2 to 77 for themselves. It follows the painter, and with it the
  // edge darkening, so the border keeps its exact colour up to the call of clean.
  if (r.shield)
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 80; x++)
        if (x < 2 || y < 2 || x > 77 || y > 77) pen.img.set(x, y, MAGENTA);
  clean(pen.img);
  return pen.img;
}

// Stores each picture at first + f and does not enlarge the vector. The caller must have sized it
// beforehand: the last row uses slot 647, so at least 648 entries are needed.
void draw_craft(std::vector<Image>& out) {
  for (const CraftRow& r : craft_rows())
    for (int f = 0; f < r.frames; f++) out[r.first + f] = draw_craft_frame(r, f);
}

}  // namespace spr
