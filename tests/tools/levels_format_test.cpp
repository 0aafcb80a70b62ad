// The generated levels read back in the level format and hold what a match set-up needs: both
// players' starts, bases of both teams on solid ground, flak, spawn points and the weather lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "sprites/layout.h"
#include "tools/generated_content.h"
#include "tools/level_reader.h"

namespace {

using level_test::LevelFile;

const char* const kLevels[] = {"sea.lvl", "coast.lvl", "desert.lvl", "city.lvl", "canyon.lvl"};

std::string level_path(const char* name) { return std::string(KESTRUM_CONTENT_DIR) + "/lvl/" + name; }

struct Placed {
  int code, c, r;
};

std::vector<Placed> codes(const LevelFile& L) {
  std::vector<Placed> out;
  for (int r = 0; r < L.placement.h; r++)
    for (int c = 0; c < L.placement.w; c++)
      if (int v = L.placement.at(c, r)) out.push_back({v, c, r});
  return out;
}

// Codes whose meaning set-up knows and for which the catalogue holds something to place:
// starts, weather lines, spawn points, the placed ground kinds of both teams, flak, radars.
bool known_code(int v) {
  static const std::set<int> kinds = {32, 34, 36, 38, 44, 46, 48, 94, 96};
  if (v >= 1 && v <= 4) return true;
  if (v >= 6 && v <= 10) return true;
  if (v >= 16 && v <= 21) return true;
  if (v >= 80 && v <= 93) return true;
  return kinds.count(v & ~1) > 0;
}

class LevelFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(level_test::read_level(level_path(GetParam()), L)) << GetParam(); }
  LevelFile L;
};

TEST_P(LevelFileTest, ReadsBackInTheLevelFormat) {
  // Three maps of one size, large enough for the biggest screen mode (1600 x 1200).
  EXPECT_EQ(L.terrain.w, L.backdrop.w);
  EXPECT_EQ(L.terrain.w, L.placement.w);
  EXPECT_EQ(L.terrain.h, L.backdrop.h);
  EXPECT_EQ(L.terrain.h, L.placement.h);
  EXPECT_GE(L.terrain.w * 32, 1600);
  EXPECT_GE(L.terrain.h * 32, 1200);
  EXPECT_LE(L.terrain.w, 1000);
  EXPECT_LE(L.terrain.h, 1000);
  // Every tile a map uses is drawn; no solid pixel turns into the transparent colour at 15 or
  // 16 bits per pixel, where near-magenta colours would become air.
  for (const auto* layer : {&L.terrain, &L.backdrop}) {
    const std::vector<uint8_t>& sheet = layer == &L.terrain ? L.sheet_a : L.sheet_b;
    std::set<int> used(layer->cells.begin(), layer->cells.end());
    used.erase(0);
    for (int n : used) {
      int opaque = 0;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
          uint32_t p = L.sheet_px(sheet, (n % 16) * 32 + x, (n / 16) * 32 + y);
          if (p == 0xFF00FF) continue;
          opaque++;
          int r = p >> 16, g = (p >> 8) & 255, b = p & 255;
          ASSERT_FALSE(r >= 248 && b >= 248 && g < 8) << GetParam() << " tile " << n;
        }
      EXPECT_GT(opaque, 0) << GetParam() << ": tile " << n << " is empty";
    }
  }
}

TEST_P(LevelFileTest, HoldsEveryPlacementSetUpNeeds) {
  std::map<int, int> count;
  std::map<int, int> last_row;
  for (const Placed& p : codes(L)) {
    EXPECT_TRUE(known_code(p.code)) << GetParam() << ": code " << p.code << " at " << p.c << "," << p.r;
    count[p.code]++;
    last_row[p.code] = p.r;
  }
  for (int start : {1, 2, 3, 4}) EXPECT_EQ(count[start], 1) << GetParam() << ": start code " << start;
  // Both teams: airstrip, helipad, fighter and bomber spawns, flak for early and late generations.
  for (int team : {0, 1}) {
    EXPECT_GE(count[38 + team], 1) << "airstrip";
    EXPECT_GE(count[34 + team], 1) << "helipad";
    EXPECT_GE(count[16 + team] + count[18 + team], 2) << "fighter spawns";
    EXPECT_GE(count[20 + team], 1) << "bomber spawns";
    int early = 0, late = 0;
    for (int k = 80; k <= 86; k += 2) early += count[k + team];
    for (int k = 88; k <= 92; k += 2) late += count[k + team];
    EXPECT_GE(early, 2) << "flak of generations 1-2";
    EXPECT_GE(late, 2) << "flak of generations 3-5";
    if (count[90 + team]) {
      EXPECT_GE(count[94 + team], 1) << "launchers of kind 90 need a radar of kind 94";
    }
    if (count[92 + team]) {
      EXPECT_GE(count[96 + team], 1) << "launchers of kind 92 need a radar of kind 96";
    }
    int kinds = 0;
    for (int k : {32, 36, 44, 46, 48}) kinds += count[k + team] > 0;
    EXPECT_GE(kinds, 4) << "buildings of several kinds";
  }
  // Cloud band (top edge above the bottom edge, neither on row 0) and storm line.
  ASSERT_EQ(count[6], 1);
  ASSERT_EQ(count[7], 1);
  EXPECT_GT(last_row[6], 0);
  EXPECT_LT(last_row[6], last_row[7]);
  EXPECT_EQ(count[8], 1);
}

