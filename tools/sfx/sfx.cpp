// sfx.dat: every sound of the game, synthesized. Each entry is one recipe over the kit of
// tools/audio; a recipe gets its own seeded noise so that entries stay independent.
#include <cstdio>
#include <algorithm>

#include "audio/synth.h"
#include "gen/generate.h"
#include "sfx/sfx_table.h"

namespace gen {
namespace {

using namespace audio;

// --- weapons --------------------------------------------------------------------------

// A gun shot by calibre in mm: the muzzle crack, the blast body, the low thump and the
// echo all grow darker and longer with the calibre.
Wave gunshot(Rng& r, double mm, double length_scale = 1.0) {
  double s = std::clamp((mm - 7.0) / 43.0, 0.0, 1.0);  // 0 at 7 mm, 1 at 50 mm
  double dur = (0.07 + 0.55 * s) * length_scale;
  Wave w = noise_burst(r, std::min(dur, 0.04), 3500 - 1500 * s, 2000, 0.8, Pass::High, 0.0003, 0.003 + 0.004 * s);
  mix(w, noise_burst(r, dur, 7000 - 4500 * s, 900 - 500 * s, 0.9, Pass::Low, 0.0008, 0.012 + 0.09 * s),
      float(1.0 + 0.3 * s));
  mix(w, thump(dur, 190 - 120 * s, 55 - 20 * s, 0.05 + 0.1 * s, 0.018 + 0.08 * s), float(0.5 + 0.6 * s));
  mix(w, noise_burst(r, dur * 1.4, 900 - 500 * s, 300, 0.7, Pass::Low, 0.01, 0.03 + 0.18 * s, true),
      float(0.25 + 0.35 * s), frames(0.01));
  fade_out(w, std::min(0.02, dur * 0.3));
  saturate(w, 1.6f);
  return w;
}

// Big guns: a deep blast with a rolling echo.
Wave cannon(Rng& r, double size) {
  double dur = 0.9 + 1.4 * size;
  Wave w = noise_burst(r, 0.05, 3000, 1500, 0.8, Pass::High, 0.0003, 0.006);
  scale(w, float(1.0 - 0.5 * size));  // the bigger the gun, the more the boom outweighs the crack
  mix(w, noise_burst(r, dur, 3500 - 1500 * size, 200, 0.8, Pass::Low, 0.001, 0.08 + 0.15 * size), 1.4f);
  mix(w, thump(dur, 110 - 40 * size, 32, 0.3, 0.15 + 0.2 * size), 1.3f);
  mix(w, noise_burst(r, dur, 600, 120, 0.7, Pass::Low, 0.05, 0.25 + 0.4 * size, true), 0.7f, frames(0.04));
  mix(w, noise_burst(r, dur, 500, 150, 0.7, Pass::Low, 0.05, 0.3 + 0.4 * size, true), 0.35f, frames(0.22));
  fade_out(w, 0.15);
  saturate(w, 2.0f);
  return w;
}

// A rotary gun: short, tight shots, so the fast repeats blur into a buzz.
Wave rotary_shot(Rng& r, double mm, double dur) {
  double s = std::clamp((mm - 7.0) / 23.0, 0.0, 1.0);
  Wave w = noise_burst(r, dur, 6000 - 3000 * s, 1500 - 700 * s, 0.9, Pass::Low, 0.0005, 0.008 + 0.008 * s);
  mix(w, noise_burst(r, 0.015, 4000, 3000, 0.9, Pass::High, 0.0002, 0.002), 0.7f);
  mix(w, thump(dur, 220 - 80 * s, 90, 0.03, 0.012 + 0.01 * s), float(0.5 + 0.3 * s));
  fade_out(w, dur * 0.3);
  saturate(w, 1.5f);
  return w;
}

// A burst of several guns firing together (twin and quad mounts).
Wave salvo(Rng& r, double mm, int guns, double spread) {
  Wave w;
  for (int g = 0; g < guns; g++) mix(w, gunshot(r, mm), 1.0f / guns + 0.25f, frames(spread * g * r.range(0.8f, 1.2f)));
  return w;
}

// Rocket motor lighting and the exhaust roar trailing off as it leaves.
Wave rocket(Rng& r, double weight, double dur) {
  Wave w = noise_burst(r, 0.06, 2500, 800, 0.7, Pass::Low, 0.001, 0.02);  // the ignition pop
  mix(w, thump(0.2, 150 - 60 * weight, 60, 0.1, 0.05), float(0.6 + 0.4 * weight));
  Wave roar = noise_burst(r, dur, 1200 + 1500 * weight, 3500, 0.6, Pass::Band, 0.04, dur * 0.45);
  mix(roar, noise_burst(r, dur, 400 + 300 * weight, 900, 0.7, Pass::Low, 0.05, dur * 0.4, true), float(0.8 + weight));
  // A solid motor burns rough: the roar flutters at a few tens of hertz.
  Wave flutter = white(int(roar.size()), r);
  filter(flutter, 35, 0.7, Pass::Low);
  normalize(flutter, 1.0f);
  for (size_t i = 0; i < roar.size(); i++) roar[i] *= 1.0f + 0.6f * flutter[i];
  mix(w, roar, 1.2f, frames(0.015));
  fade_out(w, dur * 0.35);
  saturate(w, 1.4f);
  return w;
}

// A missile: a hard launch kick, then a hissing motor that fades into the distance.
Wave missile(Rng& r, double weight, double dur) {
  Wave w = noise_burst(r, 0.1, 4000, 1000, 0.8, Pass::Low, 0.0008, 0.03);
  mix(w, thump(0.3, 120 - 50 * weight, 45, 0.2, 0.07 + 0.05 * weight), float(0.7 + 0.5 * weight));
  // The hiss falls in pitch as the missile draws away.
  Wave hiss = noise_burst(r, dur, 5000 - 1200 * weight, 1500 - 500 * weight, 1.2, Pass::Band, 0.06, dur * 0.5);
  mix(hiss, noise_burst(r, dur, 700, 1500, 0.7, Pass::Low, 0.08, dur * 0.4, true), float(0.5 + weight));
  mix(w, hiss, 1.1f, frames(0.03));
  fade_out(w, dur * 0.4);
  saturate(w, 1.3f);
  return w;
}

// A pitched electric shot: a falling chirp with a noisy edge (lasers, bolts).
Wave zap(Rng& r, double f0, double f1, double dur, double buzz, double harmonics) {
  int n = frames(dur);
  Wave w(size_t(n), 0.0f);
  double ph = 0, ph2 = 0;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    double f = glide(f0, f1, t / dur);
    ph += 2 * PI * f / RATE;
    ph2 += 2 * PI * f * 1.503 / RATE;
    double v = std::sin(ph) + harmonics * std::sin(3 * ph) / 3 + 0.3 * std::sin(ph2);
    w[size_t(i)] = float(v * std::exp(-t / (dur * 0.35)) * (t < 0.002 ? t / 0.002 : 1));
  }
  mix(w, noise_burst(r, dur, 6000, 1500, 1.5, Pass::Band, 0.0005, dur * 0.2), float(buzz));
  fade_out(w, dur * 0.2);
  return w;
}

// --- blasts ---------------------------------------------------------------------------

// An explosion by size (0 small, 1 huge): crack, a body of roaring noise that darkens, a sub
// boom, rolling bursts and falling debris.
Wave explosion(Rng& r, double size, double debris = 0.5) {
  double dur = 0.8 + 2.4 * size;
  Wave w = noise_burst(r, 0.08, 2500, 800, 0.7, Pass::High, 0.0005, 0.006 + 0.006 * size);
  mix(w, noise_burst(r, dur, 3500 - 1000 * size, 120, 0.7, Pass::Low, 0.004, 0.12 + 0.5 * size), 1.5f);
  mix(w, noise_burst(r, dur, 800, 90, 0.8, Pass::Low, 0.01, 0.2 + 0.6 * size, true), 1.2f);
  mix(w, thump(dur, 90 - 30 * size, 28, 0.4, 0.15 + 0.35 * size, 0.004), float(0.9 + 0.6 * size));
  // Secondary rolls give the blast its uneven, billowing body.
  int rolls = 1 + int(size * 3);
  for (int k = 0; k < rolls; k++) {
    double at = r.range(0.08f, 0.25f) + k * 0.18 * (0.5 + size);
    mix(w, noise_burst(r, dur * 0.6, 1400, 150, 0.8, Pass::Low, 0.02, 0.1 + 0.2 * size, true), r.range(0.3f, 0.6f),
        frames(at));
  }
  if (debris > 0) {
    Wave bits = crackle(r, dur, 60 + 80 * size, 2500, 0.004, dur * 0.3);
    filter(bits, 5000, 0.7, Pass::Low);  // debris, not sparks
    mix(w, bits, float(debris * 0.35), frames(0.05));
  }
  Wave out(w.begin(), w.begin() + frames(dur));
  fade_out(out, dur * 0.3);
  saturate(out, 2.2f);
  return out;
}

// Flak: a sharp airburst crack with little body and a dry echo.
Wave airburst(Rng& r, double size) {
  double dur = 0.5 + 0.9 * size;
  Wave w = noise_burst(r, 0.1, 5000, 1500, 0.8, Pass::High, 0.0002, 0.008 + 0.01 * size);
  mix(w, noise_burst(r, dur, 3000, 250, 0.8, Pass::Low, 0.001, 0.05 + 0.15 * size), 1.3f);
  mix(w, thump(dur, 140 - 60 * size, 40, 0.2, 0.06 + 0.15 * size), float(0.8 + 0.4 * size));
  mix(w, noise_burst(r, dur, 700, 200, 0.7, Pass::Low, 0.03, 0.1 + 0.3 * size, true), 0.5f, frames(0.09 + 0.1 * size));
  fade_out(w, dur * 0.3);
  saturate(w, 2.0f);
  return w;
}

// Metal struck by a shell: a crack, ringing plates, a dull knock.
Wave metal_hit(Rng& r, double size) {
  double dur = 0.25 + 0.3 * size;
  Wave w = noise_burst(r, 0.05, 6000, 2500, 1.0, Pass::High, 0.0002, 0.004);
  mix(w, ring(r, dur, r.range(700, 1500) * (1.2 - 0.4 * size), 6, r.range(0.35f, 0.8f), 0.05 + 0.08 * size), 0.35f);
  mix(w, noise_burst(r, dur, 2500, 600, 1.2, Pass::Band, 0.0005, 0.02 + 0.02 * size), 0.9f);
  mix(w, thump(dur, 250 - 100 * size, 90, 0.05, 0.03 + 0.03 * size), 0.6f);
  fade_out(w, dur * 0.3);
  saturate(w, 1.4f);
  return w;
}

// Debris landing: a heavy thud with scattered clatter.
Wave debris(Rng& r, double size) {
  double dur = 0.5 + 0.5 * size;
  Wave w = thump(dur, 120 - 40 * size, 45, 0.1, 0.06 + 0.06 * size, 0.002);
  mix(w, noise_burst(r, dur, 1500, 200, 0.8, Pass::Low, 0.001, 0.04 + 0.05 * size), 1.1f);
  int bits = 3 + int(r.uni() * 4);
  for (int k = 0; k < bits; k++)
    mix(w, metal_hit(r, 0.0), r.range(0.08f, 0.25f), frames(r.range(0.04f, float(dur * 0.6))));
  mix(w, crackle(r, dur, 120, 1800, 0.003, dur * 0.3), 0.25f);
  Wave out(w.begin(), w.begin() + frames(dur));
  fade_out(out, dur * 0.3);
  saturate(out, 1.6f);
  return out;
}

// Water: the slap of the impact, a sheet of spray falling in pitch, water raining back, bubbles.
Wave splash(Rng& r, double size) {
  double dur = 0.6 + 1.0 * size;
  Wave w = thump(dur, 130 - 50 * size, 50, 0.1, 0.05 + 0.08 * size, 0.002);
  scale(w, float(0.6 + 0.6 * size));
  mix(w, noise_burst(r, 0.3, 3000, 800, 0.7, Pass::Low, 0.001, 0.03 + 0.04 * size), 1.2f);
  mix(w, noise_burst(r, dur, 1600, 600, 0.9, Pass::Band, 0.01, 0.08 + 0.18 * size), 1.0f);
  mix(w, noise_burst(r, dur * 0.8, 3500, 2500, 0.7, Pass::High, 0.08, 0.12 + 0.25 * size), 0.25f, frames(0.12));
  int bubbles = 6 + int(size * 14);
  for (int k = 0; k < bubbles; k++) {
    double f = r.range(300, 900) * (1.2 - 0.4 * size);
    mix(w, thump(0.05, f, f * 1.8, 0.04, 0.012), r.range(0.05f, 0.18f), frames(r.range(0.05f, float(dur * 0.7))));
  }
  fade_out(w, dur * 0.3);
  saturate(w, 1.3f);
  return w;
}

// Thunder: a near strike tears the air first; all of it rolls on in slow bursts.
Wave thunder(Rng& r, double near, double dur) {
  int n = frames(dur);
  Wave w(size_t(n), 0.0f);
  if (near > 0) {
    mix(w, crackle(r, 0.5, 900 * near, 3000, 0.003, 0.12), float(0.8 * near));
    mix(w, noise_burst(r, 0.6, 6000, 800, 0.7, Pass::Low, 0.002, 0.12), float(1.2 * near));
  }
  Wave body = brown(n, r);
  Svf f;
  float env = 0;
  // Rolling bursts at random times, each swelling and dying away.
  std::vector<std::pair<double, double>> rolls;
  int count = 6 + int(r.uni() * 5);
  for (int k = 0; k < count; k++) rolls.push_back({r.range(0.0f, float(dur * 0.6)) + (k == 0 ? 0.0 : 0.1), r.range(0.4f, 1.0f)});
  rolls[0].first = near > 0 ? 0.05 : 0.2;
  rolls[0].second = 1.0;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    if ((i & 15) == 0) f.set(glide(900 - 500 * (1 - near), 110, t / dur), 0.8);
    double a = 0;
    for (auto& [at, amp] : rolls) {
      double d = t - at;
      if (d > 0) a += amp * (1 - std::exp(-d / 0.15)) * std::exp(-d / (0.35 + 0.3 * amp));
    }
    env = float(a);
    w[size_t(i)] += f.lp(body[size_t(i)]) * 4.0f * env * float(std::exp(-t / (dur * 0.6)));
  }
  normalize(w, 1.0f);
  mix(w, thump(dur, 45, 28, dur, dur * 0.3, 0.05), 0.4f, frames(0.05));
  fade_out(w, dur * 0.4);
  saturate(w, 1.8f);
  return w;
}

