// The widget toolkit of every front-end screen and dialog: check boxes, push buttons and
// drop-down selectors held in a menu record, polled by menu_run until a callback ends it.
#pragma once
#include <allegro.h>

#include <cstddef>
#include <cstdint>

struct menu;

using menu_callback = int32_t (*)(menu* m);
using menu_id_callback = int32_t (*)(menu* m, int32_t id);

// A button's callback: given the menu (type 3) or the menu and the button's id (type 2).
struct widget_callback {
  menu_callback plain = nullptr;
  menu_id_callback with_id = nullptr;
  widget_callback() = default;
  widget_callback(std::nullptr_t) {}
  widget_callback(menu_callback f) : plain(f) {}
  widget_callback(menu_id_callback f) : with_id(f) {}
  explicit operator bool() const { return plain || with_id; }
};

enum menu_button_type : int32_t {
  BUTTON_CHECKBOX = 1,
  BUTTON_WITH_ID = 2,  // callback given the menu and the button's id
  BUTTON_PLAIN = 3,    // callback given the menu
};

struct menu_button {
  int32_t slot;
  int32_t id;
  int32_t x, y;
  int32_t w, h;
  int32_t in_use;
  int32_t type;
  const char* label;
  int32_t* variable;  // check boxes: toggled between 0 and -1
  widget_callback callback;
  int32_t hotkey;     // library key code, 0 none
  BITMAP* image;      // own picture (push button, or check box when on); null: defaults
  BITMAP* alt_image;  // own picture of a check box when off
};

struct menu_selector {
  int32_t slot;
  int32_t x, y;
  int32_t w, h;
  int32_t in_use;
  int32_t shown;
  const char* const* labels;  // ended by a null pointer
  int32_t* variable;
  int32_t* index_out;
  const int32_t* values;      // one per label
  int32_t count;
  int32_t reserved1, reserved2;
  int32_t current;
  menu_callback changed;
};

constexpr int MENU_SLOTS = 30;  // slot 0 of each kind is never used
struct menu {
  menu_button buttons[MENU_SLOTS];
  menu_selector selectors[MENU_SLOTS];
};

// Mouse state kept by mouse_update: 0 or -1 unless said otherwise.
extern int32_t mouse_click;      // a new left press, not the second of a double click
extern int32_t mouse_held;
extern int32_t click_countdown;  // updates left in which a second press is a double click
extern int32_t click_x, click_y;
extern int32_t mouse_mickey_x, mouse_mickey_y;

// Polls the input, shows the pointer frame now due and updates the mouse state above.
void mouse_update();

// Both return null when every slot 1..29 is taken (nothing is written then).
menu_button* menu_add_button(menu* m, int x, int y, BITMAP* image, BITMAP* alt_image, int type,
                             int32_t* variable, const char* label, widget_callback callback, int32_t id, int32_t hotkey);
menu_selector* menu_add_selector(menu* m, int x, int y, int32_t reserved1, int32_t reserved2, int32_t shown,
                                 int32_t* variable, int32_t* index_out, const char* const* labels,
                                 const int32_t* values, menu_callback changed);
void button_remove(menu_button* b);
void selector_remove(menu_selector* s);
void menu_clear(menu* m);

// One input step: 0 keeps the menu going, anything else is a callback's result.
int32_t menu_handle_input(menu* m);
// Polls until a callback returns non-zero and returns that; a null menu gives 0.
int32_t menu_run(menu* m);
// The modal drop-down list of a selector; the pick, the sounds and the redraw.
void selector_open(menu* m, menu_selector* s);

// Drawing on gui_target: selectors first, buttons over them.
void menu_draw(menu* m);
void button_draw(const menu_button* b);
void selector_draw(const menu_selector* s);

// The pointer on gui_target again, or hidden (every drawing step hides it first).
void show_pointer();
void hide_pointer();
// Every widget sound: volume 128, centre, the sample's own rate, once.
void play_widget_sample(const SAMPLE* s);
