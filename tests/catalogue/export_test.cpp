// The catalogue web export: both pages byte for byte for a small hand-made catalogue, the
// pictures, escaped texts and safe file names, and failures reported as failures.
#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/fixture.h"

using namespace catalogue_test;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so a page that
// was not written shows up as a difference from the expected text. Binary mode keeps the bytes as
// they lie on disk.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed at the end
// of the statement, and the export that runs next finds the whole text on disk.
void put_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Files under xml/ that no finished export leaves: temporary ones, and pictures that are not a
// whole JPEG (start of image FF D8 ... end of image FF D9).
std::vector<std::string> cut_or_stray_files() {
  // Paths here are relative to the working directory, like those the export writes to. The result
  // is a list of paths, so that a failed check can name the files.
  std::vector<std::string> out;
  // The directory iterator throws when its folder does not exist, and one of the failure cases
  // removes xml/ altogether; with no folder there is nothing stray to report.
  if (!fs::is_directory("xml")) return out;
  for (const auto& e : fs::recursive_directory_iterator("xml")) {
    // Folders are passed over whatever their names: the failure cases make folders called
    // aircraft.html and Beta.jpg on purpose, and these are not leftovers of the export.
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string(), bytes = read_file(e.path().string());
    const bool picture = e.path().extension() == ".jpg";
    // Four bytes are the least that hold both marks without overlap. The size is tested first
    // because size() - 2 would wrap around for a shorter file and compare() would throw.
    const bool whole = bytes.size() >= 4 && bytes.compare(0, 2, "\xff\xd8") == 0 &&
                       bytes.compare(bytes.size() - 2, 2, "\xff\xd9") == 0;
    // Three kinds are reported: names starting with a dot, .jpg files that lack a mark, and files
    // that are neither .jpg nor .html. A picture under a dot name is reported even when it is
    // whole.
    if (name[0] == '.' || (picture && !whole) || (!picture && e.path().extension() != ".html"))
      out.push_back(e.path().string());
  }
  return out;
}

// Gives "" for an empty list and for no other, as even an empty name adds a space. Comparing the
// result with "" therefore tests for no files and prints their names when there are some.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + " ";
  return out;
}

