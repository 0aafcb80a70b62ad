/*
 * Keeps the shared mouse state, fills the widget slots of a menu and turns clicks and hotkeys into
 * changed variables and callback calls. menu_run alternates menu_handle_input and mouse_update, so
 * a press noticed by one update is acted on in the next pass. Check boxes and selectors change the
 * caller's variable in place. The loop ends only when a push button's callback returns something
 * other than 0, and that value goes back to the caller.
 */
#include "ui/menu.h"

#include "services/cursor.h"
#include "services/resources.h"
#include "platform/platform.h"
#include "world/geometry.h"

int32_t mouse_click = 0;
int32_t mouse_held = 0;
int32_t click_countdown = 0;
int32_t click_x = 0, click_y = 0;
int32_t mouse_mickey_x = 0, mouse_mickey_y = 0;

namespace {

// Counted in calls of mouse_update, not in time, so the length of a double click depends on how
// often the running loop calls it.
constexpr int DOUBLE_CLICK_UPDATES = 20;

// Movement is measured from the position of the last update: the seams give positions only.
int last_mouse_x = 0, last_mouse_y = 0;

// A null table counts as an empty list; the closing null pointer is not counted.
int label_count(const char* const* labels) {
  int n = 0;
  if (labels)
    while (labels[n]) ++n;
  return n;
}

// The form with an id wins if both are set. A button without a callback gives 0, which keeps the
// menu running.
int32_t call_button(menu* m, const menu_button& b) {
  if (b.callback.with_id) return b.callback.with_id(m, b.id);
  if (b.callback.plain) return b.callback.plain(m);
  return 0;
}

// The click box of a push button or check box; the edges count as inside.
bool button_hit(const menu_button& b, bool key_pending) {
  if (mouse_click == -1 &&
      point_in_rect(float(b.x), float(b.y), float(b.x + b.w), float(b.y + b.h), float(platform.mouse_x()),
                    float(platform.mouse_y())))
    return true;
  // The hotkey must be down while a key press is also waiting in the buffer. menu_handle_input
  // empties that buffer before it returns 0, so one press is not used again in the next pass.
  return b.hotkey != 0 && key_pending && platform.key_down(b.hotkey);
}

// With either own picture set the default box is not used, and a state whose picture is null draws
// nothing.
void redraw_checkbox(const menu_button& b) {
  if (b.image || b.alt_image) {
    BITMAP* picture = *b.variable ? b.image : b.alt_image;
    if (picture && gui_target) draw_sprite(gui_target, picture, b.x, b.y);
  } else {
    button_draw(&b);
  }
}

}  // namespace

void show_pointer() {
  if (mouse_driver) show_mouse(gui_target);
}

// The library paints the pointer into the bitmap and later puts back what was under it, so drawing
// beneath a visible pointer would leave old pixels behind.
void hide_pointer() {
  if (mouse_driver) show_mouse(nullptr);
}

void play_widget_sample(const SAMPLE* s) {
  if (s) platform.play_sample(s, 128, 128, 1000, 0);
}

void mouse_update() {
  platform.poll_input();
  show_cursor_frame();  // here, not on the timer thread
  const int mx = platform.mouse_x(), my = platform.mouse_y();
  mouse_mickey_x = mx - last_mouse_x;
  mouse_mickey_y = my - last_mouse_y;
  last_mouse_x = mx;
  last_mouse_y = my;
  // Counted down before the test below: a press at update 0 sets 20, a second one up to update 19
  // is a double click, and at update 20 it is a fresh click.
  if (click_countdown > 0) --click_countdown;
  if (platform.mouse_b() & 1) {
    // A button kept down gives a click for a single update only.
    if (mouse_held) {
      mouse_click = 0;
    } else if (click_countdown == 0) {
      mouse_click = -1;
      click_x = mx;
      click_y = my;
      click_countdown = DOUBLE_CLICK_UPDATES;
    } else if (mx - click_x < 2 && click_x - mx < 2 && my - click_y < 2 && click_y - my < 2) {
      mouse_click = 0;  // the second press of a double click
      click_countdown = 0;
    } else {
      // A quick press at least 2 pixels away is a click of its own. click_x and click_y may stay
      // old, because the zero countdown makes the next press store them again.
      mouse_click = -1;
      click_countdown = 0;
    }
    mouse_held = -1;
  } else {
    mouse_click = 0;
    mouse_held = 0;
  }
}

menu_button* menu_add_button(menu* m, int x, int y, BITMAP* image, BITMAP* alt_image, int type,
                             int32_t* variable, const char* label, widget_callback callback, int32_t id,
                             int32_t hotkey) {
  if (!m) return nullptr;
  for (int i = 1; i < MENU_SLOTS; ++i) {
    menu_button& b = m->buttons[i];
    if (b.in_use) continue;
    // Wipes what a removed button left in the slot, since removal clears only in_use.
    b = menu_button{};
    b.slot = i;
    b.id = id;
    b.x = x;
    b.y = y;
    b.in_use = 1;
    b.type = type;
    b.label = label;
    b.variable = variable;
    b.callback = callback;
    b.hotkey = hotkey;
    b.image = image;
    b.alt_image = alt_image;
    if (type == BUTTON_CHECKBOX) {
      // The click box is a square as wide as the default off picture, even when the box has
      // pictures of its own.
      b.w = b.h = checkbox_off_image ? checkbox_off_image->w : 0;
    } else if (type == BUTTON_WITH_ID || type == BUTTON_PLAIN) {
      // The click size is fixed here, from the button's own picture or else the default one. With
      // neither it is 0 by 0.
      BITMAP* picture = image ? image : button_image;
      b.w = picture ? picture->w : 0;
      b.h = picture ? picture->h : 0;
    }
    return &b;
  }
  return nullptr;
}