// --- craft and machines ---------------------------------------------------------------

// Jet roar loop: dark rumble, a tearing mid band and a little hiss, with a slow flutter.
Wave afterburner_loop(Rng& r) {
  int len = frames(2.0), fade = frames(0.25);
  int n = len + fade;
  Wave b = brown(n, r), p = pink(n, r), wn = white(n, r);
  normalize(b, 1.0f);
  normalize(p, 1.0f);
  Svf f1, f2, f3;
  f1.set(450, 0.7);
  f2.set(1300, 0.9);
  f3.set(4500, 0.7);
  Wave w(size_t(n), 0.0f);
  double ph = 0;
  for (int i = 0; i < n; i++) {
    ph += 2 * PI * 7.0 / RATE;
    float flutter = float(1.0 + 0.12 * std::sin(ph) + 0.06 * std::sin(ph * 2.7));
    w[size_t(i)] = (f1.lp(b[size_t(i)]) * 1.2f + f2.bp(p[size_t(i)]) * 0.9f + f3.hp(wn[size_t(i)]) * 0.08f) * flutter;
  }
  normalize(w, 1.0f);
  saturate(w, 1.5f);
  Wave out = make_loop(w, len, fade);
  normalize(out, 0.85f);
  return out;
}

// Helicopter rotor loop: blade slaps on an exact period, turbine whine and engine noise.
Wave rotor_loop(Rng& r, double blade_hz, double whine_hz, double weight) {
  int period = int(RATE / blade_hz + 0.5);
  int count = int(2.0 * RATE / period);
  int len = period * count, fade = frames(0.2);
  int n = len + fade;
  Wave w(size_t(n), 0.0f);
  for (int k = 0; k * period < n; k++) {
    Wave slap = noise_burst(r, 0.05, 900 - 300 * weight, 250, 1.1, Pass::Band, 0.002, 0.010 + 0.006 * weight);
    mix(slap, thump(0.05, 90 - 25 * weight, 60, 0.03, 0.014), 0.8f);
    mix(w, slap, k % 2 ? 0.85f : 1.0f, k * period);
  }
  w.resize(size_t(n));
  // Whine tuned to a whole number of cycles per loop.
  double f = std::round(whine_hz * len / RATE) * RATE / len;
  Wave eng = brown(n, r);
  normalize(eng, 1.0f);
  Svf lp;
  lp.set(350, 0.7);
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    w[size_t(i)] += float(0.05 * std::sin(2 * PI * f * t) + 0.25 * lp.lp(eng[size_t(i)]));
  }
  Wave out = make_loop(w, len, fade, false);
  normalize(out, 0.85f);
  return out;
}

