/*
 * Paints the widgets of a menu onto gui_target from the shared pictures and the label font. Each
 * function reads the current state of its record, so calling it again after a change shows the new
 * state. Nothing here hides the pointer; callers do that first.
 */
#include <allegro.h>

#include "services/resources.h"
#include "ui/menu.h"

namespace {
FONT* label_font() { return widget_font ? widget_font : font; }
}  // namespace

void selector_draw(const menu_selector* s) {
  if (!s || !s->in_use || s->shown != 1 || !gui_target) return;
  if (selector_image) draw_sprite(gui_target, selector_image, s->x, s->y);
  // An empty list, or a row past it, has no label to show.
  if (s->labels && s->current >= 0 && s->current < s->count && s->labels[s->current])
    textout_ex(gui_target, label_font(), s->labels[s->current], s->x + 5, s->y + 5, -1, -1);
}

void button_draw(const menu_button* b) {
  if (!b || !b->in_use || !gui_target) return;
  FONT* f = label_font();
  const int black = makecol(0, 0, 0);
  switch (b->type) {
    case BUTTON_CHECKBOX: {
      const bool on = b->variable && *b->variable != 0;
      if (BITMAP* picture = on ? checkbox_on_image : checkbox_off_image) draw_sprite(gui_target, picture, b->x, b->y);
      if (b->label) {
        // The black copy one pixel right and down is a shadow and must come first. A text colour
        // of -1 keeps a colour font's own colours; a background of -1 is transparent.
        textout_ex(gui_target, f, b->label, b->x + 21, b->y + 3, black, -1);
        textout_ex(gui_target, f, b->label, b->x + 20, b->y + 2, on ? -1 : makecol(180, 180, 180), -1);
      }
      break;
    }
    case BUTTON_WITH_ID:
    case BUTTON_PLAIN:
      // A button with its own picture gets no label drawn.
      if (b->image) {
        draw_sprite(gui_target, b->image, b->x, b->y);
      } else if (button_image) {
        draw_sprite(gui_target, button_image, b->x, b->y);
        if (b->label) {
          const int cx = b->x + button_image->w / 2;
          textout_centre_ex(gui_target, f, b->label, cx + 1, b->y + 6, black, -1);
          textout_centre_ex(gui_target, f, b->label, cx, b->y + 5, -1, -1);
        }
      }
      break;
    default:
      break;
  }
}

void menu_draw(menu* m) {
  if (!m) return;
  // Rising slot order puts later widgets on top.
  for (int i = 1; i < MENU_SLOTS; ++i) selector_draw(&m->selectors[i]);
  for (int i = 1; i < MENU_SLOTS; ++i) button_draw(&m->buttons[i]);
}
