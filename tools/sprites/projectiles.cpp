// Projectiles, turret barrels and exhaust flames. Everything points up when unturned. The points
// placed on the projectile's position: gun rounds (15, 35), bombs (14, 37), rockets and missiles
// (14, 50), flames (14, 1); barrels turn about (19, 44).
#include <cmath>

#include "catalogue/weapon_media.h"
#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

namespace {

// --- gun rounds: 31 x 40, a bright head at (15, 35) with its tracer trailing behind (down)
Image round_pic(uint32_t core, uint32_t glow, int len, float width) {
  // The height of the glow and the length of the tail grow with len, while the thickness follows
  // width. The core is painted after the glow and is smaller, so the glow remains as a rim around
  // it.
  Image img(31, 40);
  const float hy = 35;
  // a bright head at the point and a tracer glow trailing behind it (down the picture)
  fill_ellipse(img, 15.5f, hy - 1, width * 0.5f + 0.6f, 2.4f + len * 0.1f, glow);
  // The floor of 0.6 keeps a thin round's core from shrinking away: width 1.0 would give only 0.5.
  fill_ellipse(img, 15.5f, hy - 1.5f, std::max(0.6f, width * 0.5f), 1.6f + len * 0.06f, core);
  // The tail starts at row 36 and covers about 0.3 * len rows, thinning as it goes: len 9 gives
  // rows 36 to 38 with keep levels 0.78, 0.66 and 0.54. The test against 40 holds a len above 13
  // inside the picture.
  for (int y = int(hy + 1); y < 40 && y < hy + 1 + len * 0.3f; y++)
    if (ordered_keep(15, y, 0.9f - (y - hy) * 0.12f)) put(img, 15, y, glow);
  return img;
}

// Built upward from a base at y 37. With len 9 the shoulder is at 31.6, the blunt tip at 28 and
// the band starts at 34.3. The left half is lightened and the right half darkened, as on the other
// solid bodies here, so they all seem lit from one side.
Image shell_pic(uint32_t body, uint32_t band, float len, float r) {
  Image img(31, 40);
  const float cx = 15.5f, base = 37;
  fill_poly(img, {{cx - r, base}, {cx - r, base - len * 0.6f}, {cx - r * 0.4f, base - len}, {cx + r * 0.4f, base - len}, {cx + r, base - len * 0.6f}, {cx + r, base}},
            [&](int x, int) { return shade(body, x < cx ? 1.2f : 0.85f); });
  fill_box(img, cx - r, base - len * 0.3f, cx + r, base - len * 0.3f + 1, band);
  fill_box(img, cx - 1, base, cx + 1, base + 2, rgb(255, 200, 80));  // burning base
  // Comes after the band and the burning base, so it works on the finished silhouette.
  darken_edges(img, 0.7f);
  return img;
}

// The core reaches from y 35 up to 35 - len, so the lower end of the bolt sits on the placement
// point: len 12 covers 23 to 35. The glow adds 1 px at each end, so len has to stay within 34 to
// fit above.
Image beam_bolt(uint32_t core, uint32_t glow, float len, float w) {
  Image img(31, 40);
  fill_ellipse(img, 15.5f, 35 - len * 0.5f, w + 1, len * 0.5f + 1, glow);
  fill_ellipse(img, 15.5f, 35 - len * 0.5f, std::max(0.7f, w * 0.5f), len * 0.5f, core);
  return img;
}

// --- bombs: 29 x 48, the body centred on x 14 around (14, 37)
Image bomb_pic(uint32_t body, float len, float r, bool fins_box, bool pods) {
  // The point at y 37 splits the length 55 to 45, slightly behind the middle. For len 20 the nose
  // is at 26 and the tail at 46.
  Image img(29, 48);
  const float cx = 14.5f, nose = 37 - len * 0.55f, tail = 37 + len * 0.45f;
  // The fins flare out from the tail and are painted before the body, which then hides their inner
  // ends.
  fill_poly(img, {{cx - 3.5f - r * 0.3f, tail + 2}, {cx - r * 0.4f, tail - 4}, {cx + r * 0.4f, tail - 4}, {cx + 3.5f + r * 0.3f, tail + 2}}, shade(body, 0.8f));
  if (fins_box) fill_box(img, cx - r * 0.9f, tail, cx + r * 0.9f, tail + 2, shade(body, 0.7f));
  fill_ellipse(img, cx, (nose + tail) * 0.5f - 1, r, (tail - nose) * 0.5f, [&](int x, int) { return shade(body, x < cx ? 1.2f : 0.8f); });
  fill_box(img, cx - r, nose + 3, cx + r, nose + 4, rgb(200, 170, 40));  // nose band
  // Dark cross strips every 4 px, kept clear of the nose band and the tail. For len 30 the nose is
  // at 20.5, so they run from 26.5 to 46.5, six in all.
  if (pods)
    for (float y = nose + 6; y < tail - 3; y += 4) stroke(img, cx - r + 1, y, cx + r - 1, y, shade(body, 0.6f));
  darken_edges(img, 0.7f);
  return img;
}

// --- rockets and missiles: 29 x 60, tail at (14, 50)
struct Missile {
  // Callers fill this by position, so the order of the fields is part of its use: swapping len
  // with r, or seeker with torpedo, would still compile.
  float len, r;
  uint32_t body, nose;
  int fins;        // 0 none, 1 tail fins, 2 tail and mid fins (canards)
  float fin_span;
  bool seeker;     // glass nose
  bool torpedo;
};

// The tail is fixed at y 50 and the nose moves with the length, so a len of 40 puts the tip at y
// 10. A len of 50 would touch the top edge.
Image missile_pic(const Missile& m) {
  Image img(29, 60);
  const float cx = 14.5f, tail = 50, nose = tail - m.len;
  // y is the front of the fin root. The tip starts 0.7 chord further back and both end on the same
  // line, which gives a swept leading edge. The right-hand fin is darkened to match the shading of
  // the body.
  auto fin = [&](float y, float span, float chord, uint32_t c) {
    fill_poly(img, {{cx - m.r, y}, {cx - m.r - span, y + chord * 0.7f}, {cx - m.r - span, y + chord}, {cx - m.r, y + chord}}, c);
    fill_poly(img, {{cx + m.r, y}, {cx + m.r + span, y + chord * 0.7f}, {cx + m.r + span, y + chord}, {cx + m.r, y + chord}}, shade(c, 0.8f));
  };
  // Fins come before the body, so their roots vanish cleanly under its sides. The tail fins start
  // 6 px up with a chord of 6 and so end exactly at the tail.
  if (m.fins >= 1) fin(tail - 6, m.fin_span, 6, shade(m.body, 0.85f));
  if (m.fins >= 2) fin(nose + m.len * 0.25f, m.fin_span * 0.7f, 4, shade(m.body, 0.85f));
  // The pointed part is 2.5 radii long: with len 30 and r 2 the tip is at y 20 and the full width
  // is reached at y 25.
  fill_poly(img, {{cx - m.r, tail}, {cx - m.r, nose + m.r * 2.5f}, {cx, nose}, {cx + m.r, nose + m.r * 2.5f}, {cx + m.r, tail}},
            [&](int x, int) { return shade(m.body, x < cx ? 1.2f : 0.82f); });
  // A seeker replaces the coloured cone, so m.nose has no effect when seeker is set.
  if (m.seeker) fill_ellipse(img, cx, nose + m.r * 1.6f, m.r * 0.8f, m.r * 1.4f, rgb(120, 150, 170));
  else fill_poly(img, {{cx - m.r, nose + m.r * 2.5f}, {cx, nose}, {cx + m.r, nose + m.r * 2.5f}}, m.nose);
  fill_box(img, cx - m.r, tail - 1, cx + m.r, tail, rgb(60, 60, 60));  // nozzle
  if (m.torpedo) {
    // The propeller is 7 px wide whatever the radius, so it only shows beside a body with r under
    // 3.5. It is painted over the nozzle row just above.
    fill_box(img, cx - 3.5f, tail - 1, cx + 3.5f, tail, rgb(80, 80, 80));  // propeller
    fill_box(img, cx - m.r, tail - m.len * 0.4f, cx + m.r, tail - m.len * 0.4f + 1, rgb(200, 170, 40));
  }
  darken_edges(img, 0.7f);
  return img;
}

// --- exhaust flames: pivot (14, 1) at the top, the flame running down
Image flame_pic(int w, int h, float r, uint32_t seed) {
  Image img(w, h);
  // For the 29 px pictures cx is 14, and the half pixels below cancel out, so the distance is 0 in
  // column 14, the pivot column.
  const float cx = w * 0.5f - 0.5f;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float t = float(y) / h;
      // The half-width shrinks evenly from r at the top towards 0 at the tip, with noise
      // roughening the edge. The added 0.5 keeps the middle column alive down to the last row. A
      // given seed yields the same flame each time.
      float rr = r * (1 - t) * (0.85f + 0.3f * noise2(x * 0.3f, y * 0.2f, seed)) + 0.5f;
      float d = std::fabs(x + 0.5f - (cx + 0.5f));
      if (d > rr) continue;
      float core = 1 - d / rr;
      // The weight is greatest on the axis at the top and falls both outward and downward, so the
      // flame goes from pale yellow to orange.
      uint32_t c = mix_safe(rgb(255, 90, 20), rgb(255, 250, 200), core * (1 - t) * 1.4f);
      // Thinning starts at a keep level of 1.0 at t = 0.6, so there is no visible step, and drops
      // towards 0 at the tip. With h 40, row 32 has t = 0.8 and a level of 0.5.
      if (t > 0.6f && !ordered_keep(x, y, (1 - t) * 2.5f)) continue;
      img.set(x, y, safe(c));
    }
  return img;
}

