// The computer's large aircraft: they fly straight across the level and leave it at the far
// edge, to come back later through the respawn.
#pragma once

struct unit;

// One computer-flown large aircraft: sets its velocity and removes it past the far edge.
// Returns true when it was removed (it then gets no turret orders this tick).
bool fly_big_aircraft_across(unit& u);

// Every active computer-flown large aircraft in slots 0-998; the match loop calls it in the
// AI step of each tick.
void update_big_aircraft_pilots();
