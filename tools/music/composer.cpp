/*
 * Turns keys, chords, step strings and motifs into cells of a Pattern. Harmony is held as
 * whole-number scale steps: Key::note turns a step into a MIDI note, and Chord::has tests whether
 * a step belongs to the bar's chord. The part writers walk the rows, find the chord from row /
 * ROWS_PER_BAR and store notes through put, which drops cells outside the pattern. pad and melody
 * carry state between calls in Voicing and step, so patterns must be written in playing order.
 * echo reads finished cells, so its source channel has to be written first.
 */
#include "music/composer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace music {
namespace {

// C++ % keeps the sign of the dividend, so the second step brings negatives back into 0..6: -1
// becomes 6.
int mod7(int s) { return ((s % 7) + 7) % 7; }
// Rounds towards minus infinity, so that 7 * floordiv7(s) + mod7(s) == s also holds below the
// tonic: -1 and -7 give -1, -8 gives -2.
int floordiv7(int s) { return s >= 0 ? s / 7 : -((-s + 6) / 7); }

// Callers may run past the pattern's end, since such cells are dropped silently. A note that is
// not positive gets instrument 0 and volume -1 whatever was passed; the effect is left alone.
void put(Pattern& p, int row, int ch, int note, int ins, int vol) {
  if (row < 0 || row >= p.rows || ch < 0 || ch >= p.channels) return;
  Cell& c = p.at(row, ch);
  c.note = note;
  c.ins = note > 0 ? ins : 0;
  c.vol = note > 0 ? vol : -1;
}

// The note of scale step s nearest to `near` among its octaves.
int nearest_octave(int note, int near) {
  while (note < near - 6) note += 12;
  while (note > near + 5) note -= 12;
  // near - 6 to near + 5 is a window of twelve semitones, so exactly one octave of the note fits.
  return note;
}

}  // namespace

// In a minor key on 57, step 9 is 57 + 12 + 3 = 72 and step -1 is 57 - 12 + 10 = 55.
int Key::note(int step) const { return tonic + 12 * floordiv7(step) + steps[mod7(step)]; }

Key minor_key(int tonic) { return {tonic, {0, 2, 3, 5, 7, 8, 10}}; }
Key major_key(int tonic) { return {tonic, {0, 2, 4, 5, 7, 9, 11}}; }
Key phrygian_key(int tonic) { return {tonic, {0, 1, 3, 5, 7, 8, 10}}; }

// Octaves do not matter: with root 4, step 1 gives mod7(-3) = 4 and counts as the fifth.
bool Chord::has(int step) const {
  int d = mod7(step - root);
  return d == 0 || d == 2 || d == 4 || (seventh && d == 6);
}

void drums(Pattern& p, int ch, int ins, const std::string& steps, int loud, int bars_from, int bars_to) {
  if (steps.empty()) return;
  for (int r = 0; r < p.rows; r++) {
    int bar = r / ROWS_PER_BAR;
    if (bar < bars_from || bar >= bars_to) continue;
    // The string is indexed from row 0 of the pattern, not from bars_from, so a late entry keeps
    // the groove in phase.
    char c = steps[size_t(r) % steps.size()];
    // With loud at 64, 'x' gives 51 and 'o' 32 before the variation of -3 to 3. Other characters
    // give -1 and leave the cell as it was.
    int vol = c == 'X' ? loud : c == 'x' ? loud * 4 / 5 : c == 'o' ? loud / 2 : -1;
    // Unaccented hits vary a little, as a drummer's do.
    if (c == 'x' || c == 'o') vol = std::clamp(vol + (r * 37 + ch * 11) % 7 - 3, 1, 64);
    if (vol >= 0) put(p, r, ch, 60, ins, vol);
  }
}

void fill(Pattern& p, int ch, int ins, int from_row, int step_rows, int note) {
  // At least one hit is written. From row 48 of 64 with step 1 there are 16 hits, rising from 28
  // to 64; the inner max below avoids dividing by zero for a single hit.
  int n = std::max(1, (p.rows - from_row) / step_rows);
  for (int k = 0; k < n; k++) put(p, from_row + k * step_rows, ch, note, ins, 28 + 36 * k / std::max(1, n - 1));
}

