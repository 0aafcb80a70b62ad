// FastTracker 2 extended modules: 16-bit delta-coded samples, volume envelopes, linear
// frequency table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "music/song.h"

namespace music {
namespace {

struct Out {
  std::vector<uint8_t> b;
  void u8(int v) { b.push_back(uint8_t(v)); }
  void u16(int v) {
    u8(v & 255);
    u8((v >> 8) & 255);
  }
  void u32(long v) {
    u16(int(v & 0xFFFF));
    u16(int((v >> 16) & 0xFFFF));
  }
  void text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; i++) u8(i < s.size() ? s[i] : 0);
  }
};

constexpr double XM_C4_RATE = 8363.0;

// XM note 49 (C-4) plays a sample at 8363 Hz shifted by relative note and finetune; find the
// shift that makes MIDI note m sound at its own pitch.
void tuning(double rate, double f0, int& relnote, int& finetune) {
  // At XM note k the sample runs at 8363 * 2^((k - 49 + shift) / 12) and sounds f0 * that / rate;
  // MIDI is XM note + 11.
  double shift = 12.0 * std::log2(440.0 * rate / (f0 * XM_C4_RATE)) - 9.0;
  relnote = int(std::floor(shift + 0.5));
  finetune = int(std::lround((shift - relnote) * 128.0));
  finetune = std::clamp(finetune, -128, 127);
}

int xm_note(int midi) {
  if (midi == NOTE_OFF) return 97;
  return std::clamp(midi - 11, 1, 96);
}

// XM keeps no pan per channel: every struck note sets its channel's place again (the
// instrument's own pan moves it from there), by the pan effect or, where that column is taken,
// the volume column's.
int channel_pan(const Song& song, int c) {
  if (c < int(song.pans.size())) return song.pans[size_t(c)];
  return c % 4 == 0 || c % 4 == 3 ? 64 : 192;
}

void write_pattern(Out& o, const Song& song, const Pattern& p) {
  const int mix = song.mix;
  Out data;
  for (int r = 0; r < p.rows; r++)
    for (int c = 0; c < p.channels; c++) {
      Cell cell = p.at(r, c);
      int vol_column = cell.vol >= 0 ? 0x10 + std::clamp(cell.vol * mix / 100, 0, 64) : -1;
      if (cell.note > 0) {
        int ins = cell.ins > 0 && cell.ins <= int(song.instruments.size()) ? song.instruments[size_t(cell.ins - 1)].pan : 128;
        int pan = std::clamp(channel_pan(song, c) + ins - 128, 0, 255);
        if (!cell.fx && !cell.param) {
          cell.fx = 0x8;
          cell.param = pan;
        } else if (vol_column < 0) {
          vol_column = 0xC0 + pan / 16;
        }
      }
      int flags = 0x80;
      if (cell.note) flags |= 1;
      if (cell.ins) flags |= 2;
      if (vol_column >= 0) flags |= 4;
      if (cell.fx) flags |= 8;
      if (cell.fx || cell.param) flags |= 16;
      data.u8(flags);
      if (cell.note) data.u8(xm_note(cell.note));
      if (cell.ins) data.u8(cell.ins);
      if (vol_column >= 0) data.u8(vol_column);
      if (cell.fx) data.u8(cell.fx);
      if (cell.fx || cell.param) data.u8(cell.param);
    }
  o.u32(9);
  o.u8(0);
  o.u16(p.rows);
  o.u16(int(data.b.size()));
  o.b.insert(o.b.end(), data.b.begin(), data.b.end());
}

