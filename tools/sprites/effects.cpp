// Effects: explosion runs, smoke, fire, debris, sparks, muzzle flashes, splashes, ground impacts,
// the hole and crater decals and the decoys. Masked pictures cannot be translucent, so fading
// is an ordered dither that thins the picture out.
#include <cmath>

#include "sprites/sprites.h"

namespace spr {

using gen::rgb;

namespace {

constexpr float PI = 3.14159265f;

// Offset from the cloud's centre and radius, both in units of the cloud radius R rather than
// pixels, so one layout fits any picture size. explosion and smoke multiply all three by their
// growth factor.
struct Blob {
  float x, y, r;
};

// The first blob is pinned to the centre, so the cloud has no gap there; the others scatter up to
// `spread` away. The callers seed the Rng alike for every frame of a run, so the same layout
// swells from frame to frame. Changing the number or order of draws here reshapes every explosion
// and smoke cloud.
std::vector<Blob> blobs(Rng& rng, int n, float spread) {
  std::vector<Blob> b;
  for (int i = 0; i < n; i++) {
    float a = rng.range(0, 2 * PI), d = i == 0 ? 0 : rng.range(0.1f, 1.0f) * spread;
    b.push_back({std::cos(a) * d, std::sin(a) * d, rng.range(0.45f, 0.8f)});
  }
  return b;
}

// Heat 1 is white-hot, 0.5 orange, 0.2 dark red; below that it is smoke.
uint32_t fire_colour(float heat) {
  // Each band starts with the colour the band below ends on, and its factor is rescaled to run
  // from 0 to 1, so the ramp has no jumps. Heat 0.65, for example, lands halfway between orange
  // and yellow. Moving a threshold means changing the matching divisor too.
  if (heat > 0.8f) return mix_safe(rgb(255, 230, 120), rgb(255, 255, 230), (heat - 0.8f) * 5);
  if (heat > 0.5f) return mix_safe(rgb(250, 140, 30), rgb(255, 230, 120), (heat - 0.5f) / 0.3f);
  if (heat > 0.25f) return mix_safe(rgb(170, 50, 20), rgb(250, 140, 30), (heat - 0.25f) / 0.25f);
  return mix_safe(rgb(50, 44, 40), rgb(170, 50, 20), heat * 4);
}

// One frame of a fireball that swells and turns to smoke, t in [0, 1].
Image explosion(int size, float t, uint32_t seed, float smokiness = 1.0f) {
  Image img(size, size);
  Rng rng(seed);
  const float c = size * 0.5f, R = size * 0.46f;
  std::vector<Blob> b = blobs(rng, 7, 0.45f);
  // The square root makes the ball burst open early and then slow down: 0.3 of full size at t = 0,
  // already 0.65 at t = 0.25, and 1 at the end.
  float grow = 0.3f + 0.7f * std::sqrt(t);
  // Solid until t = 0.55, then thinning steadily to 0.1 at t = 1, so the last frame is a few
  // scattered pixels rather than nothing.
  float keep = t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.5f;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      // f is the depth inside the nearest blob: 1 at its centre, 0 on its rim, negative outside.
      // Taking the largest value over all blobs merges them into one outline.
      float f = -1;
      for (const Blob& q : b) {
        // Adding t * 0.15 to dy shifts the whole cloud upward as it ages, by 0.15 R in the last
        // frame.
        float dx = (x + 0.5f - c) / R - q.x * grow, dy = (y + 0.5f - c) / R - q.y * grow + t * 0.15f;
        f = std::max(f, 1 - std::sqrt(dx * dx + dy * dy) / (q.r * grow));
      }
      // The noise goes in after the blobs are merged and before the cut-off, so it frays the outer
      // edge as well as mottling the inside.
      f += (noise2(x * 0.35f, y * 0.35f, seed) - 0.5f) * 0.35f;
      if (f <= 0.02f) continue;
      // The depth bonus makes the thick middle outlast the rim, so the cloud dissolves from the
      // outside in.
      if (!ordered_keep(x, y, keep + f * 0.3f)) continue;
      // Heat falls with age and toward the rim. At f = 0.5 and smokiness 1 it is 0.725 at t = 0
      // and 0.4 at t = 0.5; at t = 1 the factor is slightly negative, which leaves only smoke.
      // Pixels at 0.25 or less take the grey mix below instead of fire_colour's dark red.
      float heat = f * (1.25f - t * 1.3f * smokiness) + 0.1f;
      uint32_t col = heat > 0.25f ? fire_colour(heat) : mix_safe(rgb(70, 66, 62), rgb(120, 116, 110), f + 0.3f * t);
      img.set(x, y, safe(col));
    }
  return img;
}

Image smoke(int w, int h, float t, uint32_t seed, uint32_t dark, uint32_t light, float start_keep = 1.0f) {
  Image img(w, h);
  Rng rng(seed);
  std::vector<Blob> b = blobs(rng, 5, 0.35f);
  const float cx = w * 0.5f, cy = h * 0.5f, R = std::min(w, h) * 0.48f;
  // Unlike explosion, growth and thinning are both linear in t. The cloud ends at full size with
  // 15% of start_keep left.
  float grow = 0.35f + 0.65f * t;
  float keep = start_keep * (1.0f - 0.85f * t);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float f = -1;
      for (const Blob& q : b) {
        // R comes from the shorter side, so dy is scaled by w / h to fit the cloud to the height.
        // Pictures more than 1.5 times as tall as wide halve dy again, which draws the smoke out
        // into a column that runs past the top and bottom: in a 15 by 30 picture the bottom edge
        // is only about 0.52 from the centre.
        float dx = (x + 0.5f - cx) / R - q.x * grow, dy = ((y + 0.5f - cy) / R) * (float(w) / h) * (h > w * 1.5f ? 0.5f : 1.0f) - q.y * grow;
        f = std::max(f, 1 - std::sqrt(dx * dx + dy * dy) / (q.r * grow));
      }
      f += (noise2(x * 0.4f, y * 0.4f, seed) - 0.5f) * 0.3f;
      if (f <= 0.02f || !ordered_keep(x, y, keep + f * 0.25f)) continue;
      // Smoke pales with depth and with age, and the left half gets a little extra light.
      img.set(x, y, mix_safe(dark, light, std::clamp(f * 0.8f + t * 0.5f + (x < cx ? 0.1f : 0.0f), 0.0f, 1.0f)));
    }
  return img;
}

