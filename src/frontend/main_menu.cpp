/*
 * Builds the main menu as one picture in menu_buffer, brings it to the screen, then hands its
 * widgets to menu_run, whose result goes back to the caller. The widgets are bound straight to
 * global settings, except music, which goes through a copy. The chosen level is held twice, as an
 * index into the level list and as a path in Landscape. Each run rebuilds the list from disk and
 * finds the index again from the path, so callbacks that leave the menu write the path first.
 * Widget positions are laid out on a 640 x 480 area shifted by the menu origin.
 */
#include "frontend/main_menu.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "services/exit.h"
#include "frontend/craft_selection.h"
#include "frontend/credits.h"
#include "frontend/front_data.h"
#include "frontend/object_settings.h"
#include "frontend/pictures.h"
#include "platform/platform.h"
#include "services/services.h"
#include "platform/draw_effects.h"
#include "ui/ui.h"

// The extra slot holds the end marker when MAX_LEVELS files are found. The labels point into
// level_names, so their text changes with the next build_level_list.
const char* level_labels[MAX_LEVELS + 1] = {};
int32_t level_values[MAX_LEVELS + 1] = {};
int32_t level_count = 0;
// Keeps its old value when no file matches Landscape, so it can lie beyond a list that has become
// shorter; store_level_path then falls back to entry 0.
int32_t level_index = 0;

namespace {

constexpr int GFX_QUIT_BUTTON = 10;
constexpr int GFX_LOGO = 47;
constexpr int GFX_TEXT_FONT = 184;
constexpr int GFX_VERSION_FONT = 186;
constexpr int GFX_CAPTION_FONT = 187;

// Own copies of the names: build_level_list frees the file list while the level selector still
// shows them.
char level_names[MAX_LEVELS][LEVEL_NAME_SIZE];

// A value table and its label keys, both ended (by 0 and a null pointer) when built.
template <int N>
struct option_table {
  const char* keys[N];
  int32_t values[N + 1];
  const char* labels[N + 1];
  // Must run before the labels go to a selector; until then they are all null, which reads as an
  // empty list.
  void build() {
    for (int i = 0; i < N; ++i) labels[i] = get_text(keys[i]);
    labels[N] = nullptr;
    values[N] = 0;
  }
};

// Keys and values are paired by position: SPAWNTIME_3 puts 120 into Spawntime. Inserting an entry
// in one row only would shift the meaning of all that follow.
option_table<11> respawn_table = {
    {"SPAWNTIME_0", "SPAWNTIME_1", "SPAWNTIME_2", "SPAWNTIME_3", "SPAWNTIME_4", "SPAWNTIME_5", "SPAWNTIME_6",
     "SPAWNTIME_7", "SPAWNTIME_8", "SPAWNTIME_9", "SPAWNTIME_10"},
    {5, 30, 60, 120, 180, 300, 600, 1200, 2400, 3000, 6000},
    {}};
option_table<10> time_table = {
    {"TIME_1", "TIME_2", "TIME_3", "TIME_4", "TIME_5", "TIME_6", "TIME_7", "TIME_8", "TIME_9", "TIME_10"},
    {1, 3, 5, 10, 15, 20, 30, 45, 60, -1},
    {}};
// The number in a key is not the value stored: RESPAWNS_2 stores 1 and RESPAWNS_9 stores
// 999999999.
option_table<8> retries_table = {
    {"RESPAWNS_2", "RESPAWNS_3", "RESPAWNS_4", "RESPAWNS_5", "RESPAWNS_6", "RESPAWNS_7", "RESPAWNS_8",
     "RESPAWNS_9"},
    {1, 3, 5, 10, 15, 25, 50, 999999999},
    {}};
option_table<4> goal_table = {{"GOAL_ENEMY", "GOAL_FIGHTERS", "GOAL_BOMBERS", "GOAL_BASE"}, {1, 4, 5, 2}, {}};
// LANG_GER has the value 0, the same as the end marker, so only the null label shows where this
// table ends.
option_table<2> language_table_entries = {{"LANG_GER", "LANG_ENG"}, {0, 1}, {}};

const char* const resolution_labels[] = {"640 x 480",  "768 x 480",   "800 x 600",   "960 x 600",
                                         "1024 x 768", "1280 x 800",  "1280 x 960",  "1280 x 1024",
                                         "1440 x 900", "1600 x 1200", nullptr};
const int32_t resolution_values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};