// Rain loop: a bed of hiss and countless tiny drop ticks.
Wave rain_loop(Rng& r) {
  int len = frames(4.0), fade = frames(0.4);
  int n = len + fade;
  Wave w = white(n, r);
  filter(w, 1200, 0.7, Pass::High);
  filter(w, 7000, 0.7, Pass::Low);
  scale(w, 0.35f);
  Wave b = brown(n, r);
  normalize(b, 1.0f);
  filter(b, 500, 0.7, Pass::Low);
  mix(w, b, 0.3f);
  for (int k = 0; k < 900; k++) {
    double f = r.range(1800, 6000);
    Wave drop = noise_burst(r, 0.012, f, f * 0.8, 4.0, Pass::Band, 0.0003, 0.002);
    mix(w, drop, r.range(0.1f, 0.5f), int(r.uni() * float(n - 300)));
  }
  w.resize(size_t(n));
  Wave out = make_loop(w, len, fade);
  // The game plays the rain quietly (a volume of 32), so the loop itself is full.
  normalize(out, 0.9f);
  return out;
}

// --- interface and cockpit ------------------------------------------------------------

Wave tone(double f0, double f1, double dur, double tau, double square = 0.0) {
  int n = frames(dur);
  Wave w(size_t(n), 0.0f);
  double ph = 0;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    ph += 2 * PI * glide(f0, f1, t / dur) / RATE;
    double v = std::sin(ph) + square * (std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5);
    w[size_t(i)] = float(v * std::exp(-t / tau) * (t < 0.002 ? t / 0.002 : 1));
  }
  fade_out(w, std::min(0.01, dur * 0.2));
  return w;
}

