/*
 * Turns the level's placement map and the options into a match that is ready to run. setup_match
 * drives it in a fixed order: it clears the last match, loads the level, makes the bitmaps, then
 * creates the players, the level's objects and last the computer's units. The map scans count the
 * markers of each team and put fighters, bombers, flak and ships into spawn lists, which
 * create_computer_units then draws from at random. Those counters also become the goal targets, so
 * they must be zeroed before the players are placed and read only after all units exist.
 */
#include "match/setup.h"

#include "render/background.h"

#include <cstring>
#include <string>

#include "services/resources.h"
#include "catalogue/catalogue.h"
#include "world/level.h"
#include "world/match_state.h"
#include "platform/blend.h"
#include "platform/platform.h"
#include "render/radar.h"
#include "render/view.h"
#include "services/config.h"
#include "services/language.h"
#include "services/log.h"
#include "platform/random.h"
#include "ui/boxes.h"
#include "ui/transition.h"
#include "world/geometry.h"
#include "world/effects.h"
#include "world/projectiles.h"
#include "world/sound.h"
#include "world/unit.h"
#include "world/unit_update.h"
#include "world/weather.h"

// Indexed by team, 0 or 1. The player's own start is counted here too, beside the markers for
// computer fighters.
int32_t fighter_points[2];
int32_t bomber_points[2];
int32_t flak_points[2];
int32_t ship_points[2];
int32_t ground_targets[2];
int32_t kind40_objects[2];
int32_t goal_targets[2];
int32_t goal_counts[2];
// Pixel heights taken from the map; 0 means that the level set no such limit.
int32_t cloud_band_top, cloud_band_bottom;

namespace {

// Positions are in tiles, and the used entries stay packed at the front: adding fills the first
// free place and taking closes the gap. take_random_spawn_point counts on this.
spawn_list fighter_spawns[2], bomber_spawns[2], flak_spawns[2], ship_spawns[2];

FONT* gfx_font(int entry) {
  return datafile_entry_ok(gfx_dat, entry, DAT_FONT) ? static_cast<FONT*>(gfx_dat[entry].dat) : font;
}

// The type each team's units are modelled on: its player's craft.
unit_type* player_type(int team) {
  // A plane index out of range falls back to the first entry of plane_list, and an empty list to
  // type 0, so callers get a valid pointer in either case.
  const player_setup& p = team == 0 ? player1_setup : player2_setup;
  int index = p.plane >= 0 && p.plane < plane_count ? p.plane : 0;
  return plane_count > 0 ? &unit_types[plane_list[index]] : &unit_types[0];
}
int player_type_id(int team) { return int(player_type(team) - unit_types); }

// A configured weapon that names no filled record gives the slot its default.
weapon_type* chosen_weapon(int32_t id, weapon_type* fallback) {
  return weapon_id_valid(id) ? &weapon_types[id] : fallback;
}

// With One_Shot_One_Kill the configured weapons are ignored and only the first slot is filled.
// Otherwise each slot is resolved by itself, so one bad id does not disturb the other three.
void equip_player(unit* u, const player_setup& p) {
  if (One_Shot_One_Kill) {
    equip_unit(u, &weapon_types[WEAPON_RAILGUN], &weapon_types[WEAPON_EMPTY], &weapon_types[WEAPON_EMPTY],
               &weapon_types[WEAPON_EMPTY]);
    return;
  }
  const unit_type* t = u->type;
  equip_unit(u, chosen_weapon(p.weapon_pf1, t->default_pf1), chosen_weapon(p.weapon_pf2, t->default_pf2),
             chosen_weapon(p.weapon_sf1, t->default_sf1), chosen_weapon(p.weapon_sf2, t->default_sf2));
}

int team_angle(int team) { return team == 0 ? 80 : 280; }

// The match is drawn at the screen's size and depth.
int match_depth(BITMAP* s) {
  // Without a screen, Colormode counts only within 15 to 32; otherwise the library's current depth
  // is used.
  if (s) return bitmap_color_depth(s);
  return Colormode >= 15 && Colormode <= 32 ? Colormode : get_color_depth();
}

// A set-up that fails after the match bitmaps were made lets them go again.
int fail_setup() {
  release_match_bitmaps();
  return 0;
}

// The frame is drawn aside first because the transition needs a finished picture. If there is no
// memory for it, only the transition is lost.
void show_first_frame(BITMAP* s, int depth) {
  BITMAP* first = create_bitmap_ex(depth, game_w, game_h);
  if (first) {
    draw_match_frame(first);
    show_with_transition(first);
    destroy_bitmap(first);
  }
  draw_match_frame(s);
  show_mouse(nullptr);
  if (!s) return;
  draw_titled_box(s->w / 2 - 150, s->h / 2 - 40, 300, 80, makecol(40, 255, 40), get_text("GET_READY"));
  textout_centre_ex(s, gfx_font(186), get_text("ANY_KEY"), s->w / 2, s->h / 2 + 8, -1, -1);
}

}  // namespace

