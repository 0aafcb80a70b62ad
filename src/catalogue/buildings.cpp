/*
 * Fills the records of buildings, defences and ships in the global unit_types table from two
 * constant tables, one row per type and one row per turret. The set-up makes two passes: the first
 * writes each type's own values and empties its turret list, the second appends turrets to those
 * lists, so they cannot be swapped. Between them, landing pads and draughts are set for a few
 * types by id. The entry check walks the same type rows, so a new row has its pictures checked
 * without further work.
 */
#include "catalogue/buildings.h"

#include <string>

#include "catalogue/catalogue_internal.h"
#include "catalogue/start_up.h"
#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"
#include "services/language.h"

namespace {

// Zero cannot stand for no picture, because entry 0 of sprites.dat is the picture of type 1208.
constexpr int NONE = -1;

// One unit type. The id is the index into unit_types, and several ids may share a name and
// pictures, as 1300 and 1302 do with other hangars and stores.
struct building_row {
  int id;
  const char* key;   // language key, or the name itself for the ships
  bool literal;
  // A wreck of NONE becomes a null wreck_sprite. Type 1210 names entry 62 for both, so its wreck
  // looks like the intact unit.
  int sprite, wreck;  // sprites.dat; the ships have no wreck picture
  float hit_points;
  // Each row sets a single bit in unit_class: 0x20 for the radars, 0x40 for guns and launchers,
  // 0x80 for other buildings and 0x200 for ships.
  int armour, unit_class, hit_class;
  // Generations and sides are bit masks: 0x1c has bits 2, 3 and 4, and 0x3f has bits 0 to 5. Rows
  // with the same placement number can split the sides between them: 1204 (0x37) and 1214 (0x8)
  // both have placement 90 and generations 0x1c, and together cover 0x3f without overlapping. 1205
  // and 1213 do the same for placement 92. Keep such masks complementary when changing one.
  int placement, generations, sides;  // 0 for the types no level places
  // 1 for the airstrips, 2 for the helipads, 0 for the rest.
  int base_kind;
};

// clang-format off
constexpr building_row rows[] = {
  // id    key or name                   lit    spr  wrk  hp     arm class  hit place gens  sides base
  {32,   "BUILDING_TOWER",               false, 60,  61,  15,    0, 0x80,  1,  0,    0,    0,    0},
  {33,   "BUILDING_TOWER",               false, 60,  61,  15,    0, 0x80,  1,  0,    0,    0,    0},
  {36,   "BUILDING_HANGAR",              false, 10,  11,  30,    0, 0x80,  1,  0,    0,    0,    0},
  {37,   "BUILDING_HANGAR",              false, 10,  11,  30,    0, 0x80,  1,  0,    0,    0,    0},
  {43,   "BUILDING_37MM_AA",             false, 4,   5,   10,    0, 0x40,  2,  0,    0,    0,    0},
  {44,   "BUILDING_57MM_AA",             false, 8,   9,   8,     0, 0x40,  2,  0,    0,    0,    0},
  {45,   "BUILDING_57MM_AA",             false, 4,   5,   10,    0, 0x40,  2,  0,    0,    0,    0},
  {54,   "BUILDING_LOOKOUT",             false, 58,  59,  15,    0, 0x80,  1,  0,    0,    0,    0},
  {55,   "BUILDING_LOOKOUT",             false, 58,  59,  15,    0, 0x80,  1,  0,    0,    0,    0},
  {1100, "BUILDING_GUN_EMPLACEMENT",     false, 8,   9,   8,     0, 0x40,  1,  84,   0x1,  0x1,  0},
  {1114, "BUILDING_AIRSTRIP",            false, 6,   7,   40,    0, 0x80,  1,  38,   0x1,  0x1,  1},
  {1130, "BUILDING_GUN_EMPLACEMENT",     false, 8,   9,   8,     0, 0x40,  1,  84,   0x1,  0x2,  0},
  {1144, "BUILDING_AIRSTRIP",            false, 6,   7,   40,    0, 0x80,  1,  38,   0x1,  0x2,  1},
  {1160, "BUILDING_GUN_EMPLACEMENT",     false, 8,   9,   8,     0, 0x40,  1,  84,   0x1,  0x20, 0},
  {1174, "BUILDING_AIRSTRIP",            false, 6,   7,   40,    0, 0x80,  1,  38,   0x1,  0x20, 1},
  {1200, "BUILDING_AIRSTRIP",            false, 2,   3,   100,   2, 0x80,  1,  38,   0x1e, 0x3f, 1},
  {1201, "BUILDING_HELIPAD",             false, 52,  53,  75,    2, 0x80,  1,  34,   0x2,  0x3f, 2},
  {1202, "BUILDING_37MM_AA",             false, 4,   5,   8,     0, 0x40,  2,  84,   0x3,  0x3f, 0},
  {1203, "BUILDING_57MM_AA",             false, 4,   5,   8,     0, 0x40,  2,  86,   0x2,  0x3f, 0},
  {1204, "BUILDING_HAWK_LAUNCHER",       false, 4,   5,   10,    0, 0x40,  2,  90,   0x1c, 0x37, 0},
  {1205, "BUILDING_PATRIOT_LAUNCHER",    false, 4,   5,   10,    0, 0x40,  2,  92,   0x1c, 0x37, 0},
  {1206, "BUILDING_25MM_FLAK",           false, 4,   5,   10,    0, 0x40,  2,  80,   0x3,  0x3f, 0},
  {1207, "BUILDING_85MM_FLAK",           false, 4,   5,   15,    0, 0x40,  2,  82,   0x3,  0x3f, 0},
  {1208, "BUILDING_HANGAR",              false, 0,   1,   120,   2, 0x80,  1,  36,   0x3,  0x3f, 0},
  {1209, "BUILDING_TOWER",               false, 60,  61,  60,    2, 0x80,  1,  32,   0x3,  0x3f, 0},
  {1210, "BUILDING_AVENGER",             false, 62,  62,  10,    0, 0x40,  2,  88,   0x1c, 0x3f, 0},
  {1213, "BUILDING_SA-2_LAUNCHER",       false, 4,   5,   10,    0, 0x40,  2,  92,   0x1c, 0x8,  0},
  {1214, "BUILDING_SA-3_LAUNCHER",       false, 4,   5,   10,    0, 0x40,  2,  90,   0x1c, 0x8,  0},
  {1300, "BUILDING_HANGAR",              false, 14,  15,  120,   2, 0x80,  1,  36,   0x4,  0x3f, 0},
  {1301, "BUILDING_HANGAR",              false, 16,  17,  120,   2, 0x80,  1,  36,   0x4,  0x3f, 0},
  {1302, "BUILDING_STORE1",              false, 24,  25,  90,    2, 0x80,  1,  44,   0x7,  0x3f, 0},
  {1303, "BUILDING_STORE1",              false, 26,  27,  90,    2, 0x80,  1,  44,   0x7,  0x3f, 0},
  {1304, "BUILDING_HELIPAD",             false, 18,  19,  75,    2, 0x80,  1,  34,   0x4,  0x3f, 2},
  {1305, "BUILDING_TOWER",               false, 28,  29,  60,    2, 0x80,  1,  32,   0x4,  0x3f, 0},
  {1306, "BUILDING_SAMRADAR_LR",         false, 20,  21,  50,    0, 0x20,  1,  96,   0x4,  0x3f, 0},
  {1307, "BUILDING_SAMRADAR_MR",         false, 22,  23,  50,    0, 0x20,  1,  94,   0x4,  0x3f, 0},
  {1308, "BUILDING_BARRACKS",            false, 12,  13,  80,    2, 0x80,  1,  46,   0x7,  0x3f, 0},
  {1400, "BUILDING_HANGAR",              false, 34,  35,  120,   2, 0x80,  1,  36,   0x18, 0x3f, 0},
  {1401, "BUILDING_HANGAR",              false, 36,  37,  120,   2, 0x80,  1,  36,   0x18, 0x3f, 0},
  {1402, "BUILDING_STORE1",              false, 44,  45,  90,    2, 0x80,  1,  44,   0x18, 0x3f, 0},
  {1403, "BUILDING_STORE1",              false, 46,  47,  90,    2, 0x80,  1,  44,   0x18, 0x3f, 0},
  {1404, "BUILDING_HELIPAD",             false, 38,  39,  75,    2, 0x80,  1,  34,   0x18, 0x3f, 2},
  {1405, "BUILDING_TOWER",               false, 48,  49,  60,    2, 0x80,  1,  32,   0x18, 0x3f, 0},
  {1406, "BUILDING_SAMRADAR_LR",         false, 40,  41,  50,    0, 0x20,  1,  96,   0x18, 0x3f, 0},
  {1407, "BUILDING_SAMRADAR_MR",         false, 42,  43,  50,    0, 0x20,  1,  94,   0x18, 0x3f, 0},
  {1408, "BUILDING_BARRACKS",            false, 32,  33,  80,    2, 0x80,  1,  46,   0x18, 0x3f, 0},
  {1409, "BUILDING_AIRCRAFT_BUNKER",     false, 30,  31,  120,   2, 0x80,  2,  48,   0x1c, 0x3f, 0},
  {1600, "DKM Bismarck",                 true,  652, NONE, 20000, 0, 0x200, 2,  66,   0x2,  0x2,  0},
  {1602, "HMS Hood",                     true,  653, NONE, 20000, 0, 0x200, 2,  66,   0x2,  0x1,  0},
};

// Turrets: offset from the unit's top-left corner, arc (mode 1: inside), weapon id, salvo.
struct turret_row {
  // One row can serve up to four types that carry the same turret. Slots left out of the braces
  // are zero, so {43, 1202} is stored as 43, 1202, 0, 0.
  int types[4];  // 0 ends the list
  float x, y;
  // The weapon is an index into weapon_types. Rows without a salvo have 0 for both burst and
  // pause; 1205 has a burst of 4 and a pause of 800.
  int angle_min, angle_max, weapon, burst, burst_pause;
};

// Row order becomes turret order within a type, since each row is appended. A type gets several
// turrets by being named in several rows: 1100 has one gun at x 4 for -120 to -10 and one at x 46
// for 10 to 120, which leaves the arc between -10 and 10 to neither. The longest list is that of
// 1600, with 17 rows.
constexpr turret_row turrets[] = {
  // types                    x    y   min   max  weapon burst pause
  {{43, 1202},                19,  1,  -120, 120, 200,   0,    0},
  {{44, 1100, 1130, 1160},    4,   11, -120, -10, 101,   0,    0},
  {{44, 1100, 1130, 1160},    46,  11, 10,   120, 101,   0,    0},
  {{45, 1203},                19,  1,  -120, 120, 201,   0,    0},
  {{1204},                    19,  1,  -120, 120, 401,   3,    300},
  {{1205},                    19,  1,  -120, 120, 400,   4,    800},
  {{1206},                    19,  1,  -120, 120, 202,   0,    0},
  {{1207},                    19,  1,  -120, 120, 203,   0,    0},
  {{1210},                    23,  3,  -75,  75,  627,   8,    800},
  {{1213},                    19,  1,  -120, 120, 630,   2,    400},
  {{1214},                    19,  1,  -120, 120, 631,   4,    400},
  {{1306, 1406},              65,  1,  -78,  78,  901,   0,    0},
  {{1307, 1407},              9,   1,  -78,  78,  900,   0,    0},
  // DKM Bismarck
  {{1600}, 217, 115, -120, 0,   204, 0, 0},
  {{1600}, 472, 115, 0,    120, 204, 0, 0},
  {{1600}, 411, 85,  0,    120, 204, 0, 0},
  {{1600}, 253, 108, -120, 0,   204, 0, 0},
  {{1600}, 257, 115, -120, 0,   206, 0, 0},
  {{1600}, 301, 115, -120, 0,   206, 0, 0},
  {{1600}, 359, 115, 0,    120, 206, 0, 0},
  {{1600}, 275, 115, 0,    120, 206, 0, 0},
  {{1600}, 86,  275, 0,    120, 205, 0, 0},
  {{1600}, 86,  275, -120, 0,   205, 0, 0},
  {{1600}, 566, 117, 60,   120, 252, 0, 0},
  {{1600}, 517, 107, 60,   120, 252, 0, 0},
  {{1600}, 124, 117, -120, -60, 252, 0, 0},
  {{1600}, 173, 107, -120, -60, 252, 0, 0},
  {{1600}, 441, 120, 60,   120, 250, 0, 0},
  {{1600}, 386, 120, 60,   120, 250, 0, 0},
  {{1600}, 274, 120, -120, -60, 250, 0, 0},
  // HMS Hood
  {{1602}, 217, 115, -120, 120, 204, 0, 0},
  {{1602}, 472, 115, -120, 120, 204, 0, 0},
  {{1602}, 411, 85,  -120, 120, 204, 0, 0},
  {{1602}, 253, 108, -120, 120, 204, 0, 0},
  {{1602}, 257, 115, -120, 120, 206, 0, 0},
  {{1602}, 86,  115, -120, 120, 206, 0, 0},
  {{1602}, 64,  115, -120, 120, 206, 0, 0},
  {{1602}, 403, 115, -120, 120, 206, 0, 0},
  {{1602}, 275, 359, -120, 120, 205, 0, 0},
  {{1602}, 398, 301, -120, 120, 205, 0, 0},
  {{1602}, 587, 119, 60,   120, 252, 0, 0},
  {{1602}, 546, 109, 60,   120, 252, 0, 0},
  {{1602}, 112, 128, -120, -60, 252, 0, 0},
  {{1602}, 156, 118, -120, -60, 252, 0, 0},
};
// clang-format on

void add_turret(unit_type& t, const turret_row& r) {
  // A type that already has MAX_TURRETS turrets ignores further rows without a message, so the
  // rows furthest down the table are the ones lost.
  if (t.turret_count >= MAX_TURRETS) return;
  turret_spec& s = t.turrets[t.turret_count++];
  s.x = r.x;
  s.y = r.y;
  s.angle_min = int16_t(r.angle_min);
  s.angle_max = int16_t(r.angle_max);
  s.mode = 1;
  // Only the address of the weapon record is kept. That is why turrets can be set up before
  // setup_weapon_specs fills the weapons: whatever is written to the record later is seen through
  // this pointer.
  s.weapon = &weapon_types[r.weapon];
  s.burst = int16_t(r.burst);
  s.burst_pause = int16_t(r.burst_pause);
}

}  // namespace

