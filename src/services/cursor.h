// The animated mouse pointer: the timer thread counts the frames, the main thread shows them.
#pragma once
#include <atomic>
#include <cstdint>

// The pointer frame due, 0 to 31; only the cursor tick writes it.
extern std::atomic<int32_t> cursor_frame;

// Period in ticks of the library's 1193181 Hz timer clock: 20 a second.
constexpr long CURSOR_TICK_PERIOD = 59659;

// 20 a second on the timer thread: steps cursor_frame to the next frame, 0 after 31. It calls
// nothing of the library: its pointer calls are not safe beside the main thread's.
void cursor_animation_tick();

// On the main thread, where menus and dialogs poll the mouse: puts cursor_frames[cursor_frame]
// in place as the pointer when the frame has changed since it last did.
void show_cursor_frame();

// Installed by main once start-up is done.
void install_cursor_animation();
