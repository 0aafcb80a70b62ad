// A world to fly in: 100 x 100 cells of air with ground from cell row 90 (y 2896), a flight
// test type of each class, stand-in pictures and sounds the tests can tell apart, and the
// sound calls recorded. `run` steps the unit update as the match loop does.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "world/match_state.h"
#include "platform/platform.h"
#include "world/unit_update.h"
#include "world_fixture.h"

namespace flight_test {

constexpr int PLANE = 300, SPACE = 301, BURNER = 302, HELI = 310, BIG = 320, SHIP = 1200, CHAFF = 20, FLARE = 21;
// Row 90 starts at 90 x 32 = 2880, and the further 16 puts the surface at 2896. Tests of low
// flight measure their heights from here.
constexpr int GROUND_Y = 90 * 32 + 16;

struct sound_call {
  enum { PLAY, ADJUST, STOP } what;
  const SAMPLE* s;
  int volume, pan, loop;
};
// Being inline, this is one record shared by all files that include the header. SetUp empties it,
// so indices such as sounds[0] count from the start of a test.
inline std::vector<sound_call> sounds;

// Keeps what the tests compare, drops the fourth argument and gives the caller the same result
// each time.
inline int record_play(const SAMPLE* s, int volume, int pan, int, int loop) {
  sounds.push_back({sound_call::PLAY, s, volume, pan, loop});
  return 0;
}
inline void record_adjust(const SAMPLE* s, int volume, int pan, int, int loop) {
  sounds.push_back({sound_call::ADJUST, s, volume, pan, loop});
}
// Volume, pan and loop are mere fillers in a STOP entry.
inline void record_stop(const SAMPLE* s) { sounds.push_back({sound_call::STOP, s, 0, 0, 0}); }

class Flight : public ::testing::Test {
 protected:
  world_fixture world{12, 16};
  std::vector<SAMPLE*> samples;
  std::vector<BITMAP*> pictures;
  // These tables only point at the samples and pictures, which the two vectors above own.
  std::vector<DATAFILE> sfx, sprites;

  void SetUp() override {
    free_tile_map(terrain_map);
    terrain_map = new_tile_map(100, 100);
    // A row is TILE_MAP_MAX cells long in memory, whatever width the map was made with.
    for (int r = 90; r < 100; r++)
      for (int c = 0; c < 100; c++) terrain_map->cells[r * TILE_MAP_MAX + c] = 1;
    tile_map_make_tiles(terrain_map, world.sheet, world.sheet);

    for (int i = 0; i < 100; i++) samples.push_back(create_sample(8, 0, 11025, 4));
    for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 4, nullptr});
    // The end marker closes the table and has no counterpart in samples, so valid entries are 0 to
    // 99.
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    for (int i = 0; i < 100; i++) pictures.push_back(create_bitmap(8, 4));
    for (BITMAP* b : pictures) sprites.push_back(DATAFILE{b, DAT_BITMAP, 64, nullptr});
    sprites.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // The catalogue is handed raw pointers into the vectors, so they must not grow after this
    // call.
    catalogue_use_datafiles(nullptr, sprites.data(), sfx.data());

    sounds.clear();
    platform.play_sample = record_play;
    platform.adjust_sample = record_adjust;
    platform.stop_sample = record_stop;

    Fuel = 0;
    Collisions = 0;
    no_gravity = 0;
    logic_ticks = 1;
    for (float& p : water_wave_phases) p = 0;

    unit_type& p = world_fixture::type(PLANE, UNIT_PLANE);
    p.max_speed = 6, p.boost_speed = 9, p.max_turn_rate = 3, p.acceleration = 0.1f, p.deceleration = 0.05f;
    p.fuel = 1000, p.atmospheric = 1;
    // Copied once p is complete: a field set on p further down would not reach SPACE or BURNER.
    unit_types[SPACE] = p;
    unit_types[SPACE].atmospheric = 0;
    unit_types[BURNER] = p;
    unit_types[BURNER].equipment = EQ_AFTERBURNER;
    unit_types[BURNER].mount_offsets[MOUNT_ENGINE] = {-10, 2};

    unit_type& h = world_fixture::type(HELI, UNIT_HELI);
    h.max_turn_rate = 2, h.max_collective = 4, h.velocity_step = 0.2f, h.fuel = 500, h.atmospheric = 1;
    h.anim_first = 50, h.anim_last = 52, h.anim_delay = 1;

    unit_type& b = world_fixture::type(BIG, UNIT_BIG);
    // With 100 hit points, 50 is exactly half, the border the bomber smoke cases test with 50 and
    // 51.
    b.hit_points = 100, b.atmospheric = 1, b.sprite = pictures[0];
    world_fixture::type(SHIP, UNIT_SHIP);
    world_fixture::type(CHAFF, UNIT_DECOY).atmospheric = 1;
    world_fixture::type(FLARE, UNIT_DECOY).atmospheric = 1;
  }

  void TearDown() override {
    // The catalogue lets go of the tables before the samples and pictures in them are destroyed.
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    platform_reset_hooks();
    for (SAMPLE* s : samples) destroy_sample(s);
    for (BITMAP* b : pictures) destroy_bitmap(b);
    for (unit& u : units) release_unit_picture(&u);
    Fuel = 0;
  }

  // A unit of the type at (x, y), whatever create_unit does with the height of helicopters.
  static unit& make(int type, float x, float y, float angle, int team = 0) {
    unit* u = create_unit(type, team, int(x), int(y), angle, 1, nullptr);
    EXPECT_NE(u, nullptr);
    // create_unit was given whole pixels, so this also restores the fraction of the position.
    u->x = x, u->y = y;
    return *u;
  }

  // n ticks of the match: the unit update, then the tick count.
  static void run(int n, uint16_t controls = 0, unit* held = nullptr) {
    // The controls are written before every tick, so a key stays held whatever the update does
    // with them; without a held unit the controls argument is ignored. All units are updated, not
    // just the held one. The count rises after the update, so the first update after SetUp sees
    // tick 1.
    for (int i = 0; i < n; i++) {
      if (held) held->controls = controls;
      update_units();
      logic_ticks++;
    }
  }

  // Sounds are told apart by sample pointer, and entry must be a valid index into samples.
  int count_sounds(int what, int entry) const {
    int n = 0;
    for (const sound_call& c : sounds)
      if (c.what == what && c.s == samples[entry]) n++;
    return n;
  }
};

}  // namespace flight_test