Wave click(Rng& r, double f, double dur) {
  Wave w = tone(f, f * 0.9, dur, dur * 0.25);
  mix(w, noise_burst(r, 0.01, 8000, 4000, 0.8, Pass::High, 0.0001, 0.0015), 0.5f);
  return w;
}

// Beeps of a warning: `beeps` tones with gaps.
Wave beeps(int beeps, double f, double on, double off, double square) {
  Wave w;
  for (int k = 0; k < beeps; k++) {
    Wave b = tone(f, f, on, 10.0, square);
    fade_in(b, 0.004);
    fade_out(b, 0.01);
    mix(w, b, 1.0f, frames(k * (on + off)));
  }
  return w;
}

// Missile warning: a fast two-tone warble.
Wave warble(double f_lo, double f_hi, double dur, double rate_hz) {
  int n = frames(dur);
  Wave w(size_t(n), 0.0f);
  double ph = 0;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    // A rounded square between the two pitches: no corners to click on.
    double sw = std::tanh(5.0 * std::sin(2 * PI * rate_hz * t)) / std::tanh(5.0);
    ph += 2 * PI * ((f_lo + f_hi) / 2 + (f_hi - f_lo) / 2 * sw) / RATE;
    w[size_t(i)] = float(std::sin(ph) + 0.25 * std::sin(3 * ph));
  }
  fade_in(w, 0.005);
  fade_out(w, 0.03);
  return w;
}

