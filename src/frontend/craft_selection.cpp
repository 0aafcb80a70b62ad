/*
 * Runs the screen on which a player picks a craft and its weapons, from the first drawing until
 * its menu ends. The unchanging part is drawn once and saved as selection_background; the craft
 * panel is then drawn over that copy again and again. Widgets and callbacks work on the caller's
 * record through edited_setup, so there is no separate step that accepts or discards choices. The
 * arrow callbacks change the craft and redraw, while a weapon choice comes back through
 * craft_panel_refresh. A callback returning 0 keeps the menu open, and selection_close returns 1
 * to end it.
 */
#include "frontend/craft_selection.h"

#include <allegro.h>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "frontend/front_data.h"
#include "frontend/pictures.h"
#include "platform/platform.h"
#include "services/services.h"
#include "ui/ui.h"

void (*keyboard_binding_screen)(control_bindings* bindings) = nullptr;
void (*joystick_binding_screen)(control_bindings* bindings) = nullptr;

namespace {

constexpr int GFX_LEFT_ARROW = 4;
constexpr int GFX_RIGHT_ARROW = 11;
constexpr int GFX_PICTURE_FRAME = 56;
constexpr int GFX_TEXT_FONT = 184;
constexpr int GFX_CAPTION_FONT = 187;

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

// The panel drawn again into menu_buffer and put on the screen at once, without a transition.
void redraw_panel(menu* m) {
  BITMAP* s = platform.draw_target();
  // Widgets draw to gui_target, so it points at the back buffer while the panel is composed and
  // returns to the screen afterwards. The player sees only the finished picture, in one copy.
  gui_target = menu_buffer;
  craft_panel_draw(m);
  menu_draw(m);
  // The pointer is hidden before the screen is overwritten and shown after; otherwise the copy
  // would paint over it and its saved background would be out of date.
  hide_pointer();
  if (s && menu_buffer) {
    acquire_bitmap(s);
    blit(menu_buffer, s, 0, 0, 0, 0, menu_buffer->w, menu_buffer->h);
    release_bitmap(s);
  }
  gui_target = s;
  show_pointer();
}

void draw_fixed_part() {
  if (title_image) blit(title_image, menu_buffer, 0, 0, 0, 0, screen_width, screen_height);
  else clear_to_color(menu_buffer, makecol(0, 0, 0));
  const int green = makecol(40, 255, 40);
  draw_frame_box(ox(10), oy(10), 620, 30, green);
  draw_titled_box(ox(10), oy(50), 400, 320, green, get_text("HEADLINE_AIRCRAFT_SELECTION"));
  draw_titled_box(ox(420), oy(50), 210, 420, green, get_text("HEADLINE_WEAPON_SELECTION"));
  draw_titled_box(ox(10), oy(380), 400, 90, green, get_text("HEADLINE_OTHER_OPTIONS"));

  FONT* caption_font = front_font(GFX_CAPTION_FONT);
  textout_ex(menu_buffer, caption_font, get_text("HEADLINE_SELECTION"), ox(40), oy(19), -1, -1);
  static const char* const slot_captions[] = {"PRIMARY1", "PRIMARY2", "SECONDARY1", "SECONDARY2"};
  for (int i = 0; i < 4; ++i) {
    // The four boxes start at 85, 180, 275 and 370. The selector positions in panel_slots of the
    // craft panel use the same step of 95, so the two must move together.
    const int y = 85 + 95 * i;
    fblend_rect_trans(menu_buffer, ox(441), oy(y), 170, 91, 0, 128);
    textout_ex(menu_buffer, caption_font, get_text(slot_captions[i]), ox(446), oy(y + 5), -1, -1);
  }
  fblend_rect_trans(menu_buffer, ox(30), oy(105), 361, 151, 0, 128);  // data
  fblend_rect_trans(menu_buffer, ox(47), oy(82), 326, 20, 0, 128);    // name bar between the arrows
  fblend_rect_trans(menu_buffer, ox(30), oy(260), 361, 101, 0, 128);  // description

  FONT* text_font = front_font(GFX_TEXT_FONT);
  static const char* const data_captions[] = {"THRUST", "AGILITY", "FUEL_CAP", "ARMOR", "ROLE"};
  for (int i = 0; i < 5; ++i) textout_ex(menu_buffer, text_font, get_text(data_captions[i]), ox(40), oy(115 + 15 * i), -1, -1);
  if (BITMAP* frame = front_bitmap(GFX_PICTURE_FRAME)) draw_sprite(menu_buffer, frame, ox(109), oy(193));
}

// The key and joystick buttons carry the player's number as their id, which is how their callbacks
// find the bindings. The checkboxes get the address of a field in the record, so setup must
// outlive the menu.
void add_fixed_widgets(menu* m, player_setup* setup) {
  menu_add_button(m, ox(30), oy(82), front_bitmap(GFX_LEFT_ARROW), nullptr, BUTTON_WITH_ID, nullptr, "",
                  craft_previous, 0, KEY_LEFT);
  menu_add_button(m, ox(377), oy(82), front_bitmap(GFX_RIGHT_ARROW), nullptr, BUTTON_WITH_ID, nullptr, "",
                  craft_next, 0, KEY_RIGHT);
  menu_add_button(m, ox(30), oy(413), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("SET_KEYS"),
                  set_keys_callback, setup->number, KEY_K);
  menu_add_button(m, ox(30), oy(436), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("SET_JOY"),
                  set_joystick_callback, setup->number, KEY_J);
  menu_add_button(m, ox(230), oy(415), nullptr, nullptr, BUTTON_CHECKBOX, &setup->ai,
                  get_text("COMPUTER_CONTROLLED"), nullptr, 0, KEY_A);
  menu_add_button(m, ox(230), oy(438), nullptr, nullptr, BUTTON_CHECKBOX, &setup->use_joystick,
                  get_text("USE_JOYSTICK"), nullptr, 0, KEY_U);
  menu_add_button(m, ox(465), oy(15), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("MAINMENU"),
                  selection_close, 0, KEY_ESC);
}

// Null for a number other than 1 or 2, which makes both binding callbacks do nothing.
control_bindings* bindings_of(int32_t number) {
  return number == 1 || number == 2 ? &player_bindings[number] : nullptr;
}

}  // namespace