int ox(int x) { return menu_origin_x + x; }
int oy(int y) { return menu_origin_y + y; }

// Returns a pointer into `path` just after its last slash of either kind, or `path` itself without
// one: "./lvl/a.b" gives "a.b". Nothing is copied, so the result changes with the buffer.
const char* file_name_part(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

void build_option_tables() {
  respawn_table.build();
  time_table.build();
  retries_table.build();
  goal_table.build();
  language_table_entries.build();
}

void draw_panels() {
  const int green = makecol(40, 255, 40);
  draw_shade_box(ox(10), oy(10), 290, 70);
  draw_shade_box(ox(10), oy(85), 290, 15);
  draw_frame_box(ox(10), oy(340), 290, 130, green);
  draw_titled_box(ox(310), oy(10), 320, 272, green, get_text("GAME_OPTIONS"));
  draw_titled_box(ox(310), oy(292), 320, 178, green, get_text("GRAPHICS_AND_SOUND"));
}

// The logo glows over its panel: a screen blend at full weight. A 32-bit logo carries its
// own alpha, which the library's screen blender leaves out (it draws such pictures black),
// so that one is blended here pixel by pixel, screen blend weighted by the pixel's alpha.
void draw_logo_screen_alpha(BITMAP* logo, int x, int y) {
  for (int j = 0; j < logo->h; ++j) {
    for (int i = 0; i < logo->w; ++i) {
      const int c = getpixel(logo, i, j), a = geta32(c);
      // Fully transparent pixels leave the background as it is.
      if (a == 0) continue;
      const int d = getpixel(gui_target, x + i, y + j);
      // getpixel gives -1 outside the bitmap, so parts of the logo beyond the target's edge are
      // skipped.
      if (d < 0) continue;
      // Screen blend first, then a mix by alpha. With s = 200, t = 100 and a = 128: screened is
      // 255 - 55 * 155 / 255 = 222, and the result is 100 + 122 * 128 / 255 = 161. The result
      // never gets darker than t.
      auto blend = [a](int s, int t) {
        const int screened = 255 - (255 - s) * (255 - t) / 255;
        return t + (screened - t) * a / 255;
      };
      putpixel(gui_target, x + i, y + j,
               makecol(blend(getr32(c), getr(d)), blend(getg32(c), getg(d)), blend(getb32(c), getb(d))));
    }
  }
}

// A 32-bit logo takes the per-pixel path; another depth is drawn only if it equals the target's,
// and otherwise the panel stays without a logo.
void draw_logo_and_version() {
  if (BITMAP* logo = front_bitmap(GFX_LOGO)) {
    if (bitmap_color_depth(logo) == 32) {
      draw_logo_screen_alpha(logo, ox(15), oy(12));
    } else if (bitmap_color_depth(logo) == bitmap_color_depth(gui_target)) {
      set_screen_blender(255, 255, 255, 255);
      draw_trans_sprite(gui_target, logo, ox(15), oy(12));
    }
    // The blender is global library state, so the logo's screen blender must not stay active for
    // later translucent drawing.
    set_trans_blender(70, 70, 70, 70);
  }
  char version[64];
  std::snprintf(version, sizeof version, "%s.%d", "Version 1.1", 3600);
  FONT* f = front_font(GFX_VERSION_FONT);
  // A black copy one pixel right and down serves as the shadow, so it has to come first. In the
  // second call colour -1 keeps a colour font's own colours; background -1 leaves the panel
  // visible.
  textout_centre_ex(gui_target, f, version, ox(161), oy(89), makecol(0, 0, 0), -1);
  textout_centre_ex(gui_target, f, version, ox(160), oy(88), -1, -1);
}

// Each caption sits 2 pixels below the y of its widget in add_main_menu_widgets (RESPAWNS 164, its
// selector 162), so a row must be moved in both places.
void draw_captions() {
  static const struct {
    const char* key;
    int y;
  } captions[] = {{"OBJECTS", 142},  {"RESPAWNS", 164}, {"TIME_LIMIT", 186}, {"RETRIES", 208},   {"GOAL", 230},
                  {"SELECT_LEVEL", 252}, {"LANGUAGE", 400}, {"MUSIC", 422},    {"RESOLUTION", 444}};
  FONT* f = front_font(GFX_CAPTION_FONT);
  for (const auto& c : captions) textout_ex(gui_target, f, get_text(c.key), ox(327), oy(c.y), -1, -1);
}

// The music selector works on a plain copy of Music, which the music timer reads.
int32_t music_choice = 0;
int32_t store_music_choice(menu*) {
  Music = music_choice;
  return 0;
}

// Every main-menu button remembers the chosen level first.
int32_t open_sub_screen(void (*run)()) {
  // Without this the next build_level_list would find the old path in Landscape and set the
  // selector back to the previous level.
  store_level_path();
  run();
  // Differs from the 1 of start_game_callback, so the result of run_main_menu tells a visited
  // sub-screen from a started game.
  return 2;
}

}  // namespace

