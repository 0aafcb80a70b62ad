// A stand-in gfx.dat for the head-up display and the radar: the entries they draw, each a
// small picture of its own colour, beside the render fixture's match.
#pragma once
#include <allegro.h>

#include <map>
#include <vector>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "platform/blend.h"
#include "render/render_fixture.h"

struct hud_fixture : render_fixture {
  std::vector<DATAFILE> gfx;
  std::map<int, int> colour_of;
  DATAFILE* saved_gfx = gfx_dat;

  // Entry `index` as a w x h picture of one colour.
  void entry(int index, int w, int h, int colour) {
    gfx[index] = DATAFILE{picture(w, h, colour), DAT_BITMAP, w * h * 2, nullptr};
    colour_of[index] = colour;
  }
  BITMAP* bitmap(int index) { return static_cast<BITMAP*>(gfx[index].dat); }

  hud_fixture() {
    gfx.assign(200, DATAFILE{nullptr, DAT_DATA, 0, nullptr});
    gfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // Crosshairs, markers and their underlays: 18 x 18.
    const int markers[] = {17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < 9; i++) entry(markers[i], 18, 18, makecol(10 + 20 * i, 200, 30 + 10 * i));
    // Radar blips: 3 x 3.
    for (int e = 61; e <= 76; e++) entry(e, 3, 3, makecol(100 + e, 255 - e, 2 * e));
    gfx_dat = gfx.data();
    catalogue_use_datafiles(gfx.data(), nullptr, nullptr);
  }
  ~hud_fixture() {
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    gfx_dat = saved_gfx;
  }

  // Whether any pixel of the w x h area at (x, y) has the colour.
  static bool has_colour(BITMAP* b, int x, int y, int w, int h, int colour) {
    for (int j = y; j < y + h; j++)
      for (int i = x; i < x + w; i++)
        if (getpixel(b, i, j) == colour) return true;
    return false;
  }
  static bool blank(BITMAP* b, int x, int y, int w, int h, int background) {
    for (int j = y; j < y + h; j++)
      for (int i = x; i < x + w; i++)
        if (getpixel(b, i, j) != background) return false;
    return true;
  }
  // `colour` mixed over `under` at the weight, as the translucent drawing does it.
  static int blend(int colour, int under, int weight) {
    BITMAP* one = create_bitmap(1, 1);
    clear_to_color(one, under);
    fblend_rect_trans(one, 0, 0, 1, 1, colour, weight);
    const int c = getpixel(one, 0, 0);
    destroy_bitmap(one);
    return c;
  }
};
