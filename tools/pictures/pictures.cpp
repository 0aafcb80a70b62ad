// Title pictures (titles/) and level backgrounds (bg/), painted from a few layers: a sky
// gradient with the sun's glow, banks of lit clouds, mountain ranges fading into the haze,
// the sea with the sky's reflection and the sun's glitter, and near hills. The match repeats a
// background across the view, so a background's noise wraps at its left and right edges.
#include "pictures/pictures.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include "gen/generate.h"
#include "raster/noise.h"

namespace gen {
namespace pictures {
namespace {

using namespace raster;

float smooth(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

struct Stop {
  float v;
  Rgb c;
};

Rgb gradient(const std::vector<Stop>& stops, float v) {
  if (v <= stops.front().v) return stops.front().c;
  for (size_t i = 1; i < stops.size(); i++)
    if (v <= stops[i].v) return mix(stops[i - 1].c, stops[i].c, (v - stops[i - 1].v) / (stops[i].v - stops[i - 1].v));
  return stops.back().c;
}

struct Clouds {
  float v0, v1;        // the band they fill
  float cover;         // 0 clear .. 1 overcast
  int cells_x;         // lattice cells across the picture (a whole number, so they wrap)
  float cells_y;
  Rgb lit, shade;
  float opacity = 1.f;
  uint32_t seed = 1;
  float flat_bottom = 0.6f;  // cumulus have flat bases, streaks do not
  bool sea = false;          // a sea of clouds seen from above
};

struct Range {
  float base, height;  // ridge line: base - height x ridge noise (picture heights, 0 top)
  int cells_x;         // ridge detail across the picture
  Rgb colour, lit;
  float haze;          // 0 clear .. 1 lost in the haze
  float snow = 0;      // how much of the top carries snow
  uint32_t seed = 7;
  bool sharp = true;   // ridged peaks, or rolling hills
  float trees = 0;     // a fringe of trees along the ridge (near hills)
  float foot = 2.f;    // nothing of the range below this (islands end at the sea)
  bool mesa = false;   // flat tops and steep walls instead of peaks
};

struct Look {
  std::vector<Stop> sky;
  float sun_u = 0.5f, sun_v = 0.5f, sun_r = 0.03f;
  Rgb sun{255, 240, 200};
  float glow = 0.6f, glow_r = 0.35f;
  Rgb haze{200, 210, 225};
  std::vector<Clouds> clouds;
  std::vector<Range> ranges;  // far to near
  float horizon = 2.f;        // the sea from here down (none when below the picture)
  Rgb sea_far{120, 150, 190}, sea_near{20, 50, 90};
  float glitter = 0.5f;
};

// The picture painter; u runs 0..1 across, v 0..1 down.
struct Painter {
  const Look& L;
  int w, h;
  bool wraps;
  float aspect;
  std::vector<std::vector<float>> ridge;  // per range, per column: the ridge's v

  Painter(const Look& look, int w_, int h_, bool wraps_) : L(look), w(w_), h(h_), wraps(wraps_), aspect(float(w_) / h_) {
    for (const Range& r : L.ranges) {
      std::vector<float> line(size_t(w) + 1);
      for (int x = 0; x <= w; x++) {
        float u = float(x) / w;
        float n;
        if (r.sharp) {
          float acc = 0, amp = 0.5f, norm = 0, f = 1;
          for (int o = 0; o < 5; o++) {
            float q = value_noise(u * r.cells_x * f, 0.5f + o, r.seed + uint32_t(o), wraps ? int(r.cells_x * f) : 0);
            q = 1.f - std::fabs(q * 2.f - 1.f);  // ridged: sharp crests
            acc += amp * q * q;
            norm += amp;
            amp *= 0.5f, f *= 2;
          }
          n = acc / norm;
        } else if (r.mesa) {
          // Mesas: flat tops where the noise is high, steep walls, low ground between.
          float q = fbm(u * r.cells_x, 0.5f, r.seed, 4, wraps ? r.cells_x : 0);
          float tier = std::floor(fbm(u * r.cells_x * 0.5f, 2.5f, r.seed + 1, 2, wraps ? r.cells_x / 2 : 0) * 3.f) / 3.f;
          n = smooth(0.49f, 0.55f, q) * (0.55f + 0.45f * tier) + 0.25f * smooth(0.4f, 0.6f, q) * 0.2f +
              0.015f * value_noise(u * r.cells_x * 16, 0.2f, r.seed + 3, wraps ? r.cells_x * 16 : 0);
        } else {
          n = fbm(u * r.cells_x, 0.5f, r.seed, 5, wraps ? r.cells_x : 0);
        }
        line[size_t(x)] = r.base - r.height * n;
      }
      ridge.push_back(std::move(line));
    }
  }

  float wrap_du(float du) const { return wraps ? du - std::round(du) : du; }
  // +1 where the sun lies to the right, -1 to the left; in a picture that wraps it turns
  // smoothly through 0 at the point opposite the sun instead of flipping at the edge.
  float sun_side(float u) const {
    return wraps ? std::clamp(3.f * std::sin((L.sun_u - u) * 6.2831853f), -1.f, 1.f)
                 : std::clamp((L.sun_u - u) * 6.f, -1.f, 1.f);
  }

  Rgb sky(float u, float v) const {
    Rgb c = gradient(L.sky, v);
    float dx = wrap_du(u - L.sun_u) * aspect, dy = v - L.sun_v;
    float d = std::sqrt(dx * dx + dy * dy);
    float g = L.glow * std::exp(-d / L.glow_r) + 0.5f * L.glow * std::exp(-d / (L.glow_r * 0.15f));
    return mix(c, L.sun, std::min(g, 1.f));
  }

  // The cloud field: above the threshold there is cloud, and the excess is its thickness.
  float cloud_field(const Clouds& k, float u, float v, int octaves = 6) const {
    float t = (v - k.v0) / (k.v1 - k.v0);
    if (t <= 0 || t >= 1) return -1;
    if (k.sea) {  // a sea of clouds: billows that grow as they come nearer
      // Seen in perspective: a plane of billows whose distance falls as the picture goes down.
      float z = 1.f / (0.08f + t);
      float b = wraps ? fbm(u * k.cells_x, t * k.cells_y, k.seed, octaves, k.cells_x)
                      : fbm((u - 0.5f) * aspect * z * k.cells_x * 0.15f, z * k.cells_y * 0.3f, k.seed, octaves);
      return 0.35f + t * 4.f + (b - 0.5f) * 0.9f;
    }
    // Round tops, flatter bases for cumulus.
    float env = smooth(0.f, 0.5f, t) * (1.f - smooth(0.5f + 0.35f * k.flat_bottom, 1.f, t));
    return fbm(u * k.cells_x, v * k.cells_y, k.seed, octaves, wraps ? k.cells_x : 0) - (1.f - env) * 0.45f;
  }
  float threshold(const Clouds& k) const { return 0.62f - k.cover * 0.32f; }

  Rgb clouds_over(Rgb c, float u, float v, bool seas) const {
    for (const Clouds& k : L.clouds) {
      if (v < k.v0 || v > k.v1 || k.sea != seas) continue;
      float f = cloud_field(k, u, v), thr = threshold(k);
      float d = smooth(thr, thr + 0.16f, f);
      if (d <= 0.001f) continue;
      // Lit where the cloud thins toward the sun, darker deep inside and toward the base.
      // In a picture that wraps, the way to the sun turns smoothly round the side opposite it.
      float su = wraps ? std::sin((L.sun_u - u) * 6.2831853f) / 6.2831853f : L.sun_u - u;
      float sv = L.sun_v - v, sl = std::sqrt(su * su * aspect * aspect + sv * sv) + 1e-4f;
      float step = 0.01f;
      float here = cloud_field(k, u, v, 3), toward = cloud_field(k, u + su / sl * step / aspect, v + sv / sl * step, 3);
      float t = (v - k.v0) / (k.v1 - k.v0);
      float depth = k.sea ? std::min((f - thr) * 0.5f, 0.6f) : (f - thr) * 0.7f;
      float light = std::clamp(0.6f + (here - toward) * 9.f - depth - 0.25f * t * k.flat_bottom, 0.f, 1.f);
      Rgb col = mix(k.shade, k.lit, light);
      float near_sun = std::exp(-sl / 0.18f);
      col = mix(col, L.sun, near_sun * 0.6f * (1.f - d * 0.7f));
      c = mix(c, col, d * k.opacity);
    }
    return c;
  }

  Rgb sea(float u, float v) const {
    float depth = (v - L.horizon) / (1.f - L.horizon + 1e-4f);  // 0 at the horizon, 1 at the bottom
    float mirror = L.horizon - (v - L.horizon) * 0.6f;
    Rgb refl = sky(u, std::max(mirror, 0.f));
    Rgb c = mix(mix(refl, L.sea_far, 0.35f), L.sea_near, smooth(0.f, 1.f, std::sqrt(depth)));
    // Waves: streaks that grow as they come nearer.
    float f = 1.f / (0.02f + depth);
    int cells = std::max(4, int(24 * std::min(f, 40.f)) / 4 * 4);
    float wave = value_noise(u * cells, v * 400.f / (0.3f + depth * 4.f), 91, wraps ? cells : 0);
    c = c * (0.9f + 0.2f * wave);
    // The sun's path on the water.
    float du = std::fabs(wrap_du(u - L.sun_u)) * aspect;
    float path = std::exp(-du / (0.03f + 0.25f * depth)) * L.glitter;
    float sparkle = smooth(0.62f, 0.85f, value_noise(u * cells * 2.f, v * 900.f / (0.3f + depth * 3.f), 93, wraps ? cells * 2 : 0));
    c = mix(c, L.sun, std::clamp(path * (0.25f + sparkle), 0.f, 1.f));
    return c;
  }

  Rgb range_pixel(size_t i, float u, float v, int x) const {
    const Range& r = L.ranges[i];
    const std::vector<float>& line = ridge[i];
    float top = line[size_t(x)];
    size_t xa = size_t(std::max(x - 6, 0)), xb = size_t(std::min(x + 6, w));
    float slope = (line[xb] - line[xa]) / float(xb - xa) * w * 0.25f;
    float below = v - top;
    // Faces toward the sun are lit near the crest; below, rock texture in the range's colour.
    float crest = std::exp(-below / 0.012f);
    float facing = std::clamp(slope * sun_side(u), -1.f, 1.f) * crest;
    float gully = fbm(u * r.cells_x * 6.f, v * r.cells_x * 6.f / aspect, r.seed + 50, 4, wraps ? r.cells_x * 6 : 0);
    Rgb c = mix(r.colour, r.lit, std::clamp(0.35f + facing * 0.5f + (gully - 0.5f) * 0.3f + 0.15f * crest, 0.f, 1.f));
    if (r.snow > 0) {
      float line = r.snow * r.height * (0.6f + 0.6f * gully);
      float peak = r.base - r.height;  // the highest the ridge can reach
      if (v < peak + line * 1.6f && below < line)
        c = mix(c, mix(Rgb{200, 210, 230}, Rgb{255, 255, 255}, std::clamp(0.5f + facing, 0.f, 1.f)), 0.9f);
    }
    if (r.trees > 0) {
      // Woods: clumps of dark round crowns, thickest along the crest, lit on the sun's side.
      int across = w / 9;  // a whole number of crowns across, so that the woods wrap
      float gx = u * across, gy = v * h * across / float(w);
      int ix = int(std::floor(gx)), iy = int(std::floor(gy));
      float wood = fbm(u * r.cells_x * 3.f, v * r.cells_x * 3.f / aspect, r.seed + 71, 3, wraps ? r.cells_x * 3 : 0);
      for (int oy = -1; oy <= 1; oy++)
        for (int ox = -1; ox <= 1; ox++) {
          int cx = ix + ox, cy = iy + oy;
          int wrapx = wraps ? ((cx % across) + across) % across : cx;
          uint32_t hsh = hash3(uint32_t(wrapx), uint32_t(cy), r.seed + 72);
          float keep = wood * 1.4f - std::min(below / (r.trees * 6.f), 1.f) * 0.5f;
          if (float(hsh % 1000) / 1000.f > keep) continue;
          float tx = cx + 0.5f + (float(hsh >> 10 & 255) / 255.f - 0.5f) * 0.6f;
          float ty = cy + 0.5f + (float(hsh >> 18 & 255) / 255.f - 0.5f) * 0.6f;
          float dx = gx - tx, dy = (gy - ty) * 1.2f, rr = 0.55f + 0.25f * float(hsh >> 26) / 63.f;
          if (dx * dx + dy * dy < rr * rr)
            c = mix(r.colour * 0.55f, r.colour * 0.95f, std::clamp(0.5f + dx * sun_side(u) - dy, 0.f, 1.f));
        }
    } else if (!r.sharp && r.haze < 0.2f) {
      // Near open ground: a fine grain of grass or sand.
      c = c * (0.94f + 0.12f * value_noise(u * float(w / 3), v * h / 2.f, r.seed + 80, wraps ? w / 3 : 0));
    }
    // Haze thickens toward the foot of a range.
    float mist = std::clamp(r.haze * (0.8f + 0.5f * smooth(0.02f, 0.3f, below)), 0.f, 1.f);
    return mix(c, sky(u, std::min(v, L.horizon < 1.f ? L.horizon : v)), mist);
  }

  Rgb pixel(int x, int y) const {
    float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
    Rgb c = sky(u, v);
    // The sun's disc, then the clouds in front of it.
    float dx = wrap_du(u - L.sun_u) * aspect, dy = v - L.sun_v;
    float d = std::sqrt(dx * dx + dy * dy);
    if (L.sun_r > 0) c = mix(c, Rgb{255, 250, 235}, 1.f - smooth(L.sun_r * 0.9f, L.sun_r * 1.1f, d));
    c = clouds_over(c, u, v, false);
    if (v > L.horizon) c = sea(u, v);
    for (size_t i = 0; i < L.ranges.size(); i++)
      if (v > ridge[i][size_t(x)] && v < L.ranges[i].foot) c = range_pixel(i, u, v, x);
    c = clouds_over(c, u, v, true);  // a sea of clouds lies over the ranges' feet
    // A little grain hides banding in the gradients.
    float grain = (float(hash3(uint32_t(x), uint32_t(y), 5) % 1000) / 1000.f - 0.5f) * 3.f;
    return c + Rgb{grain, grain, grain};
  }
};

Image paint(const Look& look, int w, int h, bool wraps) {
  Painter p(look, w, h, wraps);
  Image img(w, h, 0);
  unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; t++)
    threads.emplace_back([&, t] {
      for (int y = int(t); y < h; y += int(n))
        for (int x = 0; x < w; x++) img.px[size_t(y) * w + x] = pack(p.pixel(x, y));
    });
  for (std::thread& t : threads) t.join();
  return img;
}

// --- the scenes

Image dawn_mountains(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {38, 42, 96}}, {0.3f, {112, 86, 140}}, {0.5f, {232, 140, 110}}, {0.6f, {255, 196, 128}}};
  L.sun_u = 0.62f, L.sun_v = 0.55f, L.sun_r = 0.035f, L.sun = {255, 214, 150}, L.glow = 0.75f, L.glow_r = 0.3f;
  L.clouds = {{0.08f, 0.3f, 0.35f, 6, 5.f, {255, 190, 170}, {100, 80, 130}, 0.8f, 3, 0.2f}};
  L.ranges = {{0.6f, 0.22f, 4, {120, 100, 140}, {220, 160, 150}, 0.6f, 0.25f, 11},
              {0.68f, 0.2f, 5, {80, 70, 110}, {190, 130, 120}, 0.4f, 0.15f, 12},
              {0.78f, 0.16f, 6, {50, 44, 74}, {150, 100, 96}, 0.22f, 0.f, 13},
              {0.9f, 0.12f, 8, {26, 24, 40}, {80, 60, 60}, 0.05f, 0.f, 14, false, 0.02f}};
  return paint(L, w, h, wraps);
}

Image sunset_sea(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {44, 50, 110}}, {0.35f, {170, 90, 110}}, {0.55f, {250, 150, 80}}, {0.64f, {255, 200, 120}}};
  L.sun_u = 0.42f, L.sun_v = 0.6f, L.sun_r = 0.045f, L.sun = {255, 190, 110}, L.glow = 0.85f, L.glow_r = 0.28f;
  L.clouds = {{0.1f, 0.5f, 0.5f, 5, 4.f, {255, 170, 110}, {90, 60, 100}, 0.95f, 21, 0.7f},
              {0.02f, 0.15f, 0.3f, 3, 8.f, {250, 180, 170}, {120, 90, 140}, 0.6f, 22, 0.1f}};
  L.horizon = 0.64f, L.sea_far = {200, 120, 100}, L.sea_near = {30, 30, 70}, L.glitter = 0.9f;
  L.ranges = {{0.645f, 0.03f, 3, {70, 50, 80}, {120, 80, 100}, 0.5f, 0.f, 23, false, 0.f, 0.642f}};
  return paint(L, w, h, wraps);
}

