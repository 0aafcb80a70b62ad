// The first step of every tick: the human players' keys, and Esc.
#pragma once

// 0 play goes on; greater than 0 the match has been ended (already cleaned up).
int poll_input_and_pause_menu();
