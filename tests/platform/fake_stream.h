// Audio streams in memory in place of the sound card's: the test says when a stream
// wants its next buffer, and reads back what the player rendered into it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/module_player.h"
#include "platform/platform.h"

namespace test_music {

struct fake_stream {
  int length = 0, bits = 0, stereo = 0, frequency = 0, volume = 0, pan = 0;
  std::vector<uint16_t> buffer;
  bool wants_buffer = false;  // the next get_buffer hands out the buffer
  bool lent = false;          // handed out, not yet given back
  int refills = 0;            // buffers given back
  bool stopped = false;
};

struct fake_streams {
  std::vector<std::unique_ptr<fake_stream>> all;
  bool refuse = false;  // play fails, as with no sound card

  int open_count() const {
    int n = 0;
    for (const auto& s : all) n += !s->stopped;
    return n;
  }
  fake_stream* last() { return all.empty() ? nullptr : all.back().get(); }
  // Every open stream asks for its next buffer.
  void want_buffers() {
    for (auto& s : all)
      if (!s->stopped) s->wants_buffer = true;
  }
};

inline fake_streams* current_fakes = nullptr;

inline void install_fake_streams(fake_streams& f) {
  current_fakes = &f;
  audio_stream.play = [](int length, int bits, int stereo, int frequency, int volume,
                         int pan) -> void* {
    if (current_fakes->refuse) return nullptr;
    auto s = std::make_unique<fake_stream>();
    s->length = length, s->bits = bits, s->stereo = stereo, s->frequency = frequency;
    s->volume = volume, s->pan = pan;
    s->buffer.assign(size_t(length) * (stereo ? 2 : 1), 0);
    current_fakes->all.push_back(std::move(s));
    return current_fakes->all.back().get();
  };
  audio_stream.get_buffer = [](void* p) -> void* {
    auto* s = static_cast<fake_stream*>(p);
    if (s->stopped || !s->wants_buffer) return nullptr;
    s->wants_buffer = false;
    s->lent = true;
    return s->buffer.data();
  };
  audio_stream.free_buffer = [](void* p) {
    auto* s = static_cast<fake_stream*>(p);
    s->lent = false;
    ++s->refills;
  };
  audio_stream.stop = [](void* p) { static_cast<fake_stream*>(p)->stopped = true; };
}

// The loudest sample's distance from silence (unsigned 16-bit samples centre on 0x8000).
inline int peak(const std::vector<uint16_t>& samples) {
  int p = 0;
  for (uint16_t v : samples) p = std::max(p, v > 0x8000 ? v - 0x8000 : 0x8000 - v);
  return p;
}

}  // namespace test_music
