/*
 * By default, calls made through the platform table go to Allegro or the C runtime, with small
 * guards for null samples and out-of-range scancodes. The table is a writable copy of a constant
 * one, so a test can replace single entries and a reset restores them all by assignment.
 */
#include "platform/platform.h"

#include <cstdlib>

namespace {

// Reads screen at each call, so a mode change that replaces the bitmap is picked up.
BITMAP* real_draw_target() { return screen; }
void real_wait_retrace() { vsync(); }
void real_rest(unsigned int ms) { rest(ms); }
// The range test comes first, so scancode 0 or KEY_MAX gives 0 without indexing key.
int real_key_down(int scancode) { return scancode > 0 && scancode < KEY_MAX && key[scancode]; }
int real_key_pressed() { return keypressed(); }
int real_read_key() { return readkey(); }
void real_clear_keys() { clear_keybuf(); }
void real_poll_input() {
  if (keyboard_needs_poll()) poll_keyboard();
  if (mouse_needs_poll()) poll_mouse();
  poll_joystick();
}
int real_mouse_x() { return mouse_x; }
int real_mouse_y() { return mouse_y; }
int real_mouse_b() { return mouse_b; }
// Without a system driver the library writes the text to standard output: end its line.
void real_message_box(const char* text) { allegro_message(system_driver ? "%s" : "%s\n", text); }
// A null sample gives a negative result, as play_sample does when no voice is free.
int real_play_sample(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  return s ? play_sample(s, volume, pan, frequency, loop) : -1;
}
__attribute__((noreturn)) void real_exit(int status) { std::exit(status); }
// The period is in timer ticks, not milliseconds.
int real_install_int(void (*proc)(), long period) { return install_int_ex(proc, period); }
void real_remove_int(void (*proc)()) { remove_int(proc); }
void real_mouse_sprite(BITMAP* sprite) { set_mouse_sprite(sprite); }
int real_set_gfx_mode(int card, int w, int h) { return set_gfx_mode(card, w, h, 0, 0); }
void real_adjust_sample(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  if (s) adjust_sample(s, volume, pan, frequency, loop);
}
void real_stop_sample(const SAMPLE* s) {
  if (s) stop_sample(s);
}

// Filled by position: the order must match platform_hooks, and swapping two entries of one type
// still compiles.
const platform_hooks real_hooks = {
    real_draw_target, real_wait_retrace, real_rest,    real_key_down, real_key_pressed,
    real_read_key,    real_clear_keys,   real_poll_input, real_mouse_x, real_mouse_y,
    real_mouse_b,     real_message_box,  real_play_sample, real_exit,     real_install_int, real_remove_int,
    real_mouse_sprite, real_set_gfx_mode, real_adjust_sample, real_stop_sample,
};

}  // namespace

platform_hooks platform = real_hooks;

void platform_reset_hooks() {
  platform = real_hooks;
  audio_stream_reset_hooks();
}
