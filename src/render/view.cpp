#include "render/view.h"

#include <atomic>
#include <chrono>
#include <functional>

#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "platform/blend.h"
#include "platform/platform.h"
#include "render/bands.h"
#include "render/hud.h"
#include "render/labels.h"
#include "render/radar.h"
#include "render/turned_pictures.h"
#include "render/world_draw.h"
#include "services/config.h"
#include "world/geometry.h"
#include "world/unit.h"
#include "world/unit_update.h"
#include "world/weather.h"

BITMAP* match_buffer = nullptr;
BITMAP* view_p1 = nullptr;
BITMAP* view_p2 = nullptr;
int32_t game_w = 0, game_h = 0;
float camera_x = 0, camera_y = 0;
BITMAP* backdrop_image = nullptr;

namespace {

BITMAP* work_bitmap = nullptr;  // made with the match, drawn by nothing
std::atomic<double> present_ms{0};

bool storm_on() { return storm_active == -1 && Thunderstorm == -1; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void draw_background(BITMAP* bmp) {
  if (!backdrop_image) {
    clear_to_color(bmp, makecol(0, 0, 0));
    return;
  }
  const int period = 2 * game_w;
  int bx = (int(-camera_x) / 3) % (period > 0 ? period : 1);
  const int height_px = terrain_map ? terrain_map->height_px : 0;
  int by = height_px > 0 ? -int(camera_y / float(height_px) * float(game_h)) : 0;
  blit(backdrop_image, bmp, 0, 0, bx, by, backdrop_image->w, backdrop_image->h);
  blit(backdrop_image, bmp, 0, 0, bx + period, by, backdrop_image->w, backdrop_image->h);
}

void draw_rain(BITMAP* bmp, const unit* u) {
  BITMAP* drop = catalogue_sprite(266);
  if (!drop) return;
  const rain_drop* drops = u == player2_unit ? rain_p2 : rain_p1;
  const float line = float(storm_cloud_y) - camera_y;
  for (int i = 0; i < RAIN_DROP_COUNT; i++)
    if (drops[i].y > line) draw_plain(bmp, drop, int(drops[i].x), int(drops[i].y), false);
}

void draw_water(BITMAP* bmp) {
  if (!(float(water_line_y) < float(bmp->h) + camera_y)) return;
  const int wy = int(float(water_line_y) - camera_y);
  BITMAP* strip = catalogue_gfx_bitmap(185);
  const int sw = strip ? strip->w : 0, sh = strip ? strip->h : 0;
  rectfill(bmp, 0, wy + sh, bmp->w, bmp->h, makecol(62, 79, 141));
  if (sw <= 0) return;
  const int band = sh / 16;
  for (int k = 0; k < 16; k++) {
    const float p = 1 + 0.08f * float(k);
    int x0 = -(int(p * camera_x + water_wave_phases[k]) % sw);
    for (; x0 < bmp->w; x0 += sw) blit(strip, bmp, 0, band * k, x0, band * k + wy, sw, band);
  }
}

void draw_storm_band(BITMAP* bmp) {
  BITMAP* band = catalogue_sprite(267);
  if (!band || band->w <= 0) return;
  const int bw = band->w, bh = band->h;
  const int sy = int(float(storm_cloud_y) - camera_y);
  if (!(-bh < sy && sy < bh + bmp->h)) return;
  const int y = sy - int(bh * 0.5);
  for (int x = -(int(camera_x) % bw); x < bmp->w; x += bw) draw_plain(bmp, band, x, y, false);
}

// Sub-bitmaps over a view, one per band, each the view's size with its clip on the band's rows.
// (Plain arrays: what the match leaves made stays reachable to the very end of the program.)
struct band_set {
  BITMAP* view = nullptr;
  BITMAP* bands[MOST_BANDS] = {};
  int count = 0;
};
band_set band_sets[3];

void release_band_set(band_set& set) {
  for (int i = 0; i < set.count; i++) destroy_bitmap(set.bands[i]);
  set = band_set{};
}

void release_bands() {
  for (band_set& set : band_sets) release_band_set(set);
}

// The view's bands, made again when the view or the count changes; none when one could not be
// made.
const band_set* bands_of(BITMAP* view, int n) {
  if (n < 1 || n > MOST_BANDS) return nullptr;
  band_set* set = nullptr;
  for (band_set& s : band_sets)
    if (s.view == view) set = &s;
  if (!set)
    for (band_set& s : band_sets)
      if (!s.view) set = &s;
  if (!set) return nullptr;
  if (set->view != view || set->count != n) {
    release_band_set(*set);
    set->view = view;
    for (int i = 0; i < n; i++) {
      BITMAP* b = create_sub_bitmap(view, 0, 0, view->w, view->h);
      if (!b) {
        release_band_set(*set);
        return nullptr;
      }
      set_clip_rect(b, 0, view->h * i / n, view->w - 1, view->h * (i + 1) / n - 1);
      set->bands[set->count++] = b;
    }
  }
  return set;
}

// Every layer of the view up to the lightning, which changes the library's drawing mode and
// so is drawn after all bands.
void draw_view_layers(BITMAP* bmp, const unit* u) {
  const int cx = int(camera_x), cy = int(camera_y);
  draw_background(bmp);

  int storm_top = 0;
  if (storm_on()) {
    storm_top = int(float(storm_cloud_y) - camera_y);
    if (storm_top < 0) storm_top = 0;
    if (lightning_flash > 15) fblend_rect_trans(bmp, 0, storm_top, bmp->w, bmp->h, makecol(255, 255, 255), 128);
  }
  draw_tile_map(bmp, backdrop_map, -cx, -cy);
  if (storm_on()) draw_rain(bmp, u);
  draw_clouds(bmp, 15);
  draw_background_effects(bmp);
  draw_tile_map(bmp, terrain_map, -cx, -cy);
  draw_units(bmp, 0xf0);
  draw_units(bmp, 0x1f0f);
  draw_projectiles(bmp);
  draw_water(bmp);
  if (storm_on() && storm_top <= bmp->h && Dark_Thunderstorm)
    fblend_rect_trans(bmp, 0, storm_top, bmp->w, bmp->h, makecol(0, 0, 0), 100);
  draw_foreground_effects(bmp);
  draw_unit_labels(bmp);
  if (Show_Crosshairs == -1)
    for (unit* p : {player1_unit, player2_unit})
      if (p && p->state == UNIT_ACTIVE && !p->ai_controlled) draw_aim_markers(bmp, p);
  draw_clouds(bmp, 8);
  draw_clouds(bmp, 4);
}

void draw_view_storm(BITMAP* bmp) {
  if (!storm_on()) return;
  if (lightning_flash > 0) draw_lightning(bmp, -int(camera_x), -int(camera_y), lightning_flash * 16);
  draw_storm_band(bmp);
}

// Draws into the whole bitmap in bands side by side (see bands.h): false, with nothing drawn,
// when there is one thread or the bands cannot be made.
template <typename Draw>
bool draw_in_bands(BITMAP* whole, Draw draw) {
  const int n = view_bands();
  const band_set* bands = n > 1 ? bands_of(whole, n) : nullptr;
  if (!bands) return false;
  turned_pictures_open_bands();
  labels_open_bands();
  run_bands(bands->count, [&](int band) { draw(bands->bands[band]); });
  labels_close_bands();
  turned_pictures_close_bands();
  return true;
}

// The view drawn in bands, or whole.
void draw_banded_view(BITMAP* view, unit* u) {
  if (!view || !u) return;
  place_camera(view->w, view->h, u);
  const bool banded = view_bands() > 1;
  if (banded) {
    // The aim markers are placed from the world positions, beside the storing of the view's.
    if (Show_Crosshairs == -1)
      store_view_positions([view] { place_view_aim_markers(view); });
    else
      store_view_positions();
  }
  if (!draw_in_bands(view, [u](BITMAP* band) { draw_view_layers(band, u); })) draw_view_layers(view, u);
  forget_view_aim_markers();
  draw_view_storm(view);
}

// The radar boxes of the frame on their way beside the tick: painted once, by whichever of the
// two jobs there comes to them first (the other may not have woken yet).
enum { RADAR_WAITING, RADAR_PAINTING, RADAR_PAINTED };
std::atomic<int> radar_boxes{RADAR_PAINTED};

void paint_radar_if_first() {
  int expected = RADAR_WAITING;
  if (!radar_boxes.compare_exchange_strong(expected, RADAR_PAINTING, std::memory_order_acq_rel)) return;
  paint_radar_boxes();
  radar_boxes.store(RADAR_PAINTED, std::memory_order_release);
}

double copy_rows(BITMAP* dest, int y0, int y1) {
  const auto start = std::chrono::steady_clock::now();
  acquire_bitmap(dest);
  blit(match_buffer, dest, 0, y0, 0, y0, game_w, y1 - y0);
  release_bitmap(dest);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The copy of match_buffer to dest (after the retrace with VSync), timed. With `radar_from`
// the rows from there down are copied once the radar boxes are painted into them (here, if
// the keeping lane has not come to them yet).
void present_match_frame(BITMAP* dest, int radar_from = -1) {
  if (VSync) platform.wait_retrace();
  double ms;
  if (radar_from < 0) {
    ms = copy_rows(dest, 0, game_h);
  } else {
    ms = copy_rows(dest, 0, radar_from);
    paint_radar_if_first();
    wait_awake([] { return radar_boxes.load(std::memory_order_acquire) == RADAR_PAINTED; });
    ms += copy_rows(dest, radar_from, game_h);
  }
  present_ms.store(ms, std::memory_order_relaxed);
}

const unit* human_player() {
  if (!player1_unit || !player2_unit) return nullptr;
  const bool h1 = player1_unit->ai_controlled == 0, h2 = player2_unit->ai_controlled == 0;
  if (h1 && !h2) return player1_unit;
  if (h2 && !h1) return player2_unit;
  return nullptr;
}

}  // namespace

bool create_match_bitmaps(int w, int h, int depth) {
  release_match_bitmaps();
  game_w = w;
  game_h = h;
  match_buffer = create_bitmap_ex(depth, w, h);
  if (match_buffer) {
    if (Vertical_Splitscreen) {
      view_p1 = create_sub_bitmap(match_buffer, 0, 0, w / 2, h);
      view_p2 = create_sub_bitmap(match_buffer, w / 2, 0, w / 2, h);
    } else {
      view_p1 = create_sub_bitmap(match_buffer, 0, 0, w, h / 2);
      view_p2 = create_sub_bitmap(match_buffer, 0, h / 2, w, h / 2);
    }
    work_bitmap = create_bitmap_ex(depth, 1, 20);
  }
  if (!match_buffer || !view_p1 || !view_p2 || !work_bitmap) {
    release_match_bitmaps();
    return false;
  }
  clear_to_color(match_buffer, makecol_depth(depth, 0, 0, 0));
  return true;
}

void release_match_bitmaps() {
  finish_present();
  release_bands();
  release_turned_pictures();
  release_labels();
  // The views first: they are sub-bitmaps of the buffer.
  for (BITMAP** b : {&view_p2, &view_p1, &match_buffer, &work_bitmap}) {
    if (*b) destroy_bitmap(*b);
    *b = nullptr;
  }
}

view_layout choose_view_layout() {
  if (!player1_unit || !player2_unit) return VIEW_NONE;
  if (!split_screen) {
    const unit* h = human_player();
    return h == player1_unit ? VIEW_PLAYER1 : h == player2_unit ? VIEW_PLAYER2 : VIEW_NONE;
  }
  if (Dynamic_Splitscreen &&
      distance(player1_unit->x, player1_unit->y, player2_unit->x, player2_unit->y) <= 0.9 * game_w)
    return VIEW_SHARED;
  return VIEW_SPLIT;
}

namespace {

// The frame in match_buffer; the radar boxes planned, and painted unless `radar_later`.
void compose_match_frame(bool radar_later) {
  if (!match_buffer) return;
  turned_pictures_next_frame();
  switch (choose_view_layout()) {
    case VIEW_PLAYER1: draw_banded_view(match_buffer, player1_unit); break;
    case VIEW_PLAYER2: draw_banded_view(match_buffer, player2_unit); break;
    case VIEW_SHARED:
      units[0].x = (player2_unit->x + player1_unit->x) * 0.5f;
      units[0].y = (player2_unit->y + player1_unit->y) * 0.5f;
      draw_banded_view(match_buffer, &units[0]);
      break;
    case VIEW_SPLIT: {
      draw_banded_view(view_p1, player1_unit);
      draw_banded_view(view_p2, player2_unit);
      const int black = makecol(0, 0, 0);
      if (!Vertical_Splitscreen) {
        fblend_rect_trans(match_buffer, 0, game_h / 2 - 1, game_w, 2, black, 70);
      } else {
        BITMAP* panel = catalogue_gfx_bitmap(54);
        const int ph = panel ? panel->h : 0;
        fblend_rect_trans(match_buffer, game_w / 2 - 1, ph + 1, 2, game_h - ph, black, 70);
      }
      break;
    }
    case VIEW_NONE: break;
  }
  if (!draw_in_bands(match_buffer, [](BITMAP* band) { draw_hud_panels(band); })) draw_hud_panels(match_buffer);
  plan_radar_boxes(match_buffer);
  if (!radar_later) paint_radar_boxes();
}

}  // namespace

void draw_match_frame(BITMAP* dest) {
  finish_present();  // the last frame may still be on its way to the screen
  compose_match_frame(false);
  if (dest && match_buffer) present_match_frame(dest);
}

void draw_match_frame_aside(BITMAP* dest) {
  finish_present();
  // Beside the next tick: the copy to the screen (paced by the retrace, it stays where the wait
  // for the retrace is) and, on the keeping lane, the turned pictures this frame asks to keep.
  // With both lanes free the radar boxes go there too: the keeping lane paints them first while
  // the copy begins with the rows above them (the copy paints them itself if it gets there
  // first).
  const bool keeping = aside_thread_used(ASIDE_KEEPING);
  const bool copy_aside = dest && !VSync && aside_thread_used(ASIDE_PRESENT);
  const bool radar_aside = keeping && copy_aside && match_buffer;
  turned_pictures_keep_later(keeping);
  compose_match_frame(radar_aside);
  std::function<void()> keep = turned_pictures_hand_over();
  if (radar_aside) {
    const int top = radar_boxes_top(match_buffer);
    radar_boxes.store(RADAR_WAITING, std::memory_order_relaxed);
    run_aside([dest, top] { present_match_frame(dest, top); }, ASIDE_PRESENT);
    auto paint_then_keep = [keep] {
      paint_radar_if_first();
      if (keep) keep();
    };
    if (!run_aside(paint_then_keep, ASIDE_KEEPING)) paint_then_keep();
    return;
  }
  if (keep && !run_aside(keep, ASIDE_KEEPING)) keep();
  if (!dest || !match_buffer) return;
  if (!copy_aside || !run_aside([dest] { present_match_frame(dest); })) present_match_frame(dest);
}

void finish_present() {
  // What a lane has not begun by now (its thread still waking) is done here instead.
  take_or_finish_aside(ASIDE_PRESENT);
  take_or_finish_aside(ASIDE_KEEPING);
  turned_pictures_settle();
}

double last_present_ms() { return present_ms.load(std::memory_order_relaxed); }

void place_camera(int view_w, int view_h, const unit* u) {
  const int ox = clamp(int(u->vx * 20), -270, 270);
  const int oy = clamp(int(u->vy * 12.5f), -190, 190);
  const int width_px = terrain_map ? terrain_map->width_px : 0;
  const int height_px = terrain_map ? terrain_map->height_px : 0;
  camera_x = float(ox) + u->x - float(view_w / 2);
  if (camera_x < 0) camera_x = 0;
  if (camera_x > float(width_px - view_w)) camera_x = float(width_px - view_w);
  const bool ground_attack = u->type && u->type->ai_role == ROLE_GROUNDPOUND;
  camera_y = float(oy) + u->y - float(ground_attack ? view_h / 4 : view_h / 2);
  if (camera_y < 0) camera_y = 0;
  if (camera_y > float(height_px - view_h)) camera_y = float(height_px - view_h);
}

void draw_player_view(BITMAP* bmp, unit* u) {
  if (!bmp || !u) return;
  place_camera(bmp->w, bmp->h, u);
  draw_view_layers(bmp, u);
  draw_view_storm(bmp);
}
