// The part of a bitmap that drawing can reach, so that a layer can skip an object whose
// picture would be clipped away whole before the library does the work of clipping it.
#pragma once
#include <allegro.h>

struct draw_area {
  int left, top, right, bottom;  // inclusive

  explicit draw_area(BITMAP* b) {
    if (get_clip_state(b)) {
      left = b->cl, top = b->ct, right = b->cr - 1, bottom = b->cb - 1;
    } else {
      left = 0, top = 0, right = b->w - 1, bottom = b->h - 1;
    }
  }
  // Whether the box from (x0, y0) to (x1, y1), both included, shares a pixel with the area.
  bool meets(int x0, int y0, int x1, int y1) const {
    return x1 >= left && x0 <= right && y1 >= top && y0 <= bottom;
  }
};