menu_selector* menu_add_selector(menu* m, int x, int y, int32_t reserved1, int32_t reserved2, int32_t shown,
                                 int32_t* variable, int32_t* index_out, const char* const* labels,
                                 const int32_t* values, menu_callback changed) {
  if (!m) return nullptr;
  for (int i = 1; i < MENU_SLOTS; ++i) {
    menu_selector& s = m->selectors[i];
    if (s.in_use) continue;
    s = menu_selector{};
    s.slot = i;
    s.x = x;
    s.y = y;
    s.w = selector_image ? selector_image->w : 0;
    s.h = selector_image ? selector_image->h : 0;
    s.in_use = 1;
    s.shown = shown;
    s.labels = labels;
    s.variable = variable;
    s.index_out = index_out;
    s.values = values;
    s.count = label_count(labels);
    s.reserved1 = reserved1;
    s.reserved2 = reserved2;
    s.changed = changed;
    // Row 0 unless a later row holds the variable's value; a configured value outside the
    // table is repaired to the first entry. The search stops at the end of the labels too.
    int row = 0;
    // With values 0, 5, 10 and a variable of 10 the row is 2; with 7 nothing matches and the
    // variable becomes 0. A zero after row 0 ends the search.
    if (values && variable)
      for (int j = 1; j < s.count && values[j] != 0; ++j)
        if (values[j] == *variable) {
          row = j;
          break;
        }
    // Also reached when the variable already equals the first value, where the write changes
    // nothing. The count check keeps an empty table from being read.
    if (row == 0 && values && variable && s.count > 0) *variable = values[0];
    s.current = row;
    if (index_out) *index_out = row;
    return &s;
  }
  return nullptr;
}

// The slot is free for the next add, so the caller's pointer may then refer to a different button.
void button_remove(menu_button* b) {
  if (b) b->in_use = 0;
}

void selector_remove(menu_selector* s) {
  if (s) s->in_use = 0;
}

void menu_clear(menu* m) {
  if (m) *m = menu{};
}

int32_t menu_handle_input(menu* m) {
  if (!m) return 0;
  const bool key_pending = platform.key_pressed() != 0;
  if (mouse_click != -1 && !key_pending) {
    platform.clear_keys();
    return 0;
  }

  menu_button* hit = nullptr;
  // No break after a hit: where buttons overlap the highest slot wins, which is also the one
  // menu_draw paints last.
  for (int i = 1; i < MENU_SLOTS; ++i) {
    menu_button& b = m->buttons[i];
    if (b.in_use && button_hit(b, key_pending)) hit = &b;
  }

  // Selectors react to the mouse alone and are skipped while a key press is waiting.
  if (!key_pending) {
    menu_selector* opened = nullptr;
    const float px = float(platform.mouse_x()), py = float(platform.mouse_y());
    for (int i = 1; i < MENU_SLOTS; ++i) {
      menu_selector& s = m->selectors[i];
      if (s.in_use && point_in_rect(float(s.x), float(s.y), float(s.x + s.w), float(s.y + s.h), px, py))
        opened = &s;
    }
    if (opened && opened->shown == 1) {
      selector_open(m, opened);
      show_pointer();
    }
  }

  if (!hit) {
    platform.clear_keys();
    return 0;
  }
  hide_pointer();
  int32_t result = 0;
  switch (hit->type) {
    case BUTTON_CHECKBOX:
      play_widget_sample(sample_checkbox);
      if (hit->variable) {
        *hit->variable = *hit->variable == 0 ? -1 : 0;
        redraw_checkbox(*hit);
      }
      break;
    case BUTTON_WITH_ID:
      play_widget_sample(sample_button_id);
      result = call_button(m, *hit);
      break;
    case BUTTON_PLAIN:
      play_widget_sample(sample_button);
      result = call_button(m, *hit);
      break;
    default:
      break;
  }
  // On this path the pointer stays hidden and the key buffer is left as it is; whoever called
  // menu_run continues from there.
  if (result != 0) return result;
  show_pointer();
  platform.clear_keys();
  return 0;
}

int32_t menu_run(menu* m) {
  if (!m) return 0;
  // Forgets the click that led here, so it cannot press a widget of this menu. click_countdown is
  // kept: a button still down from that click counts as the second press of a double click and
  // gives none.
  mouse_click = 0;
  mouse_held = 0;
  platform.clear_keys();
  for (;;) {
    const int32_t result = menu_handle_input(m);
    if (result != 0) return result;
    mouse_update();
    platform.rest_ms(5);
  }
}
