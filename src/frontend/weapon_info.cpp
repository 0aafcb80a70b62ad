/*
 * Shows one weapon's data in a dialog that covers the display and afterwards puts the former
 * picture back. The four slot callbacks look up the weapon fitted in edited_setup and hand it to
 * show_weapon_info_screen, which saves the display, lets draw_dialog paint on a canvas of its own
 * and runs a menu with a BACK button. weapon_info_values and weapon_ammo_mix work out what is
 * shown without drawing anything. gui_target is moved to the canvas for drawing and has to be back
 * on the display before the canvas is freed.
 */
#include "frontend/weapon_info.h"

#include <allegro.h>

#include <memory>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "frontend/craft_selection.h"
#include "services/format_text.h"
#include "frontend/front_data.h"
#include "frontend/pictures.h"
#include "platform/platform.h"
#include "services/services.h"
#include "platform/draw_effects.h"
#include "ui/ui.h"

namespace {

constexpr int GFX_FIRST_AMMO_ICON = 1;  // kinds 0, 1, 2: gfx.dat 1, 2, 3
constexpr int GFX_PICTURE_FRAME = 7;
constexpr int GFX_TEXT_FONT = 184;
constexpr int GFX_CLASS_FONT = 186;
constexpr int GFX_NAME_FONT = 187;
// Just under a quarter turn clockwise in 16.16 fixed-point angle units: the nose points right.
constexpr fixed PICTURE_ANGLE = 4194303;

// Allegro bitmaps have to be given back through destroy_bitmap, not delete.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

const char* text_or_empty(const char* text) { return text ? text : ""; }

void draw_dialog(BITMAP* canvas, const weapon_type& w) {
  if (title_image) blit(title_image, canvas, 0, 0, 0, 0, screen_width, screen_height);
  else clear_to_color(canvas, makecol(0, 0, 0));
  draw_titled_box(ox(100), oy(40), 440, 398, makecol(100, 255, 100), get_text("WEAPON_INFO"));
  const struct {
    int y, h;
  } areas[] = {{75, 62}, {142, 128}, {275, 32}, {312, 96}};
  for (const auto& a : areas) fblend_rect_trans(canvas, ox(120), oy(a.y), 400, a.h, 0, 128);

  FONT* text_font = front_font(GFX_TEXT_FONT);
  FONT* class_font = front_font(GFX_CLASS_FONT);
  textout_ex(canvas, front_font(GFX_NAME_FONT), text_or_empty(w.name), ox(130), oy(85), -1, -1);
  textout_ex(canvas, class_font, weapon_class_name(w.weapon_class), ox(135), oy(103), -1, -1);
  textout_ex(canvas, class_font, control_name(w.control), ox(135), oy(116), -1, -1);

  // Same order as the texts in weapon_info_values; the loop below pairs them by index.
  static const char* const captions[WEAPON_INFO_LINES] = {
      "WEAPON_TARGET", "WEAPON_POWER", "WEAPON_SPEED", "WEAPON_RATE_OF_FIRE", "WEAPON_ARMOR_PENETRATION",
      "WEAPON_RANGE",  "WEAPON_HEAT"};
  const weapon_info_lines values = weapon_info_values(w);
  for (int i = 0; i < WEAPON_INFO_LINES; ++i) {
    textout_ex(canvas, text_font, get_text(captions[i]), ox(130), oy(147 + 15 * i), -1, -1);
    textout_ex(canvas, text_font, values.text[i].c_str(), ox(270), oy(147 + 15 * i), -1, -1);
  }
  textout_ex(canvas, text_font, get_text("WEAPON_AMMO_MIX"), ox(130), oy(287), -1, -1);
  const ammo_mix mix = weapon_ammo_mix(w);
  // Icons stand 10 pixels apart; a place holding -1 stays empty but keeps its width.
  for (int i = 0; i < AMMO_MIX_PLACES; ++i)
    if (BITMAP* icon = mix.icon[i] >= 0 ? front_bitmap(mix.icon[i]) : nullptr)
      draw_sprite(canvas, icon, ox(270 + 10 * i), oy(276));

  draw_text_wrapped(canvas, text_font, w.description, ox(131), oy(321), 385, makecol(0, 0, 0));
  draw_text_wrapped(canvas, text_font, w.description, ox(130), oy(320), 385, -1);

  if (BITMAP* frame = front_bitmap(GFX_PICTURE_FRAME)) draw_sprite(canvas, frame, ox(391), oy(84));
  // Puts the sprite's point (40, 40) at (448, 157) and draws it at twice its size. A full circle
  // has 256 angle units, so a quarter turn is 64 * 65536 = 4194304, one more than PICTURE_ANGLE.
  if (w.sprite) pivot_scaled_sprite(canvas, w.sprite, ox(448), oy(157), 40, 40, PICTURE_ANGLE, itofix(2));
  // The shade and the tint go on last because they lie over both the frame and the weapon's
  // picture.
  draw_scanline_shade(canvas, ox(392), oy(85), 117, 43, 64);
  draw_scanline_tint(canvas, ox(392), oy(86), 117, 42, makecol(255, 255, 255), 16);
}

// slot picks which of the four weapon fields to read. Without an edited setup, or with an id that
// is not valid, nothing opens; the id is tested before it indexes weapon_types.
int32_t show_slot_weapon(int32_t player_setup::*slot) {
  if (edited_setup && weapon_id_valid(edited_setup->*slot)) show_weapon_info_screen(&weapon_types[edited_setup->*slot]);
  return 0;
}

}  // namespace

