// Sounds of the world, placed in the stereo field by team: team 1 from the left, team 2
// from the right, no team from the middle.
#pragma once
#include <allegro.h>

struct unit;

constexpr int PAN_BY_TEAM = 0;
constexpr int NO_TEAM = 2;

// Pan 0 pans by team (0 -> 30, 1 -> 210, 2 -> 128; any other team plays nothing).
void play_team_sound(const SAMPLE* sample, int volume, int pan, int frequency, int loop, int team);

// A random sample of the group, panned by the unit's team (the middle without a unit).
void play_random_explosion_sound(const unit* u);
void play_random_debris_sound(const unit* u);
void play_random_heavy_explosion_sound(const unit* u);

// sfx.dat entry, or none.
SAMPLE* sfx_sample(int entry);
