/*
 * Draws the boxes by building each one in a temporary bitmap and blending that onto gui_target.
 * blend_box owns the bitmap, and each caller passes a function that adds its decoration before the
 * corners are masked and the blend is made. Without a gui_target nothing is drawn.
 */
#include "ui/boxes.h"

#include <allegro.h>

#include "services/resources.h"
#include "platform/blend.h"

namespace {

// A black work bitmap of the box with its four corners transparent, blended at half weight.
template <typename Decorate>
void blend_box(int x, int y, int w, int h, Decorate decorate) {
  if (!gui_target || w <= 0 || h <= 0) return;
  BITMAP* work = create_bitmap_ex(bitmap_color_depth(gui_target), w, h);
  if (!work) return;
  clear_to_color(work, makecol_depth(bitmap_color_depth(work), 0, 0, 0));
  decorate(work);
  const int mask = bitmap_mask_color(work);
  putpixel(work, 0, 0, mask);
  putpixel(work, w - 1, 0, mask);
  putpixel(work, 0, h - 1, mask);
  putpixel(work, w - 1, h - 1, mask);
  fblend_trans(work, gui_target, x, y, 128);
  destroy_bitmap(work);
}

}  // namespace

void draw_shade_box(int x, int y, int w, int h) {
  blend_box(x, y, w, h, [](BITMAP*) {});
}

void draw_frame_box(int x, int y, int w, int h, int color) {
  // The frame lies 3 px inside: a width of 100 gives columns 3 to 96.
  blend_box(x, y, w, h, [&](BITMAP* b) { rect(b, 3, 3, w - 4, h - 4, color); });
}

void draw_titled_box(int x, int y, int w, int h, int color, const char* title) {
  blend_box(x, y, w, h, [&](BITMAP* b) {
    rectfill(b, 3, 3, w - 4, 21, color);
    rect(b, 3, 3, w - 4, h - 4, color);
  });
  // Drawn after the blend and straight on gui_target, so the text keeps its full strength.
  if (!gui_target || !title) return;
  FONT* f = headline_font ? headline_font : font;
  textout_ex(gui_target, f, title, x + 8, y + 7, makecol(0, 0, 0), -1);
  textout_ex(gui_target, f, title, x + 7, y + 6, -1, -1);
}