Image above_clouds(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {20, 60, 150}}, {0.45f, {90, 150, 220}}, {0.62f, {190, 215, 240}}};
  L.sun_u = 0.25f, L.sun_v = 0.16f, L.sun_r = 0.03f, L.sun = {255, 252, 235}, L.glow = 0.55f, L.glow_r = 0.22f;
  L.ranges = {{0.62f, 0.3f, 3, {80, 92, 124}, {200, 205, 225}, 0.35f, 0.35f, 31},
              {0.66f, 0.22f, 4, {60, 70, 100}, {180, 186, 210}, 0.15f, 0.3f, 32}};
  L.clouds = {{0.52f, 1.0f, 0.85f, 7, 6.f, {255, 255, 255}, {150, 170, 205}, 1.f, 33, 0.f, true},
              {0.1f, 0.3f, 0.25f, 4, 10.f, {255, 255, 255}, {200, 215, 235}, 0.5f, 34, 0.1f}};
  return paint(L, w, h, wraps);
}

Image storm_coast(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {40, 44, 56}}, {0.4f, {90, 96, 110}}, {0.6f, {190, 180, 160}}};
  L.sun_u = 0.7f, L.sun_v = 0.52f, L.sun_r = 0.f, L.sun = {255, 230, 180}, L.glow = 0.7f, L.glow_r = 0.2f;
  L.clouds = {{0.f, 0.5f, 1.f, 4, 3.f, {190, 186, 180}, {44, 48, 60}, 1.f, 41, 0.9f},
              {0.25f, 0.58f, 0.5f, 6, 6.f, {170, 165, 160}, {60, 62, 74}, 0.85f, 42, 0.5f}};
  L.horizon = 0.66f, L.sea_far = {120, 126, 130}, L.sea_near = {24, 34, 44}, L.glitter = 0.6f;
  L.ranges = {{0.7f, 0.18f, 3, {40, 44, 50}, {90, 90, 90}, 0.3f, 0.f, 43, true, 0.f, 0.665f},
              {0.98f, 0.22f, 5, {20, 22, 26}, {50, 50, 50}, 0.f, 0.f, 44, false, 0.03f}};
  return paint(L, w, h, wraps);
}

