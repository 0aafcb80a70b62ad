// The weapon catalogue: every weapon's balance values, then the first-frame pictures of the
// animated unit types and the name tables.
//
// Where only a family's rule and range are fixed, the values below apply one rule to the
// whole family:
// - guns 101-128: heat per shot by calibre (7 mm 25, 12 mm 35, 15 mm 50, 20 mm 60, 30 mm
//   100, short 30 mm 80, 37 mm 200, 50 mm 300; rotary 12/20/30 mm 50/70/100; revolver
//   cannons 23/27/30/37 mm 50/70/90/150) times the barrels, so a twin gun heats twice as
//   fast as the single one; turret traverse by calibre (7 mm 6, 12 mm 5, 15-23 mm 4,
//   27-30 mm 3, 37-50 mm 2; rotary guns 0 like the 7 mm one); barrel 6 for the 7 and 12 mm
//   machine guns, 7 for the cannons, 30 for 37 and 50 mm;
// - defence and ship guns: the 57 mm flak has the 37 mm flak's belt, barrel, recoil and hit
//   mask, with the heat and traverse of its calibre (200, 1.5); the ship cannons follow the
//   aircraft guns of their calibre (belt, heat, traverse, hit mask);
// - flak and ship shells: the 85 mm flak fires single shells (belt 0) like the ship guns,
//   with the 25 mm flak's barrel, a slower traverse (1) and the heavier recoil (10); the
//   38 cm shell takes the 15 cm shell's fire control;
// - rockets: acceleration by weight (light 0.6, 12 cm, 5 inch, S-13 and 55 mm 0.5, 30 cm
//   and S-24 0.4, proton torpedo 0.2, heavy rocket 0.1), hit mask 3 like 303;
// - guided missiles by guidance and seeker: rear-aspect infrared like 601; all-aspect
//   infrared gimbal 60, delay 20, decoy 0.5, acceleration 0.13, turn 1.8; craft-guided
//   radar like 605; active radar gimbal 45, delay 50, decoy 0.3, acceleration 0.12, turn
//   1.8; the SAMs like the Patriot; the anti-radar missiles like 505; craft-guided
//   ground-attack missiles gimbal 30, delay 30, acceleration 0.1, turn 1, meant for
//   buildings (128), self-homing ones gimbal 40, delay 40, for every ground target (240);
//   621 like 620;
// - lasers: belt 0 0, heat 100 single, 150 twin, 200 turbolaser; traverse 5 (turbolasers
//   2); hit mask 1 like the ion cannon;
// - cluster dispensers carry their bomblets' hit mask.
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_internal.h"

using catalogue_detail::text_of;

