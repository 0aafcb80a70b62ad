#include "render/radar.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// A filled triangle of the cones, in the box's own pixels.
struct cone {
  int x1, y1, x2, y2, x3, y3, colour;
};

// A blip's picture and its place in the frame.
struct blip {
  BITMAP* picture;
  int x, y;
};

// One box as worked out on the match's thread, from the world and the random numbers: painting
// it needs nothing of either.
struct radar_plan {
  BITMAP* dest = nullptr;  // none: nothing to paint
  int x = 0, y = 0;
  bool live = false;
  BITMAP* noise = nullptr;  // an outage on an even tick: this frame of static
  bool copy_view = false;   // an outage on an odd tick: the view under the box
  int ox = 0, oy = 0;       // the map's corner in the box
  std::vector<cone> cones;
  std::vector<blip> blips;
  bool scan = false;  // every third tick: static bands, scan line and shade
  bool band = false, line = false;
  int band_top = 0, band_h = 0, line_top = 0, line_h = 0, sweep = 0;
};

void place_cones(radar_plan& plan, const unit* viewer, float hw, float hh, const draw_area& area) {
  plan.cones.clear();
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
    plan.cones.push_back({x1, y1, x2, y2, x3, y3, colour});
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

void place_blip(radar_plan& plan, int entry, float wx, float wy, const unit* viewer, int fw, int fh) {
  if (entry < 0) return;
  const float px = fw * 0.5f + (wx - viewer->cx) / RADAR_SCALE;
  const float py = fh * 0.5f + (wy - viewer->cy) / RADAR_SCALE;
  if (!(px > 2 && px <= fw - 3 && py > 2 && py <= fh - 3)) return;
  if (BITMAP* b = catalogue_gfx_bitmap(entry)) plan.blips.push_back({b, int(plan.x + px - 1), int(plan.y + py - 1)});
}

void place_blips(radar_plan& plan, const unit* u, int fw, int fh) {
  plan.blips.clear();
  for (const unit& e : units) {
    if (e.state != UNIT_ACTIVE || !e.type || e.low_altitude != 0) continue;
    place_blip(plan, unit_blip(e), e.cx, e.cy, u, fw, fh);
  }
  for (const projectile& p : projectiles) {
    if (!p.active || !p.weapon) continue;
    const int cls = p.weapon->weapon_class;
    if (cls != SC_HOMING && cls != SC_HOMING_FREEFALL && cls != 12) continue;
    int entry;
    if (p.owner == u && p.target && !(p.target->type && (p.target->type->unit_class & UNIT_DECOY))) entry = 63;
    else entry = p.target == u ? 61 : 62;
    place_blip(plan, entry, p.x, p.y, u, fw, fh);
  }
}

// What one player's box shows this frame; the random numbers are drawn here, in the order
// the box shows them.
void plan_radar(radar_plan& plan, BITMAP* dest, unit* u, int x, int y) {
  plan.dest = nullptr;
  BITMAP* frame = catalogue_gfx_bitmap(57);
  if (!dest || !u || u->ai_controlled || !frame || !radar_buffer) return;
  const int fw = frame->w, fh = frame->h;
  const float hw = fw * 0.5f, hh = fh * 0.5f;
  plan.dest = dest;
  plan.x = x, plan.y = y;

  if (storm_active == -1 && Thunderstorm == -1 && u->y > float(storm_cloud_y) && u->radar_outage == 0) {
    if (draw_below(12) == 0) u->radar_outage = int16_t(draw_below(30));
  } else if (draw_below(80) == 0) {
    u->radar_outage = int16_t(draw_below(8));
  }

  plan.live = u->state == UNIT_ACTIVE && u->radar_outage == 0;
  plan.noise = nullptr;
  plan.cones.clear();
  if (plan.live) {
    plan.ox = int(hw - u->cx / RADAR_SCALE), plan.oy = int(hh - u->cy / RADAR_SCALE);
    if (radar_map) {
      // The cones are clipped to the map's frame within the box, as the library sets it.
      BITMAP* buf = radar_buffer;
      set_clip_rect(buf, plan.ox - 1, plan.oy - 1, plan.ox + radar_map->w + 1, plan.oy + radar_map->h + 1);
      const draw_area area(buf);
      set_clip_rect(buf, 0, 0, buf->w - 1, buf->h - 1);
      place_cones(plan, u, hw, hh, area);
    }
  } else if (logic_ticks % 2 == 0) {
    plan.noise = radar_noise[draw_below(19)];
  }
  plan.copy_view = !plan.live && logic_ticks % 2 != 0;

  plan.scan = logic_ticks % 3 == 0;
  plan.band = plan.line = false;
  if (plan.scan) {
    const int bh = radar_buffer->h;
    const int d1 = draw_below(30) + 1;
    if (logic_ticks % d1 == 0) {
      plan.band = true;
      plan.band_h = int(double(game_rand()) * bh / (4.0 * 32767));
      plan.band_top = y + 1 + int(double(game_rand()) * bh / 32767);
    }
    const int d2 = draw_below(40) + 1;
    if (logic_ticks % d2 == 0) {
      plan.line = true;
      const int r = game_rand();
      plan.line_h = r == GAME_RAND_MAX ? 2 : 1;
      plan.line_top = y + 1 + int(double(game_rand()) * bh / 32767);
    }
    plan.sweep = y + logic_ticks % bh;
  }
  plan.blips.clear();
  if (plan.live) place_blips(plan, u, fw, fh);
}

// The box as planned: the view under it (or static), the map and the cones darkened into the
// box, the frame, the scan effects and the blips.
void paint_radar(const radar_plan& plan) {
  BITMAP* dest = plan.dest;
  BITMAP* frame = catalogue_gfx_bitmap(57);
  if (!dest || !frame || !radar_buffer) return;
  const int fw = frame->w, fh = frame->h, x = plan.x, y = plan.y;
  int weight;
  if (plan.live) {
    blit(dest, radar_buffer, x, y, 0, 0, fw, fh);
    fblend_rect_trans(radar_buffer, 0, 0, radar_buffer->w, radar_buffer->h, makecol(0, 0, 0), 64);
    const int ox = plan.ox, oy = plan.oy;
    if (radar_map) {
      rect(radar_buffer, ox - 1, oy - 1, ox + radar_map->w + 1, oy + radar_map->h + 1, makecol(255, 255, 255));
      set_clip_rect(radar_buffer, ox - 1, oy - 1, ox + radar_map->w + 1, oy + radar_map->h + 1);
      blit(radar_map, radar_buffer, 0, 0, ox, oy, radar_map->w, radar_map->h);
      if (!plan.cones.empty()) {
        std::lock_guard<std::mutex> hold(library_scratch_lock());  // the library fills them in its scratch buffer
        for (const cone& c : plan.cones) triangle(radar_buffer, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.colour);
      }
      set_clip_rect(radar_buffer, 0, 0, radar_buffer->w - 1, radar_buffer->h - 1);
    }
    weight = 128;
  } else {
    if (plan.noise) {
      blit(plan.noise, radar_buffer, 0, 0, 1, 1, plan.noise->w, plan.noise->h);
    } else if (plan.copy_view) {
      blit(dest, radar_buffer, x, y, 0, 0, fw, fh);
    }
    weight = 64;
  }
  fblend_trans(radar_buffer, dest, x, y, weight);
  fblend_trans(frame, dest, x, y, 64);

  if (plan.scan) {
    const int bw = radar_buffer->w;
    const int white = makecol(255, 255, 255);
    if (plan.band) fblend_rect_trans(dest, x + 1, plan.band_top, bw - 2, plan.band_h, white, 64);
    if (plan.line) fblend_rect_trans(dest, x + 1, plan.line_top, bw - 2, plan.line_h, white, 200);
    fblend_rect_trans(dest, x + 1, plan.sweep, bw - 2, 3, white, 128);
    draw_scanline_shade(dest, x + 1, y + 1, fw - 2, fh - 1, 24);
  }

  set_clip_rect(dest, x + 1, y + 1, x + fw - 1, y + fh - 1);
  for (const blip& b : plan.blips) draw_sprite(dest, b.picture, b.x, b.y);
  set_clip_rect(dest, 0, 0, dest->w - 1, dest->h - 1);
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
  radar_plan plan;
  plan_radar(plan, dest, u, x, y);
  paint_radar(plan);
}

namespace {
radar_plan box_plans[2];
}

void plan_radar_boxes(BITMAP* frame) {
  for (radar_plan& p : box_plans) p.dest = nullptr;
  BITMAP* f = catalogue_gfx_bitmap(57);
  if (!frame || !f || Radar != -1) return;
  const int w = frame->w, y = frame->h - f->h;
  if (split_screen) {
    if (player1_unit) plan_radar(box_plans[0], frame, player1_unit, w / 4 - f->w / 2, y);
    if (player2_unit) plan_radar(box_plans[1], frame, player2_unit, w / 4 + w / 2 - f->w / 2, y);
  } else {
    if (player1_unit) plan_radar(box_plans[0], frame, player1_unit, w / 2 - f->w / 2, y);
    if (player2_unit) plan_radar(box_plans[1], frame, player2_unit, w / 2 - f->w / 2, y);
  }
}

int radar_boxes_top(BITMAP* frame) {
  int top = frame ? frame->h : 0;
  for (const radar_plan& p : box_plans)
    if (p.dest == frame) top = std::min(top, p.y);
  return std::max(top, 0);
}

void paint_radar_boxes() {
  for (radar_plan& p : box_plans) {
    paint_radar(p);
    p.dest = nullptr;
  }
}

void draw_radar_boxes(BITMAP* frame) {
  plan_radar_boxes(frame);
  paint_radar_boxes();
}
