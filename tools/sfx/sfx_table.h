// What each entry of sfx.dat is. Every firing sound is made for the role the weapon media
// table gives it (media::fixed_sample_roles and media::free_sample_roles in
// src/catalogue/weapon_media.h): its family and its calibre or weight.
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
    "HMG_12_15MM", "ROTARY_12MM", "CANNON_20MM", "UNUSED_38", "FLAK_25",
    "GUN_37MM", "SHIP_CANNON_20MM", "CANNON_30MM", "SHIP_GUN_15CM", "AIRBRAKE",
    "FLARE", "GUN_50MM", "ROTARY_20_30MM", "REVOLVER_CANNON", "ROTARY_7MM",
    "HELI_TOUCHDOWN", "FLAK_57", "SHIP_CANNON_20MM_B", "FLAK_85", "HEAVY_BOMB_RELEASE",
    "LIGHT_ROCKETS", "HIT_1", "HIT_2", "HIT_3", "HIT_4",
    "HIT_5", "HIT_6", "HIT_7", "HIT_8", "ION_CANNON",
    "LANDING", "HEAVY_ROCKET", "PROTON_TORPEDO", "GROUND_MISSILE", "RADAR_MISSILE",
    "LASER_1", "LOW_FUEL", "LASER_2", "UNUSED_73", "MG_7MM",
    "LOCK_LOST", "WARNING_P1", "WARNING_P2", "EMPTY_SLOT", "HARPOON",
    "INTRO_ZOOM", "TURBOLASER", "RAILGUN", "RAIN_LOOP", "BOMB_RELEASE",
    "REARMED", "ROCKET_12CM", "ROTOR_LIGHT", "ROTOR_HEAVY", "PATRIOT",
    "SHIELD_HIT", "SIDEWINDER", "SPLASH_LARGE", "SPLASH_SMALL", "THUNDER_1",
    "THUNDER_2", "THUNDER_3",
};

// One entry, made on its own (the tests listen to single entries).
Sample make_sfx_sample(int index);

}  // namespace gen
