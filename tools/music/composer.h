// Writing parts into patterns: keys and chords, drums from step strings, bass lines,
// voice-led pads, arpeggios and melodies grown from a motif. Bars are 16 rows (four rows a
// beat); a pattern holds four bars.
#pragma once
#include <string>
#include <vector>

#include "music/song.h"

namespace music {

constexpr int ROWS_PER_BAR = 16;

struct Key {
  int tonic;         // MIDI note of the tonic
  int steps[7];      // semitones of the scale degrees
  int note(int step) const;  // scale step from the tonic, any integer
};
Key minor_key(int tonic);
Key major_key(int tonic);
Key phrygian_key(int tonic);

struct Chord {
  int root;  // scale step of the chord's root
  bool seventh = false;
  bool has(int step) const;  // is this scale step a chord tone?
};
using Bars = std::vector<Chord>;  // one chord per bar

// Drum hits from step strings, one char per row: 'X' loud, 'x' normal, 'o' soft, '.' rest.
// The string repeats over the pattern's rows.
void drums(Pattern& p, int ch, int ins, const std::string& steps, int loud = 64, int bars_from = 0, int bars_to = 99);
// A snare or tom roll rising over the last beats of the pattern.
void fill(Pattern& p, int ch, int ins, int from_row, int step_rows = 1, int note = 60);
// Copies the notes of `src` into `dst` from `row_offset` on (a part that enters mid-pattern).
void overlay(Pattern& dst, const Pattern& src, int row_offset);

// Bass from a one-bar rhythm: 'R' root, 'O' root an octave up, 'F' fifth, 'A' approach to the
// next bar's root (a step below it), '-' release, '.' hold.
// With `legato`, a note equal to the one still sounding is held, not struck again (bowed bass).
void bass(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, const std::string& bar_rhythm, int octave_note,
          int vol = -1, bool legato = false);

// Chords held a bar each, voiced near `center` and moved the shortest way. With two sets of
// channels the chords alternate between them, so that one chord releases while the next one
// swells in; with one set, tones common to both chords are held.
struct Voicing {
  std::vector<int> notes;
  int set = 0;
};
void pad(Pattern& p, const std::vector<std::vector<int>>& sets, int ins, const Key& key, const Bars& bars, int center,
         Voicing& v, int vol = -1, int rows_per_chord = ROWS_PER_BAR);
// Releases whatever the channels hold.
void release(Pattern& p, const std::vector<int>& chs, int row = 0);

// Chord tones broken into a figure: each char of `figure` is a chord-tone index (0-3, 4+ for an
// octave above) or '.' for a rest; one char per `rate` rows.
void arpeggio(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, int center, const std::string& figure,
              int rate, int vol = -1);

struct Motif {
  struct Note {
    int row, len, move;  // onset within two bars, length in rows, scale steps from the last note
  };
  std::vector<Note> notes;
};
// Lyrical motifs move in longer values; driving ones in eighths and sixteenths.
Motif make_motif(uint32_t seed, bool driving);

// A four-bar phrase: the motif, then the motif again with its close held as a cadence. `step`
// carries the melody's position from phrase to phrase.
void melody(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, const Motif& m, int low, int high, int& step,
            int vol = -1, int transpose_steps = 0);

// A softer copy of a channel's notes, `delay` rows late, on another channel: a tracker echo.
void echo(Pattern& p, int from_ch, int to_ch, int delay, int vol);

}  // namespace music
