// What one tick does in which order, seen from its results: the keys are read before the
// units move, a shot fired by a unit moves in the same tick, the computer pilots and the
// fire control run after the units (their requests wait for the next tick) and before the
// tick count moves on; and a goal reached in the game second that ends the time limit wins.
#include <allegro.h>
#include <gtest/gtest.h>

#include "match/match_loop.h"
#include "platform/platform.h"
#include "services/config.h"
#include "world/match_state.h"
#include "world/projectiles.h"
#include "world/unit.h"
#include "world/world_fixture.h"

namespace {

int keys_read = 0;
int read_key() {
  keys_read++;
  return 0;
}
BITMAP* no_screen() { return nullptr; }
void nothing() {}
void no_rest(unsigned) {}
void no_remove(void (*)()) {}
int no_key_waiting() { return 0; }
int right_key_held(int code) { return code == KEY_D; }

constexpr int PLANE = 300, SITE = 1300, GUN = 101;

struct TickOrder : ::testing::Test {
  world_fixture world{12, 16};  // ground from y 400
  control_bindings keys{};
  void SetUp() override {
    keys_read = 0;
    platform.draw_target = no_screen;
    platform.read_key = read_key;
    platform.rest_ms = no_rest;
    platform.clear_keys = nothing;
    platform.poll_input = nothing;
    platform.key_pressed = no_key_waiting;
    platform.key_down = right_key_held;
    platform.remove_timer_int = no_remove;
    player1_setup = player_setup{};
    player2_setup = player_setup{};
    Collisions = 0;
    Fuel = 0;
    Complex_Damage = 0;
    Thunderstorm = 0;
    storm_active = 0;
    Gametime_Limit = -1;
    Goals = 1;
    Max_Spawns = 5;
    clock_ticks = clock_seconds = clock_minutes = 0;
    ticks_per_second = 60;
    clear_projectiles();

    unit_type& p = world_fixture::type(PLANE, UNIT_PLANE);
    p.max_speed = 6, p.max_turn_rate = 3, p.acceleration = 0.1f, p.deceleration = 0.05f;
    p.fuel = 1000, p.atmospheric = 1, p.ai_role = ROLE_FIGHTER;
    p.slots = SLOT_PF1;
    weapon_type& gun = weapon_types[GUN];
    gun.weapon_class = SC_SHELL;
    gun.speed = 10;
    gun.lifetime = 100;
    gun.fire_interval = 5;
    gun.spinup_interval = -1;
    gun.range = 1000;
    gun.stat_weight = 1;
    unit_type& site = world_fixture::type(SITE, UNIT_DEFENSE);
    site.turret_count = 1;
    site.turrets[0].weapon = &gun;
    site.turrets[0].angle_min = -180;
    site.turrets[0].angle_max = 180;

    for (control_bindings& b : player_bindings) b = control_bindings{};
    keys.keys[ACTION_RIGHT] = KEY_D;
    player1_unit = create_unit(PLANE, 0, 100, 200, 90, 0, nullptr);  // human
    player1_unit->bindings = &keys;
    player2_unit = create_unit(PLANE, 1, 500, 200, 270, 1, nullptr);  // the computer's
  }
  void TearDown() override {
    platform_reset_hooks();
    player1_unit = player2_unit = nullptr;
  }
};

TEST_F(TickOrder, KeysThenUnitsThenShotsThenPilotsThenTheCount) {
  unit* gunner = create_unit(PLANE, 0, 300, 100, 90, 1, nullptr);
  gunner->weapon[0] = &weapon_types[GUN];
  gunner->controls = CONTROL_PF1;  // asked for in the previous tick
  unit* site = create_unit(SITE, 1, 300, 300, 0, 1, nullptr);
  logic_ticks = 19;  // the fire control looks for targets on every 20th tick

  ASSERT_EQ(run_match_tick(false), 0);
  // The key held was read before the steering: the turn has begun in this tick.
  EXPECT_GT(player1_unit->turn_rate, 0);
  // The shot fired in the unit update has flown its two passes.
  const projectile* shot = nullptr;
  for (const projectile& p : projectiles)
    if (p.active && p.owner == gunner) shot = &p;
  ASSERT_NE(shot, nullptr);
  EXPECT_LT(shot->life, 100);
  // The computer's requests are set after the unit update cleared the old ones.
  EXPECT_NE(player2_unit->controls, 0);
  // The fire control ran at tick 19, before the count moved on to 20.
  EXPECT_EQ(site->turrets[0].target, nullptr);
  EXPECT_EQ(logic_ticks, 20);
  ASSERT_EQ(run_match_tick(false), 0);
  EXPECT_NE(site->turrets[0].target, nullptr);  // searched at tick 20
  EXPECT_EQ(logic_ticks, 21);
}

TEST_F(TickOrder, AGoalInTheSecondThatEndsTheTimeLimitWins) {
  struct c {
    bool vsync;
    bool goal;
  } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const c& k : cases) {
    keys_read = 0;
    Gametime_Limit = 1;
    clock_minutes = 0;
    clock_seconds = 59;
    clock_ticks = k.vsync ? ticks_per_second : 60;  // the last tick of the minute
    player1_unit->spawn_count = k.goal ? Max_Spawns + 1 : 1;
    player2_unit->spawn_count = 1;
    EXPECT_EQ(match_clock_step(k.vsync), 1) << k.vsync << k.goal;
    EXPECT_EQ(keys_read, 1) << "one end box";
    // The goal check comes first and ends the match before the minute is counted.
    EXPECT_EQ(clock_minutes, k.goal ? 0 : 1) << k.vsync << k.goal;
    EXPECT_EQ(clock_seconds, k.goal ? 60 : 0) << k.vsync << k.goal;
  }
}

}  // namespace
