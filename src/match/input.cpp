/*
 * Turns held keys and joystick states into control bits on a unit, and changes collective, facing
 * and ground state directly. In a tick the keyboard pass comes first, from the pause step, then
 * the joystick pass, and only then does the world step. Bits are only ever added here, so a player
 * using both devices gets the union of the two. Both passes skip a unit that is not active or has
 * no bindings.
 */
#include "match/input.h"

#include <allegro.h>

#include "world/match_state.h"
#include "platform/platform.h"
#include "services/config.h"
#include "world/unit.h"

namespace {

// A code of 0 or outside the library's key table reads as not pressed, so an unbound action stays
// idle.
bool key_active(const control_bindings& b, int action) {
  int code = b.keys[action];
  return code > 0 && code < KEY_MAX && platform.key_down(code);
}

// Reads back what take_joystick_input stored: kind 1 is a stick end, kind 2 a button. Each index
// is checked before it reaches the joy array, and any other kind is inactive.
bool joy_active(const control_bindings& b, int action) {
  const joystick_binding& j = b.joy_bindings[action];
  if (j.joystick < 0 || j.joystick >= MAX_JOYSTICKS) return false;
  const JOYSTICK_INFO& info = joy[j.joystick];
  if (j.kind == 1) {
    if (j.stick < 0 || j.stick >= MAX_JOYSTICK_STICKS || j.axis < 0 || j.axis >= MAX_JOYSTICK_AXIS) return false;
    const JOYSTICK_AXIS_INFO& a = info.stick[j.stick].axis[j.axis];
    return (j.direction == -1 && a.d1) || (j.direction == 1 && a.d2);
  }
  if (j.kind == 2) return j.button >= 0 && j.button < MAX_JOYSTICK_BUTTONS && info.button[j.button].b;
  return false;
}

// An exact match, not a bit test; a unit without a type is neither helicopter nor plane, and up
// and down then treat it like a plane.
bool is_heli(const unit* u) { return u->type && u->type->unit_class == UNIT_HELI; }
bool is_plane(const unit* u) { return u->type && u->type->unit_class == UNIT_PLANE; }

void act_left(unit* u) { u->controls |= CONTROL_LEFT; }
void act_right(unit* u) { u->controls |= CONTROL_RIGHT; }

void act_up(unit* u) {
  if (is_heli(u)) {
    u->controls |= CONTROL_UP;
    u->rearm_timer = 100;
    // The limit is tested before the step, so the value can pass it by less than 0.12. Up held on
    // keyboard and joystick together adds 0.24 in one tick.
    if (u->collective < u->type->max_collective) u->collective += 0.12f;
  } else {
    u->controls |= CONTROL_BOOST;
    u->ground_state = GROUND_FLYING;
    u->rearm_timer = 100;
  }
}

void act_down(unit* u) {
  if (is_heli(u)) {
    u->controls |= CONTROL_DOWN;
    if (u->collective > 0) u->collective -= 0.12f;
  } else {
    u->controls |= CONTROL_BRAKE;
  }
}

void act_fire_all(unit* u) {
  u->controls |= CONTROL_PF1 | CONTROL_PF2;
  // The secondary slots join in only when they hold shells; other secondary weapons must be fired
  // by their own control.
  if (u->weapon[2] && u->weapon[2]->weapon_class == SC_SHELL) u->controls |= CONTROL_SF1;
  if (u->weapon[3] && u->weapon[3]->weapon_class == SC_SHELL) u->controls |= CONTROL_SF2;
}

// Flips of a flying craft. `plane_facing` is the facing a plane takes: the keyboard and the
// joystick give opposite ones.
void act_flip(unit* u, bool left, int plane_facing) {
  if (u->ground_state != GROUND_FLYING) return;
  if (is_heli(u)) {
    if (left && u->facing == FACING_NORMAL) {
      u->facing = FACING_MIRRORED;
      // Mirrors the heading left to right: 80 becomes 100, and flipping back gives 80 again. The
      // facing test lets a held key flip only once.
      u->angle = 180 - u->angle;
    } else if (!left && u->facing == FACING_MIRRORED) {
      u->facing = FACING_NORMAL;
      u->angle = 180 - u->angle;
    }
  } else if (is_plane(u)) {
    u->facing = int8_t(plane_facing);
    u->turn_left_ticks = u->turn_right_ticks = 0;
  }
}

}  // namespace

void read_keyboard_controls(unit* u) {
  if (!u || u->state != UNIT_ACTIVE || !u->bindings) return;
  const control_bindings& b = *u->bindings;
  if (key_active(b, ACTION_LEFT)) act_left(u);
  if (key_active(b, ACTION_RIGHT)) act_right(u);
  if (key_active(b, ACTION_UP)) act_up(u);
  if (key_active(b, ACTION_DOWN)) act_down(u);
  // On a plane the later flip wins when both are held; here that is left, in the joystick pass
  // right, and both leave FACING_NORMAL.
  if (key_active(b, ACTION_FLIP_RIGHT)) act_flip(u, false, FACING_FLIPPED);
  if (key_active(b, ACTION_FLIP_LEFT)) act_flip(u, true, FACING_NORMAL);
  if (key_active(b, ACTION_PF1)) u->controls |= CONTROL_PF1;
  if (key_active(b, ACTION_PF2)) u->controls |= CONTROL_PF2;
  if (key_active(b, ACTION_SF1)) u->controls |= CONTROL_SF1;
  if (key_active(b, ACTION_SF2)) u->controls |= CONTROL_SF2;
  if (key_active(b, ACTION_FIRE_ALL)) act_fire_all(u);
}

void read_joystick_controls(unit* u) {
  if (!u || u->state != UNIT_ACTIVE || !u->bindings) return;
  const control_bindings& b = *u->bindings;
  if (joy_active(b, ACTION_LEFT)) act_left(u);
  if (joy_active(b, ACTION_RIGHT)) act_right(u);
  if (joy_active(b, ACTION_UP)) act_up(u);
  if (joy_active(b, ACTION_DOWN)) act_down(u);
  if (joy_active(b, ACTION_PF1)) u->controls |= CONTROL_PF1;
  if (joy_active(b, ACTION_FIRE_ALL)) act_fire_all(u);
  if (joy_active(b, ACTION_PF2)) u->controls |= CONTROL_PF2;
  if (joy_active(b, ACTION_SF1)) u->controls |= CONTROL_SF1;
  if (joy_active(b, ACTION_SF2)) u->controls |= CONTROL_SF2;
  if (joy_active(b, ACTION_FLIP_LEFT)) act_flip(u, true, FACING_FLIPPED);
  if (joy_active(b, ACTION_FLIP_RIGHT)) act_flip(u, false, FACING_NORMAL);
}

void poll_joystick_controls() {
  // Refreshes the joy array that joy_active reads, so it must come before both players.
  poll_joystick();
  if (player1_unit && !player1_unit->ai_controlled && player1_setup.use_joystick) read_joystick_controls(player1_unit);
  if (player2_unit && !player2_unit->ai_controlled && player2_setup.use_joystick) read_joystick_controls(player2_unit);
}