// Fills the labels and values from the lvl directory and returns the count, at most MAX_LEVELS. A
// skipped name uses no slot, so the indices stay without gaps.
int32_t build_level_list() {
  file_entry* list = find_files("lvl/*.*");
  log_printf("Level search...");
  const char* wanted = file_name_part(Landscape);
  int n = 0;
  for (file_entry* e = list; e && n < MAX_LEVELS; e = e->next) {
    if (std::strlen(e->name) >= LEVEL_NAME_SIZE) continue;  // a cut name would name another file
    std::snprintf(level_names[n], LEVEL_NAME_SIZE, "%s", e->name);
    level_labels[n] = level_names[n];
    log_printf("- Found '%s'", e->name);
    // The comparison is case-sensitive, and level_index changes only on a match.
    if (std::strcmp(e->name, wanted) == 0) level_index = n;
    level_values[n] = n;
    ++n;
  }
  level_labels[n] = nullptr;
  level_values[n] = 0;
  file_list_free(list);
  level_count = n;
  return n;
}

// With no levels found Landscape keeps its path, which also avoids formatting the null end marker.
void store_level_path() {
  if (level_count <= 0) return;
  const int i = level_index >= 0 && level_index < level_count ? level_index : 0;
  std::snprintf(Landscape, LANDSCAPE_SIZE, "./lvl/%s", level_labels[i]);
}

int32_t start_game_callback(menu*) {
  store_level_path();
  return 1;
}

int32_t player1_selection_callback(menu*) {
  return open_sub_screen([] { show_craft_selection_screen(&player1_setup); });
}

int32_t player2_selection_callback(menu*) {
  return open_sub_screen([] { show_craft_selection_screen(&player2_setup); });
}

int32_t credits_callback(menu*) { return open_sub_screen(show_credits_screen); }

int32_t object_settings_callback(menu*) {
  // CLOSE stores the chosen level like every main-menu button, then only closes the dialog.
  return open_sub_screen([] { show_object_settings_screen(start_game_callback); });
}

int32_t quit_callback(menu*) {
  store_level_path();
  exit_program();
}

