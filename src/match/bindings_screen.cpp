#include "match/bindings_screen.h"

#include <allegro.h>

#include <algorithm>
#include <memory>

#include "services/resources.h"
#include "platform/platform.h"
#include "services/services.h"
#include "ui/boxes.h"
#include "ui/menu.h"

namespace {

const char* const action_labels[ACTION_COUNT] = {"KEY_LEFT", "KEY_RIGHT", "KEY_UP",  "KEY_DOWN",
                                                 "KEY_FLIP_L", "KEY_FLIP_R", "KEY_PF1", "KEY_PF2",
                                                 "KEY_SF1",  "KEY_SF2",   "KEY_BP"};

struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// The whole screen, at the screen's own depth so that it comes back unchanged.
bitmap_ptr copy_of(BITMAP* s, int x, int y, int w, int h) {
  bitmap_ptr copy(create_bitmap_ex(bitmap_color_depth(s), w, h));
  if (copy) blit(s, copy.get(), x, y, 0, 0, w, h);
  return copy;
}

void draw_label(BITMAP* s, int action, int y) {
  textout_ex(s, widget_font ? widget_font : font, get_text(action_labels[action]), 150, y, makecol(255, 255, 255), -1);
}

// Waits for a key in the buffer, as readkey does, and returns it.
int wait_for_key() {
  while (!platform.key_pressed()) platform.poll_input();
  return platform.read_key();
}

// Every button down and every stick end reached on every joystick, in this order, each
// overwriting the last.
void take_joystick_input(joystick_binding& b) {
  const int joysticks = std::clamp(num_joysticks, 0, MAX_JOYSTICKS);
  for (int j = 0; j < joysticks; ++j) {
    const JOYSTICK_INFO& info = joy[j];
    const int buttons = std::clamp(info.num_buttons, 0, MAX_JOYSTICK_BUTTONS);
    for (int n = 0; n < buttons; ++n) {
      if (!info.button[n].b) continue;
      b.joystick = int16_t(j);
      b.kind = 2;
      b.button = int16_t(n);
    }
    const int sticks = std::clamp(info.num_sticks, 0, MAX_JOYSTICK_STICKS);
    for (int s = 0; s < sticks; ++s) {
      const int axes = std::clamp(info.stick[s].num_axis, 0, MAX_JOYSTICK_AXIS);
      for (int a = 0; a < axes; ++a) {
        const JOYSTICK_AXIS_INFO& axis = info.stick[s].axis[a];
        const int direction = axis.d1 ? -1 : axis.d2 ? 1 : 0;
        if (!direction) continue;
        b.joystick = int16_t(j);
        b.kind = 1;
        b.stick = int16_t(s);
        b.axis = int16_t(a);
        b.direction = int16_t(direction);
      }
    }
  }
}

// The screens draw at fixed screen places with the widgets' target on the screen; the
// pointer is hidden so that the saved picture holds none of it.
struct on_screen {
  BITMAP* s;
  BITMAP* old_target;
  explicit on_screen(BITMAP* screen_bitmap) : s(screen_bitmap), old_target(gui_target) {
    hide_pointer();
    gui_target = s;
  }
  ~on_screen() {
    gui_target = old_target;
    show_pointer();
  }
};

}  // namespace

void configure_keyboard_bindings(control_bindings* bindings) {
  BITMAP* s = platform.draw_target();
  if (!bindings || !s) return;
  on_screen place(s);
  bitmap_ptr saved = copy_of(s, 0, 0, s->w, s->h);
  if (!saved) return;

  draw_titled_box(130, 90, 380, 300, makecol(100, 255, 100), get_text("HEADLINE_CONFIGURE_KEYBOARD"));
  platform.clear_keys();
  for (int i = 0; i < ACTION_COUNT; ++i) {
    draw_label(s, i, 130 + 15 * i);
    const int code = wait_for_key() >> 8;
    if (code == KEY_ESC) {
      play_widget_sample(sample_list_cancel);
      break;
    }
    // Only codes the library's key table holds can be stored and read back.
    if (code > 0 && code < KEY_MAX) bindings->keys[i] = int16_t(code);
  }

  blit(saved.get(), s, 0, 0, 0, 0, s->w, s->h);
  platform.clear_keys();
}

void configure_joystick_bindings(control_bindings* bindings) {
  BITMAP* s = platform.draw_target();
  if (!bindings || !s) return;
  on_screen place(s);
  bitmap_ptr saved = copy_of(s, 0, 0, s->w, s->h);
  if (!saved) return;

  constexpr int BOX_X = 130, BOX_Y = 70, BOX_SIZE = 380;
  draw_titled_box(BOX_X, BOX_Y, BOX_SIZE, BOX_SIZE, makecol(100, 255, 100), get_text("HEADLINE_CONFIGURE_JOYSTICK"));
  bitmap_ptr box = copy_of(s, BOX_X, BOX_Y, BOX_SIZE, BOX_SIZE);
  if (!box) {
    blit(saved.get(), s, 0, 0, 0, 0, s->w, s->h);
    return;
  }
  platform.clear_keys();

  // The sticks report their ends only once the driver has seen their whole range; the key
  // that ends this stays in the buffer.
  const int white = makecol(255, 255, 255);
  FONT* f = widget_font ? widget_font : font;
  while (!platform.key_pressed()) {
    platform.poll_input();
    textout_ex(s, f, "Bewegen Sie alle Achsen aller Joysticks einmal im Kreis!", 150, 95, white, -1);
    textout_ex(s, f, "Dr\xfc" "cken SIe danach eine beliebige Taste!", 150, 110, white, -1);
  }
  blit(box.get(), s, 0, 0, BOX_X, BOX_Y, BOX_SIZE, BOX_SIZE);

  for (int i = 0, y = 110; i < ACTION_COUNT; ++i, y += 15) {
    draw_label(s, i, y);
    platform.rest_ms(500);
    // Polled first, so that a keyboard the library must poll shows Esc let go.
    do {
      platform.poll_input();
      take_joystick_input(bindings->joy_bindings[i]);
    } while (!platform.key_down(KEY_ESC));
    play_widget_sample(sample_list_cancel);
  }

  blit(saved.get(), s, 0, 0, 0, 0, s->w, s->h);
  platform.clear_keys();
}
