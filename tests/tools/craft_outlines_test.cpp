// Every helicopter and plane model has its own outline: the drawn pixels of the first frames of
// two different models of one generation, centred on their bounding boxes, overlap in less than
// 85 % (intersection over union). Variants of one model may share an outline; they are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "sprites/sprites.h"

namespace {

// The drawn pixels of one image as a row-by-row bitmap, with their number and bounding box.
// outline_of fills it and overlap compares two of them.
struct Outline {
  int w = 0, h = 0, count = 0;
  // The start values lie beyond any real pixel on the far side, so the first drawn pixel sets all
  // four edges through min and max.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // bounding box, inclusive
  std::vector<bool> on;
  // Points outside the image count as not drawn, which lets overlap probe shifted positions
  // without a range check of its own.
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x]; }
};

Outline outline_of(const gen::Image& img) {
  Outline o;
  o.w = img.w, o.h = img.h, o.on.assign(size_t(img.w) * img.h, false);
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++)
      if (img.get(x, y) != gen::MAGENTA) {
        o.on[size_t(y) * img.w + x] = true, o.count++;
        o.x0 = std::min(o.x0, x), o.x1 = std::max(o.x1, x), o.y0 = std::min(o.y0, y), o.y1 = std::max(o.y1, y);
      }
  return o;
}

// Shifts b so that its bounding box's centre falls on a's (to the pixel, halves toward zero).
double overlap(const Outline& a, const Outline& b) {
  // The shift is half the difference of the edge sums. For columns 10 to 19 against 30 to 39 it is
  // (69 - 29) / 2 = 20; for rows 10 to 19 against 10 to 14 it is (24 - 29) / 2 = -2.
  const int dx = ((b.x0 + b.x1) - (a.x0 + a.x1)) / 2, dy = ((b.y0 + b.y1) - (a.y0 + a.y1)) / 2;
  int both = 0;
  // Walking a's image is enough: a shared pixel must lie in it, and the rest of b enters through
  // b.count.
  for (int y = 0; y < a.h; y++)
    for (int x = 0; x < a.w; x++) both += a.at(x, y) && b.at(x + dx, y + dy);
  const int either = a.count + b.count - both;
  // Two empty outlines would divide by zero; they count as identical.
  return either ? double(both) / either : 1.0;
}

// Variants of one model, which may share an outline and differ in detail.
const std::vector<std::vector<std::string>>& variant_families() {
  static const std::vector<std::vector<std::string>> f = {
      {"G1_ALBATROS_II", "G1_ALBATROS_V"},
      {"G2_BF109E", "G2_BF109E4B", "G2_BF109F", "G2_BF109G", "G2_BF109K"},
      {"G2_BF110C", "G2_BF110C4B", "G2_BF110G"},
      {"G2_DO335", "G2_DO335B"},
      {"G2_F4F", "G2_F4F4"},
      {"G2_F4U", "G2_F4U1C"},
      {"G2_F6F", "G2_F6F5"},
      {"G2_FW190A", "G2_FW190D"},
      {"G2_JAK9K", "G2_JAK9U"},
      {"G2_LAGG3", "G2_LAGG3IT"},
      {"G2_ME262A1", "G2_ME262A1U4", "G2_ME262A2"},
      {"G2_MIG3", "G2_MIG3U"},
      {"G2_P47B", "G2_P47D"},
      {"G2_SPITFIRE_MK_V", "G2_SPITFIRE_MK_IX"},
      {"G2_A6M2", "G2_A6M5"},
      {"G2_PE2", "G2_PE3"},
      {"G4_F14A", "G4_F14D"},
      {"G4_F15", "G4_F15C"},
      {"G4_MIG29", "G4_MIG29G"},
      {"G4_TORNADO", "G4_TORNADOADV"},
      {"G6_TIE_FIGHTER", "G6_TIE_FIGHTER_M1"},
  };
  return f;
}

// True when one family holds both keys, spelled exactly as in the craft rows. A key in no family
// is a model of its own and is compared with all others of its generation.
bool variants(const std::string& a, const std::string& b) {
  for (const auto& family : variant_families())
    if (std::count(family.begin(), family.end(), a) && std::count(family.begin(), family.end(), b)) return true;
  return false;
}

TEST(CraftOutlines, TheMeasureComparesShapesWhereverTheyLie) {
  auto box = [](int x0, int y0, int w, int h) {
    gen::Image img(80, 80);
    for (int y = y0; y < y0 + h; y++)
      for (int x = x0; x < x0 + w; x++) img.set(x, y, gen::rgb(90, 90, 90));
    return outline_of(img);
  };
  EXPECT_DOUBLE_EQ(overlap(box(2, 3, 20, 10), box(50, 60, 20, 10)), 1.0);
  EXPECT_DOUBLE_EQ(overlap(box(10, 10, 20, 10), box(10, 10, 20, 20)), 0.5);  // 200 of 400
  // Shifted by -2 rows, the five rows of the second box cover rows 12 to 16 of the first: 50
  // shared, 100 + 50 - 50 = 100 in all.
  EXPECT_DOUBLE_EQ(overlap(box(10, 10, 10, 10), box(30, 10, 10, 5)), 0.5);   // centred: 50 of 100
  EXPECT_DOUBLE_EQ(overlap(box(0, 0, 10, 10), box(0, 0, 10, 10)), 1.0);
}

TEST(CraftOutlines, VariantFamiliesNameRowsOfOneGeneration) {
  for (const auto& family : variant_families()) {
    std::set<int> generations;
    for (const std::string& key : family) {
      const auto& rows = spr::craft_rows();
      auto it = std::find_if(rows.begin(), rows.end(), [&](const spr::CraftRow& r) { return key == r.key; });
      // A misspelled key would otherwise excuse no pair and go unnoticed.
      ASSERT_NE(it, rows.end()) << key;
      generations.insert(it->generation);
    }
    EXPECT_EQ(generations.size(), 1u) << family.front();
  }
}

TEST(CraftOutlines, DifferentModelsOfOneGenerationHaveTheirOwnOutline) {
  const auto& rows = spr::craft_rows();
  std::vector<Outline> outlines;
  // Kept in the order of rows, so one index serves both, and each frame is drawn once rather than
  // once per pair.
  for (const spr::CraftRow& r : rows) outlines.push_back(outline_of(spr::draw_craft_frame(r, 0)));
  for (int g = 1; g <= 6; g++) {
    double worst = 0;
    std::string pair;
    for (size_t i = 0; i < rows.size(); i++)
      for (size_t j = i + 1; j < rows.size(); j++) {
        if (rows[i].generation != g || rows[j].generation != g || variants(rows[i].key, rows[j].key)) continue;
        const double v = overlap(outlines[i], outlines[j]);
        EXPECT_LT(v, 0.85) << rows[i].key << " and " << rows[j].key << " share one outline";
        // Only feeds the line printed below, which shows how near the closest pair comes to the
        // limit.
        if (v > worst) worst = v, pair = std::string(rows[i].key) + " / " + rows[j].key;
      }
    std::printf("generation %d: closest models %s, %.3f\n", g, pair.c_str(), worst);
  }
}

}  // namespace