// The expected pages are written below in UTF-8 for reading; the export writes ISO 8859-1.
std::string latin1(const std::string& utf8) {
  // Knows one letter, the a umlaut: C3 A4 becomes E4, so the 7 bytes of "Primär" become 6. Other
  // bytes pass unchanged, so a different umlaut added to the expected pages would stay two bytes
  // long and needs its own case here.
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "\xc3\xa4") == 0) {
      out += '\xe4';
      // Steps over the second byte of the pair; the loop's own ++i steps over the first.
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

const std::string expected_aircraft_page = latin1(R"(    <ul>
  <li><a href="#Alpha">Alpha Jet</a></li>
  <li><a href="#Beta">Beta Copter</a></li>
    </ul>
  <p>
  <a name="Alpha">
#define ##HEADLINE## "Alpha Jet"
#include templates/headline_top.html
      </a><p>A test plane.</p>
    <h2>Eigenschaften</h2>
    <img align=right src="./images/planes/Alpha.jpg">
    <p>
      <b>Generation 1</b>
      <b>Generation 6</b>
    <br>
      <b>Land:</b> England
      <b>Land:</b> Deutschland
      <b>Land:</b> Russland
      <b>Land:</b> Frankreich
      <b>Land:</b> Japan
      <b>Land:</b> Amerika
      <b>Land:</b> Freibeuter
      <b>Land:</b> Konkordanz
      <b>Land:</b> Hegemonie
     <br><b>Rolle:</b> Fighter
    </p>
    <p>
      <b>Schub:</b> 3.50
<br>      <b>Dreh:</b> 2.25
<br>      <b>Beschleunigung:</b> 5.0
<br>      <b>Bremsen:</b> 12.5
    </p>
    <p>
      <b>Panzerung: </b> 12.50 cm medium
<br>      <b>Schilde: </b> 40.00 cm
    </p>
    <h2>Systeme</h2>
    <p><ul>
<li>Notleistung</li>
<li>Schilde</li>
<li>Schubvektorverstellung</li>
<li>Nachbrenner</li>
<li>Stealth</li>
<li>Chaff</li>
<li>Flare</li>
<li>Primär A</li>
<li>Primär B</li>
<li>Sekundär A</li>
<li>Sekundär B</li>
</ul></p>
    <h2>Waffenauswahl</h2>
    <p><b>Primär A</b><ul>
        <li><a href="ks_weapons.html#7 mm MG">7 mm MG</a></li>
        <li>25 mm Flakgranate</li>
    </ul></p>
    <p><b>Primär B</b><ul>
        <li>Empty</li>
    </ul></p>
    <p><b>Sekundärwaffen:</b><ul>
        <li>4 x <a href="ks_weapons.html#Bomb 250">Bomb 250</a></li>
        <li>1 x Drop tank</li>
    </ul></p><p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="Beta">
#define ##HEADLINE## "Beta Copter"
#include templates/headline_top.html
      </a><p></p>
    <h2>Eigenschaften</h2>
    <img align=right src="./images/planes/Beta.jpg">
    <p>
      <b>Generation 2</b>
    <br>
      <b>Land:</b> Russland
     <br><b>Rolle:</b> Ground attack
    </p>
    <p>
      <b>Schub:</b> 1.00
<br>      <b>Dreh:</b> 4.00
<br>      <b>Beschleunigung:</b> 2.0
<br>      <b>Bremsen:</b> 1.0
    </p>
    <p>
      <b>Panzerung: </b> 8.00 cm none
<br>      <b>Schilde: </b> 0.00 cm
    </p>
    <h2>Systeme</h2>
    <p><ul>
<li>Primär B</li>
</ul></p>
    <h2>Waffenauswahl</h2>
    <p><b>Primär A</b><ul>
    </ul></p>
    <p><b>Primär B</b><ul>
        <li><a href="ks_weapons.html#Twin MG">Twin MG</a></li>
    </ul></p>
    <p><b>Sekundärwaffen:</b><ul>
    </ul></p><p><a href="#anfang">Seitenanfang</a></p>
)");

// The six weapons of fill_weapons() that have an entry, in the order of their ids. Shots per
// second are 60 divided by the fire interval: 4 gives 15.00, 7 gives 8.57, 300 gives 0.20, and an
// interval of 0 gives a dash. "Durchschlägt" is the armour name at the index of the penetration.
// "Torpedo" as a class and "Schiffe" as a target are expected although fill_names() sets neither.
const std::string expected_weapons_page = latin1(R"(    <ul>
  <li><a href="#7 mm MG">7 mm MG</a></li>
  <li><a href="#Twin MG">Twin MG</a></li>
  <li><a href="#37 mm Flak">37 mm Flak</a></li>
  <li><a href="#Bomb 250">Bomb 250</a></li>
  <li><a href="#Torpedo Mk 1">Torpedo Mk 1</a></li>
  <li><a href="#Harpoon">Harpoon</a></li>
    </ul>
  <p>
  <a name="7 mm MG">
#define ##HEADLINE## "7 mm MG"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/7 mm MG.jpg">
      <p>Light gun.</p>
    <p>
      <b>Stärke:</b> 0.25
<br>      <b>Durchschlägt:</b> none
<br>      <b>Geschwindigkeit:</b> 15.0
<br>      <b>Beschleunigung:</b> 0.0
<br>      <b>Dreh:</b> 6.00
<br>      <b>Schuss pro Sekunde:</b> 15.00
    </p>
    <p>
      <b>Reichweite:</b> 500
<br>      <b>Klasse:</b> Gun
<br>      <b>Steuerung:</b> Unguided
<br>      <b>Ziel:</b> Nothing
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="Twin MG">
#define ##HEADLINE## "Twin MG"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/Twin MG.jpg">
      <p>Two light guns.</p>
    <p>
      <b>Stärke:</b> 0.50
<br>      <b>Durchschlägt:</b> none
<br>      <b>Geschwindigkeit:</b> 15.0
<br>      <b>Beschleunigung:</b> 0.0
<br>      <b>Dreh:</b> 0.00
<br>      <b>Schuss pro Sekunde:</b> 12.00
    </p>
    <p>
      <b>Reichweite:</b> 450
<br>      <b>Klasse:</b> Gun
<br>      <b>Steuerung:</b> Unguided
<br>      <b>Ziel:</b> Nothing
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="37 mm Flak">
#define ##HEADLINE## "37 mm Flak"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/37 mm Flak.jpg">
      <p></p>
    <p>
      <b>Stärke:</b> 3.00
<br>      <b>Durchschlägt:</b> light
<br>      <b>Geschwindigkeit:</b> 12.5
<br>      <b>Beschleunigung:</b> 0.0
<br>      <b>Dreh:</b> 2.00
<br>      <b>Schuss pro Sekunde:</b> 8.57
    </p>
    <p>
      <b>Reichweite:</b> 1200
<br>      <b>Klasse:</b> Gun
<br>      <b>Steuerung:</b> Unguided
<br>      <b>Ziel:</b> Aircraft
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="Bomb 250">
#define ##HEADLINE## "Bomb 250"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/Bomb 250.jpg">
      <p>Iron bomb.</p>
    <p>
      <b>Stärke:</b> 50.00
<br>      <b>Durchschlägt:</b> medium
<br>      <b>Geschwindigkeit:</b> 0.0
<br>      <b>Beschleunigung:</b> 10.0
<br>      <b>Dreh:</b> 0.00
<br>      <b>Schuss pro Sekunde:</b> -
    </p>
    <p>
      <b>Reichweite:</b> 300
<br>      <b>Klasse:</b> Bomb
<br>      <b>Steuerung:</b> Unguided
<br>      <b>Ziel:</b> Ground targets
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="Torpedo Mk 1">
#define ##HEADLINE## "Torpedo Mk 1"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/Torpedo Mk 1.jpg">
      <p>Runs under water.</p>
    <p>
      <b>Stärke:</b> 4000.00
<br>      <b>Durchschlägt:</b> medium
<br>      <b>Geschwindigkeit:</b> 1.0
<br>      <b>Beschleunigung:</b> 0.0
<br>      <b>Dreh:</b> 0.00
<br>      <b>Schuss pro Sekunde:</b> 1.00
    </p>
    <p>
      <b>Reichweite:</b> 700
<br>      <b>Klasse:</b> Torpedo
<br>      <b>Steuerung:</b> Unguided
<br>      <b>Ziel:</b> Ground targets
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
  <p>
  <a name="Harpoon">
#define ##HEADLINE## "Harpoon"
#include templates/headline_top.html
    </a><img align=right src="./images/weapons/Harpoon.jpg">
      <p>Anti-ship missile.</p>
    <p>
      <b>Stärke:</b> 150.00
<br>      <b>Durchschlägt:</b> heavy
<br>      <b>Geschwindigkeit:</b> 15.0
<br>      <b>Beschleunigung:</b> 80.0
<br>      <b>Dreh:</b> 1.00
<br>      <b>Schuss pro Sekunde:</b> 0.20
    </p>
    <p>
      <b>Reichweite:</b> 6000
<br>      <b>Klasse:</b> Missile
<br>      <b>Steuerung:</b> Self-homing
<br>      <b>Ziel:</b> Schiffe
    </p>
   <p><a href="#anfang">Seitenanfang</a></p>
)");

// Bitmaps must go back through destroy_bitmap(), not delete. unique_ptr skips the deleter for a
// null pointer, so the result of a failed load_jpg() can be put in and then tested.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// Fills one row of the weapon table, all but its sprite, which fill_weapons() sets afterwards. The
// texts are stored as pointers, so they must outlive the row, as string literals do. The casts
// narrow to 16 bits, so ids, intervals and ranges must stay within 32767; the largest used here is
// 6000.
void weapon(int id, const char* name, int weapon_class, const char* description, float damage, int penetration,
            float speed, float acceleration, float turn_rate, int fire_interval, int range, int control,
            int target_mask) {
  weapon_type& w = weapon_types[id];
  w.id = int16_t(id);
  w.name = name;
  w.weapon_class = int16_t(weapon_class);
  w.description = description;
  w.damage = damage;
  w.penetration = int16_t(penetration);
  w.speed = speed;
  w.acceleration = acceleration;
  w.turn_rate = turn_rate;
  w.fire_interval = int16_t(fire_interval);
  w.range = int16_t(range);
  w.control = int16_t(control);
  w.target_mask = int16_t(target_mask);
}

// A row for something that must stay off the pages. It has a name, a generation and a side like a
// listed aircraft, so the unit class is what has to keep it out, and "Left out." would stand out
// in a page that showed it.
void craft(int id, uint16_t unit_class, const char* name, const char* short_name) {
  unit_type& t = unit_types[id];
  t.unit_class = unit_class;
  t.name = name;
  t.short_name = short_name;
  t.description = "Left out.";
  t.generation_mask = GEN_1;
  t.side_mask = SIDE_ENGLAND;
}

// The data files and the craft's sprite are costly and made once for the suite; the catalogue, the
// xml/ tree and log.txt are made anew for each test. The tests work on fixed names in the working
// directory and on global tables, so two of them must not run at once in the same folder.
class Export : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    files = new datafiles;
    // A grey backdrop, a little taller than the picture, as gfx.dat 15.
    DATAFILE& backdrop = files->gfx.entries[15];
    // The entry's pointer is about to be overwritten, so the picture it held is destroyed first.
    // From here on the new bitmap belongs to the entry.
    destroy_bitmap(static_cast<BITMAP*>(backdrop.dat));
    // 240 by 140 against an exported picture of 240 by 120: the extra 20 rows show that the size
    // comes from the export and not from the backdrop. The grey is the one that the picture test
    // looks for.
    BITMAP* b = create_bitmap(240, 140);
    clear_to_color(b, makecol(180, 180, 180));
    backdrop.dat = b;
    // A craft nose up with a red block at its nose.
    nose_sprite = create_bitmap(80, 80);
    // A new bitmap holds arbitrary pixels. Filling it with the mask colour makes everything
    // outside the block transparent, so that the backdrop can show through around the nose.
    clear_to_color(nose_sprite, bitmap_mask_color(nose_sprite));
    // rectfill() includes both corners, so this block is 20 by 20 pixels, x 30 to 49 and y 0 to
    // 19. The picture test works out its sample points from these numbers.
    rectfill(nose_sprite, 30, 0, 49, 19, makecol(255, 0, 0));
  }
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
    // The rows of the catalogue merely point at this sprite; the suite owns it and frees it once,
    // after the last test.
    destroy_bitmap(nose_sprite);
    nose_sprite = nullptr;
  }

  // Tests with a table of cases also call this by hand before each case, so it must work from any
  // state that a test leaves behind, not just from a fresh start.
  void SetUp() override {
    // MissingBackdropIsAFailure switches to a set of data files of its own that ends with that
    // test, so the suite's set is put back in use here, before the fill functions ask for sprites.
    files->use();
    // The fill functions set some fields and leave the others alone. Without the reset, a name or
    // text changed by an earlier test or case would carry over.
    reset_catalogue();
    fill_names();
    fill_craft();
    fill_weapons();
    std::error_code ec;
    // With an error code the two removals do not throw, whereas create_directories() below does,
    // so a tree that cannot be made ends the test at this point. remove_all() also clears the
    // folders that failure cases put in the place of files.
    fs::remove_all("xml", ec);
    fs::remove("log.txt", ec);
    fs::create_directories("xml/images/planes");
    fs::create_directories("xml/images/weapons");
  }

  // The armour names serve twice, for the armour of a craft and for the penetration of a weapon.
  // Index 2 is used by Alpha, Bomb 250 and Torpedo Mk 1, which is why the case with that name
  // missing counts 3 texts.
  static void fill_names() {
    armor_names[0] = "none";
    armor_names[1] = "light";
    armor_names[2] = "medium";
    armor_names[3] = "heavy";
    role_names[ROLE_FIGHTER] = "Fighter";
    role_names[ROLE_GROUNDPOUND] = "Ground attack";
    weapon_class_names[SC_SHELL] = "Gun";
    weapon_class_names[SC_FREEFALL] = "Bomb";
    weapon_class_names[SC_HOMING] = "Missile";
    control_names[CONTROL_UNGUIDED] = "Unguided";
    control_names[CONTROL_SELF] = "Self-homing";
    target_names[OB_NOTHING] = "Nothing";
    target_names[OB_AIR] = "Aircraft";
    target_names[OB_GROUND_ALL] = "Ground targets";
  }

  // Alpha has nearly everything a page can show and Beta nearly nothing, so between them they
  // cover the full and the empty form of most sections.
  static void fill_craft() {
    unit_type& a = unit_types[101];
    a.unit_class = UNIT_PLANE;
    a.name = "Alpha Jet";
    a.short_name = "Alpha";
    a.description = "A test plane.";
    // Two generations that are not neighbours: the page must list 1 and 6 and nothing in between.
    a.generation_mask = GEN_1 | GEN_6;
    // Nine bits, one for each of the nine "Land" lines expected for Alpha.
    a.side_mask = 0x1ff;
    a.ai_role = ROLE_FIGHTER;
    a.max_speed = 3.5f;
    a.max_turn_rate = 2.25f;
    a.acceleration = 0.05f;
    a.deceleration = 0.125f;
    a.hit_points = 12.5f;
    a.armour = ARMOR_MEDIUM;
    a.shield = 40;
    // The seven bits here and the four of slots below make the eleven lines under "Systeme".
    a.equipment = 0x7f;
    a.slots = 0xf;
    // Each list ends at its first 0.
    const int16_t pf1[] = {101, 202, 0, 314};
    // The 314 behind the 0 must not appear. The page shows 101 as a link and 202 as plain text,
    // because flak shells have no entry on the weapons page to link to.
    std::copy(std::begin(pf1), std::end(pf1), a.pf1_options);
    a.pf2_options[0] = 999;
    a.hardpoints[0] = {301, 4};
    a.hardpoints[1] = {802, 1};
    // Position 2 is left empty, and the list ends there: the page shows 4 x Bomb 250 and 1 x Drop
    // tank, but not these two torpedoes.
    a.hardpoints[3] = {314, 2};
    a.sprite = nose_sprite;

    unit_type& b = unit_types[102];
    b.unit_class = UNIT_HELI;
    b.name = "Beta Copter";
    b.short_name = "Beta";
    // No description at all, which must give an empty paragraph rather than a failure. A null text
    // is thus a different case from the placeholder for a missing one.
    b.description = nullptr;
    b.generation_mask = GEN_2;
    b.side_mask = SIDE_RUSSIA;
    b.ai_role = ROLE_GROUNDPOUND;
    b.max_speed = 1;
    b.max_turn_rate = 4;
    b.acceleration = 0.02f;
    b.deceleration = 0.01f;
    b.hit_points = 8;
    b.armour = ARMOR_NONE;
    // One slot, so "Primär B" is the single line under "Systeme", and the lists of Primär A and of
    // the secondary weapons come out empty.
    b.slots = SLOT_PF2;
    b.pf2_options[0] = 102;
    b.sprite = catalogue_sprite(400);

    // Neither big aircraft, decoys, buildings nor ships have a page entry.
    craft(150, UNIT_BIG, "Big Bomber", "Big");
    craft(20, UNIT_DECOY, "Chaff", "Chaff");
    craft(1100, UNIT_GROUND, "Hangar", "Hangar");
    craft(1103, UNIT_DEFENSE, "Flak", "Flak");
    craft(1600, UNIT_SHIP, "Destroyer", "Destroyer");
  }

  // Twelve weapons, of which six get an entry. Those of the classes SC_FLAK, SC_SHIP_SHELL,
  // SC_SPECIAL and SC_RADAR_BEAM get none, though an aircraft may still list them by name, as
  // Alpha does with 202, 802 and 999.
  static void fill_weapons() {
    weapon(101, "7 mm MG", SC_SHELL, "Light gun.", 0.25f, 0, 15, 0, 6, 4, 500, 0, 0);
    weapon(102, "Twin MG", SC_SHELL, "Two light guns.", 0.5f, 0, 15, 0, 0, 5, 450, 0, 0);
    weapon(200, "37 mm Flak", SC_SHELL, nullptr, 3, 1, 12.5f, 0, 2, 7, 1200, 0, OB_AIR);
    weapon(202, "25 mm Flakgranate", SC_FLAK, nullptr, 1, 1, 12, 0, 0, 10, 900, 0, OB_AIR);
    weapon(203, "85 mm Flakgranate", SC_FLAK, nullptr, 1, 1, 12, 0, 0, 10, 900, 0, OB_AIR);
    weapon(250, "15 cm Schiffsgranate", SC_SHIP_SHELL, nullptr, 1, 1, 12, 0, 0, 10, 900, 0, OB_AIR);
    // The interval of 0 tests the dash in place of a division by zero. The acceleration of 0.1 is
    // written as 10.0.
    weapon(301, "Bomb 250", SC_FREEFALL, "Iron bomb.", 50, 2, 0, 0.1f, 0, 0, 300, 0, OB_GROUND_ALL);
    weapon(314, "Torpedo Mk 1", SC_TORPEDO, "Runs under water.", 4000, 2, 1, 0, 0, 60, 700, 0, OB_GROUND_ALL);
    weapon(508, "Harpoon", SC_HOMING, "Anti-ship missile.", 150, 3, 15, 0.8f, 1, 300, 6000, CONTROL_SELF, OB_NAVAL);
    weapon(802, "Drop tank", SC_SPECIAL, "Fuel.", 0, 0, 0, 0, 0, 0, 800, 0, 0);
    weapon(900, "Radar beam", SC_RADAR_BEAM, "Beam.", 0, 0, 0, 0, 0, 0, 800, 0, 0);
    weapon(999, "Empty", SC_SPECIAL, "Nothing.", 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Of the weapons with an entry, 200 is the one given no sprite here. Its picture is still
    // expected, and OnePictureOf240By120PerEntry loads that very file.
    for (int id : {101, 102, 301, 314, 508}) weapon_types[id].sprite = catalogue_sprite(700);
  }

  static datafiles* files;
  static BITMAP* nose_sprite;
};
// Static members because the suite's set-up and tear-down are static functions; null outside the
// time between the two.
datafiles* Export::files = nullptr;
BITMAP* Export::nose_sprite = nullptr;

}  // namespace

