// Kills, losses, shots and hits of the match just played.
#pragma once
#include <cstdint>
#include <string>

struct menu;
struct unit;

// The six values of one debriefing block. A player's counts are exact; a team's are the
// single-precision sums.
struct debrief_values {
  double kills, losses, shots, hits;
  float kill_quota, hit_quota;
};

// Kills per loss and hits per shot in per cent; 0 without losses or shots, and 0 for a
// result below 0 or above 1000000.
float kill_quota(float kills, float losses);
float hit_quota(float hits, float shots);

// The counters of one unit slot (zeros for null).
debrief_values player_debrief(const unit* u);
// Every unit slot of the team (0 or 1), whatever its state, summed in single precision.
debrief_values team_debrief(int team);

// The six value texts of a block: a player's counts as integers, a team's sums without
// decimals, the quotas as "%.2f : 1" and "%.2f %%".
void debrief_value_texts(const debrief_values& v, bool team, std::string out[6]);

// DEBRIEF_ELAPSED_TIME filled with the match clock; a language text that does not take
// exactly two integers is replaced by "%d:%02d".
std::string elapsed_time_text(int32_t minutes, int32_t seconds);

// The six lines of one unit or one team into menu_buffer, at absolute screen positions.
void draw_player_stats(const unit* u, int32_t x, int32_t y);
void draw_team_stats(int32_t team, int32_t x, int32_t y);

// MAINMENU's callback: 1.
int32_t statistics_close(menu* m, int32_t id);

// Picks a new title picture, shows the debriefing until MAINMENU or Esc and returns 1.
int32_t show_statistics_screen();
