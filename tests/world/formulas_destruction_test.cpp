// Where a death shows, from the rules: an explosion in the air at the centre moving with the
// craft; on the ground below the centre; and a wide wreck in two halves at a quarter and
// three quarters of its picture (around the centre of a large aircraft), each on the ground
// found below the centre and below the first half.
#include <vector>

#include "combat_fixture.h"

namespace {

struct spot {
  int kind;
  float x, y;
};

class DeathSpots : public Combat {
 protected:
  void SetUp() override {
    Combat::SetUp();
    // Ground at y 400 left of x 320 and at y 272 from there on.
    for (int r = 8; r < 12; r++)
      for (int c = 10; c < 20; c++) terrain_map->cells[r * TILE_MAP_MAX + c] = 1;
    clear_effects();
  }
  // The effects started since the ring was cleared, in the order they were started.
  static std::vector<spot> started() {
    std::vector<spot> out;
    for (int i = 1; i < EFFECT_COUNT && effects[i].active; i++) out.push_back({effects[i].kind, effects[i].x, effects[i].y});
    return out;
  }
  // Kinds 6 and 23 stand centred on their point (pictures 30 x 60 and 30 x 40 here).
  static spot centred(int kind, float x, float y) {
    return kind == 6 ? spot{6, x - 15, y - 30} : kind == 23 ? spot{23, x - 15, y - 20} : spot{kind, x, y};
  }
  static void expect_spots(const std::vector<spot>& want, const char* what) {
    const std::vector<spot> got = started();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); i++) {
      EXPECT_EQ(got[i].kind, want[i].kind) << what << ", effect " << i;
      EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << what << ", effect " << i << " (kind " << want[i].kind << ")";
      EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << what << ", effect " << i << " (kind " << want[i].kind << ")";
    }
  }
};

TEST_F(DeathSpots, SmallUnitsExplodeAtTheirCentreOrOnTheGroundBelowIt) {
  unit_type& plane = craft_type(300);
  plane.centre_dx = 0.4f;
  plane.centre_dy = 0.7f;
  unit_type& hut = craft_type(1100, UNIT_GROUND, 50);
  hut.sprite = make_picture(60, 20, makecol(100, 100, 100));
  struct c {
    const char* what;
    unit_type* t;
    float x, y, vy;
    int cause;
    int ground;  // the height the ground effects stand on: the centre's, or the ground's below
  } cases[] = {
      {"shot down", &plane, 200.3f, 150.2f, 1, DEATH_COMBAT, 0},
      {"crashed while falling: on the ground below", &plane, 200.3f, 150.2f, 2, DEATH_GROUND, 400},
      {"crashed while climbing: at its centre", &plane, 200.3f, 150.2f, -2, DEATH_GROUND, 150},
      {"ground object: at its centre", &hut, 100, 380, 0, DEATH_COMBAT, 380},
  };
  for (const c& k : cases) {
    clear_effects();
    unit& u = place(2, *k.t, k.x, k.y, 1);
    u.vx = 3;
    u.vy = k.vy;
    const float cx = u.cx, cy = u.cy;
    destroy_unit(&u, 100, k.cause);
    const float icx = float(int(cx));
    if (k.cause == DEATH_COMBAT && k.t == &plane) {
      expect_spots({{36, cx, cy}, {43, cx, cy}, {7, cx, cy}}, k.what);
      EXPECT_FLOAT_EQ(effects[1].vx, 3);
      EXPECT_FLOAT_EQ(effects[1].vy, 1);
    } else {
      const float g = float(k.ground);
      expect_spots({{36, icx, g - 16}, {43, icx, g}, centred(6, cx, cy - 60 / 3), {46, cx, cy}, {46, cx, cy},
                    {46, cx, cy}, {46, cx, cy}},
                   k.what);
    }
    release_unit_picture(&u);
  }
}

TEST_F(DeathSpots, WideWrecksBreakIntoTwoHalvesStandingOnTheGround) {
  unit_type& big = craft_type(320, UNIT_BIG, 50);
  big.atmospheric = 1;
  big.sprite = make_picture(200, 40, makecol(80, 80, 80));
  unit_type& space_big = craft_type(321, UNIT_BIG, 50);
  space_big.sprite = big.sprite;
  unit_type& hall = craft_type(1100, UNIT_GROUND, 50);
  hall.sprite = big.sprite;
  hall.centre_dx = 100;
  struct c {
    const char* what;
    unit_type* t;
    float x;
    int x1, x2;  // the halves: around the centre of a large aircraft, else from the corner
    int g1, g2;  // the first on the ground below the centre, the second below the first half
  } cases[] = {
      {"large aircraft: its x is its centre", &big, 340.7f, 290, 390, 272, 400},
      {"large space craft: from its x as a corner", &space_big, 280.9f, 330, 430, 400, 272},
      {"building: from its corner", &hall, 230.5f, 280, 380, 272, 400},
  };
  for (const c& k : cases) {
    clear_effects();
    unit& u = place(2, *k.t, k.x, 100, 0);
    destroy_unit(&u, 100, DEATH_COMBAT);
    std::vector<spot> want;
    const int xs[2] = {k.x1, k.x2}, gs[2] = {k.g1, k.g2};
    for (int i = 0; i < 2; i++) {
      const float x = float(xs[i]), g = float(gs[i]);
      want.push_back({36, x, g - 20});
      want.push_back(centred(23, x, g - 40 / 2));
      want.push_back(centred(6, x, g - 60 / 2));
      want.push_back({46, x, g});
      want.push_back({46, x, g});
    }
    expect_spots(want, k.what);
    EXPECT_EQ(plays_of(19), 1) << k.what;
    combat_test::plays.clear();
  }
}

}  // namespace