TEST_F(Export, PagesAreWrittenByteForByte) {
  const export_result r = export_specs_html();
  ASSERT_TRUE(r.ok) << r.error;
  // Two of the seven craft and six of the twelve weapons. The counts are checked apart from the
  // pages, since a caller may report them.
  EXPECT_EQ(r.aircraft, 2);
  EXPECT_EQ(r.weapons, 6);
  EXPECT_EQ(read_file("xml/aircraft.html"), expected_aircraft_page);
  EXPECT_EQ(read_file("xml/weapons.html"), expected_weapons_page);
}

TEST_F(Export, OnePictureOf240By120PerEntry) {
  ASSERT_TRUE(export_specs_html().ok);
  int planes = 0, weapons = 0;
  // The bool counts as 1 or 0. Counting whatever files lie in the folder, rather than looking for
  // known names, also catches one picture too many.
  for (const auto& e : fs::directory_iterator("xml/images/planes")) planes += e.is_regular_file();
  for (const auto& e : fs::directory_iterator("xml/images/weapons")) weapons += e.is_regular_file();
  EXPECT_EQ(planes, 2);
  EXPECT_EQ(weapons, 6);
  for (const char* path : {"xml/images/planes/Beta.jpg", "xml/images/weapons/37 mm Flak.jpg"}) {
    bitmap_ptr p(load_jpg(path, nullptr));
    ASSERT_TRUE(p) << path;
    EXPECT_EQ(p->w, 240);
    EXPECT_EQ(p->h, 120);
  }

  // The craft turned nose right at three times its size about the middle of the picture: its
  // nose block (x 30-49, y 0-19 of 80 x 80) lands at x 180-239, y 30-89, over the backdrop,
  // inside a black frame. JPEG is lossy, so colours are compared loosely.
  bitmap_ptr p(load_jpg("xml/images/planes/Alpha.jpg", nullptr));
  ASSERT_TRUE(p);
  // Compares channel by channel with a tolerance of 47. The channels are taken apart by the colour
  // depth of the loaded bitmap itself, as its pixel format need not be that of the screen.
  const auto near = [&](int x, int y, int r, int g, int b) {
    const int c = getpixel(p.get(), x, y), depth = bitmap_color_depth(p.get());
    return std::abs(getr_depth(depth, c) - r) < 48 && std::abs(getg_depth(depth, c) - g) < 48 &&
           std::abs(getb_depth(depth, c) - b) < 48;
  };
  // The middle of the block: x 180 to 239 and y 30 to 89 centre on about (210, 60). A craft left
  // nose up or drawn at another place would miss it.
  EXPECT_TRUE(near(210, 60, 255, 0, 0)) << "nose";
  EXPECT_TRUE(near(60, 60, 180, 180, 180)) << "backdrop";
  // The same column as the nose but 15 rows above the block's upper edge at 30, so a block drawn
  // too large or too high is noticed.
  EXPECT_TRUE(near(210, 15, 180, 180, 180)) << "backdrop above the nose";
  EXPECT_TRUE(near(120, 0, 0, 0, 0)) << "frame";
  EXPECT_TRUE(near(0, 60, 0, 0, 0)) << "frame";
}