void clear_spawn_list(spawn_list& list) {
  // Clearing the flag is enough, since the other fields are read only from used entries.
  for (spawn_point& p : list.points) p.used = 0;
}

// A full list drops the point without telling the caller, whose counter has already gone up. The
// counters can therefore exceed the list, and takers must still check for -1. Without a kind, the
// old value in the entry stays.
void add_spawn_point(spawn_list& list, const int32_t& x, const int32_t& y, const int32_t* kind) {
  log_printf("- adding spawnpoint: %d,%d", x, y);
  for (spawn_point& p : list.points)
    if (!p.used) {
      p.x = float(x);
      p.y = float(y);
      p.used = 1;
      if (kind) p.kind = *kind;
      return;
    }
}

// Hands out a point and removes it, so no two units get the same entry. An empty list gives x = y
// = -1 and leaves kind untouched.
void take_random_spawn_point(spawn_list& list, int32_t& x, int32_t& y, int32_t* kind) {
  int n = 0;
  while (n < SPAWN_LIST_SIZE && list.points[n].used) n++;
  if (n == 0) {
    x = y = -1;
    return;
  }
  // The factor is n / 32767. With n = 4, a draw of 16384 lands at about 2, while the top draw of
  // 32767 reaches 4 itself, one past the end, and is cut back to 3.
  int i = scale_random(game_rand(), float(n) * 3.0518509e-05f);
  if (i >= n) i = n - 1;
  x = int32_t(list.points[i].x);
  y = int32_t(list.points[i].y);
  if (kind) {
    *kind = list.points[i].kind;
    log_printf("- returning npc spawnpoint %d: %d,%d,%d", i, x, y, *kind);
  } else {
    log_printf("- returning spawnpoint %d: %d,%d", i, x, y);
  }
  // Moves the later points down: taking index 1 from A, B, C leaves A, C. The last place is then
  // emptied, or a full list would keep its final point twice.
  for (int j = i; j < SPAWN_LIST_SIZE - 1; j++) list.points[j] = list.points[j + 1];
  list.points[SPAWN_LIST_SIZE - 1] = spawn_point{0, 0, 0, 0};
}

// The first call puts the word to the left of the centre; each later call adds a dot 6 pixels
// further right. On a 640 pixel screen the call with counter 3 draws at 338. Nothing is erased, so
// the earlier dots remain.
void draw_loading_progress(int& counter) {
  BITMAP* s = platform.draw_target();
  FONT* f = gfx_font(187);
  if (s) {
    const char* text = counter == 0 ? "LOADING" : ".";
    int x = counter == 0 ? s->w / 2 - text_length(f, text) : s->w / 2 + 6 * counter;
    int y = s->h / 2;
    textout_ex(s, f, text, x + 1, y + 1, makecol(0, 0, 0), -1);
    textout_ex(s, f, text, x, y, -1, -1);
  }
  counter++;
}

