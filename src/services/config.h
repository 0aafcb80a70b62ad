// Every setting of the game, both players' choices and bindings, kept in "kestrum.cfg".
// Booleans are 0 (off) and -1 (on).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// OPTIONS
constexpr int LANDSCAPE_SIZE = 256;  // at most 255 characters
extern char Landscape[LANDSCAPE_SIZE];
extern int32_t Dud_Warheads;
extern int32_t Clouds;
extern int32_t Vertical_Splitscreen;
extern int32_t Gametime_Limit;
extern int32_t Spawntime;
extern int32_t Half_Speed;
extern int32_t Fuel;
extern int32_t Show_Shots;
extern int32_t Max_Spawns;
extern int32_t Radar;
extern int32_t Show_Crosshairs;
extern int32_t Goals;
extern int32_t Thunderstorm;
extern int32_t Team_1_same_as_player;
extern int32_t Team_2_same_as_player;
extern int32_t Fighters_Team_1;
extern int32_t Fighters_Team_2;
extern int32_t Bombers_Team_1;
extern int32_t Bombers_Team_2;
extern int32_t Flaks_Team_1;
extern int32_t Flaks_Team_2;
extern std::atomic<int> Show_Intro;  // read by the music timer
extern int32_t Collisions;
extern int32_t One_Shot_One_Kill;
extern int32_t Friendly_Fire;
extern int32_t Base_Rebuild;
extern int32_t Dynamic_Splitscreen;
extern int32_t No_Secondaries;
extern int32_t Language;  // read by main, not by config_load
// Ship counts have no key: always 0.
extern int32_t Ships_Team_1;
extern int32_t Ships_Team_2;

// GRAPHICS
extern int32_t VSync;
extern int32_t Screenmode;
extern int32_t Colormode;
extern int32_t Play_In_Window;
extern int32_t Dark_Thunderstorm;
extern int32_t Frameskip;  // as stored; the match loop holds it to 1..10 where it uses it

// SOUND (all read by the music timer)
extern std::atomic<int> Music;
extern std::atomic<int> Music_Stereo;
extern std::atomic<float> Music_volume;

// DAMAGE
extern int32_t Complex_Damage;

// Derived from Screenmode by config_load: the display size and the corner at which the
// front-end screens lay out their 640 x 480 design.
extern int32_t screen_width;
extern int32_t screen_height;
extern int32_t menu_origin_x;
extern int32_t menu_origin_y;

struct player_setup {
  int32_t plane;  // index into plane_list
  int32_t ai;     // non-zero: computer-flown
  int32_t number; // 1 or 2
  int32_t weapon_pf1, weapon_pf2, weapon_sf1, weapon_sf2;  // 999: no weapon
  int32_t sf1_index, sf2_index;  // rows of the selection screen's selectors; not saved
  int32_t use_joystick;
};
extern player_setup player1_setup;
extern player_setup player2_setup;
// Set by main once it has read the weapon keys (they need the catalogue). Until then
// config_save leaves those keys as the file holds them: a failed start loses none of them.
extern bool weapon_keys_read;

// kind 1 a stick axis (direction -1 or +1), 2 a button; anything else never matches.
struct joystick_binding {
  int16_t joystick;
  int16_t kind;
  int16_t button;
  int16_t stick;
  int16_t axis;
  int16_t direction;
};

// The actions, in this order everywhere.
enum control_action {
  ACTION_LEFT, ACTION_RIGHT, ACTION_UP, ACTION_DOWN, ACTION_FLIP_LEFT, ACTION_FLIP_RIGHT,
  ACTION_PF1, ACTION_PF2, ACTION_SF1, ACTION_SF2, ACTION_FIRE_ALL,
  ACTION_COUNT
};
// Key suffixes of the actions: "l", "r", "u", "d", "flip_l", ... "bp".
extern const char* const action_suffixes[ACTION_COUNT];

struct control_bindings {
  int16_t keys[ACTION_COUNT];  // the library's KEY_ codes
  joystick_binding joy_bindings[ACTION_COUNT];
};
// Indexed by player number 1 or 2; element 0 is not used.
extern control_bindings player_bindings[3];

// Screenmode to display size and menu origin (640 x 480 at 0, 0 outside 0..10).
struct screen_mode {
  int32_t width, height, origin_x, origin_y;
};
screen_mode screen_mode_for(int32_t mode);

// The configuration file, in the folder the game runs from.
constexpr char CONFIG_FILE[] = "kestrum.cfg";

// Reads the file (missing or unreadable: empty, so every setting takes its default) and makes
// it the library's configuration. The game writes the file itself, with config_file_write;
// the library never does.
void config_file_open(const char* path = CONFIG_FILE);
// The file as config_file_write would write it now: the lines read, every key config_save
// stored standing once in its own section (new keys at the end of their section, new sections
// at the end), each section parted from the next by a blank line.
std::string config_file_text();
// Writes config_file_text whole under a temporary name in the file's folder and moves it over
// the old file. False when any step fails: then the old file stays untouched and no
// temporary file remains.
bool config_file_write();
// Whether config_file_write can work: the file is missing or a writable plain file, and the
// folder takes a new file. Writes nothing that stays.
bool config_file_writable();

// Reads every setting but Language and the weapon keys from the library's configuration
// (defaults for missing, unreadable or out-of-range values; a key code or joystick binding
// present but not taken is logged, one line each). Logs "Loading Configuration.".
void config_load();
// Copies every setting into the library's configuration in memory and keeps it for
// config_file_write, which the way out calls. Logs "Saving Configuration.".
void config_save();

// The players' weapon keys, "PL1_Primary_1" ... "PL2_Secondary_2"; slot 0..3 = PF1, PF2, SF1, SF2.
const char* weapon_key(int player, int slot);

void config_write_joystick_binding(const char* section, const char* key, const joystick_binding& b);
void config_read_joystick_binding(const char* section, const char* key, joystick_binding& b);