// Flames that loop: two copies of a rising noise field, cross-faded over the run.
Image fire_frame(int w, int h, int frame, int frames, uint32_t seed) {
  Image img(w, h);
  // `a` stops short of 1 because frame `frames` would equal frame 0. There n2 has full weight and
  // samples exactly where n1 did at the start, so the loop closes without a jump. With 14 frames
  // the pattern climbs 28 / 14 = 2 pixels a frame.
  const float a = float(frame) / frames, period = 28;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float up = float(h - y) / h;  // 0 at the base, 1 at the top
      float n1 = noise2(x * 0.22f, (y + a * period) * 0.16f, seed), n2 = noise2(x * 0.22f, (y + a * period - period) * 0.16f, seed);
      float n = n1 * (1 - a) + n2 * a;
      float width = (1 - up) * 0.5f + 0.15f;
      float d = std::fabs(x + 0.5f - w * 0.5f) / (w * 0.5f);
      // The flame is widest at the base, 0.65 of the half width, and narrows to 0.15 at the top.
      // The last term cools it with height, so the tips turn red before they vanish.
      float f = (width - d) * 2.2f + (n - 0.5f) * 1.2f - up * 0.5f;
      if (f <= 0) continue;
      // The keep value is 1 at up = 0.75 and drops toward 0 at the top, so the thinning starts
      // without a visible line.
      if (up > 0.75f && !ordered_keep(x, y, (1 - up) * 4)) continue;
      img.set(x, y, safe(fire_colour(std::min(1.0f, f * 0.9f + 0.15f))));
    }
  return img;
}

