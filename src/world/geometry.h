// Directions, distances, containment and target choice, in world conventions: y grows
// downward, angles are degrees with 0 up and 90 to the right.
#pragma once
#include <cstdint>

struct unit;
struct weapon_type;

// a - b wrapped once into (-180, 180] for angles in [0, 360); positive: a lies clockwise of b.
float angle_difference(float a, float b);
float distance(float x1, float y1, float x2, float y2);
// Direction from the first point to the second, in [0, 360).
float bearing_to(float x1, float y1, float x2, float y2);
int32_t point_in_rect(float x1, float y1, float x2, float y2, float px, float py);

// Mode 0 any direction; 1 relative bearing strictly inside (min, max); 2 outside [min, max].
unit* find_nearest_target(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode);

// Bearing to point a gun at (x, y) so its shots meet the target, with a random error.
float aim_with_lead(float x, float y, const unit* target, const weapon_type* weapon);
