// The radar: the level at 1/50 scale around the player's craft, with missile-radar cones,
// blips for units and guided weapons, static and scan lines, and outages of pure noise.
#pragma once
#include <allegro.h>

struct tile_map;
struct unit;

constexpr float RADAR_SCALE = 50.0f;  // world pixels per radar pixel

// The level picture of the match, made at set-up while the radar option is on.
extern BITMAP* radar_map;

// One pixel per 50 x 50 world pixels: open air the mask colour, water blue, ground brown.
// At least 1 x 1; null when the bitmap cannot be made.
BITMAP* build_terrain_minimap(const tile_map* map);
void release_radar_map();

// One player's radar box with its top-left corner at (x, y); nothing for a computer pilot.
void draw_radar(BITMAP* dest, unit* u, int x, int y);
// The human players' boxes at the bottom of the frame.
void draw_radar_boxes(BITMAP* frame);
// The same in two halves: plan_radar_boxes decides on the match's thread what the boxes show
// (it draws the random numbers and reads the world), paint_radar_boxes paints it into the frame
// and needs neither, so it may run on another thread while the world goes on.
// radar_boxes_top gives the first row of the frame the planned boxes paint (its height with none).
void plan_radar_boxes(BITMAP* frame);
int radar_boxes_top(BITMAP* frame);
void paint_radar_boxes();
