// The catalogue web export: the aircraft and weapons pages and a picture of every entry.
// The page literals are German and ISO 8859-1, like the template they feed.
#include "catalogue/export_html.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/draw_effects.h"
#include "services/log.h"
#include "services/staged_file.h"

namespace {

constexpr int PICTURE_W = 240;
constexpr int PICTURE_H = 120;
// An entry number in gfx.dat. start() spells the same 15 out in its error text, so the two must
// change together.
constexpr int GFX_EXPORT_BACKDROP = 15;
constexpr int JPEG_QUALITY = 90;
// The buffer holds 1,048,576 bytes, while the raw pixels of a picture come to 240 x 120 x 3 =
// 86,400.
constexpr int JPEG_BUFFER = 1 << 20;  // far above any 240 x 120 picture at that quality

// Lets unique_ptr free Allegro bitmaps. Only bitmaps made with create_bitmap belong in a
// bitmap_ptr; those of a data file are freed with the file.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// A null text counts as an empty one, so the loops below can read up to the terminator without a
// test of their own.
const char* text_or_empty(const char* t) { return t ? t : ""; }

// Language texts go into markup and attributes: nothing in them may open a tag or end a quote.
std::string html(const char* text) {
  // One pass over the input, appending to a separate string, so the ampersand of an entity just
  // written is not escaped again. Bytes above 0x7f pass unchanged and stay ISO 8859-1.
  std::string out;
  for (const char* p = text_or_empty(text); *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p;
    }
  }
  return out;
}