// --- turret barrels: 39 x 50, pivot (19, 44), muzzle `len` px above it
Image mount_pic(int barrels, float len, float thick, uint32_t c, bool housing, bool launcher, int tubes, float tube_r) {
  Image img(39, 50);
  const float px = 19.5f, py = 44.5f;
  if (launcher) {
    // rails or tubes on an arm
    float w = tubes * tube_r * 2 + (tubes - 1) * 1.0f;
    for (int i = 0; i < tubes; i++) {
      // Tubes are spread evenly about the pivot with 1 px between them. Two tubes of radius 2.5
      // take 11 px and have their centres at 16.5 and 22.5.
      float x = px - w * 0.5f + tube_r + i * (tube_r * 2 + 1);
      fill_box(img, x - tube_r, py - len, x + tube_r, py - 2, [&](int xx, int) { return shade(c, xx < x ? 1.15f : 0.85f); });
      fill_box(img, x - tube_r + 0.5f, py - len, x + tube_r - 0.5f, py - len + 2, rgb(220, 220, 210));
    }
    // Painted after the tubes so that it covers their lower ends and joins them to the pivot.
    fill_box(img, px - 3, py - 6, px + 3, py + 3, shade(c, 0.8f));
  } else {
    float spread = barrels > 1 ? 2.6f : 0;
    for (int i = 0; i < barrels; i++) {
      // A single barrel sits exactly on the pivot line. Two are placed 1.3 px to either side, at
      // 18.2 and 20.8.
      float x = px + (i - (barrels - 1) * 0.5f) * spread;
      fill_box(img, x - thick * 0.5f, py - len, x + thick * 0.5f, py, [&](int xx, int) { return shade(c, xx < x ? 1.2f : 0.8f); });
      fill_box(img, x - thick * 0.5f - 0.5f, py - len, x + thick * 0.5f + 0.5f, py - len + 1.5f, shade(c, 0.6f));
    }
  }
  // Goes over the rear of the barrels. Its top is at y 38.5, so a barrel of len 7, with its muzzle
  // at 37.5, sticks out by just 1 px.
  if (housing) fill_ellipse(img, px, py - 1, 5.5f, 5, [&](int x, int) { return shade(c, x < px ? 1.1f : 0.8f); });
  darken_edges(img, 0.7f);
  return img;
}