void overlay(Pattern& dst, const Pattern& src, int row_offset) {
  for (int r = 0; r < src.rows && r + row_offset < dst.rows; r++)
    for (int c = 0; c < src.channels && c < dst.channels; c++) {
      const Cell& s = src.at(r, c);
      // The whole cell is copied, volume and effect included; source cells without note or effect
      // let dst show through.
      if (s.note || s.fx) dst.at(r + row_offset, c) = s;
    }
}

void bass(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, const std::string& rhythm, int octave_note,
          int vol, bool legato) {
  int sounding = 0;
  for (int b = 0; b * ROWS_PER_BAR < p.rows && b < int(bars.size()); b++) {
    const Chord& c = bars[size_t(b)];
    // The last bar looks ahead to the first, so its approach note leads back when the bars repeat.
    const Chord& next = bars[size_t(b + 1 < int(bars.size()) ? b + 1 : 0)];
    // The loops below fold the root into the twelve semitones from octave_note up, whatever the
    // key's tonic.
    int root = key.note(c.root);
    while (root < octave_note) root += 12;
    while (root >= octave_note + 12) root -= 12;
    for (int i = 0; i < ROWS_PER_BAR && i < int(rhythm.size()); i++) {
      int row = b * ROWS_PER_BAR + i, note = 0;
      switch (rhythm[size_t(i)]) {
        case 'R': note = root; break;
        case 'O': note = root + 12; break;
        // The interval comes from the scale, so it can differ from seven semitones: on step 1 of a
        // minor key it is 8 - 2 = 6.
        case 'F': note = root + (key.note(c.root + 4) - key.note(c.root)); break;
        case 'T': note = root + (key.note(c.root + 2) - key.note(c.root)); break;
        case 'A': {
          int target = key.note(next.root);
          while (target < octave_note) target += 12;
          while (target >= octave_note + 12) target -= 12;
          // One scale step under the folded target, which may fall below octave_note. Towards the
          // tonic it is two semitones down in minor and one in major.
          note = target + (key.note(next.root - 1) - key.note(next.root));
          break;
        }
        case '-':
          put(p, row, ch, NOTE_OFF, 0, -1);
          // Forgetting the note makes legato strike it again after a release.
          sounding = 0;
          continue;
        default: continue;
      }
      if (legato && note == sounding) continue;
      put(p, row, ch, note, ins, vol);
      sounding = note;
    }
  }
}

// Cells that already hold a note are kept. The cell is read before put checks bounds, so row and
// channels must lie inside the pattern.
void release(Pattern& p, const std::vector<int>& chs, int row) {
  for (int ch : chs)
    if (p.at(row, ch).note == 0) put(p, row, ch, NOTE_OFF, 0, -1);
}

