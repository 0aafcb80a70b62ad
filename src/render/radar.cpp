#include "render/radar.h"

#include <algorithm>
#include <cmath>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "platform/blend.h"
#include "services/config.h"
#include "platform/random.h"
#include "platform/draw_effects.h"
#include "render/draw_area.h"
#include "world/projectiles.h"
#include "world/unit.h"

BITMAP* radar_map = nullptr;

namespace {

// k / 32767 just below the exact quotient, so that a draw of 32767 stays below k.
float below(int k) { return std::nextafter(float(k) / 32767.0f, 0.0f); }
int draw_below(int k) { return scale_random(game_rand(), below(k)); }

void draw_cones(BITMAP* buf, const unit* viewer, float hw, float hh) {
  const draw_area area(buf);
  for (const unit& r : units) {
    if (r.state != UNIT_ACTIVE || !r.type || !(r.type->unit_class & UNIT_RADAR)) continue;
    if (r.type->unit_class != UNIT_RADAR || r.type->turret_count == 0) continue;
    const weapon_type* w = r.type->turrets[0].weapon;
    if (!w) continue;
    const bool tracking = r.turrets[0].target != nullptr;
    int colour;
    if (r.team == 0) colour = tracking ? makecol(128, 255, 128) : makecol(0, 128, 0);
    else colour = tracking ? makecol(255, 128, 128) : makecol(128, 0, 0);
    const int g = tracking ? w->gimbal / 2 : w->gimbal;
    const float range = float(w->range) / RADAR_SCALE;
    const float px = hw + (r.cx - viewer->cx) / RADAR_SCALE;
    const float py = hh + (r.cy - viewer->cy) / RADAR_SCALE;
    const double a = r.turrets[0].angle;
    const double l = (a - g) * M_PI / 180.0, rr = (a + g) * M_PI / 180.0;
    const int x1 = int(px), y1 = int(py);
    const int x2 = int(px + std::sin(l) * range), y2 = int(py - std::cos(l) * range);
    const int x3 = int(px + std::sin(rr) * range), y3 = int(py - std::cos(rr) * range);
    // Most radars of a level are far from the player: a cone wholly outside the map box draws
    // nothing, and is not given to the library to clip away.
    if (!area.meets(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}), std::max({y1, y2, y3})))
      continue;
    triangle(buf, x1, y1, x2, y2, x3, y3, colour);
  }
}

int unit_blip(const unit& e) {
  const int team_base = e.team == 0 ? 67 : e.team == 1 ? 72 : -1;
  const uint16_t c = e.type->unit_class;
  if (c & (UNIT_HELI | UNIT_PLANE)) {
    if (&e == player1_unit) return 64;
    if (&e == player2_unit) return 65;
    return team_base;
  }
  if (team_base < 0) return -1;
  if (c & UNIT_BIG) return team_base + 1;
  if (c & UNIT_DEFENSE) return team_base + 2;
  if (c & UNIT_GROUND) return team_base + 3;
  if (c & UNIT_RADAR) return team_base + 4;
  return -1;
}

void draw_blip(BITMAP* dest, int entry, float wx, float wy, const unit* viewer, int x, int y, int fw, int fh) {
  if (entry < 0) return;
  const float px = fw * 0.5f + (wx - viewer->cx) / RADAR_SCALE;
  const float py = fh * 0.5f + (wy - viewer->cy) / RADAR_SCALE;
  if (!(px > 2 && px <= fw - 3 && py > 2 && py <= fh - 3)) return;
  if (BITMAP* b = catalogue_gfx_bitmap(entry)) draw_sprite(dest, b, int(x + px - 1), int(y + py - 1));
}

void draw_blips(BITMAP* dest, const unit* u, int x, int y, int fw, int fh) {
  for (const unit& e : units) {
    if (e.state != UNIT_ACTIVE || !e.type || e.low_altitude != 0) continue;
    draw_blip(dest, unit_blip(e), e.cx, e.cy, u, x, y, fw, fh);
  }
  for (const projectile& p : projectiles) {
    if (!p.active || !p.weapon) continue;
    const int cls = p.weapon->weapon_class;
    if (cls != SC_HOMING && cls != SC_HOMING_FREEFALL && cls != 12) continue;
    int entry;
    if (p.owner == u && p.target && !(p.target->type && (p.target->type->unit_class & UNIT_DECOY))) entry = 63;
    else entry = p.target == u ? 61 : 62;
    draw_blip(dest, entry, p.x, p.y, u, x, y, fw, fh);
  }
}

}  // namespace