// Shares the canvas size and pivot of the barrel pictures. The box reaches up to y 36, beyond the
// ellipse as long as r is under 10: for r 7 the ellipse ends near 38.5.
Image housing_pic(float r, uint32_t c) {
  Image img(39, 50);
  fill_ellipse(img, 19.5f, 44.5f, r, r * 0.85f, [&](int x, int) { return shade(c, x < 19.5f ? 1.15f : 0.8f); });
  fill_box(img, 16, 36, 23, 44, shade(c, 0.9f));
  darken_edges(img, 0.7f);
  return img;
}

// Uses the barrel canvas as well, so it turns about the same pivot: the post stands on it, the
// dish opens upward and the feed rises to y 32.5.
Image dish_pic() {
  Image img(39, 50);
  const float px = 19.5f, py = 44.5f;
  fill_box(img, px - 1, py - 4, px + 1, py, rgb(90, 96, 100));
  fill_poly(img, {{px - 9, py - 8}, {px + 9, py - 8}, {px + 7, py - 5}, {px - 7, py - 5}}, rgb(200, 204, 206));
  fill_box(img, px - 9, py - 8, px + 9, py - 7, rgb(230, 232, 234));
  stroke(img, px, py - 5, px, py - 12, rgb(90, 96, 100));
  darken_edges(img, 0.7f);
  return img;
}

