// The world tick pinned: full tables filled the way the tick benchmark fills them, stepped for
// a while, and the whole world state hashed (units, projectiles, effects and their particles,
// weather, counters, every sound played, and the random generator's state read as one last
// rand()). The expected hashes were recorded from the tick as it stood before its speed work:
// they pin today's behaviour, so that a faster tick is shown to be the same tick. A change
// that is meant to change what the world does must record them anew, and say why.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../../bench/match_world.h"
#include "catalogue/catalogue.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/resources.h"
#include "world/world.h"

namespace {

// --- the generated content, loaded once per process by the benchmarks' fixture

bool content_ready() {
  setenv("KESTRUM_CONTENT_DIR", KESTRUM_CONTENT_DIR, 1);
  return bench_world::use_depth(16);
}

// --- a hash of the world, field by field (no padding, no addresses)

struct hasher {
  uint64_t h = 1469598103934665603ull;
  std::map<const void*, uint64_t> known;  // data-file entries by file and number

  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void v(const T& x) {
    bytes(&x, sizeof x);
  }

  void learn(DATAFILE* d, uint64_t file) {
    for (int i = 0; d && d[i].type != DAT_END; i++) known.emplace(d[i].dat, (file << 16) | uint64_t(i));
  }

  template <class T, size_t N>
  static bool within(const void* p, const T (&table)[N], uint64_t& index) {
    const auto* a = reinterpret_cast<const unsigned char*>(&table[0]);
    const auto* q = static_cast<const unsigned char*>(p);
    if (q < a || q >= a + sizeof table) return false;
    // The slot, and the byte within the record (0 but for a pointer into a record's middle).
    const uint64_t offset = uint64_t(q - a);
    index = (offset / sizeof(T)) << 20 | (offset % sizeof(T));
    return true;
  }

  // Records of the world tables by slot, data-file entries by number, other pictures by their
  // pixels.
  void ref(const void* p, bool picture = false) {
    uint64_t i = 0;
    if (!p) v(uint64_t(0));
    else if (within(p, units, i)) v(uint64_t(1) << 40 | i);
    else if (within(p, unit_types, i)) v(uint64_t(2) << 40 | i);
    else if (within(p, weapon_types, i)) v(uint64_t(3) << 40 | i);
    else if (within(p, effects, i)) v(uint64_t(4) << 40 | i);
    else if (within(p, projectiles, i)) v(uint64_t(5) << 40 | i);
    else if (auto k = known.find(p); k != known.end()) v(uint64_t(6) << 40 | k->second);
    else if (picture) pixels(static_cast<const BITMAP*>(p));
    else v(uint64_t(7) << 40);  // something of its own, not in any table
  }

  void pixels(const BITMAP* b) {
    v(uint64_t(8) << 40);
    v(b->w), v(b->h);
    const int depth = bitmap_color_depth(const_cast<BITMAP*>(b));
    v(depth);
    for (int y = 0; y < b->h; y++) bytes(b->line[y], size_t(b->w) * size_t((depth + 7) / 8));
  }

  void add(const turret& t) {
    v(t.radar_phase), v(t.sweep_dir), v(t.reload), v(t.angle), v(t.offset_x), v(t.offset_y);
    v(t.muzzle_dx), v(t.muzzle_dy), v(t.recoil), ref(t.target), v(t.lock_ticks), v(t.angle_min);
    v(t.angle_max), v(t.mode), v(t.fire_request), v(t.turn_left), v(t.turn_right), v(t.burst_left);
    v(t.burst_pause), v(t.track_cooldown);
  }

