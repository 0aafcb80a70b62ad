// One logic tick of the simulated world, in the match's order.
#pragma once

// Every unit, the rain while a storm is on, the two projectile passes, the storm and the
// effects, the clouds, the computer pilots and turrets; then logic_ticks goes up by 1.
void step_world();
