// kestrum_export: writes the catalogue web export into ./xml/ of the folder it runs in. It
// reads the configuration and the language as the game does and loads the data files, but
// opens no window: the pictures are made on memory bitmaps.
#include <allegro.h>
#include <jpgalleg.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "catalogue/catalogue.h"
#include "services/datafile_check.h"
#include "services/services.h"

namespace {

int fail(const std::string& why, bool logged = false) {
  std::fprintf(stderr, "kestrum_export: %s\n", why.c_str());
  if (!logged) log_printf("%s", why.c_str());
  return 1;
}

// Memory bitmaps take any of the game's depths; the game's own probe needs a screen.
int export_depth() {
  if (Colormode == 15 || Colormode == 16 || Colormode == 24 || Colormode == 32) return Colormode;
  return 16;
}

// Each file read whole first (the library's loader does not survive a cut or damaged one);
// `why` names the first that failed.
bool load_game_datafiles(std::string& why) {
  const struct {
    const char* name;
    DATAFILE** into;
  } files[] = {{"gfx.dat", &gfx_dat}, {"sprites.dat", &sprites_dat}, {"sfx.dat", &sfx_dat}};
  packfile_password(KESTRUM_DATAFILE_PASSWORD);
  for (const auto& f : files) {
    *f.into = load_whole_datafile(f.name);
    if (!*f.into) {
      why = std::string(f.name) + (exists(f.name) ? " is damaged or unreadable" : " is missing");
      break;
    }
  }
  packfile_password(nullptr);
  return why.empty();
}

bool make_folders(std::string& why) {
  for (const char* dir : {"./xml/images/planes", "./xml/images/weapons"}) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
      why = std::string("cannot make the folder ") + dir;
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return fail("the game library did not start");
  jpgalleg_init();
  set_uformat(U_ASCII);
  log_open("kestrum_export.log");
  load_language();
  // Without its texts every name on the pages, and every picture's file name, would be the
  // same placeholder.
  const language_load_result& language = loaded_language();
  const std::string language_file = language.file_name();
  if (!exists(language.path)) return fail(language_file + " is missing");
  if (language.count == 0) return fail(language_file + " gives no texts (empty, damaged or unreadable)");
  config_load();
  use_color_depth(export_depth());

  std::string why;
  if (!load_game_datafiles(why)) return fail(why);
  catalogue_use_datafiles(gfx_dat, sprites_dat, sfx_dat);
  datafile_fault fault;
  if (!catalogue_check_datafiles(&fault))
    return fail(fault.file + " entry " + std::to_string(fault.entry) + " is missing or not a " + fault.need + " (" +
                fault.user + ")");
  setup_aircraft_specs();
  setup_building_specs();
  setup_weapon_specs();
  const missing_texts missing = find_missing_page_texts();
  if (missing.count)
    return fail(language_file + " is cut short or damaged: texts of the pages missing from it: " +
                std::to_string(missing.count) + " (the first: " + missing.first + ")");

  if (!make_folders(why)) return fail(why);
  const export_result r = export_specs_html();
  if (!r.ok) return fail("export failed: " + r.error, true);  // the export has logged it
  std::printf("Wrote ./xml/aircraft.html (%d aircraft), ./xml/weapons.html (%d weapons) and their pictures in "
              "./xml/images/\n", r.aircraft, r.weapons);
  log_printf("Exported %d aircraft and %d weapons.", r.aircraft, r.weapons);
  return 0;
}
END_OF_MAIN()
