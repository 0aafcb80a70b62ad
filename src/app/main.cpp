// Kestrum: start-up in its fixed order, then the cycle of menu, match and statistics.
#include <allegro.h>

#include "app/app.h"
#include "catalogue/catalogue.h"
#include "frontend/front_data.h"
#include "frontend/frontend.h"
#include "match/bindings_screen.h"
#include "match/match_loop.h"
#include "platform/platform.h"
#include "render/render_data.h"
#include "services/services.h"

namespace {

// Every entry the catalogue names is checked before any is used; then the fills, in order.
void fill_catalogue() {
  catalogue_use_datafiles(gfx_dat, sprites_dat, sfx_dat);
  datafile_fault fault;
  if (!catalogue_check_datafiles(&fault)) {
    log_printf("- %s entry %d is missing or not a %s (%s)", fault.file.c_str(), fault.entry, fault.need.c_str(),
               fault.user.c_str());
    fail_datafile();
  }
  setup_aircraft_specs();
  show_progress_pixel();
  setup_building_specs();
  show_progress_pixel();
  setup_weapon_specs();
  show_progress_pixel();
}

// The weapon keys are read only now that the craft and their defaults exist.
void read_player_weapons() {
  for (player_setup* p : {&player1_setup, &player2_setup}) {
    const weapon_choice c = read_weapon_choices(p == &player1_setup ? 1 : 2, p->plane);
    p->weapon_pf1 = c.pf1;
    p->weapon_pf2 = c.pf2;
    p->weapon_sf1 = c.sf1;
    p->weapon_sf2 = c.sf2;
  }
  weapon_keys_read = true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool library_started = start_library();
  log_open("kestrum.log");
  load_language();

  const command_line args = parse_command_line(argc, argv);
  if (args.version) {
    platform.message_box(version_banner());  // on the terminal when there is no display
    platform.process_exit(0);  // at once: nothing saved, nothing logged
  }
  if (!library_started) fail_library();

  config_load();
  check_config_writable();
  report_language();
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
  fill_catalogue();  // progress pixels 11, 13, 15
  log_printf("Creating Planelist.");
  build_plane_list([](const char* name) { log_printf("- Found '%s'", name); });
  show_progress_pixel();
  build_shield_overlays();
  show_progress_pixel();
  read_player_weapons();
  show_progress_pixel();
  if (!front_entries_ok() || !render_entries_ok()) fail_datafile();
  load_title_image();
  show_progress_pixel();
  build_music_list();
  show_progress_pixel();

  // The intro starts the music timer itself.
  if (Show_Intro != 0) {
    log_printf("Showing Intro.");
    show_intro();
  } else {
    install_music_timer();
  }
  install_cursor_animation();
  keyboard_binding_screen = configure_keyboard_bindings;
  joystick_binding_screen = configure_joystick_bindings;

  // A failed set-up (2) goes back to the menu with the display as it is.
  for (;;) {
    while (run_main_menu() != 1) {
    }
    if (run_match() == 1) show_statistics_screen();
  }
}
END_OF_MAIN()
