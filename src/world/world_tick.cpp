/*
 * Advances the match by one tick in a fixed order, moving the rain only while both storm flags are
 * -1 and raising logic_ticks last.
 */
#include "world/world_tick.h"

#include "services/config.h"
#include "world/ai.h"
#include "world/level.h"
#include "world/match_state.h"
#include "world/projectiles.h"
#include "world/unit_update.h"
#include "world/weather.h"

void step_world() {
  update_units();
  if (storm_active == -1 && Thunderstorm == -1) {
    update_rain(rain_p1, player1_unit);
    update_rain(rain_p2, player2_unit);
  }
  update_projectiles(0);
  update_projectiles(1);
  update_storm_and_effects();
  drift_clouds();
  update_ai();
  logic_ticks++;
}
