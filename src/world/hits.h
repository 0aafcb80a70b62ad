// What a projectile hits and what the hit does: the hit test against units and terrain, the
// shell, explosive and flak resolvers, shields and the hit sounds.
#pragma once
#include <cstdint>

struct projectile;
struct unit;

// The `kind` of a resolver call.
enum hit_kind : int32_t { HIT_UNIT_SHELL = 0, HIT_WATER = 1, HIT_GROUND = 2, HIT_UNIT_EXPLOSIVE = 3 };

// Between these two calls the hit tests use the hit boxes of the units as they stood at the
// first; update_projectiles brackets its pass with them, as no unit moves during it.
void begin_hit_tests();
void end_hit_tests();

// Tests p against the units it may hit, then against the terrain, and resolves any hit.
// -1 a unit was hit; 1 p is a torpedo in the water that hit nothing; 0 otherwise.
int32_t check_projectile_collision(projectile* p);

// Whether the world point lies on a non-transparent pixel of u's type picture.
int32_t unit_pixel_hit(const unit* u, float x, float y);

// Damage done to u's hit points. Kind 0 a unit, 1 water, 2 solid ground. Ends p.
float resolve_shell_hit(projectile* p, unit* u, int32_t kind);
// Damage of the direct hit. Kind 1 water, 2 solid ground, 3 the unit u. Splash follows. Ends p.
float resolve_explosive_hit(projectile* p, unit* u, int32_t kind);
// A flak shell bursts where it is. Ends p.
void burst_flak_shell(projectile* p);

void damage_shield(unit* u, const projectile* p, float amount);
void play_random_hit_sound(const unit* u);
