// The catalogue as two web-page fragments (aircraft and weapons) with a 240 x 120 JPEG picture
// of every entry, for a template step outside the game. No screen calls it; kestrum_export
// does, after the start-up it needs (language, data files, colour depth, catalogue fill).
#pragma once
#include <string>

struct export_result {
  bool ok = false;
  int aircraft = 0;   // entries written to the aircraft page
  int weapons = 0;    // entries written to the weapons page
  std::string error;  // the failure that ended the export, also logged
};

// Writes "./xml/aircraft.html", "./xml/weapons.html" and the pictures under
// "./xml/images/planes/" and "./xml/images/weapons/", replacing what is there. The folders
// must exist: a file that cannot be created or saved ends the export with ok false.
export_result export_specs_html();
