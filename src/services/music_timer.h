// Background music, kept going on the library's timer thread.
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

// Period in ticks of the library's 1193181 Hz timer clock: 50 a second.
constexpr long MUSIC_TICK_PERIOD = 23863;

// 50 a second: keeps the player's stream filled, and when Music differs from music_track
// swaps the module ("mod/intro.mod" while Show_Intro is set). A Music outside the music list
// plays nothing.
void music_tick();

// The installer main and the intro call (exit_program removes music_tick itself).
void install_music_timer();