// Waits for a key before returning. Each call moves the line on by 15 pixels, so messages sharing
// one counter do not overlap.
int show_setup_error_line(int& line, const char* text) {
  BITMAP* s = platform.draw_target();
  FONT* f = gfx_font(186);
  if (s) {
    int y = 20 + 15 * line;
    textout_centre_ex(s, f, text, s->w / 2 + 1, y, makecol(0, 0, 0), -1);
    textout_centre_ex(s, f, text, s->w / 2, y, -1, -1);
  }
  line++;
  // The key that started the match may still wait in the buffer; the line must be seen.
  platform.clear_keys();
  return platform.read_key();
}

int place_players(int& error_line) {
  player1_unit = player2_unit = nullptr;
  const tile_map* m = placement_map;
  const int p1 = player_type_id(0), p2 = player_type_id(1);
  // A level can hold separate starts for planes and helicopters. Player 1 looks for code 1 or 3
  // and player 2 for 2 or 4, and a start for the other class is passed over.
  const int p1_code = unit_types[p1].unit_class == UNIT_HELI ? 3 : 1;
  const int p2_code = unit_types[p2].unit_class == UNIT_HELI ? 4 : 2;
  for (int r = 0; m && r < m->height; r++)
    for (int c = 0; c < m->width; c++) {
      int code = tile_map_cell(m, c, r);
      if (code == p1_code) {
        player1_unit = create_unit(p1, 0, 32 * c, 32 * r, 80, uint8_t(player1_setup.ai ? 1 : 0), nullptr);
        fighter_points[0]++;
      } else if (code == p2_code) {
        player2_unit = create_unit(p2, 1, 32 * c, 32 * r, 280, uint8_t(player2_setup.ai ? 1 : 0), nullptr);
        fighter_points[1]++;
      }
    }
  if (!player1_unit) {
    show_setup_error_line(error_line, get_text("MISSING_PLAYER_1_START"));
    return 0;
  }
  if (!player2_unit) {
    show_setup_error_line(error_line, get_text("MISSING_PLAYER_2_START"));
    return 0;
  }
  equip_player(player1_unit, player1_setup);
  equip_player(player2_unit, player2_setup);
  // The units point at the shared bindings and set-ups instead of holding copies, so later changes
  // there reach them.
  player1_unit->bindings = &player_bindings[1];
  player2_unit->bindings = &player_bindings[2];
  player1_unit->player = &player1_setup;
  player2_unit->player = &player2_setup;
  // 1 when both players are human or both are computer-flown; 0 when exactly one is human, as one
  // view is then enough.
  split_screen = (player1_unit->ai_controlled == 0) == (player2_unit->ai_controlled == 0) ? 1 : 0;
  return 1;
}

// Clouds in the level's band, and with a storm line the rain, its sound and the first strike.
void start_weather() {
  // These options are on at -1, not at 1. Must run after place_level_objects, which sets the band
  // and storm_active.
  if (Clouds == -1 && cloud_band_top != 0 && cloud_band_bottom != 0) create_clouds(cloud_band_top, cloud_band_bottom);
  if (storm_active == -1 && Thunderstorm == -1) {
    init_rain_drops(rain_p1);
    init_rain_drops(rain_p2);
    if (SAMPLE* rain = sfx_sample(83)) platform.play_sample(rain, 32, 128, 1000, 1);
    // A draw of 16384 gives 400 + 8 = 408; the 8 keeps the first strike from coming at once.
    lightning_countdown = scale_random(game_rand(), 0.02441480756f) + 8;  // 800 / 32767, just below
  }
}

