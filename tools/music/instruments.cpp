/*
 * Synthesises the waves behind each instrument. make_drum and make_instrument return an Instrument
 * whose make function renders a Tone when called with a sample rate, and for pitched sounds a
 * frequency. Held timbres go through sustained, which adds harmonics and marks a loop; plucked and
 * struck ones go through struck, which adds decaying partials without a loop; drums are mixed in
 * drum_wave and resampled. The make functions capture their settings by value, because they
 * outlive the call that built them.
 */
#include "music/instruments.h"

#include <algorithm>
#include <cmath>

namespace music {
namespace {

using audio::PI;
using audio::Wave;

// Harmonic amplitude of a waveform family, with a gentle low-pass at fc.
struct Spectrum {
  // Weights of the shapes that amp adds together; they need not sum to 1, as the finished wave is
  // normalised.
  double saw = 1, square = 0, triangle = 0, sine = 0;
  double fc = 4000;  // Hz
  // At fc the amplitude is down to 0.71. With slope 2, a harmonic at twice fc keeps 1 / sqrt(1 +
  // 16), about 0.24.
  double slope = 2;  // steepness of the roll-off
  bool organ = false;  // drawbars 8', 4', 2 2/3', 2', 1 3/5'
  double amp(int h, double f) const {
    if (organ) {
      static const double bars[] = {0, 1.0, 0.6, 0.35, 0.3, 0.12};
      // The harmonic number is the index, and fc and the shape weights play no part.
      return h < 6 ? bars[h] : 0;
    }
    // Square and triangle add to odd harmonics, so even ones come from the saw alone.
    double a = saw / h + (h % 2 ? square / h + triangle / (double(h) * h) : 0) + (h == 1 ? sine : 0);
    return a / std::sqrt(1 + std::pow(h * f / fc, 2 * slope));
  }
};

// Recipe for a held tone: the attack plays once, then the loop repeats. ramp must stay shorter
// than attack, or the fade-in would reach into the loop and be heard on every pass.
struct Sustained {
  Spectrum colour;
  double ramp = 0.01;     // seconds to full level
  double attack = 0.1;    // seconds over which the attack colour settles
  double bright = 0;      // >0: brighter at the start; <0: swells into brightness
  double loop = 0.5;      // seconds of the loop
  int voices = 1;
  double detune = 0.8;    // Hz between voices
  double octave_voice = 0;  // level of a voice an octave up
};

// Sums the harmonics of each voice with whole numbers of cycles over the loop, so the
// sustain joins itself exactly; the attack reaches the sustain colour before the loop starts.
Tone sustained(const Sustained& s, double rate, double f0) {
  int L = int(std::lround(s.loop * rate));
  // Picks a whole number of cycles, then refits the length to them. At rate 32000, f0 261.63 and
  // loop 0.5, k is 131 and L goes from 16000 to 16023, then 16024 to be even; the pitch becomes
  // 261.61 Hz.
  int k = std::max(1, int(std::lround(L * f0 / rate)));
  L = int(std::lround(k * rate / f0));
  if (L % 2) L++;
  int A = int(std::lround(s.attack * rate));
  A += A % 2;
  int ramp = std::max(1, int(s.ramp * rate));
  int n = A + L;
  Wave w(size_t(n), 0.0f);
  // Detuning is also counted in whole cycles per loop, at least one, so its real size is a
  // multiple of rate / L. Over 0.9 s, 1.2 Hz rounds to one cycle, about 1.1 Hz.
  int dk = std::max(1, int(std::lround(s.detune * L / rate)));
  struct V {
    int cycles;
    double gain;
  };
  std::vector<V> voices;
  voices.push_back({k, 1.0});
  // Extra voices spread in pairs around the first: k + dk, k - dk, k + 2 * dk and so on.
  for (int v = 1; v < s.voices; v++) voices.push_back({k + (v % 2 ? dk : -dk) * ((v + 1) / 2), 0.8});
  if (s.octave_voice > 0) voices.push_back({2 * k + dk, s.octave_voice});
  double nyq = rate * 0.45 / 2.0;  // room for an octave of upward transposition
  for (size_t vi = 0; vi < voices.size(); vi++) {
    double f = voices[vi].cycles * rate / L;
    double base = f / (voices[vi].cycles == 2 * k + dk ? 2.0 : 1.0);  // colour of the octave voice follows f0
    for (int h = 1; h * f < nyq; h++) {
      double a = s.colour.amp(h, base) * voices[vi].gain;
      if (a < 1e-4) continue;
      // Different phases per harmonic and voice keep their peaks from lining up on one sample.
      double ph = std::fmod(h * h * 0.7 + vi * 1.9, 2 * PI);
      // h * cycles is whole, so the phase after L samples has made full turns and the loop's end
      // meets its start.
      double w0 = 2 * PI * h * voices[vi].cycles / L;
      // Zero for the fundamental, 0.5 for the second harmonic and near 1 high up, so bright
      // changes the colour and leaves the fundamental's level alone.
      double hb = 1.0 - 1.0 / h;
      // A rotating phasor instead of a sine per sample; re-seeded now and then against drift.
      double cr = std::cos(w0), sr = std::sin(w0), re = 0, im = 0;
      for (int i = 0; i < n; i++) {
        if (i % 4096 == 0) re = std::cos(w0 * i + ph), im = std::sin(w0 * i + ph);
        double g = a;
        if (i < A) {
          // Falls from 1 to 0 at sample A, so the gain is back to a when the loop begins. With
          // bright -0.6 the second harmonic starts at 0.7 of its level; the min below keeps gains
          // from going negative.
          double x = 1.0 - double(i) / A;
          g *= s.bright >= 0 ? 1 + s.bright * x * x * hb : 1 - std::min(1.0, -s.bright) * x * x * hb;
        }
        w[size_t(i)] += float(g * im);
        // One complex multiplication by (cr, sr). t holds the new re, because im still needs the
        // old one.
        double t = re * cr - im * sr;
        im = re * sr + im * cr;
        re = t;
      }
    }
  }
  for (int i = 0; i < std::min(ramp, n); i++) w[size_t(i)] *= float(std::pow(double(i) / ramp, 1.5));
  audio::normalize(w, 0.9f);
  Tone t;
  t.wave = std::move(w);
  // The wave ends exactly at loop_start + loop_len.
  t.loop_start = A;
  t.loop_len = L;
  return t;
}

// ratio multiplies f0, amp is the starting level, and tau is the time in seconds to fall to 1/e,
// about 37 percent.
struct Partial {
  double ratio, amp, tau;
};

// Struck or plucked: decaying partials, no loop.
Tone struck(const std::vector<Partial>& parts, double dur, double rate, double f0, double click = 0) {
  int n = int(dur * rate);
  Wave w(size_t(n), 0.0f);
  for (size_t p = 0; p < parts.size(); p++) {
    double f = f0 * parts[p].ratio;
    // Skips rather than stops, so partials may be listed in any order.
    if (f > rate * 0.45 / 2) continue;
    double ph = p * 1.3, w0 = 2 * PI * f / rate;
    // Decay per sample: after tau * rate samples the product is exp(-1).
    double dec = std::exp(-1.0 / (parts[p].tau * rate));
    double env = parts[p].amp;
    double cr = std::cos(w0), sr = std::sin(w0), re = 0, im = 0;
    for (int i = 0; i < n; i++, env *= dec) {
      if (i % 4096 == 0) re = std::cos(w0 * i + ph), im = std::sin(w0 * i + ph);
      w[size_t(i)] += float(env * im);
      double t = re * cr - im * sr;
      im = re * sr + im * cr;
      re = t;
    }
  }
  if (click > 0) {
    // Seeded from the pitch, so rendering a note again gives the same click.
    audio::Rng r(uint32_t(f0 * 10));
    int m = std::min(n, int(0.01 * rate));
    for (int i = 0; i < m; i++) w[size_t(i)] += float(click * r.bi() * (1.0 - double(i) / m));
  }
  // Partials start at different phases, so the sum rarely begins at zero; 2 ms of ramp softens
  // that jump.
  int ramp = int(0.002 * rate);
  for (int i = 0; i < std::min(ramp, n); i++) w[size_t(i)] *= float(i) / ramp;
  // The factor converts 50 ms at this tone's rate into the time the same number of samples takes
  // at audio::RATE.
  audio::fade_out(w, 0.05 * rate / audio::RATE);
  audio::normalize(w, 0.9f);
  Tone t;
  t.wave = std::move(w);
  return t;
}

// Linear interpolation that keeps the duration: 1000 samples from 48000 to 24000 become 500.
Wave resample(const Wave& src, double from, double to) {
  if (std::fabs(from - to) < 1e-6) return src;
  size_t n = size_t(double(src.size()) * to / from);
  Wave out(n);
  for (size_t i = 0; i < n; i++) {
    double x = double(i) * from / to;
    size_t j = size_t(x);
    double f = x - double(j);
    // Clamping repeats the last sample where x reaches the end. An empty src gives n = 0, so
    // size() - 1 is not reached.
    float a = src[std::min(j, src.size() - 1)], b = src[std::min(j + 1, src.size() - 1)];
    out[i] = float(a + (b - a) * f);
  }
  return out;
}

Wave drum_wave(Drum d) {
  using namespace audio;
  // The seed depends on the enum value, so a drum renders alike each time, and reordering Drum
  // changes the noise.
  Rng r(uint32_t(d) * 77 + 5);
  Wave w;
  switch (d) {
    case Drum::Kick:
      w = thump(0.5, 150, 45, 0.07, 0.16, 0.001);
      mix(w, noise_burst(r, 0.02, 4000, 2000, 0.7, Pass::Low, 0.0002, 0.004), 0.5f);
      // Comes after the mix, so body and click are driven together.
      saturate(w, 1.5f);
      break;
    case Drum::Snare:
      w = thump(0.25, 220, 180, 0.05, 0.05, 0.001);
      mix(w, noise_burst(r, 0.3, 5000, 2500, 0.6, Pass::Low, 0.0005, 0.09), 1.3f);
      mix(w, noise_burst(r, 0.3, 1800, 1800, 0.8, Pass::High, 0.0005, 0.06), 0.5f);
      break;
    case Drum::Rim:
      w = noise_burst(r, 0.08, 1700, 1700, 6.0, Pass::Band, 0.0002, 0.015);
      mix(w, thump(0.08, 800, 600, 0.02, 0.012), 0.5f);
      break;
    case Drum::HatClosed:
      w = noise_burst(r, 0.08, 8000, 7000, 0.7, Pass::High, 0.0002, 0.018);
      mix(w, ring(r, 0.08, 3400, 6, 0.45, 0.015), 0.2f);
      filter(w, 6000, 0.7, Pass::High);
      break;
    case Drum::HatOpen:
      w = noise_burst(r, 0.45, 8000, 6500, 0.7, Pass::High, 0.0005, 0.14);
      mix(w, ring(r, 0.45, 3400, 6, 0.45, 0.1), 0.15f);
      filter(w, 5500, 0.7, Pass::High);
      break;
    case Drum::Shaker:
      w = noise_burst(r, 0.09, 6500, 6000, 1.5, Pass::Band, 0.015, 0.03);
      break;
    case Drum::Crash:
      w = noise_burst(r, 2.2, 9000, 5000, 0.7, Pass::High, 0.001, 0.7);
      mix(w, ring(r, 2.2, 520, 12, 0.37, 0.5), 0.08f);
      mix(w, noise_burst(r, 2.2, 3000, 2500, 0.8, Pass::Band, 0.002, 0.5), 0.4f);
      break;
    case Drum::Clap:
      // Three short bursts at 0, 10 and 20 ms, then a longer tail at 30 ms. w starts empty here,
      // so this relies on mix to lengthen it.
      for (int k = 0; k < 3; k++) mix(w, noise_burst(r, 0.02, 1300, 1300, 1.5, Pass::Band, 0.0005, 0.005), 1.0f, frames(0.01 * k));
      mix(w, noise_burst(r, 0.3, 1400, 1100, 1.2, Pass::Band, 0.001, 0.08), 0.9f, frames(0.03));
      break;
    case Drum::TomLow:
      w = thump(0.6, 140, 85, 0.15, 0.2, 0.001);
      mix(w, noise_burst(r, 0.1, 1500, 500, 0.7, Pass::Low, 0.0005, 0.02), 0.4f);
      break;
    case Drum::TomHigh:
      w = thump(0.5, 220, 150, 0.12, 0.15, 0.001);
      mix(w, noise_burst(r, 0.1, 2000, 700, 0.7, Pass::Low, 0.0005, 0.02), 0.4f);
      break;
    case Drum::Boom:
      w = thump(2.5, 70, 30, 0.6, 0.8, 0.003);
      mix(w, noise_burst(r, 2.5, 2500, 120, 0.8, Pass::Low, 0.003, 0.45, true), 0.9f);
      mix(w, noise_burst(r, 0.1, 4000, 1500, 0.7, Pass::High, 0.0003, 0.01), 0.3f);
      saturate(w, 1.4f);
      break;
  }
  // The offset goes before the fade, since shifting the wave afterwards would lift its end off
  // zero; level is set last.
  remove_dc(w);
  fade_out(w, 0.01);
  normalize(w, 0.9f);
  return w;
}

}  // namespace

// The frequency argument is ignored. The wave is designed at audio::RATE and then converted, so
// the sound keeps its character at other rates.
Instrument make_drum(Drum d, const std::string& name, int volume, int pan) {
  Instrument ins;
  ins.name = name;
  ins.pitched = false;
  ins.volume = volume;
  ins.pan = pan;
  ins.make = [d](double rate, double) {
    Tone t;
    t.wave = resample(drum_wave(d), audio::RATE, rate);
    return t;
  };
  return ins;
}

Instrument make_instrument(Timbre tb, const std::string& name, int center, int mod_base, int volume, int pan) {
  Instrument ins;
  ins.name = name;
  ins.center = center;
  ins.mod_base = mod_base;
  ins.volume = volume;
  ins.pan = pan;
  // Held notes keep their level and fade out over a few ticks after the key is released.
  auto release = [&](int ticks) { ins.env = {{{0, 64}, {ticks, 0}}, 0}; };
  // Timbres that break out of the switch fill s for the shared make at the end; the others set
  // their own make and return.
  Sustained s;
  switch (tb) {
    case Timbre::Strings:
      // In order: saw, square, triangle, sine, fc, slope.
      s.colour = {1, 0, 0, 0, 2200, 2};
      s.ramp = 0.25, s.attack = 0.3, s.bright = -0.6, s.loop = 0.9, s.voices = 3, s.detune = 1.2;
      // Sets the envelope points to (0, 64) and (30, 0), a fall to silence over 30 ticks.
      release(30);
      ins.vibrato_depth = 3, ins.vibrato_rate = 10, ins.vibrato_sweep = 40;
      break;
    case Timbre::Pad:
      s.colour = {0.6, 0, 0.8, 0, 1200, 2};
      s.ramp = 0.35, s.attack = 0.4, s.bright = -0.3, s.loop = 1.0, s.voices = 3, s.detune = 0.9;
      // Adds a quieter voice at 2 * k + dk cycles, an octave up and slightly sharp.
      s.octave_voice = 0.25;
      release(40);
      break;
    case Timbre::Brass:
      // With bright at -0.9 below, upper harmonics start near a tenth of their level and swell in
      // over 0.2 s.
      s.colour = {1, 0, 0, 0, 1800, 1.5};
      s.ramp = 0.05, s.attack = 0.2, s.bright = -0.9, s.loop = 0.6, s.voices = 2, s.detune = 0.7;
      release(12);
      ins.vibrato_depth = 4, ins.vibrato_rate = 12, ins.vibrato_sweep = 60;
      break;
    case Timbre::Lead:
      s.colour = {0.3, 1, 0, 0, 3500, 1.5};
      s.ramp = 0.005, s.attack = 0.08, s.bright = 0.8, s.loop = 0.5, s.voices = 2, s.detune = 1.5;
      release(8);
      ins.vibrato_depth = 5, ins.vibrato_rate = 14, ins.vibrato_sweep = 30;
      break;
    case Timbre::SawLead:
      s.colour = {1, 0, 0, 0, 5000, 1.2};
      s.ramp = 0.004, s.attack = 0.06, s.bright = 0.6, s.loop = 0.5, s.voices = 3, s.detune = 2.0;
      release(8);
      ins.vibrato_depth = 4, ins.vibrato_rate = 16, ins.vibrato_sweep = 20;
      break;
    case Timbre::Bass:
      // Before the roll-off the fundamental gets 0.7 + 0.5 + 0.6 = 1.8 against 0.35 for the second
      // harmonic, which keeps the low end firm.
      s.colour = {0.7, 0.5, 0, 0.6, 700, 2};
      s.ramp = 0.004, s.attack = 0.12, s.bright = 2.5, s.loop = 0.4, s.voices = 1;
      release(5);
      break;
    case Timbre::Organ: {
      // Drawbars as a spectrum: 8', 4', 2 2/3', 2'.
      s.colour.organ = true;
      // A bright of 0 leaves the attack the same colour as the loop.
      s.ramp = 0.01, s.attack = 0.05, s.bright = 0, s.loop = 0.5, s.voices = 1;
      release(6);
      break;
    }
    case Timbre::PluckBass:
      ins.make = [](double rate, double f0) {
        std::vector<Partial> p;
        // Higher harmonics die sooner: tau is 0.9 s for the first, 0.36 s for the fourth and about
        // 0.01 s for the last, so the tone dulls as it rings.
        for (int h = 1; h <= 24; h++) p.push_back({double(h), 1.0 / h, 0.9 / (1 + (h - 1) * (h - 1) / 6.0)});
        return struck(p, 1.6, rate, f0, 0.05);
      };
      release(4);
      // Returns early, as the shared make at the end would replace the one just set.
      return ins;
    case Timbre::EPiano:
      ins.make = [](double rate, double f0) {
        // The partial at 7.1 is off the harmonic series and gone within a fraction of a second, so
        // it colours the strike and not the ring.
        return struck({{1, 1, 1.6}, {2, 0.3, 0.6}, {3, 0.1, 0.35}, {4.0, 0.12, 0.12}, {7.1, 0.06, 0.05}}, 3.0, rate, f0);
      };
      release(10);
      return ins;
    case Timbre::Pluck:
      ins.make = [](double rate, double f0) {
        std::vector<Partial> p;
        // Damping grows more slowly than in the plucked bass: the eleventh harmonic still has 1.1
        // / 11 = 0.1 s.
        for (int h = 1; h <= 30; h++) p.push_back({double(h), 1.0 / std::pow(h, 1.2), 1.1 / (1 + (h - 1) * (h - 1) / 10.0)});
        return struck(p, 2.5, rate, f0, 0.08);
      };
      release(12);
      return ins;
    case Timbre::Bell:
      ins.make = [](double rate, double f0) {
        // Upper ratios away from whole numbers give the metallic, slightly clashing ring.
        return struck({{1, 1, 1.4}, {2, 0.4, 0.7}, {3.01, 0.25, 0.4}, {4.16, 0.2, 0.2}, {5.43, 0.12, 0.1}}, 3.0, rate, f0);
      };
      release(20);
      return ins;
    case Timbre::Timpani:
      ins.make = [](double rate, double f0) {
        return struck({{1, 1, 0.9}, {1.504, 0.5, 0.6}, {1.742, 0.3, 0.5}, {2.0, 0.25, 0.4}, {2.245, 0.15, 0.3}}, 2.5, rate,
                      f0, 0.3);
      };
      // No release is set, so ins.env keeps its default and the fall in level comes from the
      // partials' own decay.
      return ins;
  }
  ins.make = [s](double rate, double f0) { return sustained(s, rate, f0); };
  return ins;
}

}  // namespace music
