// sprites.dat as the game reads it: every index present with the size the code relies on, clean
// key colours, turret and landing points on solid pixels, runs of one size, stable output.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/craft_media.h"
#include "catalogue/weapon_media.h"
#include "gen/generate.h"
#include "sprites/sprites.h"

namespace {

using spr::Image;

// The pictures are built on the first call and kept for the rest of the run, so the tests share
// one set and only the first to ask pays for the drawing.
const std::vector<Image>& pics() {
  static const std::vector<Image> all = spr::all_sprites();
  return all;
}

// The index must lie within pics(), as it is not checked here. The point may fall off the picture:
// the pivot (7, 0) searched two pixels around reaches row -2.
bool solid(int index, int x, int y) { return spr::opaque(pics()[index], x, y); }

// This one goes through make_sprites, so it checks the entries as they go into the data file,
// while the other tests look at the pictures from all_sprites.
TEST(SpritesLayout, EveryEntryIsASixteenBitBitmapInIndexOrder) {
  gen::DataFile file;
  ASSERT_TRUE(gen::make_sprites(gen::Context{}, file));
  // An assert, since a wrong count would shift the meaning of the indices checked below. Valid
  // indices run from 0 to 816.
  ASSERT_EQ(file.size(), 817u);
  std::set<std::string> names;
  for (size_t i = 0; i < file.size(); i++) {
    EXPECT_EQ(file[i].kind, gen::Kind::Bitmap) << i;
    EXPECT_EQ(file[i].depth, 16) << i;
    EXPECT_GT(file[i].image.w, 0) << i;
    EXPECT_GT(file[i].image.h, 0) << i;
    // The comparison is strict, so two neighbours with the same name fail as well.
    if (i > 0) { EXPECT_LT(file[i - 1].name, file[i].name) << "names must sort in index order"; }
    names.insert(file[i].name);
  }
  EXPECT_EQ(names.size(), 817u);
}

// Drawing and hit tests use fixed offsets into these pictures, so a size may change only together
// with the code that holds the offset.
TEST(SpritesLayout, SizesTheCodeReliesOn) {
  struct Size {
    int first, last, w, h;  // w or h 0: not fixed
  };
  // Both ends of a range are included. {256, 258, 7, 0} asks for a width of 7 in three pictures
  // and leaves their heights free; 691 is left out between the ranges around it.
  const Size fixed[] = {
      {235, 255, 39, 81}, {256, 258, 7, 0},  {678, 690, 39, 50}, {692, 692, 39, 50}, {693, 693, 31, 40},
      {711, 712, 31, 40}, {722, 723, 31, 40}, {742, 743, 31, 40}, {755, 755, 31, 40}, {774, 775, 31, 40},
      {699, 701, 29, 60}, {746, 747, 29, 60}, {785, 785, 29, 60}, {789, 789, 29, 60}, {806, 806, 29, 60},
      {809, 809, 29, 60}, {812, 812, 29, 60}, {717, 717, 29, 48}, {782, 782, 29, 48}, {791, 792, 29, 48},
      {200, 201, 29, 0},  {133, 133, 29, 0},  {188, 195, 15, 30},
  };
  for (const Size& s : fixed)
    for (int i = s.first; i <= s.last; i++) {
      if (s.w) { EXPECT_EQ(pics()[i].w, s.w) << i; }
      if (s.h) { EXPECT_EQ(pics()[i].h, s.h) << i; }
    }
  // A row's frames follow one another from r.first. At 80 by 80 the point (40, 40) is the centre,
  // which the craft tests below use as the origin of mount offsets.
  for (const spr::CraftRow& r : spr::craft_rows())
    for (int f = 0; f < r.frames; f++) {
      EXPECT_EQ(pics()[r.first + f].w, 80) << r.key;
      EXPECT_EQ(pics()[r.first + f].h, 80) << r.key;
    }
  // large aircraft hold twice their largest turret offset on each axis
  for (const spr::Anchor& a : spr::big_turrets()) {
    // Offsets count from the centre and may point either way. An offset of -30 needs a width of
    // 61: the centre is then column 30, and columns 0 and 60 are both still inside.
    EXPECT_GE(pics()[a.index].w, 2 * std::abs(a.x) + 1) << a.index;
    EXPECT_GE(pics()[a.index].h, 2 * std::abs(a.y) + 1) << a.index;
  }
  EXPECT_GE(pics()[2].w, 300);  // its landing zone runs to x + 300
  // Buildings come in pairs, the even index standing and the next odd one its wreck. Equal sizes
  // let one take the other's place without moving; 62 is not held to a pair.
  for (int i = 0; i <= 62; i += 2)
    if (!spr::unused_entry(i) && i != 62) {
      EXPECT_EQ(pics()[i].w, pics()[i + 1].w) << "wreck " << i + 1 << " replaces its building in place";
      EXPECT_EQ(pics()[i].h, pics()[i + 1].h) << i + 1;
      // A height of 14 or more leaves at least one row showing above the ground.
      EXPECT_GT(pics()[i].h, 13) << "the bottom 13 rows are under the ground";
    }
  EXPECT_GT(pics()[267].w, 0);
  for (int i = 72; i <= 74; i++) EXPECT_TRUE(pics()[i].w <= 300 && pics()[i].h <= 150) << i;
  EXPECT_GE(pics()[652].w, 600);
  EXPECT_GE(pics()[653].w, 600);
  // An unused index keeps a one-pixel picture, so the entries after it hold their places and the
  // check for sizes above 0 still passes.
  for (int i = 0; i < 817; i++)
    if (spr::unused_entry(i)) { EXPECT_TRUE(pics()[i].w == 1 && pics()[i].h == 1) << i; }
}

// A near-magenta pixel is solid to the hit test yet looks like a hole; at 16 bits it may even
// become the mask colour itself.
TEST(SpritesLayout, KeyColoursAreExact) {
  std::set<int> decals(spr::decals().begin(), spr::decals().end());
  for (int i = 0; i < 817; i++) {
    const Image& p = pics()[i];
    int cyan = 0;
    // Exact magenta is passed over first, because it would match the near-magenta range itself.
    // The asserts end the test at the first bad pixel, which spares a report for each one after
    // it.
    for (uint32_t c : p.px) {
      if (c == gen::MAGENTA) continue;
      int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      ASSERT_FALSE(r >= 190 && g <= 70 && b >= 190) << "near-magenta in " << i;
      // At 5, 6 and 5 bits the mask is 31, 0, 31. Red and blue from 248 up and green up to 3 all
      // round down to it, so (250, 2, 250) would turn transparent.
      ASSERT_FALSE((r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31) << i;
      // Exact cyan has to be counted before the range check, which it would fail. A shade such as
      // (40, 220, 220) is refused: it looks like a hole mark but does not equal it.
      if (c == gen::CYAN) cyan++;
      else ASSERT_FALSE(r <= 50 && g >= 210 && b >= 210) << "near-cyan in " << i;
    }
    // Cyan is a hole mark for stamping only, so a decal without it would leave no hole, and in any
    // other picture it is an error.
    if (decals.count(i)) { EXPECT_GT(cyan, 0) << "decal " << i << " punches no hole"; }
    else EXPECT_EQ(cyan, 0) << i;
  }
}

TEST(SpritesLayout, BackgroundsAreTransparentAtTheCorners) {
  // The top corners are tested in either case; bottom adds the lower two, for pictures that hang
  // free on all sides.
  auto corners_clear = [](int i, bool bottom) {
    const Image& p = pics()[i];
    bool ok = p.get(0, 0) == gen::MAGENTA && p.get(p.w - 1, 0) == gen::MAGENTA;
    if (bottom) ok = ok && p.get(0, p.h - 1) == gen::MAGENTA && p.get(p.w - 1, p.h - 1) == gen::MAGENTA;
    return ok;
  };
  for (int i = 377; i <= 650; i++)
    if (!spr::unused_entry(i)) { EXPECT_TRUE(corners_clear(i, true)) << i; }
  // buildings stand on their footing, so only their top corners are sky (strips and pads are slabs)
  std::set<int> flat = {2, 3, 6, 7, 18, 19, 38, 39, 52, 53};
  // Wrecks are covered too, as the loop takes odd indices as well, and the exempt set names both
  // members of each pair.
  for (int i = 0; i <= 62; i++)
    if (!spr::unused_entry(i) && !flat.count(i)) { EXPECT_TRUE(corners_clear(i, false)) << i; }
}

TEST(SpritesLayout, TurretsAndLandingZonesSitOnSolidPixels) {
  for (const spr::Anchor& a : spr::ground_turrets()) EXPECT_TRUE(solid(a.index, a.x, a.y)) << a.index << " " << a.x << "," << a.y;
  for (const spr::Anchor& a : spr::ship_turrets()) EXPECT_TRUE(solid(a.index, a.x, a.y)) << a.index << " " << a.x << "," << a.y;
  // These anchors count from the picture's centre, unlike the ground and ship ones above, which
  // count from its top left corner. In a picture 201 wide, an x of -40 means column 60.
  for (const spr::Anchor& a : spr::big_turrets()) {
    const Image& p = pics()[a.index];
    EXPECT_TRUE(solid(a.index, p.w / 2 + a.x, p.h / 2 + a.y)) << a.index << " " << a.x << "," << a.y;
  }
  for (const spr::Strip& s : spr::strips()) {
    // A negative x1 stands for the right edge of the picture, and x1 itself is not included. The
    // top row must be solid all along, since one clear column would be a gap in the runway.
    int x1 = s.x1 < 0 ? pics()[s.index].w : s.x1;
    for (int x = s.x0; x < x1; x++) ASSERT_TRUE(solid(s.index, x, 0)) << "runway " << s.index << " at " << x;
  }
  for (int i : spr::helipads()) {
    const Image& p = pics()[i];
    // The 61 columns about the middle must be solid in the top row: 20 to 80 for a pad 100 wide.
    for (int x = p.w / 2 - 30; x <= p.w / 2 + 30; x++) ASSERT_TRUE(solid(i, x, 0)) << "pad " << i << " at " << x;
  }
}

TEST(SpritesLayout, CraftShapes) {
  // Holds the pixels of each model's first picture. The large aircraft further down go into the
  // same set, so a copy is found across both tables.
  std::set<std::vector<uint32_t>> seen;
  for (const spr::CraftRow& r : spr::craft_rows()) {
    const Image& first = pics()[r.first];
    EXPECT_TRUE(solid(r.first, 40, 40)) << r.key << ": the craft's point lies on the craft";
    EXPECT_TRUE(seen.insert(first.px).second) << r.key << " shares a picture with another model";
    // Only neighbouring frames must differ; a cycle may come back to an earlier picture.
    for (int f = 1; f < r.frames; f++) EXPECT_NE(pics()[r.first + f].px, pics()[r.first + f - 1].px) << r.key << " frame " << f;
    // The clear border is two pixels on each side, columns and rows 0, 1, 78 and 79, and is
    // checked on the first frame.
    if (r.shield)
      for (int y = 0; y < 80; y++)
        for (int x = 0; x < 80; x++)
          if (x < 2 || y < 2 || x > 77 || y > 77) { ASSERT_FALSE(solid(r.first, x, y)) << r.key << " needs a 2 px margin for its shield"; }
    // Any height will do: the search runs down the whole of the four columns and one solid pixel
    // is enough.
    if (r.heli) {
      bool skid = false;
      for (int y = 0; y < 80; y++)
        for (int x = 46; x <= 49; x++) skid = skid || solid(r.first, x, y);
      EXPECT_TRUE(skid) << r.key << " stands on skids or wheels at x 46-49";
    }
  }
  for (const spr::BigRow& r : spr::big_rows()) {
    EXPECT_TRUE(seen.insert(pics()[r.index].px).second) << r.key;
    if (r.shield) {
      const Image& p = pics()[r.index];
      // The same two-pixel border as for the small craft, worked out from the size because these
      // pictures differ in width and height.
      for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
          if (x < 2 || y < 2 || x >= p.w - 2 || y >= p.h - 2) { ASSERT_FALSE(solid(r.index, x, y)) << r.key; }
    }
  }
}

TEST(SpritesLayout, RunsShareOneSize) {
  // Each frame is measured against the first of its run, so the loop starts one further on and a
  // run of one frame passes.
  for (const spr::Run& r : spr::effect_runs())
    for (int i = r.first + 1; i <= r.last; i++) {
      EXPECT_EQ(pics()[i].w, pics()[r.first].w) << i;
      EXPECT_EQ(pics()[i].h, pics()[r.first].h) << i;
    }
  // every frame of a run shows something, and the pivots lie inside the pictures
  for (const spr::Run& r : spr::effect_runs())
    for (int i = r.first; i <= r.last; i++) {
      bool any = false;
      for (uint32_t c : pics()[i].px) any = any || c != gen::MAGENTA;
      EXPECT_TRUE(any) << "frame " << i << " is empty";
    }
}

TEST(SpritesLayout, ProjectilesDrawAtTheirPoints) {
  // the body touches the point placed on the projectile's position
  auto near = [](int i, int px, int py, int r) {
    for (int y = py - r; y <= py + r; y++)
      for (int x = px - r; x <= px + r; x++)
        if (solid(i, x, y)) return true;
    return false;
  };
  for (const spr::FreeProjectile& f : spr::free_projectiles()) {
    const Image& p = pics()[f.index];
    // Each kind has one picture size and one point, so pictures of a kind can be exchanged without
    // touching the drawing. The weapon table below is held to the same three layouts.
    switch (f.kind) {
      case spr::Shot::Round:
      case spr::Shot::Laser:
      case spr::Shot::Shell: EXPECT_TRUE(p.w == 31 && p.h == 40 && near(f.index, 15, 35, 3)) << f.index; break;
      case spr::Shot::Bomb: EXPECT_TRUE(p.w == 29 && p.h == 48 && near(f.index, 14, 37, 3)) << f.index; break;
      case spr::Shot::Rocket:
      case spr::Shot::Missile: EXPECT_TRUE(p.w == 29 && p.h == 60 && near(f.index, 14, 49, 2)) << f.index; break;
    }
  }
  // These indices are fixed rather than taken from the free pool, and must keep the rocket layout
  // here and the bomb layout on the next line.
  for (int i : {699, 700, 746, 747, 785, 789, 806, 809, 812}) EXPECT_TRUE(near(i, 14, 49, 2)) << i;
  for (int i : {717, 782, 791, 792}) EXPECT_TRUE(near(i, 14, 37, 3)) << i;
  for (int i : {133, 200, 201}) EXPECT_TRUE(solid(i, 14, 1)) << "flame " << i << " starts at its pivot";
  // The search is centred a row above the pivot, but its radius of 2 covers rows 41 to 45 and so
  // takes in row 44.
  for (int i = 678; i <= 692; i++)
    if (i != 691) { EXPECT_TRUE(near(i, 19, 43, 2)) << "barrel " << i << " turns about (19, 44)"; }
  // the free pool covers every projectile entry no weapon fixes
  EXPECT_EQ(spr::free_projectiles().size(), 120u);
  // every weapon's pictures have the layout its drawing expects (shared media table)
  for (const media::weapon_media& w : media::weapon_media_table) {
    for (int e : {w.sprite, w.sprite_2, w.sprite_3}) {
      // A negative index means that the weapon has no such picture; it must be skipped before
      // pics() is indexed.
      if (e < 0) continue;
      const Image& p = pics()[e];
      switch (w.look) {
        case media::LOOK_ROUND:
        case media::LOOK_BOLT:
        case media::LOOK_SHELL: EXPECT_TRUE(p.w == 31 && p.h == 40 && near(e, 15, 35, 3)) << w.id << " " << e; break;
        case media::LOOK_BOMB: EXPECT_TRUE(p.w == 29 && p.h == 48 && near(e, 14, 37, 3)) << w.id << " " << e; break;
        case media::LOOK_ROCKET:
        case media::LOOK_MISSILE:
        case media::LOOK_TORPEDO: EXPECT_TRUE(p.w == 29 && p.h == 60 && near(e, 14, 49, 2)) << w.id << " " << e; break;
        // Specials have no common layout. A width above 1 still shows that the entry is not the
        // one-pixel picture of an unused index.
        case media::LOOK_SPECIAL: EXPECT_GT(p.w, 1) << w.id; break;
      }
    }
    for (int e : {w.mount_sprite, w.mount_sprite_2}) {
      if (e >= 0) {
        // The same 39 by 50 as the barrels from 678 to 692.
        EXPECT_TRUE(pics()[e].w == 39 && pics()[e].h == 50) << w.id << " mount " << e;
      }
    }
    if (w.exhaust_sprite >= 0) {
      EXPECT_TRUE(solid(w.exhaust_sprite, 14, 1)) << w.id;
    }
  }
}

TEST(SpritesLayout, TwoRunsGiveTheSamePictures) {
  // Built afresh, because pics() would hand back the kept set and compare it with itself. State
  // carried over from the first build, such as a running random sequence, would show up here.
  std::vector<Image> again = spr::all_sprites();
  ASSERT_EQ(again.size(), pics().size());
  for (size_t i = 0; i < again.size(); i++) ASSERT_EQ(again[i].px, pics()[i].px) << i;
}

}  // namespace

namespace {

// The catalogue's mount points (shared table) lie on or next to the craft's picture; the
// engine point of an afterburning jet sits at its nozzle.
TEST(SpritesLayout, MountPointsLieOnTheCraft) {
  // Offsets count from the craft's centre at (40, 40). With r 4 an offset of (-12, 6) searches
  // columns 24 to 32 and rows 42 to 50.
  auto near = [](int i, media::point o, int r) {
    for (int y = 40 + o.y - r; y <= 40 + o.y + r; y++)
      for (int x = 40 + o.x - r; x <= 40 + o.x + r; x++)
        if (solid(i, x, y)) return true;
    return false;
  };
  for (const spr::CraftRow& r : spr::craft_rows()) {
    const media::craft_media* m = media::find_craft_media(r.id);
    ASSERT_NE(m, nullptr) << r.key;
    for (media::point o : {m->pf1, m->pf2, m->secondaries, m->engine})
      if (o.x || o.y) {
        EXPECT_TRUE(near(r.first, o, 4)) << r.key << " mount " << o.x << "," << o.y;
      }
    // For an engine y of 20, some body must show in rows 57 to 59 and the pixel in row 64 must be
    // clear, which pins the point to the nozzle's end. The cast is needed because braces do not
    // allow int to narrow to int16_t.
    if (m->engine.y > 0 && r.generation < 6) {
      EXPECT_TRUE(near(r.first, {m->engine.x, int16_t(m->engine.y - 2)}, 1)) << r.key << ": body ahead of the engine point";
      EXPECT_FALSE(solid(r.first, 40 + m->engine.x, 40 + m->engine.y + 4)) << r.key << ": nothing behind the nozzle";
    }
  }
}

}  // namespace

namespace {

// Turned pictures are drawn about fixed pivots; the pivot must lie inside each frame, and for
// flames and flashes on the picture's solid part or right next to it.
TEST(SpritesLayout, PivotsLieInsideTheirPictures) {
  struct Pivot {
    int first, last, x, y;
    bool on_body;
  };
  // A pivot may lie on the very edge: (19, 80) is in the last row of the 81-row pictures. Where
  // on_body is false, the pivot need only be inside the frame.
  const Pivot pivots[] = {
      {65, 68, 7, 0, true},    {69, 70, 2, 1, true},     {71, 71, 1, 1, true},     {92, 94, 4, 4, true},
      {133, 133, 14, 1, true}, {188, 195, 7, 24, false}, {200, 201, 14, 1, true},  {202, 223, 7, 15, false},
      {224, 234, 4, 15, false}, {235, 255, 19, 80, true}, {256, 258, 3, 1, true},  {271, 292, 10, 20, false},
      {293, 306, 6, 12, false}, {323, 336, 4, 8, false},
  };
  for (const Pivot& p : pivots)
    for (int i = p.first; i <= p.last; i++) {
      EXPECT_TRUE(pics()[i].inside(p.x, p.y)) << i;
      if (p.on_body) {
        bool near = false;
        // Two pixels of slack each way, a square of 25 points, part of which may lie outside a
        // small picture.
        for (int dy = -2; dy <= 2; dy++)
          for (int dx = -2; dx <= 2; dx++) near = near || solid(i, p.x + dx, p.y + dy);
        EXPECT_TRUE(near) << "frame " << i << " is drawn away from its pivot";
      }
    }
}

}  // namespace
