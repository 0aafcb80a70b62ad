/*
 * Builds mono float waves at RATE and turns them into integer samples. Generators return a new
 * wave sized by a frame count or a length in seconds; most shaping steps then change a wave in
 * place, while make_loop and the PCM conversions return a new buffer. Noise comes from the
 * caller's Rng, so the order of calls and the number of draws decide the sound. Levels are not
 * held to full scale along the way, so normalize or set_loudness belongs at the end, just before
 * conversion.
 */
#include "audio/synth.h"

#include <algorithm>

namespace audio {

Wave white(int n, Rng& rng) {
  Wave w(size_t(std::max(n, 0)));
  for (float& v : w) v = rng.bi();
  return w;
}

Wave brown(int n, Rng& rng) {
  Wave w(size_t(std::max(n, 0)));
  float y = 0;
  for (float& v : w) {
    // The leak of 0.5% a sample bounds the walk: with steps of at most 0.1 it cannot pass 0.1 /
    // 0.005 = 20. That is still far above full scale, so noise_burst normalizes dark noise before
    // filtering it.
    y = y * 0.995f + rng.bi() * 0.1f;
    v = y;
  }
  remove_dc(w);
  return w;
}

Wave pink(int n, Rng& rng) {
  // Paul Kellet's economical filter.
  Wave w(size_t(std::max(n, 0)));
  float b0 = 0, b1 = 0, b2 = 0;
  for (float& v : w) {
    float x = rng.bi();
    b0 = 0.99765f * b0 + x * 0.0990460f;
    b1 = 0.96300f * b1 + x * 0.2965164f;
    b2 = 0.57000f * b2 + x * 1.0526913f;
    v = (b0 + b1 + b2 + x * 0.1848f) * 0.25f;
  }
  return w;
}

Wave noise_burst(Rng& rng, double seconds, double f0, double f1, double q, Pass pass, double attack, double tau,
                 bool dark) {
  int n = frames(seconds);
  Wave src = dark ? brown(n, rng) : white(n, rng);
  if (dark) normalize(src, 1.0f);
  Wave out(size_t(std::max(n, 0)));
  Svf f;
  // Multiplying by this factor once a sample gives exp(-t / tau) without an exp call in the loop;
  // tau must be above zero.
  const double dec = std::exp(-1.0 / (tau * RATE));
  double decay = 1.0;
  for (int i = 0; i < n; i++, decay *= dec) {
    double t = double(i) / RATE;
    // The cutoff moves every 16 samples, about 0.7 ms. set() changes only the coefficients and
    // keeps the filter's state, so the steps do not restart it. Both f0 and f1 must be above zero,
    // because glide raises their ratio to a power.
    if ((i & 15) == 0) f.set(glide(f0, f1, t / seconds), q);
    Svf::Out o = f.step(src[i]);
    float x = pass == Pass::Low ? o.lp : pass == Pass::Band ? o.bp : o.hp;
    double env = (attack > 0 && t < attack ? t / attack : 1.0) * decay;
    out[i] = float(x * env);
  }
  fade_out(out, std::min(0.01, seconds * 0.1));  // a part may end before the sound does
  return out;
}

Wave thump(double seconds, double f0, double f1, double sweep, double tau, double attack) {
  int n = frames(seconds);
  Wave out(size_t(std::max(n, 0)));
  double ph = 0;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    // Past the sweep glide clamps and the pitch stays at f1; a sweep of zero or less starts there.
    double f = glide(f0, f1, sweep > 0 ? t / sweep : 1.0);
    // The phase is summed step by step, so the sine stays continuous while its frequency changes.
    ph += 2 * PI * f / RATE;
    double env = (t < attack ? t / attack : 1.0) * std::exp(-t / tau);
    out[i] = float(std::sin(ph) * env);
  }
  fade_out(out, std::min(0.01, seconds * 0.1));
  return out;
}

Wave ring(Rng& rng, double seconds, double base, int partials, double spread, double tau) {
  int n = frames(seconds);
  Wave out(size_t(std::max(n, 0)), 0.0f);
  for (int p = 0; p < partials; p++) {
    // Partial 0 sits exactly on base. With a spread of 0.5, partial 2 falls between 1.7 and 2.3
    // times base.
    double f = base * (1.0 + p * spread * rng.range(0.7f, 1.3f));
    double a = 1.0 / (1 + p * 0.6);
    double tp = tau * rng.range(0.5f, 1.2f) / (1 + p * 0.3);
    double ph = rng.uni() * 2 * PI, w = 2 * PI * f / RATE;
    // A decaying phasor: one complex multiply a sample.
    double cr = std::cos(w) * std::exp(-1.0 / (tp * RATE)), sr = std::sin(w) * std::exp(-1.0 / (tp * RATE));
    double re = a * std::cos(ph), im = a * std::sin(ph);
    for (int i = 0; i < n; i++) {
      out[i] += float(im);
      // The new real part waits in t because the next line still needs the old one.
      double t = re * cr - im * sr;
      im = re * sr + im * cr;
      re = t;
    }
  }
  fade_out(out, std::min(0.01, seconds * 0.1));
  return out;
}

