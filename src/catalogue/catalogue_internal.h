// Shared by the catalogue's fill files; not for the rest of the program.
#pragma once
#include <string>

#include "catalogue/datafiles.h"
#include "services/language.h"

namespace catalogue_detail {

// get_text of prefix + suffix ("G2_BF109E" + "_NAME").
inline const char* text_of(const char* prefix, const char* suffix) {
  std::string key = std::string(prefix) + suffix;
  return get_text(key.c_str());
}

enum entry_file { FILE_GFX, FILE_SPRITES };

// Walks the data-file entries the catalogue rows name; remembers the first fault.
struct entry_checker {
  datafile_fault* fault = nullptr;  // may be null
  bool ok = true;
  // Each returns false once any entry has failed.
  bool bitmap(entry_file file, int entry, const std::string& user);
  bool sample(int entry, const std::string& user);
};

void check_aircraft_entries(entry_checker& check);
void check_building_entries(entry_checker& check);
void check_weapon_entries(entry_checker& check);

}  // namespace catalogue_detail
