// The animated mouse pointer, stepped on the library's timer thread.
#pragma once
#include <atomic>
#include <cstdint>

// The pointer frame shown next, 0 to 31.
extern std::atomic<int32_t> cursor_frame;

// Period in ticks of the library's 1193181 Hz timer clock: 20 a second.
constexpr long CURSOR_TICK_PERIOD = 59659;

// 20 a second: shows cursor_frames[cursor_frame] as the pointer and steps to the next frame.
void cursor_animation_tick();

// Installed by main once start-up is done.
void install_cursor_animation();
