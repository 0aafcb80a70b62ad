// The unit-type record: one per kind of aircraft, decoy, building, defence or ship, in the
// table unit_types, indexed by type id. Filled once at start-up, read-only afterwards
// (except `sprite` of animated types and `shield_overlay`, set right after the fills).
#pragma once
#include <allegro.h>

#include <cstdint>

struct weapon_type;

// unit_class: one bit per type; weapon target masks and searches OR these together.
enum unit_class : uint16_t {
  UNIT_HELI = 0x1,
  UNIT_PLANE = 0x2,
  UNIT_BIG = 0x4,  // airships, bombers, capital craft
  UNIT_RADAR = 0x20,
  UNIT_DEFENSE = 0x40,
  UNIT_GROUND = 0x80,
  UNIT_SHIP = 0x200,
  UNIT_DECOY = 0x1000,
};
// Masks the readers use.
constexpr uint16_t UNIT_FLYABLE = 0x3;      // the craft a player may fly
constexpr uint16_t UNIT_ALL_AIR = 0xf;
constexpr uint16_t UNIT_ALL_GROUND = 0xf0;
constexpr uint16_t UNIT_ALL_NAVAL = 0xf00;

// equipment: bit set.
enum equipment : uint8_t {
  EQ_AFTERBURNER = 0x1,
  EQ_SHIELD = 0x2,
  EQ_PERMANENT_BOOST = 0x4,  // emergency power
  EQ_THRUST_VECTORING = 0x8,
  EQ_CHAFF = 0x10,
  EQ_FLARES = 0x20,
  EQ_STEALTH = 0x40,
};

// slots: the weapon slots a type has (bit set).
enum slots : uint8_t {
  SLOT_PF1 = 0x1,
  SLOT_PF2 = 0x2,
  SLOT_SF1 = 0x4,
  SLOT_SF2 = 0x8,
};

// ai_role; the texts are the keys of role_names.
enum ai_role : int8_t {
  ROLE_NONE = 0,  // large aircraft
  ROLE_FIGHTER = 1,
  ROLE_INTERCEPTOR = 2,
  ROLE_SUPERIORITY = 3,
  ROLE_DEFENDER = 4,  // no type has it
  ROLE_GROUNDPOUND = 5,
};

// armour_class, also a weapon's penetration.
enum armour_class : int16_t {
  ARMOR_NONE = 0,
  ARMOR_LIGHT = 1,
  ARMOR_MEDIUM = 2,
  ARMOR_HEAVY = 3,
};

// Hit class of a type, matched against a weapon's hit_class_mask.
enum hit_class : uint16_t {
  HIT_SOFT = 1,
  HIT_HARD = 2,
};

// generation_mask: bit g-1 for generation g.
enum generation_mask : uint32_t {
  GEN_1 = 0x1,
  GEN_2 = 0x2,
  GEN_3 = 0x4,
  GEN_4 = 0x8,
  GEN_5 = 0x10,
  GEN_6 = 0x20,
};

// side_mask: one bit per side.
enum side_mask : uint32_t {
  SIDE_ENGLAND = 0x1,
  SIDE_GERMANY = 0x2,
  SIDE_JAPAN = 0x4,
  SIDE_RUSSIA = 0x8,
  SIDE_AMERICA = 0x10,
  SIDE_FRANCE = 0x20,
  SIDE_SF1 = 0x40,   // 600-605, 650, 652
  SIDE_SF2 = 0x80,   // 610-617, 651, 653
  SIDE_SF3 = 0x100,  // 620, 621
};
constexpr uint32_t SIDE_HISTORICAL = 0x3f;

// Index into unit_type::mount_offsets.
enum mount_point_index { MOUNT_PF1 = 0, MOUNT_PF2 = 1, MOUNT_SF = 2, MOUNT_ENGINE = 3 };

struct mount_point {
  float x, y;
};

struct turret_spec {
  float x, y;  // relative to the unit, facing its first direction
  int16_t angle_min, angle_max;  // arc relative to the heading, degrees
  int8_t mode;  // 0 all round, 1 inside (min, max), 2 outside [min, max]
  weapon_type* weapon;
  int16_t burst;        // shots per burst
  int16_t burst_pause;  // ticks between bursts
};

struct hardpoint {
  int16_t weapon_id;  // 0 ends the list
  int16_t count;      // ammunition loaded when fitted
};

constexpr int UNIT_TYPE_COUNT = 2000;
constexpr int MAX_TURRETS = 20;
constexpr int MAX_PRIMARY_OPTIONS = 10;
constexpr int MAX_HARDPOINTS = 20;

struct unit_type {
  BITMAP* sprite;          // first frame for an animated type
  BITMAP* wreck_sprite;    // radars, defences, buildings
  BITMAP* shield_overlay;  // shield-equipped types 0-999, made at start-up
  SAMPLE* engine_sample;   // stopped when such a unit dies and at match end
  const char* name;
  const char* short_name;
  const char* description;
  int16_t year;  // 0 when not given
  float max_speed;
  float boost_speed;
  float agility_extra_1;
  float agility_extra_2;
  float max_turn_rate;
  float max_collective;  // helicopters
  float velocity_step;   // helicopters
  float acceleration;
  float deceleration;
  float centre_dx, centre_dy;
  float hit_points;
  float shield;
  int16_t armour;  // armour_class
  int16_t fuel;
  weapon_type* default_sf1;
  weapon_type* default_sf2;
  weapon_type* default_pf1;
  weapon_type* default_pf2;
  mount_point mount_offsets[4];  // PF1, PF2, both secondaries, engine
  float pad_x, pad_y, pad_w, pad_h;  // landing zone of airstrips and helipads
  float pad_surface_y;
  float draught;  // ships
  int16_t pf1_options[MAX_PRIMARY_OPTIONS];  // weapon ids, 0 ends the list
  int16_t pf2_options[MAX_PRIMARY_OPTIONS];
  hardpoint hardpoints[MAX_HARDPOINTS];  // weapon id 0 ends the list
  uint8_t equipment;  // equipment bits
  uint8_t slots;      // slots bits
  int16_t base_kind;  // 1 airstrip, 2 helipad, 0 otherwise
  uint16_t unit_class;  // exactly one unit_class bit; 0 for an unfilled record
  int16_t placement_kind;  // ground and naval types: placement code
  int8_t ai_role;
  uint32_t generation_mask;
  uint32_t side_mask;
  uint16_t hit_class;
  uint8_t atmospheric;  // 0 for the space craft
  turret_spec turrets[MAX_TURRETS];
  uint8_t turret_count;
  int16_t anim_first;  // sprites.dat entry, -1 no animation
  int16_t anim_last;
  int16_t anim_delay;  // ticks per frame
};

// Indexed by type id: aircraft and decoys below 1000, ground and naval types from 1000.
extern unit_type unit_types[UNIT_TYPE_COUNT];

// Resets every unit type and the name and hit-class mask of every weapon, then fills the
// aircraft and the decoys. Needs the language table and the data files
// (catalogue_use_datafiles).
void setup_aircraft_specs();

// The reset alone: every unit type and weapon record back to its defaults, the name tables
// empty.
void reset_catalogue();
