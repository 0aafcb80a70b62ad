#include "world/unit_update.h"

float water_wave_phases[WATER_WAVE_BANDS];

// The flight models fill this in.
void update_units() {}
