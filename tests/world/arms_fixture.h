// A world for the weapon and life-cycle tests: the small terrain of world_fixture, an sfx.dat
// of silent samples whose plays are recorded by entry, and the rings and options reset.
#pragma once
#include <allegro.h>

#include <cstring>
#include <vector>

#include "catalogue/start_up.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "services/config.h"
#include "world/effects.h"
#include "world/projectiles.h"
#include "world/unit.h"
#include "world_fixture.h"

struct played_sound {
  int entry, volume, pan;
};

struct arms_fixture : world_fixture {
  static constexpr int PLANE_TYPE = 330;
  std::vector<SAMPLE*> samples;
  std::vector<DATAFILE> sfx;
  std::vector<played_sound> sounds;

  // The sound hook is a plain function and cannot carry a fixture, so it finds the living one
  // here. Only one may exist at a time, and the pointer is null outside its lifetime.
  static arms_fixture*& current() {
    static arms_fixture* f = nullptr;
    return f;
  }
  static int record(const SAMPLE* s, int volume, int pan, int, int) {
    arms_fixture* f = current();
    // The position in the list is the sfx entry number; a sample from elsewhere is not recorded.
    for (size_t i = 0; i < f->samples.size(); i++)
      if (f->samples[i] == s) f->sounds.push_back({int(i), volume, pan});
    return 0;
  }

  arms_fixture() : world_fixture(12, 16) {  // solid ground from y = 400
    current() = this;
    for (int i = 0; i < 97; i++) samples.push_back(create_sample(16, 0, 22050, 10));
    for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 20, nullptr});
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // The catalogue is given the vector's own storage, so sfx must not grow after this.
    catalogue_use_datafiles(nullptr, nullptr, sfx.data());
    platform.play_sample = record;
    platform.stop_sample = [](const SAMPLE*) {};
    clear_projectiles();
    clear_effects();
    logic_ticks = 1;
    player1_unit = player2_unit = nullptr;
    Collisions = 0;
    Spawntime = 60;
    Max_Spawns = 10;
    Base_Rebuild = 0;
    Fuel = 0;
    Complex_Damage = 0;
    unit_type& t = type(PLANE_TYPE, UNIT_PLANE);
    t.slots = SLOT_PF1 | SLOT_PF2 | SLOT_SF1 | SLOT_SF2;
    t.hit_points = 30;
    t.max_speed = 6;
    t.max_turn_rate = 3;
    t.atmospheric = 1;
    t.fuel = 1000;
    type(20, UNIT_DECOY);
    type(21, UNIT_DECOY);
  }
  ~arms_fixture() {
    clear_effects();
    // The catalogue lets go of the sounds before they are destroyed, and the hook is removed
    // before current() becomes null, because record() uses that pointer unchecked.
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    for (SAMPLE* s : samples) destroy_sample(s);
    platform_reset_hooks();
    current() = nullptr;
  }

  int plays_of(int entry) const {
    int n = 0;
    for (const played_sound& p : sounds) n += p.entry == entry;
    return n;
  }

  // Wipes the record in the global table and fills in working defaults. The reference points into
  // that table, so a test's changes take effect at once, and a second call with the same id
  // discards them.
  static weapon_type& weapon(int id) {
    weapon_type& w = weapon_types[id];
    std::memset(&w, 0, sizeof w);
    w.id = int16_t(id);
    w.weapon_class = SC_SHELL;
    w.belt_len = 1;
    w.stat_weight = 1;
    w.spinup_interval = -1;
    w.lifetime = 100;
    return w;
  }
  // A plane of team `team` in open air, carrying nothing.
  static unit* plane(int team = 0, float x = 200, float y = 100) {
    // Fractions are cut off: 200.9 becomes 200.
    return create_unit(PLANE_TYPE, team, int(x), int(y), 90, 1, nullptr);
  }
};
