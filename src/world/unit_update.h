// The once-per-tick walk over all 1000 unit slots, and the water's wave phases it advances.
#pragma once

constexpr int WATER_WAVE_BANDS = 16;
// One horizontal offset per band of the water strip, 0 to 255.
extern float water_wave_phases[WATER_WAVE_BANDS];

void update_units();