// Muzzle flash: pivot (19, 80), the flash above it; `lobes` side jets, `n` barrels side by side.
Image muzzle(float len, float width, int lobes, int n, float frame_scale, uint32_t core, uint32_t edge) {
  Image img(39, 81);
  const float px = 19.5f, py = 80;
  float L = len * frame_scale, W = width * frame_scale;
  for (int k = 0; k < n; k++) {
    // Barrels stand 5 pixels apart and centred on the pivot: four of them sit at -7.5, -2.5, 2.5
    // and 7.5.
    float x = px + (k - (n - 1) * 0.5f) * 5.0f;
    fill_poly(img, {{x - W, py}, {x, py - L}, {x + W, py}}, edge);
    fill_poly(img, {{x - W * 0.5f, py}, {x, py - L * 0.7f}, {x + W * 0.5f, py}}, core);
    for (int i = 0; i < lobes; i++) {
      // Spreads the jets evenly between left and right and skips the horizontal itself: two lobes
      // give -30 and 30 degrees from straight up, four give -54, -18, 18 and 54.
      float a = (i + 1) * PI / (lobes + 1) - PI * 0.5f;
      float ll = L * 0.45f;
      stroke(img, x, py - 1, x + std::sin(a) * ll, py - 1 - std::cos(a) * ll * 0.6f, edge, 2);
    }
    // Drawn last for each barrel so the bright core covers the roots of the jets.
    fill_ellipse(img, x, py - 1, W * 0.8f, W * 0.8f, core);
  }
  return img;
}

Image decal(int size, float hole_r, float ring_r, uint32_t seed, bool crater) {
  // cyan punches a hole in the target, magenta leaves it alone, other colours are painted
  Image img(size, size);
  const float c = size * 0.5f;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c, d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // The noise is sampled on a circle around (5, 5) instead of by the angle itself, so the
      // ragged rim meets up where atan2 jumps from PI to -PI. Hole and ring share the wobble and
      // stay roughly parallel.
      float wob = crater ? (noise2(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, seed) - 0.5f) * hole_r * 0.6f : 0;
      if (d < hole_r + wob) img.set(x, y, gen::CYAN);
      else if (d < ring_r + wob * 1.3f) {
        float k = (d - hole_r) / std::max(0.5f, ring_r - hole_r);
        img.set(x, y, safe(mix_safe(rgb(20, 18, 16), rgb(70, 60, 50), k)));
      }
    }
  return img;
}

}  // namespace

