// Kept labels against the two text calls they stand for: the same pixels for any text,
// colour and place, across the edges of a clipped view.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/labels.h"

namespace {

TEST(KeptLabels, AsTheShadowAndTheTextDrawThem) {
  BITMAP* a = create_bitmap(200, 100);
  BITMAP* b = create_bitmap(200, 100);
  const char* texts[] = {"AB", "Mig-29", "", "W", "F/A-18 Hornet"};
  const int colours[] = {makecol(50, 255, 50), makecol(255, 50, 50), makecol(180, 180, 255), makecol(0, 0, 0)};
  for (int k = 0; k < 200; k++) {
    const char* t = texts[k % 5];
    const int colour = colours[k % 4], x = std::rand() % 260 - 30, y = std::rand() % 130 - 20;
    clear_to_color(a, makecol(20, 40, 60));
    clear_to_color(b, makecol(20, 40, 60));
    // A view's clip, as for the lower split view.
    set_clip_rect(a, 0, 50, 199, 99);
    set_clip_rect(b, 0, 50, 199, 99);
    textout_centre_ex(a, font, t, x + 1, y + 1, makecol(0, 0, 0), -1);
    textout_centre_ex(a, font, t, x, y, colour, -1);
    draw_shadowed_label(b, font, t, x, y, colour);
    set_clip_rect(a, 0, 0, 199, 99);
    set_clip_rect(b, 0, 0, 199, 99);
    for (int py = 0; py < 100; py++)
      for (int px = 0; px < 200; px++)
        ASSERT_EQ(getpixel(a, px, py), getpixel(b, px, py)) << "case " << k << " at " << px << ", " << py;
  }
  release_labels();
  destroy_bitmap(a);
  destroy_bitmap(b);
}

}  // namespace