weapon_info_lines weapon_info_values(const weapon_type& w) {
  weapon_info_lines v;
  v.text[0] = target_name(w.target_mask);
  v.text[1] = format_language_text("WEAPON_POWER_VALUE", "f", "%g", double(w.damage));
  // A stored speed of 2.5 is shown as 300.
  v.text[2] = format_language_text("WEAPON_SPEED_VALUE", "f", "%g", 120.0 * double(w.speed));
  // A weapon that never fires (the empty slot) has no rate to show.
  if (w.fire_interval > 0) {
    // An interval of 15 gives a rate of 4; the test above also keeps a zero out of the division.
    const float rate = 60.0f / float(w.fire_interval);
    v.text[3] = format_language_text("WEAPON_RATE_OF_FIRE_VALUE", "f", "%g", double(rate));
  } else {
    v.text[3] = "-";
  }
  v.text[4] = armor_name(w.penetration);
  v.text[5] = format_language_text("WEAPON_RANGE_VALUE", "d", "%d", int(w.range));
  v.text[6] = format_language_text("WEAPON_HEAT_VALUE", "d", "%d", int(w.heat));
  return v;
}

ammo_mix weapon_ammo_mix(const weapon_type& w) {
  ammo_mix mix;
  // -1 means no icon, so the early return below hands back an empty mix.
  for (int& icon : mix.icon) icon = -1;
  // Only guns carry a belt; a length outside the belt's room shows none of it.
  if (w.weapon_class != SC_SHELL || w.belt_len < 1 || w.belt_len > MAX_BELT) return mix;
  for (int i = 0; i < AMMO_MIX_PLACES; ++i) {
    // The belt repeats until the places are filled: with length 3 and kinds 0, 1, 2 the icons run
    // 1, 2, 3, 1 and so on. The length test above keeps the remainder from dividing by zero.
    const int kind = w.belt[i % w.belt_len];
    // An unknown kind leaves its place at -1 instead of picking an unrelated picture.
    if (kind >= AMMO_STANDARD && kind <= AMMO_DISABLING) mix.icon[i] = GFX_FIRST_AMMO_ICON + kind;
  }
  return mix;
}

int32_t weapon_info_close(menu*, int32_t) { return 1; }

int32_t weapon_info_primary1(menu*, int32_t) { return show_slot_weapon(&player_setup::weapon_pf1); }
int32_t weapon_info_primary2(menu*, int32_t) { return show_slot_weapon(&player_setup::weapon_pf2); }
int32_t weapon_info_secondary1(menu*, int32_t) { return show_slot_weapon(&player_setup::weapon_sf1); }
int32_t weapon_info_secondary2(menu*, int32_t) { return show_slot_weapon(&player_setup::weapon_sf2); }

void show_weapon_info_screen(const weapon_type* weapon) {
  BITMAP* s = platform.draw_target();
  if (!weapon || !s) return;
  // The pointer must be gone before the display is copied, or its image would be saved and later
  // restored with the rest.
  hide_pointer();
  const int depth = bitmap_color_depth(s);
  bitmap_ptr saved(create_bitmap_ex(depth, s->w, s->h));
  bitmap_ptr canvas(create_bitmap_ex(depth, s->w, s->h));
  // If either bitmap could not be made, the dialog is left out; the one that was made is freed by
  // its holder.
  if (!saved || !canvas) {
    show_pointer();
    return;
  }
  blit(s, saved.get(), 0, 0, 0, 0, s->w, s->h);

  menu m;
  menu_clear(&m);
  gui_target = canvas.get();
  draw_dialog(canvas.get(), *weapon);
  menu_add_button(&m, ox(230), oy(411), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("BACK"),
                  weapon_info_close, 0, KEY_ESC);
  menu_draw(&m);

  // The finished canvas is now only shown; the menu itself has to draw on the display.
  gui_target = s;
  show_with_transition(canvas.get());
  show_pointer();
  menu_run(&m);

  hide_pointer();
  // Brings back the screen that was showing before, so the menu that opened the dialog need not
  // paint itself again.
  show_with_transition(saved.get());
  saved.reset();
  canvas.reset();
  gui_target = s;
  show_pointer();
}
