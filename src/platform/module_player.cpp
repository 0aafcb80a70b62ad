#include "platform/module_player.h"

#include <strings.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdint>

struct module_player {
  DUH_SIGRENDERER* renderer;
  void* stream;
  int channels;
  long buffer_size;  // sample frames per stream buffer
  float volume;
  float delta;       // renderer time per output sample
  bool ended;
};

namespace {

// --- the library's audio stream

void* real_play(int length, int bits, int stereo, int frequency, int volume, int pan) {
  return play_audio_stream(length, bits, stereo, frequency, volume, pan);
}
void* real_get_buffer(void* s) { return get_audio_stream_buffer(static_cast<AUDIOSTREAM*>(s)); }
void real_free_buffer(void* s) { free_audio_stream_buffer(static_cast<AUDIOSTREAM*>(s)); }
void real_stop(void* s) { stop_audio_stream(static_cast<AUDIOSTREAM*>(s)); }

const audio_stream_hooks real_stream = {real_play, real_get_buffer, real_free_buffer, real_stop};

// --- the music library's files over packed files

// Packed (compressed) files first: opened plainly they would read as garbage. A plain
// file is refused by the packed mode and opened as it is.
void* pack_open(const char* filename) {
  PACKFILE* f = pack_fopen(filename, F_READ_PACKED);
  return f ? f : pack_fopen(filename, F_READ);
}
int pack_skip(void* f, long n) { return pack_fseek(static_cast<PACKFILE*>(f), int(n)) != 0; }
int pack_getc_(void* f) { return pack_getc(static_cast<PACKFILE*>(f)); }
long pack_getnc(char* ptr, long n, void* f) {
  return pack_fread(ptr, n, static_cast<PACKFILE*>(f));
}
void pack_close(void* f) { pack_fclose(static_cast<PACKFILE*>(f)); }

DUMBFILE_SYSTEM packfile_system = {pack_open, pack_skip, pack_getc_, pack_getnc, pack_close};

constexpr int kBits = 16;
constexpr uint16_t kSilence = 0x8000;  // the stream takes unsigned samples

void fill_silence(void* buffer, long from, long frames, int channels) {
  auto* p = static_cast<uint16_t*>(buffer);
  std::fill(p + from * channels, p + frames * channels, kSilence);
}

}  // namespace

audio_stream_hooks audio_stream = real_stream;

void audio_stream_reset_hooks() { audio_stream = real_stream; }

void dumb_register_packfiles() { register_dumbfile_system(&packfile_system); }

float module_volume(float music_volume) {
  // NaN and negatives are silence; above 1 would only clip.
  if (!(music_volume > 0.0f)) return 0.0f;
  return std::min(music_volume, 1.0f);
}

module_player* al_start_duh(DUH* module, int channels, long position, float volume,
                            long buffer_size, int frequency) {
  if (!module || buffer_size <= 0 || frequency <= 0) return nullptr;
  channels = channels >= 2 ? 2 : 1;
  DUH_SIGRENDERER* renderer = duh_start_sigrenderer(module, 0, channels, position);
  if (!renderer) return nullptr;
  void* stream = audio_stream.play(int(buffer_size), kBits, channels == 2, frequency, 255, 128);
  if (!stream) {
    duh_end_sigrenderer(renderer);
    return nullptr;
  }
  return new module_player{renderer,     stream, channels, buffer_size, module_volume(volume),
                           65536.0f / float(frequency), false};
}

int al_poll_duh(module_player* player) {
  if (!player) return 1;
  void* buffer = audio_stream.get_buffer(player->stream);
  if (buffer) {
    long rendered = 0;
    if (!player->ended) {
      rendered = duh_render(player->renderer, kBits, 1, player->volume, player->delta,
                            player->buffer_size, buffer);
      if (rendered < player->buffer_size) player->ended = true;
    }
    // A stream replays whatever it holds: past the end it must hold silence.
    fill_silence(buffer, std::max(rendered, 0L), player->buffer_size, player->channels);
    audio_stream.free_buffer(player->stream);
  }
  return player->ended ? 1 : 0;
}

void al_stop_duh(module_player* player) {
  if (!player) return;
  audio_stream.stop(player->stream);
  duh_end_sigrenderer(player->renderer);
  delete player;
}

DUH* load_module(const char* path) {
  if (!path) return nullptr;
  // The ProTracker loader takes almost any file for an old 15-sample module, so a file
  // named for another format goes to its own loader first; then the usual order.
  using loader = DUH* (*)(const char*);
  const struct {
    const char* extension;
    loader load;
  } loaders[] = {{".mod", dumb_load_mod}, {".xm", dumb_load_xm}, {".it", dumb_load_it}, {".s3m", dumb_load_s3m}};
  const char* dot = std::strrchr(path, '.');
  loader first = nullptr;
  for (const auto& l : loaders)
    if (dot && strcasecmp(dot, l.extension) == 0) first = l.load;
  DUH* module = first ? first(path) : nullptr;
  for (const auto& l : loaders)
    if (!module && l.load != first) module = l.load(path);
  return module;
}
