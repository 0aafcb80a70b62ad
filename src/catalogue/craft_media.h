// Where guns, secondaries and the engine sit on each helicopter and plane picture, and what
// kind of craft the picture shows. The aircraft fill and the content generator both read
// this table, so a craft's muzzle and flame points always match its picture. Points are
// pixels from the picture's centre (40, 40), nose up, upper side to the left.
//
// Beside the craft whose points are fixed (104, 210, 229, 255, 304, 306, 408, 500, 600,
// 610, 620), each family takes the points of its model craft: early biplanes and
// monoplanes the Camel's gun with a second gun over the wing, propeller fighters the
// Bf 109's wing guns with the Avenger's bomb point, early jets the Me 163's, later jets
// the Phantom's gun and the F-117's secondary and engine points, helicopters the Huey's,
// the first science-fiction side the X-wing's, the second the TIE fighter's.
#pragma once
#include <cstdint>

namespace media {

enum craft_look : int8_t {
  CRAFT_BIPLANE,
  CRAFT_TRIPLANE,
  CRAFT_PROP,  // propeller monoplane
  CRAFT_JET,   // straight-wing jet or rocket plane
  CRAFT_SWEPT,
  CRAFT_DELTA,
  CRAFT_HELICOPTER,
  CRAFT_SCIFI,
};

struct point {
  int16_t x, y;
};

struct craft_media {
  int16_t id;  // unit type id
  craft_look look;
  point pf1, pf2, secondaries, engine;
};

// clang-format off
constexpr craft_media craft_media_table[] = {
//  id   look              PF1        PF2       secondaries engine
  {100, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_DH2
  {101, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_SE5
  {102, CRAFT_TRIPLANE,   {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_SOPWITH_TRIPLANE
  {103, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_SOPWITH_PUP
  {104, CRAFT_BIPLANE,    {-5, -14}, {0, 0}, {0, 0}, {0, 0}},  // G1_CAMEL
  {105, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_SNIPE
  {130, CRAFT_PROP,       {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_FOKKER_E3
  {131, CRAFT_PROP,       {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_PFALZ_E1
  {132, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_SIEMENS_D1
  {133, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_ALBATROS_II
  {134, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_ALBATROS_V
  {135, CRAFT_TRIPLANE,   {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_FOKKER_DR1
  {136, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_FOKKER_D7
  {137, CRAFT_PROP,       {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_FOKKER_E8
  {160, CRAFT_PROP,       {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_MORANE_BULLET
  {161, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_NIEUPORT_BEBE
  {162, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {3, 4}, {0, -18}},  // G1_NIEUPORT_17
  {200, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_HURRICANE_MK_I
  {201, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_HURRICANE_MK_II
  {202, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_SPITFIRE_MK_V
  {203, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_SPITFIRE_MK_IX
  {204, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_TYPHOON
  {205, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_TEMPEST
  {206, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {2, 8}, {0, -18}},  // G2_SWORDFISH_MK_II
  {210, CRAFT_PROP,       {4, -7}, {-4, -7}, {0, 0}, {0, 0}},  // G2_BF109E
  {211, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF109E4B
  {212, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF109F
  {213, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF109G
  {214, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF109K
  {215, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF110C
  {216, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF110C4B
  {217, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_BF110G
  {218, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_FW190A
  {219, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_FW190A9
  {220, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_FW190D
  {221, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_TA152
  {222, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_DO335
  {223, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_DO335B
  {224, CRAFT_JET,        {0, -12}, {2, -12}, {3, 4}, {0, 16}},  // G2_ME262A1
  {225, CRAFT_JET,        {0, -12}, {2, -12}, {3, 4}, {0, 16}},  // G2_ME262A1U4
  {226, CRAFT_JET,        {0, -12}, {2, -12}, {3, 4}, {0, 16}},  // G2_ME262A2
  {227, CRAFT_JET,        {0, -12}, {2, -12}, {3, 4}, {0, 16}},  // G2_HE162
  {228, CRAFT_JET,        {0, -12}, {2, -12}, {3, 4}, {0, 16}},  // G2_GO229
  {229, CRAFT_JET,        {0, -12}, {0, 0}, {0, 0}, {0, 16}},  // G2_ME163
  {230, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_JU87
  {231, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_JU87G
  {240, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F2A
  {241, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F4F
  {242, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F4F4
  {243, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F6F
  {244, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F6F5
  {245, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F8F
  {246, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F4U
  {247, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F4U1C
  {248, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_F2G2
  {249, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P39
  {250, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P63
  {251, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P40
  {252, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P47B
  {253, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P47D
  {254, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_P51
  {255, CRAFT_PROP,       {-4, -8}, {0, 0}, {2, 8}, {0, 0}},  // G2_TBM_3E
  {260, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_A6M2
  {261, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_A6M5
  {262, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_KI43
  {263, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_N1K1
  {264, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_KI84
  {265, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_KI45
  {266, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_J7W1
  {270, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_I16
  {271, CRAFT_BIPLANE,    {-5, -14}, {-8, -8}, {2, 8}, {0, -18}},  // G2_I153
  {272, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_LAGG3
  {273, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_LAGG3IT
  {274, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_LA5
  {275, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_LA7
  {276, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_MIG3
  {277, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_MIG3U
  {278, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_JAK1
  {279, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_JAK9U
  {280, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_JAK9K
  {281, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_PE2
  {282, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_PE3
  {283, CRAFT_PROP,       {4, -7}, {-4, -7}, {2, 8}, {0, -20}},  // G2_IL2
  {300, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_F86
  {301, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_F100
  {302, CRAFT_JET,        {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_F9F
  {303, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_F8
  {304, CRAFT_SWEPT,      {2, -16}, {0, 0}, {3, 0}, {0, 20}},  // G3_PHANTOM2
  {305, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_A7
  {306, CRAFT_HELICOPTER, {5, -9}, {0, 0}, {6, -9}, {0, 0}},  // G3_UH1
  {307, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G3_AH1
  {310, CRAFT_JET,        {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_MIG9
  {311, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_MIG15
  {312, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_MIG17
  {313, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_MIG19
  {314, CRAFT_DELTA,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_MIG21
  {315, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_SU17
  {316, CRAFT_DELTA,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_SU21
  {317, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_TU28
  {318, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G3_MI8
  {320, CRAFT_JET,        {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G3_F104
  {400, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F14A
  {401, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F14D
  {402, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F15C
  {403, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F15
  {404, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F16
  {405, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F18
  {406, CRAFT_JET,        {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_A10
  {407, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_F19
  {408, CRAFT_DELTA,      {0, -10}, {0, 0}, {3, 6}, {1, 20}},  // G4_F117
  {409, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G4_AH1W
  {410, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G4_AH64A
  {420, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG23
  {421, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG25
  {422, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG27
  {423, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG29
  {424, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG31
  {425, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_SU24
  {426, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_SU25
  {427, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_SU27
  {428, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G4_MI24D
  {429, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G4_MI28
  {440, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_MIG29G
  {441, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_PHANTOM2FG
  {442, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_TORNADO
  {443, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G4_TORNADOADV
  {500, CRAFT_SWEPT,      {1, -20}, {0, 0}, {3, 6}, {1, 20}},  // G5_F22
  {501, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_F35
  {502, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G5_AH64D
  {503, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G5_COMANCHE_GS
  {510, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_MIG35
  {511, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_SU32
  {512, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_SU33
  {513, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_SU37
  {514, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_SU47
  {515, CRAFT_SWEPT,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_SU25T
  {516, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G5_HOKUM
  {520, CRAFT_DELTA,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G5_EF2000
  {521, CRAFT_HELICOPTER, {5, -9}, {5, -9}, {6, -9}, {0, 0}},  // G5_TIGER
  {600, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_XWING
  {601, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_YWING
  {602, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_AWING
  {603, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_BWING
  {604, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_Z95
  {605, CRAFT_SCIFI,      {-8, -10}, {6, -10}, {0, -14}, {-2, 24}},  // G6_EWING
  {610, CRAFT_SCIFI,      {5, -10}, {0, 0}, {3, 6}, {0, 17}},  // G6_TIE_FIGHTER
  {611, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_FIGHTER_M1
  {612, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_INTER
  {613, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_BOMBER
  {614, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_GUNBOAT
  {615, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_ADVANCED
  {616, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_DEFENDER
  {617, CRAFT_SCIFI,      {5, -10}, {-5, -10}, {3, 6}, {0, 17}},  // G6_TIE_SCIMITAR
  {620, CRAFT_SCIFI,      {1, -40}, {0, 0}, {3, 6}, {1, 20}},  // G6_YT1300
  {621, CRAFT_SCIFI,      {2, -16}, {-2, -16}, {3, 6}, {1, 20}},  // G6_FIRESPRAY
};
// clang-format on

constexpr int craft_media_count = int(sizeof craft_media_table / sizeof craft_media_table[0]);

constexpr const craft_media* find_craft_media(int id) {
  for (const craft_media& c : craft_media_table)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace media