// The values set by markers go back to their defaults before the scan, so a level without such a
// marker inherits nothing from the last one.
void place_level_objects() {
  backdrop_letter = 'l';
  storm_active = 0;
  water_line_y = NO_WATER_LINE;
  cloud_band_top = cloud_band_bottom = 0;
  const tile_map* m = placement_map;
  for (int r = 0; m && r < m->height; r++)
    for (int c = 0; c < m->width; c++) {
      int32_t code = tile_map_cell(m, c, r);
      int32_t col = c, row = r;
      // Even codes belong to team 0 and odd ones to team 1: 16 and 18 against 17 and 19.
      const int team = code & 1;
      switch (code) {
        // Listed so that they do not fall into the default case and get looked up as ground
        // objects. Codes 1 to 4 are the starts that place_players has already handled.
        case 0: case 1: case 2: case 3: case 4: case 5:
        case 11: case 12: case 13: case 14:
          break;
        case 6: cloud_band_top = 32 * r; break;
        case 7: cloud_band_bottom = 32 * r; break;
        case 8:
          if (Thunderstorm == -1) {
            storm_active = -1;
            storm_cloud_y = 32 * r;
          }
          break;
        case 9: water_line_y = 32 * r; break;
        case 10: backdrop_letter = 's'; break;
        case 15: no_gravity = 1; break;
        case 16: case 17: case 18: case 19:
          fighter_points[team]++;
          add_spawn_point(fighter_spawns[team], col, row, nullptr);
          break;
        case 20: case 21:
          bomber_points[team]++;
          add_spawn_point(bomber_spawns[team], col, row, nullptr);
          break;
        case 66: case 67:
          ship_points[team]++;
          // The code travels with the point, because the ship's type is picked from it only later.
          add_spawn_point(ship_spawns[team], col, row, &code);
          break;
        default:
          // Flak is only noted here, since the options limit how many are built. The other codes
          // in this default case become units at once.
          if (code >= 80 && code <= 93) {
            flak_points[team]++;
            add_spawn_point(flak_spawns[team], col, row, &code);
          } else {
            const unit_type* pt = player_type(team);
            int type = pick_random_ground_type(int32_t(pt->generation_mask), int32_t(pt->side_mask), uint32_t(code));
            // Type 0 means that nothing fits this code for the player's masks; the cell then stays
            // empty and is not counted.
            if (!type) break;
            create_unit(type, team, 32 * c, 32 * r, float(team_angle(team)), 1, nullptr);
            const unit_type& t = unit_types[type];
            if (t.unit_class == UNIT_RADAR || t.unit_class == UNIT_GROUND) ground_targets[team]++;
            if (t.placement_kind == 40) kind40_objects[team]++;
          }
          break;
      }
    }
}

