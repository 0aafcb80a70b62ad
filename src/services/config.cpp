#include "services/config.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "services/log.h"
#include "services/staged_file.h"

// OPTIONS
char Landscape[LANDSCAPE_SIZE] = "lvl/sea.lvl";
// The starting values here repeat the fallbacks in the option tables below. Change both together,
// or a missing key will give another value than the one set here.
int32_t Dud_Warheads = 0;
int32_t Clouds = -1;
int32_t Vertical_Splitscreen = -1;
int32_t Gametime_Limit = 10;
int32_t Spawntime = 60;
int32_t Half_Speed = 0;
int32_t Fuel = -1;
// Drawing tests this for zero only, so -1 means on.
int32_t Show_Shots = -1;
int32_t Max_Spawns = 25;
int32_t Radar = -1;
int32_t Show_Crosshairs = -1;
int32_t Goals = 1;
int32_t Thunderstorm = 0;
int32_t Team_1_same_as_player = 0;
int32_t Team_2_same_as_player = 0;
int32_t Fighters_Team_1 = 1;
int32_t Fighters_Team_2 = 1;
int32_t Bombers_Team_1 = 0;
int32_t Bombers_Team_2 = 0;
int32_t Flaks_Team_1 = 3;
int32_t Flaks_Team_2 = 3;
std::atomic<int> Show_Intro{-1};
int32_t Collisions = 0;
int32_t One_Shot_One_Kill = 0;
int32_t Friendly_Fire = 0;
int32_t Base_Rebuild = 0;
int32_t Dynamic_Splitscreen = -1;
int32_t No_Secondaries = 0;
int32_t Language = 0;
// In none of the option tables: config_load sets both ship counts to 0 and config_save does not
// write them.
int32_t Ships_Team_1 = 0;
int32_t Ships_Team_2 = 0;

// GRAPHICS
int32_t VSync = 0;
int32_t Screenmode = 1;
int32_t Colormode = -1;
int32_t Play_In_Window = 0;
int32_t Dark_Thunderstorm = -1;
int32_t Frameskip = 1;

// SOUND
std::atomic<int> Music{1};
std::atomic<int> Music_Stereo{0};
std::atomic<float> Music_volume{1.0f};

// DAMAGE
int32_t Complex_Damage = -1;

// These four follow from Screenmode and are set by config_load; the starting values are those of
// mode 1.
int32_t screen_width = 640;
int32_t screen_height = 480;
int32_t menu_origin_x = 0;
int32_t menu_origin_y = 0;

// The leading values agree with the plane and AI fallbacks that config_load passes to read_player,
// and with the player number it sets.
player_setup player1_setup = {27, 0, 1, 999, 999, 999, 999, 0, 0, 0};
player_setup player2_setup = {59, -1, 2, 999, 999, 999, 999, 0, 0, 0};
// While false, config_save leaves the weapon keys alone. Otherwise the starting values of 999
// could overwrite the choices already in the configuration.
bool weapon_keys_read = false;

// Indexed by action, in the same order as the columns of default_keys. The texts are part of the
// stored key names, so changing one loses the bindings saved under it.
const char* const action_suffixes[ACTION_COUNT] = {"l",   "r",   "u",   "d",   "flip_l", "flip_r",
                                                   "pf1", "pf2", "sf1", "sf2", "bp"};

namespace {

// Row 0 is empty so that the player number 1 or 2 is the index. Columns follow action_suffixes:
// column 4, flip_l, is KEY_B for player 1 and KEY_Q for player 2.
constexpr int16_t default_keys[3][ACTION_COUNT] = {
    {},
    {KEY_LEFT, KEY_RIGHT, KEY_H, KEY_N, KEY_B, KEY_M, KEY_G, KEY_J, KEY_UP, KEY_DOWN, KEY_SPACE},
    {KEY_Z, KEY_C, KEY_2, KEY_W, KEY_Q, KEY_E, KEY_1, KEY_3, KEY_X, KEY_S, KEY_TAB},
};

control_bindings bindings_with_defaults(int player) {
  control_bindings b{};
  for (int a = 0; a < ACTION_COUNT; ++a) b.keys[a] = default_keys[player][a];
  return b;
}

// One integer setting. Three of them are shared with the music timer and held atomically.
struct int_option {
  const char* section;
  const char* key;
  // Exactly one of plain and shared is set; get and set choose by whether plain is null.
  int32_t* plain;
  std::atomic<int>* shared;
  int32_t fallback;
  bool loaded;  // false: written by config_save but read elsewhere (Language)

