// The smallest catalogue a match can be set up with: one plane type (300) that both players
// fly, player 2 left to the computer, and no computer craft or flak.
#pragma once
#include <cstring>

#include "catalogue/catalogue.h"
#include "services/config.h"

inline unit_type& one_plane_match() {
  std::memset(unit_types, 0, sizeof unit_types);
  for (int i = 0; i < WEAPON_TYPE_COUNT; i++) weapon_types[i].id = int16_t(i);
  unit_type& t = unit_types[300];
  t.unit_class = UNIT_PLANE;
  t.generation_mask = 0x2;
  t.side_mask = 0x1;
  t.anim_first = -1;
  t.hit_points = 10;
  t.default_pf1 = t.default_pf2 = t.default_sf1 = t.default_sf2 = &weapon_types[WEAPON_EMPTY];
  plane_list[0] = 300;
  plane_count = 1;
  player1_setup = player_setup{};
  player2_setup = player_setup{};
  player2_setup.ai = 1;
  Fighters_Team_1 = Fighters_Team_2 = 0;
  Bombers_Team_1 = Bombers_Team_2 = Flaks_Team_1 = Flaks_Team_2 = 0;
  Thunderstorm = 0;
  return t;
}