void create_computer_units() {
  for (int team = 0; team < 2; team++) {
    const unit_type* pt = player_type(team);
    const int32_t gens = int32_t(pt->generation_mask), sides = int32_t(pt->side_mask);
    const int angle = team_angle(team);
    const int32_t fighters = team == 0 ? Fighters_Team_1 : Fighters_Team_2;
    const int32_t same = team == 0 ? Team_1_same_as_player : Team_2_same_as_player;
    int32_t x, y, kind;
    // One fighter fewer, as the player is the first. With Fighters_Team_1 at 4 and two markers,
    // fighter_points[0] is 3: the loop allows three rounds, but the third finds the list empty and
    // stops, leaving two computer fighters.
    for (int i = 0; i < fighters - 1 && i < fighter_points[team]; i++) {
      take_random_spawn_point(fighter_spawns[team], x, y, nullptr);
      if (x == -1) break;
      int type = same == -1 ? player_type_id(team) : pick_random_plane_type(gens, sides);
      create_unit(type, team, 32 * x, 32 * y, float(angle), 1, nullptr);
    }
    const int32_t bombers = team == 0 ? Bombers_Team_1 : Bombers_Team_2;
    for (int i = 0; i < bombers && i < bomber_points[team]; i++) {
      take_random_spawn_point(bomber_spawns[team], x, y, nullptr);
      if (x == -1) break;
      int type = pick_random_bomber_type(gens, sides);
      if (type > 0) create_unit(type, team, 32 * x, 32 * y, float(angle), 1, nullptr);
    }
    const int32_t flaks = team == 0 ? Flaks_Team_1 : Flaks_Team_2;
    // A point for which no type fits goes back into the list and may be drawn again. The limit of
    // 101 tries ends the loop when none of the remaining points can be filled.
    for (int made = 0, tries = 0; made < flaks && made < flak_points[team] && tries < 101; tries++) {
      take_random_spawn_point(flak_spawns[team], x, y, &kind);
      if (x == -1) break;
      int type = pick_random_ground_type(gens, sides, uint32_t(kind));
      if (!type) {
        add_spawn_point(flak_spawns[team], x, y, &kind);
        continue;
      }
      create_unit(type, team, 32 * x, 32 * y, 80, 1, nullptr);
      // Flak counts as a ground target only once it is built, unlike the objects counted during
      // the map scan.
      ground_targets[team]++;
      made++;
    }
    const int32_t ships = team == 0 ? Ships_Team_1 : Ships_Team_2;
    for (int made = 0, tries = 0; made < ships && made < ship_points[team] && tries < 101; tries++) {
      take_random_spawn_point(ship_spawns[team], x, y, &kind);
      if (x == -1) break;
      int type = pick_random_ship_type(gens, sides, uint32_t(kind));
      if (!type) {
        add_spawn_point(ship_spawns[team], x, y, &kind);
        continue;
      }
      const unit_type& t = unit_types[type];
      // The height comes from the water line, not from the marker's row. With water at 640, a
      // sprite 50 high and a draught of 12, the ship is placed at 602.
      int sy = int(float(water_line_y - (t.sprite ? t.sprite->h : 0)) + t.draught);
      create_unit(type, team, 32 * x, sy, 80, 1, nullptr);
      ship_points[team]++;
      made++;
    }
  }
}

// Gives each launcher of kind 90 the nearest radar of kind 94, and kind 92 the nearest of kind 96,
// within its own team. Needs all units in place. On equal distances the lower slot wins; without a
// match the link is left as it was.
void link_missile_launchers() {
  for (unit& launcher : units) {
    if (launcher.state != UNIT_ACTIVE || !launcher.type) continue;
    const int kind = launcher.type->placement_kind;
    if (kind != 90 && kind != 92) continue;
    const int radar_kind = kind == 90 ? 94 : 96;
    float best = 100000000;
    for (unit& radar : units) {
      if (radar.state != UNIT_ACTIVE || !radar.type || radar.team != launcher.team ||
          radar.type->placement_kind != radar_kind)
        continue;
      float d = distance(launcher.x, launcher.y, radar.x, radar.y);
      if (d < best) {
        best = d;
        launcher.linked_radar = &radar;
      }
    }
  }
}

