// Measures of a sound as a listener would take them, written for the tests on their own (an
// FFT, the A-weighting curve of the standard, sixth-octave bands), so that they do not share
// the generator's filters.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace measure {

constexpr double kPi = 3.14159265358979323846;

inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; i++) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> wl = std::polar(1.0, -2 * kPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; k++, w *= wl) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power gain of the A-weighting curve at f (1 at 1 kHz).
inline double a_weight(double f) {
  const double f2 = f * f;
  const double ra = 12194.0 * 12194.0 * f2 * f2 /
                    ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
  const double db = 20 * std::log10(ra) + 2.0;
  return std::pow(10.0, db / 10);
}

// Power spectra of Hann-windowed frames of n samples, stepped by hop; each frame's bins scaled
// so that their sum is the frame's mean square.
inline std::vector<std::vector<double>> frames_power(const std::vector<double>& v, size_t n, size_t hop) {
  std::vector<double> win(n);
  double wsum = 0;
  for (size_t i = 0; i < n; i++) {
    win[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n));
    wsum += win[i] * win[i];
  }
  // Frames begin half a frame before the sound, so its first instant is weighed in full too.
  std::vector<std::vector<double>> out;
  for (long at = -long(n / 2); at < long(v.size()); at += long(hop)) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; i++) {
      long k = at + long(i);
      a[i] = k >= 0 && k < long(v.size()) ? v[size_t(k)] * win[i] : 0.0;
    }
    fft(a);
    std::vector<double> p(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; k++) p[k] = std::norm(a[k]) * (k == 0 || k == n / 2 ? 1 : 2) / (double(n) * wsum);
    out.push_back(std::move(p));
  }
  return out;
}

// The spectrum of seg samples from at (zero outside the sound), zero-padded to n for the FFT.
inline std::vector<std::complex<double>> tenth_spectrum(const std::vector<double>& v, long at, size_t seg, size_t n) {
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < seg; i++) {
    long k = at + long(i);
    a[i] = k >= 0 && k < long(v.size()) ? v[size_t(k)] : 0.0;
  }
  fft(a);
  return a;
}

// A-weighted mean square of each tenth of a second (rectangular, zero-padded for the FFT),
// stepped by a fiftieth, from the first instant that touches the sound to the last.
inline std::vector<double> a_weighted_tenths(const std::vector<double>& v, int rate) {
  const size_t seg = size_t(rate / 10), n = 4096, hop = seg / 5;
  std::vector<double> weight(n / 2 + 1);
  for (size_t k = 1; k <= n / 2; k++) weight[k] = a_weight(double(k) * rate / double(n));
  std::vector<double> out;
  for (long at = -long(seg) + long(hop); at < long(v.size()); at += long(hop)) {
    const std::vector<std::complex<double>> a = tenth_spectrum(v, at, seg, n);
    double s = 0;
    for (size_t k = 1; k <= n / 2; k++) s += std::norm(a[k]) * (k == n / 2 ? 1 : 2) * weight[k];
    out.push_back(s / (double(n) * double(seg)));
  }
  return out;
}

// Loudness of a one-shot as heard at a play volume (0-255 of the sample player; more is taken
// as 255): the loudest A-weighted tenth of a second, in dB of a full-scale sine.
inline double loudness_db(const std::vector<double>& v, int rate, int volume) {
  double best = 1e-12;
  for (double p : a_weighted_tenths(v, rate)) best = std::max(best, p);
  return 10 * std::log10(best / 0.5) + 20 * std::log10(std::min(volume, 255) / 255.0);
}

// The same over the whole length: for sounds that go on (loops).
inline double mean_loudness_db(const std::vector<double>& v, int rate, int volume) {
  const size_t n = 4096;
  double s = 0;
  for (size_t at = 0; at + n <= v.size(); at += n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; i++) a[i] = v[at + i];
    fft(a);
    for (size_t k = 1; k <= n / 2; k++) s += std::norm(a[k]) * (k == n / 2 ? 1 : 2) * a_weight(double(k) * rate / double(n)) / double(n);
  }
  s /= double(v.size() / n * n);
  return 10 * std::log10(s / 0.5) + 20 * std::log10(std::min(volume, 255) / 255.0);
}

// Energy of the whole sound in sixth-octave bands from 63 Hz to 10 kHz.
inline std::vector<double> sixth_octaves(const std::vector<double>& v, int rate) {
  const size_t n = 8192;
  std::vector<double> bins(n / 2 + 1, 0.0);
  for (const std::vector<double>& p : frames_power(v, n, n / 2))
    for (size_t k = 0; k < p.size(); k++) bins[k] += p[k];
  std::vector<double> bands;
  for (int b = -24; b <= 20; b++) {
    double lo = 1000 * std::pow(2.0, (b - 0.5) / 6), hi = 1000 * std::pow(2.0, (b + 0.5) / 6);
    double e = 0;
    for (size_t k = 0; k < bins.size(); k++) {
      double f = double(k) * rate / double(n);
      if (f >= lo && f < hi) e += bins[k];
    }
    bands.push_back(e);
  }
  return bands;
}