Wave mechanical(Rng& r, int clicks, double gap, double f) {
  Wave w;
  for (int k = 0; k < clicks; k++) {
    Wave c = noise_burst(r, 0.04, f, f * 0.7, 2.0, Pass::Band, 0.0002, 0.006);
    mix(c, thump(0.04, 300, 150, 0.02, 0.008), 0.4f);
    mix(w, c, 1.0f, frames(k * gap));
  }
  return w;
}

Wave whoosh(Rng& r, double f0, double f1, double dur, double peak_at) {
  int n = frames(dur);
  Wave src = white(n, r);
  Wave w(size_t(n), 0.0f);
  Svf f;
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE / dur;
    if ((i & 15) == 0) f.set(glide(f0, f1, t), 1.6);
    double env = t < peak_at ? std::pow(t / peak_at, 2.0) : std::exp(-(t - peak_at) * 5.0 / (1 - peak_at + 1e-6));
    w[size_t(i)] = float(f.bp(src[size_t(i)]) * env);
  }
  fade_out(w, dur * 0.1);
  return w;
}

Wave finish(Wave w, float target) {
  remove_dc(w);
  fade_in(w, 0.0015);  // short enough to keep the attack, long enough not to click
  fade_out(w, 0.004);
  normalize(w, target);
  return w;
}

