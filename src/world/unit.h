// The unit record: every object that lives in a match, from a player's fighter to a chaff
// cloud, is one slot of the fixed table `units`.
#pragma once
#include <allegro.h>

#include <cstdint>

#include "catalogue/unit_type.h"
#include "catalogue/weapon_type.h"

struct player_setup;
struct control_bindings;

constexpr int UNIT_COUNT = 1000;

enum unit_state : int16_t { UNIT_FREE = 0, UNIT_ACTIVE = 1, UNIT_DYING = 2, UNIT_DESTROYED = 3 };

enum ground_state : int16_t {
  GROUND_FLYING = 0,
  GROUND_OPEN = 1,      // helicopters only
  GROUND_HELIPAD = 2,   // an own helipad
  GROUND_AIRSTRIP = 3,  // an own airstrip
};

enum control_bits : uint16_t {
  CONTROL_LEFT = 0x1,
  CONTROL_RIGHT = 0x2,
  CONTROL_UP = 0x4,     // helicopter lift, take-off
  CONTROL_DOWN = 0x8,   // helicopter: less lift
  CONTROL_PF1 = 0x10,
  CONTROL_PF2 = 0x20,
  CONTROL_SF1 = 0x40,
  CONTROL_SF2 = 0x80,
  CONTROL_BOOST = 0x100,  // planes: afterburner
  CONTROL_BRAKE = 0x200,  // planes: airbrake
};

enum facing_value : int8_t { FACING_NORMAL = 0, FACING_FLIPPED = 1, FACING_MIRRORED = 2 };

// Index into unit::component.
enum component_index {
  COMP_ENGINE, COMP_AFTERBURNER, COMP_TANK, COMP_AIRBRAKE, COMP_TURRETS,
  COMP_PF1, COMP_PF2, COMP_SF1, COMP_SF2, COMPONENT_COUNT
};

struct turret {
  int16_t radar_phase;  // missile radars: 0 sweeping, 1 tracking
  int16_t sweep_dir;    // 0 toward angle_min, 1 toward angle_max
  int16_t reload;
  float angle;
  float offset_x, offset_y;
  float muzzle_dx, muzzle_dy;
  float recoil;
  struct unit* target;
  int16_t lock_ticks;
  int16_t angle_min, angle_max;
  uint8_t mode;
  uint8_t fire_request, turn_left, turn_right;
  int16_t burst_left;
  int16_t burst_pause;
  int16_t track_cooldown;
};

struct fire_point {
  float x, y;
  int32_t used;
};

struct unit {
  // What the walks over the whole table read (hit tests, target searches, splash), together
  // in the record's first cache line.
  BITMAP* sprite;
  unit_type* type;
  int16_t team;
  int16_t state;
  int16_t low_altitude;
  float x, y;
  float cx, cy;
  float vx, vy;
  int16_t screen_x, screen_y;
  BITMAP* flame_sprite;
  SAMPLE* engine_sample;
  player_setup* player;
  control_bindings* bindings;
  unit* linked_radar;
  float spawn_x, spawn_y;
  float angle;
  float spawn_angle;
  int8_t facing;
  float speed;
  float target_speed;
  float sink;
  float turn_rate;
  float collective;
  uint8_t stalled;  // 1 stalled, 255 out of fuel
  uint8_t boosting;
  uint8_t brake_sound_on;
  int16_t respawn_timer;
  int16_t gun_heat;
  int16_t rearm_timer;
  int16_t cooldown[4];
  int16_t fire_interval[4];
  int32_t turn_left_ticks, turn_right_ticks;
  int16_t dying_timer;
  int32_t chaff_timer, flare_timer;
  uint16_t controls;
  float hit_points;
  float shield;
  int16_t ammo_sf1, ammo_sf2;
  int32_t shots[4];
  int16_t chaff, flares;
  weapon_type* weapon[4];
  mount_point mount[4];
  float fuel;
  float tank_fuel;
  float tank_capacity;
  int16_t type_index;
  int16_t radar_warning;
  int32_t spawn_count;
  uint8_t shield_flash;
  uint8_t low_fuel_warned;
  unit* last_attacker;
  int16_t radar_outage;
  fire_point fire_points[10];
  turret turrets[MAX_TURRETS];
  uint8_t component[COMPONENT_COUNT];
  int32_t kills, losses, shots_fired, hits;
  uint8_t ai_controlled;
  int8_t ai_state;
  unit* ai_target;
  int16_t ai_wanted_angle, ai_turn_dir, ai_retarget_timer, ai_state_timer, ai_aim_angle, ai_aim_error;
  int16_t ground_state;
  int16_t anim_frame;
};

extern unit units[UNIT_COUNT];
extern int32_t last_unit_slot;

// Makes a unit of the type in a free slot (1-999); none for a type id below 1. With every
// slot in use the slot handed out last is taken again.
unit* create_unit(int32_t type_id, int32_t team, int32_t x, int32_t y, float angle, uint8_t ai_controlled,
                  unit* owner);
void equip_unit(unit* u, weapon_type* pf1, weapon_type* pf2, weapon_type* sf1, weapon_type* sf2);

// Releases the private pictures of the units that own one (ground objects and ships).
void release_unit_picture(unit* u);

int32_t pick_random_plane_type(int32_t generations, int32_t sides);
int32_t pick_random_ground_type(int32_t generations, int32_t sides, uint32_t placement_code);
int32_t pick_random_ship_type(int32_t generations, int32_t sides, uint32_t placement_code);
int32_t pick_random_bomber_type(int32_t generations, int32_t sides);

// The y of the first pixel of ground or water at or below the cell row of (x, y).
int32_t find_ground_below(int32_t x, int32_t y);
