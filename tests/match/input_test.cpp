// Keys and joystick bindings into control bits, for both players' kinds of craft.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "catalogue/catalogue.h"
#include "match/input.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "services/config.h"
#include "world/unit.h"

namespace {

std::set<int> held;
int key_hook(int code) { return held.count(code) ? 1 : 0; }

class Input : public ::testing::Test {
 protected:
  unit_type heli{}, plane{};
  weapon_type gun{}, bomb{};
  control_bindings b{};
  unit u{};
  void SetUp() override {
    held.clear();
    platform.key_down = key_hook;
    heli.unit_class = UNIT_HELI;
    heli.max_collective = 1.0f;
    plane.unit_class = UNIT_PLANE;
    gun.weapon_class = SC_SHELL;
    bomb.weapon_class = SC_FREEFALL;
    const int keys[ACTION_COUNT] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_Z, KEY_X,
                                    KEY_A,    KEY_S,     KEY_D,  KEY_F,    KEY_SPACE};
    for (int i = 0; i < ACTION_COUNT; i++) b.keys[i] = int16_t(keys[i]);
    u.state = UNIT_ACTIVE;
    u.bindings = &b;
    u.type = &plane;
    for (weapon_type*& w : u.weapon) w = &bomb;
    std::memset(joy, 0, sizeof(JOYSTICK_INFO) * MAX_JOYSTICKS);
  }
  void TearDown() override { platform_reset_hooks(); }
  uint16_t keys(std::initializer_list<int> down) {
    held = std::set<int>(down);
    u.controls = 0;
    read_keyboard_controls(&u);
    return u.controls;
  }
};

TEST_F(Input, KeysToBits) {
  struct c {
    int key;
    bool heli;
    uint16_t bits;
  } cases[] = {{KEY_LEFT, false, 0x1},  {KEY_RIGHT, false, 0x2}, {KEY_UP, false, 0x100}, {KEY_DOWN, false, 0x200},
               {KEY_UP, true, 0x4},     {KEY_DOWN, true, 0x8},   {KEY_A, false, 0x10},   {KEY_S, false, 0x20},
               {KEY_D, false, 0x40},    {KEY_F, false, 0x80},    {KEY_SPACE, false, 0x30}};
  for (const c& k : cases) {
    u.type = k.heli ? &heli : &plane;
    u.collective = 0.5f;
    EXPECT_EQ(keys({k.key}), k.bits) << k.key << (k.heli ? " heli" : " plane");
  }
  // Fire-all adds the secondaries that hold guns.
  u.type = &plane;
  u.weapon[2] = &bomb;
  u.weapon[3] = &gun;
  EXPECT_EQ(keys({KEY_SPACE}), 0x30 | 0x80);
  // An unbound or out-of-range key code is a key never pressed.
  b.keys[ACTION_LEFT] = 0;
  b.keys[ACTION_RIGHT] = 300;
  EXPECT_EQ(keys({0, KEY_RIGHT}), 0);
}

TEST_F(Input, HelicopterCollectiveStaysInRange) {
  u.type = &heli;
  u.collective = 1.0f;  // at its maximum
  u.rearm_timer = 5;
  EXPECT_EQ(keys({KEY_UP}), 0x4);
  EXPECT_FLOAT_EQ(u.collective, 1.0f);
  EXPECT_EQ(u.rearm_timer, 100);
  u.collective = 0;
  EXPECT_EQ(keys({KEY_DOWN}), 0x8);
  EXPECT_FLOAT_EQ(u.collective, 0);
  u.collective = 0.5f;
  keys({KEY_UP});
  EXPECT_FLOAT_EQ(u.collective, 0.62f);
}

TEST_F(Input, FlipsAndTakeOff) {
  // A plane: keyboard flip right gives 1, flip left 0, and the turn counters restart.
  u.turn_left_ticks = 9;
  keys({KEY_X});
  EXPECT_EQ(u.facing, 1);
  EXPECT_EQ(u.turn_left_ticks, 0);
  keys({KEY_Z});
  EXPECT_EQ(u.facing, 0);
  // A helicopter mirrors its attitude.
  u.type = &heli;
  u.angle = 80;
  keys({KEY_Z});
  EXPECT_EQ(u.facing, 2);
  EXPECT_FLOAT_EQ(u.angle, 100);
  keys({KEY_Z});  // already facing left
  EXPECT_FLOAT_EQ(u.angle, 100);
  keys({KEY_X});
  EXPECT_EQ(u.facing, 0);
  EXPECT_FLOAT_EQ(u.angle, 80);
  // Landed: flips do nothing; up makes a plane fly again.
  u.type = &plane;
  u.ground_state = GROUND_AIRSTRIP;
  keys({KEY_X});
  EXPECT_EQ(u.facing, 0);
  keys({KEY_UP});
  EXPECT_EQ(u.ground_state, GROUND_FLYING);
}

TEST_F(Input, InactiveOrComputerFlownCraftIgnoreInput) {
  u.state = UNIT_DYING;
  EXPECT_EQ(keys({KEY_LEFT, KEY_A}), 0);
  u.state = UNIT_ACTIVE;
  // Computer-flown players are read by neither reader.
  u.ai_controlled = 1;
  player1_unit = &u;
  player2_unit = nullptr;
  player1_setup.use_joystick = 1;
  b.joy_bindings[ACTION_LEFT] = joystick_binding{0, 2, 3, 0, 0, 0};
  joy[0].button[3].b = 1;
  u.controls = 0;
  poll_joystick_controls();
  EXPECT_EQ(u.controls, 0);
  player1_unit = nullptr;
}

TEST_F(Input, JoystickBindingsAndFacing) {
  b.joy_bindings[ACTION_LEFT] = joystick_binding{1, 1, 0, 2, 1, -1};   // stick 2, axis 1, negative end
  b.joy_bindings[ACTION_RIGHT] = joystick_binding{1, 1, 0, 2, 1, 1};
  b.joy_bindings[ACTION_PF1] = joystick_binding{1, 2, 31, 0, 0, 0};   // button 31
  b.joy_bindings[ACTION_PF2] = joystick_binding{9, 2, 0, 0, 0, 0};    // no such joystick
  b.joy_bindings[ACTION_SF1] = joystick_binding{1, 2, 32, 0, 0, 0};   // no such button
  b.joy_bindings[ACTION_FLIP_RIGHT] = joystick_binding{0, 2, 1, 0, 0, 0};
  joy[1].stick[2].axis[1].d1 = 1;
  joy[1].button[31].b = 1;
  joy[0].button[1].b = 1;
  u.facing = 1;
  u.controls = 0;
  read_joystick_controls(&u);
  EXPECT_EQ(u.controls, 0x1 | 0x10);
  EXPECT_EQ(u.facing, 0);  // the joystick's flip right gives a plane facing 0
  // Keyboard and joystick together.
  held = {KEY_D};
  read_keyboard_controls(&u);
  EXPECT_EQ(u.controls, 0x1 | 0x10 | 0x40);
}

}  // namespace
