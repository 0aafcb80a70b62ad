// The one place a unit dies: the death shown by cause and size, the wreck picture, the kill
// and loss counted, the respawn countdown started.
#pragma once
#include <cstdint>

struct unit;

// Causes of death. Only combat credits the last attacker with a kill.
enum death_cause : int32_t { DEATH_COMBAT = 0, DEATH_WATER = 1, DEATH_GROUND = 2 };

// Respawn delays the callers pass.
constexpr int32_t RESPAWN_GROUND_OBJECT = 10000;  // radars, defences, buildings
constexpr int32_t RESPAWN_LARGE_AIRCRAFT = 5000;

// The unit is expected to be active or dying; its state is not tested.
void destroy_unit(unit* u, int32_t respawn_delay, int32_t cause);
