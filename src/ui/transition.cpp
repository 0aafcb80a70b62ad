/*
 * Slides a picture onto the draw target in steps paced by the screen's retrace, then copies it
 * whole and plays a sound. The pointer is hidden throughout, since every step draws over the
 * target.
 */
#include "ui/transition.h"

#include "services/resources.h"
#include "platform/platform.h"
#include "services/config.h"
#include "platform/random.h"

void show_with_transition(BITMAP* picture, int effect) {
  BITMAP* s = platform.draw_target();
  if (!s || !picture) return;
  show_mouse(nullptr);
  if (effect < 0 || effect > 3) effect = scale_random(game_rand(), 0.000122074038f);
  const int W = s->w, H = s->h;
  // Larger targets move in larger steps: 640 by 480 gives 307200 / 30000 = 10. The minimum of 1
  // keeps the loops advancing on small ones.
  const int step = W * H / 30000 > 0 ? W * H / 30000 : 1;
  switch (effect) {
    case 0:
      for (int d = -H - 1; d < 0; d += 2 * step) {
        platform.wait_retrace();
        blit(picture, s, 0, 0, 0, d, W, H);
      }
      break;
    case 1:
      for (int d = -screen_height / 2; d < 0; d += step) {
        platform.wait_retrace();
        blit(picture, s, 0, 0, 0, d, W, H / 2);
        blit(picture, s, 0, H / 2, 0, H / 2 - d, W, H - H / 2);
      }
      break;
    case 2:
      for (int d = -screen_width; d < 0; d += 2 * step) {
        platform.wait_retrace();
        blit(picture, s, 0, 0, d, 0, W, H / 2);
        blit(picture, s, 0, H / 2, -d, H / 2, W, H - H / 2);
      }
      break;
    default:
      for (int d = -screen_width / 2; d < 0; d += step) {
        platform.wait_retrace();
        blit(picture, s, 0, 0, d, d, W / 2, H / 2);
        blit(picture, s, 0, H / 2, d, H / 2 - d, W / 2, H - H / 2);
        blit(picture, s, W / 2, 0, W / 2 - d, d, W - W / 2, H / 2);
        blit(picture, s, W / 2, H / 2, W / 2 - d, H / 2 - d, W - W / 2, H - H / 2);
      }
      break;
  }
  // The loops stop while d is still below 0, so this copy brings the picture to its exact place.
  blit(picture, s, 0, 0, 0, 0, W, H);
  if (datafile_entry_ok(sfx_dat, 11, DAT_SAMPLE))
    platform.play_sample(static_cast<SAMPLE*>(sfx_dat[11].dat), 128, 128, 1000, 0);
  // For any other target the pointer stays hidden.
  if (s == screen) show_mouse(screen);
}