// How far apart two spectra are in shape: the band levels relative to each sound's total,
// floored 50 dB down, compared as an RMS of the differences in dB.
inline double spectrum_distance_db(const std::vector<double>& a, const std::vector<double>& b) {
  auto levels = [](const std::vector<double>& e) {
    double total = 0;
    for (double x : e) total += x;
    std::vector<double> l;
    for (double x : e) l.push_back(std::max(10 * std::log10(x / total + 1e-30), -50.0));
    return l;
  };
  std::vector<double> la = levels(a), lb = levels(b);
  double s = 0;
  for (size_t i = 0; i < la.size(); i++) s += (la[i] - lb[i]) * (la[i] - lb[i]);
  return std::sqrt(s / double(la.size()));
}

// Share of the energy between two frequencies.
inline double band_share(const std::vector<double>& v, int rate, double lo, double hi) {
  const size_t n = 4096;
  double in = 0, all = 0;
  for (const std::vector<double>& p : frames_power(v, n, n / 2))
    for (size_t k = 1; k < p.size(); k++) {
      double f = double(k) * rate / double(n);
      all += p[k];
      if (f >= lo && f < hi) in += p[k];
    }
  return all > 0 ? in / all : 0;
}

// Pearson correlation of two channels.
inline double correlation(const std::vector<double>& l, const std::vector<double>& r) {
  double ml = 0, mr = 0;
  for (size_t i = 0; i < l.size(); i++) ml += l[i], mr += r[i];
  ml /= double(l.size());
  mr /= double(r.size());
  double slr = 0, sll = 0, srr = 0;
  for (size_t i = 0; i < l.size(); i++) {
    slr += (l[i] - ml) * (r[i] - mr);
    sll += (l[i] - ml) * (l[i] - ml);
    srr += (r[i] - mr) * (r[i] - mr);
  }
  return slr / std::sqrt(sll * srr);
}

// Energy of each tenth of a second (rectangular, zero-padded for the FFT) in the sixth-octave
// bands of sixth_octaves, frames stepped by hop samples from the first that touches the sound.
inline std::vector<std::vector<double>> tenths_in_bands(const std::vector<double>& v, int rate, size_t hop) {
  const size_t seg = size_t(rate / 10), n = 4096;
  std::vector<std::vector<double>> out;
  for (long at = -long(seg) + long(hop); at < long(v.size()); at += long(hop)) {
    const std::vector<std::complex<double>> a = tenth_spectrum(v, at, seg, n);
    std::vector<double> bands(45, 0.0);
    for (size_t k = 1; k <= n / 2; k++) {
      double f = double(k) * rate / double(n);
      long b = std::lround(6 * std::log2(f / 1000)) + 24;
      if (b >= 0 && b < 45) bands[size_t(b)] += std::norm(a[k]) * (k == n / 2 ? 1 : 2) / (double(n) * double(seg));
    }
    out.push_back(std::move(bands));
  }
  return out;
}

// Share of a sound's energy that stands in narrow peaks (tones) above its noise: in a long-term
// spectrum, what every bin holds beyond four times the median of its neighbours (a sixth of an
// octave around it, at least 17 bins). With `a_weighted` each bin counts as the ear weighs it.
inline double tonal_share(const std::vector<double>& v, int rate, bool a_weighted) {
  const size_t n = 8192;
  std::vector<double> p(n / 2 + 1, 0.0);
  for (const std::vector<double>& f : frames_power(v, n, n / 2))
    for (size_t k = 0; k < p.size(); k++) p[k] += f[k];
  double all = 0, tonal = 0;
  for (size_t k = 1; k < p.size(); k++) {
    size_t lo = std::max<size_t>(1, size_t(double(k) / 1.06)), hi = std::min(p.size() - 1, size_t(double(k) * 1.06) + 1);
    if (hi - lo < 16) lo = k > 8 ? k - 8 : 1, hi = std::min(p.size() - 1, lo + 16);
    std::vector<double> near(p.begin() + long(lo), p.begin() + long(hi) + 1);
    std::nth_element(near.begin(), near.begin() + long(near.size() / 2), near.end());
    const double floor = near[near.size() / 2];
    const double w = a_weighted ? a_weight(double(k) * rate / double(n)) : 1.0;
    all += p[k] * w;
    if (p[k] > 4 * floor) tonal += (p[k] - floor) * w;
  }
  return all > 0 ? tonal / all : 0;
}

}  // namespace measure
