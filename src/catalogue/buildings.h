// The ground and naval part of the unit-type table: buildings, defences, SAM radars,
// airstrips, helipads and the two warships.
#pragma once

// Fills their records. Runs after setup_aircraft_specs and before setup_weapon_specs; needs
// the language table and sprites.dat.
void setup_building_specs();