int32_t language_changed_callback(menu*) {
  store_level_path();  // the program ends here, as through the quit button
  menu notice;
  menu_clear(&notice);
  BITMAP* s = gui_target;
  // The box is centred on the screen while its text and button use the menu origin. At 640 x 480
  // the box starts at x = 100 and, with the origin at 0, the text at 114; its wrap width of 420
  // ends at 534, inside the box's 540.
  const int left = screen_width / 2 - 220, top = screen_height / 2 - 100;
  hide_pointer();
  draw_titled_box(left, top, 440, 150, makecol(100, 100, 100), get_text("TITLE_RESTART"));
  draw_titled_box(left, top, 440, 150, makecol(40, 255, 40), get_text("TITLE_RESTART"));
  menu_add_button(&notice, ox(242), oy(260), nullptr, nullptr, BUTTON_WITH_ID, nullptr, get_text("ALLOK"),
                  dialog_close, 0, KEY_ESC);
  menu_draw(&notice);
  if (s) {
    FONT* f = front_font(GFX_TEXT_FONT);
    draw_text_wrapped(s, f, get_text("TEXT_RESTART_1"), ox(115), oy(185), 420, makecol(0, 0, 0));
    draw_text_wrapped(s, f, get_text("TEXT_RESTART_1"), ox(114), oy(184), 420, -1);
    draw_text_wrapped(s, f, get_text("TEXT_RESTART_2"), ox(115), oy(225), 420, makecol(0, 0, 0));
    draw_text_wrapped(s, f, get_text("TEXT_RESTART_2"), ox(114), oy(224), 420, -1);
  }
  show_pointer();
  menu_run(&notice);
  exit_program();  // the new language is read at the next start
}

// The label tables must outlive the menu, so they are globals or static data; the row arrays here
// are only read while the widgets are added.
void add_main_menu_widgets(menu* m) {
  build_option_tables();
  struct button_row {
    const char* key;
    int type, x, y;
    menu_callback callback;
    int hotkey;
  };
  static const button_row buttons[] = {
      {"START_GAME", BUTTON_PLAIN, 70, 354, start_game_callback, KEY_ENTER},
      {"WEAPONS_P1", BUTTON_WITH_ID, 70, 382, player1_selection_callback, KEY_1},
      {"WEAPONS_P2", BUTTON_WITH_ID, 70, 410, player2_selection_callback, KEY_2},
      {"CREDITS", BUTTON_WITH_ID, 70, 438, credits_callback, KEY_C},
      {"SELECT_OBJECTS", BUTTON_WITH_ID, 452, 140, object_settings_callback, KEY_O},
  };
  for (const button_row& b : buttons)
    menu_add_button(m, ox(b.x), oy(b.y), nullptr, nullptr, b.type, nullptr, get_text(b.key), b.callback, 0,
                    b.hotkey);
  menu_add_button(m, ox(610), oy(15), front_bitmap(GFX_QUIT_BUTTON), nullptr, BUTTON_PLAIN, nullptr, "",
                  quit_callback, 0, KEY_ESC);

  struct check_row {
    const char* key;
    int x, y;
    int32_t* variable;
  };
  const check_row game_checks[] = {
      {"DUDS", 330, 100, &Dud_Warheads},          {"AIR_COLLISIONS", 470, 100, &Collisions},
      {"ONE_WEAPON_ONE_KILL", 330, 120, &One_Shot_One_Kill}, {"FRIENDLY_FIRE", 470, 80, &Friendly_Fire},
      {"BASE_REBUILD", 470, 120, &Base_Rebuild},  {"NO_SECONDARIES", 330, 80, &No_Secondaries},
      {"HALF_SPEED", 330, 40, &Half_Speed},       {"FUEL", 470, 40, &Fuel},
      {"SHOW_WEAPONS", 470, 60, &Show_Shots},     {"COMPLEX_DAMAGE", 330, 60, &Complex_Damage},
  };
  for (const check_row& c : game_checks)
    menu_add_button(m, ox(c.x), oy(c.y), nullptr, nullptr, BUTTON_CHECKBOX, c.variable, get_text(c.key), nullptr,
                    0, 0);

  menu_add_selector(m, ox(452), oy(162), 0, 0, 1, &Spawntime, nullptr, respawn_table.labels, respawn_table.values,
                    nullptr);
  menu_add_selector(m, ox(452), oy(184), 0, 0, 1, &Gametime_Limit, nullptr, time_table.labels, time_table.values,
                    nullptr);
  menu_add_selector(m, ox(452), oy(206), 0, 0, 1, &Max_Spawns, nullptr, retries_table.labels, retries_table.values,
                    nullptr);
  menu_add_selector(m, ox(452), oy(228), 0, 0, 1, &Goals, nullptr, goal_table.labels, goal_table.values, nullptr);
  menu_add_selector(m, ox(452), oy(250), 0, 0, 1, &level_index, nullptr, level_labels, level_values, nullptr);

  const check_row graphics_checks[] = {
      {"WINDOWED", 330, 320, &Play_In_Window},  {"INGAME_CLOUDS", 470, 320, &Clouds},
      {"DYNSPLIT", 330, 340, &Dynamic_Splitscreen}, {"THUNDERSTORM", 470, 340, &Thunderstorm},
      {"VERTSPLIT", 330, 360, &Vertical_Splitscreen}, {"SHOW_RADAR", 470, 360, &Radar},
      {"CROSSHAIRS", 470, 380, &Show_Crosshairs}, {"VSYNC", 330, 380, &VSync},
  };
  for (const check_row& c : graphics_checks)
    menu_add_button(m, ox(c.x), oy(c.y), nullptr, nullptr, BUTTON_CHECKBOX, c.variable, get_text(c.key), nullptr,
                    0, 0);

  menu_add_selector(m, ox(452), oy(398), 0, 0, 1, &Language, nullptr, language_table_entries.labels,
                    language_table_entries.values, language_changed_callback);
  // The selector takes its first size for a Screenmode it does not offer; the log says so.
  bool offered = false;
  // Has to run before the selector is added, because afterwards Screenmode would already hold the
  // replacement. The loop stops at the null label, so a Screenmode of 0 counts as unknown too.
  for (int i = 0; resolution_labels[i]; ++i) offered = offered || resolution_values[i] == Screenmode;
  if (!offered) log_printf("- Screenmode %d is not known, taking %d", Screenmode, resolution_values[0]);
  menu_add_selector(m, ox(452), oy(442), 0, 0, 1, &Screenmode, nullptr, resolution_labels, resolution_values,
                    nullptr);
  music_choice = Music;
  menu_add_selector(m, ox(452), oy(420), 0, 0, 1, &music_choice, nullptr, music_labels, music_values,
                    store_music_choice);
  Music = music_choice;  // a value outside the list is repaired like the others
}

