// Match set-up: one match built from the options and the level file named by Landscape.
#pragma once
#include <cstdint>

struct spawn_point {
  float x, y;  // tile column and row
  int16_t used;
  int32_t kind;  // the placement code, for flak and ship points
};

constexpr int SPAWN_LIST_SIZE = 20;
struct spawn_list {
  spawn_point points[SPAWN_LIST_SIZE];
};

void clear_spawn_list(spawn_list& list);
// A full list drops the point.
void add_spawn_point(spawn_list& list, const int32_t& x, const int32_t& y, const int32_t* kind);
// An empty list gives x = y = -1 and leaves the kind alone.
void take_random_spawn_point(spawn_list& list, int32_t& x, int32_t& y, int32_t* kind);

// Per-team counts of the last set-up, [0] team 1, [1] team 2.
extern int32_t fighter_points[2];
extern int32_t bomber_points[2];
extern int32_t flak_points[2];
extern int32_t ship_points[2];
extern int32_t ground_targets[2];
extern int32_t kind40_objects[2];
extern int32_t goal_targets[2];
extern int32_t goal_counts[2];
extern int32_t cloud_band_top, cloud_band_bottom;  // world y of the codes 6 and 7; 0 missing

void draw_loading_progress(int& counter);
// Draws one error line of set-up, waits for a key and returns it.
int show_setup_error_line(int& line, const char* text);

// -1 when the match is ready, 0 when set-up failed (a message was shown, a key waited for).
int setup_match();

// Set-up steps that tests drive on their own: the two passes over the placement layer and
// the computer-flown craft and flak. Return 0 when a player's start is missing.
int place_players(int& error_line);
void place_level_objects();
void create_computer_units();
void link_missile_launchers();
// Clouds in the band (with the Clouds option), and with a storm the rain, its looping sound
// and the lightning countdown.
void start_weather();
