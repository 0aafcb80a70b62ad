// A small battlefield for the projectile, hit and damage tests: the world fixture's terrain,
// recorded sounds, a sprites file with the few pictures these rules read, and weapon and unit
// records made by hand.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "catalogue/start_up.h"
#include "world/match_state.h"
#include "platform/platform.h"
#include "world/damage.h"
#include "world/destruction.h"
#include "world/effects.h"
#include "world/hits.h"
#include "world/projectiles.h"
#include "world_fixture.h"

namespace combat_test {

struct played {
  int entry;  // sfx.dat entry, -1 for a sample outside it
  int volume, pan;
};

inline std::vector<played> plays;
inline std::vector<const SAMPLE*> stops;
inline std::vector<SAMPLE*> sfx_samples;

inline int record_play(const SAMPLE* s, int volume, int pan, int, int) {
  int entry = -1;
  for (size_t i = 0; i < sfx_samples.size(); i++)
    if (sfx_samples[i] == s) entry = int(i);
  plays.push_back({entry, volume, pan});
  return 0;
}
inline void record_stop(const SAMPLE* s) { stops.push_back(s); }

}  // namespace combat_test

class Combat : public ::testing::Test {
 protected:
  world_fixture world{12, 16};  // solid ground from y = 400 down
  std::vector<DATAFILE> sfx, sprites;
  std::vector<BITMAP*> pictures;

  static constexpr int SFX_ENTRIES = 97;
  static constexpr int SPRITE_ENTRIES = 702;

  void SetUp() override {
    using namespace combat_test;
    plays.clear();
    stops.clear();
    sfx_samples.clear();
    for (int i = 0; i < SFX_ENTRIES; i++) sfx_samples.push_back(create_sample(16, 0, 22050, 4));
    for (SAMPLE* s : sfx_samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 8, nullptr});
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    sprites.assign(SPRITE_ENTRIES, DATAFILE{nullptr, DAT_BITMAP, 0, nullptr});
    sprites.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // Hole and crater pictures, 3 x 3, each in a colour of its own.
    const int holes[] = {187, 196, 197, 198, 199};
    for (int e : holes) set_sprite(e, 3, 3, hole_colour(e));
    set_sprite(112, 30, 60, makecol(200, 100, 0));
    set_sprite(159, 30, 40, makecol(200, 50, 0));
    for (int e : {133, 700, 701}) set_sprite(e, 4, 4, makecol(10, 10, e % 256));
    catalogue_use_datafiles(nullptr, sprites.data(), sfx.data());
    platform.play_sample = record_play;
    platform.stop_sample = record_stop;

    clear_projectiles();
    clear_effects();
    Friendly_Fire = 0;
    Dud_Warheads = 0;
    Complex_Damage = 0;  // tests of component damage switch it on
    logic_ticks = 1;
    player1_unit = player2_unit = nullptr;
    srand(1);
  }
  void TearDown() override {
    platform_reset_hooks();
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    for (unit& u : units) release_unit_picture(&u);
    for (SAMPLE* s : combat_test::sfx_samples) destroy_sample(s);
    combat_test::sfx_samples.clear();
    for (BITMAP* b : pictures) destroy_bitmap(b);
    clear_effects();
  }

  static int hole_colour(int entry) { return makecol(entry % 7 * 30, entry % 5 * 50, 40 + entry % 3 * 60); }

  BITMAP* set_sprite(int entry, int w, int h, int colour) {
    BITMAP* b = make_picture(w, h, colour);
    sprites[entry].dat = b;
    return b;
  }
  BITMAP* make_picture(int w, int h, int colour) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    pictures.push_back(b);
    return b;
  }

  // A weapon record with the fields the rules read.
  static weapon_type& weapon(int id, int weapon_class, float damage, int lifetime = 50, float speed = 10) {
    weapon_type& w = weapon_types[id];
    std::memset(&w, 0, sizeof w);
    w.id = int16_t(id);
    w.weapon_class = int16_t(weapon_class);
    w.damage = damage;
    w.lifetime = int16_t(lifetime);
    w.speed = speed;
    w.belt_len = 1;
    w.stat_weight = 1;
    w.hit_class_mask = 0xffff;
    return w;
  }

  // An active unit placed by hand (no create_unit): position, centre and team.
  static unit& place(int slot, unit_type& t, float x, float y, int team) {
    unit& u = units[slot];
    std::memset(&u, 0, sizeof u);
    u.type = &t;
    u.state = UNIT_ACTIVE;
    u.x = x;
    u.y = y;
    u.cx = x + t.centre_dx;
    u.cy = y + t.centre_dy;
    u.team = int16_t(team);
    u.hit_points = t.hit_points;
    u.shield = t.shield;
    u.sprite = t.sprite;
    u.respawn_timer = -1;
    return u;
  }

  static unit_type& craft_type(int id, int unit_class = UNIT_PLANE, float hp = 100) {
    unit_type& t = world_fixture::type(id, unit_class);
    t.hit_points = hp;
    t.hit_class = 1;
    return t;
  }

  // A projectile placed by hand in slot `slot`, flying with (vx, vy).
  static projectile& shot(int slot, weapon_type& w, unit& owner, float x, float y, float vx = 0, float vy = 0) {
    projectile& p = projectiles[slot];
    std::memset(&p, 0, sizeof p);
    p.weapon = &w;
    p.owner = &owner;
    p.x = x;
    p.y = y;
    p.vx = vx;
    p.vy = vy;
    p.life = w.lifetime;
    p.active = 1;
    return p;
  }

  static int effects_of_kind(int kind) {
    int n = 0;
    for (const effect& e : effects)
      if (e.active && e.kind == kind) n++;
    return n;
  }
  static int effects_alive() {
    int n = 0;
    for (const effect& e : effects) n += e.active != 0;
    return n;
  }
  static int plays_of(int entry) {
    int n = 0;
    for (const combat_test::played& p : combat_test::plays) n += p.entry == entry;
    return n;
  }
  static const combat_test::played* play_of(int entry) {
    for (const combat_test::played& p : combat_test::plays)
      if (p.entry == entry) return &p;
    return nullptr;
  }
};
