// A tracker song in memory, independent of the file format: instruments made from recipes,
// patterns of cells, and an order list. The writers turn it into ProTracker MOD or
// FastTracker XM files; the composer fills the patterns.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/synth.h"

namespace music {

constexpr int NOTE_OFF = -1;

inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

struct Cell {
  int note = 0;  // MIDI note, 0 for none, NOTE_OFF to release
  int ins = 0;   // 1-based instrument, 0 for none
  int vol = -1;  // 0-64, -1 for none
  int fx = 0, param = 0;  // ProTracker-style effect (shared by both formats)
};

struct Pattern {
  int rows = 64, channels = 8;
  std::vector<Cell> cells;
  Pattern(int rows_, int channels_) : rows(rows_), channels(channels_), cells(size_t(rows_ * channels_)) {}
  Cell& at(int row, int ch) { return cells[size_t(row * channels + ch)]; }
  const Cell& at(int row, int ch) const { return cells[size_t(row * channels + ch)]; }
};

// A rendered instrument sample: the wave holds the fundamental f0 at `rate`.
struct Tone {
  audio::Wave wave;
  int loop_start = -1, loop_len = 0;  // no loop when loop_start < 0
};

struct Envelope {
  std::vector<std::pair<int, int>> points;  // (tick, level 0-64)
  int sustain = -1;                          // point held while the key is down
};

struct Instrument {
  std::string name;
  // Renders the sample at a given rate with its fundamental at f0 (f0 is ignored by drums).
  std::function<Tone(double rate, double f0)> make;
  bool pitched = true;
  int center = 60;     // MIDI note the sample is rendered at for XM (the middle of its range)
  int mod_base = 60;   // MIDI note of MOD's C-3; MOD plays base-24 .. base+11
  int volume = 64;
  int pan = 128;
  Envelope env;        // XM volume envelope (none when empty)
  int fadeout = 0;     // XM fade-out after release
  int vibrato_depth = 0, vibrato_rate = 0, vibrato_sweep = 0;  // XM auto-vibrato
};

struct Song {
  std::string title;
  int channels = 8;
  int speed = 6;   // ticks per row
  int tempo = 125; // beats per minute at four rows a beat and speed 6
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<int> order;
  int restart = 0;  // order position the song loops back to
  int mix = 100;    // percent applied to every volume, the headroom of the whole mix
  // Where each channel stands, 0 left to 255 right (XM; a ProTracker file pans by its format).
  // Empty: the left, right, right, left spread of the old four-channel trackers.
  std::vector<int> pans;
};

// Each returns the file's bytes.
std::vector<uint8_t> write_xm(const Song& song);
std::vector<uint8_t> write_mod(const Song& song);

// Seconds the song plays before it loops, from its rows, speed and tempo and the speed and
// tempo effects on the way.
double song_seconds(const Song& song);

}  // namespace music