Image parachute_bomb(bool hanging) {
  Image img(29, 60);
  Missile m{22, 2.6f, rgb(96, 104, 90), rgb(70, 70, 70), 1, 3, false, false};
  // The body is 22 long, so its nose is at y 28. The canopy lines below end at y 27, just above
  // it; changing the length means moving them too.
  img = missile_pic(m);
  if (hanging) {
    // canopy above the nose on its lines (the picture is also drawn turned)
    fill_ellipse(img, 14.5f, 7, 12, 6, [&](int x, int) { return (x / 4) % 2 ? rgb(236, 236, 228) : rgb(140, 146, 104); });
    for (int y = 7; y < 60; y++)
      if (!opaque(img, 14, y)) {
        img.set(14, y, MAGENTA);
      }
    // Wipes the lower half of the canopy ellipse, which spans y 1 to 13, and leaves a dome. It has
    // to come before the lines, which start at y 8 and would be wiped as well.
    fill_box(img, 2, 7, 27, 13, MAGENTA);
    for (float x : {4.0f, 25.0f}) stroke(img, x, 8, 14.5f, 27, rgb(200, 200, 190));
    // A second pass, needed for the canopy and lines; the bomb itself was already outlined inside
    // missile_pic.
    darken_edges(img, 0.8f);
  }
  return img;
}

