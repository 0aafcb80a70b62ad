// The firing side of the unit update: turrets, the four weapon slots of a craft with their
// cool-downs, spinning guns and heat, the radar warning, and the automatic release of chaff
// and flares against guided missiles. update_units (unit_update.h) calls these in its order.
#pragma once

struct unit;

// Arc, position, turning and firing of every turret of an active or dying unit. The flak
// fuse lead is shared by all turrets of one update: it holds the fuse of the last flak shot.
void update_turrets(unit& u, float& flak_fuse_lead);

// A flying helicopter or plane fires the slots whose control bits are set.
void fire_weapon_slots(unit& u);

// A spinning gun whose key is released winds back toward its slow first interval.
void recover_spin_up(unit& u);

// Once per unit update, before the slots: notes the missile radars that hold a target, so
// that the radar warning of each unit need not walk the whole table.
void find_missile_radars();

// 0 untracked, 1 an enemy missile radar tracks the unit, 2 it has held it long enough to lock.
void update_radar_warning(unit& u);

// Chaff against radar seekers, flares against infrared ones, each on its own timer.
void check_decoys(unit& u);
