#include <allegro.h>

#include "services/exit.h"

#include "platform/platform.h"
#include "services/config.h"
#include "services/game_timer.h"
#include "services/language.h"
#include "services/log.h"
#include "services/music_timer.h"

void exit_program() {
  platform.remove_timer_int(music_tick);
  platform.remove_timer_int(game_timer_tick);
  config_save();
  // The library writes the file at process exit and says nothing when it cannot.
  if (!config_file_writable()) {
    log_printf("- kestrum.cfg cannot be written: the settings are not saved");
    platform.message_box("kestrum.cfg cannot be written: the settings of this run are not saved.");
  }
  log_printf("Exiting...");
  // The library's exit handlers write kestrum.cfg to disk.
  platform.process_exit(0);
}

void fail_datafile() {
  platform.message_box(get_text("DATAFILE_ERROR"));
  log_printf("Datafile Error");
  exit_program();
}
