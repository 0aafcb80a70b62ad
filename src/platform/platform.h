// Layer 1 of 8, platform: includes nothing of the game above it.
// The thin seams between the game and the machine. The game calls these rather than the
// library directly wherever a test must run without a display, a keyboard or a process exit:
// a test swaps the hooks and puts them back (platform_reset_hooks).
#pragma once
#include <allegro.h>

#include "platform/blend.h"
#include "platform/module_player.h"

struct platform_hooks {
  BITMAP* (*draw_target)();           // the visible screen
  void (*wait_retrace)();             // vertical retrace wait
  void (*rest_ms)(unsigned int ms);   // sleep
  int (*key_down)(int scancode);      // current key state
  int (*key_pressed)();               // a key is waiting in the buffer
  int (*read_key)();                  // takes the next key from the buffer
  void (*clear_keys)();               // empties the key buffer
  void (*poll_input)();               // keyboard, mouse and joystick polling
  int (*mouse_x)();
  int (*mouse_y)();
  int (*mouse_b)();
  void (*message_box)(const char* text);  // modal message
  int (*play_sample)(const SAMPLE* s, int volume, int pan, int frequency, int loop);
  // GNU form: clang takes the standard attribute on functions only, not on pointers.
  void (*process_exit)(int status) __attribute__((noreturn));
  // Timer callbacks and the pointer sprite, which tests drive on a clock of their own.
  int (*install_timer_int)(void (*proc)(), long period);  // install_int_ex
  void (*remove_timer_int)(void (*proc)());                // remove_int
  void (*mouse_sprite)(BITMAP* sprite);                    // set_mouse_sprite
  // set_gfx_mode without virtual screen: the colour-depth probe and the screen mode.
  int (*set_gfx_mode)(int card, int w, int h);
  // The afterburner loop: retuned right after it starts, stopped when the burn ends.
  void (*adjust_sample)(const SAMPLE* s, int volume, int pan, int frequency, int loop);
  void (*stop_sample)(const SAMPLE* s);
};

extern platform_hooks platform;

// Restores the hooks that reach the real library (the audio stream's too).
void platform_reset_hooks();
