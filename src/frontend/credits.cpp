/*
 * Scrolls the credits text and a picture upward in a 400 by 330 window until the menu reports a
 * result. The background inside the window is saved once; each step composes it, the text and the
 * picture in a work bitmap and copies the result to the screen, so no half-drawn step is visible.
 */
#include "frontend/credits.h"

#include <allegro.h>

#include <memory>
#include <string>

#include "services/resources.h"
#include "frontend/front_data.h"
#include "platform/platform.h"
#include "services/services.h"
#include "platform/draw_effects.h"
#include "ui/ui.h"

namespace {

constexpr int GFX_CREDITS_PICTURE = 0;
constexpr int GFX_CREDITS_TEXT = 16;
constexpr int GFX_TEXT_FONT = 184;
constexpr int WINDOW_W = 400, WINDOW_H = 330;
constexpr int FIRST_OFFSET = 330;
constexpr int LAST_OFFSET = -2000;

// Lets unique_ptr free Allegro bitmaps, so the early return and the normal end both release them.
struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

}  // namespace

void show_credits_screen() {
  BITMAP* s = platform.draw_target();
  if (!s) return;
  menu m;
  menu_clear(&m);
  const int depth = bitmap_color_depth(s);
  bitmap_ptr saved(create_bitmap_ex(depth, WINDOW_W, WINDOW_H));
  bitmap_ptr work(create_bitmap_ex(depth, WINDOW_W, WINDOW_H));
  if (!saved || !work) return;

  gui_target = s;
  hide_pointer();
  const int left = screen_width / 2 - 220, top = screen_height / 2 - 190;
  draw_titled_box(left, top, 440, 400, makecol(100, 100, 100), get_text("TITLE_CREDITS"));
  draw_titled_box(left, top, 440, 400, makecol(40, 255, 40), get_text("TITLE_CREDITS"));
  const int wx = menu_origin_x + 120, wy = menu_origin_y + 85;
  // Has to follow the drawing of the box, so that the saved background includes it.
  blit(s, saved.get(), wx, wy, 0, 0, WINDOW_W, WINDOW_H);

  menu_add_button(&m, menu_origin_x + 242, menu_origin_y + 420, nullptr, nullptr, BUTTON_WITH_ID, nullptr,
                  get_text("BACK"), dialog_close, 0, KEY_ESC);
  menu_draw(&m);
  show_pointer();

  const std::string text = front_text(GFX_CREDITS_TEXT);
  FONT* f = front_font(GFX_TEXT_FONT);
  BITMAP* picture = front_bitmap(GFX_CREDITS_PICTURE);
  int offset = FIRST_OFFSET;
  while (menu_handle_input(&m) == 0) {
    blit(saved.get(), work.get(), 0, 0, 0, 0, WINDOW_W, WINDOW_H);
    draw_text_wrapped(work.get(), f, text.c_str(), 31, offset + 1, WINDOW_W - 60, makecol(0, 0, 0));
    draw_text_wrapped(work.get(), f, text.c_str(), 30, offset, WINDOW_W - 60, -1);
    // The picture moves with the text, 298 pixels below its start. One of another colour depth is
    // left out.
    if (picture && bitmap_color_depth(picture) == depth) draw_sprite(work.get(), picture, 120, offset + 298);
    platform.wait_retrace();
    hide_pointer();
    blit(work.get(), s, 0, 0, wx, wy, WINDOW_W, WINDOW_H);
    show_pointer();
    // Moves up one pixel per step. The test comes before the decrement, so the offset reaches
    // -2001 and then returns to 330: 2332 steps of at least 60 ms, about 140 seconds a round.
    offset = offset < LAST_OFFSET ? FIRST_OFFSET : offset - 1;
    platform.rest_ms(60);
    mouse_update();
  }
}
