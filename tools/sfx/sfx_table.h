// What each entry of sfx.dat is. The firing sounds of weapons the game does not tie to a
// sample are made by calibre and kind, so the weapon table can pick by what a gun is:
//   35 12 mm MG       36 15 mm heavy MG     37 20 mm cannon       42 30 mm cannon
//   46 twin 7 mm MGs  47 23/27 mm cannon    48 50 mm gun, 57 mm   51 20-30 mm rotary cannon
//   53 laser          54 turbolaser         55 proton torpedo     66 light rockets
//   67 heavy rockets  68 air-to-air missile 69 air-to-ground      70 heavy bomb, dispenser
//   72 85 mm, medium ship gun               81 plasma bolt
#pragma once
#include "gen/content.h"

namespace gen {

constexpr int SFX_COUNT = 97;

// Entries the game plays looped: each must join end to start without a click.
constexpr int SFX_LOOPS[] = {2, 83, 87, 88};

inline constexpr const char* sfx_names[SFX_COUNT] = {
    "AFTERBURNER_ON", "AFTERBURNER_OFF", "AFTERBURNER_LOOP", "MISSILE_LAUNCH", "BUTTON_ID",
    "BUTTON", "CHECKBOX", "LIST_OPEN", "LIST_PICK", "LIST_CANCEL",
    "CHAFF", "TRANSITION", "COLLISION", "CONCUSSION_LAUNCH", "DUD",
    "HEAVY_EXPLOSION_1", "HEAVY_EXPLOSION_2", "FLAK_25_BURST", "FLAK_85_BURST", "BREAKING_WRECK",
    "EXPLOSION_1", "EXPLOSION_2", "EXPLOSION_3", "EXPLOSION_4", "EXPLOSION_5",
    "EXPLOSION_6", "EXPLOSION_7", "EXPLOSION_8", "EXPLOSION_9", "EXPLOSION_10",
    "DEBRIS_1", "DEBRIS_2", "DEBRIS_3", "DEBRIS_4", "UNUSED_34",
    "MG_12MM", "HMG_15MM", "CANNON_20MM", "UNUSED_38", "FLAK_25",
    "GUN_37MM", "SHIP_CANNON_20MM", "CANNON_30MM", "SHIP_GUN_15CM", "AIRBRAKE",
    "FLARE", "MG_7MM_TWIN", "CANNON_23MM", "GUN_50MM", "ROTARY_7MM",
    "HELI_TOUCHDOWN", "ROTARY_CANNON", "SHIP_CANNON_20MM_B", "LASER", "TURBOLASER",
    "PROTON_TORPEDO", "HIT_1", "HIT_2", "HIT_3", "HIT_4",
    "HIT_5", "HIT_6", "HIT_7", "HIT_8", "ION_CANNON",
    "LANDING", "ROCKET_LIGHT", "ROCKET_HEAVY", "MISSILE_AIR", "MISSILE_GROUND",
    "BOMB_HEAVY", "LOW_FUEL", "GUN_85MM", "UNUSED_73", "MG_7MM",
    "LOCK_LOST", "WARNING_P1", "WARNING_P2", "EMPTY_SLOT", "HARPOON",
    "INTRO_ZOOM", "PLASMA", "RAILGUN", "RAIN_LOOP", "BOMB_RELEASE",
    "REARMED", "ROCKET_12CM", "ROTOR_LIGHT", "ROTOR_HEAVY", "PATRIOT",
    "SHIELD_HIT", "SIDEWINDER", "SPLASH_LARGE", "SPLASH_SMALL", "THUNDER_1",
    "THUNDER_2", "THUNDER_3",
};

// One entry, made on its own (the tests listen to single entries).
Sample make_sfx_sample(int index);

}  // namespace gen
