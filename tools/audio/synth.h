// Small synthesis kit shared by the sound effects and the music instruments: a seeded noise
// source, filters that can be swept per sample, envelopes, and the steps that turn a float
// wave into clean 16-bit or 8-bit sample data.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Wave = std::vector<float>;

inline int frames(double seconds, int rate = RATE) { return int(seconds * rate + 0.5); }

// Our own generator, so a sound does not change when another step draws random numbers.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
    if (!s) s = 1;
  }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float uni() { return float(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float bi() { return uni() * 2.0f - 1.0f; }                          // [-1, 1)
  float range(float a, float b) { return a + (b - a) * uni(); }
};

// State-variable filter (trapezoidal), stable while its cutoff moves every sample.
struct Svf {
  float ic1 = 0, ic2 = 0;
  float a1 = 0, a2 = 0, a3 = 0, k = 1;
  void set(double fc, double q, int rate = RATE) {
    double nyq = rate * 0.45;
    if (fc > nyq) fc = nyq;
    if (fc < 5) fc = 5;
    double g = std::tan(PI * fc / rate);
    k = float(1.0 / q);
    a1 = float(1.0 / (1.0 + g * (g + k)));
    a2 = float(g * a1);
    a3 = float(g * a2);
  }
  struct Out {
    float lp, bp, hp;
  };
  Out step(float x) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
  float lp(float x) { return step(x).lp; }
  float bp(float x) { return step(x).bp; }
  float hp(float x) { return step(x).hp; }
};

enum class Pass { Low, Band, High };

// Exponential glide from a to b over the duration, t in [0, 1].
inline double glide(double a, double b, double t) { return a * std::pow(b / a, t < 0 ? 0 : t > 1 ? 1 : t); }

// --- generators (all at RATE unless a rate is given)
Wave white(int n, Rng& rng);
Wave brown(int n, Rng& rng);  // integrated noise, leaky, dark
Wave pink(int n, Rng& rng);

// Noise filtered with a cutoff gliding from f0 to f1, shaped by attack and exponential decay
// (tau in seconds); the main brick of shots, blasts and whooshes.
Wave noise_burst(Rng& rng, double seconds, double f0, double f1, double q, Pass pass, double attack, double tau,
                 bool dark = false);
// A sine whose pitch glides exponentially from f0 to f1 over `sweep` seconds, decaying with tau.
Wave thump(double seconds, double f0, double f1, double sweep, double tau, double attack = 0.001);
// Inharmonic ringing partials, for metal.
Wave ring(Rng& rng, double seconds, double base, int partials, double spread, double tau);
// Sparse filtered clicks whose density falls over the duration.
Wave crackle(Rng& rng, double seconds, double per_second, double fc, double tau_click, double fade_tau);

// --- shaping
void mix(Wave& dst, const Wave& src, float gain = 1, int offset = 0);
void scale(Wave& w, float g);
void fade_in(Wave& w, double seconds);
void fade_out(Wave& w, double seconds);
void saturate(Wave& w, float drive);  // soft clip, keeps the blast dense without hard clipping
void normalize(Wave& w, float peak);
void filter(Wave& w, double fc, double q, Pass pass);
void remove_dc(Wave& w);
// Adds the tail of a wave over its start so that it plays as a seamless loop of `loop_len`
// frames; the source must be at least loop_len + fade frames long. `power` keeps the level
// of uncorrelated material (noise) through the fade.
Wave make_loop(const Wave& src, int loop_len, int fade, bool power = true);
float rms(const Wave& w);
float peak(const Wave& w);

// Loudness as the ear weighs it: A-weighted (1 kHz unchanged), in dB of a full-scale sine,
// of the loudest tenth of a second, or with `mean` over the whole wave (for loops).
double loudness_a(const Wave& w, bool mean = false);
// Scales the wave to a loudness; a wave whose peak would pass the ceiling is limited softly
// instead (by 6 dB at most), so dark sounds come near their level without clipping.
void set_loudness(Wave& w, double target_db, bool mean = false, float ceiling = 0.97f);

// Conversion, rounding and clamping; the caller normalizes first.
std::vector<int16_t> to_pcm16(const Wave& w);
std::vector<int8_t> to_pcm8(const Wave& w);

}  // namespace audio