// One recipe per entry; loops make their own level.
Wave recipe(int i, Rng& r) {
  switch (i) {
    case 0: {  // afterburner lights: a whoomp that opens up
      Wave w = whoosh(r, 200, 1800, 0.8, 0.15);
      mix(w, thump(0.5, 70, 40, 0.3, 0.12, 0.02), 0.7f);
      mix(w, noise_burst(r, 0.8, 300, 900, 0.7, Pass::Low, 0.05, 0.3, true), 0.9f);
      return finish(w, 0.9f);
    }
    case 1: {  // afterburner dies: the roar falls and darkens
      Wave w = noise_burst(r, 0.8, 1500, 150, 0.7, Pass::Low, 0.005, 0.22, true);
      mix(w, whoosh(r, 2000, 300, 0.6, 0.05), 0.6f);
      return finish(w, 0.85f);
    }
    case 2: return afterburner_loop(r);
    case 3: return finish(missile(r, 0.5, 1.4), 0.9f);                                // HARM, Sparrow
    case 4: return finish(click(r, 2600, 0.05), 0.6f);                               // push button (id)
    case 5: return finish(click(r, 1900, 0.06), 0.6f);                               // push button
    case 6: {                                                                        // check box: snap
      Wave w = click(r, 3200, 0.03);
      mix(w, click(r, 2400, 0.04), 0.8f, frames(0.035));
      return finish(w, 0.55f);
    }
    case 7: {  // list opens: two rising blips
      Wave w = tone(900, 1100, 0.05, 0.03);
      mix(w, tone(1350, 1600, 0.07, 0.04), 1.0f, frames(0.045));
      return finish(w, 0.5f);
    }
    case 8: {  // entry picked
      Wave w = tone(1500, 1500, 0.06, 0.02, 0.3);
      mix(w, click(r, 2200, 0.03), 0.5f);
      return finish(w, 0.5f);
    }
    case 9: {  // cancelled: two falling blips
      Wave w = tone(1300, 1100, 0.05, 0.03);
      mix(w, tone(900, 700, 0.08, 0.04), 1.0f, frames(0.05));
      return finish(w, 0.5f);
    }
    case 10: {  // chaff: a pop and a rustling cloud of foil
      Wave w = noise_burst(r, 0.08, 3000, 1000, 0.8, Pass::Low, 0.0005, 0.015);
      mix(w, thump(0.1, 200, 100, 0.05, 0.02), 0.5f);
      mix(w, crackle(r, 0.9, 1500, 6000, 0.002, 0.3), 0.5f, frames(0.02));
      mix(w, noise_burst(r, 0.9, 7000, 4000, 0.8, Pass::High, 0.05, 0.25), 0.25f, frames(0.02));
      return finish(w, 0.85f);
    }
    case 11: {  // the new screen lands: soft swoosh into a low chime
      Wave w = whoosh(r, 800, 3000, 0.3, 0.7);
      Wave c = tone(523.25, 523.25, 0.5, 0.15);
      mix(c, tone(784, 784, 0.5, 0.12), 0.5f);
      mix(w, c, 0.6f, frames(0.2));
      mix(w, thump(0.2, 120, 70, 0.1, 0.05), 0.4f, frames(0.2));
      return finish(w, 0.7f);
    }
    case 12: {  // two aircraft collide: a crunch of metal
      Wave w = metal_hit(r, 1.0);
      mix(w, metal_hit(r, 0.7), 0.7f, frames(0.04));
      mix(w, thump(0.6, 90, 40, 0.2, 0.12), 1.0f);
      mix(w, noise_burst(r, 0.7, 2000, 300, 0.8, Pass::Low, 0.002, 0.15), 0.8f);
      mix(w, crackle(r, 0.7, 300, 3000, 0.003, 0.2), 0.4f, frames(0.03));
      saturate(w, 1.8f);
      return finish(w, 0.9f);
    }
    case 13: return finish(missile(r, 0.8, 1.3), 0.9f);  // concussion missile
    case 14: {                                           // a dud: a clank and nothing
      Wave w = metal_hit(r, 0.3);
      mix(w, thump(0.3, 140, 80, 0.05, 0.05), 0.8f);
      mix(w, ring(r, 0.4, 600, 4, 0.7, 0.12), 0.15f, frames(0.01));
      return finish(w, 0.8f);
    }
    case 15: return finish(explosion(r, 0.9, 0.6), 0.92f);
    case 16: return finish(explosion(r, 1.0, 0.4), 0.92f);
    case 17: return finish(airburst(r, 0.2), 0.9f);  // 25 mm flak burst
    case 18: return finish(airburst(r, 0.8), 0.9f);  // 85 mm flak burst
    case 19: {                                       // a large craft breaks apart
      Wave w = explosion(r, 1.0, 1.0);
      Wave groan = tone(180, 70, 1.6, 0.7, 0.6);
      filter(groan, 900, 1.0, Pass::Low);
      mix(w, groan, 0.25f, frames(0.3));
      for (int k = 0; k < 5; k++) mix(w, metal_hit(r, 0.8), 0.3f, frames(0.4 + 0.3 * k * r.range(0.7f, 1.3f)));
      return finish(w, 0.92f);
    }
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:
      // Ten blasts picked at random in a match: each a little different in size and debris.
      return finish(explosion(r, 0.3 + 0.04 * (i - 20) * (i % 2 ? 1.0 : 0.6), 0.3 + 0.05 * (i % 5)), 0.9f);
    case 30: case 31: case 32: case 33: return finish(debris(r, 0.2 + 0.25 * (i - 30)), 0.85f);
    case 34: case 38: case 73: return finish(click(r, 1400, 0.05), 0.3f);  // unused entries: a faint tick
    // Firing sounds shared out by the weapon media table (free_sample_roles), by calibre and kind.
    case 35: return finish(gunshot(r, 12.7), 0.85f);                  // 12 mm machine gun
    case 36: return finish(gunshot(r, 15), 0.85f);                    // 15 mm heavy machine gun
    case 37: return finish(gunshot(r, 20), 0.88f);                    // 20 mm cannon
    case 39: return finish(gunshot(r, 25, 1.2), 0.88f);               // 25 mm flak
    case 40: return finish(gunshot(r, 37), 0.9f);                     // 37 mm gun and flak
    case 41: return finish(gunshot(r, 20, 1.3), 0.88f);               // ship's 20 mm cannon
    case 42: return finish(gunshot(r, 30), 0.9f);                     // 30 mm cannon
    case 43: return finish(cannon(r, 1.0), 0.92f);                    // 15 cm ship gun
    case 44: {                                                        // airbrake: hydraulics and air
      Wave w = tone(220, 330, 0.5, 0.3, 0.8);
      filter(w, 1200, 0.8, Pass::Low);
      scale(w, 0.3f);
      mix(w, whoosh(r, 500, 2500, 0.7, 0.35), 1.0f);
      mix(w, mechanical(r, 1, 0, 1800), 0.5f);
      return finish(w, 0.8f);
    }
    case 45: {  // flare: a pop and a hot fizz
      Wave w = noise_burst(r, 0.06, 3000, 1000, 0.8, Pass::Low, 0.0005, 0.012);
      mix(w, thump(0.1, 250, 120, 0.05, 0.02), 0.6f);
      mix(w, noise_burst(r, 1.0, 3500, 2500, 1.5, Pass::Band, 0.02, 0.4), 0.6f, frames(0.03));
      mix(w, crackle(r, 1.0, 400, 4500, 0.002, 0.4), 0.3f, frames(0.03));
      return finish(w, 0.85f);
    }
    case 46: return finish(gunshot(r, 50), 0.9f);                // 50 mm cannon
    case 47: return finish(rotary_shot(r, 12.7, 0.055), 0.82f);  // 12 mm rotary gun
    case 48: return finish(rotary_shot(r, 20, 0.065), 0.85f);    // 20 mm rotary gun
    case 49: return finish(rotary_shot(r, 7.6, 0.045), 0.8f);  // 7 mm rotary gun
    case 50: {                                                 // helicopter skids touch down
      Wave w = thump(0.35, 110, 60, 0.1, 0.06, 0.003);
      mix(w, noise_burst(r, 0.3, 1200, 300, 0.8, Pass::Low, 0.002, 0.05), 0.8f);
      mix(w, metal_hit(r, 0.1), 0.25f, frames(0.01));
      mix(w, mechanical(r, 2, 0.07, 900), 0.3f, frames(0.05));
      return finish(w, 0.85f);
    }
    case 51: return finish(rotary_shot(r, 30, 0.08), 0.85f);  // 30 mm rotary gun
    case 52: return finish(gunshot(r, 20, 1.1), 0.88f);       // 20 mm ship cannon
    case 53: return finish(salvo(r, 27, 2, 0.03), 0.88f);  // 23 to 30 mm revolver cannon: a fast double beat
    case 54: return finish(gunshot(r, 57, 1.25), 0.9f);    // 57 mm flak gun
    case 55: return finish(cannon(r, 0.4), 0.9f);          // 85 mm flak gun
    case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 63:
      return finish(metal_hit(r, 0.15 * (i - 56) / 1.05), 0.8f);  // shells striking
    case 64: {                                                       // ion cannon: a heavy electric thump
      Wave w = zap(r, 900, 120, 0.5, 0.6, 0.9);
      mix(w, thump(0.4, 160, 50, 0.2, 0.1), 0.6f);
      mix(w, crackle(r, 0.4, 800, 5000, 0.002, 0.15), 0.3f);
      return finish(w, 0.85f);
    }
    case 65: {  // wheels touch the strip: a squeal and the weight settling
      Wave w = tone(1250, 1150, 0.25, 0.12);
      mix(w, noise_burst(r, 0.25, 2500, 1500, 3.0, Pass::Band, 0.005, 0.1), 0.8f);
      Wave second = w;
      mix(w, second, 0.6f, frames(0.18));
      mix(w, thump(0.4, 100, 55, 0.1, 0.08, 0.003), 0.8f, frames(0.02));
      return finish(w, 0.8f);
    }
    case 66: return finish(gunshot(r, 40, 1.3), 0.9f);  // 40 mm ship cannon
    case 67: {                                          // light rocket salvo: a ripple of launches
      Wave w;
      for (int k = 0; k < 4; k++) mix(w, rocket(r, 0.1, 0.7), 0.45f, frames(0.07 * k * r.range(0.8f, 1.2f)));
      return finish(w, 0.88f);
    }
    case 68: {  // proton torpedo: a deep pulse rushing off
      Wave w = zap(r, 300, 90, 0.7, 0.2, 0.8);
      mix(w, whoosh(r, 600, 3000, 0.7, 0.1), 0.6f);
      return finish(w, 0.85f);
    }
    case 69: return finish(rocket(r, 0.9, 1.2), 0.9f);                 // heavy rocket
    case 70: return finish(zap(r, 2600, 500, 0.22, 0.3, 0.3), 0.75f);  // laser of the first science-fiction side
    case 71: return finish(beeps(3, 880, 0.12, 0.08, 0.5), 0.45f);  // low fuel
    case 72: return finish(zap(r, 1700, 850, 0.26, 0.55, 0.9), 0.75f);  // laser of the second side: buzzier
    case 74: return finish(gunshot(r, 7.7), 0.8f);                 // 7 mm machine gun
    case 75: return finish(tone(1200, 300, 0.45, 0.25, 0.4), 0.65f);  // lock lost
    case 76: return finish(warble(1150, 1500, 0.9, 12), 0.45f);       // missile warning, player 1
    case 77: return finish(warble(950, 1250, 0.9, 9), 0.45f);         // missile warning, player 2
    case 78: return finish(mechanical(r, 2, 0.05, 2400), 0.6f);       // empty slot: a dry clack
    case 79: return finish(missile(r, 1.0, 1.7), 0.9f);               // Harpoon
    case 80: {                                                        // intro zoom: a rising rush
      Wave w = whoosh(r, 150, 4000, 1.3, 0.75);
      Wave t = tone(110, 440, 1.3, 1.2, 0.5);
      fade_in(t, 0.9);
      mix(w, t, 0.25f);
      return finish(w, 0.85f);
    }
    case 81: return finish(zap(r, 1400, 180, 0.4, 0.5, 0.6), 0.8f);   // turbolaser
    case 82: {                                                         // railgun: a whine, then the crack
      Wave w = tone(800, 4000, 0.12, 1.0);
      scale(w, 0.3f);
      Wave crack = noise_burst(r, 0.5, 8000, 1500, 0.8, Pass::High, 0.0002, 0.03);
      mix(crack, zap(r, 3000, 200, 0.5, 0.5, 0.5), 0.6f);
      mix(crack, thump(0.4, 140, 50, 0.2, 0.08), 0.6f);
      mix(w, crack, 1.0f, frames(0.11));
      return finish(w, 0.85f);
    }
    case 83: return rain_loop(r);
    case 84: {  // bomb released: the shackles let go
      Wave w = mechanical(r, 1, 0, 900);
      mix(w, thump(0.2, 110, 60, 0.05, 0.04), 0.7f);
      mix(w, whoosh(r, 400, 1500, 0.35, 0.2), 0.3f, frames(0.03));
      return finish(w, 0.8f);
    }
    case 85: {  // rearmed: loading clicks and a confirming chime
      Wave w = mechanical(r, 4, 0.09, 1500);
      Wave c = tone(880, 880, 0.35, 0.12);
      mix(c, tone(1318.5, 1318.5, 0.35, 0.12), 0.7f, frames(0.08));
      mix(w, c, 0.6f, frames(0.38));
      return finish(w, 0.75f);
    }
    case 86: return finish(rocket(r, 0.5, 0.9), 0.9f);       // 12 cm rocket
    case 87: return rotor_loop(r, 19.0, 2100, 0.3);          // light helicopter rotor
    case 88: return rotor_loop(r, 14.0, 1500, 1.0);          // heavy helicopter rotor
    case 89: return finish(missile(r, 1.0, 2.0), 0.92f);     // Patriot
    case 90: {                                               // shield takes a hit: an electric ring
      Wave w = zap(r, 1800, 900, 0.35, 0.7, 0.5);
      mix(w, ring(r, 0.35, 1600, 5, 0.4, 0.08), 0.3f);
      return finish(w, 0.8f);
    }
    case 91: return finish(missile(r, 0.2, 1.1), 0.88f);  // Sidewinder
    case 92: return finish(splash(r, 1.0), 0.9f);
    case 93: return finish(splash(r, 0.2), 0.85f);
    case 94: return finish(thunder(r, 1.0, 4.0), 0.92f);
    case 95: return finish(thunder(r, 0.5, 4.5), 0.92f);
    case 96: return finish(thunder(r, 0.0, 5.0), 0.92f);
  }
  return finish(click(r, 1000, 0.05), 0.3f);
}

}  // namespace

Sample make_sfx_sample(int index) {
  Rng rng(uint32_t(index) + 1000);
  Sample s;
  s.rate = RATE;
  s.data = to_pcm16(recipe(index, rng));
  return s;
}

bool make_sfx(const Context&, DataFile& sfx) {
  for (int i = 0; i < SFX_COUNT; i++) {
    char name[48];
    std::snprintf(name, sizeof name, "SFX_%02d_%s", i, sfx_names[i]);
    sfx.push_back(sample_object(name, make_sfx_sample(i)));
  }
  return true;
}

}  // namespace gen