Image alpine_day(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {40, 100, 190}}, {0.4f, {110, 165, 225}}, {0.55f, {200, 220, 240}}};
  L.sun_u = 0.2f, L.sun_v = 0.12f, L.sun_r = 0.025f, L.glow = 0.4f, L.glow_r = 0.2f;
  L.clouds = {{0.1f, 0.36f, 0.45f, 5, 4.f, {255, 255, 255}, {150, 165, 195}, 1.f, 51, 0.7f}};
  L.ranges = {{0.46f, 0.2f, 4, {120, 130, 160}, {230, 232, 240}, 0.5f, 0.45f, 52},
              {0.53f, 0.17f, 5, {90, 100, 120}, {200, 200, 205}, 0.3f, 0.3f, 53},
              {0.6f, 0.1f, 6, {60, 90, 70}, {130, 160, 100}, 0.15f, 0.f, 54, false, 0.01f},
              {0.75f, 0.12f, 7, {40, 70, 44}, {110, 150, 80}, 0.05f, 0.f, 55, false, 0.015f}};
  return paint(L, w, h, wraps);
}

Image desert_dusk(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {60, 70, 130}}, {0.35f, {180, 120, 130}}, {0.52f, {250, 170, 110}}, {0.58f, {255, 210, 150}}};
  L.sun_u = 0.35f, L.sun_v = 0.54f, L.sun_r = 0.03f, L.sun = {255, 200, 130}, L.glow = 0.7f, L.glow_r = 0.3f;
  L.clouds = {{0.1f, 0.32f, 0.3f, 4, 9.f, {255, 180, 150}, {140, 100, 130}, 0.7f, 61, 0.1f}};
  L.ranges = {{0.57f, 0.07f, 10, {140, 80, 84}, {236, 140, 110}, 0.45f, 0.f, 62, false, 0.f, 2.f, true},
              {0.64f, 0.12f, 8, {120, 56, 46}, {240, 130, 80}, 0.16f, 0.f, 65, false, 0.f, 2.f, true},
              {0.74f, 0.07f, 7, {168, 108, 66}, {244, 186, 124}, 0.04f, 0.f, 64, false}};
  return paint(L, w, h, wraps);
}

