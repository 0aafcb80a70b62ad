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

// The nearest active unit of another team whose class shares a bit with the mask, not flying
// low (a stealthy one only within 800 pixels); among equal distances (cut to whole pixels)
// the lowest slot. Mode 0 any direction; 1 relative bearing strictly inside (min, max);
// 2 outside [min, max].
unit* find_nearest_target(float x, float y, int own_team, int class_mask, int min, int max, int heading, int mode);

// While no unit moves, appears, or changes team, class or low flight (the computer pilots'
// step), the searches above may answer from an index of the units by place: the same
// answers, without walking every slot. Units may still leave the active state meanwhile.
void open_target_index();
void close_target_index();

// The searches by place (targets, hits, lightning, collisions) give the answers of a walk over
// the whole unit table; switched off, every one of them walks the table: the plain form the
// tests hold them to.
extern bool use_spatial_indexes;

// Bearing to point a gun at (x, y) so its shots meet the target, with a random error.
float aim_with_lead(float x, float y, const unit* target, const weapon_type* weapon);
