// The craft panel of the selection screen: the chosen craft's name, bars, data lines,
// picture, description, generation and side, and the selectors of the slots it has.
#include <allegro.h>

#include <cmath>
#include <cstdio>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "frontend/craft_selection.h"
#include "services/format_text.h"
#include "frontend/front_data.h"
#include "frontend/weapon_info.h"
#include "services/services.h"
#include "platform/draw_effects.h"
#include "ui/ui.h"

player_setup* edited_setup = nullptr;
BITMAP* selection_background = nullptr;

// Each id array runs parallel to its label array: row n of one names row n of the other. A list
// needs room for its options plus two rows, EMPTY and the end marker, so PRIMARY_LIST_SIZE must be
// at least MAX_PRIMARY_OPTIONS + 2, and SECONDARY_LIST_SIZE at least MAX_HARDPOINTS + 2.
int32_t primary1_weapon_ids[PRIMARY_LIST_SIZE];
const char* primary1_weapon_labels[PRIMARY_LIST_SIZE];
int32_t primary2_weapon_ids[PRIMARY_LIST_SIZE];
const char* primary2_weapon_labels[PRIMARY_LIST_SIZE];
int32_t secondary_weapon_ids[SECONDARY_LIST_SIZE];
const char* secondary_weapon_labels[SECONDARY_LIST_SIZE];

menu_selector* panel_selectors[4];
menu_button* panel_info_buttons[4];

