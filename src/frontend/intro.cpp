/*
 * Plays the opening sequence: music, black, a first picture fading in and out, a second one
 * zooming up, quotes, and a final burst into the title picture. Each part waits for an absolute
 * value of timer_ticks, so time spent drawing in one part shortens the next wait rather than
 * delaying the whole. The helpers share an intro_state, whose frame bitmap carries the result of
 * one fade into the next. The zoom and the texts draw straight to the screen instead.
 */
#include "frontend/intro.h"

#include <allegro.h>

#include <memory>

#include "services/resources.h"
#include "frontend/front_data.h"
#include "frontend/pictures.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "services/services.h"
#include "platform/draw_effects.h"

namespace {

constexpr int GFX_FIRST_PICTURE = 43;
constexpr int GFX_SECOND_PICTURE = 44;
constexpr int GFX_QUOTE_FONT = 184;
constexpr int GFX_ATTRIBUTION_FONT = 186;
constexpr int SFX_ZOOM = 80;
constexpr const char* INTRO_MODULE = "mod/intro.mod";
constexpr const char* ATTRIBUTION = "- Ilse Varrow";
constexpr int MUSIC_BUFFER = 3000;
constexpr int MUSIC_RATE = 44100;

struct bitmap_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// Borrows its bitmaps: show_intro owns black, frame and title_copy through bitmap_ptr, so the
// state must not be used after that function returns.
struct intro_state {
  BITMAP* screen;
  int sw, sh;
  BITMAP* black;
  BITMAP* frame;
  BITMAP* title_copy;
  bool clock_running;  // false when the game timer could not be installed
  int rested_ms;       // time waited without the timer, counted into timer_ticks
};

// A picture of the frame's depth, or null: the blenders draw nothing across depths, and the
// stretch would misread the pixels.
BITMAP* picture(int entry, const intro_state& st) {
  BITMAP* b = front_bitmap(entry);
  return b && bitmap_color_depth(b) == bitmap_color_depth(st.frame) ? b : nullptr;
}

void wait_for_tick(intro_state& st, int tick) {
  // The tick is counted from the start of the sequence, so a wait whose tick has already passed
  // returns at once.
  while (timer_ticks.load() < tick) {
    platform.rest_ms(5);
    // Without the timer the waits count their own rests, so the sequence still ends.
    if (!st.clock_running && (st.rested_ms += 5) >= 100) {
      st.rested_ms = 0;
      ++timer_ticks;
    }
  }
}

void show_on_screen(const intro_state& st, BITMAP* b) {
  acquire_bitmap(st.screen);
  blit(b, st.screen, 0, 0, 0, 0, st.sw, st.sh);
  release_bitmap(st.screen);
}

void nine_black_copies(const intro_state& st) {
  for (int i = 0; i < 9; ++i) {
    platform.rest_ms(50);
    show_on_screen(st, st.frame);
  }
}

// Nine steps of `over` blended into the frame picture at (x, y), weights 0, 30 ... 240.
void fade_into_frame(const intro_state& st, BITMAP* over, int x, int y, unsigned pause_ms) {
  for (int weight = 0; weight <= 240; weight += 30) {
    platform.rest_ms(pause_ms);
    // The frame is both source and target, so the steps add up on what earlier ones left. Without
    // a picture the pauses still run and the timing stays the same.
    if (over) fblend_trans(over, st.frame, x, y, weight);
    show_on_screen(st, st.frame);
  }
}

void start_intro_music() {
  log_printf("loading mod '%s'", INTRO_MODULE);
  DUH* module = load_module(INTRO_MODULE);
  music_module.store(module);
  module_player* player = nullptr;
  if (module) {
    player = al_start_duh(module, Music_Stereo.load() != 0 ? 2 : 1, 0, Music_volume.load(), MUSIC_BUFFER, MUSIC_RATE);
  } else {
    log_printf("- cannot load '%s'", INTRO_MODULE);
  }
  // Null when the module did not load; the intro goes on all the same.
  music_player.store(player);
  music_track.store(Music.load());
  install_music_timer();
}

void fade_in_text(const intro_state& st, FONT* f, const char* text, int x, int y) {
  // The grey rises from 5 to 253 in 32 steps, one per retrace. Each step writes over the last with
  // a transparent background, so the text brightens without being erased.
  for (int g = 5; g <= 254; g += 8) {
    platform.wait_retrace();
    textout_centre_ex(st.screen, f, text, x, y, makecol(g, g, g), -1);
  }
}

void fade_in_quotes(const intro_state& st) {
  FONT* f = front_font(GFX_QUOTE_FONT);
  const char* first = get_text("QUOTE_1");
  const char* second = get_text("QUOTE_2");
  // Both lines share one loop so that they brighten together; two calls of fade_in_text would show
  // them one after the other.
  for (int g = 5; g <= 254; g += 8) {
    platform.wait_retrace();
    textout_centre_ex(st.screen, f, first, st.sw / 2, st.sh / 2 + 45, makecol(g, g, g), -1);
    textout_centre_ex(st.screen, f, second, st.sw / 2, st.sh / 2 + 55, makecol(g, g, g), -1);
  }
}

void zoom_up(const intro_state& st, BITMAP* pic) {
  if (SAMPLE* s = datafile_entry_ok(sfx_dat, SFX_ZOOM, DAT_SAMPLE) ? static_cast<SAMPLE*>(sfx_dat[SFX_ZOOM].dat)
                                                                   : nullptr)
    platform.play_sample(s, 160, 128, 1200, 0);
  // The divisor falls from 15 to 1 in 57 steps. A quarter is exact in binary, so the last step has
  // s at exactly 1 and shows the picture at full size: 300 pixels wide, it starts at 20.
  for (float s = 15.0f; s >= 1.0f; s -= 0.25f) {
    platform.wait_retrace();
    // The retrace wait comes first, so a missing picture leaves the length of the zoom unchanged.
    if (!pic) continue;
    const int w = pic->w, h = pic->h;
    rectfill(st.screen, st.sw / 2 - w / 2, st.sh / 2 - h / 2, st.sw / 2 - w / 2 + w - 1, st.sh / 2 - h / 2 + h - 1,
             makecol(0, 0, 0));
    const int dw = int(w / s), dh = int(h / s);
    if (dw < 1 || dh < 1) continue;
    masked_stretch_blit(pic, st.screen, 0, 0, w, h, st.sw / 2 - int((w / 2) / s), st.sh / 2 - int((h / 2) / s), dw,
                        dh);
  }
}

void burst_apart(const intro_state& st, BITMAP* pic) {
  // If the title picture is absent or of another depth, title_copy stays black and the second
  // picture bursts over black.
  if (title_image && bitmap_color_depth(title_image) == bitmap_color_depth(st.title_copy))
    blit(title_image, st.title_copy, 0, 0, 0, 0, st.sw, st.sh);
  float a = 0.0f, s = 1.0f;
  // Runs 26 steps, with a from 0 to 250. Over them s falls from 1 to about 0.25, so the picture
  // grows to four times its size. It is a divisor, so a change to either step must keep s above
  // zero until the loop ends.
  while (a < 255.0f) {
    clear_to_color(st.frame, makecol(0, 0, 0));
    fblend_trans(st.title_copy, st.frame, 0, 0, int(a));
    if (pic) {
      const float w = float(pic->w), h = float(pic->h);
      draw_bitmap_pixel_zoom(st.frame, pic, float(st.sw / 2) - float(pic->w / 2) / s,
                             float(st.sh / 2) - float(pic->h / 2) / s, w / s, h / s);
    }
    platform.wait_retrace();
    show_on_screen(st, st.frame);
    a += 10.0f;
    s -= 0.03f;
  }
}

}  // namespace

