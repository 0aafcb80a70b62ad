/*
 * Rolls for each part of a helicopter or plane whether a hit worsens it, and applies the loss of
 * ammo or hit points in the same step.
 */
#include "world/damage.h"

#include "services/config.h"
#include "platform/random.h"
#include "world/unit.h"

namespace {

// A roll out of 100 and a coin, each from a fresh random number.
double roll_100() { return double(game_rand()) * double(0.0030518509f); }
int coin() { return scale_random(game_rand(), 6.1037019e-5f); }

}  // namespace

void apply_component_damage(unit* u, int32_t chance) {
  if (!u || !u->type || Complex_Damage == 0) return;
  if (u->type->unit_class != UNIT_HELI && u->type->unit_class != UNIT_PLANE) return;
  if (u->type->armour == ARMOR_MEDIUM)
    chance = int32_t(chance * 0.75);
  else if (u->type->armour == ARMOR_HEAVY)
    chance = int32_t(chance * 0.5);

  // Roll and coin must both pass: chance 40 on medium armour becomes 30, so about 15 percent of
  // parts get worse.
  for (int k = 0; k < COMPONENT_COUNT; k++) {
    if (!(roll_100() < chance)) continue;
    if (coin() == 0) continue;
    uint8_t& state = u->component[k];
    if (state >= 2) continue;
    state = uint8_t(state + 1);
    if (roll_100() > 50) state = uint8_t(state + coin());
    // A part that reaches 2 is skipped by later hits, so its ammo or hit point loss is taken once.
    if (state > 1) {
      if (k == COMP_SF1) u->ammo_sf1 = 0;
      if (k == COMP_SF2) u->ammo_sf2 = 0;
      if (k == COMP_ENGINE && u->hit_points > 0) u->hit_points = u->hit_points * 0.7f;
      state = 2;
    } else if (state == 1) {
      if (k == COMP_SF1) u->ammo_sf1 = int16_t(u->ammo_sf1 * 0.5);
      if (k == COMP_SF2) u->ammo_sf2 = int16_t(u->ammo_sf2 * 0.5);
    }
  }
}