namespace {

constexpr int GFX_NO_GENERATION = 0;
constexpr int GFX_ICON_FRAME = 7;
// Bit b of generation_mask picks entry 36 + b, so bits 0 to 5 use entries 36 to 41, which must
// stay consecutive.
constexpr int GFX_FIRST_GENERATION = 36;
constexpr int GFX_INFO_BUTTON = 42;
constexpr int GFX_EMPTY_CELL = 83;
constexpr int GFX_TEXT_FONT = 184;
constexpr int GFX_NAME_FONT = 186;

constexpr int BAR_CELLS = 55;
// Just under a quarter turn clockwise in 16.16 fixed-point angle units: the nose points right.
constexpr fixed PICTURE_ANGLE = 4194303;

// Backing store for the secondary labels. secondary_weapon_labels holds pointers into these rows,
// so they must outlive the selectors, and each rebuild overwrites the text in place.
char secondary_label_texts[MAX_HARDPOINTS][256];

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

// Null for an id outside 0 to 999. The public functions here rely on that to accept an id of -1,
// meaning no craft.
const unit_type* type_of(int type_id) {
  return type_id >= 0 && type_id < 1000 ? &unit_types[type_id] : nullptr;
}

// Falls back to an empty string, so a bad id or a weapon without a name never puts a null among
// the labels, where null marks the end of the list.
const char* weapon_name(int id) {
  const char* name = id >= 0 && id < WEAPON_TYPE_COUNT ? weapon_types[id].name : nullptr;
  return name ? name : "";
}

// The craft of edited_setup, or none while the craft list is empty.
int chosen_type_id() {
  if (!edited_setup || edited_setup->plane < 0 || edited_setup->plane >= plane_count) return -1;
  return plane_list[edited_setup->plane];
}

// Copies options up to the first 0 or MAX_PRIMARY_OPTIONS, then closes the list. Options 12, 7, 0
// give the ids 12, 7, 999, 0, the last with a null label. Null options give a list with EMPTY
// alone.
void build_primary_list(const int16_t* options, int32_t* ids, const char** labels) {
  int n = 0;
  for (int i = 0; options && i < MAX_PRIMARY_OPTIONS && options[i] != 0; ++i) {
    ids[n] = options[i];
    labels[n] = weapon_name(options[i]);
    ++n;
  }
  ids[n] = WEAPON_EMPTY;
  labels[n] = get_text("EMPTY");
  ids[n + 1] = 0;
  labels[n + 1] = nullptr;
}

// One row per weapon slot. The pointers to members name fields of player_setup without tying the
// table to a record; add_slot_widgets applies them to edited_setup.
struct panel_slot {
  uint8_t bit;
  int selector_y, info_y;  // the icon frame sits at the info button's y
  int32_t player_setup::*weapon;
  int32_t player_setup::*index;  // null: the slot's row is not kept
  int32_t* ids;
  const char** labels;
  menu_id_callback info;
  int hotkey;
};

// The row number is also the index into panel_selectors and panel_info_buttons, so the order must
// stay PF1, PF2, SF1, SF2. Both secondary rows share one list but keep their own weapon and row
// index, since one weapon can be offered in several rows with different counts.
const panel_slot panel_slots[4] = {
    {SLOT_PF1, 105, 126, &player_setup::weapon_pf1, nullptr, primary1_weapon_ids, primary1_weapon_labels,
     weapon_info_primary1, KEY_1},
    {SLOT_PF2, 200, 221, &player_setup::weapon_pf2, nullptr, primary2_weapon_ids, primary2_weapon_labels,
     weapon_info_primary2, KEY_2},
    {SLOT_SF1, 295, 316, &player_setup::weapon_sf1, &player_setup::sf1_index, secondary_weapon_ids,
     secondary_weapon_labels, weapon_info_secondary1, KEY_3},
    {SLOT_SF2, 390, 411, &player_setup::weapon_sf2, &player_setup::sf2_index, secondary_weapon_ids,
     secondary_weapon_labels, weapon_info_secondary2, KEY_4},
};

void draw_picture(int entry, int x, int y) {
  if (BITMAP* b = front_bitmap(entry)) draw_sprite(menu_buffer, b, x, y);
}

void add_slot_widgets(menu* m, const unit_type& t) {
  BITMAP* info_picture = front_bitmap(GFX_INFO_BUTTON);
  for (int i = 0; i < 4; ++i) {
    const panel_slot& s = panel_slots[i];
    // The widget pointers of a skipped slot stay null, as craft_panel_draw cleared them
    // beforehand.
    if (!(t.slots & s.bit)) continue;
    // The selector gets the addresses of fields inside the record, so edited_setup must stay valid
    // for as long as the widget does.
    int32_t* weapon = &(edited_setup->*s.weapon);
    int32_t* index = s.index ? &(edited_setup->*s.index) : nullptr;
    // Making the selector repairs a weapon the craft does not offer to the list's first.
    panel_selectors[i] = menu_add_selector(m, ox(446), oy(s.selector_y), 0, 0, 1, weapon, index, s.labels, s.ids,
                                           craft_panel_refresh);
    panel_info_buttons[i] = menu_add_button(m, ox(583), oy(s.info_y), info_picture, info_picture, BUTTON_WITH_ID,
                                            nullptr, "", s.info, 0, s.hotkey);
    draw_picture(GFX_ICON_FRAME, ox(446), oy(s.info_y));
    // The weapon is read only after the selector was made, because that step may have replaced it;
    // reading it earlier could show the icon of a weapon the craft does not offer.
    if (*weapon >= 0 && *weapon < WEAPON_TYPE_COUNT && weapon_types[*weapon].icon)
      draw_sprite(menu_buffer, weapon_types[*weapon].icon, ox(447), oy(s.info_y + 1));
  }
}

void draw_craft_picture(const unit_type& t) {
  if (t.sprite) {
    // The sprite is drawn at twice its size and could spill over the surrounding text, so drawing
    // is limited to the picture area. The full clip rectangle must come back afterwards, or
    // everything drawn later would be cut to this area too.
    set_clip_rect(menu_buffer, ox(110), oy(194), ox(324), oy(245));
    // Point (40, 40) of the sprite lands on (220, 224) of the panel and is the centre of both the
    // rotation and the scaling.
    pivot_scaled_sprite(menu_buffer, t.sprite, ox(220), oy(224), 40, 40, PICTURE_ANGLE, itofix(2));
    set_clip_rect(menu_buffer, 0, 0, menu_buffer->w - 1, menu_buffer->h - 1);
  }
  draw_scanline_shade(menu_buffer, ox(110), oy(194), 218, 53, 64);
  draw_scanline_tint(menu_buffer, ox(110), oy(195), 218, 52, makecol(255, 255, 255), 16);
}

void draw_generation(const unit_type& t) {
  int entry = GFX_NO_GENERATION;
  // Searches from the highest bit down, so the latest generation wins: a mask with bits 1 and 3
  // set stops at 3 and shows entry 39.
  for (int b = 5; b >= 0; --b)
    if (t.generation_mask & (1u << b)) {
      entry = GFX_FIRST_GENERATION + b;
      break;
    }
  draw_picture(entry, ox(40), oy(193));
}

// A side picture only for a craft of exactly one side.
void draw_side(const unit_type& t) {
  static const struct {
    uint32_t side;
    int entry;
  } sides[] = {{SIDE_ENGLAND, 28}, {SIDE_GERMANY, 30}, {SIDE_JAPAN, 31},  {SIDE_RUSSIA, 32}, {SIDE_AMERICA, 27},
               {SIDE_FRANCE, 29},  {SIDE_SF1, 35},     {SIDE_SF2, 33},    {SIDE_SF3, 34}};
  for (const auto& s : sides)
    if (t.side_mask == s.side) draw_picture(s.entry, ox(350), oy(85));
}

void draw_craft_data(const unit_type& t, int type_id) {
  const int black = makecol(0, 0, 0);
  FONT* name_font = front_font(GFX_NAME_FONT);
  FONT* text_font = front_font(GFX_TEXT_FONT);
  if (t.name) textout_ex(menu_buffer, name_font, t.name, ox(54), oy(88), -1, -1);
  if (t.year != 0) textprintf_ex(menu_buffer, name_font, ox(315), oy(88), -1, -1, "%d", t.year);
  draw_value_bar(thrust_bar_value(type_id), ox(140), oy(115));
  draw_value_bar(agility_bar_value(type_id), ox(140), oy(130));
  textout_ex(menu_buffer, text_font, fuel_text(type_id).c_str(), ox(140), oy(145), -1, -1);
  textout_ex(menu_buffer, text_font, armour_text(type_id).c_str(), ox(140), oy(160), -1, -1);
  textout_ex(menu_buffer, text_font, role_name(t.ai_role), ox(140), oy(175), -1, -1);
  draw_craft_picture(t);
  // The black copy, one pixel right and down, is the shadow. It has to come first so that the text
  // in the font's own colours lies on top.
  draw_text_wrapped(menu_buffer, text_font, t.description, ox(41), oy(267), 340, black);
  draw_text_wrapped(menu_buffer, text_font, t.description, ox(40), oy(266), 340, -1);
  draw_generation(t);
  draw_side(t);
}

}  // namespace