  void add(const unit& u) {
    ref(u.sprite, u.state != UNIT_FREE), ref(u.flame_sprite), ref(u.engine_sample), ref(u.type);
    ref(u.player), ref(u.bindings), ref(u.linked_radar);
    v(u.x), v(u.y), v(u.cx), v(u.cy), v(u.vx), v(u.vy), v(u.screen_x), v(u.screen_y);
    v(u.spawn_x), v(u.spawn_y), v(u.angle), v(u.spawn_angle), v(u.facing), v(u.speed);
    v(u.target_speed), v(u.sink), v(u.turn_rate), v(u.collective), v(u.stalled), v(u.boosting);
    v(u.brake_sound_on), v(u.respawn_timer), v(u.gun_heat), v(u.rearm_timer), v(u.cooldown);
    v(u.fire_interval), v(u.turn_left_ticks), v(u.turn_right_ticks), v(u.dying_timer);
    v(u.chaff_timer), v(u.flare_timer), v(u.controls), v(u.hit_points), v(u.shield);
    v(u.ammo_sf1), v(u.ammo_sf2), v(u.shots), v(u.chaff), v(u.flares);
    for (const weapon_type* w : u.weapon) ref(w);
    for (const mount_point& m : u.mount) v(m.x), v(m.y);
    v(u.fuel), v(u.tank_fuel), v(u.tank_capacity), v(u.type_index), v(u.team), v(u.state);
    v(u.radar_warning), v(u.spawn_count), v(u.shield_flash), v(u.low_fuel_warned);
    ref(u.last_attacker), v(u.radar_outage), v(u.low_altitude);
    for (const fire_point& f : u.fire_points) v(f.x), v(f.y), v(f.used);
    for (const turret& t : u.turrets) add(t);
    v(u.component), v(u.kills), v(u.losses), v(u.shots_fired), v(u.hits), v(u.ai_controlled);
    v(u.ai_state), ref(u.ai_target), v(u.ai_wanted_angle), v(u.ai_turn_dir), v(u.ai_retarget_timer);
    v(u.ai_state_timer), v(u.ai_aim_angle), v(u.ai_aim_error), v(u.ground_state), v(u.anim_frame);
  }

  void add(const projectile& p) {
    ref(p.sprite), ref(p.exhaust_sprite), v(p.vx), v(p.vy), v(p.x), v(p.y), v(p.screen_x);
    v(p.screen_y), v(p.angle), v(p.turn_right), v(p.turn_left), v(p.speed), v(p.life);
    v(p.belt_kind), v(p.active), v(p.phase), v(p.proximity_fired), v(p.guidance_delay);
    ref(p.weapon), ref(p.owner), ref(p.target);
  }

  void add(const particle& p) {
    ref(p.sprite), v(p.x), v(p.y), v(p.vx), v(p.vy), v(p.screen_x), v(p.screen_y), v(p.life);
    v(p.frame), v(p.last_frame), v(p.frame_countdown), v(p.frame_delay), v(p.active), v(p.colour);
    v(p.animated);
  }

  void add(const effect& e) {
    // A wreck part's own picture is live only while the part is.
    ref(e.sprite, e.active != 0);
    v(e.vx), v(e.vy), v(e.x), v(e.y), v(e.pivot_x), v(e.pivot_y), v(e.screen_x), v(e.screen_y);
    v(e.angle), v(e.active), v(e.kind), v(e.life), ref(e.owner), v(e.frame), v(e.last_frame);
    v(e.first_frame), v(e.frame_countdown), v(e.frame_delay), v(e.repeats), v(e.mode);
    for (const particle& p : e.particles) add(p);
    v(e.particle_count);
  }