// For each chord, tries the ascending sets of chord tones within nine semitones of center and
// keeps the cheapest. bars and sets must not be empty, and the sets need equal sizes.
void pad(Pattern& p, const std::vector<std::vector<int>>& sets, int ins, const Key& key, const Bars& bars, int center,
         Voicing& state, int vol, int rows_per_chord) {
  std::vector<int>& voicing = state.notes;
  int voices = int(sets[0].size());
  for (int row = 0; row < p.rows; row += rows_per_chord) {
    const Chord& c = bars[size_t(std::min<int>(row / ROWS_PER_BAR, int(bars.size()) - 1))];
    std::vector<int> cand;
    for (int s = -21; s <= 35; s++) {
      int n = key.note(s);
      if (c.has(s) && n >= center - 9 && n <= center + 9) cand.push_back(n);
    }
    std::sort(cand.begin(), cand.end());
    // Pitch classes, so root and third may sit in any octave and any voice.
    int root_pc = key.note(c.root) % 12, third_pc = key.note(c.root + 2) % 12;
    std::vector<int> best;
    long best_cost = LONG_MAX;
    std::vector<int> pick(static_cast<size_t>(voices), 0);
    // Every ascending choice of distinct notes; enough for three or four voices.
    std::function<void(int, int)> walk = [&](int v, int from) {
      if (v == voices) {
        bool root = false, third = false;
        for (int n : pick) root |= n % 12 == root_pc, third |= n % 12 == third_pc;
        // Chords of two or more voices hold root and third; a single voice takes either.
        if (voices >= 2 ? (!root || !third) : !(root || third)) return;
        if (pick.back() - pick.front() > 14) return;
        long cost = 0;
        // Cost is the total movement from the last voicing, or the distance from center when there
        // is none of this size. From 60, 64, 67 to F major, 60, 65, 69 costs 0 + 1 + 2 = 3, while
        // 57, 60, 65 costs 9.
        for (int i = 0; i < voices; i++)
          cost += voicing.size() == size_t(voices) ? std::abs(pick[size_t(i)] - voicing[size_t(i)]) : std::abs(pick[size_t(i)] - center);
        for (int i = 1; i < voices; i++)
          if (pick[size_t(i)] % 12 == pick[size_t(i - 1)] % 12) cost += 6;  // doubled tones thin the chord
        if (cost < best_cost) best_cost = cost, best = pick;
        return;
      }
      for (int i = from; i < int(cand.size()); i++) {
        pick[size_t(v)] = cand[size_t(i)];
        walk(v + 1, i + 1);
      }
    };
    walk(0, 0);
    // When nothing fits, no cell is written and the state stays, so the previous chord rings on.
    if (best.empty()) continue;
    if (sets.size() > 1) {
      // The old set must be released before state.set moves on. Starting from set 0, the first
      // chord lands on set 1.
      release(p, sets[size_t(state.set)], row);
      state.set = (state.set + 1) % int(sets.size());
      for (int i = 0; i < voices; i++) put(p, row, sets[size_t(state.set)][size_t(i)], best[size_t(i)], ins, vol);
    } else {
      for (int i = 0; i < voices; i++) {
        // Row 0 strikes all voices again, even if the voicing carried in from an earlier call has
        // the same notes.
        bool same = voicing.size() == size_t(voices) && voicing[size_t(i)] == best[size_t(i)] && row > 0;
        if (!same) put(p, row, sets[0][size_t(i)], best[size_t(i)], ins, vol);
      }
    }
    voicing = best;
  }
}

void arpeggio(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, int center, const std::string& figure,
              int rate, int vol) {
  // Counts rests too, so the figure keeps its place and runs on across bar lines.
  int pos = 0;
  for (int row = 0; row < p.rows; row += rate, pos++) {
    char f = figure[size_t(pos) % figure.size()];
    if (f == '.') continue;
    const Chord& c = bars[size_t(std::min<int>(row / ROWS_PER_BAR, int(bars.size()) - 1))];
    // Lands between center - 11 and center, leaving the other tones to rise around center.
    int root = nearest_octave(key.note(c.root), center - 5);
    int tones[4] = {root, root + key.note(c.root + 2) - key.note(c.root), root + key.note(c.root + 4) - key.note(c.root),
                    c.seventh ? root + key.note(c.root + 6) - key.note(c.root) : root + 12};
    int d = f - '0';
    // '5' gives tones[1] + 12, the third an octave up.
    int note = tones[d % 4] + 12 * (d / 4);
    put(p, row, ch, note, ins, vol);
  }
}

// The same seed and style give the same motif. Rhythm is drawn first, then pitch moves are laid
// over the finished notes.
Motif make_motif(uint32_t seed, bool driving) {
  audio::Rng r(seed);
  using Cells = std::vector<std::vector<std::pair<int, int>>>;  // (row, len) within the cell
  static const Cells lyrical = {{{0, 4}}, {{0, 2}, {2, 2}}, {{0, 6}, {6, 2}}, {{0, 8}}, {{0, 3}, {3, 1}}, {{0, 4}, {4, 4}}};
  // Beats taken by the cell at the same index above; the two lists must stay in step.
  static const int lyrical_beats[] = {1, 1, 2, 2, 1, 2};
  static const Cells drive = {{{0, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 2}}, {{0, 2}, {2, 1}, {3, 1}}, {{0, 3}, {3, 1}}, {{0, 4}}, {{0, 2}}};
  static const int drive_beats[] = {1, 1, 1, 1, 1, 1};
  const Cells& cells = driving ? drive : lyrical;
  const int* beats = driving ? drive_beats : lyrical_beats;
  Motif m;
  int beat = 0;
  const int body = driving ? 7 : 6;  // beats before the closing note
  while (beat < body) {
    int c = int(r.uni() * float(cells.size()));
    // A cell that would overrun is drawn again. Both tables contain one-beat cells, so the space
    // can be filled.
    if (beat + beats[c] > body) continue;
    for (auto [row, len] : cells[size_t(c)]) m.notes.push_back({beat * 4 + row, len, 0});
    beat += beats[c];
  }
  if (driving)
    m.notes.push_back({28, 3, 0});
  else
    m.notes.push_back({24, 8, 0});
  // Pitch: an arch rising to a peak and settling back, roughened by small random turns so
  // that it does not run as a plain scale; a move of zero only follows a long note.
  int n = int(m.notes.size());
  int peak = std::max(1, int(float(n - 1) * r.range(0.35f, 0.7f)));
  int height = 3 + int(r.uni() * 4.0f);
  int end = -int(r.uni() * 3.0f);
  int prev = 0;
  for (int i = 1; i < n; i++) {
    // t climbs from 0 to 1 at the peak and returns to 0. With n 9, peak 4, height 4 and end -1,
    // note 2 aims at 2, note 6 at -1 + 5 * 0.5, rounded to 2, and note 8 at -1.
    double t = i <= peak ? double(i) / peak : 1.0 - double(i - peak) / std::max(1, n - 1 - peak);
    int target = int(std::lround(i <= peak ? height * t : end + (height - end) * t));
    if (r.uni() < 0.35f) target += r.uni() < 0.5f ? 1 : -1;
    int move = target - prev;
    if (move == 0 && m.notes[size_t(i - 1)].len < 4) move = r.uni() < 0.5f ? 1 : -1;
    m.notes[size_t(i)].move = move;
    // Adds the move really made, so the next target corrects any random turn instead of piling on
    // it.
    prev += move;
  }
  return m;
}

