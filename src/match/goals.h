// The end of a match: the goal check, the end screens and the clean-up.
#pragma once

// Once per game second: 1 when a team has won (shown and cleaned up), else 0.
int check_match_goals();
// The game-over box with the winning team (1 or 2) over the last frame; returns after a key.
void show_game_over_screen(int team);
// The time-out box over the last frame; returns after a key.
void show_time_out_screen();
// Stops the match's timer and sounds and releases what set-up made.
void end_match_cleanup();
