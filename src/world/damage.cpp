#include "world/damage.h"

void apply_component_damage(unit*, int32_t) {}
