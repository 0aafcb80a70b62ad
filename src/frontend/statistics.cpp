/*
 * Turns the counters of the units into the debriefing screen shown after a match. player_debrief
 * copies one unit's counters and team_debrief adds up those of a team; both derive the quotas, and
 * debrief_value_texts turns the result into six texts that draw_block sets beside their labels.
 * show_statistics_screen paints everything once into menu_buffer, shows it and runs a menu with a
 * single button, so the numbers are those of the moment it opened.
 */
#include "frontend/statistics.h"

#include <allegro.h>

#include <cstdio>

#include "services/resources.h"
#include "services/format_text.h"
#include "frontend/front_data.h"
#include "frontend/pictures.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "services/services.h"
#include "ui/ui.h"
#include "world/unit.h"

namespace {

constexpr int GFX_LINE_FONT = 184;
constexpr int GFX_HEADLINE_FONT = 187;
constexpr int LINE_SPACING = 15;
constexpr int VALUE_OFFSET = 200;
constexpr const char* FALLBACK_ELAPSED_TIME = "%d:%02d";

// In the order of the texts debrief_value_texts writes; draw_block joins the two by index, so a
// change of order has to be made in both.
const char* const label_keys[6] = {"DEBRIEF_KILLS",   "DEBRIEF_LOSSES", "DEBRIEF_KILLQUOTA",
                                   "DEBRIEF_WEAPONS", "DEBRIEF_HITS",   "DEBRIEF_HITQUOTA"};

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

float bounded_quota(float q) { return q < 0.0f || q > 1000000.0f ? 0.0f : q; }

// The format must take exactly one double. Text beyond 63 characters is cut.
std::string format_value(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string format_count(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", int32_t(value));
  return text;
}

void draw_block(const debrief_values& v, bool team, int32_t x, int32_t y) {
  if (!menu_buffer) return;
  FONT* f = front_font(GFX_LINE_FONT);
  std::string values[6];
  debrief_value_texts(v, team, values);
  for (int i = 0; i < 6; ++i) {
    const int line_y = y + LINE_SPACING * i;
    textout_ex(menu_buffer, f, get_text(label_keys[i]), x, line_y, -1, -1);
    textout_ex(menu_buffer, f, values[i].c_str(), x + VALUE_OFFSET, line_y, -1, -1);
  }
}

}  // namespace

float kill_quota(float kills, float losses) {
  // Avoids a division by zero, so a unit with kills but no losses shows 0. 6 kills and 4 losses
  // give 1.5, shown as "1.50 : 1".
  if (losses == 0.0f) return 0.0f;
  return bounded_quota(kills / losses);
}

float hit_quota(float hits, float shots) {
  if (shots == 0.0f) return 0.0f;
  // 30 hits from 120 shots give 25, shown as "25.00 %".
  return bounded_quota(hits / shots * 100.0f);
}

debrief_values player_debrief(const unit* u) {
  if (!u) return {};
  debrief_values v{};
  v.kills = u->kills;
  v.losses = u->losses;
  v.shots = u->shots_fired;
  v.hits = u->hits;
  // The counters go into the block as doubles and stay exact; only the quotas are worked out in
  // single precision.
  v.kill_quota = kill_quota(float(u->kills), float(u->losses));
  v.hit_quota = hit_quota(float(u->hits), float(u->shots_fired));
  return v;
}

debrief_values team_debrief(int team) {
  // Single precision holds whole numbers exactly up to 16777216; a larger sum may be rounded.
  float kills = 0, losses = 0, shots = 0, hits = 0;
  for (const unit& u : units) {
    if (u.team != team) continue;
    kills += float(u.kills);
    losses += float(u.losses);
    shots += float(u.shots_fired);
    hits += float(u.hits);
  }
  return {kills, losses, shots, hits, kill_quota(kills, losses), hit_quota(hits, shots)};
}

void debrief_value_texts(const debrief_values& v, bool team, std::string out[6]) {
  // A team's sum goes through "%.0f" and a player's count through an integer, which is why the
  // caller has to say which kind of block it has.
  auto count = [team](double value) { return team ? format_value("%.0f", value) : format_count(value); };
  out[0] = count(v.kills);
  out[1] = count(v.losses);
  out[2] = format_value("%.2f : 1", v.kill_quota);
  out[3] = count(v.shots);
  out[4] = count(v.hits);
  out[5] = format_value("%.2f %%", v.hit_quota);
}

std::string elapsed_time_text(int32_t minutes, int32_t seconds) {
  // "dd" names the two integers the language text has to take. With the fallback, 5 minutes and 7
  // seconds read "5:07".
  return format_language_text("DEBRIEF_ELAPSED_TIME", "dd", FALLBACK_ELAPSED_TIME, minutes, seconds);
}

void draw_player_stats(const unit* u, int32_t x, int32_t y) { draw_block(player_debrief(u), false, x, y); }

void draw_team_stats(int32_t team, int32_t x, int32_t y) { draw_block(team_debrief(team), true, x, y); }

int32_t statistics_close(menu*, int32_t) { return 1; }

int32_t show_statistics_screen() {
  menu m;
  menu_clear(&m);
  hide_pointer();

  // Has to run before the blit below, which copies the new picture; it also stays as title_image
  // for the screens that follow.
  load_title_image();
  gui_target = menu_buffer;
  if (!menu_buffer) return 1;
  if (title_image) blit(title_image, menu_buffer, 0, 0, 0, 0, screen_width, screen_height);
  else clear_to_color(menu_buffer, makecol(0, 0, 0));

  draw_frame_box(ox(10), oy(10), 620, 30, makecol(40, 255, 40));
  draw_frame_box(ox(10), oy(330), 620, 125, makecol(40, 255, 40));
  draw_titled_box(ox(10), oy(50), 300, 125, makecol(150, 150, 255), get_text("PLAYER_1"));
  draw_titled_box(ox(330), oy(50), 300, 125, makecol(255, 255, 40), get_text("PLAYER_2"));
  draw_titled_box(ox(10), oy(190), 300, 125, makecol(40, 255, 40), get_text("TEAM_1"));
  draw_titled_box(ox(330), oy(190), 300, 125, makecol(255, 40, 40), get_text("TEAM_2"));

  draw_player_stats(player1_unit, ox(40), oy(81));
  draw_player_stats(player2_unit, ox(360), oy(81));
  // Teams count from 0 in the units and from 1 in the titles, so team 0 fills the box TEAM_1.
  draw_team_stats(0, ox(40), oy(221));
  draw_team_stats(1, ox(360), oy(221));

  textout_ex(menu_buffer, front_font(GFX_HEADLINE_FONT), get_text("HEADLINE_STATISTICS"), ox(40), oy(19), -1, -1);
  textout_ex(menu_buffer, front_font(GFX_LINE_FONT), elapsed_time_text(clock_minutes, clock_seconds).c_str(), ox(30),
             oy(340), -1, -1);

  menu_add_button(&m, ox(465), oy(15), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("MAINMENU"),
                  statistics_close, 0, KEY_ESC);
  menu_draw(&m);
  // Drawing into menu_buffer is finished; while it runs, the menu works on the display.
  gui_target = platform.draw_target();
  show_with_transition(menu_buffer);
  show_pointer();
  return menu_run(&m);
}