void show_intro() {
  // Comes before the checks below, so the music starts even when the pictures cannot be shown.
  start_intro_music();

  intro_state st{};
  st.screen = platform.draw_target();
  st.sw = screen_width;
  st.sh = screen_height;
  if (!st.screen) return;
  const int depth = bitmap_color_depth(st.screen);
  bitmap_ptr black(create_bitmap_ex(depth, st.sw, st.sh));
  bitmap_ptr frame(create_bitmap_ex(depth, st.sw, st.sh));
  bitmap_ptr title_copy(create_bitmap_ex(depth, st.sw, st.sh));
  if (!black || !frame || !title_copy) return;  // no memory: straight to the menu
  st.black = black.get();
  st.frame = frame.get();
  st.title_copy = title_copy.get();
  clear_to_color(st.black, makecol(0, 0, 0));
  clear_to_color(st.frame, makecol(0, 0, 0));
  clear_to_color(st.title_copy, makecol(0, 0, 0));

  // Reset before the timer is installed, because the waits below count from zero.
  timer_ticks = 0;
  st.clock_running = platform.install_timer_int(game_timer_tick, INTRO_TICK_PERIOD) >= 0;

  wait_for_tick(st, 2);
  nine_black_copies(st);

  set_trans_blender(70, 70, 70, 70);
  wait_for_tick(st, 14);
  nine_black_copies(st);

  set_trans_blender(70, 70, 70, 70);
  wait_for_tick(st, 40);
  fade_into_frame(st, st.black, 0, 0, 20);
  set_trans_blender(70, 70, 70, 70);
  // The fade stops at weight 240 and may leave a trace of the old picture, so a plain black copy
  // finishes it.
  show_on_screen(st, st.black);

  BITMAP* first = picture(GFX_FIRST_PICTURE, st);
  const int fx = first ? st.sw / 2 - first->w / 2 : 0, fy = first ? st.sh / 2 - first->h / 2 : 0;
  fade_into_frame(st, first, fx, fy, 50);
  set_trans_blender(70, 70, 70, 70);
  // Replaces the blended result with the exact picture, from which the next fade starts.
  if (first) blit(first, st.frame, 0, 0, fx, fy, first->w, first->h);

  wait_for_tick(st, 71);
  fade_into_frame(st, st.black, 0, 0, 20);
  set_trans_blender(70, 70, 70, 70);
  show_on_screen(st, st.black);

  // Kept for burst_apart at the end, which starts from the size the zoom finished with.
  BITMAP* second = picture(GFX_SECOND_PICTURE, st);
  zoom_up(st, second);

  fade_in_quotes(st);
  wait_for_tick(st, 110);
  fade_in_text(st, front_font(GFX_QUOTE_FONT), get_text("QUOTE_3"), st.sw / 2, st.sh / 2 + 70);
  wait_for_tick(st, 130);
  fade_in_text(st, front_font(GFX_ATTRIBUTION_FONT), ATTRIBUTION, st.sw / 2 + 100, st.sh / 2 + 85);

  wait_for_tick(st, 153);
  burst_apart(st, second);

  // Removed only if it was installed; otherwise wait_for_tick did the counting itself.
  if (st.clock_running) platform.remove_timer_int(game_timer_tick);
}
