// One logic tick of every unit in the match, in a fixed order over all 1000 slots.
#pragma once

constexpr int WATER_WAVE_BANDS = 16;

// The horizontal phase (0 to 255) of each band of the water surface; set-up picks them at
// random, every unit update advances them.
extern float water_wave_phases[WATER_WAVE_BANDS];

// Called once per match tick, and once by set-up before the first frame.
void update_units();