// A free entry drawn for the weapon that uses it: rounds sized by calibre and coloured by belt
// kind, bolts by their weapon family, bombs, rockets and missiles sized by their role.
Image weapon_picture(const media::weapon_media& w, int kind) {
  const int id = w.id;
  const uint32_t yellow = rgb(255, 240, 120), amber = rgb(255, 170, 40), red = rgb(255, 90, 60), white = rgb(255, 255, 240);
  switch (w.look) {
    case media::LOOK_ROUND: {
      float cal = 1.0f;  // 7 mm
      // Ids that match no test keep 1.0, for example 104 or 121. The value sets the thickness of
      // the round directly and its length through int(4 + cal * 2): 1.4 gives 6, 2.2 gives 8 and
      // 2.8 gives 9.
      if ((id >= 105 && id <= 109) || id == 122) cal = 1.4f;
      else if ((id >= 110 && id <= 113) || id == 123 || id == 125 || id == 127) cal = 1.8f;
      else if ((id >= 114 && id <= 117) || id == 124 || id == 126) cal = 2.2f;
      else if (id >= 118 && id <= 120) cal = 2.8f;
      else if (id >= 204) cal = 2.6f;
      uint32_t core = kind == 0 ? yellow : white, glow = kind == 0 ? amber : red;
      return round_pic(core, glow, int(4 + cal * 2), cal);
    }
    case media::LOOK_BOLT: {
      uint32_t glow = id < 710 ? rgb(255, 80, 70) : rgb(110, 255, 110);
      float len = (id == 703 || id == 713) ? 16 : 12;
      return beam_bolt(white, glow, len, (id == 703 || id == 713) ? 2.5f : 1.6f);
    }
    case media::LOOK_SHELL: return shell_pic(rgb(150, 130, 70), rgb(60, 60, 60), 9, 2.0f);
    case media::LOOK_BOMB: {
      // light bombs small, the 250 kg and heavier bigger; bomblets tiny
      if (id == 322) {
        Image b(29, 48);
        fill_ellipse(b, 14.5f, 36, 1.8f, 3, rgb(110, 110, 90));
        darken_edges(b, 0.7f);
        return b;
      }
      float len = id == 301 ? 18 : id == 302 ? 30 : id == 308 ? 20 : id == 309 ? 26 : id == 310 ? 34 : 22;
      // Thickness follows length, so bombs keep their proportions: 18 gives a radius of 2.4 and 30
      // gives 4.
      float r = len / 7.5f;
      uint32_t body = id == 302 || id == 310 ? rgb(80, 84, 90) : rgb(100, 110, 80);
      return bomb_pic(body, len, r, id == 321, false);
    }
    case media::LOOK_ROCKET: {
      // Entry 201 is the smaller exhaust flame, 26 px high against 40 for entry 200, so a weapon
      // that uses it gets the smaller body.
      bool light = w.exhaust_sprite == 201;
      float len = light ? 16 : (id == 312 || id == 313) ? 20 : 24;
      return missile_pic({len, light ? 1.6f : 2.3f, id % 2 ? rgb(150, 156, 130) : rgb(190, 190, 186), rgb(70, 70, 70), 1, light ? 2.2f : 3.0f, false, false});
    }
    case media::LOOK_MISSILE: {
      const uint32_t white_body = rgb(220, 220, 214), grey_body = rgb(176, 180, 176), green_body = rgb(130, 140, 110);
      if (id >= 400 && id < 500) return missile_pic({38, 3.2f, white_body, rgb(110, 110, 110), 1, 5, false, false});      // SAM
      if (id == 630) return missile_pic({40, 3.0f, rgb(200, 206, 200), rgb(90, 90, 90), 2, 5, false, false});             // SA-2
      if (id == 631) return missile_pic({32, 2.8f, rgb(190, 196, 190), rgb(90, 90, 90), 2, 4.5f, false, false});          // SA-3
      // Length, colour and seeker are derived from the id, so neighbouring weapons differ but each
      // stays the same from run to run. Id 507 gives a length of 34, a grey body and a glass nose.
      if (id >= 500 && id < 600) return missile_pic({28 + float(id % 4) * 2, 2.8f, id % 2 ? grey_body : green_body, rgb(60, 60, 60), 2, 4, id % 3 == 0, false});
      // Reached only by ids outside 400 to 599 and other than 630 and 631, which have returned
      // above. Lengths here run from 26 to 36 in steps of 2.5.
      bool ir = w.fire_sample == 91;  // infrared short-range missiles: a glass seeker
      return missile_pic({26 + float(id % 5) * 2.5f, ir ? 1.7f : 2.1f, id >= 630 ? grey_body : white_body, ir ? rgb(60, 60, 60) : rgb(230, 230, 230), 2, ir ? 3.2f : 3.8f, ir, false});
    }
    case media::LOOK_TORPEDO: return missile_pic({32, 3.0f, rgb(90, 96, 100), rgb(60, 60, 60), 1, 3, false, true});
    case media::LOOK_SPECIAL: break;
  }
  // LOOK_SPECIAL ends up here and gets a plain round, in line with the Shot::Round that
  // free_projectiles reports for it.
  return round_pic(yellow, amber, 5, 1.0f);
}

}  // namespace

