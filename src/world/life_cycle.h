// The life cycle of units inside the unit update: respawn, collisions between aircraft,
// death by hit points and the dying of large aircraft and ground objects, crashes into the
// ground and the water, helicopter touchdown and take-off, landing on own airstrips and
// helipads, rearming, and the choice of secondary weapons while standing on an own base.
// update_units (unit_update.h) calls these in its order.
#pragma once

struct unit;

// For a unit that is not active: counts the respawn delay down and makes the unit again.
void respawn_countdown(unit& u);

// An active helicopter or plane rams the first other aircraft within 20 pixels.
void collision_test(unit& u);
// Around one unit update with collisions on: the aircraft are looked up by place, each slot
// placed again after every step that may move it (place_for_collisions does nothing outside).
void begin_collision_tests();
void place_for_collisions(const unit& u);
void end_collision_tests();

// A human player standing on an own base picks secondaries with the turn controls.
void choose_secondaries_on_base(unit& u);

// A landed helicopter lifts off with the up control.
void take_off_helicopter(unit& u);

// An active unit whose hit points are gone: craft die at once, the others start dying.
void die_by_hit_points(unit& u);

// A slow plane braking inside an own airstrip's zone lands.
void land_on_airstrip(unit& u);

// After the flight model of an active craft: the rearm countdown on a base, then touchdown,
// a crash or a fall into the water.
void ground_contact(unit& u);

// A dying large aircraft falls and breaks up (space craft drift and burst).
void large_aircraft_dying(unit& u);

// Radars, defences and buildings: a dying one is destroyed, burning points smoke.
void ground_object_dying(unit& u);