// Rebuilds all three lists in place. A type id without a craft still leaves valid lists holding
// only EMPTY and the end marker.
void build_weapon_lists(int type_id) {
  const unit_type* t = type_of(type_id);
  build_primary_list(t ? t->pf1_options : nullptr, primary1_weapon_ids, primary1_weapon_labels);
  build_primary_list(t ? t->pf2_options : nullptr, primary2_weapon_ids, primary2_weapon_labels);
  int n = 0;
  for (int i = 0; t && i < MAX_HARDPOINTS && t->hardpoints[i].weapon_id != 0; ++i) {
    const hardpoint& h = t->hardpoints[i];
    // The size limit cuts an overlong name to fit the row. A count of 4 gives "4x " followed by
    // the name.
    std::snprintf(secondary_label_texts[n], sizeof secondary_label_texts[n], "%dx %s", h.count,
                  weapon_name(h.weapon_id));
    secondary_weapon_ids[n] = h.weapon_id;
    secondary_weapon_labels[n] = secondary_label_texts[n];
    ++n;
  }
  secondary_weapon_ids[n] = WEAPON_EMPTY;
  secondary_weapon_labels[n] = get_text("EMPTY");
  secondary_weapon_ids[n + 1] = 0;
  secondary_weapon_labels[n + 1] = nullptr;
}

