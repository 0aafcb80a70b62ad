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

// The texts the pages would show that the language table did not give (get_text's
// "<STRING_NOT_FOUND>"): how many, and the first as "the name of weapon 314".
struct missing_texts {
  int count = 0;
  std::string first;
};
missing_texts find_missing_page_texts();

// Writes "./xml/aircraft.html", "./xml/weapons.html" and the pictures under
// "./xml/images/planes/" and "./xml/images/weapons/", replacing what is there. The folders
// must exist. A text the pages need missing from the language table, or a file that cannot be
// created or written whole, ends the export with ok false. Each file is written under a
// temporary name and moved into place once whole: a failure leaves the old file or none.
export_result export_specs_html();