namespace {

// One line of the balance table below, copied field by field into weapon_types by fill_weapon. The
// rows are positional, so the order of these fields is the order of the columns: swapping two
// fields of the same type still compiles and silently swaps their values in each row. A constant
// too large for its field is refused by the compiler, because braces forbid narrowing. A field
// added here reaches the game only once fill_weapon copies it too.
struct weapon_row {
  // Index into weapon_types, used there without a bounds check, so it must lie in 0 to
  // WEAPON_TYPE_COUNT-1. The ids in the table are unique; with a duplicate, the later row would
  // overwrite the earlier one. Id 0 must stay free, since it ends the weapon lists of a unit type.
  int16_t id;
  // Stem of the language table keys, to which fill_weapon has _NAME, _SHORTNAME and _DESC added.
  // Rows may share a stem, and then share their texts: 306 and its bomblet 307 both use ROCKEYE.
  const char* key;  // nullptr: the texts are literals (weapon_literals)
  // Must not be 0, because weapon_id_valid takes 0 as the sign of an unfilled record.
  // fill_name_tables supplies texts for 1 to 9 only; the classes 10 (torpedo), 11 (SAM radars) and
  // 12 (ship shells) get none there.
  int16_t weapon_class;
  // Damage of the whole mount, not of one barrel: the 20 mm gun has 2, its twin 2 * 2 = 4 and its
  // quad 4 * 2 = 8. Retuning a calibre therefore means changing each of its mounts.
  float damage;
  // On the armour_class scale, 0 (ARMOR_NONE) to 3 (ARMOR_HEAVY), so it can be compared directly
  // with a unit's armour. The 30 mm gun 114 has 3, its short version 116 only 2.
  int16_t penetration;
  int16_t fire_interval;
  // For the guns 101-128 and the lasers, lifetime times speed comes out at or just under range: 33
  // * 15 = 495 against 500 for the 7 mm gun, 68 * 11 = 748 against 750 for the 30 mm one. Keep the
  // three in step when changing one of them. The larger shells do not follow this: 203 has 300 * 7
  // = 2100 against a range of 1500.
  int16_t lifetime;
  // Held in 16 bits, so 32767 is the ceiling; the longest range in the table is 12000.
  int16_t range;
  float speed;
  // 0 in each row of class 1, the guns and lasers. Flak shells, bombs, rockets and missiles all
  // carry a radius, down to 4 for the cluster bomblets 307 and 322.
  float blast_radius;
  // Index into control_names, so its values follow the order of control_keys in fill_name_tables:
  // 0 unguided, 1 self, 2 plane, 4 self with rear aspect. No row uses 3, gliding.
  int16_t control;
  // 1 in the infrared rows, 2 in the radar rows, 0 for weapons with neither. The rear-aspect
  // control 4 occurs only together with seeker 1, in 601, 613 and 623.
  int16_t seeker;
  // Entries that a row does not write are filled with 0, and 0 is also a real entry. The array
  // alone therefore cannot tell {0} from {0, 0, 0}; belt_len has to.
  int8_t belt[MAX_BELT];
  // Number of entries written in belt, kept by hand: {0, 0, 0, 0, 1} goes with 5, and the empty
  // belt of bombs and missiles with 0. It must not exceed MAX_BELT, and when a belt is lengthened
  // without raising it, the new entries lie beyond the stated length.
  int16_t belt_len;
  // For the aircraft guns, the calibre's value times the barrels: the quad 20 mm gun has 60 * 4 =
  // 240. The lasers do not scale that way, a twin having 150 against 100 for the single one.
  // Bombs, rockets and missiles have 0.
  int16_t heat;
  // Equals the number of barrels for the multiple guns and twin lasers and is 1 in all other rows.
  // For those mounts, damage divided by it gives the value of one barrel: 1.6 / 4 = 0.4 for 108.
  int16_t stat_weight;
  // Three cases that must be kept apart: 12 for the rotary guns 121-124, -1 for the revolver
  // cannons 125-127 and for the lasers and the ion cannon, 0 for the rest. The 37 mm gun 128 has
  // 0, although its key has the same ending as the revolver cannons.
  int16_t spinup_interval;
  // Serves two purposes: turret traverse for guns, turning of the weapon itself for guided
  // missiles. The 6 of the 7 mm gun and the 1.8 of missile 603 are thus not on a common scale.
  // Bombs and unguided rockets have 0.
  float turn_rate;
  int16_t barrel_length;
  float recoil;
  // Bits of hit_class, matched against the target's class: 1 reaches soft targets only, 2 hard
  // ones only, 3 both. The 20 mm gun has 1 and the 30 mm gun 3; the bomb 302 has 2. With 0 no bit
  // could ever match.
  uint16_t hit_class_mask;
  // unit_class bits a weapon is meant for, written in decimal: 15 is UNIT_ALL_AIR (0xf), 240
  // UNIT_ALL_GROUND (0xf0), 255 both together, 3840 UNIT_ALL_NAVAL (0xf00), 32 UNIT_RADAR alone
  // and 128 UNIT_GROUND alone. Guns carry 0. The same number is the index into target_names, so a
  // new combination needs a text of its own there.
  int16_t target_mask;
  // 0 for guns, bombs and unguided rockets. Among the missiles it follows the guidance family
  // given at the top, for example 60 for infrared and 42 for craft-guided radar, so a new missile
  // takes the value of its family.
  int16_t gimbal;
  int16_t guidance_delay;
  float decoy_chance;
  // 0 for guns and free-falling bombs. Among the rockets the lighter ones get more: 0.6 for the
  // Hydra 305 against 0.1 for the heavy rocket 313.
  float acceleration;
  int16_t trail_effect;
  // Goes together with trail_effect: it is 4 in the rows that have a trail and 0 in those without.
  // The rockets 312 and 313 and the missiles 620 and 621 have neither.
  int16_t exhaust_kind;
  // Weapon id of the bomblet, 0 for none. Only the dispensers use it: 306 names 307 and 321 names
  // 322. The bomblet needs a full row of its own, with its own damage and class; the dispensers
  // have damage 1 and class 8, the bomblets damage 5 and class 3.
  int16_t submunition_id;
  // 25 for the two ship shells 250 and 252, 0 in all other rows.
  float ballistic_factor;
};

// clang-format off
constexpr weapon_row weapon_rows[] = {
// ctrl, seek: control, seeker; len: belt_len; barrels: stat_weight; spin: spinup_interval;
// hit: hit_class_mask; delay: guidance_delay; exh: exhaust_kind; sub: submunition_id.
//{id   key                    class damage pen interval life   range  speed  blast ctrl seek belt             len heat barrels spin turn   barrel recoil hit target gimbal delay decoy  accel  trail exh sub  ballistic
  {101, "7MM_MG",              1,    0.25f, 0,  4,       33,    500,   15,    0,    0,   0,   {0, 0, 0},       3,  25,  1,      0,   6,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {102, "7MM_MG_TWIN",         1,    0.5f,  0,  4,       33,    500,   15,    0,    0,   0,   {0, 0, 0},       3,  50,  2,      0,   6,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {103, "7MM_MG_TRIPLE",       1,    0.75f, 0,  4,       33,    500,   15,    0,    0,   0,   {0, 0, 0},       3,  75,  3,      0,   6,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {104, "7MM_MG_QUAD",         1,    1,     0,  4,       33,    500,   15,    0,    0,   0,   {0, 0, 0},       3,  100, 4,      0,   6,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {105, "12MM_MG",             1,    0.4f,  1,  5,       42,    600,   14,    0,    0,   0,   {0, 0, 0, 0, 1}, 5,  35,  1,      0,   5,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {106, "12MM_MG_TWIN",        1,    0.8f,  1,  5,       42,    600,   14,    0,    0,   0,   {0, 0, 0, 0, 1}, 5,  70,  2,      0,   5,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {107, "12MM_MG_TRIPLE",      1,    1.2f,  1,  5,       42,    600,   14,    0,    0,   0,   {0, 0, 0, 0, 1}, 5,  105, 3,      0,   5,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {108, "12MM_MG_QUAD",        1,    1.6f,  1,  5,       42,    600,   14,    0,    0,   0,   {0, 0, 0, 0, 1}, 5,  140, 4,      0,   5,     6,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {109, "15MM_GUN",            1,    1.2f,  1,  6,       46,    600,   13,    0,    0,   0,   {0, 0, 1},       3,  50,  1,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {110, "15MM_GUN_TWIN",       1,    2.4f,  1,  6,       46,    600,   13,    0,    0,   0,   {0, 0, 1},       3,  100, 2,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {111, "20MM_GUN",            1,    2,     2,  8,       58,    700,   12,    0,    0,   0,   {0, 0, 1},       3,  60,  1,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {112, "20MM_GUN_TWIN",       1,    4,     2,  8,       58,    700,   12,    0,    0,   0,   {0, 0, 1},       3,  120, 2,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {113, "20MM_GUN_QUAD",       1,    8,     2,  8,       58,    700,   12,    0,    0,   0,   {0, 0, 1},       3,  240, 4,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {114, "30MM_GUN",            1,    8.5f,  3,  12,      68,    750,   11,    0,    0,   0,   {0, 1},          2,  100, 1,      0,   3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {115, "30MM_GUN_TWIN",       1,    17,    3,  12,      68,    750,   11,    0,    0,   0,   {0, 1},          2,  200, 2,      0,   3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {116, "30MM_GUN_SHORT",      1,    7,     2,  10,      62,    500,   8,     0,    0,   0,   {0, 1},          2,  80,  1,      0,   3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {117, "30MM_GUN_SHORT_TWIN", 1,    14,    2,  10,      62,    500,   8,     0,    0,   0,   {0, 1},          2,  160, 2,      0,   3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {118, "37MM_GUN",            1,    15,    3,  14,      50,    600,   12,    0,    0,   0,   {1},             1,  200, 1,      0,   2,     30,    0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {119, "37MM_GUN_TWIN",       1,    30,    3,  14,      50,    600,   12,    0,    0,   0,   {1},             1,  400, 2,      0,   2,     30,    0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {120, "50MM_GUN",            1,    50,    3,  24,      62,    750,   12,    0,    0,   0,   {1},             1,  300, 1,      0,   2,     30,    0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {121, "7MM_GATLING",         1,    0.8f,  0,  2,       50,    550,   11,    0,    0,   0,   {0, 0, 0},       3,  40,  1,      12,  0,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {122, "12MM_GATLING",        1,    1.2f,  1,  3,       50,    550,   11,    0,    0,   0,   {1, 0, 0},       3,  50,  1,      12,  0,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {123, "20MM_GATLING",        1,    3.5f,  1,  2,       58,    700,   12,    0,    0,   0,   {0, 1, 1},       3,  70,  1,      12,  0,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {124, "30MM_GATLING",        1,    6,     3,  3,       60,    600,   10,    0,    0,   0,   {0, 0, 1},       3,  100, 1,      12,  0,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {125, "27MM_FGUN",           1,    6.5f,  1,  6,       53,    700,   13,    0,    0,   0,   {0, 0, 1},       3,  70,  1,      -1,  3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {126, "30MM_FGUN",           1,    8,     1,  7,       50,    600,   12,    0,    0,   0,   {0, 0, 1},       3,  90,  1,      -1,  3,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {127, "23MM_FGUN",           1,    4,     0,  5,       42,    600,   14,    0,    0,   0,   {0, 0, 1},       3,  50,  1,      -1,  4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {128, "37MM_FGUN",           1,    14,    3,  10,      54,    600,   11,    0,    0,   0,   {0, 1},          2,  150, 1,      0,   2,     30,    0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {200, nullptr,               1,    10,    0,  15,      133,   1200,  9,     0,    0,   0,   {0, 0, 1},       3,  150, 1,      0,   2,     28,    10,    3,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "37 mm Flak"
  {201, nullptr,               1,    20,    2,  25,      125,   1000,  8,     0,    0,   0,   {0, 0, 1},       3,  200, 1,      0,   1.5f,  28,    10,    3,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "57 mm Flak"
  {202, nullptr,               2,    10,    1,  20,      83,    1000,  12,    45,   0,   0,   {0, 0, 1},       3,  0,   1,      0,   2,     39,    5,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "25 mm Flakgranate"
  {203, nullptr,               2,    30,    3,  200,     300,   1500,  7,     60,   0,   0,   {0},             1,  0,   1,      0,   1,     39,    10,    1,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "85 mm Flakgranate"
  {204, nullptr,               1,    2.5f,  2,  10,      58,    700,   12,    0,    0,   0,   {0, 0, 1},       3,  60,  1,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "20 mm Kanone"
  {205, nullptr,               1,    12,    2,  24,      66,    800,   12,    0,    0,   0,   {1},             1,  200, 1,      0,   2,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "40 mm Kanone"
  {206, nullptr,               1,    28,    2,  80,      83,    1000,  12,    0,    0,   0,   {0, 0, 1},       3,  60,  1,      0,   4,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},  // "20 mm Kanone"
  {250, nullptr,               12,   120,   3,  120,     2000,  8000,  7.5f,  45,   0,   0,   {0},             1,  0,   1,      0,   0.4f,  39,    10,    3,  0,     0,     0,    0,     0,     0,    0,  0,   25},  // "15 cm Schiffsgranate"
  {252, nullptr,               12,   500,   3,  280,     2000,  12000, 7.7f,  45,   0,   0,   {0},             1,  0,   1,      0,   0.4f,  39,    10,    3,  0,     0,     0,    0,     0,     0,    0,  0,   25},  // "38 cm Schiffsgranate"
  {300, "BOMB_MK82",           3,    16,    2,  10,      999,   1200,  0,     50,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {301, "BOMB_MK83",           3,    32,    3,  10,      999,   1200,  0,     80,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {302, "BOMB_BLU109",         3,    100,   3,  10,      999,   1200,  0,     90,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     2,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {303, "ROCKET_12CM",         6,    16,    1,  15,      90,    700,   16,    40,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.5f,  50,   4,  0,   0},
  {304, "ROCKET_5INCH",        6,    18,    1,  15,      90,    800,   16,    50,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.5f,  50,   4,  0,   0},
  {305, "HYDRA_M261",          6,    6,     0,  6,       60,    500,   18,    25,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.6f,  53,   4,  0,   0},
  {306, "ROCKEYE",             8,    1,     3,  30,      80,    1200,  0,     20,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     2,  240,   0,     0,    0,     0,     0,    0,  307, 0},
  {307, "ROCKEYE",             3,    5,     1,  90,      999,   1200,  0,     4,    0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     2,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {308, "BOMB_500KG",          3,    25,    2,  10,      9999,  1200,  0,     60,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {309, "BOMB_250KG",          3,    12,    2,  10,      9999,  1200,  0,     40,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {310, "BOMB_1000KG",         3,    50,    3,  10,      9999,  1200,  0,     80,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {311, "DURANDAL",            4,    40,    3,  100,     999,   2400,  6,     60,   0,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  240,   45,    0,    0,     0.06f, 50,   4,  0,   0},
  {312, "PROTON_TORPEDO",      6,    100,   2,  50,      400,   2000,  6,     80,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.2f,  0,    0,  0,   0},
  {313, "HEAVY_ROCKET",        6,    250,   2,  80,      200,   1250,  4,     100,  0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.1f,  0,    0,  0,   0},
  {314, "TORPEDO",             10,   4000,  2,  60,      700,   700,   1,     50,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     2,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {315, "ROCKET_30CM",         6,    40,    1,  30,      90,    1000,  14,    80,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.4f,  50,   4,  0,   0},
  {316, "ROCKET_S8KOM",        6,    6,     0,  6,       60,    500,   18,    25,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.6f,  53,   4,  0,   0},
  {317, "ROCKET_S13",          6,    18,    1,  15,      90,    800,   16,    50,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.5f,  50,   4,  0,   0},
  {318, "ROCKET_S24",          6,    40,    1,  30,      90,    1000,  14,    80,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.4f,  50,   4,  0,   0},
  {321, "CBU52",               8,    1,     3,  30,      80,    1200,  0,     20,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     1,  240,   0,     0,    0,     0,     0,    0,  322, 0},
  {322, "CBU52",               3,    5,     1,  90,      999,   1200,  0,     4,    0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     1,  240,   0,     0,    0,     0,     0,    0,  0,   0},
  {323, "ROCKET_S8ROM",        6,    6,     0,  6,       60,    500,   18,    25,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.6f,  53,   4,  0,   0},
  {324, "HYDRA_M247",          6,    6,     0,  6,       60,    500,   18,    25,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.6f,  53,   4,  0,   0},
  {325, "ROCKET_S5",           6,    4,     0,  4,       50,    400,   18,    18,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.6f,  53,   4,  0,   0},
  {326, "ROCKET_55MM",         6,    8,     1,  8,       90,    700,   16,    40,   0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     3,  255,   0,     0,    0,     0.5f,  53,   4,  0,   0},
  {400, nullptr,               4,    24,    2,  80,      300,   3000,  18,    60,   1,   2,   {},              0,  0,   1,      0,   1,     0,     0,     1,  15,    45,    40,   0.3f,  0.18f, 50,   4,  0,   0},  // "Patriot SAM"
  {401, nullptr,               4,    20,    2,  60,      200,   2000,  17,    40,   1,   2,   {},              0,  0,   1,      0,   1,     0,     0,     1,  15,    45,    40,   0.3f,  0.18f, 50,   4,  0,   0},  // "Hawk SAM"
  {500, "HELLFIRE",            4,    25,    3,  75,      300,   2000,  14,    40,   2,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  128,   30,    30,   0,     0.1f,  50,   4,  0,   0},
  {501, "HELLFIRE_B",          4,    30,    3,  70,      360,   2400,  14,    50,   1,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  240,   40,    40,   0,     0.1f,  50,   4,  0,   0},
  {502, "TOW_A",               4,    16,    2,  50,      200,   1500,  12,    40,   2,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  128,   30,    30,   0,     0.1f,  50,   4,  0,   0},
  {503, "TOW_D",               4,    20,    2,  60,      250,   1800,  12,    40,   2,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  128,   30,    30,   0,     0.1f,  50,   4,  0,   0},
  {504, "MAVERICK",            4,    30,    3,  100,     300,   3500,  12,    50,   1,   0,   {},              0,  0,   1,      0,   1,     0,     0,     1,  240,   40,    40,   0,     0.1f,  50,   4,  0,   0},
  {505, "HARM",                4,    30,    3,  80,      300,   3500,  15,    50,   1,   0,   {},              0,  0,   1,      0,   0.6f,  0,     0,     1,  32,    50,    80,   0,     0.12f, 50,   4,  0,   0},
  {506, "SHRIKE",              4,    20,    2,  50,      300,   2600,  15,    50,   1,   0,   {},              0,  0,   1,      0,   0.6f,  0,     0,     1,  32,    50,    80,   0,     0.12f, 50,   4,  0,   0},
  {507, "SIDEARM",             4,    15,    2,  70,      230,   2000,  15,    20,   1,   0,   {},              0,  0,   1,      0,   0.6f,  0,     0,     1,  32,    50,    80,   0,     0.12f, 50,   4,  0,   0},
  {508, "HARPOON",             4,    150,   3,  300,     800,   6000,  15,    80,   1,   0,   {},              0,  0,   1,      0,   1,     0,     0,     2,  3840,  30,    80,   0,     0.8f,  50,   4,  0,   0},
  {600, "STINGER",             4,    14,    1,  80,      50,    1000,  17,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {601, "SIDEWINDER_D",        4,    19,    1,  80,      70,    1000,  14,    45,   4,   1,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    60,    20,   0.6f,  0.13f, 50,   4,  0,   0},
  {602, "SIDEWINDER_L",        4,    20,    1,  80,      70,    1200,  15.5f, 50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {603, "SIDEWINDER_M",        4,    22,    1,  80,      70,    1200,  17,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {604, "SIDEWINDER_X",        4,    26,    2,  80,      70,    1200,  19,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {605, "SPARROW_M",           4,    34,    2,  120,     300,   5500,  17,    60,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {606, "AMRAAM_B",            4,    32,    2,  120,     320,   5200,  16,    60,   1,   2,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    45,    50,   0.3f,  0.12f, 50,   4,  0,   0},
  {607, "PHOENIX_C",           4,    42,    3,  120,     600,   12000, 19,    70,   1,   2,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    45,    50,   0.3f,  0.12f, 50,   4,  0,   0},
  {608, "AAAM",                4,    35,    3,  120,     600,   9000,  17,    60,   1,   2,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    45,    50,   0.3f,  0.12f, 50,   4,  0,   0},
  {609, "AA10A",               4,    30,    2,  120,     240,   3500,  16,    60,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {610, "AA11",                4,    24,    1,  80,      80,    1800,  18,    60,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {611, "AA12",                4,    32,    2,  120,     320,   5000,  17,    60,   1,   2,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    45,    50,   0.3f,  0.12f, 50,   4,  0,   0},
  {612, "AA9",                 4,    40,    3,  120,     600,   10800, 17,    70,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {613, "AA3A",                4,    23,    1,  80,      90,    1000,  15,    45,   4,   1,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    60,    20,   0.6f,  0.13f, 50,   4,  0,   0},
  {614, "AA3B",                4,    23,    1,  80,      80,    1000,  15,    45,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {615, "AA8",                 4,    14,    1,  80,      70,    1000,  17,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {616, "AA10B",               4,    30,    2,  120,     220,   3000,  16,    60,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {617, "AA5A",                4,    34,    2,  120,     400,   4600,  16,    80,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {618, "AA5B",                4,    34,    2,  120,     320,   3800,  15,    80,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {619, "SPARROW_C",           4,    30,    2,  120,     250,   4500,  16,    50,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {620, "CONCUSSION",          4,    30,    2,  120,     200,   4000,  15,    60,   1,   0,   {},              0,  0,   1,      0,   1.4f,  0,     0,     1,  15,    90,    40,   40,    0.11f, 0,    0,  0,   0},
  {621, "ADVANCED_CONCUSSION", 4,    60,    2,  120,     300,   5000,  18,    80,   1,   0,   {},              0,  0,   1,      0,   1.4f,  0,     0,     1,  15,    90,    40,   40,    0.11f, 0,    0,  0,   0},
  {622, "AA2R",                4,    19,    1,  80,      90,    1200,  14,    45,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {623, "AA2T",                4,    19,    1,  80,      90,    1000,  14,    45,   4,   1,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    60,    20,   0.6f,  0.13f, 50,   4,  0,   0},
  {624, "AA6A",                4,    34,    2,  120,     320,   4200,  17,    80,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {625, "AA6B",                4,    34,    2,  120,     260,   3800,  16,    80,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {626, "AA10E",               4,    32,    2,  120,     300,   5200,  16,    60,   1,   2,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    45,    50,   0.3f,  0.12f, 50,   4,  0,   0},
  {627, "STINGER_FIM92",       4,    14,    1,  80,      60,    1000,  17,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {628, "AA7A",                4,    30,    2,  120,     210,   5000,  17,    80,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {629, "AA7B",                4,    30,    2,  120,     180,   4500,  16,    80,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {630, nullptr,               4,    40,    2,  100,     400,   5000,  17,    80,   1,   2,   {},              0,  0,   1,      0,   1,     0,     0,     1,  15,    45,    40,   0.3f,  0.18f, 50,   4,  0,   0},  // "SA-2 SAM"
  {631, nullptr,               4,    20,    2,  50,      200,   2000,  16,    40,   1,   2,   {},              0,  0,   1,      0,   1,     0,     0,     1,  15,    45,    40,   0.3f,  0.18f, 50,   4,  0,   0},  // "SA-3 SAM"
  {636, "ASRAAM",              4,    26,    2,  80,      70,    1200,  19,    50,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {637, "AA10C",               4,    32,    2,  120,     340,   5000,  16,    60,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {638, "AA10D",               4,    32,    2,  120,     320,   4000,  16,    60,   1,   1,   {},              0,  0,   1,      0,   1.8f,  0,     0,     1,  15,    60,    20,   0.5f,  0.13f, 50,   4,  0,   0},
  {639, "SIDEWINDER_C",        4,    19,    1,  80,      80,    1000,  14,    45,   2,   2,   {},              0,  0,   1,      0,   1.65f, 0,     0,     1,  15,    42,    50,   0.35f, 0.1f,  50,   4,  0,   0},
  {700, "REB_LASER",           1,    10,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  100, 1,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {701, "REB_LASER_TWIN",      1,    20,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  150, 2,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {702, "REB_LASER_TWIN",      1,    20,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  150, 2,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {703, "REB_TURBOLASER",      1,    25,    3,  55,      150,   1200,  8,     0,    0,   0,   {0, 0},          2,  200, 1,      -1,  2,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {704, "REB_LASER",           1,    2,     3,  5,       62,    750,   12,    0,    0,   0,   {0, 0},          2,  100, 1,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {710, "IMP_LASER",           1,    10,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  100, 1,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {711, "IMP_LASER_TWIN",      1,    20,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  150, 2,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {712, "IMP_LASER_TWIN",      1,    20,    3,  18,      62,    750,   12,    0,    0,   0,   {0, 0},          2,  150, 2,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {713, "IMP_TURBOLASER",      1,    25,    3,  55,      150,   1200,  8,     0,    0,   0,   {0, 0},          2,  200, 1,      -1,  2,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {720, "ION_CANNON",          1,    10,    3,  18,      62,    750,   12,    0,    0,   0,   {2, 2},          2,  120, 1,      -1,  5,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {800, "RAILGUN",             1,    9999,  3,  60,      80,    1200,  15,    0,    0,   0,   {0},             1,  500, 1,      0,   6,     7,     0,     3,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {802, "FUELTANK",            9,    0,     0,  9999,    100,   800,   0,     0,    0,   0,   {},              0,  0,   1,      0,   0,     0,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
  {900, nullptr,               11,   0,     0,  0,       32767, 4000,  0,     0,    0,   0,   {0},             1,  35,  1,      0,   2,     6,     0,     1,  0,     8,     0,    0,     0,     0,    0,  0,   0},  // "SAM-Radar MR"
  {901, "SAMRADAR_LONGRANGE",  11,   0,     0,  0,       32767, 9000,  0,     0,    0,   0,   {0},             1,  35,  1,      0,   0.5f,  6,     0,     1,  0,     3,     0,    0,     0,     0,    0,  0,   0},
  {999, "EMPTY",               9,    0,     2,  0,       100,   500,   5,     0,    0,   0,   {},              0,  0,   1,      0,   0,     7,     0,     1,  0,     0,     0,    0,     0,     0,    0,  0,   0},
};
// clang-format on

// The 20 mm cannon's description, shared by 204-206 (ISO 8859-1).
constexpr const char* CANNON_DESCRIPTION =
    "Die 20mm Kanone ist eine schlagkr\xe4" "ftige Waffe, die es so ziemlich mit allen "
    "Panzerungen au\xdf" "er den schwersten aufnehmen kann. Das Feuerkraft/Feuerrate-"
    "Verh\xe4" "ltnis ist recht gut ausgeglichen.";

// Texts of the weapons whose row has no key. Each such row needs one entry here; without it
// fill_weapon finds nothing to write and the weapon keeps whatever texts its record already held.
struct weapon_literal {
  int16_t id;
  const char* name;
  // Used only when short_name_key is null; if both are given, the key wins.
  const char* short_name;        // nullptr: none
  // Text in ISO 8859-1. A hex escape swallows all hex digits that follow it, so a literal has to
  // be closed and reopened when the next letter is a to f: in CANNON_DESCRIPTION, \xe4 followed
  // directly by the f of "ftige" would be read as the single, too large value \xe4f.
  const char* description;       // nullptr: none
  // Kept as a key and not as a text, because this table is a compile-time constant and the
  // language table is read only at start-up; fill_weapon looks it up. Only 900 uses it, mixing a
  // literal name and description with a translated short name.
  const char* short_name_key;    // a short name from the language table instead
};

// Looked up by id, so the order is free, but an id must not appear twice: the second entry would
// never be found. The ids match the keyless rows of weapon_rows one for one, from 200 to 900; when
// a row changes between key and nullptr, its entry here has to come or go with it.
constexpr weapon_literal weapon_literals[] = {
  {200, "37 mm Flak", nullptr, nullptr, nullptr},
  {201, "57 mm Flak", nullptr, nullptr, nullptr},
  {202, "25 mm Flakgranate", nullptr, nullptr, nullptr},
  {203, "85 mm Flakgranate", nullptr, nullptr, nullptr},
  {204, "20 mm Kanone", nullptr, CANNON_DESCRIPTION, nullptr},
  {205, "40 mm Kanone", nullptr, CANNON_DESCRIPTION, nullptr},
  {206, "20 mm Kanone", nullptr, CANNON_DESCRIPTION, nullptr},
  {250, "15 cm Schiffsgranate", nullptr, nullptr, nullptr},
  {252, "38 cm Schiffsgranate", nullptr, nullptr, nullptr},
  {400, "Patriot SAM", "Patriot", nullptr, nullptr},
  {401, "Hawk SAM", "Hawk", nullptr, nullptr},
  {630, "SA-2 SAM", "SA-2", nullptr, nullptr},
  {631, "SA-3 SAM", "SA-3", nullptr, nullptr},
  {900, "SAM-Radar MR", nullptr, "Mittelstrecken-SAM Radar", "SAMRADAR_MEDIUMRANGE_SHORTNAME"},
};

// Linear search for the texts of a keyless weapon. The table is tiny and searched once per keyless
// row at start-up, so an index would gain nothing. The pointer refers to static storage and stays
// valid for the whole run; a miss gives nullptr, which the caller must test.
const weapon_literal* find_literal(int id) {
  for (const weapon_literal& l : weapon_literals)
    if (l.id == id) return &l;
  return nullptr;
}

// Turns the media table's "no picture" mark, any negative number, into a null pointer without
// asking the data file. Entry 0 is a real entry and is fetched, so a weapon without a picture must
// say -1, not 0.
BITMAP* sprite_or_null(int entry) { return entry < 0 ? nullptr : catalogue_sprite(entry); }

// Builds one weapon record in three steps: texts, media, balance values. The record is written in
// place, so the weapon_type pointers that unit types hold for their default slots and turrets stay
// valid and see the new values. Texts and media are written only when a source for them is found,
// so a weapon without one relies on the earlier reset for a clean record. Needs the language table
// and the data files to be loaded.
void fill_weapon(const weapon_row& r) {
  // The row's id is trusted as an index; an id of WEAPON_TYPE_COUNT or more would write past the
  // table.
  weapon_type& w = weapon_types[r.id];
  // A key takes precedence: the literals are searched only when it is null, so an entry in
  // weapon_literals for a weapon with a key would have no effect.
  if (r.key) {
    w.name = text_of(r.key, "_NAME");
    w.short_name = text_of(r.key, "_SHORTNAME");
    w.description = text_of(r.key, "_DESC");
  } else if (const weapon_literal* l = find_literal(r.id)) {
    // Only the pointer is stored. That is enough, since the literals last as long as the program;
    // they must not be freed or written to.
    w.name = l->name;
    // For 900 the short name comes from the language table under SAMRADAR_MEDIUMRANGE_SHORTNAME;
    // 400 takes the literal "Patriot"; for 200, which has neither, the result is null. Readers
    // must expect a null short name.
    w.short_name = l->short_name_key ? get_text(l->short_name_key) : l->short_name;
    // Null for most of the keyless weapons, so a reader has to test it before printing.
    w.description = l->description;
  }
  // Pictures and sounds are kept in a separate table, also keyed by weapon id. A weapon that is
  // absent from it is still usable data: its balance values are filled below, and only the media
  // fields stay as they were.
  if (const media::weapon_media* m = media::find_weapon_media(r.id)) {
    // Same rule as sprite_or_null, negative for none, but spelled out because the entry is a
    // sample and not a bitmap.
    w.fire_sample = m->fire_sample < 0 ? nullptr : catalogue_sample(m->fire_sample);
    w.sprite = sprite_or_null(m->sprite);
    w.sprite_2 = sprite_or_null(m->sprite_2);
    w.sprite_3 = sprite_or_null(m->sprite_3);
    w.mount_sprite = sprite_or_null(m->mount_sprite);
    w.mount_sprite_2 = sprite_or_null(m->mount_sprite_2);
    // The icon is fetched from the gfx file, while the pictures above come from the sprites file.
    // The entry numbers of the two files are unrelated, so sprite_or_null would return the wrong
    // picture here.
    w.icon = m->icon < 0 ? nullptr : catalogue_gfx_bitmap(m->icon);
    w.exhaust_sprite = sprite_or_null(m->exhaust_sprite);
    w.fire_volume = m->fire_volume;
  }
  // Stored in the record so that code holding only a weapon_type pointer, such as a unit's default
  // slot, can get back to the id.
  w.id = r.id;
  // This is what marks the record as filled: from here on weapon_id_valid accepts the id.
  w.weapon_class = r.weapon_class;
  // Kept as an id and not resolved to a pointer, so it does not matter that 306 is filled before
  // the row of its bomblet 307.
  w.submunition_id = r.submunition_id;
  w.ballistic_factor = r.ballistic_factor;
  w.damage = r.damage;
  w.penetration = r.penetration;
  // Copies the whole array, including the zeros behind belt_len. The size is taken from the
  // destination, so both belts must have the same element type and length; a larger w.belt would
  // read beyond the row's array.
  std::memcpy(w.belt, r.belt, sizeof w.belt);
  w.belt_len = r.belt_len;
  w.blast_radius = r.blast_radius;
  w.fire_interval = r.fire_interval;
  w.spinup_interval = r.spinup_interval;
  w.lifetime = r.lifetime;
  w.range = r.range;
  w.heat = r.heat;
  w.stat_weight = r.stat_weight;
  w.control = r.control;
  w.gimbal = r.gimbal;
  w.target_mask = r.target_mask;
  w.guidance_delay = r.guidance_delay;
  w.seeker = r.seeker;
  w.hit_class_mask = r.hit_class_mask;
  w.decoy_chance = r.decoy_chance;
  w.acceleration = r.acceleration;
  w.turn_rate = r.turn_rate;
  w.speed = r.speed;
  w.trail_effect = r.trail_effect;
  w.exhaust_kind = r.exhaust_kind;
  w.barrel_length = r.barrel_length;
  w.recoil = r.recoil;
}

// Fills the lookup tables that turn codes into display texts. The tables keep the pointers that
// get_text returns, without copying the texts, so after a change of language they have to be
// filled again. Slots without a text are not touched here; they must already be null, which the
// reset ensures, for the accessors below to return an empty string.
void fill_name_tables() {
  // The position is the class number minus 1: class 3, the bombs, takes class_keys[2],
  // SC_FREEFALL, and class 4, the guided missiles, class_keys[3], SC_HOMING. Inserting a key in
  // the middle would rename the classes after it.
  static const char* const class_keys[] = {"SC_SHELL", "SC_FLAK", "SC_FREEFALL",
                                           "SC_HOMING", "SC_HOMING_FREEFALL", "SC_UNGUIDED",
                                           "SC_FREEFALL_ROCKET", "SC_FREEFALL_CLUSTER",
                                           "SC_SPECIAL"};
  // The bound 9 is the number of keys above and must grow with them. Slot 0 is skipped, since
  // class 0 means an unfilled weapon.
  for (int c = 1; c <= 9; ++c) weapon_class_names[c] = get_text(class_keys[c - 1]);

  // The position is the control code itself, starting at 0, unlike the class keys above: missile
  // 601 with control 4 gets CONTROL_SELF_REAR_ASPECT.
  static const char* const control_keys[] = {"CONTROL_UNGUIDED", "CONTROL_SELF",
                                             "CONTROL_PLANE", "CONTROL_GLIDING",
                                             "CONTROL_SELF_REAR_ASPECT"};
  // Here the table size is the bound, so control_keys needs at least CONTROL_NAME_COUNT entries.
  // The compiler does not check this: raising the count without adding a key would read past the
  // array.
  for (int c = 0; c < CONTROL_NAME_COUNT; ++c) control_names[c] = get_text(control_keys[c]);

  // Target masks are sparse numbers, so each key is paired with its mask and not placed by
  // position. The order of the pairs does not matter as long as the masks differ.
  static const struct {
    int mask;
    const char* key;
  } target_keys[] = {{OB_ALL, "OB_ALL"},
                     {OB_GROUND, "OB_GROUND"},
                     {OB_GROUND_DEFENSE, "OB_GROUND_DEFENSE"},
                     {OB_GROUND_RADAR, "OB_GROUND_RADAR"},
                     {OB_GROUND_ALL, "OB_GROUND_ALL"},
                     {OB_AIR, "OB_AIR"},
                     {OB_AIR_BIG, "OB_AIR_BIG"},
                     {OB_AIR_ALL, "OB_AIR_ALL"},
                     {OB_NOTHING, "OB_NOTHING"}};
  // The mask is used directly as the index, so each must be below TARGET_NAME_COUNT. The slots in
  // between receive no text, and target_name returns an empty string for them.
  for (const auto& t : target_keys) target_names[t.mask] = get_text(t.key);

  // In the order of armour_class: value 2, ARMOR_MEDIUM, takes armor_keys[2].
  static const char* const armor_keys[] = {"ARMOR_NONE", "ARMOR_LIGHT", "ARMOR_MEDIUM",
                                           "ARMOR_HEAVY"};
  // As with the control names, the count comes from the table, so the key array has to be at least
  // ARMOR_NAME_COUNT long.
  for (int a = 0; a < ARMOR_NAME_COUNT; ++a) armor_names[a] = get_text(armor_keys[a]);

  // Indexed by the enum constants, so the order of these lines is free and renumbering the roles
  // needs no change here. ROLE_NONE is given no text: role_name returns an empty string for large
  // aircraft.
  role_names[ROLE_FIGHTER] = get_text("ROLE_FIGHTER");
  role_names[ROLE_DEFENDER] = get_text("ROLE_DEFENDER");
  role_names[ROLE_INTERCEPTOR] = get_text("ROLE_INTERCEPTOR");
  role_names[ROLE_SUPERIORITY] = get_text("ROLE_SUPERIORITY");
  role_names[ROLE_GROUNDPOUND] = get_text("ROLE_GROUNDPOUND");
}

// Common lookup of the five accessors below. It returns an empty string for an index outside the
// table and for a slot without a text, so the result is never null and can be printed directly.
// The caller does not own the string and must not free it.
const char* checked(const char* const* table, int count, int index) {
  // The two range tests have to come first: the || stops at the first true one, so table[index] is
  // read only for a valid index.
  if (index < 0 || index >= count || !table[index]) return "";
  return table[index];
}

}  // namespace

// Counted from the array itself, so it follows the table when rows are added. It is the number of
// weapons, not the highest id: the ids run from 101 to 999 with gaps, so it cannot serve as a
// bound for a loop over weapon_types.
int weapon_row_count() { return int(sizeof weapon_rows / sizeof weapon_rows[0]); }

// Fills all weapons, then the first pictures of the animated types, then the name tables. It has
// to run after setup_aircraft_specs, whose reset would wipe part of this work and which supplies
// the anim_first values read below. It also has to run before build_shield_overlays, which copies
// each type's sprite and would otherwise miss those set here.
void setup_weapon_specs() {
  // The ids differ and no row reads another weapon's record, so the order of the rows makes no
  // difference.
  for (const weapon_row& r : weapon_rows) fill_weapon(r);

  // The animated types show their first frame until a unit animates them.
  for (int id = 0; id < 1000; ++id) {
    // Only ids below 1000 are visited, the aircraft and decoys; ground and naval types start at
    // 1000 and keep the sprite they have.
    unit_type& t = unit_types[id];
    // The test is against -1 exactly, because 0 is a valid entry. Before the reset the zeroed
    // table holds 0 in each anim_first, so running this too early would give all types the picture
    // of entry 0. Types without an animation keep their sprite.
    if (t.anim_first != -1) t.sprite = catalogue_sprite(t.anim_first);
  }

  // Independent of the weapon and unit records; it needs only the language table, and must follow
  // the reset, which empties the name tables.
  fill_name_tables();
}

// Tells whether an id names a filled weapon, for ids from outside such as the configuration. Gaps
// between the rows fail: 251 lies between two ship shells but has no row, so its class stays 0.
// The list terminator 0 fails for the same reason, while 999, EMPTY, passes, since it is a row
// with class 9; a caller that wants a real weapon must exclude it itself.
bool weapon_id_valid(int id) {
  // The range tests guard the table access, so any int may be passed, negative ones included.
  return id >= 0 && id < WEAPON_TYPE_COUNT && weapon_types[id].weapon_class != 0;
}

// Returns an empty string for class 0 and for the classes 10 to 12, which fill_name_tables leaves
// without a text.
const char* weapon_class_name(int c) { return checked(weapon_class_names, WEAPON_CLASS_NAME_COUNT, c); }
// Code 0 has a text of its own, so an unguided weapon does not come back empty.
const char* control_name(int c) { return checked(control_names, CONTROL_NAME_COUNT, c); }
// Looks up the whole mask as one number and does not combine the texts of its bits: a mask that is
// not among target_keys gives an empty string, even if each of its bits has a name.
const char* target_name(int m) { return checked(target_names, TARGET_NAME_COUNT, m); }
// Serves both a unit's armour and a weapon's penetration, as they share the scale 0 to 3.
const char* armor_name(int a) { return checked(armor_names, ARMOR_NAME_COUNT, a); }
const char* role_name(int r) { return checked(role_names, ROLE_NAME_COUNT, r); }

namespace catalogue_detail {

// Checks the data file entries that fill_weapon will fetch, before it runs, so that a bad entry is
// reported with the weapon's id and not met during the fill. It walks the media table and not
// weapon_rows, so media without a weapon row is checked too. It must mirror fill_weapon: a media
// field added there has to be added here, with the same file and the same rule for negative
// entries.
void check_weapon_entries(entry_checker& check) {
  for (const media::weapon_media& m : media::weapon_media_table) {
    // Start of the text that names the culprit: a bad sound of weapon 603 is reported as "weapon
    // 603 sound".
    const std::string who = "weapon " + std::to_string(m.id);
    // Negative means no sound and is not a fault; entry 0 is checked like any other.
    if (m.fire_sample >= 0) check.sample(m.fire_sample, who + " sound");
    // The six picture fields share one label, so a report says which weapon is at fault but not
    // which of its pictures. The braced list needs elements of one type, so a field added to it
    // must have the same type as the others.
    for (int e : {m.sprite, m.sprite_2, m.sprite_3, m.mount_sprite, m.mount_sprite_2, m.exhaust_sprite})
      if (e >= 0) check.bitmap(FILE_SPRITES, e, who + " picture");
    // Checked against the gfx file and not the sprites file, matching the catalogue_gfx_bitmap
    // call in fill_weapon.
    if (m.icon >= 0) check.bitmap(FILE_GFX, m.icon, who + " icon");
  }
}

}  // namespace catalogue_detail