// Returns -1 when the match is ready and 0 when it failed, after an error line was shown. Points
// left over from the last match are dropped first.
int setup_match() {
  for (int team = 0; team < 2; team++) {
    clear_spawn_list(fighter_spawns[team]);
    clear_spawn_list(bomber_spawns[team]);
    clear_spawn_list(flak_spawns[team]);
    clear_spawn_list(ship_spawns[team]);
  }
  config_save();
  show_mouse(nullptr);
  ticks_per_second = Half_Speed ? 45 : 60;

  BITMAP* s = platform.draw_target();
  if (s) fblend_rect_trans(s, 0, 0, screen_width, screen_height, makecol(0, 0, 0), 128);
  int progress = 0, error_line = 0;
  draw_loading_progress(progress);
  gui_target = s;
  draw_loading_progress(progress);

  // Only a file inside lvl/ is a level; a level that does not open plays the one loaded before.
  std::string why = "it is not a file inside lvl/";
  int loaded = level_path_allowed(Landscape) ? load_level_file(Landscape, &why) : -1;
  // A result of 0 ends the set-up even if an older level is in memory; -1 does so only when there
  // is no terrain_map to fall back on.
  if (loaded == 0 || (loaded == -1 && !terrain_map)) {
    log_printf("- level '%s' could not be loaded: %s", Landscape, why.c_str());
    show_setup_error_line(error_line, get_text("LOADING_LEVEL_FAILED"));
    return 0;
  }
  if (loaded == -1) log_printf("- level '%s' could not be loaded: %s; the level before is played", Landscape, why.c_str());
  draw_loading_progress(progress);
  const int depth = match_depth(s);
  // Once this has succeeded, a failing step must leave through fail_setup so that the bitmaps are
  // released.
  if (!create_match_bitmaps(s ? s->w : screen_width, s ? s->h : screen_height, depth)) {
    log_printf("- no memory for the match bitmaps");
    show_setup_error_line(error_line, get_text("GFX_FAIL"));
    return 0;
  }
  draw_loading_progress(progress);

  player1_unit = player2_unit = nullptr;
  for (int team = 0; team < 2; team++) {
    fighter_points[team] = bomber_points[team] = flak_points[team] = ship_points[team] = 0;
    ground_targets[team] = kind40_objects[team] = goal_targets[team] = goal_counts[team] = 0;
  }
  no_gravity = 0;
  draw_loading_progress(progress);

  clear_effects();
  // The pictures must go before the memset, which wipes the pointers to them.
  for (unit& u : units) release_unit_picture(&u);
  std::memset(units, 0, sizeof units);
  clear_projectiles();
  clear_clouds();
  free_lightning_bolt();  // a bolt left from the last storm
  lightning_flash = 0;
  last_unit_slot = 0;
  clock_seconds = clock_minutes = clock_ticks = 0;
  timer_ticks = 0;
  logic_ticks = 0;
  for (float& phase : water_wave_phases) phase = float(double(game_rand()) * 255 / 32767);
  // Must follow the memset, which would set this type back to null.
  units[0].type = &unit_types[210];
  draw_loading_progress(progress);
  log_printf("Creating Players.");
  if (!place_players(error_line)) return fail_setup();

  draw_loading_progress(progress);
  log_printf("Creating Objects.");
  log_printf("%d/%d Fighters to create for team 1", Fighters_Team_1, fighter_points[0]);
  log_printf("%d/%d Fighters to create for team 2", Fighters_Team_2, fighter_points[1]);
  place_level_objects();
  draw_loading_progress(progress);
  create_computer_units();
  link_missile_launchers();
  release_radar_map();  // a match that never reached clean-up
  if (Radar) {
    draw_loading_progress(progress);
    radar_map = build_terrain_minimap(terrain_map);
  }
  // The counter is captured by reference, so the dots drawn during loading continue the same row.
  load_level_background([&progress] { draw_loading_progress(progress); });

  // Read only now, because flak adds to ground_targets while the computer's units are created.
  // Other values of Goals keep the targets at 0.
  switch (Goals) {
    case 2: for (int t = 0; t < 2; t++) goal_targets[t] = ground_targets[t]; break;
    case 3: for (int t = 0; t < 2; t++) goal_targets[t] = kind40_objects[t]; break;
    case 4: for (int t = 0; t < 2; t++) goal_targets[t] = fighter_points[t]; break;
    case 5: for (int t = 0; t < 2; t++) goal_targets[t] = bomber_points[t]; break;
    default: break;
  }
  start_weather();
  draw_loading_progress(progress);
  log_printf("Preparing to start game.");
  update_units();  // the units settle on the ground before the first frame
  show_first_frame(s, depth);

  platform.rest_ms(15);
  // Keys pressed while loading are thrown away, so the wait ends only on a fresh one.
  platform.clear_keys();
  platform.read_key();
  // Installed after the key, so no game time passes during the wait. The library counts 1193181
  // timer units per second: 60 ticks give an interval of 19886, and 45 give 26515.
  platform.install_timer_int(game_timer_tick, 1193181 / ticks_per_second);
  log_printf("Starting Game.");
  return -1;
}
