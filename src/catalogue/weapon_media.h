// Which data-file entries each weapon uses: its firing sound (sfx.dat), projectile and turret
// pictures (sprites.dat) and selection icon (gfx.dat). The weapon fill and the content
// generator both read this table, so a picture or sound can never be drawn for one weapon
// and loaded for another. -1: the weapon has no such entry.
//
// How the free entries were shared out:
// - gun rounds by calibre (kind 0 in `sprite`, kind 1 in `sprite_2`); the twin, triple and
//   quad forms and the rotary guns of a calibre fire the same rounds as the single gun;
// - one picture per bomb, rocket and missile;
// - firing sounds by family and calibre (the sample roles below say what each entry is); the
//   twin, triple and quad 7 mm guns, light bombs, medium rockets, SAMs and infrared missiles
//   sound like the weapon of their kind whose sound is fixed (74, 84, 86, 89, 91);
// - one icon per weapon a player can choose, except that variants of one weapon share an
//   icon (95 icon entries for 100 selectable weapons).
#pragma once
#include <cstdint>

namespace media {

// What a projectile picture shows, for the content generator.
enum weapon_look : int8_t {
  LOOK_ROUND,    // gun round or tracer
  LOOK_BOLT,     // laser bolt
  LOOK_SHELL,    // flak or ship shell
  LOOK_BOMB,
  LOOK_ROCKET,
  LOOK_MISSILE,
  LOOK_TORPEDO,
  LOOK_SPECIAL,  // drop tank, empty weapon, radar beam: never fired
};

struct weapon_media {
  int16_t id;
  weapon_look look;
  int16_t fire_sample;  // sfx.dat
  int16_t sprite, sprite_2, sprite_3;  // sprites.dat
  int16_t mount_sprite, mount_sprite_2;  // sprites.dat
  int16_t icon;  // gfx.dat 89-183
  int16_t exhaust_sprite;  // sprites.dat 200, 201
  int16_t fire_volume;
};

constexpr int16_t NONE = -1;

// clang-format off
constexpr weapon_media weapon_media_table[] = {
// sfx: fire_sample; spr, spr2, spr3: sprite, sprite_2, sprite_3; mnt, mnt2: mount_sprite,
// mount_sprite_2; exh: exhaust_sprite; vol: fire_volume.
// id   look          sfx   spr   spr2  spr3  mnt   mnt2  icon  exh   vol
  {101, LOOK_ROUND,   74,   774,  775,  NONE, 690,  NONE, 154,  NONE, 64},
  {102, LOOK_ROUND,   74,   774,  775,  NONE, 692,  NONE, 89,   NONE, 64},
  {103, LOOK_ROUND,   74,   774,  775,  NONE, 692,  NONE, 89,   NONE, 64},
  {104, LOOK_ROUND,   74,   774,  775,  NONE, 692,  NONE, 90,   NONE, 64},
  {105, LOOK_ROUND,   35,   655,  656,  NONE, 690,  NONE, 91,   NONE, 80},
  {106, LOOK_ROUND,   35,   655,  656,  NONE, 692,  NONE, 92,   NONE, 80},
  {107, LOOK_ROUND,   35,   655,  656,  NONE, 692,  NONE, 93,   NONE, 80},
  {108, LOOK_ROUND,   35,   655,  656,  NONE, 692,  NONE, 94,   NONE, 80},
  {109, LOOK_ROUND,   35,   657,  658,  NONE, 690,  NONE, 95,   NONE, 80},
  {110, LOOK_ROUND,   35,   657,  658,  NONE, 692,  NONE, 96,   NONE, 80},
  {111, LOOK_ROUND,   37,   659,  660,  NONE, 690,  NONE, 97,   NONE, 112},
  {112, LOOK_ROUND,   37,   659,  660,  NONE, 692,  NONE, 98,   NONE, 112},
  {113, LOOK_ROUND,   37,   659,  660,  NONE, 692,  NONE, 99,   NONE, 112},
  {114, LOOK_ROUND,   42,   661,  662,  NONE, 690,  NONE, 100,  NONE, 128},
  {115, LOOK_ROUND,   42,   661,  662,  NONE, 692,  NONE, 101,  NONE, 128},
  {116, LOOK_ROUND,   42,   661,  662,  NONE, 690,  NONE, 102,  NONE, 128},
  {117, LOOK_ROUND,   42,   661,  662,  NONE, 692,  NONE, 103,  NONE, 128},
  {118, LOOK_ROUND,   40,   742,  743,  NONE, 688,  689,  137,  NONE, 160},
  {119, LOOK_ROUND,   40,   742,  743,  NONE, 688,  689,  104,  NONE, 160},
  {120, LOOK_ROUND,   46,   663,  664,  NONE, 688,  689,  105,  NONE, 176},
  {121, LOOK_ROUND,   49,   722,  723,  NONE, 690,  NONE, 125,  NONE, 128},
  {122, LOOK_ROUND,   36,   655,  656,  NONE, 690,  NONE, 106,  NONE, 128},
  {123, LOOK_ROUND,   47,   659,  660,  NONE, 690,  NONE, 107,  NONE, 128},
  {124, LOOK_ROUND,   47,   661,  662,  NONE, 690,  NONE, 108,  NONE, 160},
  {125, LOOK_ROUND,   48,   665,  666,  NONE, 690,  NONE, 109,  NONE, 112},
  {126, LOOK_ROUND,   48,   661,  662,  NONE, 690,  NONE, 110,  NONE, 112},
  {127, LOOK_ROUND,   48,   667,  668,  NONE, 690,  NONE, 111,  NONE, 112},
  {128, LOOK_ROUND,   40,   742,  743,  NONE, 688,  689,  112,  NONE, 160},
  {200, LOOK_SHELL,   40,   711,  712,  NONE, 688,  689,  NONE, NONE, 160},
  {201, LOOK_SHELL,   51,   711,  712,  NONE, 688,  689,  NONE, NONE, 180},
  {202, LOOK_SHELL,   39,   711,  NONE, NONE, 680,  681,  NONE, NONE, 120},
  {203, LOOK_SHELL,   53,   711,  NONE, NONE, 679,  682,  NONE, NONE, 200},
  {204, LOOK_ROUND,   52,   659,  660,  NONE, 690,  NONE, NONE, NONE, 128},
  {205, LOOK_ROUND,   40,   669,  670,  NONE, 690,  NONE, NONE, NONE, 160},
  {206, LOOK_ROUND,   41,   659,  660,  NONE, 690,  NONE, NONE, NONE, 160},
  {250, LOOK_SHELL,   43,   711,  NONE, NONE, 680,  681,  NONE, NONE, 250},
  {252, LOOK_SHELL,   43,   711,  NONE, NONE, 680,  681,  NONE, NONE, 250},
  {300, LOOK_BOMB,    84,   782,  NONE, NONE, 683,  NONE, 158,  NONE, 64},
  {301, LOOK_BOMB,    84,   694,  NONE, NONE, 683,  NONE, 113,  NONE, 64},
  {302, LOOK_BOMB,    54,   695,  NONE, NONE, 683,  NONE, 114,  NONE, 64},
  {303, LOOK_ROCKET,  86,   789,  NONE, NONE, 683,  NONE, 165,  200,  96},
  {304, LOOK_ROCKET,  86,   705,  NONE, NONE, 683,  NONE, 115,  200,  96},
  {305, LOOK_ROCKET,  55,   706,  NONE, NONE, 683,  NONE, 116,  201,  96},
  {306, LOOK_BOMB,    84,   791,  NONE, NONE, 683,  NONE, 167,  NONE, 64},
  {307, LOOK_BOMB,    NONE, 792,  NONE, NONE, 683,  NONE, NONE, NONE, 64},
  {308, LOOK_BOMB,    54,   696,  NONE, NONE, 683,  NONE, 120,  NONE, 64},
  {309, LOOK_BOMB,    84,   697,  NONE, NONE, 683,  NONE, 121,  NONE, 64},
  {310, LOOK_BOMB,    54,   698,  NONE, NONE, 683,  NONE, 123,  NONE, 64},
  {311, LOOK_MISSILE, 84,   700,  NONE, NONE, 683,  NONE, 118,  200,  96},
  {312, LOOK_ROCKET,  67,   707,  NONE, NONE, 683,  NONE, 124,  NONE, 128},
  {313, LOOK_ROCKET,  66,   708,  NONE, NONE, 683,  NONE, 126,  NONE, 128},
  {314, LOOK_TORPEDO, 84,   812,  NONE, NONE, 683,  NONE, 179,  NONE, 64},
  {315, LOOK_ROCKET,  66,   709,  NONE, NONE, 683,  NONE, 127,  200,  96},
  {316, LOOK_ROCKET,  55,   710,  NONE, NONE, 683,  NONE, 128,  201,  96},
  {317, LOOK_ROCKET,  86,   713,  NONE, NONE, 683,  NONE, 129,  200,  96},
  {318, LOOK_ROCKET,  66,   714,  NONE, NONE, 683,  NONE, 130,  200,  96},
  {321, LOOK_BOMB,    54,   703,  NONE, NONE, 683,  NONE, 131,  NONE, 64},
  {322, LOOK_BOMB,    NONE, 704,  NONE, NONE, 683,  NONE, NONE, NONE, 64},
  {323, LOOK_ROCKET,  55,   718,  NONE, NONE, 683,  NONE, 128,  201,  96},
  {324, LOOK_ROCKET,  55,   719,  NONE, NONE, 683,  NONE, 116,  201,  96},
  {325, LOOK_ROCKET,  55,   720,  NONE, NONE, 683,  NONE, 132,  201,  96},
  {326, LOOK_ROCKET,  86,   721,  NONE, NONE, 683,  NONE, 133,  200,  96},
  {400, LOOK_MISSILE, 89,   785,  NONE, NONE, 684,  NONE, NONE, 200,  96},
  {401, LOOK_MISSILE, 89,   724,  NONE, NONE, 683,  NONE, NONE, 200,  96},
  {500, LOOK_MISSILE, 68,   727,  NONE, NONE, 683,  NONE, 134,  200,  96},
  {501, LOOK_MISSILE, 68,   728,  NONE, NONE, 683,  NONE, 134,  200,  96},
  {502, LOOK_MISSILE, 68,   729,  NONE, NONE, 683,  NONE, 135,  200,  96},
  {503, LOOK_MISSILE, 68,   730,  NONE, NONE, 683,  NONE, 135,  200,  96},
  {504, LOOK_MISSILE, 68,   731,  NONE, NONE, 683,  NONE, 136,  200,  96},
  {505, LOOK_MISSILE, 3,    746,  NONE, NONE, 683,  NONE, 139,  200,  96},
  {506, LOOK_MISSILE, 68,   732,  NONE, NONE, 683,  NONE, 138,  200,  96},
  {507, LOOK_MISSILE, 68,   733,  NONE, NONE, 683,  NONE, 141,  200,  96},
  {508, LOOK_MISSILE, 79,   747,  NONE, NONE, 683,  NONE, 140,  200,  128},
  {600, LOOK_MISSILE, 91,   734,  NONE, NONE, 678,  NONE, 142,  200,  96},
  {601, LOOK_MISSILE, 91,   806,  NONE, NONE, 683,  NONE, 173,  200,  96},
  {602, LOOK_MISSILE, 91,   735,  NONE, NONE, 683,  NONE, 143,  200,  96},
  {603, LOOK_MISSILE, 91,   736,  NONE, NONE, 683,  NONE, 143,  200,  96},
  {604, LOOK_MISSILE, 91,   737,  NONE, NONE, 683,  NONE, 144,  200,  96},
  {605, LOOK_MISSILE, 3,    809,  NONE, NONE, 683,  NONE, 176,  200,  96},
  {606, LOOK_MISSILE, 69,   738,  NONE, NONE, 683,  NONE, 145,  200,  96},
  {607, LOOK_MISSILE, 69,   739,  NONE, NONE, 683,  NONE, 147,  200,  96},
  {608, LOOK_MISSILE, 69,   740,  NONE, NONE, 683,  NONE, 148,  200,  96},
  {609, LOOK_MISSILE, 69,   741,  NONE, NONE, 683,  NONE, 149,  200,  96},
  {610, LOOK_MISSILE, 91,   744,  NONE, NONE, 683,  NONE, 150,  200,  96},
  {611, LOOK_MISSILE, 69,   745,  NONE, NONE, 683,  NONE, 151,  200,  96},
  {612, LOOK_MISSILE, 69,   748,  NONE, NONE, 683,  NONE, 152,  200,  96},
  {613, LOOK_MISSILE, 91,   749,  NONE, NONE, 683,  NONE, 153,  200,  96},
  {614, LOOK_MISSILE, 69,   750,  NONE, NONE, 683,  NONE, 155,  200,  96},
  {615, LOOK_MISSILE, 91,   751,  NONE, NONE, 683,  NONE, 156,  200,  96},
  {616, LOOK_MISSILE, 91,   752,  NONE, NONE, 683,  NONE, 157,  200,  96},
  {617, LOOK_MISSILE, 69,   753,  NONE, NONE, 683,  NONE, 159,  200,  96},
  {618, LOOK_MISSILE, 91,   754,  NONE, NONE, 683,  NONE, 160,  200,  96},
  {619, LOOK_MISSILE, 69,   756,  NONE, NONE, 683,  NONE, 161,  200,  96},
  {620, LOOK_MISSILE, 13,   699,  NONE, NONE, 683,  NONE, 117,  NONE, 96},
  {621, LOOK_MISSILE, 13,   757,  NONE, NONE, 683,  NONE, 162,  NONE, 96},
  {622, LOOK_MISSILE, 69,   758,  NONE, NONE, 683,  NONE, 163,  200,  96},
  {623, LOOK_MISSILE, 91,   759,  NONE, NONE, 683,  NONE, 166,  200,  96},
  {624, LOOK_MISSILE, 69,   760,  NONE, NONE, 683,  NONE, 168,  200,  96},
  {625, LOOK_MISSILE, 91,   761,  NONE, NONE, 683,  NONE, 169,  200,  96},
  {626, LOOK_MISSILE, 69,   762,  NONE, NONE, 683,  NONE, 170,  200,  96},
  {627, LOOK_MISSILE, 91,   763,  NONE, NONE, 678,  NONE, 142,  200,  96},
  {628, LOOK_MISSILE, 69,   764,  NONE, NONE, 683,  NONE, 171,  200,  96},
  {629, LOOK_MISSILE, 91,   765,  NONE, NONE, 683,  NONE, 172,  200,  96},
  {630, LOOK_MISSILE, 89,   725,  NONE, NONE, 686,  NONE, NONE, 200,  96},
  {631, LOOK_MISSILE, 89,   726,  NONE, NONE, 687,  NONE, NONE, 200,  96},
  {636, LOOK_MISSILE, 91,   766,  NONE, NONE, 683,  NONE, 174,  200,  96},
  {637, LOOK_MISSILE, 69,   767,  NONE, NONE, 683,  NONE, 170,  200,  96},
  {638, LOOK_MISSILE, 91,   768,  NONE, NONE, 683,  NONE, 157,  200,  96},
  {639, LOOK_MISSILE, 69,   769,  NONE, NONE, 683,  NONE, 175,  200,  96},
  {700, LOOK_BOLT,    70,   671,  NONE, NONE, 690,  NONE, 177,  NONE, 128},
  {701, LOOK_BOLT,    70,   671,  NONE, NONE, 690,  NONE, 178,  NONE, 128},
  {702, LOOK_BOLT,    70,   671,  NONE, NONE, 690,  NONE, 178,  NONE, 128},
  {703, LOOK_BOLT,    81,   673,  NONE, NONE, 690,  NONE, 180,  NONE, 160},
  {704, LOOK_BOLT,    70,   671,  NONE, NONE, 690,  NONE, 177,  NONE, 128},
  {710, LOOK_BOLT,    72,   672,  NONE, NONE, 690,  NONE, 181,  NONE, 128},
  {711, LOOK_BOLT,    72,   672,  NONE, NONE, 690,  NONE, 182,  NONE, 128},
  {712, LOOK_BOLT,    72,   672,  NONE, NONE, 690,  NONE, 182,  NONE, 128},
  {713, LOOK_BOLT,    81,   674,  NONE, NONE, 690,  NONE, 183,  NONE, 160},
  {720, LOOK_BOLT,    64,   755,  NONE, 755,  690,  NONE, 146,  NONE, 128},
  {800, LOOK_ROUND,   82,   693,  NONE, NONE, 690,  NONE, 164,  NONE, 128},
  {802, LOOK_SPECIAL, 84,   717,  NONE, NONE, 683,  NONE, 122,  NONE, 64},
  {900, LOOK_SPECIAL, 74,   774,  775,  NONE, 685,  NONE, 154,  NONE, 64},
  {901, LOOK_SPECIAL, 74,   774,  775,  NONE, 685,  NONE, 154,  NONE, 64},
  {999, LOOK_SPECIAL, 91,   702,  NONE, NONE, 683,  NONE, 119,  NONE, 0},
};
// clang-format on

constexpr int weapon_media_count = int(sizeof weapon_media_table / sizeof weapon_media_table[0]);

// The media row of weapon `id`, or nullptr.
constexpr const weapon_media* find_weapon_media(int id) {
  for (const weapon_media& m : weapon_media_table)
    if (m.id == id) return &m;
  return nullptr;
}

// What each firing sound of sfx.dat is: the one table the weapon rows above and the sound
// generator both read, so a weapon can only name a sound made for its kind. `size` is the
// calibre in mm for guns, else a weight from 0 (light) to 1 (heavy); `variant` tells apart
// sounds of one family and size.
enum sound_family : int8_t {
  SOUND_MACHINE_GUN,  // a rattle: a thin crack and the bolt's action
  SOUND_ROTARY_GUN,   // short tight shots that blur into a buzz
  SOUND_REVOLVER_GUN, // a fast double beat
  SOUND_CANNON,       // a lower body and a longer report
  SOUND_FLAK,         // a sharp crack with a rolling tail
  SOUND_SHIP_GUN,     // a deep blast over the water
  SOUND_BOMB,         // shackles letting go
  SOUND_ROCKET,       // a motor lighting and roaring off
  SOUND_MISSILE,      // a launch kick and a hissing motor
  SOUND_LASER,        // a pitched electric shot
  SOUND_ENERGY,       // ion cannon, railgun, proton torpedo
};

struct sample_role {
  int16_t entry;
  sound_family family;
  float size;
  int8_t variant;
  const char* what;
};

// The entries the rules tie to named weapons.
constexpr sample_role fixed_sample_roles[] = {
  {3,  SOUND_MISSILE,     0.5f, 0, "HARM and Sparrow launch"},
  {13, SOUND_MISSILE,     0.7f, 1, "concussion missile launch"},
  {39, SOUND_FLAK,        25,   0, "25 mm flak"},
  {40, SOUND_CANNON,      37,   0, "37 mm gun and 37 mm flak"},
  {41, SOUND_CANNON,      20,   2, "ship's heavy 20 mm cannon"},
  {43, SOUND_SHIP_GUN,    150,  0, "15 cm ship gun"},
  {49, SOUND_ROTARY_GUN,  7.62f, 0, "7 mm rotary gun"},
  {52, SOUND_CANNON,      20,   1, "ship's 20 mm cannon"},
  {64, SOUND_ENERGY,      0.6f, 0, "ion cannon"},
  {74, SOUND_MACHINE_GUN, 7.7f, 0, "7 mm machine gun"},
  {79, SOUND_MISSILE,     1.0f, 2, "Harpoon launch"},
  {82, SOUND_ENERGY,      0.8f, 1, "railgun"},
  {84, SOUND_BOMB,        0.3f, 0, "bomb release"},
  {86, SOUND_ROCKET,      0.5f, 0, "12 cm rocket"},
  {89, SOUND_MISSILE,     1.0f, 3, "Patriot launch"},
  {91, SOUND_MISSILE,     0.2f, 4, "Sidewinder launch"},
};

// The free entries, shared out by family and size.
constexpr sample_role free_sample_roles[] = {
  {35, SOUND_MACHINE_GUN,  13.5f, 0, "12 and 15 mm heavy machine guns"},
  {36, SOUND_ROTARY_GUN,   12.7f, 0, "12 mm rotary gun"},
  {37, SOUND_CANNON,       20,    0, "20 mm cannon"},
  {42, SOUND_CANNON,       30,    0, "30 mm cannon"},
  {46, SOUND_CANNON,       50,    0, "50 mm gun"},
  {47, SOUND_ROTARY_GUN,   25,    0, "20 and 30 mm rotary cannons"},
  {48, SOUND_REVOLVER_GUN, 27,    0, "23 to 30 mm revolver cannons"},
  {51, SOUND_FLAK,         57,    0, "57 mm flak"},
  {53, SOUND_FLAK,         85,    0, "85 mm flak"},
  {54, SOUND_BOMB,         0.8f,  0, "heavy bombs and cluster dispensers"},
  {55, SOUND_ROCKET,       0.1f,  0, "light rockets"},
  {66, SOUND_ROCKET,       0.9f,  0, "heavy rockets"},
  {67, SOUND_ENERGY,       1.0f,  2, "proton torpedo"},
  {68, SOUND_MISSILE,      0.6f,  5, "air-to-ground missiles"},
  {69, SOUND_MISSILE,      0.5f,  6, "radar-guided air-to-air missiles"},
  {70, SOUND_LASER,        0.3f,  0, "laser of the first science-fiction side"},
  {72, SOUND_LASER,        0.4f,  1, "laser of the second science-fiction side"},
  {81, SOUND_LASER,        1.0f,  2, "turbolasers"},
};

// The role of a firing sound, or nullptr for an entry that is none.
constexpr const sample_role* find_sample_role(int entry) {
  for (const sample_role& r : fixed_sample_roles)
    if (r.entry == entry) return &r;
  for (const sample_role& r : free_sample_roles)
    if (r.entry == entry) return &r;
  return nullptr;
}

}  // namespace media