Image green_hills(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {60, 120, 200}}, {0.45f, {150, 190, 230}}, {0.58f, {225, 230, 230}}};
  L.sun_u = 0.7f, L.sun_v = 0.2f, L.sun_r = 0.025f, L.sun = {255, 245, 220}, L.glow = 0.45f, L.glow_r = 0.25f;
  L.clouds = {{0.12f, 0.45f, 0.55f, 6, 4.f, {255, 255, 252}, {160, 170, 195}, 1.f, 71, 0.7f}};
  L.ranges = {{0.56f, 0.1f, 4, {110, 140, 150}, {170, 190, 190}, 0.55f, 0.f, 72},
              {0.6f, 0.07f, 5, {70, 120, 70}, {150, 190, 100}, 0.3f, 0.f, 73, false, 0.01f},
              {0.68f, 0.08f, 6, {50, 100, 50}, {130, 180, 80}, 0.1f, 0.f, 74, false, 0.015f}};
  return paint(L, w, h, wraps);
}

Image ocean_day(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {30, 90, 180}}, {0.4f, {100, 160, 220}}, {0.56f, {200, 222, 240}}};
  L.sun_u = 0.3f, L.sun_v = 0.15f, L.sun_r = 0.025f, L.glow = 0.45f, L.glow_r = 0.22f;
  L.clouds = {{0.15f, 0.5f, 0.55f, 6, 4.f, {255, 255, 255}, {140, 160, 195}, 1.f, 81, 0.7f}};
  L.horizon = 0.56f, L.sea_far = {110, 150, 190}, L.sea_near = {20, 60, 110}, L.glitter = 0.35f;
  return paint(L, w, h, wraps);
}