BITMAP* build_terrain_minimap(const tile_map* map) {
  const int w = map ? map->width_px / 50 : 0;
  const int h = map ? map->height_px / 50 : 0;
  // A terrain layer under 50 pixels still gets a map, so the radar has something to copy.
  BITMAP* b = create_bitmap(w > 0 ? w : 1, h > 0 ? h : 1);
  if (!b) return nullptr;
  clear_to_color(b, makecol(255, 0, 255));
  const int water = makecol(40, 61, 114), solid = makecol(192, 117, 0), air = makecol(255, 0, 255);
  for (int i = 0; i < h; i++)
    for (int j = 0; j < w; j++) {
      const int t = tile_map_terrain_at(map, j * 50, i * 50);
      putpixel(b, j, i, t == TERRAIN_WATER ? water : t == TERRAIN_SOLID ? solid : air);
    }
  return b;
}

void release_radar_map() {
  if (radar_map) destroy_bitmap(radar_map);
  radar_map = nullptr;
}

void draw_radar(BITMAP* dest, unit* u, int x, int y) {
  BITMAP* frame = catalogue_gfx_bitmap(57);
  if (!dest || !u || u->ai_controlled || !frame || !radar_buffer) return;
  const int fw = frame->w, fh = frame->h;
  const float hw = fw * 0.5f, hh = fh * 0.5f;

  if (storm_active == -1 && Thunderstorm == -1 && u->y > float(storm_cloud_y) && u->radar_outage == 0) {
    if (draw_below(12) == 0) u->radar_outage = int16_t(draw_below(30));
  } else if (draw_below(80) == 0) {
    u->radar_outage = int16_t(draw_below(8));
  }

  const bool live = u->state == UNIT_ACTIVE && u->radar_outage == 0;
  int weight;
  if (live) {
    blit(dest, radar_buffer, x, y, 0, 0, fw, fh);
    fblend_rect_trans(radar_buffer, 0, 0, radar_buffer->w, radar_buffer->h, makecol(0, 0, 0), 64);
    const int ox = int(hw - u->cx / RADAR_SCALE), oy = int(hh - u->cy / RADAR_SCALE);
    if (radar_map) {
      rect(radar_buffer, ox - 1, oy - 1, ox + radar_map->w + 1, oy + radar_map->h + 1, makecol(255, 255, 255));
      set_clip_rect(radar_buffer, ox - 1, oy - 1, ox + radar_map->w + 1, oy + radar_map->h + 1);
      blit(radar_map, radar_buffer, 0, 0, ox, oy, radar_map->w, radar_map->h);
      draw_cones(radar_buffer, u, hw, hh);
      set_clip_rect(radar_buffer, 0, 0, radar_buffer->w - 1, radar_buffer->h - 1);
    }
    weight = 128;
  } else {
    if (logic_ticks % 2 == 0) {
      BITMAP* noise = radar_noise[draw_below(19)];
      if (noise) blit(noise, radar_buffer, 0, 0, 1, 1, noise->w, noise->h);
    } else {
      blit(dest, radar_buffer, x, y, 0, 0, fw, fh);
    }
    weight = 64;
  }
  fblend_trans(radar_buffer, dest, x, y, weight);
  fblend_trans(frame, dest, x, y, 64);

  if (logic_ticks % 3 == 0) {
    const int bw = radar_buffer->w, bh = radar_buffer->h;
    const int white = makecol(255, 255, 255);
    const int d1 = draw_below(30) + 1;
    if (logic_ticks % d1 == 0) {
      const int band_h = int(double(game_rand()) * bh / (4.0 * 32767));
      const int top = y + 1 + int(double(game_rand()) * bh / 32767);
      fblend_rect_trans(dest, x + 1, top, bw - 2, band_h, white, 64);
    }
    const int d2 = draw_below(40) + 1;
    if (logic_ticks % d2 == 0) {
      const int r = game_rand();
      const int line_h = r == GAME_RAND_MAX ? 2 : 1;
      const int top = y + 1 + int(double(game_rand()) * bh / 32767);
      fblend_rect_trans(dest, x + 1, top, bw - 2, line_h, white, 200);
    }
    fblend_rect_trans(dest, x + 1, y + logic_ticks % bh, bw - 2, 3, white, 128);
    draw_scanline_shade(dest, x + 1, y + 1, fw - 2, fh - 1, 24);
  }

  set_clip_rect(dest, x + 1, y + 1, x + fw - 1, y + fh - 1);
  if (live) draw_blips(dest, u, x, y, fw, fh);
  set_clip_rect(dest, 0, 0, dest->w - 1, dest->h - 1);
}

void draw_radar_boxes(BITMAP* frame) {
  BITMAP* f = catalogue_gfx_bitmap(57);
  if (!frame || !f || Radar != -1) return;
  const int w = frame->w, y = frame->h - f->h;
  if (split_screen) {
    if (player1_unit) draw_radar(frame, player1_unit, w / 4 - f->w / 2, y);
    if (player2_unit) draw_radar(frame, player2_unit, w / 4 + w / 2 - f->w / 2, y);
  } else {
    if (player1_unit) draw_radar(frame, player1_unit, w / 2 - f->w / 2, y);
    if (player2_unit) draw_radar(frame, player2_unit, w / 2 - f->w / 2, y);
  }
}
