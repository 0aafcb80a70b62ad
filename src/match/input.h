// The human players' keys and joysticks, turned into the control bits of their craft once
// per tick.
#pragma once

struct unit;

// For an active human-flown unit: keyboard by its bindings.
void read_keyboard_controls(unit* u);
// The joystick twin; on a plane its flips set the facing the other way round.
void read_joystick_controls(unit* u);
// poll_joystick, then each human player that uses a joystick.
void poll_joystick_controls();
