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

// Little-endian byte writing for the other formats.
struct bytes_out {
  std::vector<uint8_t> b;
  void u8(int v) { b.push_back(uint8_t(v)); }
  void u16(int v) { u8(v & 255), u8((v >> 8) & 255); }
  void u32(long v) { u16(int(v & 0xFFFF)), u16(int((v >> 16) & 0xFFFF)); }
  void text(const std::string& t, size_t n) {
    for (size_t i = 0; i < n; ++i) u8(i < t.size() ? t[i] : 0);
  }
  void zeros(size_t n) { b.insert(b.end(), n, 0); }
  void pad_to(size_t n) { if (b.size() < n) zeros(n - b.size()); }
  void put16(size_t at, int v) { b[at] = uint8_t(v & 255), b[at + 1] = uint8_t((v >> 8) & 255); }
  void put32(size_t at, long v) { put16(at, int(v & 0xFFFF)), put16(at + 2, int((v >> 16) & 0xFFFF)); }
};

// The square wave every format below plays, as signed 8-bit samples.
inline std::vector<int8_t> square_wave() {
  std::vector<int8_t> w;
  for (int i = 0; i < 256; ++i) w.push_back(int8_t((i / 16) % 2 ? -112 : 112));
  return w;
}

// Scream Tracker 3: one looped sample struck on the first row.
inline std::vector<uint8_t> tiny_s3m() {
  bytes_out o;
  o.text("kestrum test", 28);
  o.u8(0x1A), o.u8(16), o.u16(0);
  o.u16(2), o.u16(1), o.u16(1);  // orders, instruments, patterns
  o.u16(0), o.u16(0x1320), o.u16(2);  // flags, tracker, unsigned samples
  o.text("SCRM", 4);
  o.u8(64), o.u8(6), o.u8(125), o.u8(0xB0), o.u8(0), o.u8(0);
  o.zeros(8), o.u16(0);
  for (int c = 0; c < 32; ++c) o.u8(c < 4 ? c : 255);
  o.u8(0), o.u8(255);  // orders: pattern 0, end
  const size_t ins_ptr = o.b.size();
  o.u16(0);
  const size_t pat_ptr = o.b.size();
  o.u16(0);
  const auto wave = square_wave();

  o.pad_to((o.b.size() + 15) / 16 * 16);
  const size_t ins_at = o.b.size();
  o.put16(ins_ptr, int(ins_at / 16));
  o.u8(1), o.text("", 12);
  const size_t mem_seg = o.b.size();
  o.zeros(3);
  o.u32(long(wave.size())), o.u32(0), o.u32(long(wave.size()));
  o.u8(64), o.u8(0), o.u8(0), o.u8(1);  // volume, -, unpacked, looped
  o.u32(8363), o.zeros(12);
  o.text("square", 28), o.text("SCRS", 4);

  o.pad_to((o.b.size() + 15) / 16 * 16);
  const size_t pat_at = o.b.size();
  o.put16(pat_ptr, int(pat_at / 16));
  o.u16(0);
  o.u8(0x20 | 0), o.u8(0x40), o.u8(1), o.u8(0);  // channel 0: C-4, sample 1; end of row
  for (int row = 1; row < 64; ++row) o.u8(0);
  o.put16(pat_at, int(o.b.size() - pat_at));

  o.pad_to((o.b.size() + 15) / 16 * 16);
  const size_t smp_seg = o.b.size() / 16;
  o.b[mem_seg] = uint8_t(smp_seg >> 16);
  o.put16(mem_seg + 1, int(smp_seg & 0xFFFF));
  for (int8_t v : wave) o.u8(uint8_t(v) ^ 0x80);  // unsigned
  return o.b;
}

// FastTracker 2: one instrument with one looped sample struck on the first row.
inline std::vector<uint8_t> tiny_xm() {
  bytes_out o;
  o.text("Extended Module: ", 17), o.text("kestrum test", 20), o.u8(0x1A);
  o.text("kestrum", 20), o.u16(0x0104);
  o.u32(276);
  o.u16(1), o.u16(0), o.u16(4), o.u16(1), o.u16(1);  // length, restart, channels, patterns, instruments
  o.u16(1), o.u16(6), o.u16(125);                    // linear, speed, tempo
  o.zeros(256);                                       // order 0 plays pattern 0
  std::vector<uint8_t> packed;
  packed.insert(packed.end(), {0x83, 49, 1});  // channel 0: C-4 (note 49), instrument 1
  packed.insert(packed.end(), 64 * 4 - 1, 0x80);  // every other cell empty
  o.u32(9), o.u8(0), o.u16(64), o.u16(int(packed.size()));
  o.b.insert(o.b.end(), packed.begin(), packed.end());

  o.u32(263), o.text("square", 22), o.u8(0), o.u16(1);
  o.u32(40), o.zeros(96), o.zeros(48), o.zeros(48);
  o.zeros(14);  // envelope points, sustain and loops, types, vibrato
  o.u16(0), o.zeros(22);
  const auto wave = square_wave();
  o.u32(long(wave.size())), o.u32(0), o.u32(long(wave.size()));
  o.u8(64), o.u8(0), o.u8(1), o.u8(128), o.u8(0), o.u8(0);  // forward loop, centre
  o.text("square", 22);
  int8_t last = 0;
  for (int8_t v : wave) o.u8(uint8_t(int8_t(v - last))), last = v;  // delta coded
  return o.b;
}

// Impulse Tracker, sample mode: one looped sample struck on the first row.
inline std::vector<uint8_t> tiny_it() {
  bytes_out o;
  o.text("IMPM", 4), o.text("kestrum test", 26), o.u16(0x1004);
  o.u16(2), o.u16(0), o.u16(1), o.u16(1);  // orders, instruments, samples, patterns
  o.u16(0x0214), o.u16(0x0214), o.u16(1), o.u16(0);  // tracker, compatible, stereo, special
  o.u8(128), o.u8(48), o.u8(6), o.u8(125), o.u8(128), o.u8(0);
  o.u16(0), o.u32(0), o.u32(0);
  for (int c = 0; c < 64; ++c) o.u8(32);
  for (int c = 0; c < 64; ++c) o.u8(64);
  o.u8(0), o.u8(255);
  const size_t smp_ptr = o.b.size();
  o.u32(0);
  const size_t pat_ptr = o.b.size();
  o.u32(0);

  const auto wave = square_wave();
  const size_t smp_at = o.b.size();
  o.put32(smp_ptr, long(smp_at));
  o.text("IMPS", 4), o.text("", 12), o.u8(0), o.u8(64), o.u8(0x11), o.u8(64);  // looped
  o.text("square", 26), o.u8(1), o.u8(32);  // signed samples, default pan off
  o.u32(long(wave.size())), o.u32(0), o.u32(long(wave.size())), o.u32(8363);
  o.u32(0), o.u32(0);
  const size_t data_ptr = o.b.size();
  o.u32(0);
  o.u8(0), o.u8(0), o.u8(0), o.u8(0);

  const size_t pat_at = o.b.size();
  o.put32(pat_ptr, long(pat_at));
  std::vector<uint8_t> packed = {0x81, 0x03, 60, 1, 0};  // channel 1: C-5, sample 1; end of row
  packed.insert(packed.end(), 63, 0);
  o.u16(int(packed.size())), o.u16(64), o.u32(0);
  o.b.insert(o.b.end(), packed.begin(), packed.end());

  o.put32(data_ptr, long(o.b.size()));
  for (int8_t v : wave) o.u8(uint8_t(v));
  return o.b;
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