Image ocean_sunset(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {50, 50, 110}}, {0.3f, {150, 90, 120}}, {0.5f, {250, 140, 80}}, {0.56f, {255, 200, 120}}};
  L.sun_u = 0.6f, L.sun_v = 0.52f, L.sun_r = 0.04f, L.sun = {255, 180, 100}, L.glow = 0.85f, L.glow_r = 0.3f;
  L.clouds = {{0.08f, 0.45f, 0.45f, 5, 5.f, {255, 160, 110}, {90, 60, 100}, 0.95f, 91, 0.6f}};
  L.horizon = 0.56f, L.sea_far = {210, 120, 90}, L.sea_near = {30, 30, 70}, L.glitter = 0.9f;
  return paint(L, w, h, wraps);
}

Image ocean_islands(int w, int h, bool wraps) {
  Look L;
  L.sky = {{0.f, {60, 110, 180}}, {0.42f, {140, 180, 215}}, {0.56f, {230, 220, 205}}};
  L.sun_u = 0.8f, L.sun_v = 0.32f, L.sun_r = 0.028f, L.sun = {255, 235, 200}, L.glow = 0.55f, L.glow_r = 0.25f;
  L.clouds = {{0.05f, 0.25f, 0.3f, 4, 10.f, {255, 250, 245}, {170, 180, 200}, 0.7f, 101, 0.1f},
              {0.3f, 0.52f, 0.5f, 7, 5.f, {255, 250, 240}, {150, 160, 185}, 1.f, 102, 0.7f}};
  L.horizon = 0.56f, L.sea_far = {120, 160, 185}, L.sea_near = {20, 70, 100}, L.glitter = 0.5f;
  L.ranges = {{0.565f, 0.06f, 5, {90, 110, 120}, {150, 170, 160}, 0.5f, 0.f, 103, true, 0.f, 0.561f}};
  return paint(L, w, h, wraps);
}

}  // namespace