TEST_F(Export, TextsAreEscapedAndNamesMadeSafeFileNames) {
  // The slash stays in the anchor and in the link to it, but becomes an underscore in the file
  // name, where it would otherwise name a folder F.
  unit_types[101].short_name = "F/A-18";
  unit_types[101].name = "Tom \"Cat\" & <Co> 'x' \\ y";
  // A name of dots and an empty name, as weapon 102 gets below, both end as "_.jpg". They do not
  // collide here because one lies under planes and the other under weapons.
  unit_types[102].short_name = "..";
  // This weapon is also in Alpha's list, so its name is checked on both pages. The backslash is
  // doubled in the #define line alone; elsewhere on the pages it stays single, and in the file
  // name it becomes an underscore. Quotes and the ampersand are escaped in the page but stand
  // plain in the name on disk.
  weapon_types[101].name = "Gun\\7 \"A&B\"";
  weapon_types[102].name = "";
  weapon_types[200].name = "Tab\tGun";
  const export_result r = export_specs_html();
  ASSERT_TRUE(r.ok) << r.error;

  const std::string aircraft = read_file("xml/aircraft.html");
  for (const char* line : {
           "  <li><a href=\"#F/A-18\">Tom &quot;Cat&quot; &amp; &lt;Co&gt; &#39;x&#39; \\ y</a></li>\n",
           "  <a name=\"F/A-18\">\n",
           "#define ##HEADLINE## \"Tom &quot;Cat&quot; &amp; &lt;Co&gt; &#39;x&#39; \\\\ y\"\n",
           "    <img align=right src=\"./images/planes/F_A-18.jpg\">\n",
           "    <img align=right src=\"./images/planes/_.jpg\">\n",
           "        <li><a href=\"ks_weapons.html#Gun\\7 &quot;A&amp;B&quot;\">Gun\\7 &quot;A&amp;B&quot;</a></li>\n",
       })
    EXPECT_NE(aircraft.find(line), std::string::npos) << line;

  const std::string weapons = read_file("xml/weapons.html");
  for (const char* line : {
           "#define ##HEADLINE## \"Gun\\\\7 &quot;A&amp;B&quot;\"\n",
           "    </a><img align=right src=\"./images/weapons/Gun_7 &quot;A&amp;B&quot;.jpg\">\n",
           "    </a><img align=right src=\"./images/weapons/_.jpg\">\n",
           "    </a><img align=right src=\"./images/weapons/Tab_Gun.jpg\">\n",
       })
    EXPECT_NE(weapons.find(line), std::string::npos) << line;

  for (const char* path : {"xml/images/planes/F_A-18.jpg", "xml/images/planes/_.jpg",
                           "xml/images/weapons/Gun_7 \"A&B\".jpg", "xml/images/weapons/_.jpg",
                           "xml/images/weapons/Tab_Gun.jpg"})
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_FALSE(fs::exists("xml/images/planes/F")) << "a name reached outside its folder";
}

