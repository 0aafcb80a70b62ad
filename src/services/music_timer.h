// Background music and the animated mouse pointer, both run on the library's timer thread.
#pragma once
#include <dumb.h>

#include <atomic>
#include <cstdint>

#include "platform/module_player.h"

// Index into the music list of the module last chosen; 999 at start so the first tick loads.
extern std::atomic<int32_t> music_track;
// The loaded module and its running player, or null; the intro sets them before it installs
// the music tick.
extern std::atomic<DUH*> music_module;
extern std::atomic<module_player*> music_player;
// The pointer frame shown next, 0 to 31.
extern std::atomic<int32_t> cursor_frame;

// Periods in ticks of the library's 1193181 Hz timer clock.
constexpr long MUSIC_TICK_PERIOD = 23863;   // 50 a second
constexpr long CURSOR_TICK_PERIOD = 59659;  // 20 a second

// 50 a second: keeps the player's stream filled, and when Music differs from music_track
// swaps the module ("mod/intro.mod" while Show_Intro is set). A Music outside the music list
// plays nothing.
void music_tick();

// 20 a second: shows cursor_frames[cursor_frame] as the pointer and steps to the next frame.
void cursor_animation_tick();

// The installers main and the intro call (exit_program removes music_tick itself).
void install_music_timer();
void install_cursor_animation();
