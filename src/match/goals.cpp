#include "match/goals.h"

#include <allegro.h>

#include "app/resources.h"
#include "match/match_state.h"
#include "platform/platform.h"
#include "render/view.h"
#include "services/language.h"
#include "ui/boxes.h"
#include "world/effects.h"
#include "world/sound.h"
#include "world/unit.h"
#include "world/weather.h"

// The goal rules fill this in.
int check_match_goals() { return 0; }

void show_time_out_screen() {
  platform.remove_timer_int(game_timer_tick);
  BITMAP* s = platform.draw_target();
  if (s) {
    gui_target = s;
    draw_titled_box(s->w / 2 - 150, s->h / 2 - 40, 300, 80, makecol(40, 255, 40), get_text("HEADLINE_TIME_OUT"));
    FONT* f = datafile_entry_ok(gfx_dat, 186, DAT_FONT) ? static_cast<FONT*>(gfx_dat[186].dat) : font;
    textout_centre_ex(s, f, get_text("ANY_KEY"), s->w / 2, s->h / 2 + 25, -1, -1);
  }
  platform.rest_ms(1000);
  platform.clear_keys();
  platform.read_key();
}

void end_match_cleanup() {
  platform.remove_timer_int(game_timer_tick);
  for (unit& u : units)
    if (u.engine_sample) stop_sample(u.engine_sample);
  // The afterburner loop may belong to a craft without an engine sample of its own.
  if (SAMPLE* burner = sfx_sample(2)) stop_sample(burner);
  release_match_bitmaps();
  // The radar map goes with the radar.
  if (SAMPLE* rain = sfx_sample(83)) stop_sample(rain);
  for (unit& u : units) release_unit_picture(&u);
  release_wreck_pictures();
  free_lightning_bolt();
  lightning_flash = 0;
}