// The index into `out` is the picture number, and nothing here grows the vector: it must already
// hold at least 377 entries, since the last run ends at 376. Many runs follow each other without a
// gap, so lengthening one would overwrite the next.
void draw_effects(std::vector<Image>& out) {
  // chaff: a glitter of foil strips
  {
    Image img(24, 24);
    Rng rng(63);
    for (int i = 0; i < 40; i++) {
      float a = rng.range(0, 2 * PI), d = rng.range(0, 10);
      int x = int(12 + std::cos(a) * d), y = int(12 + std::sin(a) * d);
      put(img, x, y, i % 3 ? rgb(210, 214, 220) : rgb(255, 255, 255));
      if (i % 2) put(img, x + 1, y, rgb(150, 156, 164));
    }
    out[63] = img;
  }
  // afterburner flames, pivot (6, 0) at the top
  for (int f = 0; f < 4; f++) {
    Image img(13, 30);
    // The lengths are 22, 24, 26 and 23, so the flame flickers back instead of only growing when
    // the four frames repeat.
    float len = 22 + f * 2.0f - (f == 3 ? 5 : 0);
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 13; x++) {
        float t = y / len;
        if (t > 1) continue;
        float r = 4.5f * (1 - t * t) * (0.9f + 0.2f * noise2(x * 0.4f, y * 0.3f + f * 3.0f, 65));
        float d = std::fabs(x + 0.5f - 6.5f);
        if (d > r) continue;
        float core = 1 - d / r;
        // Adding the frame number shifts the dither pattern, which makes the tail shimmer. The
        // keep value is 0.99 at t = 0.7, so the thinning joins the solid part smoothly.
        if (t > 0.7f && !ordered_keep(x, y + f, (1 - t) * 3.3f)) continue;
        // shock diamonds in the core
        bool diamond = core > 0.6f && (int(y + f) % 6) < 2 && t < 0.6f;
        img.set(x, y, diamond ? rgb(255, 255, 235) : safe(mix_safe(rgb(255, 110, 30), rgb(150, 180, 255), core * (1 - t))));
      }
    out[65 + f] = img;
  }
  // cartridge cases
  {
    Image a(5, 3), b(5, 3), c(3, 3);
    fill_box(a, 0, 0, 5, 3, rgb(200, 160, 60)), put(a, 0, 1, rgb(140, 100, 40));
    fill_box(b, 0, 0.5f, 5, 2.5f, rgb(210, 170, 70)), put(b, 0, 1, rgb(140, 100, 40));
    fill_box(c, 0.5f, 0.5f, 2.5f, 2.5f, rgb(210, 176, 80));
    out[69] = a, out[70] = b, out[71] = c;
  }
  out[75] = explosion(32, 0.3f, 75);
  {
    Image p(12, 12);  // tumbling piece
    fill_poly(p, {{1, 3}, {8, 0}, {11, 6}, {5, 11}}, rgb(90, 90, 88));
    fill_poly(p, {{3, 4}, {8, 2}, {9, 6}}, rgb(140, 140, 134));
    darken_edges(p, 0.6f);
    out[76] = p;
  }
  // debris fragment animation: a shard tumbling and cooling
  for (int f = 0; f < 15; f++) {
    Image img(7, 7);
    // Fifteen steps of 0.42 radians make 6.3, almost exactly one full turn, so the tumbling
    // carries on evenly if the run repeats.
    float a = f * 0.42f;
    Poly p;
    for (int i = 0; i < 3; i++) {
      float aa = a + i * 2.1f, r = i == 0 ? 3.2f : 2.2f;
      p.push_back({3.5f + std::cos(aa) * r, 3.5f + std::sin(aa) * r});
    }
    fill_poly(img, p, mix_safe(rgb(255, 170, 60), rgb(70, 64, 60), f / 10.0f));
    out[77 + f] = img;
  }
  for (int i = 0; i < 3; i++) {
    Image img(9, 9);
    Rng rng(92 + i);
    Poly p;
    for (int k = 0; k < 6; k++) {
      // Corners are 60 degrees apart and the jitter is at most 0.3 radians each way, so neighbours
      // cannot swap places and the outline never crosses itself.
      float a = k * PI / 3 + rng.range(-0.3f, 0.3f), r = rng.range(2.5f, 4.3f);
      p.push_back({4.5f + std::cos(a) * r, 4.5f + std::sin(a) * r});
    }
    fill_poly(img, p, [&](int x, int y) { return shade(i == 1 ? rgb(110, 100, 84) : rgb(96, 98, 100), 1.2f - 0.06f * (x + y)); });
    darken_edges(img, 0.6f);
    out[92 + i] = img;
  }
  // Dividing by the frame count less one makes the last frame reach t = 1. Every frame gets the
  // same seed, otherwise the cloud would change shape between frames.
  for (int f = 0; f < 15; f++) out[97 + f] = explosion(64, f / 14.0f, 97, 1.0f);        // ground explosion
  for (int f = 0; f < 20; f++) out[112 + f] = explosion(96, f / 19.0f, 112, 0.9f);      // large explosion
  out[132] = smoke(48, 48, 0.4f, 132, rgb(30, 30, 32), rgb(90, 88, 86));              // flak burst cloud
  // Smokiness 1.1 ends in pure smoke, while 0.8 in the next run still leaves a heat of 0.31 at
  // full depth in the last frame, enough for a dull red glow.
  for (int f = 0; f < 8; f++) out[143 + f] = explosion(40, f / 7.0f, 143, 1.1f);
  for (int f = 0; f < 8; f++) out[151 + f] = explosion(40, f / 7.0f, 151, 0.8f);
  // The count itself is passed, not the count less one, because this run loops.
  for (int f = 0; f < 14; f++) out[159 + f] = fire_frame(48, 64, f, 14, 159);
  for (int f = 0; f < 14; f++) out[173 + f] = smoke(24, 24, f / 13.0f, 173, rgb(150, 150, 146), rgb(230, 230, 226), 0.9f);
  out[187] = decal(7, 1.3f, 2.6f, 187, false);
  for (int f = 0; f < 8; f++) {
    // ground impact: a spurt of dust and dirt about the pivot (7, 24)
    Image img(15, 30);
    float t = f / 7.0f;
    // Reseeding for each frame gives every clod the same angle and speed again, so only t moves
    // it. Both values are drawn before the keep test, so a dropped clod does not disturb those
    // after it.
    Rng rng(188);
    for (int i = 0; i < 14; i++) {
      float a = rng.range(-0.9f, 0.9f), sp = rng.range(6, 20);
      // Clods start at 0.3 of their reach and fly outward, while the t * t term pulls them back
      // down, by 8 pixels in the last frame.
      float x = 7.5f + std::sin(a) * sp * (0.3f + t), y = 24 - std::cos(a) * sp * (0.3f + t) + t * t * 8;
      if (ordered_keep(int(x), int(y), 1.2f - t)) fill_ellipse(img, x, y, 1.2f, 1.2f, i % 3 ? rgb(120, 100, 70) : rgb(80, 66, 48));
    }
    Image puff = smoke(15, 14, t, 189, rgb(130, 116, 96), rgb(190, 176, 150), 0.9f);
    paste(img, puff, 0, 17);
    out[188 + f] = img;
  }
  out[196] = decal(24, 6.5f, 10.5f, 196, true);
  out[197] = decal(13, 3.5f, 5.5f, 197, false);
  out[198] = decal(14, 3.2f, 6.0f, 198, true);
  out[199] = decal(5, 0.8f, 2.0f, 199, false);
  for (int f = 0; f < 22; f++) out[202 + f] = smoke(15, 30, f / 21.0f, 202, rgb(190, 190, 186), rgb(250, 250, 248), 0.95f);
  for (int f = 0; f < 11; f++) out[224 + f] = smoke(9, 30, f / 10.0f, 224, rgb(140, 140, 136), rgb(210, 210, 206), 0.85f);
  // muzzle flashes: three frames each, shrinking
  const uint32_t hot = rgb(255, 250, 210), orange = rgb(255, 170, 40);
  struct Flash { int first; float len, width; int lobes, n; uint32_t core, edge; };
  const Flash flashes[] = {
      {235, 26, 6, 4, 1, hot, orange},                                // 37-50 mm guns, defence guns, railgun
      {238, 34, 8, 4, 1, hot, rgb(255, 130, 30)},                     // flak and ship guns
      {241, 16, 4, 2, 1, hot, orange},                                // 15-30 mm guns, lasers
      {244, 12, 3, 0, 2, rgb(255, 230, 230), rgb(255, 80, 70)},       // twin lasers
      {247, 12, 3, 0, 4, hot, rgb(255, 200, 90)},                     // quad guns and twin lasers
      {250, 9, 2.5f, 2, 1, hot, orange},                              // small machine guns
      {253, 9, 2.5f, 0, 3, hot, orange},                              // triple and quad machine guns
  };
  // The three frames are scaled by 1, 0.72 and 0.44, so a 26 pixel flash shrinks to about 19 and
  // then 11.
  for (const Flash& fl : flashes)
    for (int f = 0; f < 3; f++) out[fl.first + f] = muzzle(fl.len, fl.width, fl.lobes, fl.n, 1.0f - f * 0.28f, fl.core, fl.edge);
  for (int f = 0; f < 3; f++) {
    Image img(7, 20);  // railgun beam segment, pivot (3, 1)
    float keep = 1.0f - f * 0.3f;
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 7; x++) {
        // d is a whole number, so the halo reaches 3, then 2, then 1 columns on each side over the
        // three frames while the white centre column stays solid.
        float d = std::fabs(x - 3.0f);
        if (d <= 0.5f) img.set(x, y, rgb(255, 255, 255));
        else if (d <= 1.5f && ordered_keep(x, y, keep)) img.set(x, y, rgb(170, 200, 255));
        else if (d <= 3 - f * 0.7f && ordered_keep(x, y, keep * 0.4f)) img.set(x, y, rgb(90, 120, 255));
      }
    out[256 + f] = img;
  }
  for (int f = 0; f < 22; f++) out[271 + f] = smoke(21, 41, f / 21.0f, 271, rgb(60, 58, 56), rgb(150, 148, 144));
  for (int f = 0; f < 14; f++) out[293 + f] = smoke(13, 25, f / 13.0f, 293, rgb(40, 38, 36), rgb(110, 106, 102));
  for (int f = 0; f < 16; f++) out[307 + f] = smoke(32, 32, f / 15.0f, 307, rgb(90, 90, 88), rgb(190, 190, 186));
  for (int f = 0; f < 14; f++) out[323 + f] = smoke(9, 17, f / 13.0f, 323, rgb(50, 48, 46), rgb(120, 118, 114));
  for (int f = 0; f < 16; f++) out[337 + f] = smoke(24, 24, f / 15.0f, 337, rgb(160, 160, 156), rgb(235, 235, 232));
  // small splash: stands on the water surface (its bottom row)
  for (int f = 0; f < 8; f++) {
    Image img(24, 20);
    // Starts at about 9 pixels, peaks at 18 near t = 0.27 and settles at about 11 from t = 0.5.
    // After that the splash disappears by dithering, not by sinking.
    float t = f / 7.0f, hgt = 18 * std::sin(std::min(1.0f, t * 1.6f + 0.2f) * PI * 0.8f);
    Rng rng(353);
    for (int i = 0; i < 26; i++) {
      float x = rng.range(3, 21), top = 20 - hgt * (1 - std::fabs(x - 12) / 10) * rng.range(0.6f, 1.0f);
      for (int y = int(top); y < 20; y++)
        if (ordered_keep(int(x), y, 1.1f - t * 0.9f)) put(img, int(x), y, y < top + 2 ? rgb(250, 252, 255) : rgb(170, 200, 230));
    }
    out[353 + f] = img;
  }
  // water column
  for (int f = 0; f < 8; f++) {
    Image img(30, 70);
    // The column shoots up from about 15 pixels to 66 just before the middle of the run, then
    // sinks to about 53 at the end. Since hgt divides the row below, it is held to at least 1
    // there.
    float t = f / 7.0f, hgt = 66 * std::sin(std::min(1.0f, t * 1.8f + 0.15f) * PI * 0.5f) * (t > 0.6f ? 1.2f - t * 0.4f : 1.0f);
    for (int y = 0; y < 70; y++)
      for (int x = 0; x < 30; x++) {
        float up = (70 - y) / std::max(1.0f, hgt);
        if (up > 1) continue;
        // The half width grows from 6 at the foot to 14 at the top, before noise, so the column
        // opens like a plume.
        float w = 6 + 8 * up * up + (noise2(x * 0.3f, y * 0.2f, 361) - 0.5f) * 6;
        if (std::fabs(x - 15) > w) continue;
        if (!ordered_keep(x, y, 1.2f - t * 0.8f - up * 0.3f)) continue;
        img.set(x, y, safe(mix_safe(rgb(150, 186, 220), rgb(250, 252, 255), up * 0.8f + (x < 15 ? 0.15f : 0))));
      }
    out[361 + f] = img;
  }
  for (int f = 0; f < 8; f++) out[369 + f] = explosion(40, f / 7.0f, 369, 1.0f);
}

}  // namespace spr
