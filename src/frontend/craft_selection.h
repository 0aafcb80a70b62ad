// The craft and weapon choice of one player: the craft list with the chosen craft's data,
// picture and weapon selectors, computer control, joystick use and the binding screens.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>

struct player_setup;
struct control_bindings;
struct menu;
struct menu_selector;
struct menu_button;

// Runs the screen for the record; every choice is written into it at once. Always 1.
int32_t show_craft_selection_screen(player_setup* setup);

// The record the screen edits; kept after the screen closes.
extern player_setup* edited_setup;

// The binding screens SET_KEYS and SET_JOY open with the player's bindings; nothing happens
// while one is not set.
extern void (*keyboard_binding_screen)(control_bindings* bindings);
extern void (*joystick_binding_screen)(control_bindings* bindings);

// The weapon lists of the panel's selectors, rebuilt from the chosen craft at every panel
// draw: the craft's options, then EMPTY (999), then the end markers (0, null).
constexpr int PRIMARY_LIST_SIZE = 12;
constexpr int SECONDARY_LIST_SIZE = 22;
extern int32_t primary1_weapon_ids[PRIMARY_LIST_SIZE];
extern const char* primary1_weapon_labels[PRIMARY_LIST_SIZE];
extern int32_t primary2_weapon_ids[PRIMARY_LIST_SIZE];
extern const char* primary2_weapon_labels[PRIMARY_LIST_SIZE];
// Both secondary slots share these; labels read "4x" and the weapon's name.
extern int32_t secondary_weapon_ids[SECONDARY_LIST_SIZE];
extern const char* secondary_weapon_labels[SECONDARY_LIST_SIZE];

// The widgets of the last panel draw, in slot order PF1, PF2, SF1, SF2; null for a slot the
// craft lacks.
extern menu_selector* panel_selectors[4];
extern menu_button* panel_info_buttons[4];

// The panel of the chosen craft of edited_setup, drawn into menu_buffer over the saved
// background, with its widgets made again in the menu.
void craft_panel_draw(menu* m);
// Builds the three weapon lists for a unit type.
void build_weapon_lists(int type_id);
// A bar of 55 cells at (x, y) in menu_buffer, the first `value` of them filled.
void draw_value_bar(int32_t value, int32_t x, int32_t y);

// While the screen is open: a copy of its fixed part, put back under every panel draw.
extern BITMAP* selection_background;

// The panel's bar values and texts for a unit type, as drawn.
int32_t thrust_bar_value(int type_id);
int32_t agility_bar_value(int type_id);
std::string fuel_text(int type_id);
std::string armour_text(int type_id);

// Widget callbacks of the screen.
int32_t craft_previous(menu* m, int32_t id);
int32_t craft_next(menu* m, int32_t id);
int32_t craft_panel_refresh(menu* m);
int32_t set_keys_callback(menu* m, int32_t id);
int32_t set_joystick_callback(menu* m, int32_t id);
int32_t selection_close(menu* m, int32_t id);
