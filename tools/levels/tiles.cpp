// Cuts a level's spans into 32 x 32 tiles, finds the distinct ones and draws each onto a sheet.
// A tile is drawn from what it holds (material, the ground's top and bottom lines across it, the
// sides where it meets air), so neighbours agree at every seam; magenta is air.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "levels/levels.h"
#include "raster/noise.h"

namespace gen::levels {
namespace {

constexpr int NONE_TOP = -128;  // no top line near: the tile lies deep inside the ground
constexpr int NONE_BOT = 127;   // no bottom line near
constexpr int BAND = 30;        // how far below its top line a tile still shows the surface
constexpr int UNDER = 12;       // how far above its bottom line a tile still shows the underside
constexpr int STRATA_ROWS = 2;  // red rock's beds repeat every this many tile rows, not every tile

struct Key {
  int mat = 0, far = 0;
  int ta = NONE_TOP, tb = NONE_TOP, ba = NONE_BOT, bb = NONE_BOT;
  int wall_l = 0, wall_r = 0;  // 4-bit masks: which 8-pixel bands of the side face open air
  int variant = 0;
  int band = 0;  // red rock: the tile row within the repeat of its beds
  int wet = 0;  // rows of the tile above the water line when the line crosses the tile's bottom
  int stamp = -1, stamp_var = 0, stamp_foot = 0, piece_x = 0, piece_y = 0;
  // Labels of the left and right edges of a tile deep inside the ground (0 elsewhere): the
  // texture along an edge follows its label, the inside the pair, so a row of such tiles joins
  // without seams yet does not repeat every 32 pixels.
  int edge_l = 0, edge_r = 0, edge_t = 0, edge_b = 0;
  // Backdrop: the band of the far rock's tone by height (0 none), and the ridge standing behind
  // this one where its top line crosses the tile (back: its depth + 1, 0 none; its material and
  // top line, NONE_TOP when that lies well above the tile).
  int tone = 0, back = 0, back_mat = 0, bta = NONE_TOP, btb = NONE_TOP;
  auto tie() const {
    return std::array<int, 25>{mat,   far,       ta,         tb,      ba,      bb,  wall_l, wall_r, variant, stamp,
                               stamp_var, stamp_foot, piece_x, piece_y, wet, band, edge_l, edge_r, edge_t, edge_b,
                               tone,  back,      back_mat,   bta,     btb};
  }
  bool operator<(const Key& o) const { return tie() < o.tie(); }
  bool has_ground() const { return mat >= 0; }
};

constexpr int EDGE_LABELS = 3;

// The inside of a tile whose edges carry labels: 0 for a tile with unlabelled edges.
uint32_t inner_id(const Key& k) {
  if (!k.edge_l && !k.edge_r && !k.edge_t && !k.edge_b) return 0;
  return uint32_t(1 + ((k.edge_l * EDGE_LABELS + k.edge_r) * EDGE_LABELS + k.edge_t) * EDGE_LABELS + k.edge_b);
}

// Value noise over one tile, `cells` lattice cells across. The lattice along each edge comes
// from that edge's label, the rest from the tile's own id, the corners from neither: neighbours
// agree at every seam.
float edge_noise(float x, float y, uint32_t seed, int cells, const Key& k, int cells_y = 0) {
  if (!cells_y) cells_y = cells;
  float gx = x * cells / 32.f, gy = y * cells_y / 32.f;
  int x0 = std::clamp(int(std::floor(gx)), 0, cells - 1), y0 = std::clamp(int(std::floor(gy)), 0, cells_y - 1);
  float tx = std::clamp(gx - float(x0), 0.f, 1.f), ty = std::clamp(gy - float(y0), 0.f, 1.f);
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  uint32_t inner = inner_id(k);
  auto lat = [&](int i, int j) {
    if ((i == 0 || i == cells) && (j == 0 || j == cells_y)) return lattice(0, 0, seed);
    if (j == 0) return lattice(i, k.edge_t, seed + 3000);
    if (j == cells_y) return lattice(i, k.edge_b, seed + 3000);
    if (i == 0) return lattice(k.edge_l, j, seed + 1000);
    if (i == cells) return lattice(k.edge_r, j, seed + 1000);
    return lattice(i, j, seed + 2000 + inner * 7919);
  };
  float a = lat(x0, y0), b = lat(x0 + 1, y0), c = lat(x0, y0 + 1), d = lat(x0 + 1, y0 + 1);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

bool solid_at(const std::vector<Span>& col, int y, bool right_edge) {
  for (const Span& s : col) {
    int t = right_edge ? s.top_b : s.top_a, b = right_edge ? s.bot_b : s.bot_a;
    if (y >= t && y <= b) return true;
  }
  return false;
}

// The band of far rock's tone in tile row r: 1 + 2 * band, + 1 in the row that blends from the
// band above.
int tone_band(const std::vector<FarTone>& tones, int r) {
  if (tones.empty()) return 0;
  int band = 0;
  bool blend = false;
  for (size_t i = 0; i < tones.size(); i++)
    if (r >= tones[i].row) band = int(i), blend = i > 0 && r == tones[i].row;
  return 1 + 2 * band + blend;
}

// Whether a span reaches into the tile row from y0: not wholly below it (blades reach 3 up)
// nor wholly above it (drips reach 5 down).
bool covers(const Span& s, int y0) {
  bool has_top = s.top_a != ABOVE, has_bot = s.bot_a != BELOW;
  if (has_top && std::min(s.top_a, s.top_b) - y0 >= TILE + 4) return false;
  if (has_bot && std::max(s.bot_a, s.bot_b) - y0 < -6) return false;
  return true;
}

// The ground part of the key of tile (c, r) of one layer; mat -1 when the tile is empty.
Key ground_key(const std::vector<std::vector<Span>>& cols, int c, int r, bool far, int water_y,
               const std::vector<FarTone>& tones) {
  Key k;
  k.mat = -1;
  int y0 = r * TILE;
  const std::vector<Span>& col = cols[c];
  // The span that fills most of the tile; one only near it still gives blades or drips. On the
  // backdrop, the nearest ridge that reaches into the tile, and the next one behind it.
  const Span* best = nullptr;
  const Span* behind = nullptr;
  float best_cover = -1e9f;
  if (far) {
    std::vector<const Span*> ridges;
    for (const Span& s : col)
      if (covers(s, y0)) ridges.push_back(&s);
    std::stable_sort(ridges.begin(), ridges.end(), [](const Span* a, const Span* b) { return a->depth < b->depth; });
    if (!ridges.empty()) best = ridges[0], best_cover = 1;
    if (ridges.size() > 1) behind = ridges[1];
  }
  for (const Span& s : col) {
    if (far || !covers(s, y0)) continue;
    bool has_top = s.top_a != ABOVE, has_bot = s.bot_a != BELOW;
    int ta = s.top_a - y0, tb = s.top_b - y0, ba = s.bot_a - y0, bb = s.bot_b - y0;
    float top = has_top ? (ta + tb) * 0.5f : -1e6f, bot = has_bot ? (ba + bb) * 0.5f : 1e6f;
    float cover = std::min(bot, float(TILE)) - std::max(top, 0.f);
    if (cover > best_cover) best_cover = cover, best = &s;
  }
  if (best) {
    const Span& s = *best;
    bool has_top = s.top_a != ABOVE, has_bot = s.bot_a != BELOW;
    int ta = s.top_a - y0, tb = s.top_b - y0, ba = s.bot_a - y0, bb = s.bot_b - y0;
    k.mat = s.mat;
    k.far = far ? 1 + s.depth : 0;
    if (has_top && std::max(ta, tb) > -BAND) k.ta = ta, k.tb = tb;
    if (has_bot && std::min(ba, bb) < TILE + UNDER) k.ba = ba, k.bb = bb;
    // The ridge behind shows where this one's top line leaves air in the tile, and rises above it.
    if (behind && has_top && std::max(ta, tb) > 0) {
      const Span& h = *behind;
      int hta = h.top_a - y0, htb = h.top_b - y0;
      if (h.top_a == ABOVE || hta < ta || htb < tb) {
        k.back = 1 + h.depth, k.back_mat = h.mat;
        if (h.top_a != ABOVE && std::max(hta, htb) > -BAND) k.bta = hta, k.btb = htb;
      }
    }
  }
  if (k.mat < 0) return k;
  if (far && (k.mat <= SNOW || k.mat == REDROCK)) k.tone = tone_band(tones, r);
  if (!far && water_y > y0 && water_y <= y0 + TILE && k.mat <= CONCRETE) k.wet = water_y - y0;
  // Sides that face air, in four bands of 8 rows; the map's edge counts as ground.
  for (int g = 0; g < 4; g++) {
    int y = y0 + 8 * g + 4;
    bool mine_l = solid_at(col, y, false), mine_r = solid_at(col, y, true);
    if (c > 0 && mine_l && !solid_at(cols[c - 1], y, true)) k.wall_l |= 1 << g;
    if (c + 1 < int(cols.size()) && mine_r && !solid_at(cols[c + 1], y, false)) k.wall_r |= 1 << g;
  }
  bool plain = k.ta == NONE_TOP && k.ba == NONE_BOT && !k.wall_l && !k.wall_r;
  if (plain || k.mat >= BRICK) k.variant = int(hash3(uint32_t(c), uint32_t(r), 77) % 4);
  // (far off, in bands of tone, its beds repeat every row: fewer tiles, and they are faint)
  if (k.mat == REDROCK && !(far && k.tone)) k.band = r % STRATA_ROWS;
  return k;
}

float line_at(int a, int b, float fx) { return a + (b - a) * fx / TILE; }

// How the backdrop layer is set off from the ground in front: the level's haze over it, more of
// it on each ridge further back; the far rock's tones by height.
struct Look {
  Rgb fill, haze;
  float haze_amount;
  const std::vector<FarTone>* tones;
};

Rgb haze(Rgb c, const Look& look, int far) {
  float clear = (1.f - look.haze_amount) * std::pow(0.78f, float(std::max(far - 1, 0)));
  return mix(c, look.haze, 1.f - clear);
}

// The far rock's tone at row fy of a tile of tone band `band`; in a row that blends from the
// band above, the change wanders up and down by `wave` (0 to 1) instead of running level.
FarTone tone_at(const Look& look, int band, float fy, float wave = 0.5f) {
  const std::vector<FarTone>& t = *look.tones;
  int i = (band - 1) / 2;
  if ((band - 1) % 2 == 0 || i == 0) return t[size_t(i)];
  float f = std::clamp((fy - 16.f + 12.f * (wave - 0.5f)) / 20.f + 0.5f, 0.f, 1.f);
  f = f * f * (3 - 2 * f);
  const FarTone &a = t[size_t(i - 1)], &b = t[size_t(i)];
  return FarTone{0, mix(a.rock, b.rock, f), a.snow + (b.snow - a.snow) * f, a.forest + (b.forest - a.forest) * f};
}

bool ground_pixel_one(const Key& k, int x, int y, const Look& look, Rgb& out);

// One pixel of a ground tile: false for air. On the backdrop, what the nearer ridge leaves open
// shows the ridge behind it.
bool ground_pixel(const Key& k, int x, int y, const Look& look, Rgb& out) {
  if (ground_pixel_one(k, x, y, look, out)) return true;
  if (!k.back) return false;
  Key b;
  b.mat = k.back_mat, b.far = k.back, b.ta = k.bta, b.tb = k.btb, b.tone = k.tone;
  return ground_pixel_one(b, x, y, look, out);
}

bool ground_pixel_one(const Key& k, int x, int y, const Look& look, Rgb& out) {
  Rgb fill_tone = look.fill;
  float fx = x + 0.5f, fy = y + 0.5f;
  bool top = k.ta != NONE_TOP, bot = k.ba != NONE_BOT;
  float d = top ? fy - line_at(k.ta, k.tb, fx) : 1000.f;  // depth below the top line
  float e = bot ? line_at(k.ba, k.bb, fx) - fy : 1000.f;  // height above the bottom line
  uint32_t seed = uint32_t(k.mat * 7919 + 13);
  bool building = k.mat >= BRICK;

  // Blades of grass above the top line, drips under an overhang.
  if (d < 0) {
    if (k.mat != GRASS || e < 0) return false;
    int blade = int(hash3(uint32_t(x), seed, 5) % 7) - 3;
    if (blade <= 0 || -d > blade) return false;
    out = Rgb{92, 168, 58} * (0.85f + 0.3f * float(hash3(uint32_t(x), 9, seed) % 100) / 100.f);
    if (k.far) out = haze(out, look, k.far);
    return true;
  }
  if (e < 0) {
    if (k.mat != ROCK && k.mat != REDROCK) return false;
    int drip = int(hash3(uint32_t(x), seed, 11) % 9) - 4;
    if (drip <= 0 || -e > drip * (1.f - std::fabs(fx - 16.f) / 40.f)) return false;
  }

  // Ragged faces where a side meets air.
  int band = std::clamp(y / 8, 0, 3);
  bool face_l = k.wall_l >> band & 1, face_r = k.wall_r >> band & 1;
  if (!building) {
    float rag = 1.5f + 2.5f * tile_noise(3.f, fy, seed + 1, 8);
    if (face_l && fx < rag) return false;
    if (face_r && TILE - fx < rag) return false;
  }

  float n = tile_noise(fx, fy, seed, 4), m = tile_noise(fx, fy, seed + 2, 16);
  float slope = top ? float(k.tb - k.ta) / TILE : 0.f;
  // A steep flank of rock is broken, not ruled: its edge wanders by a few pixels, back to the
  // straight line at the tile's sides so the next column still meets it. Far ridges at 45
  // degrees too, or their flanks rule straight lines across the sky.
  if (top && (k.mat == REDROCK || k.mat == ROCK) && std::fabs(slope) > (k.far ? 0.9f : 1.2f)) {
    float rough = (tile_noise(fx, 0.5f, seed + 11, 8) - 0.45f) * std::min(std::fabs(slope), 5.f) * 4.f;
    float dd = d - rough * std::sin(3.14159265f * fx / TILE);
    if (dd < 0) return false;
  }
  Rgb c;
  // Every natural ground shares one deep fill, so columns of different surface join unseen;
  // a surface fades into it within the band below its top line.
  uint32_t fill_seed = 4242;
  auto deep_fill = [&]() {
    float n1 = edge_noise(fx, fy, fill_seed, 2, k), n2 = edge_noise(fx, fy, fill_seed + 1, 4, k);
    float n3 = edge_noise(fx, fy, fill_seed + 2, 8, k), n4 = edge_noise(fx, fy, fill_seed + 3, 16, k);
    if (k.far) {
      // A far mountain face: grey rock lit and shaded in patches, gullies streaking down it,
      // broken ledges of tilted beds with a lit lip; the haze laid over it later mutes it. The
      // beds rise half a tile across a tile, so they run on across the seams.
      FarTone ft = k.tone ? tone_at(look, k.tone, fy, edge_noise(fx, fy, fill_seed + 16, 4, k)) : FarTone{0, mix(Rgb{134, 132, 128}, fill_tone, 0.2f)};
      Rgb rock = ft.rock * (0.76f + 0.34f * n2 + 0.1f * n3 + 0.05f * n4);
      float gully = edge_noise(fx, fy, fill_seed + 8, 8, k, 2);
      if (gully > 0.58f) rock = rock * (1.f - (k.tone ? 0.7f : 1.1f) * (gully - 0.58f));
      float ledge = std::fmod(fy + 0.5f * fx + 4.5f * (edge_noise(fx, fy, fill_seed + 9, 4, k) - 0.5f) + 64.f, 16.f);
      bool lip = false;
      if (edge_noise(fx, fy, fill_seed + 10, 4, k) > 0.45f) {
        // (fainter on rock in bands of tone, whose few insides would show the ledges' pattern)
        if (ledge < 1.3f) rock = rock * (k.tone ? 1.07f : 1.15f), lip = true;
        else if (ledge < 2.8f) rock = rock * (k.tone ? 0.9f : 0.8f);
      }
      // High up, snow covers the rock but for streaks down the gullies; lower, only the gullies
      // hold it.
      if (ft.snow > 0.f) {
        float s = 0.75f * gully + 0.25f * n4 - (lip ? 0.08f : 0.f);
        bool snow = ft.snow > 0.5f ? s < 0.85f * ft.snow : s > 1.f - 0.6f * ft.snow;
        if (snow) rock = Rgb{232, 236, 246} * (0.9f + 0.08f * n3 - 0.1f * std::max(gully - 0.5f, 0.f));
      }
      // Low down, forest in dark clumps, crowns lit from the upper left, on the nearest ridge.
      if (ft.forest > 0.f && k.far == 1) {
        float f = 0.55f * edge_noise(fx, fy, fill_seed + 13, 8, k) + 0.45f * edge_noise(fx, fy, fill_seed + 15, 16, k);
        if (f < ft.forest) {
          float crown = edge_noise(fx, fy, fill_seed + 14, 16, k);
          float lit = edge_noise(fx + 1.f, fy + 1.f, fill_seed + 14, 16, k) - crown;  // brighter toward the upper left
          rock = Rgb{58, 76, 52} * (0.78f + 0.3f * crown + 1.6f * lit);
          if (ft.forest - f < 0.04f) rock = rock * 0.8f;  // the clump's shaded edge
        }
      }
      return rock;
    }
    // Soil mottled on several scales, in beds laid down in it that wander by the edges'
    // labels (no bed ends near a tile's top or bottom, where the tile above may have moved its
    // beds otherwise), and stones.
    Rgb c = fill_tone * (0.84f + 0.18f * n1 + 0.1f * n2 + 0.06f * n3);
    {
      static const float lift[EDGE_LABELS] = {0.f, 2.f, -2.f};
      float t = fx / TILE;
      t = t * t * (3 - 2 * t);
      float Y = fy + lift[k.edge_l] + (lift[k.edge_r] - lift[k.edge_l]) * t + 3.f * (edge_noise(fx, fy, fill_seed + 5, 4, k) - 0.5f);
      // each bed thins out and comes back along its run
      float f = std::clamp((edge_noise(fx, fy, fill_seed + 11, 4, k) - 0.35f) * 4.f, 0.f, 1.f);
      if (Y > 7.f && Y < 13.f) c = c * (1.f - 0.08f * f);
      else if (Y > 19.f && Y < 23.f) c = c * (1.f + 0.06f * f);
      else if (Y >= 13.f && Y < 14.f) c = c * (1.f - 0.14f * f);
    }
    uint32_t h = hash3(uint32_t(x), uint32_t(y), fill_seed + 7);  // grit
    if (h % 13 == 0) c = c * 0.84f;
    else if (h % 17 == 0) c = c * 1.12f;
    else if (n4 > 0.72f) c = c * 0.95f;
    // Stones of a few sizes, a set of their own in each inside, kept within the tile so
    // neighbours still meet; lit from the upper left, each throws a little shadow below it.
    uint32_t inner = inner_id(k);
    int stones = inner ? 1 + int(hash3(inner, 1, fill_seed) % 4) : int(k.variant % 3);
    for (int p = 0; p < stones; p++) {
      uint32_t hp = hash3(uint32_t(p), inner * 16 + uint32_t(k.variant), fill_seed);
      float rr = 1.3f + float((hp >> 16) % 40) / 10.f;
      float px = rr + 2.f + float(hp % 100) / 100.f * (TILE - 2 * rr - 4.f);
      float py = rr + 2.f + float((hp >> 8) % 100) / 100.f * (TILE - 2 * rr - 4.f);
      float dx = fx - px, dy = (fy - py) * 1.3f;
      float q = 0.6f * (dx * dx + dy * dy) + 0.4f * std::max(dx * dx, dy * dy) * 1.6f;  // a little angular
      Rgb stone_col = mix(fill_tone * 1.08f, Rgb{146, 142, 134}, 0.35f + 0.1f * float(hp % 3));
      if (q < rr * rr) c = stone_col * (1.05f - 0.12f * (dx + dy) / rr + 0.05f * n4);
      else if (dy > 0 && dx > -rr && q < (rr + 1.2f) * (rr + 1.2f)) c = c * 0.84f;
    }
    return c;
  };
  auto into_fill = [&](Rgb surface, float depth, float from) {
    return mix(surface, deep_fill(), std::clamp((depth - from) / (BAND - from), 0.f, 1.f));
  };
  auto earth = [&](float depth) {
    Rgb soil = Rgb{112, 80, 52} * (0.86f + 0.22f * n + 0.1f * m);
    return into_fill(soil, depth, 10.f);
  };
  auto stone = [&](Rgb base) {
    float crack = std::fabs(tile_noise(fx, fy, seed + 3, 4) - 0.5f);
    Rgb s = base * (0.8f + 0.3f * n + 0.12f * m);
    if (crack < 0.03f) s = s * 0.72f;
    return s;
  };
  // Packed gravel under built ground: pebbles of a few greys, two pixels each.
  auto gravel = [&]() {
    uint32_t h = hash3(uint32_t(x / 2), uint32_t(y / 2), seed + 3);
    Rgb g = Rgb{124, 116, 104} * (0.78f + 0.08f * float(h % 5));
    if ((x + y) % 2 == 0 && h % 3 == 0) g = g * 0.85f;
    return g;
  };
  bool natural = k.mat != REDROCK && !building;
  if (natural && d >= BAND && !face_l && !face_r && e >= 8.f) {
    out = deep_fill();
    if (k.far) out = haze(out, look, k.far);
    return true;
  }
  switch (k.mat) {
    case GRASS: {
      float edge = 5.f + 3.f * tile_noise(fx, 1.f, seed + 4, 8);
      if (d < 1.5f) c = Rgb{150, 206, 92};
      else if (d < edge) c = Rgb{78, 148, 50} * (0.85f + 0.3f * m);
      else if (d < edge + 3.f) c = mix(Rgb{58, 96, 38}, Rgb{92, 66, 42}, (d - edge) / 3.f);
      else c = earth(d);
      break;
    }
    case SAND: {
      float ripple = 0.5f + 0.5f * std::sin((fx * 0.4f + fy * 1.3f) + 6.f * n);
      if (d < 1.5f) c = Rgb{246, 228, 170};
      else if (d < 18.f) c = mix(Rgb{228, 198, 132}, Rgb{206, 170, 112}, d / 18.f) * (0.92f + 0.08f * ripple + 0.06f * m);
      else c = into_fill(Rgb{196, 158, 104} * (0.92f + 0.1f * m), d, 18.f);
      // grains and the odd pebble, and faint layers laid down parallel to the surface
      if (d >= 1.5f) {
        uint32_t h = hash3(uint32_t(x), uint32_t(y), seed + 4);
        if (h % 29 == 0) c = c * 0.82f;
        else if (h % 31 == 0) c = c * 1.08f;
        if (hash3(uint32_t(x / 2), uint32_t(y / 2), seed + 5) % 53 == 0) c = Rgb{150, 126, 98} * (0.9f + 0.2f * n);
        if (d > 4.f && d < BAND) c = c * (0.98f + 0.03f * std::sin(d * 1.3f + 2.f * m));
      }
      break;
    }
    case ROCK:
      c = into_fill(stone(k.far && k.tone ? tone_at(look, k.tone, fy).rock * 0.93f : Rgb{124, 122, 118}), d, 14.f);
      if (d < 2.f) c = mix(c, Rgb{186, 184, 176}, 0.6f);
      break;
    case SNOW: {
      float edge = 9.f + 3.f * tile_noise(fx, 2.f, seed + 5, 8);
      if (d < 1.5f) c = Rgb{250, 252, 255};
      else if (d < edge) c = mix(Rgb{236, 242, 252}, Rgb{196, 210, 232}, d / edge) * (0.97f + 0.05f * m);
      else c = into_fill(stone(k.far && k.tone ? tone_at(look, k.tone, fy).rock * 0.93f : Rgb{118, 118, 122}), d, 14.f);
      break;
    }
    case REDROCK: {
      // Sandstone in beds over two tile rows, thick and thin, pale and deep red; the bedding
      // planes wave a little and pinch and swell, the thin beds are weathered back into shade,
      // the thick ones show slanting laminae; joints split the plain rock, varnish streaks run
      // down the cliffs. Deep inside, the beds rise or sink by the labels of the tile's edges,
      // so they wander instead of lining up tile after tile; no bedding plane lies near the
      // top or bottom of a tile, where the tile above may have moved its beds otherwise.
      constexpr float PERIOD = STRATA_ROWS * TILE;
      struct Bed {
        float top;
        Rgb col;
        bool thin;
      };
      static const Bed beds[] = {{5, {212, 146, 100}, false},  {14, {190, 102, 64}, false}, {22, {148, 70, 48}, true},
                                 {26, {200, 118, 74}, false},  {38, {228, 178, 128}, true}, {42, {168, 86, 56}, false},
                                 {51, {206, 130, 82}, false},  {58, {152, 78, 54}, false}};
      constexpr int BEDS = int(sizeof beds / sizeof beds[0]);
      static const float lift[EDGE_LABELS] = {0.f, 2.5f, -2.5f};
      float t = fx / TILE;
      t = t * t * (3 - 2 * t);
      float shift = lift[k.edge_l] + (lift[k.edge_r] - lift[k.edge_l]) * t;
      float wave = 2.2f * (tile_noise(fx, fy, seed + 6, 2) - 0.5f) + 1.f * (tile_noise(fx, fy, seed + 7, 8) - 0.5f) +
                   1.6f * (edge_noise(fx, fy, seed + 20, 4, k) - 0.5f);
      float Y = std::fmod(k.band * TILE + fy + wave + shift + PERIOD, PERIOD);
      int bi = BEDS - 1;
      for (int i = 0; i < BEDS; i++)
        if (Y >= beds[i].top) bi = i;
      float top_y = beds[bi].top > Y ? beds[bi].top - PERIOD : beds[bi].top;
      float into = Y - top_y;
      // The beds differ in tone, not in kind: near the rock's mean colour, fainter far off.
      float tone = edge_noise(fx, fy, seed + 21, 2, k);
      c = mix(Rgb{190, 110, 70}, beds[bi].col, k.far ? 0.42f : 0.6f) * (0.91f + 0.08f * m + 0.05f * n + 0.06f * tone);
      if (k.far) {
        // far off, the cliff's broad light and shade and dark streaks down it tell more than the beds
        c = c * (0.88f + 0.2f * tile_noise(fx, fy, seed + 12, 2) + 0.1f * tone);
        float streak = edge_noise(fx, 16.f + 0.3f * fy, seed + 22, 8, k);
        if (streak > 0.62f) c = c * (1.f - 0.5f * (streak - 0.62f));
      }
      if (k.far && k.tone) c = mix(c, tone_at(look, k.tone, fy).rock, 0.5f);  // lighter or darker with height
      if (beds[bi].thin) c = c * (k.far ? 0.95f : 0.93f);
      else if (!k.far) c = c * (0.97f + 0.035f * std::sin(fx * 0.6f + Y * 1.8f + 3.f * n));
      if (into < 1.f) c = c * (k.far ? 0.92f : 0.86f);  // the bedding plane, in shadow
      else if (into < 2.f && !beds[bi].thin) c = c * (k.far ? 1.02f : 1.04f);
      uint32_t h = hash3(uint32_t(x), uint32_t(y), seed + uint32_t(k.band));
      if (h % 19 == 0) c = c * 0.9f;
      else if (h % 23 == 0) c = c * 1.07f;
      // Joints inside the rock, each through a bed or two, kept inside the tile so neighbours
      // still meet: where and how many by the tile's inside.
      uint32_t inner = inner_id(k);
      int joints = inner ? int(hash3(inner, uint32_t(k.band), seed) % 3) : k.variant ? 1 : 0;
      for (int j = 0; j < joints && !beds[bi].thin; j++) {
        uint32_t hj = hash3(uint32_t(j), inner * 8 + uint32_t(k.variant) + uint32_t(k.band) * 64, seed + 30);
        if (inner && hash3(uint32_t(bi), hj, 3) % 2) continue;  // not through every bed
        float jx = 4.f + float(hj % 24) + 1.5f * std::sin(fy * 0.4f + float(hj % 7));
        float jd = fx - jx;
        if (fy > 3.f && fy < 29.f && into > 1.f) {
          if (std::fabs(jd) < (k.far ? 0.5f : 0.6f)) c = c * (k.far ? 0.86f : 0.66f);
          else if (jd > 0.f && jd < 1.6f) c = c * (k.far ? 1.03f : 1.08f);
        }
      }
      if (face_l || face_r) {  // desert varnish: dark streaks down the face
        float dist = face_l ? fx : TILE - fx;
        float streak = value_noise(fx * 0.42f, 0.5f, seed + 9) * (0.7f + 0.3f * tile_noise(fx, fy, seed + 10, 4));
        if (dist < 11.f && streak > 0.5f) c = c * (1.f - 0.5f * (streak - 0.5f) * (1.f - dist / 11.f));
      }
      if (d < 2.f) c = mix(c, Rgb{238, 176, 118}, 0.6f);
      else if (d < 5.f) c = c * 1.06f;  // the hard cap of the rim
      else if (d < 7.f) c = c * 0.9f;
      break;
    }
    case CONCRETE:
      // A poured apron: a worn edge, slabs with a joint every 16 pixels, aggregate and stains,
      // the slab's shaded underside, a bed of gravel, then the earth.
      if (d < 1.5f) c = Rgb{216, 214, 206};
      else if (d < 12.f) {
        c = Rgb{180, 178, 172} * (0.95f + 0.07f * n + 0.04f * m);
        if (x % 16 == 0) c = Rgb{116, 114, 110};
        else if (x % 16 == 1) c = c * 1.05f;
        if (hash3(uint32_t(x), uint32_t(y), seed + 2) % 11 == 0) c = c * 0.9f;
        float stain = tile_noise(fx, fy, seed + 8, 4);
        if (stain > 0.68f) c = c * (1.f - (stain - 0.68f) * 0.6f);
        if (d > 9.f) c = c * 0.88f;
      } else if (d < 13.f) c = Rgb{84, 80, 74};
      else if (d < 21.f) c = gravel();
      else c = earth(d);
      break;
    case ASPHALT:
      // A kerb line, dark asphalt speckled with its stone, a seal, gravel, earth.
      if (d < 2.f) c = Rgb{150, 148, 144} * (x % 16 == 0 ? 0.8f : 1.f);
      else if (d < 9.f) {
        c = Rgb{60, 60, 66} * (0.9f + 0.15f * m);
        uint32_t h = hash3(uint32_t(x), uint32_t(y), seed + 2);
        if (h % 7 == 0) c = c * 1.4f;
        else if (h % 11 == 0) c = c * 0.75f;
      } else if (d < 10.f) c = Rgb{38, 38, 42};
      else if (d < 17.f) c = gravel();
      else c = earth(d + 6.f);
      break;
    default: {  // building fronts
      Rgb wall = k.mat == BRICK ? Rgb{150, 76, 56} : k.mat == OFFICE ? Rgb{184, 182, 186} : Rgb{70, 108, 142};
      if (k.mat == BRICK) {
        int row = y / 4, off = (row & 1) * 4;
        if (y % 4 == 3 || (x + off) % 8 == 7) wall = Rgb{168, 160, 150};
        wall = wall * (0.9f + 0.2f * n);
      } else if (k.mat == GLASS) {
        wall = mix(Rgb{60, 96, 132}, Rgb{120, 170, 200}, fy / TILE) ;
        if (x % 8 == 0 || y % 16 == 0) wall = Rgb{40, 50, 60};
      }
      c = wall;
      bool window = k.mat == OFFICE ? (y >= 8 && y < 22 && x >= 2 && x < 30)
                                    : k.mat == BRICK ? ((x >= 5 && x < 13) || (x >= 19 && x < 27)) && y >= 8 && y < 22
                                                     : false;
      if (window) {
        int pane = (x < 16 ? 0 : 1) + (k.variant << 1);
        bool lit = hash3(uint32_t(pane), uint32_t(k.mat), 3) % 3 == 0;
        c = lit ? Rgb{250, 222, 150} : mix(Rgb{34, 46, 70}, Rgb{90, 120, 150}, (30.f - fy) / 30.f);
        if (k.mat == OFFICE && x % 7 == 0) c = Rgb{60, 62, 66};
      }
      if (d < 3.f) c = Rgb{200, 198, 194};       // parapet
      else if (d < 5.f) c = Rgb{70, 68, 66};
      if (face_l && fx < 3.f) c = c * 1.18f;
      if (face_r && TILE - fx < 3.f) c = c * 0.65f;
      break;
    }
  }
  // Light from the upper left: slopes that face it, faces that face it; shade under overhangs.
  if (!building) {
    // (clamped: a cliff-steep flank is a shaded or lit face, not black or white)
    if (d < BAND) c = c * (1.f - 0.28f * std::clamp(slope, -0.8f, 1.2f) * std::clamp(1.f - d / BAND, 0.f, 1.f));
    if (face_l && fx < 6.f) c = c * (1.12f - 0.02f * fx);
    if (face_r && TILE - fx < 6.f) c = c * (0.7f + 0.05f * (TILE - fx));
    if (e < 6.f) c = c * (0.55f + 0.075f * std::max(e, 0.f));
  }
  // At the water line: wet ground and a rim of foam where the surface meets the sea.
  if (k.wet && fy > k.wet - 12.f) {
    c = c * 0.78f;
    if (d < 5.f && fy > k.wet - 5.f) c = mix(c, Rgb{236, 244, 248}, 0.8f);
  }
  if (k.far) c = haze(c, look, k.far);
  out = c;
  return true;
}

// Tiles wholly inside natural ground. Every natural ground but red rock shares one deep
// texture, so those are made one kind: fewer tiles.
bool deep_inside(const Key& k) {
  return k.mat >= 0 && k.mat < BRICK && k.ta == NONE_TOP && k.ba == NONE_BOT && !k.wall_l && !k.wall_r && !k.wet &&
         !k.back;
}

// Labels the edges between tiles deep inside one kind of ground. The soil and the far rock get
// two labels on each of their four edges; red rock, whose beds hide the rows, three on its
// sides (`rock_labels`, fewer when the sheet runs short of room).
void label_edges(std::vector<Key>& keys, int w, int h, uint32_t seed, int rock_labels) {
  for (Key& k : keys) {
    k.edge_l = k.edge_r = k.edge_t = k.edge_b = 0;
    if (deep_inside(k)) {
      k.variant = 0;
      if (k.mat != REDROCK) k.mat = GRASS;
    }
  }
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++) {
      Key& b = keys[size_t(r) * w + c];
      // (a tile behind a decoration keeps plain edges: fewer tiles, and what shows of it is little)
      if (!deep_inside(b) || b.stamp >= 0) continue;
      bool rock = b.mat == REDROCK;
      // Far rock in bands of tone has a set of insides per band: when room runs short, its
      // rows join on one plain edge, then its columns too.
      bool toned = b.far && b.tone;
      uint32_t across = rock ? uint32_t(rock_labels) : toned && rock_labels < 2 ? 1u : 2u;
      uint32_t down = toned && rock_labels < 3 ? 1u : 2u;
      if (c > 0) {
        Key& a = keys[size_t(r) * w + c - 1];
        if (deep_inside(a) && a.stamp < 0 && a.mat == b.mat)
          a.edge_r = b.edge_l = int(hash3(uint32_t(c), uint32_t(r), seed * 31 + 5) % across);
      }
      if (r > 0 && !rock) {
        Key& a = keys[size_t(r - 1) * w + c];
        if (deep_inside(a) && a.stamp < 0 && a.mat == b.mat) a.edge_b = b.edge_t = int(hash3(uint32_t(c), uint32_t(r), seed * 31 + 6) % down);
      }
    }
}

int distinct_tiles(const std::vector<Key>& keys) {
  std::set<Key> seen;
  for (const Key& k : keys)
    if (k.has_ground() || k.stamp >= 0) seen.insert(k);
  return int(seen.size());
}

void draw_tile(Image& sheet, int index, const Key& k, const Look& look, const std::vector<Image>& stamp_pictures,
               const std::map<std::array<int, 3>, int>& stamp_index) {
  int ox = (index % 16) * TILE, oy = (index / 16) * TILE;
  for (int y = 0; y < TILE; y++)
    for (int x = 0; x < TILE; x++) {
      uint32_t px = MAGENTA;
      Rgb c;
      if (k.has_ground() && ground_pixel(k, x, y, look, c)) px = pack(c);
      if (k.stamp >= 0) {
        const Image& pic = stamp_pictures[size_t(stamp_index.at({k.stamp, k.stamp_var, k.stamp_foot}))];
        uint32_t s = pic.get(k.piece_x * TILE + x, k.piece_y * TILE + y);
        if (s != MAGENTA) px = s;
      }
      sheet.set(ox + x, oy + y, px);
    }
}

}  // namespace

bool build_level(const Level& level, Built& out, std::string& error) {
  out = Built{};
  out.w = level.w;
  out.h = level.h;
  size_t cells = size_t(level.w) * level.h;
  out.terrain.assign(cells, 0);
  out.backdrop.assign(cells, 0);
  out.placement = level.place;

  // Keys of every cell; the backdrop's hold a piece of a decoration as well.
  std::vector<Key> tkeys(cells), bkeys(cells);
  for (int r = 0; r < level.h; r++)
    for (int c = 0; c < level.w; c++) {
      tkeys[size_t(r) * level.w + c] = ground_key(level.ground, c, r, false, level.water_y, level.far_tones);
      bkeys[size_t(r) * level.w + c] = ground_key(level.far, c, r, true, -1, level.far_tones);
    }
  std::vector<Image> stamp_pictures;
  std::map<std::array<int, 3>, int> stamp_index;
  for (const Stamp& s : level.stamps) {
    int tw, th;
    stamp_size(s.kind, s.variant, tw, th);
    int r0 = s.foot_y / TILE - (th - 1);
    int foot = s.foot_y - r0 * TILE;
    std::array<int, 3> id{s.kind, s.variant, foot};
    if (!stamp_index.count(id)) {
      stamp_index[id] = int(stamp_pictures.size());
      stamp_pictures.push_back(draw_stamp(s.kind, s.variant, foot));
    }
    // A decoration whose cells another one holds already is left out: a cell shows one piece.
    const Image& pic = stamp_pictures[size_t(stamp_index[id])];
    std::vector<std::array<int, 4>> pieces;
    bool clash = false;
    for (int py = 0; py < th; py++)
      for (int px = 0; px < tw; px++) {
        int c = s.col + px, r = r0 + py;
        if (c < 0 || r < 0 || c >= level.w || r >= level.h) continue;
        bool any = false;
        for (int y = 0; y < TILE && !any; y++)
          for (int x = 0; x < TILE && !any; x++) any = pic.get(px * TILE + x, py * TILE + y) != MAGENTA;
        if (!any) continue;
        if (bkeys[size_t(r) * level.w + c].stamp >= 0) clash = true;
        pieces.push_back({c, r, px, py});
      }
    if (clash) continue;
    for (auto [c, r, px, py] : pieces) {
      Key& k = bkeys[size_t(r) * level.w + c];
      k.stamp = s.kind, k.stamp_var = s.variant, k.stamp_foot = foot, k.piece_x = px, k.piece_y = py;
    }
  }

  auto label = [&](std::vector<Key>& keys, uint32_t salt) {
    for (int labels = EDGE_LABELS; labels >= 1; labels--) {
      label_edges(keys, level.w, level.h, level.seed + salt, labels);
      if (distinct_tiles(keys) <= 255) break;
    }
  };
  auto assign = [&](const std::vector<Key>& keys, std::vector<uint8_t>& map, Image& sheet, int& count,
                    const char* what) {
    std::map<Key, int> index;
    std::vector<const Key*> order;
    for (size_t i = 0; i < cells; i++) {
      const Key& k = keys[i];
      if (!k.has_ground() && k.stamp < 0) continue;
      auto it = index.find(k);
      if (it == index.end()) {
        int n = int(index.size()) + 1;
        if (n > 255) {
          error = level.file + ": more than 255 " + what + " tiles";
          return false;
        }
        it = index.emplace(k, n).first;
        order.push_back(&it->first);
      }
      map[i] = uint8_t(it->second);
    }
    sheet = Image(512, 512, MAGENTA);
    std::vector<uint8_t> drawn(order.size() + 1, 1);
    for (size_t n = 0; n < order.size(); n++) {
      int t = int(n) + 1;
      draw_tile(sheet, t, *order[n], Look{level.fill, level.haze, level.haze_amount, &level.far_tones}, stamp_pictures, stamp_index);
      bool any = false;
      for (int y = 0; y < TILE && !any; y++)
        for (int x = 0; x < TILE && !any; x++) any = sheet.get((t % 16) * TILE + x, (t / 16) * TILE + y) != MAGENTA;
      drawn[size_t(t)] = any;
    }
    // A tile that came out all air is no tile: its cells stay empty.
    for (uint8_t& cell : map)
      if (cell && !drawn[cell]) cell = 0;
    count = int(order.size());
    return true;
  };
  label(tkeys, 0);
  if (!assign(tkeys, out.terrain, out.sheet_a, out.tiles_a, "terrain")) return false;
  // The terrain is drawn over the backdrop: behind a wholly solid terrain tile nothing of the
  // backdrop shows, so it takes no tile there.
  std::vector<char> opaque(size_t(out.tiles_a) + 1, 0);
  for (int t = 1; t <= out.tiles_a; t++) {
    bool full = true;
    for (int y = 0; y < TILE && full; y++)
      for (int x = 0; x < TILE && full; x++) full = out.sheet_a.get((t % 16) * TILE + x, (t / 16) * TILE + y) != MAGENTA;
    opaque[size_t(t)] = full;
  }
  for (size_t i = 0; i < cells; i++)
    if (opaque[out.terrain[i]]) {
      bkeys[i] = Key{};
      bkeys[i].mat = -1;
    }
  label(bkeys, 1);
  return assign(bkeys, out.backdrop, out.sheet_b, out.tiles_b, "backdrop");
}

}  // namespace gen::levels