std::vector<Scene> scenes() {
  const int W = 1600, H = 1200;
  return {
      {"titles", "dawn.jpg", W, H, false, dawn_mountains},
      {"titles", "sunset.jpg", W, H, false, sunset_sea},
      {"titles", "above_clouds.jpg", W, H, false, above_clouds},
      {"titles", "storm.jpg", W, H, false, storm_coast},
      {"titles", "alpine.jpg", W, H, false, alpine_day},
      {"bg", "l_mountains.jpg", W, H, true, alpine_day},
      {"bg", "l_desert.jpg", W, H, true, desert_dusk},
      {"bg", "l_hills.jpg", W, H, true, green_hills},
      {"bg", "s_ocean.jpg", W, H, true, ocean_day},
      {"bg", "s_sunset.jpg", W, H, true, ocean_sunset},
      {"bg", "s_islands.jpg", W, H, true, ocean_islands},
  };
}

}  // namespace pictures

bool make_pictures(const Context& ctx) {
  for (const char* folder : {"titles", "bg"}) mkdir((ctx.out + "/" + folder).c_str(), 0755);
  // The next picture is painted while the last one is being saved.
  std::vector<pictures::Scene> all = pictures::scenes();
  auto render = [](const pictures::Scene& s) { return std::async(std::launch::async, s.render, s.w, s.h, s.wraps); };
  std::future<Image> next = render(all[0]);
  bool ok = true;
  for (size_t i = 0; i < all.size(); i++) {
    Image img = next.get();
    if (i + 1 < all.size()) next = render(all[i + 1]);
    std::string path = ctx.out + "/" + all[i].folder + "/" + all[i].name;
    if (!pictures::save_jpeg(img, path, 90)) {
      std::fprintf(stderr, "kestrum_gen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace gen