// Cells of the thrust bar: a max_speed of 6.3 gives 25.2, cut to 25. The result is not limited
// here; draw_value_bar caps it.
int32_t thrust_bar_value(int type_id) {
  const unit_type* t = type_of(type_id);
  return t ? int32_t(std::trunc(4.0 * double(t->max_speed))) : 0;
}

// Both extras count double towards the turn rate. Extras of 0.25 each and a rate of 1.0 make a
// turn of 2.0, and 2.0 * 20 - 18 is 22 cells. A small turn gives a negative value, which
// draw_value_bar shows as an empty bar.
int32_t agility_bar_value(int type_id) {
  const unit_type* t = type_of(type_id);
  if (!t) return 0;
  const double turn = 2.0 * t->agility_extra_1 + 2.0 * t->agility_extra_2 + double(t->max_turn_rate);
  return int32_t(std::trunc(turn * 20.0 - 18.0));
}

// The fuel is divided by 6 before formatting, so 300 is passed on as 50.
std::string fuel_text(int type_id) {
  const unit_type* t = type_of(type_id);
  if (!t) return {};
  return format_language_text("FUEL_CAP_VALUE", "f", "%.0f", double(t->fuel) / 6.0);
}

// The letters of the second argument describe the values that follow, f for a double and s for a
// string, so both must change together.
std::string armour_text(int type_id) {
  const unit_type* t = type_of(type_id);
  if (!t) return {};
  if (t->equipment & EQ_SHIELD)
    return format_language_text("ARMOR_SHIELD_VALUE", "fsf", "%g (%s) + %g", double(t->hit_points),
                                armor_name(t->armour), double(t->shield));
  return format_language_text("ARMOR_VALUE", "fs", "%g (%s)", double(t->hit_points), armor_name(t->armour));
}

// The value picks the colour of the whole bar: up to 14 entry 86, up to 24 entry 85, up to 34
// entry 88, above that entry 84. Cells are 4 pixels apart. A value of 60 fills all 55 cells; zero
// or less fills none.
void draw_value_bar(int32_t value, int32_t x, int32_t y) {
  const int filled_entry = value <= 14 ? 86 : value <= 24 ? 85 : value <= 34 ? 88 : 84;
  if (value > BAR_CELLS) value = BAR_CELLS;
  BITMAP* empty = front_bitmap(GFX_EMPTY_CELL);
  BITMAP* filled = front_bitmap(filled_entry);
  for (int i = 0; i < BAR_CELLS; ++i)
    if (empty) draw_sprite(menu_buffer, empty, x + 4 * i, y);
  for (int i = 0; i < value; ++i)
    if (filled) draw_sprite(menu_buffer, filled, x + 4 * i, y);
}

// Restores the background, drops the old widgets, rebuilds the lists, then adds widgets and draws
// the data. It needs edited_setup to be set and may run as often as the choice changes.
void craft_panel_draw(menu* m) {
  if (!menu_buffer || !edited_setup) return;
  // A plain copy: a masked one would let the last panel show through mask-coloured pixels.
  if (selection_background) blit(selection_background, menu_buffer, 0, 0, 0, 0, menu_buffer->w, menu_buffer->h);
  // Without this each redraw would add another set of widgets to the menu. Setting the pointers to
  // null also keeps a slot that the next craft lacks from being removed a second time.
  for (menu_selector*& s : panel_selectors) {
    if (s) selector_remove(s);
    s = nullptr;
  }
  for (menu_button*& b : panel_info_buttons) {
    if (b) button_remove(b);
    b = nullptr;
  }
  const int type_id = chosen_type_id();
  // The lists must be ready before add_slot_widgets, which hands them to the selectors. They are
  // built even when there is no craft, so no rows of an earlier craft remain.
  build_weapon_lists(type_id);
  const unit_type* t = type_of(type_id);
  if (!t) return;
  add_slot_widgets(m, *t);
  draw_craft_data(*t, type_id);
}
