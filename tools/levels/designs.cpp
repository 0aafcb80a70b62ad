// The five levels: ground heights from key points and noise, flat ground for the bases, and the
// placement codes the match set-up reads (starts, bases, flak, objects, spawn points, weather).
#include <algorithm>
#include <cmath>
#include <array>
#include <functional>

#include "levels/levels.h"
#include "raster/noise.h"
#include "sprites/layout.h"

namespace gen::levels {
namespace {

// Placement codes: team 1 uses the even code, team 2 the odd one above it.
enum Code {
  P1_PLANE = 1, P2_PLANE = 2, P1_HELI = 3, P2_HELI = 4,
  CLOUD_TOP = 6, CLOUD_BOTTOM = 7, STORM = 8, WATER = 9, SEA_BACKDROP = 10,
  FIGHTER = 16, FIGHTER_ALT = 18, BOMBER = 20,
  TOWER = 32, HELIPAD = 34, HANGAR = 36, AIRSTRIP = 38, STORE = 44, BARRACKS = 46, BUNKER = 48,
  FLAK_25 = 80, FLAK_85 = 82, GUN_37 = 84, GUN_57 = 86, AVENGER = 88, HAWK = 90, PATRIOT = 92,
  RADAR_MR = 94, RADAR_LR = 96,
};

float smooth01(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

struct Builder {
  Level L;
  std::vector<int> g;  // ground height at each column edge, w + 1 of them
  std::vector<char> fixed;
  std::vector<int> floor_y;  // the ground objects stand on, per column (its left edge)

  Builder(const char* file, int w, int h, uint32_t seed) {
    L.file = file;
    L.w = w, L.h = h, L.seed = seed;
    L.ground.resize(size_t(w));
    L.far.resize(size_t(w));
    L.place.assign(size_t(w) * h, 0);
    g.assign(size_t(w) + 1, h * TILE);
    fixed.assign(size_t(w) + 1, 0);
  }

  float rnd(uint32_t i) const { return float(hash3(L.seed, i, 17) % 10000) / 10000.f; }

  // Smooth curve through key points (column, y).
  void shape(std::vector<std::pair<int, int>> keys) {
    for (size_t k = 0; k + 1 < keys.size(); k++) {
      auto [c0, y0] = keys[k];
      auto [c1, y1] = keys[k + 1];
      for (int c = c0; c <= c1 && c <= L.w; c++) {
        float t = c1 == c0 ? 0.f : float(c - c0) / float(c1 - c0);
        t = (1 - std::cos(t * 3.14159265f)) * 0.5f;
        if (!fixed[size_t(c)]) g[size_t(c)] = int(float(y0) + float(y1 - y0) * t);
      }
    }
  }
  void roughen(int c0, int c1, float amp, float scale, uint32_t salt) {
    for (int c = c0; c <= c1; c++)
      if (!fixed[size_t(c)]) g[size_t(c)] += int(amp * (fbm(c * scale, 0.5f, L.seed + salt, 4) - 0.5f) * 2.f);
  }
  void flat(int c0, int c1, int y) {
    for (int c = c0; c <= c1; c++) g[size_t(c)] = y, fixed[size_t(c)] = 1;
  }
  // Heights on multiples of `step`, no slope steeper than 45 degrees (one tile per tile); a
  // coarser step gives fewer distinct tiles.
  void settle(int max_step = 32, int step = 8) {
    for (size_t c = 0; c < g.size(); c++)
      if (!fixed[c]) g[c] = int(std::lround(g[c] / double(step))) * step;
    // Cut peaks down to 45-degree flanks: no column may stand more than one step above a
    // neighbour (a sweep each way). Flat ground stays; only a drop beside it may be steeper.
    for (int c = 1; c <= L.w; c++)
      if (!fixed[size_t(c)]) g[size_t(c)] = std::max(g[size_t(c)], g[size_t(c) - 1] - max_step);
    for (int c = L.w - 1; c >= 0; c--)
      if (!fixed[size_t(c)]) g[size_t(c)] = std::max(g[size_t(c)], g[size_t(c) + 1] - max_step);
  }
  // One span per column from the height curve, its material chosen by height.
  void lay_ground(const std::function<Material(int c, int y)>& mat) {
    floor_y.resize(size_t(L.w));
    for (int c = 0; c < L.w; c++) {
      Span s;
      s.top_a = g[size_t(c)], s.top_b = g[size_t(c) + 1];
      s.mat = mat(c, std::min(s.top_a, s.top_b));
      L.ground[size_t(c)] = {s};
      floor_y[size_t(c)] = std::max(s.top_a, s.top_b);
    }
  }
  // A flat-topped block standing on the ground (a mesa or a building), its sides cliffs.
  void block(int c0, int c1, int top, Material m, bool keep_ground_below) {
    for (int c = c0; c <= c1 && c < L.w; c++) {
      std::vector<Span>& col = L.ground[size_t(c)];
      Span b;
      b.top_a = b.top_b = top;
      b.mat = m;
      if (keep_ground_below) {
        b.bot_a = b.bot_b = std::min(col[0].top_a, col[0].top_b);
        col.insert(col.begin(), b);
      } else {
        col = {b};
      }
      floor_y[size_t(c)] = top;
    }
  }

  // A mesa of red rock: a flat cap whose flanks break down over four columns (a rim, a cliff, a
  // steep slope to the foot) to where the neighbouring columns meet it, instead of a box's sides.
  void mesa(int c0, int c1, int top, bool slope_l, bool slope_r) {
    int n = c1 - c0 + 1;
    std::vector<int> e(size_t(n) + 1, top);
    // Each flank has its own ledge: how far down the cliff breaks into the slope below it.
    auto flank = [&](int base, int k, uint32_t side) {
      float ledge = 0.35f + 0.3f * rnd(uint32_t(c0) * 2 + side), rim = 0.08f + 0.14f * rnd(uint32_t(c0) * 2 + side + 500);
      const float drop[] = {1.f, ledge, rim, 0.03f};
      return top + int(std::lround((base - top) * drop[k] / 8.0)) * 8;
    };
    for (int k = 0; k < 4 && k < n / 2; k++) {
      if (slope_l) e[size_t(k)] = flank(L.ground[size_t(c0 - 1)].front().top_b, k, 0);
      if (slope_r) e[size_t(n - k)] = flank(L.ground[size_t(c1 + 1)].front().top_a, k, 1);
    }
    for (int c = c0; c <= c1; c++) {
      Span s;
      s.top_a = e[size_t(c - c0)], s.top_b = e[size_t(c - c0) + 1];
      s.mat = REDROCK;
      L.ground[size_t(c)] = {s};
      floor_y[size_t(c)] = std::max(s.top_a, s.top_b);
    }
  }

  int row_above_floor(int c, int w_cols = 1) const {
    int y = floor_y[size_t(c)];
    for (int i = 1; i < w_cols && c + i < L.w; i++) y = std::min(y, floor_y[size_t(c + i)]);
    return y / TILE - 2;
  }
  // How uneven the ground is under an object from column c (its edges' heights), or a large
  // number where it would stand in the water or on a cliff.
  int unevenness(int c, int w_cols, bool dry = true) const {
    if (c < 0 || c + w_cols > L.w) return 1 << 20;
    int lo = 1 << 30, hi = -(1 << 30);
    for (int i = 0; i < w_cols; i++) {
      const Span& top = L.ground[size_t(c + i)].front();
      for (int y : {top.top_a, top.top_b, floor_y[size_t(c + i)]}) lo = std::min(lo, y), hi = std::max(hi, y);
    }
    return dry && hi > water_y - 16 ? 1 << 20 : hi - lo;
  }
  // Objects go on the evenest ground within a few columns of where the design asks.
  void object(int code, int c, int w_cols = 1) {
    int best = c, best_score = unevenness(c, std::max(w_cols, 2));
    for (int d = 1; d <= 5 && best_score > 0; d++)
      for (int cc : {c - d, c + d}) {
        int s = unevenness(cc, std::max(w_cols, 2));
        if (s < best_score && L.code_at(std::clamp(cc, 0, L.w - 1), row_above_floor(std::clamp(cc, 0, L.w - 1), w_cols)) == 0)
          best = cc, best_score = s;
      }
    L.code(best, row_above_floor(best, w_cols), code);
  }
  int water_y = 1 << 30;  // world y of the water line, when the level has one
  void stamp(StampKind k, int c, int variant = 0) {
    int tw, th;
    stamp_size(k, variant, tw, th);
    // Nothing stands half in the air: the nearest even ground within a few columns, or none.
    int best = -1;
    for (int d = 0; d <= 4 && best < 0; d++)
      for (int cc : {c - d, c + d})
        if (best < 0 && unevenness(cc, tw, false) <= 24) best = cc;
    if (best < 0) return;
    c = best;
    int mid = std::clamp(c + tw / 2, 0, L.w - 1);
    L.stamps.push_back({k, c, floor_y[size_t(mid)] + 6, variant});
  }

  // A team's base on the flat ground from column c: airstrip, helipad with the helicopter start,
  // the plane start above the strip, buildings, and fighter spawn points in the air.
  void base(int team, int c) {
    int t = team;  // 0 or 1: added to every even code
    object(TOWER + t, c + 1);
    object(AIRSTRIP + t, c + 4, 16);
    L.code(c + 10, row_above_floor(c + 10) - 6, team ? P2_PLANE : P1_PLANE);
    object(HANGAR + t, c + 21, 5);
    object(HELIPAD + t, c + 27, 4);
    L.code(c + 29, row_above_floor(c + 29), team ? P2_HELI : P1_HELI);
    object(STORE + t, c + 33, 3);
    object(BARRACKS + t, c + 37, 3);
    object(BUNKER + t, c + 41, 3);
    for (int i = 0; i < 6; i++)
      L.code(c + 3 + i * 7, 14 + (i * 5) % 11, (i % 2 ? FIGHTER_ALT : FIGHTER) + t);
  }
  // Flak points of every kind (all generations get some) and the radars the launchers use.
  void defences(int team, std::vector<int> cols) {
    static const int kinds[] = {FLAK_25, GUN_37, AVENGER, HAWK, FLAK_85, GUN_57, PATRIOT};
    for (size_t i = 0; i < cols.size(); i++) object(kinds[i % 7] + team, cols[i]);
  }
  void radars(int team, int c_mr, int c_lr) {
    object(RADAR_MR + team, c_mr, 1);
    object(RADAR_LR + team, c_lr, 5);
  }
  // Bombers fly straight across the level, so they start high above every peak. A large craft
  // is drawn centred on its start place: the places lie further apart than the longest is long.
  void bombers() {
    int longest = 0;
    for (const spr::BigRow& r : spr::big_rows()) longest = std::max(longest, r.w);
    int gap = longest / TILE + 2;  // columns
    for (int i = 0; i < 3; i++) {
      L.code(2 + i * gap, 6 + i * 2, BOMBER);
      L.code(L.w - 3 - i * gap, 6 + i * 2, BOMBER + 1);
    }
  }
  void weather(int cloud_top, int cloud_bottom, int storm_row) {
    L.code(1, cloud_top, CLOUD_TOP);
    L.code(1, cloud_bottom, CLOUD_BOTTOM);
    L.code(1, storm_row, STORM);
  }
  void water(int row, bool sea_pictures) {
    water_y = row * TILE;
    L.water_y = water_y;
    L.code(1, row, WATER);
    if (sea_pictures) L.code(3, 1, SEA_BACKDROP);
  }
};

Level sea() {
  Builder b("sea.lvl", 320, 64, 11);
  b.water(54, true);
  const int water = 54 * TILE;  // 1728
  b.shape({{0, 1930}, {3, 1880}, {6, 1752}, {10, 1632}});
  b.flat(10, 58, 1632);
  b.shape({{58, 1632}, {61, 1568}, {63, 1584}, {68, 1780}, {74, 1920},
           {92, 1930}, {97, 1640}, {101, 1480}, {104, 1470}, {108, 1660}, {113, 1930},
           {132, 1930}, {140, 1700}, {146, 1600}, {152, 1600}, {160, 1250}, {164, 1040}, {167, 1060},
           {172, 1300}, {178, 1600}, {183, 1620}, {190, 1930},
           {204, 1930}, {208, 1700}, {212, 1688}, {222, 1688}, {226, 1930},
           {238, 1930}, {242, 1620}, {246, 1560}, {250, 1640}, {254, 1920}, {258, 1760}, {262, 1632}});
  b.flat(262, 306, 1632);
  b.shape({{306, 1632}, {310, 1700}, {314, 1900}, {320, 1920}});
  b.flat(146, 152, 1600);
  b.flat(99, 103, 1480);
  b.flat(177, 183, 1608);
  b.flat(243, 247, 1568);
  b.flat(209, 221, 1680);
  b.roughen(0, 320, 60, 0.21f, 3);
  b.settle();
  b.lay_ground([&](int c, int y) {
    if ((c >= 12 && c < 56) || (c >= 262 && c < 306)) return CONCRETE;  // the bases' aprons
    return y > water - 64 ? SAND : y < 1420 ? ROCK : GRASS;
  });

  b.base(0, 12);
  b.base(1, 262);
  b.defences(0, {10, 56, 100, 102, 147, 149, 151});
  b.defences(1, {308, 258, 244, 210, 218, 178, 181});
  b.radars(0, 57, 146);
  b.radars(1, 244, 214);
  b.bombers();
  b.weather(8, 26, 4);
  for (int c : {57, 64, 98, 142, 180, 243, 305, 311}) b.stamp(PALM, c, c % 2);
  for (int c : {9, 66, 105, 110, 156, 206, 224, 252, 259}) b.stamp(BUSH, c);
  for (int c : {102, 168, 174, 248}) b.stamp(BOULDER, c);
  return b.L;
}

Level coast() {
  Builder b("coast.lvl", 388, 64, 23);
  b.L.fill = Rgb{98, 92, 86};
  b.L.haze_amount = 0.34f;
  b.water(58, true);
  const int water = 58 * TILE;  // 1856
  b.shape({{0, 1990}, {39, 1980}, {44, 1840}, {48, 1760}});
  b.flat(48, 98, 1760);
  b.shape({{98, 1760}, {107, 1700}, {122, 1500}, {137, 1240}, {149, 980}, {157, 720}, {163, 620},
           {170, 820}, {179, 1120}, {187, 1180}, {195, 1100}, {207, 760}, {215, 520}, {223, 640},
           {233, 920}, {241, 1160}, {249, 1200}, {257, 1040}, {269, 800}, {277, 700}, {289, 960},
           {303, 1120}, {317, 1190}, {323, 1184}});
  b.flat(323, 367, 1184);
  b.flat(185, 190, 1176);
  b.flat(245, 251, 1200);
  b.shape({{367, 1184}, {375, 1080}, {381, 900}, {388, 820}});
  b.roughen(93, 322, 120, 0.17f, 5);
  b.roughen(0, 47, 30, 0.3f, 6);
  b.settle(32, 16);
  b.lay_ground([&](int c, int y) {
    if ((c >= 48 && c < 92) || (c >= 323 && c < 367)) return CONCRETE;
    return y > water - 72 ? SAND : y > 1090 ? GRASS : y > 820 ? ROCK : SNOW;
  });
  // Far ranges behind the land, rising from the coast inland; the sea keeps its open sky. Two
  // ridges, one behind the other: massifs high and apart with cols between them behind, lower
  // foothills in front; each keeps to 45-degree flanks.
  struct Peak {
    int c, rise;
    float half;
  };
  auto ridge = [&](const std::vector<Peak>& peaks, int foot, uint32_t salt, float rough, int step) {
    std::vector<int> y(size_t(b.L.w) + 1);
    for (int x = 0; x <= b.L.w; x++) {
      float up = 0;
      for (const Peak& p : peaks) {
        float t = 1.f - std::fabs(float(x - p.c)) / p.half;
        if (t > 0) up = std::max(up, p.rise * t);
      }
      float n = fbm(x * 0.16f, 1.7f, b.L.seed + salt, 4) - 0.5f;
      y[size_t(x)] = int(std::lround((foot - up - rough * n) / double(step))) * step;
      // at the shore the ridges rise out of the sea, not from a cut above it
      y[size_t(x)] = std::max(y[size_t(x)], water + 64 - 32 * (x - 40));
    }
    for (int x = 1; x <= b.L.w; x++) y[size_t(x)] = std::max(y[size_t(x)], y[size_t(x) - 1] - 32);
    for (int x = b.L.w - 1; x >= 0; x--) y[size_t(x)] = std::max(y[size_t(x)], y[size_t(x) + 1] - 32);
    return y;
  };
  // (each massif with a lower shoulder beside its summit)
  std::vector<int> back = ridge({{62, 360, 14}, {54, 250, 9}, {90, 440, 17}, {101, 320, 12}, {128, 800, 30},
                                 {140, 640, 24}, {168, 900, 32}, {158, 760, 28}, {212, 1040, 36}, {226, 840, 30},
                                 {252, 880, 32}, {288, 1000, 35}, {276, 820, 30}, {324, 700, 26}, {350, 860, 30},
                                 {360, 700, 24}, {382, 640, 24}},
                                1720, 9, 170.f, 32);
  std::vector<int> front = ridge({{52, 170, 6}, {78, 250, 9}, {108, 440, 14}, {146, 560, 18}, {190, 640, 20},
                                  {236, 620, 19}, {272, 700, 22}, {312, 680, 21}, {346, 640, 22}, {380, 600, 20}},
                                 1760, 10, 110.f, 32);
  for (int c = 40; c < b.L.w; c++) {
    Span f, k;
    f.top_a = front[size_t(c)], f.top_b = front[size_t(c) + 1];
    k.top_a = back[size_t(c)], k.top_b = back[size_t(c) + 1];
    k.depth = 1;
    f.mat = k.mat = ROCK;  // the snow lies by height, in the tones below
    b.L.far[size_t(c)] = {f, k};
  }
  // Snow and pale rock high up, grey rock, dark scree and forest low down.
  b.L.far_tones = {{0, {150, 152, 158}, 0.8f}, {32, {146, 146, 148}, 0.3f}, {37, {118, 116, 112}},
                   {42, {84, 82, 78}, 0.f, 0.65f}};
  b.base(0, 48);
  b.base(1, 323);
  b.defences(0, {45, 95, 101, 113, 186, 188, 190});
  b.defences(1, {369, 319, 311, 249, 246, 251, 297});
  b.radars(0, 94, 185);
  b.radars(1, 315, 245);
  b.bombers();
  b.weather(6, 20, 3);
  for (int c = 97; c < 322; c += 5)
    if (b.floor_y[size_t(c)] > 1000 && b.floor_y[size_t(c)] < 1600 && (c / 5) % 3 != 0) b.stamp(PINE, c);
  for (int c : {41, 44, 95, 99, 104}) b.stamp(PALM, c, c % 2);
  for (int c : {107, 117, 153, 227, 272, 371}) b.stamp(BOULDER, c);
  for (int c : {183, 193, 253, 311}) b.stamp(TREE, c, c % 3);
  return b.L;
}

int g_at(const Builder& b, int c) { return b.g[size_t(c)]; }

Level desert() {
  Builder b("desert.lvl", 360, 64, 37);
  b.L.fill = Rgb{150, 112, 78};
  b.L.haze = Rgb{226, 190, 170};
  b.L.haze_amount = 0.4f;
  b.flat(10, 54, 1760);
  b.flat(306, 350, 1760);
  b.shape({{0, 1720}, {10, 1760}});
  b.shape({{54, 1760}, {70, 1700}, {84, 1780}, {100, 1720}, {120, 1760}, {132, 1800}, {140, 1832},
           {148, 1800}, {160, 1720}, {176, 1760}, {200, 1700}, {218, 1780}, {236, 1720}, {250, 1760},
           {270, 1700}, {290, 1780}, {306, 1760}});
  b.shape({{350, 1760}, {360, 1720}});
  b.roughen(55, 305, 70, 0.09f, 7);
  // Scree heaped against the foot of each mesa.
  for (auto [c0, c1, top] : {std::array<int, 3>{88, 105, 1280}, {178, 213, 1056}, {252, 263, 1408}}) {
    for (int k = 0; k <= 7; k++) {
      float f = 1.f - k / 7.f;
      for (int c : {c0 - k, c1 + k}) {
        int heap = int(g_at(b, c) - (g_at(b, c) - top) * 0.42f * f * f);
        b.g[size_t(c)] = std::min(b.g[size_t(c)], heap);
      }
    }
  }
  b.settle(24);
  b.lay_ground([&](int c, int) { return (c >= 10 && c < 54) || (c >= 306 && c < 350) ? CONCRETE : SAND; });
  b.mesa(88, 104, 1280, true, true);
  // The big butte stands on a lower step each side.
  b.mesa(178, 184, 1344, true, false);
  b.mesa(206, 212, 1472, false, true);
  b.mesa(185, 205, 1056, true, true);
  b.mesa(252, 262, 1408, true, true);
  // Far mesas and buttes in two rows, the far row higher and hazier, sky between them: flat
  // caps, flanks that break down over two columns to below the ground in front.
  struct Mesa {
    int c0, c1, top;
  };
  auto mesas = [&](const std::vector<Mesa>& list, uint8_t depth) {
    constexpr int FOOT = 1856;
    std::vector<int> y(size_t(b.L.w) + 1, FOOT);
    for (const Mesa& m : list) {
      // a cliff under the cap, then a talus of two tile rows a column, the same on every mesa
      // (fewer tiles), ending in a short face where it passes below the ground in front
      const int drop[] = {0, 96, 192, 256, 320, 384, 448, 512};
      for (int x = m.c0 - 7; x <= m.c1 + 7; x++) {
        if (x < 0 || x > b.L.w) continue;
        int out = x < m.c0 ? m.c0 - x : x > m.c1 ? x - m.c1 : 0;
        int e = std::min(FOOT, m.top + drop[out]);
        y[size_t(x)] = std::min(y[size_t(x)], e);
      }
    }
    for (int c = 0; c < b.L.w; c++) {
      if (y[size_t(c)] >= FOOT || y[size_t(c) + 1] >= FOOT) continue;
      Span s;
      s.top_a = y[size_t(c)], s.top_b = y[size_t(c) + 1];
      s.mat = REDROCK;
      s.depth = depth;
      b.L.far[size_t(c)].push_back(s);
    }
  };
  mesas({{8, 18, 1600}, {46, 60, 1632}, {112, 130, 1568}, {158, 168, 1632}, {224, 240, 1600}, {270, 286, 1632},
         {326, 342, 1600}},
        0);
  mesas({{-4, 8, 1472}, {24, 34, 1408}, {50, 56, 1504}, {74, 96, 1344}, {128, 140, 1440}, {158, 176, 1312},
         {196, 204, 1408}, {218, 232, 1376}, {254, 276, 1344}, {296, 302, 1472}, {316, 328, 1408}, {346, 364, 1440}},
        1);
  // Pale caps in the sun, deeper red lower down, the feet in shade.
  b.L.far_tones = {{0, {240, 190, 146}}, {43, {198, 112, 76}}, {49, {142, 74, 56}}};
  b.base(0, 10);
  b.base(1, 306);
  b.defences(0, {6, 58, 66, 92, 96, 100, 120});
  b.defences(1, {354, 300, 290, 256, 258, 240, 230});
  b.radars(0, 62, 190);
  b.radars(1, 296, 196);
  b.bombers();
  b.weather(7, 22, 4);
  for (int c : {136, 141, 146}) b.stamp(PALM, c, c % 2);
  for (int c = 58; c < 300; c += 9)
    if ((c < 86 || c > 106) && (c < 176 || c > 214) && (c < 250 || c > 264)) b.stamp(CACTUS, c);
  // boulders fallen from the mesas lie about their feet
  for (int c : {74, 84, 108, 112, 166, 174, 216, 226, 248, 266, 276}) b.stamp(BOULDER, c, 2 + c % 2);
  return b.L;
}

Level city() {
  Builder b("city.lvl", 320, 64, 53);
  b.L.fill = Rgb{84, 72, 62};
  b.flat(0, 320, 1792);
  b.settle();
  b.lay_ground([&](int c, int) { return (c >= 6 && c < 50) || (c >= 270 && c < 314) ? CONCRETE : ASPHALT; });
  // Blocks of the town: width, gap, height in rows; materials by height.
  int c = 58, i = 0;
  std::vector<int> roofs;
  while (c < 262) {
    int w = 3 + int(b.rnd(uint32_t(i)) * 5), gap = 2 + int(b.rnd(uint32_t(i + 100)) * 3);
    float mid = 1.f - std::fabs((c - 160) / 110.f);
    int rows = 3 + int((4 + 18 * mid) * b.rnd(uint32_t(i + 200)) + 4 * mid);
    if (c + w > 262) w = 262 - c;
    int top = 1792 - rows * TILE;
    Material m = rows > 14 ? GLASS : rows > 7 ? OFFICE : BRICK;
    b.block(c, c + w - 1, top, m, true);
    if (rows > 5 && i % 3 == 1) roofs.push_back(c + w / 2);
    if (i % 4 == 2) b.stamp(TREE, c + w, i % 3);
    c += w + gap, i++;
  }
  for (int k = 0; k < 14; k++) {
    int col = 54 + k * 15 + int(b.rnd(uint32_t(300 + k)) * 6);
    b.L.stamps.push_back({TOWER_BLOCK, col, 1792 + 8, k % 6});
  }
  b.base(0, 6);
  b.base(1, 270);
  std::vector<int> d1 = {2, 52, 56}, d2 = {316, 266, 262};
  for (size_t k = 0; k < roofs.size(); k++) (k < roofs.size() / 2 ? d1 : d2).push_back(roofs[k]);
  b.defences(0, d1);
  b.defences(1, d2);
  b.radars(0, 54, 100);
  b.radars(1, 264, 220);
  b.bombers();
  b.weather(6, 22, 3);
  return b.L;
}

Level canyon() {
  Builder b("canyon.lvl", 300, 64, 71);
  b.L.haze = Rgb{92, 58, 56};  // the shaded far wall of the canyon
  b.L.haze_amount = 0.46f;
  // The far wall lit at its rim, deeper red down its face, its foot in the canyon's shade.
  b.L.far_tones = {{0, {196, 118, 80}}, {36, {146, 82, 60}}, {44, {98, 54, 46}}};
  b.flat(6, 50, 1696);
  b.flat(250, 294, 1696);
  b.shape({{0, 1660}, {6, 1696}});
  b.shape({{50, 1696}, {60, 1760}, {80, 1720}, {96, 1800}, {110, 1740}, {130, 1780}, {150, 1700},
           {170, 1790}, {190, 1740}, {210, 1800}, {230, 1720}, {240, 1760}, {250, 1696}});
  b.shape({{294, 1696}, {300, 1660}});
  b.roughen(51, 249, 50, 0.2f, 8);
  b.settle(32, 16);
  b.lay_ground([&](int c, int) {
    if ((c >= 6 && c < 50) || (c >= 250 && c < 294)) return CONCRETE;
    return c < 56 || c > 244 ? GRASS : REDROCK;
  });
  // The rock mass over the passage: buttes on top, overhangs below, three clefts to the sky.
  // It thins to a wedge toward each end and each cleft.
  auto open_sky = [](int c) { return c < 60 || c >= 240 || (c >= 104 && c < 110) || (c >= 150 && c < 157) || (c >= 200 && c < 205); };
  std::vector<int> top(301), under(301);
  for (int c = 0; c <= 300; c++) {
    float butte = std::floor(fbm(c * 0.05f, 0.3f, b.L.seed + 2, 3) * 4.f) / 4.f;
    float crag = fbm(c * 0.3f, 1.3f, b.L.seed + 5, 3);
    float u = 1180 + 260 * fbm(c * 0.07f, 4.1f, b.L.seed + 3, 4);
    int edge = 99;
    for (int d = 0; d < 20; d++)
      if (open_sky(c - 1 - d) || open_sky(c + d)) {
        edge = d;
        break;
      }
    float t = smooth01(std::min(edge, 14) / 14.f);
    float tp = 380 + 420 * butte + 60 * crag;
    under[size_t(c)] = int(u) / 32 * 32;
    top[size_t(c)] = int(u - 48 - (u - 48 - tp) * t) / 32 * 32;
  }
  for (int c = 60; c < 240; c++) {
    if (open_sky(c)) continue;
    Span s;
    s.top_a = top[size_t(c)], s.top_b = top[size_t(c) + 1];
    s.bot_a = under[size_t(c)], s.bot_b = under[size_t(c) + 1];
    s.mat = REDROCK;
    b.L.ground[size_t(c)].insert(b.L.ground[size_t(c)].begin(), s);
  }
  // Hoodoos rising from the floor: steep flanks up to a leaning cap, four columns wide.
  for (int pc : {86, 132, 178, 222}) {
    int base_top = (under[size_t(pc + 1)] + 180) / 8 * 8;
    int edges[] = {b.L.ground[size_t(pc)].back().top_a, base_top + 48, base_top, base_top + 16,
                   b.L.ground[size_t(pc + 4)].back().top_a};
    for (int k = 0; k < 4; k++) {
      Span& floor = b.L.ground[size_t(pc + k)].back();
      floor.top_a = std::min(edges[k], floor.top_a);
      floor.top_b = std::min(edges[k + 1], floor.top_b);
    }
  }
  // The far wall of the canyon behind the passage, with a ragged rim of its own; beside each
  // cleft it breaks down in a steep notch rather than ending in a sheer cut.
  auto cleft_drop = [&](int edge) {
    static const int clefts[][2] = {{104, 110}, {150, 157}, {200, 205}};
    static const int drop[] = {480, 208, 80, 16};
    int d = 99;
    for (const auto& k : clefts) d = std::min(d, edge <= k[0] ? k[0] - edge : edge >= k[1] ? edge - k[1] : 0);
    return d < 4 ? drop[d] : 0;
  };
  // At its two ends the wall breaks down in a steep slope of scree to the floor, three tile rows
  // a column (the same tiles column after column).
  auto end_slope = [](int edge) { return 1664 - 96 * std::min(edge - 56, 244 - edge); };
  for (int c = 56; c < 244; c++) {
    if (open_sky(c) && c >= 60 && c < 240) continue;
    auto rim = [&](int x) {
      return int(900 + 160 * fbm(x * 0.12f, 7.7f, b.L.seed + 6, 4)) / 16 * 16 + cleft_drop(x);
    };
    Span s;
    s.top_a = std::max(rim(c), end_slope(c)), s.top_b = std::max(rim(c + 1), end_slope(c + 1));
    s.mat = REDROCK;
    b.L.far[size_t(c)] = {s};
  }
  b.base(0, 6);
  b.base(1, 250);
  b.defences(0, {2, 52, 54, 70, 76, 96, 120});
  b.defences(1, {297, 248, 246, 230, 226, 200, 190});
  b.radars(0, 62, 112);
  b.radars(1, 236, 160);
  b.bombers();
  b.weather(5, 13, 3);
  for (int c : {1, 3, 52, 56, 244, 247, 296}) b.stamp(PINE, c);
  for (int c : {66, 100, 140, 164, 214, 236}) b.stamp(BOULDER, c);
  return b.L;
}

}  // namespace

std::vector<Level> design_levels() { return {sea(), coast(), desert(), city(), canyon()}; }

}  // namespace gen::levels
