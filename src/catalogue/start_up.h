// What start-up does with the catalogue, in this order, once the three data files are
// loaded and the language table is read:
//   catalogue_use_datafiles(gfx_dat, sprites_dat, sfx_dat);
//   if (!catalogue_check_datafiles(&fault)) -> the DATAFILE_ERROR path
//   setup_aircraft_specs(); setup_building_specs(); setup_weapon_specs();
//   build_plane_list(); build_shield_overlays();
//   read_weapon_choices(...) for player 1, then player 2.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>

#include "catalogue/datafiles.h"

// Checks every entry that a catalogue row (aircraft, decoys, buildings, defences, ships,
// weapons) names. Returns false and fills `fault` (when not null) with the first failing
// entry.
bool catalogue_check_datafiles(datafile_fault* fault);

// The craft a player may fly: the helicopter and plane type ids 0-999, ascending.
extern int32_t plane_list[1000];
extern int32_t plane_count;
// `found` (may be null) is called with each craft's name, in list order, for the log.
void build_plane_list(void (*found)(const char* name) = nullptr);

// The shield picture of every type 0-999 with EQ_SHIELD: a blue-tinted copy of its sprite
// with a white fringe, made at the current colour depth. Types without a sprite get none.
void build_shield_overlays();

// A player's weapon choice as start-up reads it.
struct weapon_choice {
  int32_t pf1, pf2, sf1, sf2;
};
// `plane` outside 0..plane_count-1 becomes 0. Then, for each slot whose default weapon the
// player's craft has, reads PL<player>_Primary_1 ... PL<player>_Secondary_2 from the
// PLAYERS section of the configuration (absent, out of range or unfilled: the default);
// a slot whose default is EMPTY gets 999 and its key is not read. `player` is 1 or 2.
weapon_choice read_weapon_choices(int player, int32_t& plane);