TEST_P(LevelFileTest, BasesAndGroundObjectsRestOnSolidGround) {
  for (const Placed& p : codes(L)) {
    bool ground_object = p.code >= 22 && p.code != 66 && p.code != 67;
    if (!ground_object) continue;
    int x = p.c * 32, y = p.r * 32;
    // Where the picture's centre column meets the ground: close below the cell, solid, dry.
    int probe = x + 16;
    int ground = L.ground_below(probe, y);
    SCOPED_TRACE(std::string(GetParam()) + " code " + std::to_string(p.code) + " at " + std::to_string(p.c) + "," +
                 std::to_string(p.r));
    EXPECT_LE(ground - y, 4 * 32) << "falls far";
    EXPECT_LT(ground, L.water_y) << "stands in the water";
    EXPECT_EQ(L.terrain_at(probe, ground), 2);
    EXPECT_EQ(L.terrain_at(probe, ground - 1), 0);
    // Airstrips need flat ground the length of a runway, helipads the width of a pad, every
    // other object a stretch of even ground under its picture.
    int span = (p.code & ~1) == 38 ? 320 : (p.code & ~1) == 34 ? 96 : 32;
    for (int dx = 0; dx <= span; dx += 16) {
      int g = L.ground_below(x + dx, y);
      EXPECT_LE(std::abs(g - ground), 8) << "uneven at +" << dx;
      EXPECT_LT(g, L.water_y);
    }
  }
}

TEST_P(LevelFileTest, CraftStartInTheOpenNearTheirBases) {
  std::map<int, Placed> first;
  for (const Placed& p : codes(L))
    if (!first.count(p.code)) first[p.code] = p;
  for (int team : {0, 1}) {
    SCOPED_TRACE(std::string(GetParam()) + " team " + std::to_string(team + 1));
    // The plane starts in the air over its airstrip, with room to fall before it flies.
    const Placed& plane = first.at(1 + team);
    const Placed& strip = first.at(38 + team);
    EXPECT_GE(plane.c, strip.c);
    EXPECT_LE(plane.c, strip.c + 10);
    int px = plane.c * 32, py = plane.r * 32;
    for (int dy = -64; dy <= 160; dy += 4) EXPECT_EQ(L.terrain_at(px, py + dy), 0) << "solid at " << dy;
    // The helicopter stands on the ground beside its own helipad.
    const Placed& heli = first.at(3 + team);
    const Placed& pad = first.at(34 + team);
    EXPECT_LE(std::abs(heli.c * 32 - (pad.c * 32 + 48)), 60);
    int hx = heli.c * 32, hy = heli.r * 32;
    int ground = L.ground_below(hx, hy);
    EXPECT_LE(ground - hy, 4 * 32);
    EXPECT_EQ(L.terrain_at(hx, ground), 2);
    // Fighter and bomber spawn points are in open air.
    for (const Placed& p : codes(L)) {
      if (p.code >= 16 && p.code <= 21) {
        EXPECT_EQ(L.terrain_at(p.c * 32 + 16, p.r * 32 + 16), 0) << "spawn " << p.code << " at " << p.c << "," << p.r;
      }
    }
  }
}

TEST_P(LevelFileTest, BombersHaveAClearWayAcross) {
  // Large aircraft fly level from their spawn point to the far edge: nothing solid in the way.
  for (const Placed& p : codes(L)) {
    if (p.code != 20 && p.code != 21) continue;
    int y = p.r * 32;
    for (int x = 0; x < L.terrain.w * 32; x += 8)
      for (int dy = -48; dy <= 48; dy += 8)
        ASSERT_EQ(L.terrain_at(x, y + dy), 0) << GetParam() << ": bomber row " << p.r << " blocked at x " << x;
  }
}

