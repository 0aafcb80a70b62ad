// How units move each tick: the steering from the control bits, the flight models of planes,
// space craft and helicopters, and the drift of large aircraft, ships, decoys and wrecks.
// update_units (unit_update.h) calls these in its fixed order.
#pragma once

struct unit;

// The control bits 0x1/0x2 into turn_rate and the facing of a plane held in a turn.
void steer_unit(unit& u);

// The type's mount offsets turned with the unit (a mirrored air craft mirrors them too).
void update_mount_points(unit& u);

// std::cos and std::sin of the unit's heading in radians (angle x 0.0174532925), the values
// the mount points and the turrets turn with. Kept per slot while the heading stays, as
// ground objects and many craft keep theirs from tick to tick. For the world's tick only.
void heading_cos_sin(const unit& u, double& c, double& s);

// Heat, cool-downs and the other per-tick counters, the shield recharge and the turret timers.
void count_down_unit_timers(unit& u);

// A plane in the air (or rolling out on the ground). The airstrip landing runs before it.
void fly_plane(unit& u);
void fly_helicopter(unit& u);
// Large aircraft move on the velocity their pilot gives them and smoke when badly hit.
void move_large_aircraft(unit& u);
void move_ship(unit& u);
// Chaff and flares: slowed, pulled down, ended by age, terrain or damage.
void move_decoy(unit& u);
// A destroyed helicopter or plane coasting to a stop.
void drift_wreck(unit& u);

// Advance the animation on ticks that are a multiple of `delay_factor` x the type's delay.
void animate_unit(unit& u, int delay_factor);
