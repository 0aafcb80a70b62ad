// The two screens on which a player records his eleven controls, one action after the
// other, over the current screen at a fixed place.
#pragma once

struct control_bindings;

// Takes one key for each action in turn; Esc stops, and the actions not yet asked keep
// their keys.
void configure_keyboard_bindings(control_bindings* bindings);

// For each action in turn keeps the last button or stick end seen active, until Esc
// confirms it; an action for which nothing moved keeps its binding.
void configure_joystick_bindings(control_bindings* bindings);
