// The modal list a selector opens: rows of 15 pixels under (or, near the bottom, over) the
// selector, picked with the mouse; the picture under it is put back afterwards.
#include <allegro.h>

#include "services/resources.h"
#include "platform/platform.h"
#include "ui/menu.h"

namespace {

constexpr int ROW_H = 15;
constexpr int LIST_W = 145;

void draw_rows(const menu_selector& s, int top) {
  FONT* f = widget_font ? widget_font : font;
  // Division rounds toward zero, so a mouse 10 pixels above the list also gives row 0; the extra
  // test against top below keeps that row unlit.
  const int hovered = (platform.mouse_y() - top) / ROW_H;
  for (int i = 0; i < s.count; ++i) {
    const int row_y = top + ROW_H * i;
    const bool lit = i == hovered && platform.mouse_y() >= top;
    rectfill(gui_target, s.x + 1, row_y + 1, s.x + LIST_W - 1, row_y + ROW_H - 1,
             lit ? makecol(0, 80, 0) : makecol(0, 40, 0));
    if (s.labels[i])
      textout_ex(gui_target, f, s.labels[i], s.x + 5, row_y + 4, lit ? -1 : makecol(128, 128, 128), -1);
  }
}

}  // namespace

void selector_open(menu* m, menu_selector* s) {
  if (!s || !gui_target) return;
  hide_pointer();
  if (selector_open_image) draw_sprite(gui_target, selector_open_image, s->x + 147, s->y);
  play_widget_sample(sample_list_open);

  const int n = s->count;
  int top, bottom;
  // With y 400, 10 rows and a target 480 high, 400 + 150 passes the edge, so the list runs from
  // 250 to 400. Otherwise it starts on the selector's last line.
  if (s->y + ROW_H * n >= gui_target->h) {
    top = s->y - ROW_H * n;
    bottom = s->y;
  } else {
    top = s->y + s->h - 1;
    bottom = top + ROW_H * n;
  }

  // Slightly larger than the framed list, whose right and bottom lines are inclusive. If the
  // bitmap cannot be made the list still works, but the background is not put back.
  BITMAP* saved = create_bitmap_ex(bitmap_color_depth(gui_target), LIST_W + 6, ROW_H * n + 7);
  if (saved) blit(gui_target, saved, s->x, top, 0, 0, saved->w, saved->h);
  rectfill(gui_target, s->x, top, s->x + LIST_W, bottom, makecol(0, 40, 0));
  rect(gui_target, s->x, top, s->x + LIST_W, bottom, makecol(64, 255, 64));
  // Keeps long labels and row fills off the frame.
  set_clip_rect(gui_target, s->x + 1, top + 1, s->x + LIST_W - 1, bottom - 1);
  show_pointer();

  bool first = true;
  for (;;) {
    if (first || mouse_mickey_x != 0 || mouse_mickey_y != 0) {
      hide_pointer();
      draw_rows(*s, top);
      show_pointer();
      first = false;
    }
    // Must run before the test: mouse_click still holds the press that opened the list, and this
    // update clears it.
    mouse_update();
    if (mouse_click) break;
  }

  hide_pointer();
  // The clip has to be opened again before the restore, or the frame would remain on the target.
  set_clip_rect(gui_target, 0, 0, gui_target->w - 1, gui_target->h - 1);
  if (saved) {
    blit(saved, gui_target, 0, 0, s->x, top, saved->w, saved->h);
    destroy_bitmap(saved);
  }

  const int px = platform.mouse_x(), py = platform.mouse_y();
  const bool inside = px >= s->x && px <= s->x + LIST_W && py >= top && py <= bottom;
  if (inside && n > 0) {
    // The bottom frame line gives row n: it counts as the last row.
    int row = (py - top) / ROW_H;
    if (row >= n) row = n - 1;
    // The row and variable are stored before the callback runs, so it sees the new choice. Its
    // result is ignored and cannot end the menu.
    s->current = row;
    if (s->variable && s->values) *s->variable = s->values[row];
    play_widget_sample(sample_list_pick);
    if (s->changed) s->changed(m);
  } else {
    play_widget_sample(sample_list_cancel);
  }
  selector_draw(s);
}