// A failure leaves each page as it was before, or whole and new, never cut; and no temporary
// file or cut picture.
TEST_F(Export, FailuresEndTheExportAndAreLogged) {
  // Each case damages a good tree in one way and names the path that the error must contain. The
  // lambdas capture nothing, which is what lets them convert to plain function pointers.
  const struct {
    const char* what;
    void (*spoil)();
    const char* error;
  } cases[] = {
      {"no xml folder", [] { fs::remove_all("xml"); }, "./xml/aircraft.html"},
      {"aircraft page not creatable",
       [] {
         // The loop has just put an old page here, and a folder cannot be created over a file, so
         // the file goes first. A folder under the page's name cannot be replaced by a file.
         fs::remove("xml/aircraft.html");
         fs::create_directory("xml/aircraft.html");
       },
       "./xml/aircraft.html"},
      {"weapons page not creatable",
       [] {
         fs::remove("xml/weapons.html");
         fs::create_directory("xml/weapons.html");
       },
       "./xml/weapons.html"},
      {"no planes folder", [] { fs::remove_all("xml/images/planes"); }, "./xml/images/planes/Alpha.jpg"},
      {"no weapons folder", [] { fs::remove_all("xml/images/weapons"); }, "./xml/images/weapons/7 mm MG.jpg"},
      {"a picture not writable", [] { fs::create_directory("xml/images/planes/Beta.jpg"); },
       "./xml/images/planes/Beta.jpg"},
  };
  const std::string old_aircraft = "old aircraft page\n", old_weapons = "old weapons page\n";
  for (const auto& c : cases) {
    // Undoes the damage of the case before and removes log.txt, so that a log line found below was
    // written by this case. The old pages are put in place afterwards and before spoil(), which
    // may remove them again.
    SetUp();
    put_file("xml/aircraft.html", old_aircraft);
    put_file("xml/weapons.html", old_weapons);
    c.spoil();
    const export_result r = export_specs_html();
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(read_file("log.txt").find("Export failed: " + r.error), std::string::npos) << c.what;
    // Some cases leave no page here, or a folder of that name, and then there is nothing to
    // compare. Old and new are both accepted because the export may fail before or after this page
    // is finished.
    if (fs::is_regular_file("xml/aircraft.html")) {
      const std::string page = read_file("xml/aircraft.html");
      EXPECT_TRUE(page == old_aircraft || page == expected_aircraft_page) << c.what << ": a cut aircraft page";
    }
    if (fs::is_regular_file("xml/weapons.html")) {
      // Stricter than for the aircraft page: in none of these cases may the new weapons page have
      // taken the place of the old one, not even when it is a weapon's picture that fails.
      EXPECT_EQ(read_file("xml/weapons.html"), old_weapons) << c.what;
    }
    EXPECT_EQ(joined(cut_or_stray_files()), "") << c.what;
  }
}