TEST_P(LevelFileTest, BomberStartsLieFurtherApartThanTheLongestLargeCraft) {
  // A large craft is drawn centred on its start place; two places closer than the longest
  // picture start that craft on top of another.
  static const int longest = [] {
    prepare_generated_content();
    DATAFILE* dat = load_generated_datafile("sprites.dat");
    int w = 0;
    if (dat)
      for (const spr::BigRow& r : spr::big_rows()) w = std::max(w, static_cast<BITMAP*>(dat[r.index].dat)->w);
    if (dat) unload_datafile(dat);
    set_uformat(U_UTF8);
    return w;
  }();
  ASSERT_GE(longest, 384);  // the longest capital ship is at least this long
  std::vector<Placed> starts;
  for (const Placed& p : codes(L))
    if (p.code == 20 || p.code == 21) starts.push_back(p);
  ASSERT_GE(starts.size(), 2u);
  for (size_t i = 0; i < starts.size(); i++)
    for (size_t j = i + 1; j < starts.size(); j++) {
      double dx = 32.0 * (starts[i].c - starts[j].c), dy = 32.0 * (starts[i].r - starts[j].r);
      EXPECT_GE(std::hypot(dx, dy), longest) << GetParam() << ": bomber starts " << starts[i].c << "," << starts[i].r
                                             << " and " << starts[j].c << "," << starts[j].r;
    }
}

// Share of side-by-side tiles deep inside a layer's ground (the tile and its four neighbours
// wholly solid) that look alike: fewer than a quarter of their pixels differ. Ground drawn from
// a few tiles of one pattern repeats every 32 pixels and reads as brickwork; -1 when the layer
// has fewer than 20 such pairs.
double deep_repeats(const LevelFile& L, const level_test::TileMap& map, const std::vector<uint8_t>& sheet) {
  auto opaque = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= map.w || r >= map.h) return true;
    int n = map.at(c, r);
    if (!n) return false;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++)
        if (L.sheet_px(sheet, (n % 16) * 32 + x, (n / 16) * 32 + y) == 0xFF00FF) return false;
    return true;
  };
  std::vector<char> solid(size_t(map.w) * map.h);
  for (int r = 0; r < map.h; r++)
    for (int c = 0; c < map.w; c++) solid[size_t(r) * map.w + c] = opaque(c, r);
  auto deep = [&](int c, int r) {
    auto s = [&](int cc, int rr) { return cc < 0 || rr < 0 || cc >= map.w || rr >= map.h || solid[size_t(rr) * map.w + cc]; };
    return s(c, r) && s(c - 1, r) && s(c + 1, r) && s(c, r - 1) && s(c, r + 1);
  };
  int pairs = 0, alike = 0;
  for (int r = 0; r < map.h; r++)
    for (int c = 0; c + 1 < map.w; c++) {
      if (!deep(c, r) || !deep(c + 1, r)) continue;
      int a = map.at(c, r), b = map.at(c + 1, r), differ = 0;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
          differ += L.sheet_px(sheet, (a % 16) * 32 + x, (a / 16) * 32 + y) != L.sheet_px(sheet, (b % 16) * 32 + x, (b / 16) * 32 + y);
      pairs++;
      alike += differ * 4 < 32 * 32;
    }
  return pairs < 20 ? -1.0 : double(alike) / pairs;
}

TEST_P(LevelFileTest, DeepGroundDoesNotRepeatTileAfterTile) {
  double near = deep_repeats(L, L.terrain, L.sheet_a), far = deep_repeats(L, L.backdrop, L.sheet_b);
  EXPECT_GE(near, 0.0) << GetParam() << ": no deep ground in front";
  EXPECT_LT(near, 0.4) << GetParam() << ": the ground in front";
  if (far >= 0) {
    EXPECT_LT(far, 0.4) << GetParam() << ": the far ground";
  }
}