// Writes by index, so out must already hold entries up to 816. Fixed entries come first, then the
// free ones from the weapon table, then stock pictures for what is left. The indices assigned in
// the first block must match the exceptions in free_entry, otherwise a later pass would overwrite
// them.
void draw_projectiles(std::vector<Image>& out) {
  const uint32_t yellow = rgb(255, 240, 120), amber = rgb(255, 170, 40), red = rgb(255, 90, 60), white = rgb(255, 255, 240);
  const uint32_t green = rgb(120, 255, 120), blue = rgb(140, 170, 255), olive = rgb(100, 110, 80), grey = rgb(170, 174, 176);
  // fixed entries
  out[693] = beam_bolt(white, rgb(170, 200, 255), 14, 1.5f);         // railgun slug
  out[699] = missile_pic({26, 2.5f, rgb(110, 110, 120), rgb(200, 60, 40), 2, 4, false, false});
  out[700] = parachute_bomb(false);
  out[701] = parachute_bomb(true);
  {
    Image e(29, 60);  // the empty weapon: a faint slot outline
    for (int y = 20; y < 50; y++) {
      if (y % 2) put(e, 10, y, rgb(150, 150, 150)), put(e, 18, y, rgb(150, 150, 150));
    }
    for (int x = 10; x <= 18; x += 2) put(e, x, 20, rgb(150, 150, 150)), put(e, x, 49, rgb(150, 150, 150));
    out[702] = e;
  }
  out[711] = shell_pic(rgb(150, 130, 70), rgb(60, 60, 60), 9, 2.0f);   // flak shell
  out[712] = shell_pic(rgb(130, 130, 130), rgb(220, 60, 40), 9, 2.0f);
  {
    // Entries 715 and 716 play as one run, so both frames must be the same size. The second is
    // smaller and shifts the dither by one column, which makes the glow flicker.
    Image f(15, 15);  // flare: a white-hot ball with a glow, two frames
    fill_ellipse(f, 7.5f, 7.5f, 6, 6, [&](int x, int y) { return ordered_keep(x, y, 0.6f) ? rgb(255, 200, 80) : MAGENTA; });
    fill_ellipse(f, 7.5f, 7.5f, 3.2f, 3.2f, rgb(255, 250, 220));
    out[715] = f;
    Image g(15, 15);
    fill_ellipse(g, 7.5f, 7.5f, 5, 5, [&](int x, int y) { return ordered_keep(x + 1, y, 0.6f) ? rgb(255, 160, 60) : MAGENTA; });
    fill_ellipse(g, 7.5f, 7.5f, 2.6f, 2.6f, rgb(255, 255, 230));
    out[716] = g;
  }
  out[717] = bomb_pic(grey, 30, 4.2f, false, false);                    // drop tank
  out[722] = round_pic(yellow, amber, 6, 1.0f);
  out[723] = round_pic(red, amber, 6, 1.0f);
  out[742] = round_pic(white, amber, 9, 2.0f);
  out[743] = round_pic(yellow, red, 9, 2.0f);
  out[746] = missile_pic({34, 2.6f, rgb(200, 200, 196), rgb(90, 90, 90), 2, 5, false, false});   // HARM
  out[747] = missile_pic({34, 3.0f, rgb(190, 190, 180), rgb(60, 60, 60), 2, 4, false, false});   // Harpoon
  out[755] = beam_bolt(white, blue, 12, 2.5f);                                                   // ion bolt
  out[774] = round_pic(yellow, amber, 5, 1.0f);
  out[775] = round_pic(white, red, 5, 1.0f);
  out[782] = bomb_pic(olive, 24, 3.6f, false, false);                                            // Mk 82
  out[785] = missile_pic({40, 3.4f, rgb(220, 220, 210), rgb(120, 120, 120), 1, 5, false, false}); // Patriot
  out[789] = missile_pic({24, 2.2f, rgb(140, 150, 120), rgb(60, 60, 60), 1, 3, false, false});    // 12 cm rocket
  out[791] = bomb_pic(rgb(90, 110, 80), 30, 3.8f, true, true);                                   // dispenser
  {
    Image b(29, 48);
    fill_ellipse(b, 14.5f, 36, 1.8f, 3, olive);
    fill_box(b, 12.5f, 38, 16.5f, 40, shade(olive, 0.7f));
    darken_edges(b, 0.7f);
    out[792] = b;  // bomblet
  }
  out[806] = missile_pic({30, 1.8f, rgb(220, 220, 214), rgb(60, 60, 60), 2, 3.5f, true, false});  // Sidewinder
  out[809] = missile_pic({34, 2.2f, rgb(220, 220, 214), rgb(230, 230, 230), 2, 4, false, false}); // Sparrow
  out[812] = missile_pic({32, 3.0f, rgb(90, 96, 100), rgb(60, 60, 60), 1, 3, false, true});       // torpedo

  // Free entries: what the weapon media table assigns them, drawn to suit the weapon;
  // entries no weapon uses get a plain stock picture of their kind.
  std::vector<bool> drawn(out.size(), false);
  for (const media::weapon_media& w : media::weapon_media_table) {
    const int16_t entries[3] = {w.sprite, w.sprite_2, w.sprite_3};
    for (int kind = 0; kind < 3; kind++) {
      int e = entries[kind];
      // The first weapon in table order that names an entry decides its picture; later ones
      // sharing it are skipped. The negative test comes before the cast to size_t, and free_entry
      // admits nothing above 816.
      if (e < 0 || !free_entry(e) || drawn[size_t(e)]) continue;
      drawn[size_t(e)] = true;
      out[size_t(e)] = weapon_picture(w, kind);
    }
  }
  // Entries still undrawn are named by no weapon, so their kind is the stock one for their index
  // range. The parity of the index varies the colour of rounds.
  for (const FreeProjectile& f : free_projectiles()) {
    if (drawn[size_t(f.index)]) continue;
    uint32_t v = uint32_t(f.index);
    switch (f.kind) {
      case Shot::Round: out[f.index] = round_pic(v % 2 ? yellow : white, amber, 5, 1.5f); break;
      case Shot::Laser: out[f.index] = beam_bolt(white, v % 2 ? red : green, 12, 1.5f); break;
      case Shot::Shell: out[f.index] = shell_pic(grey, rgb(200, 60, 40), 9, 2.0f); break;
      case Shot::Bomb: out[f.index] = bomb_pic(olive, 24, 3.5f, false, false); break;
      case Shot::Rocket: out[f.index] = missile_pic({20, 2.0f, rgb(150, 156, 130), rgb(70, 70, 70), 1, 2.5f, false, false}); break;
      case Shot::Missile: out[f.index] = missile_pic({30, 2.2f, rgb(220, 220, 214), rgb(60, 60, 60), 2, 3.5f, false, false}); break;
    }
  }

  // turret barrels and launchers
  const uint32_t gun = rgb(84, 90, 86);
  // Launchers pass 0 for the barrel arguments and guns pass 0 for the tube arguments, as mount_pic
  // ignores them.
  out[678] = mount_pic(0, 18, 0, rgb(110, 118, 80), false, true, 2, 2.5f);   // Stinger pods
  out[679] = mount_pic(1, 34, 3.2f, gun, false, false, 0, 0);               // 85 mm barrel
  out[680] = mount_pic(1, 39, 2.4f, gun, false, false, 0, 0);               // 25 mm / ship gun barrel
  out[681] = housing_pic(7, rgb(110, 116, 110));
  out[682] = housing_pic(8.5f, rgb(100, 108, 100));
  out[683] = mount_pic(0, 26, 0, rgb(200, 200, 196), false, true, 1, 2.5f);  // rail with a missile
  out[684] = mount_pic(0, 26, 0, rgb(150, 150, 130), false, true, 2, 4.0f);  // Patriot canisters
  out[685] = dish_pic();
  out[686] = mount_pic(0, 34, 0, rgb(190, 196, 190), false, true, 1, 3.0f);  // SA-2 on its rail
  out[687] = mount_pic(0, 24, 0, rgb(170, 176, 170), false, true, 2, 2.2f);  // SA-3 pair
  out[688] = mount_pic(1, 30, 2.6f, gun, false, false, 0, 0);
  out[689] = housing_pic(6, rgb(110, 116, 110));
  out[690] = mount_pic(1, 7, 1.6f, rgb(60, 62, 60), true, false, 0, 0);
  out[692] = mount_pic(2, 7, 1.4f, rgb(60, 62, 60), true, false, 0, 0);

  // exhaust flames
  out[200] = flame_pic(29, 40, 4.5f, 1);
  out[201] = flame_pic(29, 26, 3.0f, 2);
  out[133] = flame_pic(29, 30, 3.5f, 3);
}

