// Component damage of helicopters and planes: each part (engine, afterburner, tank, airbrake,
// turrets, four weapon slots) may be hit and get worse, with `Complex_Damage` on.
#pragma once
#include <cstdint>

struct unit;

// `chance` is in percent per part; armour lowers it. Nothing for null, for other classes
// or with Complex_Damage 0.
void apply_component_damage(unit* u, int32_t chance);