TEST_P(LevelFileTest, SubChunksAreCompressed) {
  // A compressed sub-chunk starts with its packed size, then the negative size of its data.
  packfile_password(nullptr);
  PACKFILE* f = pack_fopen(level_path(GetParam()).c_str(), "rp");
  ASSERT_NE(f, nullptr);
  pack_fseek(f, 100000);
  const long sizes[5] = {4 + L.terrain.w * L.terrain.h, 4 + L.backdrop.w * L.backdrop.h,
                         4 + L.placement.w * L.placement.h, 512 * 512 * 3, 512 * 512 * 3};
  for (long size : sizes) {
    int32_t packed = int32_t(pack_mgetl(f));
    EXPECT_EQ(int32_t(pack_mgetl(f)), -size) << GetParam();
    ASSERT_GT(packed, 0) << GetParam();
    pack_fseek(f, packed);
  }
  EXPECT_EQ(pack_getc(f), EOF) << GetParam() << ": data after the second sheet";
  pack_fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFileTest, ::testing::ValuesIn(kLevels));

TEST(Levels, SeaLevelsHaveOpenWaterAtTheirWaterLine) {
  for (const char* name : {"sea.lvl", "coast.lvl"}) {
    LevelFile L;
    ASSERT_TRUE(level_test::read_level(level_path(name), L)) << name;
    ASSERT_NE(L.water_y, 0x0FFFFFFF) << name << " has no water line";
    // Just above the line: air over open sea for a good part of the width; just below: water.
    int open = 0;
    for (int x = 16; x < L.terrain.w * 32; x += 32) {
      open += L.terrain_at(x, L.water_y - 2) == 0;
      EXPECT_EQ(L.terrain_at(x, L.water_y + 1), 1);
    }
    EXPECT_GE(open * 10, L.terrain.w) << name << ": little open water";
  }
  for (const char* name : {"desert.lvl", "city.lvl", "canyon.lvl"}) {
    LevelFile L;
    ASSERT_TRUE(level_test::read_level(level_path(name), L)) << name;
    EXPECT_EQ(L.water_y, 0x0FFFFFFF) << name << " is dry land";
  }
}

// The far layer as a player sees it: what shows of the backdrop where the terrain in front is
// air, above the water. Mean brightness (0.3 R + 0.59 G + 0.11 B) of its upper and lower
// thirds, taken between the highest and the lowest row where it shows.
struct FarThirds {
  double upper = 0, lower = 0;
  int rows = 0;
};
FarThirds far_thirds(const LevelFile& L) {
  int H = L.backdrop.h * 32, W = L.backdrop.w * 32;
  std::vector<double> sum(size_t(H), 0.0);
  std::vector<int> count(size_t(H), 0);
  for (int y = 0; y < H && y <= L.water_y; y += 2)
    for (int x = 0; x < W; x += 2) {
      int n = L.backdrop.at(x / 32, y / 32);
      if (!n || L.terrain_at(x, y) != 0) continue;
      uint32_t p = L.sheet_px(L.sheet_b, (n % 16) * 32 + x % 32, (n / 16) * 32 + y % 32);
      if (p == 0xFF00FF) continue;
      sum[size_t(y)] += 0.3 * (p >> 16) + 0.59 * (p >> 8 & 255) + 0.11 * (p & 255);
      count[size_t(y)]++;
    }
  int top = -1, bottom = -1;
  for (int y = 0; y < H; y++)
    if (count[size_t(y)] >= 20) {
      if (top < 0) top = y;
      bottom = y;
    }
  FarThirds t;
  if (top < 0) return t;
  t.rows = bottom - top;
  double us = 0, ls = 0;
  int un = 0, ln = 0;
  for (int y = top; y <= bottom; y++) {
    if (y < top + t.rows / 3) us += sum[size_t(y)], un += count[size_t(y)];
    if (y > bottom - t.rows / 3) ls += sum[size_t(y)], ln += count[size_t(y)];
  }
  t.upper = un ? us / un : 0;
  t.lower = ln ? ls / ln : 0;
  return t;
}

TEST(Levels, FarRangesAreLighterHighUpThanLowDown) {
  // Far mountains and walls are lit and snowy high up, in shade and forest low down: not one
  // tone from top to bottom, which reads as a slab hung behind the land.
  struct Case {
    const char* level;
    double lighter;  // at least this much brighter in the upper third
  } cases[] = {{"coast.lvl", 30}, {"desert.lvl", 15}, {"canyon.lvl", 15}};
  for (const Case& c : cases) {
    LevelFile L;
    ASSERT_TRUE(level_test::read_level(level_path(c.level), L)) << c.level;
    FarThirds t = far_thirds(L);
    ASSERT_GT(t.rows, 200) << c.level << ": hardly any far layer shows";
    EXPECT_GE(t.upper - t.lower, c.lighter) << c.level << ": upper third " << t.upper << ", lower third " << t.lower;
  }
}

}  // namespace
