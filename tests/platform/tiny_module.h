// A four-channel tracker module small enough to build in a test: one looping square-wave
// instrument struck on the first row of one pattern. `pitch` picks the note, so two
// modules can be told apart by ear (and by their samples).
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_music {

inline std::vector<uint8_t> tiny_mod(int period = 428) {
  std::vector<uint8_t> m(1084, 0);
  const std::string title = "kestrum test";
  std::copy(title.begin(), title.end(), m.begin());
  // Instrument 1: 256 bytes, full volume, looped over its whole length.
  uint8_t* ins = &m[20];
  const int words = 128;
  ins[22] = uint8_t(words >> 8);
  ins[23] = uint8_t(words & 255);
  ins[25] = 64;
  ins[28] = uint8_t(words >> 8);
  ins[29] = uint8_t(words & 255);
  m[950] = 1;    // one order
  m[951] = 127;  // restart
  m[952] = 0;    // order 0 plays pattern 0
  m[1080] = 'M', m[1081] = '.', m[1082] = 'K', m[1083] = '.';
  std::vector<uint8_t> pattern(64 * 4 * 4, 0);
  pattern[0] = uint8_t((period >> 8) & 0x0F);  // instrument 1 (high nibble 0)
  pattern[1] = uint8_t(period & 255);
  pattern[2] = 0x10;  // instrument 1 (low nibble), no effect
  m.insert(m.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < words * 2; ++i) m.push_back(uint8_t((i / 16) % 2 ? 0x90 : 0x70));
  return m;
}

// Writes bytes to a file through the game library, packed (compressed) if asked.
inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes,
                       bool packed = false) {
  PACKFILE* f = pack_fopen(path.c_str(), packed ? F_WRITE_PACKED : F_WRITE);
  if (!f) return false;
  const long n = pack_fwrite(bytes.data(), long(bytes.size()), f);
  pack_fclose(f);
  return n == long(bytes.size());
}

}  // namespace test_music
