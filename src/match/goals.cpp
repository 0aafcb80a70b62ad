/*
 * Decides when a match is won, shows the closing box and takes the match down. The goal check
 * starts its loss counts at zero on each call and compares them with the targets set_up by
 * setup_match, so nothing carries over from one second to the next. A win goes through the box
 * first and the clean-up second, because the box is drawn over the last frame. Both steps remove
 * the game timer, so either can come first to a running match.
 */
#include "match/goals.h"

#include <allegro.h>

#include <cstring>

#include "services/resources.h"
#include "world/match_state.h"
#include "match/setup.h"
#include "platform/platform.h"
#include "render/radar.h"
#include "render/view.h"
#include "services/config.h"
#include "services/format_text.h"
#include "services/language.h"
#include "services/log.h"
#include "ui/boxes.h"
#include "world/effects.h"
#include "world/sound.h"
#include "world/unit.h"
#include "world/weather.h"

namespace {

FONT* message_font() {
  return datafile_entry_ok(gfx_dat, 186, DAT_FONT) ? static_cast<FONT*>(gfx_dat[186].dat) : font;
}

// Whether a destroyed unit counts toward its team's losses under the goal.
bool counts_for_goal(const unit& u, int goal) {
  // A unit without a type gets class 0, which fails each test below.
  const uint16_t cls = u.type ? u.type->unit_class : 0;
  switch (goal) {
    case 2: return (cls & 0xF0) != 0;
    case 3: return (cls & UNIT_GROUND) && u.type_index == (u.team == 0 ? 30 : 31);
    case 4: return (cls & (UNIT_HELI | UNIT_PLANE)) && u.spawn_count > Max_Spawns;
    // With Max_Spawns at -1 a spawn_count of 0 already passes, so a first loss counts.
    case 5: return (cls & UNIT_BIG) != 0;
    default: return false;
  }
}

// The end boxes: drawn over the last frame, then a second in which keys are dropped.
void show_end_box(const char* title, const char* line, int any_key_dy) {
  platform.remove_timer_int(game_timer_tick);
  BITMAP* s = platform.draw_target();
  if (s) {
    gui_target = s;
    draw_titled_box(s->w / 2 - 150, s->h / 2 - 40, 300, 80, makecol(40, 255, 40), title);
    FONT* f = message_font();
    if (line) textout_centre_ex(s, f, line, s->w / 2, s->h / 2, -1, -1);
    textout_centre_ex(s, f, get_text("ANY_KEY"), s->w / 2, s->h / 2 + any_key_dy, -1, -1);
  }
  // Keys still held from the fight land in the buffer during this second; without the clearing
  // they would close the box unread.
  platform.rest_ms(1000);
  platform.clear_keys();
  platform.read_key();
}

}  // namespace

int check_match_goals() {
  goal_counts[0] = goal_counts[1] = 0;
  int winner = 0;
  if (Goals == 1) {
    if (Max_Spawns == -1) return 0;
    // Player 1 is tested first: if both have used up their spawns by the same check, team 2 wins.
    if (player1_unit && player1_unit->spawn_count > Max_Spawns) winner = 2;
    else if (player2_unit && player2_unit->spawn_count > Max_Spawns) winner = 1;
    else return 0;
  } else {
    for (const unit& u : units)
      if (u.state == UNIT_DESTROYED && (u.team == 0 || u.team == 1) && counts_for_goal(u, Goals))
        goal_counts[u.team]++;
    // A team wins by the other's losses: with goal_targets[1] at 4, the fourth loss in
    // goal_counts[1] gives team 1 the match. The > 0 test keeps 0 of 0 from ending a match that
    // has no such targets.
    if (goal_counts[1] == goal_targets[1] && goal_counts[1] > 0) winner = 1;
    else if (goal_counts[0] == goal_targets[0] && goal_counts[0] > 0) winner = 2;
    else return 0;
  }
  show_game_over_screen(winner);
  end_match_cleanup();
  return 1;
}

void show_game_over_screen(int team) {
  const std::string line = format_language_text("TEAM_X_WINS", "d", "Team %d", team);
  show_end_box(get_text("HEADLINE_GAME_OVER"), line.c_str(), 15);
}

void show_time_out_screen() { show_end_box(get_text("HEADLINE_TIME_OUT"), nullptr, 25); }

void end_match_cleanup() {
  platform.remove_timer_int(game_timer_tick);
  for (unit& u : units)
    if (u.engine_sample) platform.stop_sample(u.engine_sample);
  // The afterburner loop may belong to a craft without an engine sample of its own.
  if (SAMPLE* burner = sfx_sample(2)) platform.stop_sample(burner);
  release_match_bitmaps();
  // Made under the radar option; released whatever the option says now.
  release_radar_map();
  if (SAMPLE* rain = sfx_sample(83)) platform.stop_sample(rain);
  for (unit& u : units) release_unit_picture(&u);
  release_wreck_pictures();
  free_lightning_bolt();
  lightning_flash = 0;
}