TEST_F(Export, MissingBackdropIsAFailure) {
  // A set of its own, so that the suite's backdrop stays intact for the other tests.
  datafiles spoilt;
  spoilt.gfx.make_wrong_kind(15);
  spoilt.use();
  const export_result r = export_specs_html();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("gfx.dat entry 15"), std::string::npos) << r.error;
  // SetUp() left no page behind, so a page here would mean that the export began writing before it
  // looked at the backdrop.
  EXPECT_FALSE(fs::exists("xml/aircraft.html"));
}

// The export in a child process whose files may not grow past `limit` bytes, with the limit's
// signal ignored, so that writes fail after their file opened; the error, or "ok".
std::string export_under_file_size_limit(rlim_t limit) {
  // The child is needed because the limit holds for a whole process, and an ordinary process
  // cannot raise its hard limit again. fork() gives the child a copy of the catalogue and the data
  // files as the test has set them up; files it writes land in the shared working directory, and
  // its result comes back through the pipe.
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    // By default this signal ends the process. Ignored, it lets the write return with the error
    // EFBIG, whose text is the "File too large" that the test looks for.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    const export_result e = export_specs_html();
    const std::string said = e.ok ? "ok" : e.error;
    // The limit applies to files and not to pipes, so the message gets through even after a write
    // to disk was refused.
    ssize_t unused = write(out[1], said.data(), said.size());
    (void)unused;
    // Leaves without running exit handlers or destructors of static objects and without flushing
    // stdio buffers copied from the parent, which would otherwise be written twice.
    _exit(0);
  }
  // The parent's copy of the writing end must be closed before reading. read() reports the end
  // when no writer is left, so with this one open the loop would wait for ever.
  close(out[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  // Collects the child after the pipe is drained, so that the child cannot be stuck writing while
  // the parent waits. A child that died early has sent nothing, and the empty text matches neither
  // "ok" nor an expected error.
  waitpid(child, &status, 0);
  return said;
}

TEST_F(Export, APictureWhoseWritesFailIsAFailureAndRemoved) {
  // A noisy backdrop makes every picture far larger than 16 KB, the pages far smaller.
  DATAFILE& entry = files->gfx.entries[15];
  // Kept so that the shared entry can be given back its own bitmap. The noise belongs to the smart
  // pointer and is merely lent to the entry.
  BITMAP* grey = static_cast<BITMAP*>(entry.dat);
  bitmap_ptr noise(create_bitmap(240, 140));
  // A fixed seed gives the same noise, and so pictures of the same size, on each run with the same
  // library.
  srand(5);
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 240; ++x) putpixel(noise.get(), x, y, makecol(rand() & 255, rand() & 255, rand() & 255));
  entry.dat = noise.get();
  put_file("xml/aircraft.html", "old aircraft page\n");
  // The old picture carries both JPEG marks, so cut_or_stray_files() counts it as whole and the
  // check below concerns what the export left. The blanks after the hex escapes also end them.
  put_file("xml/images/planes/Alpha.jpg", "\xff\xd8 old picture \xff\xd9");
  const std::string error = export_under_file_size_limit(16 * 1024);
  // Put back before the checks and before the noise is freed, since the entry outlives this test.
  entry.dat = grey;

  EXPECT_NE(error.find("./xml/images/planes/Alpha.jpg"), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the raw bytes of a
  // picture.
  EXPECT_TRUE(read_file("xml/images/planes/Alpha.jpg") == "\xff\xd8 old picture \xff\xd9") << "the old picture lost";
  EXPECT_TRUE(read_file("xml/aircraft.html") == "old aircraft page\n") << "the old page lost";
  EXPECT_FALSE(fs::exists("xml/weapons.html"));
  EXPECT_EQ(joined(cut_or_stray_files()), "");
  EXPECT_NE(read_file("log.txt").find("Export failed: " + error), std::string::npos);

  // The same export with room enough writes everything.
  EXPECT_EQ(export_under_file_size_limit(RLIM_INFINITY), "ok");
  // The old page from above must now have been replaced, which shows that it was the limit that
  // stopped the first run.
  EXPECT_EQ(read_file("xml/aircraft.html"), expected_aircraft_page);
}

// A text the pages need that the language file did not give stops the export before any file
// is written: pages of placeholders, all pictures under one name, help nobody.
TEST_F(Export, TextsMissingFromTheLanguageFileEndTheExport) {
  const char* const missing = "<STRING_NOT_FOUND>";
  // text points at the slot in the catalogue, and SetUp() refills the slots between cases. The
  // number in error counts the missing texts in use: OB_AIR gives 1 because weapon 200 alone has
  // an entry with that target, while 202, 203 and 250 share the target but have no entry. Weapon
  // 202 counts by its name, as Alpha lists it.
  const struct {
    const char* what;
    const char** text;
    const char* error;  // "" for texts no page shows
  } cases[] = {
      {"an aircraft's name", &unit_types[102].name, "1 (the first: the name of unit type 102)"},
      {"an aircraft's short name", &unit_types[101].short_name, "1 (the first: the short name of unit type 101)"},
      {"an aircraft's description", &unit_types[101].description, "1 (the first: the description of unit type 101)"},
      {"a weapon's name", &weapon_types[314].name, "1 (the first: the name of weapon 314)"},
      {"a listed weapon's name", &weapon_types[202].name, "1 (the first: the name of weapon 202)"},
      {"a weapon's description", &weapon_types[508].description, "1 (the first: the description of weapon 508)"},
      {"a role", &role_names[ROLE_GROUNDPOUND], "1 (the first: the role of unit type 102)"},
      {"an armour", &armor_names[2], "3 (the first: the armour of unit type 101)"},
      {"a weapon class", &weapon_class_names[SC_FREEFALL], "1 (the first: the class of weapon 301)"},
      {"a control", &control_names[CONTROL_SELF], "1 (the first: the control of weapon 508)"},
      {"a target", &target_names[OB_AIR], "1 (the first: the target of weapon 200)"},
      {"a big aircraft's name", &unit_types[150].name, ""},
      {"a radar beam's name", &weapon_types[900].name, ""},
  };
  for (const auto& c : cases) {
    SetUp();
    *c.text = missing;
    const export_result r = export_specs_html();
    // An empty error marks a text that no page shows. Its absence must not stop the export, and
    // the checks for failure below do not apply.
    if (*c.error == '\0') {
      EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
      continue;
    }
    EXPECT_FALSE(r.ok) << c.what;
    // The whole message is compared, so the count, the first place found and the wording are all
    // fixed here.
    EXPECT_EQ(r.error, std::string("texts of the pages missing from the language file: ") + c.error) << c.what;
    EXPECT_FALSE(fs::exists("xml/aircraft.html")) << c.what;
    EXPECT_TRUE(fs::is_empty("xml/images/planes")) << c.what;
  }
}

// A browser asks for a link's path in UTF-8 whatever the page's charset: the ISO 8859-1 name
// of the page gives the same UTF-8 file name whatever file name encoding the library took
// from the locale.
TEST_F(Export, PictureFileNamesAreTheUtf8OfTheirLinksUnderAnyLocale) {
  // The encoding is a setting of the library for the whole process, so it is kept here and
  // restored after each export.
  const int encoding = get_filename_encoding();
  for (const int under : {U_ASCII, U_UTF8}) {
    // Empties the picture folders as well, so that the second round cannot pass on files written
    // by the first.
    SetUp();
    set_filename_encoding(under);
    // The literals are split because a hex escape takes as many hex digits as follow: "\xe9b"
    // would be read as one escape with the b in it.
    unit_types[101].short_name = "B\xe9" "b\xe9";
    weapon_types[101].name = "\xdc" "berladungskanone";
    weapon_types[102].name = "Zero\x85" "Gun";  // a C1 control character
    const export_result r = export_specs_html();
    // Restored before the ASSERT, which leaves the test at once when it fails and would otherwise
    // hand the changed encoding on to the next test.
    set_filename_encoding(encoding);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(read_file("xml/aircraft.html").find("    <img align=right src=\"./images/planes/B\xe9" "b\xe9.jpg\">\n"),
              std::string::npos);
    EXPECT_NE(read_file("xml/weapons.html").find("    </a><img align=right src=\"./images/weapons/\xdc" "berladungskanone.jpg\">\n"),
              std::string::npos);
    EXPECT_NE(read_file("xml/weapons.html").find("    </a><img align=right src=\"./images/weapons/Zero_Gun.jpg\">\n"),
              std::string::npos);
    // The bars mark where names begin and end, so a search with bars on both sides matches a
    // complete file name and not a part of a longer one.
    std::string planes = "|", weapons = "|";
    for (const auto& e : fs::directory_iterator("xml/images/planes")) planes += e.path().filename().string() + "|";
    for (const auto& e : fs::directory_iterator("xml/images/weapons")) weapons += e.path().filename().string() + "|";
    EXPECT_NE(planes.find("|B\xc3\xa9" "b\xc3\xa9.jpg|"), std::string::npos) << under << ": " << planes;
    // In UTF-8 the letter E9 becomes C3 A9 and DC becomes C3 9C. A byte E9 or DC in the folder
    // listing would therefore mean that a name was written in the page's charset.
    EXPECT_EQ(planes.find("\xe9"), std::string::npos) << under << ": " << planes;
    EXPECT_NE(weapons.find("\xc3\x9c" "berladungskanone.jpg|"), std::string::npos) << under << ": " << weapons;
    EXPECT_NE(weapons.find("Zero_Gun.jpg|"), std::string::npos) << under << ": " << weapons;
    EXPECT_EQ(weapons.find("\xdc"), std::string::npos) << under << ": " << weapons;
  }
}