// Writes only the fields named here, so anything else in a record keeps what it held before.
// Calling it again gives the same result, because the turret counts start from 0 each time.
void setup_building_specs() {
  for (const building_row& r : rows) {
    unit_type& t = unit_types[r.id];
    t.sprite = catalogue_sprite(r.sprite);
    t.wreck_sprite = r.wreck == NONE ? nullptr : catalogue_sprite(r.wreck);
    // Ships take the row's text as their name; for the rest it is a key looked up in the language
    // table, so names follow the language loaded at this moment.
    t.short_name = r.literal ? r.key : get_text(r.key);
    // A type without a picture counts as 0 x 0, which puts its centre at 0, 0.
    const int w = t.sprite ? t.sprite->w : 0, h = t.sprite ? t.sprite->h : 0;
    // The halving is done in whole numbers before the conversion: a picture 51 wide has its centre
    // at 25, not 25.5.
    t.centre_dx = float(w / 2);
    t.centre_dy = float(h / 2);
    t.hit_points = r.hit_points;
    t.armour = int16_t(r.armour);
    t.unit_class = uint16_t(r.unit_class);
    t.hit_class = uint16_t(r.hit_class);
    t.placement_kind = int16_t(r.placement);
    t.generation_mask = uint32_t(r.generations);
    t.side_mask = uint32_t(r.sides);
    t.base_kind = int16_t(r.base_kind);
    // Must be 0 before the turret pass below, which appends at this count.
    t.turret_count = 0;
  }

  // The first airstrips land on their whole picture, the later one on its middle.
  for (int id : {1114, 1144, 1174, 1200}) {
    unit_type& t = unit_types[id];
    const int w = t.sprite ? t.sprite->w : 0, h = t.sprite ? t.sprite->h : 0;
    // For 1200 the pad spans x 100 to 300 whatever the width of its picture; the others use 0 to
    // the picture's width.
    t.pad_x = id == 1200 ? 100 : 0;
    t.pad_y = -30;
    t.pad_w = id == 1200 ? 200 : float(w);
    // The pad starts 30 above the picture and the added 30 brings its lower edge back to the
    // picture's bottom: a picture 40 high gives a height of 70, from -30 to 40.
    t.pad_h = float(h + 30);
    t.pad_surface_y = id == 1200 ? -4 : -10;
  }
  // These two are the ships, the only types given a draught here.
  unit_types[1600].draught = 20;
  unit_types[1602].draught = 24;

  // Each row is added to every type it names. The zero slots are skipped, so type 0 cannot be
  // given a turret through this table.
  for (const turret_row& r : turrets)
    for (int id : r.types)
      if (id) add_turret(unit_types[id], r);
}

namespace catalogue_detail {

// Hands each picture and wreck entry to the checker together with the type's id, so that a bad
// entry can be traced to its row. Pictures shared by several types are checked once for each row:
// entry 60 comes up for 32, 33 and 1209.
void check_building_entries(entry_checker& check) {
  for (const building_row& r : rows) {
    check.bitmap(FILE_SPRITES, r.sprite, "picture of unit type " + std::to_string(r.id));
    // NONE is no entry number, so the ships' absent wrecks must not reach the checker.
    if (r.wreck != NONE) check.bitmap(FILE_SPRITES, r.wreck, "wreck of unit type " + std::to_string(r.id));
  }
}

}  // namespace catalogue_detail
