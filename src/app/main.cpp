// Kestrum: start-up in its fixed order, then the cycle of menu, match and statistics.
#include <allegro.h>

#include "app/app.h"
#include "platform/platform.h"
#include "services/services.h"

// The intro belongs to the front end; until it is linked in, start-up goes straight on.
void show_intro() __attribute__((weak));

int main(int argc, char** argv) {
  start_library();
  log_open("kestrum.log");
  load_language();

  const command_line args = parse_command_line(argc, argv);
  if (args.version) {
    platform.message_box(version_banner());
    platform.process_exit(0);  // at once: nothing saved, nothing logged
  }

  config_load();
  if (args.window) Play_In_Window = -1;
  start_sound();
  set_color_mode();
  set_screen_mode();

  load_datafiles();  // progress pixels 1, 3, 5
  prepare_gui();
  show_progress_pixel();
  make_radar_buffers();
  show_progress_pixel();

  log_printf("Setting Specs.");
  // setup_aircraft_specs, then a progress pixel (catalogue)
  // setup_building_specs, then a progress pixel (catalogue)
  // setup_weapon_specs, then a progress pixel (catalogue)
  log_printf("Creating Planelist.");
  // plane_list with "- Found '%s'" per craft, then a progress pixel (catalogue)
  // shield pictures, then a progress pixel (catalogue)
  // the players' weapon choices, then a progress pixel (catalogue)
  // load_title_image, then a progress pixel (front end)
  build_music_list();
  show_progress_pixel();

  // The intro starts the music timer itself.
  if (Show_Intro != 0 && show_intro) {
    log_printf("Showing Intro.");
    show_intro();
  } else {
    install_music_timer();
  }
  install_cursor_animation();

  // the cycle of run_main_menu, run_match and show_statistics_screen; until it exists, a key ends
  platform.clear_keys();
  while (!platform.key_pressed()) platform.rest_ms(10);
  platform.read_key();
  exit_program();
}
END_OF_MAIN()
