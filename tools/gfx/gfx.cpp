// gfx.dat: the interface pictures, the four fonts and the credits text, every entry at the
// index the game reads it from.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "gen/generate.h"
#include "gfx/gfx_parts.h"

namespace gen {

namespace {

// The index is padded to three digits, so index 7 with "ICON_FRAME" gives GFX_007_ICON_FRAME. A
// result longer than 63 characters is cut off by the buffer size.
std::string entry_name(int index, const char* what) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "GFX_%03d_%s", index, what);
  return buf;
}

// Puts a named one-pixel picture into an index that has no artwork, so the slot still holds a
// proper bitmap object and the entries after it keep their numbers.
Object unused(int index) { return bitmap_object(entry_name(index, "UNUSED"), Image(1, 1)); }

// Returns false only when the file cannot be opened, and then leaves text untouched. An empty file
// counts as success and gives an empty text.
bool read_credits(const Context& ctx, std::string& text) {
  std::ifstream in(ctx.content + "/credits.txt", std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text.clear();
  for (char c : ss.str())
    if (c != '\r') text += c;  // a carriage return would be drawn as a character
  return true;
}

}  // namespace

// Fills the whole data file in index order. On a false return gfx is left partly filled, so the
// caller must not use it.
bool make_gfx(const Context& ctx, DataFile& gfx) {
  using namespace gfx;
  gfx.clear();
  // The highest index written below is 195. All slots must exist before the first put, because put
  // indexes the vector without a bounds check.
  gfx.resize(196);
  auto put = [&](int i, const char* what, Image img, int depth = 16) {
    gfx[size_t(i)] = bitmap_object(entry_name(i, what), std::move(img), depth);
  };

  put(0, "CREDITS_PICTURE", credits_picture());
  put(1, "AMMO_STANDARD", ammo_icon(0));
  put(2, "AMMO_SYSTEMS", ammo_icon(1));
  put(3, "AMMO_DISABLING", ammo_icon(2));
  put(4, "ARROW_LEFT", arrow_button(false));
  gfx[5] = unused(5);
  put(6, "SELECTOR", selector_closed());
  put(7, "ICON_FRAME", icon_frame());
  put(8, "SELECTOR_OPEN", selector_open());
  put(9, "BUTTON", push_button());
  put(10, "QUIT_BUTTON", quit_button());
  put(11, "ARROW_RIGHT", arrow_button(true));
  gfx[12] = unused(12);
  put(13, "CHECKBOX_ON", checkbox(true));
  put(14, "CHECKBOX_OFF", checkbox(false));
  put(15, "EXPORT_BACKDROP", export_backdrop());

  std::string credits;
  if (!read_credits(ctx, credits)) {
    std::fprintf(stderr, "kestrum_gen: cannot read %s/credits.txt\n", ctx.content.c_str());
    return false;
  }
  // The extra zero byte becomes part of the stored data, so a two-character text is stored as
  // three bytes and can be read as a C string. The count constructor is needed because a plain
  // "\0" literal would convert to an empty string.
  gfx[16] = data_object(entry_name(16, "CREDITS_TEXT"), credits + std::string(1, '\0'));

  static const char* marker_names[] = {"MARK_LARGE",       "CROSSHAIR_TEAM1",  "CROSSHAIR_TEAM2",
                                       "MARK_CRAFT",       "MARK_LARGE_UNDER", "MARK_LARGE_IN_RANGE",
                                       "CROSSHAIR1_UNDER", "CROSSHAIR2_UNDER", "MARK_CRAFT_UNDER"};
  for (int i = 17; i <= 25; i++) put(i, marker_names[i - 17], marker(i));

  static const int font_entries[] = {26, 184, 186, 187};
  static const char* font_names[] = {"PANEL_FONT", "WIDGET_FONT", "MESSAGE_FONT", "HEADLINE_FONT"};
  // The two arrays run in parallel: k = 1 builds font 184 and names it WIDGET_FONT. The first font
  // that fails ends the whole build.
  for (int k = 0; k < 4; k++) {
    Font f;
    std::string error;
    if (!make_font(font_entries[k], f, error)) {
      std::fprintf(stderr, "kestrum_gen: %s\n", error.c_str());
      return false;
    }
    gfx[size_t(font_entries[k])] = font_object(entry_name(font_entries[k], font_names[k]), std::move(f));
  }

  static const char* side_names[] = {"SIDE_AMERICA", "SIDE_ENGLAND", "SIDE_FRANCE", "SIDE_GERMANY", "SIDE_JAPAN",
                                     "SIDE_RUSSIA",  "SIDE_SF2",     "SIDE_SF3",    "SIDE_SF1"};
  for (int i = 27; i <= 35; i++) put(i, side_names[i - 27], side_picture(i));
  // Generations 1 to 6 land on 36 to 41, the gap between the last side picture at 35 and the info
  // button at 42.
  for (int g = 1; g <= 6; g++) put(35 + g, "GENERATION", generation_icon(g));
  put(42, "INFO_BUTTON", info_button());
  put(43, "INTRO_1", intro_picture(1));
  put(44, "INTRO_2", intro_picture(2));
  gfx[45] = unused(45);
  gfx[46] = unused(46);
  // The logo is the one picture stored with a depth other than 16, because its pixels carry alpha.
  put(47, "LOGO", logo(), -32);
  gfx[48] = unused(48);
  put(49, "MOUSE_POINTER", mouse_pointer());
  static const char* panel_names[] = {"PANEL_P1", "PANEL_P1_UNDER", "PANEL_P2",
                                      "PANEL_P2_UNDER", "PANEL_CLOCK", "PANEL_CLOCK_UNDER"};
  for (int i = 50; i <= 55; i++) put(i, panel_names[i - 50], panel(i));
  put(56, "PICTURE_FRAME", picture_frame());
  put(57, "RADAR_FRAME", radar_frame());
  put(58, "RADAR_TRACKED", radar_warning(false));
  put(59, "RADAR_LOCKED", radar_warning(true));
  gfx[60] = unused(60);
  for (int i = 61; i <= 76; i++) {
    // Index 66 is a hole inside the blip range. Without this skip, blip(66) would fall into its
    // default branch and draw player 2's dot.
    if (i == 66) {
      gfx[66] = unused(66);
      continue;
    }
    put(i, "RADAR_BLIP", blip(i));
  }
  for (int i = 77; i <= 82; i++) gfx[size_t(i)] = unused(i);
  put(83, "BAR_EMPTY", bar_cell(0));
  put(84, "BAR_HIGH", bar_cell(1));
  put(85, "BAR_LOW", bar_cell(2));
  put(86, "BAR_POOR", bar_cell(3));
  gfx[87] = unused(87);
  // The kinds do not follow the index order here: kind 4 sits at 88, after the hole at 87.
  put(88, "BAR_GOOD", bar_cell(4));
  for (int i = 89; i <= 183; i++) put(i, "WEAPON_ICON", weapon_icon(i));
  put(185, "WATER", water_strip());
  static const char* skin_names[] = {"SKIN_BOTTOM_LEFT", "SKIN_BOTTOM", "SKIN_BOTTOM_RIGHT", "SKIN_SIDE",
                                     "SKIN_RIGHT",       "SKIN_TOP_LEFT", "SKIN_TOP",        "SKIN_TOP_RIGHT"};
  for (int i = 188; i <= 195; i++) put(i, skin_names[i - 188], skin_piece(i));
  return true;
}

}  // namespace gen
