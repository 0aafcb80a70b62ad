// Where each picture of sprites.dat sits and the points the game places on it: turret pivots,
// landing strips, animation runs. The drawing code and the tests read the same tables.
#pragma once
#include <vector>

#include "gen/content.h"

namespace spr {

constexpr int SPRITE_COUNT = 817;

// A point that must fall on a solid pixel of picture `index` (offsets from its top-left).
struct Anchor {
  int index, x, y;
};

// Turret pivots of the ground objects, from the top-left corner.
inline const std::vector<Anchor>& ground_turrets() {
  static const std::vector<Anchor> t = {
      {4, 19, 1}, {8, 4, 11}, {8, 46, 11}, {20, 65, 1}, {22, 9, 1}, {40, 65, 1}, {42, 9, 1}, {62, 23, 3},
  };
  return t;
}

// Ship turrets (top-left offsets). Four of the listed offsets (y 275, 301, 359) lie far below
// every deck line; they are taken as slips and left off the hull.
inline const std::vector<Anchor>& ship_turrets() {
  static const std::vector<Anchor> t = {
      {652, 217, 115}, {652, 472, 115}, {652, 411, 85},  {652, 253, 108}, {652, 257, 115}, {652, 301, 115},
      {652, 359, 115}, {652, 275, 115}, {652, 566, 117}, {652, 517, 107}, {652, 124, 117}, {652, 173, 107},
      {652, 441, 120}, {652, 386, 120}, {652, 274, 120}, {653, 217, 115}, {653, 472, 115}, {653, 411, 85},
      {653, 253, 108}, {653, 257, 115}, {653, 86, 115},  {653, 64, 115},  {653, 403, 115}, {653, 587, 119},
      {653, 546, 109}, {653, 112, 128}, {653, 156, 118},
  };
  return t;
}

// Turrets of the large aircraft, from the picture's centre (w / 2, h / 2), nose to +x.
inline const std::vector<Anchor>& big_turrets() {
  static const std::vector<Anchor> t = {
      {423, 27, -2},   {423, -3, 14},  {423, 42, 14},  {423, -53, 5},  {424, 5, -4},    {424, 50, 5},
      {424, -50, 5},   {425, 10, -6},  {425, 50, 3},   {425, -5, 10},  {425, 10, 10},   {426, 42, 0},
      {426, 30, 0},    {426, 30, 11},  {427, 48, 5},   {427, 5, -3},   {427, -49, 3},   {427, 5, 8},
      {628, 30, 2},    {628, 30, -10}, {628, -50, 16}, {629, 46, -21}, {629, 46, 21},   {629, -70, -21},
      {629, -70, 21},  {630, 85, 54},  {630, -120, 20}, {630, 100, -20}, {630, -116, -35}, {630, 151, -10},
      {630, -116, 23}, {631, 19, -6},  {631, 19, 28},  {631, 135, 11}, {631, -82, -14}, {631, -192, -10},
      {631, -37, 40},  {648, 67, -17}, {648, 67, 17},  {650, 67, -17}, {650, 67, 17},
  };
  return t;
}

// Landing strips: the runway surface is the picture's top row over [x0, x1).
struct Strip {
  int index, x0, x1;  // x1 < 0: the picture's full width
};
inline const std::vector<Strip>& strips() {
  static const std::vector<Strip> s = {{2, 100, 300}, {6, 0, -1}};
  return s;
}
inline const std::vector<int>& helipads() {
  static const std::vector<int> h = {18, 38, 52};
  return h;
}

// Consecutive frames that play as one run (all of one size).
struct Run {
  int first, last;
};
inline const std::vector<Run>& effect_runs() {
  static const std::vector<Run> r = {
      {65, 68},   {77, 91},   {92, 94},   {97, 111},  {112, 131}, {143, 150}, {151, 158}, {159, 172},
      {173, 186}, {188, 195}, {202, 223}, {224, 234}, {235, 237}, {238, 240}, {241, 243}, {244, 246},
      {247, 249}, {250, 252}, {253, 255}, {256, 258}, {271, 292}, {293, 306}, {307, 322}, {323, 336},
      {337, 352}, {353, 360}, {361, 368}, {369, 376}, {715, 716},
  };
  return r;
}
inline const std::vector<int>& decals() {
  static const std::vector<int> d = {187, 196, 197, 198, 199};
  return d;
}

// Craft that fly (helicopters and planes): one entry per picture run.
enum class Side { England, Germany, France, America, Japan, Russia, Sf1, Sf2, Sf3 };
struct CraftRow {
  int first, frames;
  const char* key;  // language key prefix, names the model
  int generation;
  Side side;
  bool heli;
  bool shield;  // gets a shield overlay: keep a 2 px transparent margin
  int id;       // catalogue type id (the first, where two rows share the frames)
};
const std::vector<CraftRow>& craft_rows();

struct BigRow {
  int index;
  const char* key;
  int generation;
  Side side;
  int w, h;
  bool shield;
};
const std::vector<BigRow>& big_rows();

// The free projectile entries (those no weapon row fixes) and what each shows: what the shared
// weapon media table assigns, else a stock kind. Rounds, lasers and shells use the gun-round
// layout (point (15, 35)), bombs the bomb layout (14, 37), rockets and missiles the rocket
// layout (14, 50).
enum class Shot { Round, Laser, Shell, Bomb, Rocket, Missile };
struct FreeProjectile {
  int index;
  Shot kind;
};
const std::vector<FreeProjectile>& free_projectiles();
bool free_entry(int index);

// Entries no picture of the game uses: 1 x 1 transparent placeholders.
bool unused_entry(int index);

}  // namespace spr