void write_instrument(Out& o, const Instrument& ins, int mix) {
  const double rate = 44100.0;  // bright enough for the high notes of leads and cymbals
  Tone t = ins.make(rate, midi_hz(ins.center));
  std::vector<int16_t> pcm = audio::to_pcm16(t.wave);

  o.u32(263);
  o.text(ins.name, 22);
  o.u8(0);
  o.u16(1);
  o.u32(40);
  for (int i = 0; i < 96; i++) o.u8(0);
  // Volume envelope, then an unused panning envelope.
  size_t np = std::min<size_t>(ins.env.points.size(), 12);
  for (size_t i = 0; i < 12; i++) {
    o.u16(i < np ? ins.env.points[i].first : 0);
    o.u16(i < np ? ins.env.points[i].second : 0);
  }
  for (int i = 0; i < 48; i++) o.u8(0);
  o.u8(int(np));
  o.u8(0);
  o.u8(std::max(ins.env.sustain, 0));
  o.u8(0);
  o.u8(0);
  o.u8(0);
  o.u8(0);
  o.u8(0);
  o.u8(np ? (1 | (ins.env.sustain >= 0 ? 2 : 0)) : 0);
  o.u8(0);
  o.u8(0);  // sine vibrato
  o.u8(ins.vibrato_sweep);
  o.u8(ins.vibrato_depth);
  o.u8(ins.vibrato_rate);
  o.u16(ins.fadeout);
  for (int i = 0; i < 22; i++) o.u8(0);

  int relnote = 0, finetune = 0;
  if (ins.pitched) {
    tuning(rate, midi_hz(ins.center), relnote, finetune);
  } else {
    tuning(rate, midi_hz(60), relnote, finetune);  // C-4 plays the drum as rendered
  }
  bool loop = t.loop_start >= 0 && t.loop_len > 0;
  o.u32(long(pcm.size()) * 2);
  o.u32(loop ? long(t.loop_start) * 2 : 0);
  o.u32(loop ? long(t.loop_len) * 2 : 0);
  o.u8(std::clamp(ins.volume * mix / 100, 0, 64));
  o.u8(finetune & 255);
  o.u8((loop ? 1 : 0) | 16);
  o.u8(std::clamp(ins.pan, 0, 255));
  o.u8(relnote & 255);
  o.u8(0);
  o.text(ins.name, 22);
  int16_t prev = 0;
  for (int16_t v : pcm) {
    o.u16(uint16_t(int16_t(v - prev)));
    prev = v;
  }
}

}  // namespace

std::vector<uint8_t> write_xm(const Song& song) {
  Out o;
  o.text("Extended Module: ", 17);
  o.text(song.title, 20);
  o.u8(0x1A);
  o.text("kestrum_gen", 20);
  o.u16(0x0104);
  o.u32(276);
  o.u16(int(song.order.size()));
  o.u16(song.restart);
  o.u16(song.channels);
  o.u16(int(song.patterns.size()) + 1);
  o.u16(int(song.instruments.size()));
  o.u16(1);  // linear frequencies
  o.u16(song.speed);
  o.u16(song.tempo);
  for (int i = 0; i < 256; i++) o.u8(i < int(song.order.size()) ? song.order[size_t(i)] + 1 : 0);
  // Players that try the ProTracker reader first (the game does) would take this file for an
  // old 15-sample module; that reader finds its order count at byte 470. An unused, unpacked
  // empty pattern first puts a zero there, which it rejects.
  o.u32(9);
  o.u8(0);
  o.u16(64);
  o.u16(64 * song.channels * 5);
  for (int i = 0; i < 64 * song.channels * 5; i++) o.u8(0);
  for (const Pattern& p : song.patterns) write_pattern(o, song, p);
  for (const Instrument& ins : song.instruments) write_instrument(o, ins, song.mix);
  return o.b;
}

double song_seconds(const Song& song) {
  int speed = song.speed, tempo = song.tempo;
  double t = 0;
  for (int pi : song.order) {
    const Pattern& p = song.patterns[size_t(pi)];
    for (int r = 0; r < p.rows; r++) {
      for (int c = 0; c < p.channels; c++) {
        const Cell& cell = p.at(r, c);
        if (cell.fx == 0xF && cell.param > 0) (cell.param < 32 ? speed : tempo) = cell.param;
      }
      t += 2.5 / tempo * speed;
    }
  }
  return t;
}

}  // namespace music