Wave crackle(Rng& rng, double seconds, double per_second, double fc, double tau_click, double fade_tau) {
  int n = frames(seconds);
  Wave imp(size_t(std::max(n, 0)), 0.0f);
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    // The chance of a click in this one sample: 441 a second gives 441 / 22050 = 0.02 at the
    // start, falling by a factor of e every fade_tau seconds.
    double p = per_second / RATE * std::exp(-t / fade_tau);
    if (rng.uni() < p) imp[i] = rng.bi() * rng.range(0.3f, 1.0f);
  }
  // Each impulse rings briefly through a band-pass.
  Wave out(imp.size());
  Svf f;
  f.set(fc, 2.5);
  float env = 0;
  float dec = float(std::exp(-1.0 / (tau_click * RATE)));
  for (size_t i = 0; i < imp.size(); i++) {
    // Each click adds its size to an envelope that dies away with tau_click and carries a little
    // noise under the ringing.
    env = env * dec + std::fabs(imp[i]);
    out[i] = f.bp(imp[i] * 8.0f) + rng.bi() * env * 0.15f;
  }
  fade_out(out, std::min(0.01, seconds * 0.1));
  return out;
}

void mix(Wave& dst, const Wave& src, float gain, int offset) {
  // A negative offset moves the source to the start; its head is not cut off.
  if (offset < 0) offset = 0;
  if (dst.size() < src.size() + size_t(offset)) dst.resize(src.size() + size_t(offset), 0.0f);
  for (size_t i = 0; i < src.size(); i++) dst[i + size_t(offset)] += src[i] * gain;
}

void scale(Wave& w, float g) {
  for (float& v : w) v *= g;
}

void fade_in(Wave& w, double seconds) {
  int n = std::min<int>(frames(seconds), int(w.size()));
  for (int i = 0; i < n; i++) w[size_t(i)] *= float(i) / float(n);
}

void fade_out(Wave& w, double seconds) {
  int n = std::min<int>(frames(seconds), int(w.size()));
  // Counts back from the end: the last sample becomes 0, the one before it is scaled by 1/n. An n
  // of zero skips the loop, so nothing is divided by it.
  for (int i = 0; i < n; i++) w[w.size() - 1 - size_t(i)] *= float(i) / float(n);
}

void saturate(Wave& w, float drive) {
  float norm = std::tanh(drive);
  float pk = peak(w);
  if (pk <= 0) return;
  // The peak sample keeps its height and quieter ones rise towards it: with a drive of 2, a sample
  // at half the peak comes out at tanh(1) / tanh(2), about 0.79 of it. The drive must not be zero,
  // since norm is a divisor.
  for (float& v : w) v = std::tanh(v / pk * drive) / norm * pk;
}

float peak(const Wave& w) {
  float p = 0;
  for (float v : w) p = std::max(p, std::fabs(v));
  return p;
}

float rms(const Wave& w) {
  if (w.empty()) return 0;
  double s = 0;
  for (float v : w) s += double(v) * v;
  return float(std::sqrt(s / double(w.size())));
}

void normalize(Wave& w, float target) {
  // A silent wave has no peak to divide by and stays as it is.
  float p = peak(w);
  if (p > 0) scale(w, target / p);
}

void filter(Wave& w, double fc, double q, Pass pass) {
  Svf f;
  f.set(fc, q);
  for (float& v : w) {
    Svf::Out o = f.step(v);
    v = pass == Pass::Low ? o.lp : pass == Pass::Band ? o.bp : o.hp;
  }
}