  // Relaxed order is enough because each value stands alone and announces no other data.
  int32_t get() const { return plain ? *plain : int32_t(shared->load(std::memory_order_relaxed)); }
  void set(int32_t v) const {
    if (plain) *plain = v;
    else shared->store(v, std::memory_order_relaxed);
  }
};

// The variable's name becomes the key in the configuration, so renaming a variable also loses its
// saved value.
#define OPT(section, name, fallback) {section, #name, &name, nullptr, fallback, true}
#define SHARED_OPT(section, name, fallback) {section, #name, nullptr, &name, fallback, true}

// OPTIONS but Landscape, GRAPHICS, SOUND but Music_volume, and DAMAGE, in the order of writing.
const int_option options_before_landscape[] = {
    OPT("OPTIONS", Dud_Warheads, 0),
    OPT("OPTIONS", Collisions, 0),
    OPT("OPTIONS", One_Shot_One_Kill, 0),
    OPT("OPTIONS", Base_Rebuild, 0),
};
// Separate from the first table because Landscape is text and is written between the two.
const int_option options_after_landscape[] = {
    OPT("OPTIONS", Friendly_Fire, 0),
    OPT("OPTIONS", Dynamic_Splitscreen, -1),
    OPT("OPTIONS", Vertical_Splitscreen, -1),
    OPT("OPTIONS", Clouds, -1),
    OPT("OPTIONS", Gametime_Limit, 10),
    OPT("OPTIONS", Spawntime, 60),
    OPT("OPTIONS", Half_Speed, 0),
    OPT("OPTIONS", Fuel, -1),
    OPT("OPTIONS", Show_Shots, -1),
    OPT("OPTIONS", Max_Spawns, 25),
    OPT("OPTIONS", Radar, -1),
    OPT("OPTIONS", Show_Crosshairs, -1),
    OPT("OPTIONS", Goals, 1),
    SHARED_OPT("OPTIONS", Show_Intro, -1),
    OPT("OPTIONS", Thunderstorm, 0),
    OPT("OPTIONS", Team_1_same_as_player, 0),
    OPT("OPTIONS", Team_2_same_as_player, 0),
    OPT("OPTIONS", Fighters_Team_1, 1),
    OPT("OPTIONS", Fighters_Team_2, 1),
    OPT("OPTIONS", Bombers_Team_1, 0),
    OPT("OPTIONS", Bombers_Team_2, 0),
    OPT("OPTIONS", Flaks_Team_1, 3),
    OPT("OPTIONS", Flaks_Team_2, 3),
    OPT("OPTIONS", No_Secondaries, 0),
    {"OPTIONS", "Language", &Language, nullptr, 0, false},
    OPT("GRAPHICS", VSync, 0),
    OPT("GRAPHICS", Screenmode, 1),
    OPT("GRAPHICS", Colormode, -1),
    OPT("GRAPHICS", Play_In_Window, 0),
    OPT("GRAPHICS", Dark_Thunderstorm, -1),
    OPT("GRAPHICS", Frameskip, 1),
    SHARED_OPT("SOUND", Music, 1),
    SHARED_OPT("SOUND", Music_Stereo, 0),
};
// A table of its own because config_save writes Music_volume before it.
const int_option damage_options[] = {
    OPT("DAMAGE", Complex_Damage, -1),
};

#undef OPT
#undef SHARED_OPT

// A decimal integer with nothing else but blanks around it.
bool parse_int(const char* text, long lo, long hi, long& out) {
  // A missing key arrives as null and counts as unreadable.
  if (!text) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Only blanks may follow the digits: "12 " gives 12, while "12x" is refused. out is written on
  // success alone.
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Missing, unreadable or out-of-range values give the default.
int32_t read_int(const char* section, const char* key, int32_t fallback, long lo = INT32_MIN,
                 long hi = INT32_MAX) {
  long v;
  // v has a value only when parse_int succeeds. The limits lie within 32 bits, so the cast loses
  // nothing where long is wider.
  return parse_int(get_config_string(section, key, nullptr), lo, hi, v) ? int32_t(v) : fallback;
}

// Accepts 0 to 10 with blanks after the number; anything else gives the fallback.
float read_volume(float fallback) {
  const char* text = get_config_string("SOUND", "Music_volume", nullptr);
  if (!text) return fallback;
  char* end = nullptr;
  float v = std::strtof(text, &end);
  if (end == text) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  // strtof also reads "nan", which would pass both range comparisons, so isfinite has to refuse
  // it.
  if (*end != '\0' || !std::isfinite(v) || v < 0.0f || v > 10.0f) return fallback;
  return v;
}

// Fills only the AI, joystick and plane fields, from keys such as Player_1_Plane; weapons and
// number stay as they are.
void read_player(const char* prefix, player_setup& p, int32_t plane, int32_t ai) {
  char key[64];
  std::snprintf(key, sizeof key, "%s_AI", prefix);
  p.ai = read_int("PLAYERS", key, ai);
  std::snprintf(key, sizeof key, "%s_Use_Joystick", prefix);
  p.use_joystick = read_int("PLAYERS", key, 0);
  std::snprintf(key, sizeof key, "%s_Plane", prefix);
  p.plane = read_int("PLAYERS", key, plane);
}

// What the game owns of the file: every key config_save stored, with its text, in the
// order of the first save. The file is written from these and the lines read at start-up.
struct stored_key {
  std::string section, key, value;
};
std::vector<stored_key> stored_keys;

bool same_name(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

void put_string(const char* section, const char* key, const char* value) {
  set_config_string(section, key, value);
  for (stored_key& k : stored_keys) {
    if (same_name(k.section, section) && same_name(k.key, key)) {
      k.value = value;
      return;
    }
  }
  stored_keys.push_back({section, key, value});
}

void put_int(const char* section, const char* key, int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  put_string(section, key, text);
}

void put_float(const char* section, const char* key, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", double(value));
  put_string(section, key, text);
}

// Builds names such as pl1_key_flip_l. Loading and saving both use it, so the names cannot drift
// apart.
void binding_key(char* out, size_t size, int player, const char* kind, int action) {
  std::snprintf(out, size, "pl%d_%s_%s", player, kind, action_suffixes[action]);
}

// All four indexes are tested whatever the kind of binding, so a field the binding does not use
// must be in range too.
bool binding_in_range(const joystick_binding& b) {
  return b.joystick >= 0 && b.joystick < MAX_JOYSTICKS && b.button >= 0 &&
         b.button < MAX_JOYSTICK_BUTTONS && b.stick >= 0 && b.stick < MAX_JOYSTICK_STICKS &&
         b.axis >= 0 && b.axis < MAX_JOYSTICK_AXIS;
}

}  // namespace

// Indexed by player number, so element 0 is only a filler.
control_bindings player_bindings[3] = {{}, bindings_with_defaults(1), bindings_with_defaults(2)};

// A mode outside 0 to 10 gives mode 1. The origin centres a 640 x 480 menu: for 800 x 600 it is
// (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60. A new entry should keep to this.
screen_mode screen_mode_for(int32_t mode) {
  static constexpr screen_mode modes[11] = {
      {640, 480, 0, 0},      {640, 480, 0, 0},     {768, 480, 64, 0},    {800, 600, 80, 60},
      {960, 600, 160, 60},   {1024, 768, 192, 144}, {1280, 800, 320, 160}, {1280, 960, 320, 240},
      {1280, 1024, 320, 272}, {1440, 900, 400, 210}, {1600, 1200, 480, 360},
  };
  if (mode < 0 || mode > 10) return modes[1];
  return modes[mode];
}

// Players count from 1 and slots from 0. The slot order must match the weapons array in
// config_save; a bad number gives an empty name.
const char* weapon_key(int player, int slot) {
  static const char* const keys[2][4] = {
      {"PL1_Primary_1", "PL1_Primary_2", "PL1_Secondary_1", "PL1_Secondary_2"},
      {"PL2_Primary_1", "PL2_Primary_2", "PL2_Secondary_1", "PL2_Secondary_2"},
  };
  if (player < 1 || player > 2 || slot < 0 || slot > 3) return "";
  return keys[player - 1][slot];
}

void config_write_joystick_binding(const char* section, const char* key, const joystick_binding& b) {
  char text[120];
  std::snprintf(text, sizeof text, "%2d %2d %2d %2d %2d %2d", b.joystick, b.kind, b.button,
                b.stick, b.axis, b.direction);
  put_string(section, key, text);
}

void config_read_joystick_binding(const char* section, const char* key, joystick_binding& b) {
  char text[120];
  std::snprintf(text, sizeof text, "%s", get_config_string(section, key, ""));
  short v[6];
  int n = std::sscanf(text, "%2hd %2hd %2hd %2hd %2hd %2hd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  joystick_binding parsed = b;
  int16_t* fields[6] = {&parsed.joystick, &parsed.kind,  &parsed.button,
                        &parsed.stick,    &parsed.axis,  &parsed.direction};
  for (int i = 0; i < n; ++i) *fields[i] = v[i];
  // A binding that names a joystick, button or axis the library does not have would index
  // past its tables: keep the old one, as for a text that does not parse, and log it.
  if (n > 0 && binding_in_range(parsed)) {
    b = parsed;
  } else if (std::strspn(text, " \t") != std::strlen(text)) {
    log_printf("- %s '%s' is not known, keeping '%2d %2d %2d %2d %2d %2d'", key, text, b.joystick, b.kind, b.button,
               b.stick, b.axis, b.direction);
  }
}

namespace {

std::string config_path = CONFIG_FILE;
std::vector<std::string> file_lines;  // the file as read, sections parted by blank lines

std::string trimmed(const std::string& line) {
  size_t a = line.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = line.find_last_not_of(" \t");
  return line.substr(a, b - a + 1);
}

bool is_header(const std::string& t) { return !t.empty() && t[0] == '['; }

// The key of a line as the library reads it: the first word, ended by a blank or '='.
std::string key_of(const std::string& t) {
  if (t.empty() || t[0] == '#' || t[0] == '[') return "";
  return t.substr(0, t.find_first_of(" \t="));
}

std::string header_for(const std::string& section) { return "[" + section + "]"; }

bool is_game_section(const std::string& header) {
  for (const stored_key& k : stored_keys)
    if (same_name(header, header_for(k.section))) return true;
  return false;
}

// Merges the stored keys into the lines read: each key stands once, in the first part of
// its own section, where the library reads it; copies elsewhere in the game's sections
// (left by older saves) go. An empty value removes the key, as the library does.
std::vector<std::string> merged_lines() {
  std::vector<std::string> lines = file_lines;
  for (const stored_key& k : stored_keys) {
    const std::string header = header_for(k.section);
    std::vector<std::string> out;
    std::string current;  // the header of the part a line stands in
    bool placed = k.value.empty();
    for (const std::string& line : lines) {
      const std::string t = trimmed(line);
      if (is_header(t)) current = t;
      else if (!current.empty() && same_name(key_of(t), k.key) && is_game_section(current)) {
        if (placed || !same_name(current, header)) continue;
        out.push_back(k.key + " = " + k.value);
        placed = true;
        continue;
      }
      out.push_back(line);
    }
    if (!placed) {
      // At the end of the section's first part, after its last line that is not blank.
      size_t at = out.size(), first = out.size();
      for (size_t i = 0; i < out.size(); ++i) {
        if (same_name(trimmed(out[i]), header)) {
          first = i;
          break;
        }
      }
      if (first == out.size()) {
        if (!out.empty() && !trimmed(out.back()).empty()) out.push_back("");
        out.push_back(header);
        at = out.size();
      } else {
        at = first + 1;
        for (size_t i = first + 1; i < out.size() && !is_header(trimmed(out[i])); ++i)
          if (!trimmed(out[i]).empty()) at = i + 1;
      }
      out.insert(out.begin() + long(at), k.key + " = " + k.value);
    }
    lines = std::move(out);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

void config_file_open(const char* path) {
  config_path = path;
  stored_keys.clear();
  file_lines.clear();
  // A missing or unreadable file reads as empty: every setting takes its default.
  if (std::FILE* f = std::fopen(path, "rb")) {
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The library adds a section's new keys before the first blank line after its start,
      // which without one lies in a later section: every section is parted by a blank line.
      if (is_header(trimmed(line)) && !file_lines.empty() && !trimmed(file_lines.back()).empty())
        file_lines.push_back("");
      file_lines.push_back(line);
      start = end + 1;
    }
  }
  // Read through the library, which then holds no file name and never writes one.
  const std::string text = joined(file_lines);
  set_config_data(text.c_str(), int(text.size()));
}

std::string config_file_text() { return joined(merged_lines()); }

// The temporary file of a save is "kestrum.cfg.tmp", beside the file.
constexpr char TEMPORARY_SUFFIX[] = ".tmp";

bool config_file_write() {
  const std::string text = config_file_text();
  staged_file file(config_path, TEMPORARY_SUFFIX);
  if (!file.open()) return false;
  std::fwrite(text.data(), 1, text.size(), file.get());
  return file.commit();
}

bool config_file_writable() {
  staged_file probe(config_path, TEMPORARY_SUFFIX);
  if (!probe.open()) return false;
  probe.abandon();
  return ::access(probe.target().c_str(), W_OK) == 0 || errno == ENOENT;
}

void config_load() {
  log_printf("Loading Configuration.");

  const char* landscape = get_config_string("OPTIONS", "Landscape", "lvl/sea.lvl");
  // A cut path would name another file: a text too long for the buffer gives the default.
  if (std::strlen(landscape) >= sizeof Landscape) landscape = "lvl/sea.lvl";
  std::snprintf(Landscape, sizeof Landscape, "%s", landscape);

  for (const auto& o : options_before_landscape) o.set(read_int(o.section, o.key, o.fallback));
  for (const auto& o : options_after_landscape) {
    if (o.loaded) o.set(read_int(o.section, o.key, o.fallback));
  }

  read_player("Player_1", player1_setup, 27, 0);
  read_player("Player_2", player2_setup, 59, -1);

  screen_mode m = screen_mode_for(Screenmode);
  screen_width = m.width;
  screen_height = m.height;
  menu_origin_x = m.origin_x;
  menu_origin_y = m.origin_y;

  Music_volume.store(read_volume(1.0f), std::memory_order_relaxed);
  for (const auto& o : damage_options) o.set(read_int(o.section, o.key, o.fallback));

  Ships_Team_1 = 0;
  Ships_Team_2 = 0;

  char key[64];
  for (int player = 1; player <= 2; ++player) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      binding_key(key, sizeof key, player, "key", a);
      // A code outside the library's key table would index past it: the default, logged.
      const char* text = get_config_string("KEYBOARD", key, nullptr);
      long code;
      if (parse_int(text, 1, KEY_MAX - 1, code)) {
        player_bindings[player].keys[a] = int16_t(code);
      } else {
        player_bindings[player].keys[a] = default_keys[player][a];
        if (text) log_printf("- %s %s is not known, taking %d", key, text, default_keys[player][a]);
      }
    }
  }
  for (int player = 1; player <= 2; ++player) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      binding_key(key, sizeof key, player, "joy", a);
      config_read_joystick_binding("JOYSTICK", key, player_bindings[player].joy_bindings[a]);
    }
  }

  player1_setup.number = 1;
  player2_setup.number = 2;
}

void config_save() {
  log_printf("Saving Configuration.");

  const player_setup* players[2] = {&player1_setup, &player2_setup};
  put_int("PLAYERS", "Player_1_Plane", player1_setup.plane);
  put_int("PLAYERS", "Player_2_Plane", player2_setup.plane);
  put_int("PLAYERS", "Player_1_Use_Joystick", player1_setup.use_joystick);
  put_int("PLAYERS", "Player_2_Use_Joystick", player2_setup.use_joystick);
  put_int("PLAYERS", "Player_1_AI", player1_setup.ai);
  put_int("PLAYERS", "Player_2_AI", player2_setup.ai);
  for (int player = 1; player <= 2 && weapon_keys_read; ++player) {
    const player_setup& p = *players[player - 1];
    const int32_t weapons[4] = {p.weapon_pf1, p.weapon_pf2, p.weapon_sf1, p.weapon_sf2};
    for (int slot = 0; slot < 4; ++slot) put_int("PLAYERS", weapon_key(player, slot), weapons[slot]);
  }

  for (const auto& o : options_before_landscape) put_int(o.section, o.key, o.get());
  put_string("OPTIONS", "Landscape", Landscape);
  for (const auto& o : options_after_landscape) put_int(o.section, o.key, o.get());
  put_float("SOUND", "Music_volume", Music_volume.load(std::memory_order_relaxed));
  for (const auto& o : damage_options) put_int(o.section, o.key, o.get());

  char key[64];
  for (int player = 1; player <= 2; ++player) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      binding_key(key, sizeof key, player, "key", a);
      put_int("KEYBOARD", key, player_bindings[player].keys[a]);
    }
  }
  for (int player = 1; player <= 2; ++player) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
      binding_key(key, sizeof key, player, "joy", a);
      config_write_joystick_binding("JOYSTICK", key, player_bindings[player].joy_bindings[a]);
    }
  }
}
