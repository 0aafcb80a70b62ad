// The computer pilots and the turret aiming of every active unit. They only write requests:
// control bits, turret targets and turret turn and fire requests, which the unit update acts
// on in the next tick.
#pragma once

struct unit;

// Once per tick, last in the world update: slots 0-998.
void update_ai();

// The pieces of one slot's turn, in the order update_ai runs them.
// Target choice by role (helicopters and planes).
void choose_ai_target(unit& u);
// Aim angle and aim error on the held target.
void aim_at_ai_target(unit& u);
// Terrain, stalls, dives, fire and the pursuit and manoeuvre states of a plane.
void pilot_plane(unit& u);
// The turrets of any active unit: targets by weapon, missile radar sweep and lock, aim and fire.
void aim_unit_turrets(unit& u);