int32_t craft_previous(menu* m, int32_t) {
  if (!edited_setup || plane_count <= 0) return 0;
  // Wraps from the first craft to the last: with five craft, 0 becomes 4.
  if (--edited_setup->plane < 0) edited_setup->plane = plane_count - 1;
  redraw_panel(m);
  return 0;
}

int32_t craft_next(menu* m, int32_t) {
  if (!edited_setup || plane_count <= 0) return 0;
  // Wraps the other way: with five craft, 4 becomes 0.
  if (++edited_setup->plane > plane_count - 1) edited_setup->plane = 0;
  redraw_panel(m);
  return 0;
}

int32_t craft_panel_refresh(menu* m) {
  redraw_panel(m);
  return 0;
}

int32_t set_keys_callback(menu*, int32_t id) {
  if (control_bindings* b = bindings_of(id); b && keyboard_binding_screen) keyboard_binding_screen(b);
  return 0;
}

int32_t set_joystick_callback(menu*, int32_t id) {
  if (control_bindings* b = bindings_of(id); b && joystick_binding_screen) joystick_binding_screen(b);
  return 0;
}

int32_t selection_close(menu*, int32_t) { return 1; }

int32_t show_craft_selection_screen(player_setup* setup) {
  if (!setup || !menu_buffer) return 1;
  menu m;
  menu_clear(&m);
  // The last screen's widgets belonged to a menu record that is gone.
  for (menu_selector*& s : panel_selectors) s = nullptr;
  for (menu_button*& b : panel_info_buttons) b = nullptr;
  // The record may hold a row that the current list does not have. With an empty list the row is
  // 0, still out of range, and the panel draws no craft.
  if (setup->plane < 0 || setup->plane >= plane_count) setup->plane = 0;

  hide_pointer();
  gui_target = menu_buffer;
  draw_fixed_part();
  add_fixed_widgets(&m, setup);
  // Must be set before craft_panel_draw, which does nothing without it.
  edited_setup = setup;
  menu_draw(&m);

  // Taken after the fixed widgets are drawn and before the panel, so restoring it brings back the
  // frames and buttons but nothing of a craft. If the bitmap cannot be made, the pointer stays
  // null and the panel is drawn without restoring.
  selection_background = create_bitmap_ex(bitmap_color_depth(menu_buffer), menu_buffer->w, menu_buffer->h);
  if (selection_background) blit(menu_buffer, selection_background, 0, 0, 0, 0, menu_buffer->w, menu_buffer->h);
  craft_panel_draw(&m);
  menu_draw(&m);

  BITMAP* s = platform.draw_target();
  gui_target = s;
  show_with_transition(menu_buffer);
  show_pointer();
  menu_run(&m);

  if (selection_background) destroy_bitmap(selection_background);
  // Cleared along with the widget pointers below, because the bitmap is destroyed and the menu is
  // local to this function; a later panel draw must not reach either.
  selection_background = nullptr;
  for (menu_selector*& sel : panel_selectors) sel = nullptr;
  for (menu_button*& b : panel_info_buttons) b = nullptr;
  return 1;
}
