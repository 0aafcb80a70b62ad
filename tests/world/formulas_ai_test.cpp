// The limits of the fire control and the pilots, at the edges the rules give: a turret fires
// only within 5 degrees of its aim and turns once it is more than its turn rate off; a radar
// drops a track once it is more than half its gimbal off (whole degrees); a long turn ends
// within 2 degrees of the wanted heading or within 49 degrees of aim error.
#include <cmath>
#include <cstdlib>

#include "ai_fixture.h"
#include "world/geometry.h"

namespace {

using namespace ai_test;

double model_bearing(double x, double y, double px, double py) {
  double b = std::atan2(px - x, -(py - y)) * 180 / 3.14159265358979323846;
  return b < 0 ? b + 360 : b;
}

TEST_F(Ai, TurretFiresWithinFiveDegreesAndTurnsBeyondItsTurnRate) {
  add_turret(GUN_SITE, UNLISTED);  // turn rate 3; no search of its own
  unit& site = place(1, GUN_SITE, 0, 1000, 2000, 0, 0);
  unit& plane = place(2, FIGHTER, 1, 1200, 1000, 90, 0);  // standing still: no lead
  turret& t = site.turrets[0];
  t.target = &plane;
  logic_ticks = 1;
  struct c {
    float off;  // the turret's angle minus the aim
    bool left, right, fire;
  } cases[] = {
      {0, false, false, true},   {4.9f, true, false, true},  {-4.9f, false, true, true},
      {5.1f, true, false, false}, {-5.1f, false, true, false}, {2.9f, false, false, true},
      {-2.9f, false, false, true}, {3.1f, true, false, true},  {-3.1f, false, true, true},
  };
  for (const c& k : cases) {
    std::srand(21);
    const int r1 = std::rand() & 32767, r2 = std::rand() & 32767;
    const double aim = model_bearing(1000, 2000, plane.cx + (r1 / 512.0 - 32), plane.cy + (r2 / 512.0 - 32));
    t.angle = float(aim + k.off);
    t.turn_left = t.turn_right = t.fire_request = 0;
    std::srand(21);
    aim_unit_turrets(site);
    EXPECT_EQ(t.turn_left != 0, k.left) << k.off;
    EXPECT_EQ(t.turn_right != 0, k.right) << k.off;
    EXPECT_EQ(t.fire_request != 0, k.fire) << k.off;
  }
}

TEST_F(Ai, RadarKeepsItsTrackWithinHalfTheGimbalInWholeDegrees) {
  add_turret(RADAR, BEAM);
  struct c {
    int gimbal;
    float off;  // the dish's angle minus the bearing to the target
    bool kept;
  } cases[] = {
      {30, 15.5f, true},  {30, -15.5f, true},  // 15 whole degrees: not more than 15
      {30, 16.2f, false}, {30, -16.2f, false},
      {20, 10.9f, true},  {20, 11.1f, false},
      {31, 15.9f, true},  {31, 16.1f, false},  // 31 / 2 is 15
  };
  for (const c& k : cases) {
    weapon_types[BEAM].gimbal = int16_t(k.gimbal);
    unit& radar = place(1, RADAR, 0, 1000, 2000, 0, 0);
    unit& plane = place(3, FIGHTER, 1, 1000, 1500, 90, 0);  // straight above, 500 px
    turret& t = radar.turrets[0];
    t.angle_min = -60;
    t.angle_max = 60;
    t.radar_phase = 1;
    t.target = &plane;
    t.lock_ticks = 5;
    t.angle = k.off < 0 ? 360 + k.off : k.off;
    logic_ticks = 1;
    aim_unit_turrets(radar);
    EXPECT_EQ(t.radar_phase == 1, k.kept) << "gimbal " << k.gimbal << " off " << k.off;
    EXPECT_EQ(t.target == &plane, k.kept) << "gimbal " << k.gimbal << " off " << k.off;
    EXPECT_EQ(t.track_cooldown, k.kept ? 0 : 60);
  }
}

TEST_F(Ai, LongTurnEndsWithinTwoDegreesOrFortyNineOfAimError) {
  struct c {
    float angle;
    int16_t wanted, error, turn_dir;
    int state_after, turn_dir_after;
  } cases[] = {
      {89.9f, 88, 120, 1, 0, 0},   // 1.9 degrees from the wanted heading: done, no turn kept
      {90.1f, 92, 120, -1, 0, 0},
      {90.0f, 88, 120, 1, 1, 1},   // exactly 2: not yet
      {90.0f, 92, -120, -1, 1, -1},
      {90.0f, 0, 49, 1, 0, 1},     // aim error within 49: back to pursuit, turn kept
      {90.0f, 0, -49, -1, 0, -1},
      {90.0f, 0, 50, 1, 1, 1},
      {90.0f, 0, -50, -1, 1, -1},
  };
  for (const c& k : cases) {
    unit& me = place(1, FIGHTER, 0, 2000, 1000, k.angle, 5);
    unit& enemy = place(2, FIGHTER, 1, 1000, 1000, 90, 5);
    me.ai_target = &enemy;
    me.ai_state = 1;
    me.ai_wanted_angle = k.wanted;
    me.ai_aim_error = k.error;
    me.ai_turn_dir = k.turn_dir;
    pilot_plane(me);
    EXPECT_EQ(me.ai_state, k.state_after) << k.angle << " to " << k.wanted << ", error " << k.error;
    EXPECT_EQ(me.ai_turn_dir, k.turn_dir_after) << k.angle << " to " << k.wanted << ", error " << k.error;
    // The long turn steers by its direction in the tick it ends, too.
    EXPECT_EQ(me.controls & (CONTROL_LEFT | CONTROL_RIGHT), k.turn_dir == -1 ? CONTROL_RIGHT : CONTROL_LEFT);
  }
}

}  // namespace