  void add_world() {
    for (const unit& u : units) add(u);
    for (const projectile& p : projectiles) add(p);
    for (const effect& e : effects) add(e);
    for (effect* const* d = effect_draw_list; *d; d++) ref(*d);
    for (int i = 0; i < EFFECT_COUNT; i++) {
      const particle_box& b = effect_particle_boxes[i];
      v(b.x0), v(b.y0), v(b.x1), v(b.y1);
    }
    for (const cloud& c : clouds) ref(c.sprite), v(c.speed), v(c.x), v(c.y), v(c.active), v(c.layer_mask);
    for (const rain_drop& d : rain_p1) v(d.x), v(d.y);
    for (const rain_drop& d : rain_p2) v(d.x), v(d.y);
    v(water_wave_phases);
    v(last_unit_slot), v(projectile_index), v(effect_index), v(logic_ticks);
    v(lightning_countdown), v(lightning_flash), v(lightning_bolt != nullptr);
    ref(player1_unit), ref(player2_unit);
  }
};

hasher* sound_log = nullptr;  // where the sound hooks write while a world runs

int log_play(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  if (sound_log) sound_log->v('p'), sound_log->ref(s), sound_log->v(volume), sound_log->v(pan),
                 sound_log->v(frequency), sound_log->v(loop);
  return 0;
}
void log_adjust(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  if (sound_log) sound_log->v('a'), sound_log->ref(s), sound_log->v(volume), sound_log->v(pan),
                 sound_log->v(frequency), sound_log->v(loop);
}
void log_stop(const SAMPLE* s) {
  if (sound_log) sound_log->v('s'), sound_log->ref(s);
}

struct options {
  bool whole_level;
  int32_t collisions, friendly_fire, dud_warheads;
  bool spatial;
};

// Runs `ticks` ticks from the filled tables; the hash of the sounds on the way and of the
// world after the first tick and at the end.
uint64_t run_world(const options& o, int ticks) {
  // The catalogue as start-up fills it (the fixture fills it again), whatever other tests made
  // of it; the level as read.
  for (unit_type& t : unit_types) t = unit_type{};
  for (weapon_type& w : weapon_types) w = weapon_type{};
  content_ready();

  // The defaults of a new configuration, then the case's own.
  player1_setup = {27, 0, 1, 999, 999, 999, 999, 0, 0, 0};
  player2_setup = {59, -1, 2, 999, 999, 999, 999, 0, 0, 0};
  Dud_Warheads = o.dud_warheads, Collisions = o.collisions, Friendly_Fire = o.friendly_fire;
  Spawntime = 60, Half_Speed = 0, Fuel = -1, Max_Spawns = 25, Thunderstorm = 0, One_Shot_One_Kill = 0;
  Base_Rebuild = 0, No_Secondaries = 0, Complex_Damage = -1, Clouds = -1;
  Vertical_Splitscreen = 0, Dynamic_Splitscreen = 0, Show_Shots = -1, Show_Crosshairs = -1, Radar = -1;
  use_spatial_indexes = o.spatial;

  hasher h;
  h.learn(gfx_dat, 1);
  h.learn(sprites_dat, 2);
  h.learn(sfx_dat, 3);
  const platform_hooks saved = platform;
  platform.play_sample = log_play;
  platform.adjust_sample = log_adjust;
  platform.stop_sample = log_stop;
  sound_log = &h;

  bench_world::fill_world(1024, 768, o.whole_level);
  for (int t = 0; t < ticks; t++) {
    step_world();
    if (t == 0) h.add_world();
  }
  h.add_world();
  h.v(rand());

  sound_log = nullptr;
  platform = saved;
  use_spatial_indexes = true;
  bench_world::clear_world();
  return h.h;
}

TEST(TickPin, FullTablesStepAsBefore) {
  ASSERT_TRUE(content_ready()) << "the generated content in " << KESTRUM_CONTENT_DIR;
  struct pin {
    const char* name;
    options o;
    int ticks;
    uint64_t hash;
  };
  // Recorded anew when the plane and ground-object pictures were redrawn: the wreck parts carry
  // copies of the planes (without their pixels the world hashed as before), and the rows of a
  // ground object under its ground line are clear now, so shots there no longer hit it.
  const pin pins[] = {
      {"battle", {false, 0, 0, 0, true}, 200, 0x5441d9d793127e4b},
      {"level", {true, 0, 0, 0, true}, 120, 0x5d31cabddf3cc282},
      {"battle, collisions, friendly fire, duds", {false, -1, -1, -1, true}, 60, 0xdc3d6167e6b6f0dc},
      {"battle, every search a walk", {false, 0, 0, 0, false}, 40, 0x79adc15ca50a261e},
  };
  for (const pin& p : pins) {
    const uint64_t got = run_world(p.o, p.ticks);
    EXPECT_EQ(got, p.hash) << p.name << ": 0x" << std::hex << got;
  }
}

}  // namespace
