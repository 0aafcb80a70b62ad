// The computer's large aircraft: they fly straight across the level and leave it at the far
// edge, to come back later through the respawn.
#pragma once

struct unit;

// One computer-flown large aircraft: sets its velocity and removes it past the far edge.
// Returns true when it was removed (it then gets no turret orders this tick).
bool fly_big_aircraft_across(unit& u);