// Plays the two-bar motif twice, tracking the line in scale steps. Corrections change step itself,
// so later moves start from the note actually played.
void melody(Pattern& p, int ch, int ins, const Key& key, const Bars& bars, const Motif& m, int low, int high, int& step,
            int vol, int transpose_steps) {
  // Each phrase starts nearer the middle of the range, so the line does not climb away.
  step = (step + (low + high) / 2) / 2 + transpose_steps;
  for (int half = 0; half < 2; half++) {
    for (size_t i = 0; i < m.notes.size(); i++) {
      const Motif::Note& n = m.notes[i];
      int row = half * 32 + n.row;
      if (row >= p.rows) break;
      const Chord& c = bars[size_t(std::min<int>(row / ROWS_PER_BAR, int(bars.size()) - 1))];
      step += n.move;
      // Reflects at the limits: with high 10, step 12 becomes 8.
      if (step > high) step = high - (step - high);
      if (step < low) step = low + (low - step);
      bool last = i + 1 == m.notes.size();
      if (last) {
        // The first half asks (ends off the root), the second answers on the root.
        int best = step, dist = 99;
        for (int d = -7; d <= 7; d++) {
          int s = step + d, deg = mod7(s - c.root);
          bool ok = half == 0 ? (deg == 2 || deg == 4) : deg == 0;
          // The strict comparison keeps the lower of two equally near steps. If none fits the
          // range, step stays.
          if (ok && std::abs(d) < dist && s >= low && s <= high) best = s, dist = std::abs(d);
        }
        step = best;
      } else if (row % 8 == 0 && !c.has(step)) {
        int dir = n.move >= 0 ? 1 : -1;
        if (step + dir > high || step + dir < low) dir = -dir;
        // A step outside the chord has a chord tone on at least one side. A sixth above the root,
        // without a seventh, finds none upwards and drops to the fifth.
        step += c.has(step + dir) ? dir : -dir;
      }
      put(p, row, ch, key.note(step), ins, vol);
      int end = row + n.len;
      int next = i + 1 < m.notes.size() ? half * 32 + m.notes[i + 1].row : (half + 1) * 32;
      // A note that reaches the next onset needs no release, as the new note replaces it.
      if (end < next && end < p.rows) put(p, end, ch, NOTE_OFF, 0, -1);
    }
  }
}

void echo(Pattern& p, int from_ch, int to_ch, int delay, int vol) {
  // Going backwards keeps a copy from being copied again when both channels are the same. Rows
  // whose echo would fall past the end are left out.
  for (int r = p.rows - 1 - delay; r >= 0; r--) {
    const Cell& c = p.at(r, from_ch);
    if (c.note > 0) put(p, r + delay, to_ch, c.note, c.ins, vol);
    else if (c.note == NOTE_OFF) put(p, r + delay, to_ch, NOTE_OFF, 0, -1);
  }
}

}  // namespace music
