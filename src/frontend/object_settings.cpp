/*
 * Shows a dialog over the main menu in which the numbers of fighters, bombers and flaks are chosen
 * for both teams. The labels are fetched anew at each opening, then the box, selectors and
 * captions are drawn into menu_buffer, shown, and run as a menu of their own. The selectors are
 * handed the addresses of the shared settings, so no separate step stores the choices. The dialog
 * paints over the main menu's picture in menu_buffer, which run_main_menu repaints completely
 * afterwards.
 */
#include "frontend/object_settings.h"

#include <allegro.h>

#include "services/resources.h"
#include "frontend/front_data.h"
#include "platform/platform.h"
#include "services/services.h"
#include "platform/draw_effects.h"
#include "ui/ui.h"

namespace {

constexpr int GFX_TEXT_FONT = 184;
constexpr int GFX_CAPTION_FONT = 187;

const char* const fighter_keys[] = {"FIGHTER_1", "FIGHTER_2", "FIGHTER_3", "FIGHTER_4", "FIGHTER_5", "FIGHTER_10"};
// Six values for the six keys, paired by position (FIGHTER_10 is 10), then the closing 0.
const int32_t fighter_values[] = {1, 2, 3, 4, 5, 10, 0};
const char* const bomber_keys[] = {"BOMBER_0", "BOMBER_1", "BOMBER_2", "BOMBER_3",
                                   "BOMBER_4", "BOMBER_5", "BOMBER_10"};
// 0 is the first choice here and also the closing element, so the end can be told only from the
// null label; flak_values is built the same way.
const int32_t bomber_values[] = {0, 1, 2, 3, 4, 5, 10, 0};
const char* const flak_keys[] = {"FLAK_0", "FLAK_1", "FLAK_2", "FLAK_3", "FLAK_5", "FLAK_10"};
const int32_t flak_values[] = {0, 1, 2, 3, 5, 10, 0};

const char* fighter_labels[7];
const char* bomber_labels[8];
const char* flak_labels[7];

// labels needs room for N + 1 pointers, which the plain pointer cannot check: the seven bomber
// keys need the eight places of bomber_labels.
template <size_t N>
void build_labels(const char* const (&keys)[N], const char** labels) {
  for (size_t i = 0; i < N; ++i) labels[i] = get_text(keys[i]);
  labels[N] = nullptr;
}

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

}  // namespace

int32_t show_object_settings_screen(int32_t (*close_action)(menu*)) {
  build_labels(fighter_keys, fighter_labels);
  build_labels(bomber_keys, bomber_labels);
  build_labels(flak_keys, flak_labels);
  menu m;
  menu_clear(&m);
  gui_target = menu_buffer;  // still the main menu as last drawn: the dialog goes over it
  if (!menu_buffer) return 1;

  draw_titled_box(ox(100), oy(120), 440, 240, makecol(40, 255, 40), get_text("OBJECT_SETTINGS"));
  const struct {
    int x, y;
    int32_t* variable;
    const char** labels;
    const int32_t* values;
  } selectors[] = {
      {200, 180, &Fighters_Team_1, fighter_labels, fighter_values},
      {370, 180, &Fighters_Team_2, fighter_labels, fighter_values},
      {200, 205, &Bombers_Team_1, bomber_labels, bomber_values},
      {370, 205, &Bombers_Team_2, bomber_labels, bomber_values},
      {200, 230, &Flaks_Team_1, flak_labels, flak_values},
      {370, 230, &Flaks_Team_2, flak_labels, flak_values},
  };
  for (const auto& s : selectors)
    menu_add_selector(&m, ox(s.x), oy(s.y), 0, 0, 1, s.variable, nullptr, s.labels, s.values, nullptr);

  FONT* caption = front_font(GFX_CAPTION_FONT);
  const struct {
    const char* key;
    int x, y;
  } captions[] = {{"TEAM_1", 240, 160}, {"TEAM_2", 410, 160}, {"FIGHTERS", 110, 183},
                  {"BOMBERS", 110, 208}, {"FLAKS", 110, 233}};
  for (const auto& c : captions) textout_ex(menu_buffer, caption, get_text(c.key), ox(c.x), oy(c.y), -1, -1);

  FONT* text = front_font(GFX_TEXT_FONT);
  draw_text_wrapped(menu_buffer, text, get_text("THESE_ARE_ONLY_LIMITS_1"), ox(115), oy(285), 420, makecol(0, 0, 0));
  draw_text_wrapped(menu_buffer, text, get_text("THESE_ARE_ONLY_LIMITS_1"), ox(114), oy(284), 420, -1);

  // Esc is this button's hotkey, so leaving by key runs close_action just as a click does.
  menu_add_button(&m, ox(240), oy(330), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("CLOSE"),
                  close_action, 0, KEY_ESC);
  menu_draw(&m);
  show_with_transition(menu_buffer);
  // The dialog was painted off-screen; from here the menu has to draw its changes on the display.
  gui_target = platform.draw_target();
  show_pointer();
  return menu_run(&m);
}