int32_t run_main_menu() {
  build_level_list();

  hide_pointer();
  // The drawing helpers paint into gui_target: first the hidden buffer, so the menu appears
  // complete, and the real draw target once the picture is done.
  gui_target = menu_buffer;
  // Without a buffer no menu is shown, and the caller gets the same 1 as for START_GAME.
  if (!menu_buffer) return 1;
  if (title_image) blit(title_image, menu_buffer, 0, 0, 0, 0, screen_width, screen_height);
  else clear_to_color(menu_buffer, makecol(0, 0, 0));
  draw_panels();
  draw_logo_and_version();
  draw_captions();

  platform.rest_ms(50);
  platform.clear_keys();
  menu m;
  menu_clear(&m);
  add_main_menu_widgets(&m);
  menu_draw(&m);

  BITMAP* s = platform.draw_target();
  gui_target = s;
  // The -1 is used up here: this one showing is a plain copy, and later runs use the transition
  // while Show_Intro stays at another value.
  if (Show_Intro == -1) {
    Show_Intro = 0;
    if (s) {
      acquire_bitmap(s);
      blit(menu_buffer, s, 0, 0, 0, 0, screen_width, screen_height);
      release_bitmap(s);
    }
  } else {
    show_with_transition(menu_buffer);
  }
  show_pointer();
  platform.rest_ms(150);
  return menu_run(&m);
}
