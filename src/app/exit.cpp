#include <allegro.h>

#include "app/app.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/language.h"
#include "services/log.h"

// The music and game timers live in other parts of the program; weak references let the one
// way out stop them whenever they are linked in, without this file depending on them.
void music_tick() __attribute__((weak));
void game_timer_tick() __attribute__((weak));

void exit_program() {
  if (timer_driver) {
    if (music_tick) remove_int(music_tick);
    if (game_timer_tick) remove_int(game_timer_tick);
  }
  config_save();
  log_printf("Exiting...");
  // The library's exit handlers write kestrum.cfg to disk.
  platform.process_exit(0);
}

void fail_datafile() {
  platform.message_box(get_text("DATAFILE_ERROR"));
  log_printf("Datafile Error");
  exit_program();
}
