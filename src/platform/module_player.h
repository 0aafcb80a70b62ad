// Tracker modules (MOD, XM, IT, S3M) played through the music library's renderer into one
// of the game library's audio streams.
#pragma once
#include <allegro.h>
#include <dumb.h>

// The audio stream calls the player makes, as a seam: tests run without a sound card and
// put a memory stream in their place (platform_reset_hooks puts the library's back).
struct audio_stream_hooks {
  void* (*play)(int length, int bits, int stereo, int frequency, int volume, int pan);
  void* (*get_buffer)(void* stream);  // null while the stream still plays the last buffer
  void (*free_buffer)(void* stream);
  void (*stop)(void* stream);
};

extern audio_stream_hooks audio_stream;

void audio_stream_reset_hooks();

// Makes the music library open its files through the game library's packed files, so
// modules load from plain and packed files alike. Replaces dumb_register_stdfiles.
void dumb_register_packfiles();

// A module playing into a stream; made by al_start_duh, ended by al_stop_duh.
struct module_player;

// Starts `module` from `position` (in the renderer's 1/65536 s units) with 1 or 2 channels
// at `volume` (the music option: 0 silent, 1 full; clamped to that range) into a stream
// of `buffer_size` sample frames at `frequency` Hz. Null when module is null or no stream
// can be opened (no sound); then nothing stays open.
module_player* al_start_duh(DUH* module, int channels, long position, float volume,
                            long buffer_size, int frequency);

// Refills the stream when it asks for more. Returns 0 while the module plays, non-zero
// for a null player or a module that has ended (the stream then gets silence).
int al_poll_duh(module_player* player);

// Stops the stream and frees the player; null is accepted.
void al_stop_duh(module_player* player);

// Loads a module by trying the loaders for MOD, XM, IT and S3M in this order; null when
// none accepts the file.
DUH* load_module(const char* path);

// The music option's volume as the renderer's gain (also used by al_start_duh).
float module_volume(float music_volume);
