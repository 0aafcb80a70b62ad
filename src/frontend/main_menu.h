// The screen between matches: the game, graphics and sound options, the level, and the
// buttons to the match, the sub-screens and the way out.
#pragma once
#include <cstdint>

struct menu;

constexpr int MAX_LEVELS = 100;
constexpr int LEVEL_NAME_SIZE = 100;  // names of at most 99 characters
extern const char* level_labels[MAX_LEVELS + 1];  // ended by a null pointer
extern int32_t level_values[MAX_LEVELS + 1];      // 0 .. n-1, then 0
extern int32_t level_count;
// The chosen row of the level list; kept from one build of the menu to the next.
extern int32_t level_index;

// 1: start a match; 2: a sub-screen was closed, build the menu again. Does not return when
// the program ends from it.
int32_t run_main_menu();

// The level list from "lvl/*.*" (logged); the name of Landscape, compared with case, becomes
// level_index. Returns the number of levels.
int32_t build_level_list();
// Landscape := "./lvl/" + the chosen name; left alone while the list is empty.
void store_level_path();

// The main menu's widgets, in their slot order, at the menu origin.
void add_main_menu_widgets(menu* m);

int32_t start_game_callback(menu* m);
int32_t player1_selection_callback(menu* m);
int32_t player2_selection_callback(menu* m);
int32_t credits_callback(menu* m);
int32_t object_settings_callback(menu* m);
int32_t quit_callback(menu* m);
int32_t language_changed_callback(menu* m);
