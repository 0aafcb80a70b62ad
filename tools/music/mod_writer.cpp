// ProTracker modules: 8-bit samples, notes over three octaves, 4 or 8 channels ("M.K.",
// "8CHN"). Speed and tempo go into the first row as effects, since the format has no header
// field for them.
#include <algorithm>
#include <cmath>

#include "music/song.h"

namespace music {
namespace {

constexpr int PERIODS[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                             428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                             214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
// A sample played at C-3 (period 214) runs at this rate on a PAL machine.
constexpr double MOD_C3_RATE = 3546894.6 / 214.0;

struct Out {
  std::vector<uint8_t> b;
  void u8(int v) { b.push_back(uint8_t(v)); }
  void be16(int v) {
    u8((v >> 8) & 255);
    u8(v & 255);
  }
  void text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; i++) u8(i < s.size() ? s[i] : 0);
  }
};

int period_of(const Instrument& ins, int midi) {
  int idx = ins.pitched ? midi - (ins.mod_base - 24) : 24;
  return PERIODS[std::clamp(idx, 0, 35)];
}

}  // namespace

std::vector<uint8_t> write_mod(const Song& song) {
  std::vector<Tone> tones;
  for (const Instrument& ins : song.instruments)
    tones.push_back(ins.make(MOD_C3_RATE, ins.pitched ? midi_hz(ins.mod_base) : midi_hz(60)));

  Out o;
  o.text(song.title, 20);
  for (size_t s = 0; s < 31; s++) {
    if (s >= tones.size()) {
      o.text("", 22);
      o.be16(0);
      o.u8(0);
      o.u8(0);
      o.be16(0);
      o.be16(1);
      continue;
    }
    const Tone& t = tones[s];
    int words = int(std::min<size_t>(t.wave.size() / 2, 65535));
    // Loops count in words; one that the length limit cut off is dropped.
    bool loop = t.loop_start >= 0 && t.loop_len > 0 && (t.loop_start + t.loop_len) / 2 <= words;
    o.text(song.instruments[s].name, 22);
    o.be16(words);
    o.u8(0);
    o.u8(std::clamp(song.instruments[s].volume * song.mix / 100, 0, 64));
    o.be16(loop ? t.loop_start / 2 : 0);
    o.be16(loop ? t.loop_len / 2 : 1);
  }
  o.u8(int(song.order.size()));
  o.u8(127);
  for (int i = 0; i < 128; i++) o.u8(i < int(song.order.size()) ? song.order[size_t(i)] : 0);
  o.text(song.channels == 4 ? "M.K." : song.channels < 10 ? std::to_string(song.channels) + "CHN" : std::to_string(song.channels) + "CH", 4);

  std::vector<int> fading(size_t(song.channels), 0);
  for (size_t pi = 0; pi < song.patterns.size(); pi++) {
    const Pattern& p = song.patterns[pi];
    for (int r = 0; r < 64; r++)
      for (int c = 0; c < song.channels; c++) {
        Cell cell = r < p.rows && c < p.channels ? p.at(r, c) : Cell{};
        int period = 0, fx = cell.fx, param = cell.param;
        // A released note slides down over a few rows instead of stopping dead.
        if (cell.note == NOTE_OFF && !fx) fading[size_t(c)] = 4;
        if (cell.note > 0) fading[size_t(c)] = 0;
        if (fading[size_t(c)] > 0 && cell.note <= 0 && !fx) {
          fx = 0xA;
          param = 0x04;
          fading[size_t(c)]--;
        }
        if (cell.note > 0) {
          int ins = cell.ins ? cell.ins : 1;
          period = period_of(song.instruments[size_t(ins - 1)], cell.note);
        }
        if (cell.vol >= 0 && !fx) {
          fx = 0xC;
          param = std::clamp(cell.vol * song.mix / 100, 0, 64);
        }
        o.u8((cell.ins & 0xF0) | ((period >> 8) & 0x0F));
        o.u8(period & 255);
        o.u8(((cell.ins & 0x0F) << 4) | (fx & 0x0F));
        o.u8(param);
      }
  }
  for (const Tone& t : tones) {
    std::vector<int8_t> pcm = audio::to_pcm8(t.wave);
    size_t n = std::min<size_t>(pcm.size() / 2 * 2, 131070);
    for (size_t i = 0; i < n; i++) o.u8(uint8_t(pcm[i]));
  }
  return o.b;
}

}  // namespace music
