// The weapon-type record: one per gun, bomb, rocket, missile or special device, in the table
// weapon_types, indexed by weapon id. Filled once at start-up by setup_weapon_specs.
#pragma once
#include <allegro.h>

#include <cstdint>

enum weapon_class : int16_t {
  SC_SHELL = 1,             // gun round from a belt
  SC_FLAK = 2,              // bursts near targets
  SC_FREEFALL = 3,          // bomb
  SC_HOMING = 4,            // guided missile
  SC_HOMING_FREEFALL = 5,   // guided bomb (no weapon uses it)
  SC_UNGUIDED = 6,          // rocket
  SC_FREEFALL_ROCKET = 7,   // no weapon uses it
  SC_FREEFALL_CLUSTER = 8,  // cluster dispenser
  SC_SPECIAL = 9,           // the empty weapon and the drop tank
  SC_TORPEDO = 10,
  SC_RADAR_BEAM = 11,       // never fired
  SC_SHIP_SHELL = 12,
};

// The `control` field.
enum guidance : int16_t {
  CONTROL_UNGUIDED = 0,
  CONTROL_SELF = 1,
  CONTROL_PLANE = 2,
  CONTROL_GLIDING = 3,  // no weapon uses it
  CONTROL_SELF_REAR_ASPECT = 4,
};

enum seeker : int16_t {
  SEEKER_NONE = 0,
  SEEKER_INFRARED = 1,  // drawn off by flares
  SEEKER_RADAR = 2,     // drawn off by chaff
};

// ORs of unit_class bits.
enum target_mask : int16_t {
  OB_NOTHING = 0,
  OB_AIR = 3,
  OB_AIR_BIG = 4,
  OB_AIR_ALL = 15,
  OB_GROUND_RADAR = 32,
  OB_GROUND_DEFENSE = 64,
  OB_GROUND = 128,
  OB_GROUND_ALL = 240,
  OB_ALL = 255,
  OB_NAVAL = 3840,  // ships; has no name text
};

// Ammunition kinds of a gun's belt.
enum ammo_kind : int8_t {
  AMMO_STANDARD = 0,  // full damage
  AMMO_SYSTEMS = 1,   // half damage, heavy component damage
  AMMO_DISABLING = 2, // components and shields only
};

constexpr int WEAPON_TYPE_COUNT = 1000;
constexpr int MAX_BELT = 5;

// Ids with their own roles.
constexpr int WEAPON_RAILGUN = 800;    // One_Shot_One_Kill
constexpr int WEAPON_DROP_TANK = 802;
constexpr int WEAPON_RADAR_MR = 900;
constexpr int WEAPON_RADAR_LR = 901;
constexpr int WEAPON_EMPTY = 999;      // no weapon

struct weapon_type {
  const char* name;
  const char* short_name;   // label beside a homing projectile
  const char* description;
  SAMPLE* fire_sample;      // sfx.dat; none for bomblets
  BITMAP* sprite;           // sprites.dat; guns: ammunition kind 0
  BITMAP* sprite_2;         // guns: kind 1
  BITMAP* sprite_3;         // guns: kind 2
  BITMAP* mount_sprite;     // turret picture, recoils
  BITMAP* mount_sprite_2;   // drawn over it, no recoil
  BITMAP* icon;             // gfx.dat 89-183
  BITMAP* exhaust_sprite;
  int16_t fire_volume;      // 0-255
  int16_t id;               // equals the record's index
  int16_t weapon_class;
  int16_t submunition_id;   // cluster dispensers
  float ballistic_factor;   // ship guns
  float damage;
  int16_t penetration;      // armour_class
  int8_t belt[MAX_BELT];    // ammo_kind, used in turn
  int16_t belt_len;         // 1-5
  float blast_radius;
  int16_t fire_interval;
  int16_t spinup_interval;  // -1 or 0: none
  int16_t lifetime;         // movement passes
  int16_t range;            // the drop tank: fuel it adds
  int16_t heat;
  int16_t stat_weight;      // barrels
  int16_t control;          // guidance
  int16_t gimbal;
  int16_t target_mask;
  int16_t guidance_delay;
  int16_t seeker;
  uint16_t hit_class_mask;
  float decoy_chance;
  float acceleration;
  float turn_rate;
  float speed;
  int16_t trail_effect;
  int16_t exhaust_kind;
  int16_t barrel_length;
  float recoil;
};

extern weapon_type weapon_types[WEAPON_TYPE_COUNT];

// Name tables; an entry without text is null. Read them through the lookups below.
constexpr int WEAPON_CLASS_NAME_COUNT = 13;
constexpr int CONTROL_NAME_COUNT = 5;
constexpr int TARGET_NAME_COUNT = 256;
constexpr int ARMOR_NAME_COUNT = 4;
constexpr int ROLE_NAME_COUNT = 6;
extern const char* weapon_class_names[WEAPON_CLASS_NAME_COUNT];
extern const char* control_names[CONTROL_NAME_COUNT];
extern const char* target_names[TARGET_NAME_COUNT];
extern const char* armor_names[ARMOR_NAME_COUNT];
extern const char* role_names[ROLE_NAME_COUNT];

// Checked lookups: the empty text for an index outside the table or an entry without text.
const char* weapon_class_name(int weapon_class);
const char* control_name(int control);
const char* target_name(int target_mask);
const char* armor_name(int armour_class);
const char* role_name(int ai_role);

// Fills the weapons, gives the animated unit types 0-999 their first frame, fills the name
// tables. Runs after setup_aircraft_specs and setup_building_specs.
void setup_weapon_specs();

// How many weapon rows the catalogue holds.
int weapon_row_count();

// A weapon id that names a filled record (0-999, class not 0).
bool weapon_id_valid(int id);
