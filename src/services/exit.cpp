/*
 * Ends the program through one path: the fatal data-file route runs into the normal exit, and the
 * start-up check and the exit report an unwritable configuration through one helper, whose flag
 * keeps the exit from repeating it.
 */
#include <allegro.h>

#include "services/exit.h"

#include "platform/platform.h"
#include "services/config.h"
#include "services/game_timer.h"
#include "services/language.h"
#include "services/log.h"
#include "services/music_timer.h"

namespace {

bool unwritable_told = false;  // the player hears it once per run

void tell_config_unwritable() {
  log_printf("- kestrum.cfg cannot be written: the settings are not saved");
  platform.message_box("kestrum.cfg cannot be written: the settings of this run are not saved.");
  unwritable_told = true;
}

}  // namespace

void check_config_writable() {
  if (!config_file_writable()) tell_config_unwritable();
}

void exit_program() {
  platform.remove_timer_int(music_tick);
  platform.remove_timer_int(game_timer_tick);
  config_save();
  // On failure the old file stays as it was.
  if (!config_file_write() && !unwritable_told) tell_config_unwritable();
  unwritable_told = false;
  log_printf("Exiting...");
  platform.process_exit(0);
}

void fail_datafile() {
  // get_text never returns null, so the box has a text even with an empty language table.
  platform.message_box(get_text("DATAFILE_ERROR"));
  log_printf("Datafile Error");
  exit_program();
}