// The headline is also a quoted string of the template step's #define.
std::string define_string(const char* text) {
  // html() runs first and has already turned a double quote into an entity, so what is left to
  // escape is the backslash: A\B comes out as A\\B.
  std::string out;
  for (char c : html(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A name as one file name inside its folder: no separators, no control characters (C1 ones
// included), never "", "." or "..". Still ISO 8859-1, as the page that links it.
std::string file_part(const char* text) {
  std::string out;
  for (const char* p = text_or_empty(text); *p; ++p) {
    // Where char is signed, a letter such as 0xe4 would be negative and pass for a control
    // character. As unsigned it is 228, above the C1 range, and is kept. A name like "A/B" becomes
    // "A_B".
    const unsigned char c = static_cast<unsigned char>(*p);
    out += (c == '/' || c == '\\' || c < 0x20 || (c >= 0x7f && c < 0xa0)) ? '_' : char(c);
  }
  // A lone underscore stands in for the names that would mean no file or a folder.
  if (out.empty() || out == "." || out == "..") out.assign(1, '_');
  return out;
}

// A browser takes a link's path in UTF-8 whatever the page's charset, so the file on disk
// has the UTF-8 form of its ISO 8859-1 link; the same bytes under any locale.
std::string utf8_of_latin1(const std::string& latin1) {
  std::string out;
  for (const char ch : latin1) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // Each byte from 0x80 up becomes two: the top two bits go into the lead byte, the low six
      // into the second. 0xe4 gives 0xc3 0xa4.
      out += char(0xc0 | (c >> 6));
      out += char(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// get_text's answer for a key the language table lacks.
bool text_missing(const char* text) { return text && std::strcmp(text, "<STRING_NOT_FOUND>") == 0; }

// Tests bits, so an unfilled record with class 0 is left out, as are the large aircraft of
// UNIT_BIG.
bool exported_craft(const unit_type& t) { return (t.unit_class & (UNIT_HELI | UNIT_PLANE)) != 0; }

// Decides both which weapons get an entry on the weapons page and which names on the aircraft page
// become links to one. The two must agree, or a link would point at an anchor that is not there.
bool exported_weapon_class(int c) {
  switch (c) {
    case SC_SHELL: case SC_FREEFALL: case SC_HOMING: case SC_HOMING_FREEFALL: case SC_UNGUIDED:
    case SC_FREEFALL_ROCKET: case SC_FREEFALL_CLUSTER: case SC_TORPEDO:
      return true;
    default:
      return false;
  }
}

// The name tables have no text for the torpedo class and the ship mask.
const char* class_text(const weapon_type& w) {
  // The text check and the page both go through this function and target_text, so the check looks
  // at exactly what is printed.
  return w.weapon_class == SC_TORPEDO ? "Torpedo" : weapon_class_name(w.weapon_class);
}
const char* target_text(const weapon_type& w) {
  return w.target_mask == OB_NAVAL ? "Schiffe" : target_name(w.target_mask);
}

// One bit of unit_type::side_mask and the country name printed for it.
struct side_label {
  uint32_t bit;
  const char* label;
};
// Table order is page order, and a type with several sides gets one line for each. The labels are
// printed without html(), so they must not hold characters special to markup.
constexpr side_label side_labels[] = {
    {SIDE_ENGLAND, "England"}, {SIDE_GERMANY, "Deutschland"}, {SIDE_RUSSIA, "Russland"},
    {SIDE_FRANCE, "Frankreich"}, {SIDE_JAPAN, "Japan"}, {SIDE_AMERICA, "Amerika"},
    {SIDE_SF3, "Freibeuter"}, {SIDE_SF1, "Konkordanz"}, {SIDE_SF2, "Hegemonie"},
};

// A finished list line and the bit that switches it on. The flag is needed because the two masks
// reuse values: 0x1 is EQ_AFTERBURNER in one and SLOT_PF1 in the other.
struct feature_line {
  bool slot;  // a bit of `slots`, else of `equipment`
  uint8_t bit;
  const char* line;
};
// Printed in this order and written to the page as they stand. \xe4 is the ISO 8859-1 byte for the
// a umlaut.
constexpr feature_line feature_lines[] = {
    {false, EQ_PERMANENT_BOOST, "<li>Notleistung</li>\n"},
    {false, EQ_SHIELD, "<li>Schilde</li>\n"},
    {false, EQ_THRUST_VECTORING, "<li>Schubvektorverstellung</li>\n"},
    {false, EQ_AFTERBURNER, "<li>Nachbrenner</li>\n"},
    {false, EQ_STEALTH, "<li>Stealth</li>\n"},
    {false, EQ_CHAFF, "<li>Chaff</li>\n"},
    {false, EQ_FLARES, "<li>Flare</li>\n"},
    {true, SLOT_PF1, "<li>Prim\xe4" "r A</li>\n"},
    {true, SLOT_PF2, "<li>Prim\xe4" "r B</li>\n"},
    {true, SLOT_SF1, "<li>Sekund\xe4" "r A</li>\n"},
    {true, SLOT_SF2, "<li>Sekund\xe4" "r B</li>\n"},
};

}  // namespace

// Visits the same records and fields as write_craft and write_weapon, without writing anything. A
// text added to a page must be added here too, or its placeholder could reach the page unnoticed.
missing_texts find_missing_page_texts() {
  missing_texts m;
  // Counts uses, not distinct keys: a role text missing for three craft counts three times. Only
  // the first use is described. A null text is not counted, since html() prints it as empty.
  const auto need = [&m](const char* text, const char* what, const char* kind, int id) {
    if (!text_missing(text)) return;
    if (m.count++ == 0) m.first = std::string("the ") + what + " of " + kind + " " + std::to_string(id);
  };
  // Ids outside the weapon table are passed over, as weapon_choice_line and hardpoint_line do when
  // the page is written.
  const auto weapon_named = [&need](int id) {
    if (id > 0 && id < WEAPON_TYPE_COUNT) need(weapon_types[id].name, "name", "weapon", id);
  };
  for (const unit_type& t : unit_types) {
    if (!exported_craft(t)) continue;
    // The type id is the record's position in the table, taken from the address; this needs t to
    // be a reference, not a copy.
    const int id = int(&t - unit_types);
    need(t.name, "name", "unit type", id);
    need(t.short_name, "short name", "unit type", id);
    need(t.description, "description", "unit type", id);
    need(role_name(t.ai_role), "role", "unit type", id);
    need(armor_name(t.armour), "armour", "unit type", id);
    // A list ends at its first 0 or, when completely filled, at the array's end. write_craft uses
    // the same loops.
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf1_options[i] != 0; ++i) weapon_named(t.pf1_options[i]);
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf2_options[i] != 0; ++i) weapon_named(t.pf2_options[i]);
    for (int i = 0; i < MAX_HARDPOINTS && t.hardpoints[i].weapon_id != 0; ++i) weapon_named(t.hardpoints[i].weapon_id);
  }
  for (const weapon_type& w : weapon_types) {
    if (!exported_weapon_class(w.weapon_class)) continue;
    const int id = int(&w - weapon_types);
    need(w.name, "name", "weapon", id);
    need(w.description, "description", "weapon", id);
    need(armor_name(w.penetration), "penetration", "weapon", id);
    need(class_text(w), "class", "weapon", id);
    need(control_name(w.control), "control", "weapon", id);
    need(target_text(w), "target", "weapon", id);
  }
  return m;
}

namespace {

// Holds what one export run shares. start() must succeed first, as it supplies the backdrop and
// the two bitmaps. Each page method then points `file` at its own stream for the write_ and _line
// helpers, and save_picture reuses the same bitmaps and JPEG buffer for every entry. A method that
// returns false has already stored and logged the reason through fail().
class exporter {
 public:
  export_result result;

  // The texts are checked before anything else, so a gap in the language table ends the export
  // before any file is touched.
  bool start() {
    const missing_texts missing = find_missing_page_texts();
    if (missing.count)
      return fail("texts of the pages missing from the language file: " + std::to_string(missing.count) +
                  " (the first: " + missing.first + ")");
    backdrop = catalogue_gfx_bitmap(GFX_EXPORT_BACKDROP);
    if (!backdrop) return fail("gfx.dat entry 15 is missing or not a bitmap");
    picture.reset(create_bitmap(PICTURE_W, PICTURE_H));
    work.reset(create_bitmap(PICTURE_W, PICTURE_H));
    if (!picture || !work) return fail("cannot make the picture bitmaps");
    // create_bitmap leaves the pixels undefined, and the backdrop may not cover them all.
    clear_to_color(picture.get(), makecol(0, 0, 0));
    return true;
  }

  // Writes the list of links first, then the entries, in two passes with the same filter so that
  // each link has its anchor. The page is committed only after the last picture is saved, so a
  // failure midway leaves the page unreplaced, though pictures already saved stay.
  bool aircraft_page() {
    const std::string path = "./xml/aircraft.html";
    staged_file page(path);
    if (!page.open()) return fail("cannot create " + path + " (" + page.why() + ")");
    // Borrowed: the stream belongs to `page`, a local of this method.
    file = page.get();
    fputs("    <ul>\n", file);
    for (const unit_type& t : unit_types)
      if (exported_craft(t))
        fprintf(file, "  <li><a href=\"#%s\">%s</a></li>\n", html(t.short_name).c_str(), html(t.name).c_str());
    fputs("    </ul>\n", file);
    // The fputs and fprintf results are not looked at one by one; this test ends the export when
    // writing went wrong.
    if (!page.healthy()) return fail("cannot write " + path + " (" + page.why() + ")");
    for (const unit_type& t : unit_types) {
      if (!exported_craft(t)) continue;
      // One name serves both the link in the page and the file on disk, so the two cannot drift
      // apart.
      const std::string picture_name = file_part(t.short_name) + ".jpg";
      write_craft(t, picture_name);
      if (!page.healthy()) return fail("cannot write " + path + " (" + page.why() + ")");
      // The page links the ISO 8859-1 name and the disk gets its UTF-8 form. save_picture has
      // already recorded its failure, so false is just passed on.
      if (!save_picture(t.sprite, 0, -60, "./xml/images/planes/" + utf8_of_latin1(picture_name))) return false;
      ++result.aircraft;
    }
    // Dropped before `page` finishes with the stream.
    file = nullptr;
    if (!page.commit()) return fail("cannot write " + path + " (" + page.why() + ")");
    return true;
  }

  // Follows the same course as aircraft_page, but the full name serves as anchor, link text and
  // picture name. The aircraft page links to these anchors, so both sides must build them from
  // html(w.name).
  bool weapons_page() {
    const std::string path = "./xml/weapons.html";
    staged_file page(path);
    if (!page.open()) return fail("cannot create " + path + " (" + page.why() + ")");
    file = page.get();
    fputs("    <ul>\n", file);
    for (const weapon_type& w : weapon_types)
      if (exported_weapon_class(w.weapon_class))
        fprintf(file, "  <li><a href=\"#%s\">%s</a></li>\n", html(w.name).c_str(), html(w.name).c_str());
    fputs("    </ul>\n", file);
    if (!page.healthy()) return fail("cannot write " + path + " (" + page.why() + ")");
    for (const weapon_type& w : weapon_types) {
      if (!exported_weapon_class(w.weapon_class)) continue;
      const std::string picture_name = file_part(w.name) + ".jpg";
      write_weapon(w, picture_name);
      if (!page.healthy()) return fail("cannot write " + path + " (" + page.why() + ")");
      if (!save_picture(w.sprite, 90, -45, "./xml/images/weapons/" + utf8_of_latin1(picture_name))) return false;
      ++result.weapons;
    }
    file = nullptr;
    if (!page.commit()) return fail("cannot write " + path + " (" + page.why() + ")");
    return true;
  }

 private:
  FILE* file = nullptr;  // the page being written
  // Not owned: it belongs to gfx.dat and must not be destroyed here.
  BITMAP* backdrop = nullptr;
  // The finished image, composed anew for each entry and then encoded.
  bitmap_ptr picture;
  // Holds the turned sprite alone on the mask colour, so that the outline follows the sprite and
  // not the backdrop.
  bitmap_ptr work;
  std::vector<unsigned char> jpeg = std::vector<unsigned char>(JPEG_BUFFER);

  // Returns false so that a caller can record the reason and leave in one statement.
  bool fail(const std::string& why) {
    result.ok = false;
    result.error = why;
    log_printf("Export failed: %s", why.c_str());
    return false;
  }

  // Prints nothing for an id outside the table. A weapon without an entry on the weapons page is
  // named without a link.
  void weapon_choice_line(int id) {
    if (id < 0 || id >= WEAPON_TYPE_COUNT) return;
    const weapon_type& w = weapon_types[id];
    if (exported_weapon_class(w.weapon_class))
      fprintf(file, "        <li><a href=\"ks_weapons.html#%s\">%s</a></li>\n", html(w.name).c_str(),
              html(w.name).c_str());
    else
      fprintf(file, "        <li>%s</li>\n", html(w.name).c_str());
  }

  // Like weapon_choice_line, with the loaded ammunition in front of the name.
  void hardpoint_line(const hardpoint& h) {
    if (h.weapon_id < 0 || h.weapon_id >= WEAPON_TYPE_COUNT) return;
    const weapon_type& w = weapon_types[h.weapon_id];
    if (exported_weapon_class(w.weapon_class))
      fprintf(file, "        <li>%d x <a href=\"ks_weapons.html#%s\">%s</a></li>\n", h.count, html(w.name).c_str(),
              html(w.name).c_str());
    else
      fprintf(file, "        <li>%d x %s</li>\n", h.count, html(w.name).c_str());
  }

  // Prints one craft into `file`. The #define and #include lines are meant for the template step,
  // which is why the headline goes through define_string and other texts through html alone.
  void write_craft(const unit_type& t, const std::string& picture_name) {
    fputs("  <p>\n", file);
    // Must equal the link target in the list at the top of the page. The anchor stays open across
    // the headline and is closed just before the description.
    fprintf(file, "  <a name=\"%s\">\n", html(t.short_name).c_str());
    fprintf(file, "#define ##HEADLINE## \"%s\"\n", define_string(t.name).c_str());
    fputs("#include templates/headline_top.html\n", file);
    fprintf(file, "      </a><p>%s</p>\n", html(t.description).c_str());
    fputs("    <h2>Eigenschaften</h2>\n", file);
    fprintf(file, "    <img align=right src=\"./images/planes/%s\">\n", html(picture_name.c_str()).c_str());
    fputs("    <p>\n", file);
    // Generation g is bit g-1, so a mask of 0x5 prints generations 1 and 3.
    for (int g = 1; g <= 6; ++g)
      if (t.generation_mask & (1u << (g - 1))) fprintf(file, "      <b>Generation %d</b>\n", g);
    fputs("    <br>\n", file);
    for (const side_label& s : side_labels)
      if (t.side_mask & s.bit) fprintf(file, "      <b>Land:</b> %s\n", s.label);
    fprintf(file, "     <br><b>Rolle:</b> %s\n", html(role_name(t.ai_role)).c_str());
    fputs("    </p>\n", file);
    fputs("    <p>\n", file);
    fprintf(file, "      <b>Schub:</b> %.2f\n<br>", t.max_speed);
    fprintf(file, "      <b>Dreh:</b> %.2f\n<br>", t.max_turn_rate);
    // Shown a hundredfold, so 0.05 reads 5.0.
    fprintf(file, "      <b>Beschleunigung:</b> %.1f\n<br>", 100.0 * t.acceleration);
    fprintf(file, "      <b>Bremsen:</b> %.1f\n", 100.0 * t.deceleration);
    fputs("    </p>\n", file);
    fputs("    <p>\n", file);
    fprintf(file, "      <b>Panzerung: </b> %.2f cm %s\n<br>", t.hit_points, html(armor_name(t.armour)).c_str());
    fprintf(file, "      <b>Schilde: </b> %.2f cm\n", t.shield);
    fputs("    </p>\n", file);
    fputs("    <h2>Systeme</h2>\n", file);
    fputs("    <p><ul>\n", file);
    for (const feature_line& f : feature_lines)
      if ((f.slot ? t.slots : t.equipment) & f.bit) fputs(f.line, file);
    fputs("</ul></p>\n", file);
    fputs("    <h2>Waffenauswahl</h2>\n", file);
    fputs("    <p><b>Prim\xe4" "r A</b><ul>\n", file);
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf1_options[i] != 0; ++i) weapon_choice_line(t.pf1_options[i]);
    fputs("    </ul></p>\n", file);
    fputs("    <p><b>Prim\xe4" "r B</b><ul>\n", file);
    for (int i = 0; i < MAX_PRIMARY_OPTIONS && t.pf2_options[i] != 0; ++i) weapon_choice_line(t.pf2_options[i]);
    fputs("    </ul></p>\n", file);
    fputs("    <p><b>Sekund\xe4" "rwaffen:</b><ul>\n", file);
    for (int i = 0; i < MAX_HARDPOINTS && t.hardpoints[i].weapon_id != 0; ++i) hardpoint_line(t.hardpoints[i]);
    fputs("    </ul></p><p><a href=\"#anfang\">Seitenanfang</a></p>\n", file);
  }

  // Prints one weapon in the same layout as write_craft. The rate of fire counts 60 ticks to the
  // second: an interval of 15 gives 4.00.
  void write_weapon(const weapon_type& w, const std::string& picture_name) {
    fputs("  <p>\n", file);
    fprintf(file, "  <a name=\"%s\">\n", html(w.name).c_str());
    fprintf(file, "#define ##HEADLINE## \"%s\"\n", define_string(w.name).c_str());
    fputs("#include templates/headline_top.html\n", file);
    fprintf(file, "    </a><img align=right src=\"./images/weapons/%s\">\n", html(picture_name.c_str()).c_str());
    fprintf(file, "      <p>%s</p>\n", html(w.description).c_str());
    fputs("    <p>\n", file);
    fprintf(file, "      <b>St\xe4" "rke:</b> %.2f\n<br>", w.damage);
    fprintf(file, "      <b>Durchschl\xe4" "gt:</b> %s\n<br>", html(armor_name(w.penetration)).c_str());
    fprintf(file, "      <b>Geschwindigkeit:</b> %.1f\n<br>", w.speed);
    fprintf(file, "      <b>Beschleunigung:</b> %.1f\n<br>", 100.0 * w.acceleration);
    fprintf(file, "      <b>Dreh:</b> %.2f\n<br>", w.turn_rate);
    // An interval of 0 has no rate to show.
    if (w.fire_interval != 0)
      fprintf(file, "      <b>Schuss pro Sekunde:</b> %.2f\n", 60.0 / w.fire_interval);
    else
      fputs("      <b>Schuss pro Sekunde:</b> -\n", file);
    fputs("    </p>\n", file);
    fputs("    <p>\n", file);
    fprintf(file, "      <b>Reichweite:</b> %d\n<br>", w.range);
    fprintf(file, "      <b>Klasse:</b> %s\n<br>", html(class_text(w)).c_str());
    fprintf(file, "      <b>Steuerung:</b> %s\n<br>", html(control_name(w.control)).c_str());
    fprintf(file, "      <b>Ziel:</b> %s\n", html(target_text(w)).c_str());
    fputs("    </p>\n", file);
    fputs("   <p><a href=\"#anfang\">Seitenanfang</a></p>\n", file);
  }

  // The backdrop, a black frame, and the sprite turned nose right at three times its size with
  // a green outline; (dx, dy) shifts its centre from 1.5 times the sprite's size.
  bool save_picture(BITMAP* sprite, int dx, int dy, const std::string& path) {
    BITMAP* p = picture.get();
    // Shifted up by 20, so the backdrop's top 20 rows fall outside the picture. Drawing it again
    // also covers the previous entry.
    draw_sprite(p, backdrop, 0, -20);
    rect(p, 0, 0, PICTURE_W - 1, PICTURE_H - 1, 0);
    // Pixels left in the mask colour count as transparent when `work` is drawn onto the picture.
    clear_to_color(work.get(), bitmap_mask_color(work.get()));
    // An entry without a sprite still gets a picture, of backdrop and frame, so its link on the
    // page holds.
    if (sprite) {
      const int w = sprite->w, h = sprite->h;
      // Allegro's full turn is 256, so 64 is a quarter turn clockwise. With the aircraft shift (0,
      // -60) an 80 x 80 sprite is centred at (120, 60), the middle of the picture; with the weapon
      // shift (90, -45) a 20 x 70 sprite lands there too.
      pivot_scaled_sprite(work.get(), sprite, 3 * w / 2 + dx, 3 * h / 2 + dy, w / 2, h / 2, itofix(64), itofix(3));
    }
    draw_sprite_with_outline(p, work.get(), makecol(0, 100, 0));
    // The library's file writer reports success when its writes fail: the picture is made in
    // memory and written by checked writes instead.
    int size = int(jpeg.size());
    if (save_memory_jpg_ex(jpeg.data(), &size, p, nullptr, JPEG_QUALITY, JPG_SAMPLING_411, nullptr) != 0)
      return fail("cannot make the picture " + path + " (" + jpgalleg_error_string() + ")");
    staged_file out(path);
    if (!out.open()) return fail("cannot save " + path + " (" + out.why() + ")");
    std::fwrite(jpeg.data(), 1, size_t(size), out.get());
    if (!out.commit()) return fail("cannot save " + path + " (" + out.why() + ")");
    return true;
  }
};

}  // namespace

// result.ok starts false and is set only when all three steps succeed. If the weapons page fails,
// the aircraft page is already in place and its count stays in the result.
export_result export_specs_html() {
  exporter e;
  if (e.start() && e.aircraft_page() && e.weapons_page()) e.result.ok = true;
  return e.result;
}