void remove_dc(Wave& w) {
  // One-pole high-pass at about 10 Hz.
  float x1 = 0, y1 = 0;
  const float r = 0.997f;
  for (float& v : w) {
    // For a constant input v - x1 is zero from the second sample on, so the output just shrinks by
    // 0.3% a sample.
    float y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

Wave make_loop(const Wave& src, int loop_len, int fade, bool power) {
  Wave out(src.begin(), src.begin() + loop_len);
  for (int i = 0; i < fade; i++) {
    double t = (i + 0.5) / fade;
    double win = power ? std::sin(t * PI / 2) : t;
    double wout = power ? std::cos(t * PI / 2) : 1 - t;
    // The loop starts close to src[loop_len], the frame that follows its last one, and fades into
    // the real start. The sine and cosine weights keep the sum of squares at 1, the linear ones
    // the plain sum. The fade must not exceed loop_len, or the index leaves the output.
    out[size_t(i)] = float(src[size_t(i)] * win + src[size_t(loop_len + i)] * wout);
  }
  return out;
}

namespace {

// First-order sections from the analog A-weighting poles (bilinear transform): four high-passes
// at 20.6, 20.6, 107.7 and 737.9 Hz. The two poles at 12.2 kHz lie above the Nyquist frequency;
// one low-pass at 8 kHz takes their place (within a dB up to 8 kHz).
struct OnePoleLp {
  float b0, a1, x1 = 0, y1 = 0;
  explicit OnePoleLp(double fc) {
    // The tangent makes up for the frequency warping of the bilinear transform, so the 3 dB point
    // lands on fc; fc must stay below RATE / 2.
    double k = std::tan(PI * fc / RATE);
    b0 = float(k / (1.0 + k));
    a1 = float((1.0 - k) / (1.0 + k));
  }
  float step(float x) {
    float y = b0 * (x + x1) + a1 * y1;
    x1 = x;
    y1 = y;
    return y;
  }
};

struct OnePoleHp {
  float b0, a1, x1 = 0, y1 = 0;
  explicit OnePoleHp(double fc) {
    double k = std::tan(PI * fc / RATE);
    b0 = float(1.0 / (1.0 + k));
    a1 = float((1.0 - k) / (1.0 + k));
  }
  float step(float x) {
    float y = b0 * (x - x1) + a1 * y1;
    x1 = x;
    y1 = y;
    return y;
  }
};

Wave a_weighted(const Wave& w) {
  OnePoleHp h[4] = {OnePoleHp(20.6), OnePoleHp(20.6), OnePoleHp(107.7), OnePoleHp(737.9)};
  OnePoleLp top(8000);
  // The chain's gain at 1 kHz, so that 1 kHz passes unchanged.
  const double t = std::tan(PI * 1000.0 / RATE), kt = std::tan(PI * 8000.0 / RATE);
  double g = kt / std::sqrt(t * t + kt * kt);
  // These cutoffs must match the high-passes above, or the division by g no longer brings 1 kHz
  // back to unity.
  for (double fc : {20.6, 20.6, 107.7, 737.9}) {
    double k = std::tan(PI * fc / RATE);
    g *= t / std::sqrt(t * t + k * k);
  }
  Wave out(w.size());
  for (size_t i = 0; i < w.size(); i++) {
    float x = w[i];
    for (OnePoleHp& f : h) x = f.step(x);
    out[i] = float(top.step(x) / g);
  }
  return out;
}

}  // namespace

double loudness_a(const Wave& w, bool mean) {
  Wave a = a_weighted(w);
  double best = 0;
  if (mean) {
    for (float v : a) best += double(v) * v;
    best /= double(std::max<size_t>(a.size(), 1));
  } else {
    const size_t win = size_t(frames(0.1)), hop = size_t(frames(0.01));
    std::vector<double> sq(a.size() + 1, 0.0);
    for (size_t i = 0; i < a.size(); i++) sq[i + 1] = sq[i] + double(a[i]) * a[i];
    // Running sums give each window's energy by one subtraction. The test for zero lets a wave
    // shorter than the window be measured once; it is still divided by the full window, so half a
    // window of sound reads about 3 dB lower than a sustained one.
    for (size_t at = 0; at == 0 || at + win <= a.size(); at += hop) {
      size_t end = std::min(at + win, a.size());
      best = std::max(best, (sq[end] - sq[at]) / double(win));
    }
  }
  // A full-scale sine has a mean square of 0.5 and reads 0 dB; the floor keeps silence at about
  // -117 dB instead of taking the log of zero.
  return 10 * std::log10(std::max(best, 1e-12) / 0.5);
}

void set_loudness(Wave& w, double target_db, bool mean, float ceiling) {
  // Up to the ceiling freely; past it at most 6 dB more, into a soft limiter, so that a dark
  // sound is thickened but never crushed into a square.
  double pushed = 1.0;
  for (int pass = 0; pass < 6; pass++) {
    // Measured anew on each pass because the limiter changes both loudness and peak. With g = 6
    // and room = 2 the push is capped at 2, the wave is scaled by 4 and limited, and the next pass
    // finds no push left and stops.
    double g = std::pow(10.0, (target_db - loudness_a(w, mean)) / 20), room = ceiling / std::max(peak(w), 1e-9f);
    if (g <= room) {
      scale(w, float(g));
      return;
    }
    double push = std::min(g / room, 2.0 / pushed);
    if (push <= 1.001) break;
    scale(w, float(room * push));
    pushed *= push;
    for (float& v : w) v = ceiling * std::tanh(v / ceiling);
  }
  // The tanh leaves the peak below the ceiling, so the last step lifts it back.
  normalize(w, ceiling);
}

std::vector<int16_t> to_pcm16(const Wave& w) {
  std::vector<int16_t> out(w.size());
  for (size_t i = 0; i < w.size(); i++) {
    long v = std::lround(double(w[i]) * 32767.0);
    // Without the clamp a sample of 1.01 would become 33095 and wrap to a negative value in the
    // cast.
    out[i] = int16_t(std::clamp(v, -32767L, 32767L));
  }
  return out;
}

std::vector<int8_t> to_pcm8(const Wave& w) {
  std::vector<int8_t> out(w.size());
  for (size_t i = 0; i < w.size(); i++) {
    long v = std::lround(double(w[i]) * 127.0);
    out[i] = int8_t(std::clamp(v, -127L, 127L));
  }
  return out;
}

}  // namespace audio