// True for 655 to 677 and 693 to 816, less the 27 entries with a fixed picture, which leaves 120.
// Giving another entry a fixed picture means adding it to this switch as well.
bool free_entry(int i) {
  if (!((i >= 655 && i <= 677) || (i >= 693 && i <= 816))) return false;
  switch (i) {
    case 693: case 699: case 700: case 701: case 702: case 711: case 712: case 715: case 716: case 717: case 722:
    case 723: case 742: case 743: case 746: case 747: case 755: case 774: case 775: case 782: case 785: case 789:
    case 791: case 792: case 806: case 809: case 812:
      return false;
  }
  return !(i >= 678 && i <= 692);
}

// What each free entry shows: the look the weapon media table gives it, or the stock kind of
// its neighbourhood where no weapon uses it.
const std::vector<FreeProjectile>& free_projectiles() {
  // Built on the first call and kept for the rest of the run, so callers can hold the reference.
  // Entries are in ascending index order with no duplicates.
  static const std::vector<FreeProjectile> list = [] {
    std::vector<FreeProjectile> l;
    for (int i = 655; i <= 816; i++) {
      if (!free_entry(i)) continue;
      // The starting guess by range, kept if no weapon names the entry: 660 is a round, 750 a
      // missile, 765 a rocket and 800 a bomb.
      Shot kind = i < 678 ? Shot::Round : i < 760 ? Shot::Missile : i < 790 ? Shot::Rocket : Shot::Bomb;
      for (const media::weapon_media& w : media::weapon_media_table) {
        if (w.sprite != i && w.sprite_2 != i && w.sprite_3 != i) continue;
        switch (w.look) {
          case media::LOOK_ROUND: kind = Shot::Round; break;
          case media::LOOK_BOLT: kind = Shot::Laser; break;
          case media::LOOK_SHELL: kind = Shot::Shell; break;
          case media::LOOK_BOMB: kind = Shot::Bomb; break;
          case media::LOOK_ROCKET: kind = Shot::Rocket; break;
          // Torpedoes count as missiles because missile_pic draws them too, with the same
          // placement point.
          case media::LOOK_MISSILE: case media::LOOK_TORPEDO: kind = Shot::Missile; break;
          case media::LOOK_SPECIAL: kind = Shot::Round; break;
        }
        // Leaves the table loop at the first match; the breaks above only leave the switch. This
        // is the same first-weapon rule that draw_projectiles follows, so the kind listed agrees
        // with the picture drawn.
        break;
      }
      l.push_back({i, kind});
    }
    return l;
  }();
  return list;
}

}  // namespace spr
