// sfx.dat: every sound of the game, synthesized. Each entry is one recipe over the kit of
// tools/audio; a recipe gets its own seeded noise so that entries stay independent. The firing
// sounds are made from what the weapon media table says each entry is for, and every sound is
// set to the loudness of its role at the volume the game plays it.
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "audio/synth.h"
#include "catalogue/weapon_media.h"
#include "gen/generate.h"
#include "sfx/sfx_table.h"

namespace gen {
namespace {

using namespace audio;

// --- small pieces -----------------------------------------------------------------------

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

// The crack and crackle that keep a low sound audible on small speakers: a band of 1-4 kHz.
Wave crack_layer(Rng& r, double dur, double density, double crack) {
  Wave w = noise_burst(r, std::min(dur, 0.3), 3500, 1500, 0.9, Pass::Band, 0.0004, 0.02);
  scale(w, float(crack));
  Wave c = crackle(r, dur, density, 2200, 0.004, dur * 0.35);
  filter(c, 1000, 0.7, Pass::High);
  filter(c, 4500, 0.7, Pass::Low);
  mix(w, c, 0.6f);
  return w;
}

// --- guns -------------------------------------------------------------------------------

// A machine gun: a thin crack, a short blast and the bolt's action clacking behind it.
Wave machine_gun(Rng& r, double mm) {
  double s = std::clamp((mm - 7.0) / 10.0, 0.0, 1.0);  // 0 at 7 mm, near 1 at 15 mm
  double dur = 0.08 + 0.07 * s;
  Wave w = noise_burst(r, 0.03, 5500 - 1500 * s, 2500, 0.8, Pass::High, 0.0002, 0.003 + 0.002 * s);
  mix(w, noise_burst(r, dur, 2400 - 700 * s, 1100 - 300 * s, 0.9, Pass::Band, 0.0004, 0.010 + 0.010 * s), 1.1f);
  mix(w, thump(dur, 260 - 90 * s, 140 - 40 * s, 0.04, 0.010 + 0.012 * s), float(0.25 + 0.45 * s));
  // The bolt slams home and the next round feeds.
  mix(w, noise_burst(r, 0.02, 3200 - 600 * s, 2600, 3.0, Pass::Band, 0.0002, 0.003), 0.45f, frames(0.028 + 0.01 * s));
  mix(w, noise_burst(r, 0.02, 4200, 3600, 3.5, Pass::Band, 0.0002, 0.0025), 0.25f, frames(0.05 + 0.012 * s));
  if (s < 0.5) filter(w, 350, 0.7, Pass::High);  // rifle calibre: no weight behind it
  fade_out(w, 0.015);
  saturate(w, 1.5f);
  return w;
}

// A rotary gun: short, tight shots, so the fast repeats blur into a buzz.
Wave rotary_gun(Rng& r, double mm) {
  double s = std::clamp((mm - 7.0) / 23.0, 0.0, 1.0);
  double dur = 0.045 + 0.04 * s;
  Wave w = noise_burst(r, dur, 6000 - 3000 * s, 1500 - 700 * s, 0.9, Pass::Low, 0.0005, 0.008 + 0.008 * s);
  mix(w, noise_burst(r, 0.015, 4000, 3000, 0.9, Pass::High, 0.0002, 0.002), 0.7f);
  mix(w, thump(dur, 220 - 80 * s, 90, 0.03, 0.012 + 0.01 * s), float(0.5 + 0.3 * s));
  // The barrels' whirr under the shot.
  mix(w, tone(420 - 120 * s, 400 - 120 * s, dur, dur, 0.8), 0.12f);
  fade_out(w, dur * 0.3);
  saturate(w, 1.5f);
  return w;
}

// A cannon: a short crack over a lower body, a boom and a longer report rolling away.
// Variant 1 stands on a ship (the report comes back off the water), 2 is a heavy ship mount.
Wave cannon_shot(Rng& r, double mm, int variant) {
  double s = std::clamp((mm - 20.0) / 30.0, 0.0, 1.0);  // 0 at 20 mm, 1 at 50 mm
  if (variant == 2) s = std::min(1.0, s + 0.3);
  double dur = 0.32 + 0.45 * s + 0.15 * variant;
  Wave w = noise_burst(r, 0.03, 3500, 2000, 0.8, Pass::High, 0.0002, 0.003);
  scale(w, 0.6f);
  mix(w, noise_burst(r, dur, 2600 - 1200 * s, 350 - 120 * s, 0.8, Pass::Low, 0.0006, 0.035 + 0.05 * s), 1.4f);
  mix(w, thump(dur, 150 - 70 * s, 55 - 15 * s, 0.06 + 0.05 * s, 0.04 + 0.06 * s), float(0.8 + 0.5 * s));
  mix(w, noise_burst(r, dur, 900 - 300 * s, 200, 0.7, Pass::Low, 0.01, 0.10 + 0.15 * s, true), 0.5f, frames(0.02));
  if (variant >= 1) {
    Wave slap = noise_burst(r, dur * 0.6, 1400, 300, 0.7, Pass::Low, 0.004, 0.05 + 0.05 * variant);
    mix(w, slap, 0.35f, frames(0.09 + 0.05 * variant));
    // The mount rings with the shot: a hollow deck mount higher, the heavy one low.
    Wave body = w;
    filter(body, variant == 1 ? 700 : 230, 1.4, Pass::Band);
    mix(w, body, 2.5f);
  }
  fade_out(w, std::min(0.05, dur * 0.3));
  saturate(w, 1.8f);
  return w;
}

// A revolver cannon: its chambers fire in a fast double beat.
Wave revolver_gun(Rng& r, double mm) {
  Wave w = cannon_shot(r, mm, 0);
  Wave second = cannon_shot(r, mm * 0.92, 0);
  mix(w, second, 0.8f, frames(0.028));
  Wave action = noise_burst(r, 0.02, 2600, 2200, 3.0, Pass::Band, 0.0002, 0.003);
  mix(w, action, 0.3f, frames(0.07));
  return w;
}

// Flak: a sharp, high crack with little body and a long tail rolling off the sky.
Wave flak_gun(Rng& r, double mm) {
  double s = std::clamp((mm - 25.0) / 60.0, 0.0, 1.0);  // 0 at 25 mm, 1 at 85 mm
  double dur = 0.7 + 1.0 * s;
  Wave w = noise_burst(r, 0.05, 7000, 3000, 0.8, Pass::High, 0.0001, 0.004 + 0.004 * s);
  scale(w, 1.3f);
  mix(w, noise_burst(r, 0.08, 2600 - 800 * s, 1500, 1.2, Pass::Band, 0.0002, 0.010 + 0.008 * s), 1.0f);
  mix(w, thump(dur, 130 - 50 * s, 45, 0.1, 0.04 + 0.08 * s), float(0.45 + 0.45 * s));
  // The tail: the report rolling back, swelling a little and dying slowly.
  mix(w, noise_burst(r, dur, 2400 - 600 * s, 500, 0.7, Pass::Low, 0.03, 0.22 + 0.35 * s), 0.5f, frames(0.03));
  mix(w, noise_burst(r, dur * 0.7, 1600, 400, 0.7, Pass::Low, 0.05, 0.2 + 0.2 * s), 0.3f, frames(0.22 + 0.2 * s));
  fade_out(w, dur * 0.3);
  saturate(w, 1.8f);
  return w;
}

// A big naval gun: a deep blast, a crack on top, and a rolling echo over the water.
Wave ship_gun(Rng& r, double mm) {
  double size = std::clamp(mm / 150.0, 0.0, 1.5);
  double dur = 1.2 + 1.0 * size;
  Wave w = noise_burst(r, 0.05, 3000, 1500, 0.8, Pass::High, 0.0003, 0.006);
  scale(w, 0.6f);
  mix(w, noise_burst(r, dur, 2500, 200, 0.8, Pass::Low, 0.001, 0.1 + 0.12 * size), 1.4f);
  mix(w, thump(dur, 90, 32, 0.3, 0.2 + 0.15 * size), 1.2f);
  mix(w, noise_burst(r, dur, 600, 120, 0.7, Pass::Low, 0.05, 0.35 + 0.3 * size, true), 0.7f, frames(0.04));
  mix(w, noise_burst(r, dur, 500, 150, 0.7, Pass::Low, 0.05, 0.4 + 0.3 * size, true), 0.35f, frames(0.22));
  mix(w, crack_layer(r, dur * 0.6, 180, 1.0), 1.0f);
  fade_out(w, 0.15);
  saturate(w, 2.0f);
  return w;
}

// --- launchers --------------------------------------------------------------------------

// Bombs let go: the shackles' clunk, a knock of the rack and the bomb's rush of air.
Wave bomb_release(Rng& r, double weight) {
  Wave w = mechanical(r, 1, 0, 1800 - 500 * weight);
  mix(w, thump(0.25, 120 - 40 * weight, 60 - 15 * weight, 0.05, 0.04 + 0.04 * weight), float(0.35 + 0.25 * weight));
  if (weight > 0.5) mix(w, mechanical(r, 1, 0, 1200), 0.8f, frames(0.06));  // a second shackle
  mix(w, whoosh(r, 600, 2500 - 700 * weight, 0.35 + 0.3 * weight, 0.2), 0.9f, frames(0.03));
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

// A missile: a hard launch kick, then a hissing motor that fades into the distance; `hiss`
// sets the motor's pitch, so that missiles of one weight still differ.
Wave missile(Rng& r, double weight, double dur, double hiss) {
  Wave w = noise_burst(r, 0.1, 4000, 1000, 0.8, Pass::Low, 0.0008, 0.03);
  mix(w, thump(0.3, 120 - 50 * weight, 45, 0.2, 0.07 + 0.05 * weight), float(0.7 + 0.5 * weight));
  // The hiss falls in pitch as the missile draws away.
  Wave h = noise_burst(r, dur, (5000 - 1200 * weight) * hiss, (1500 - 500 * weight) * hiss, 1.2, Pass::Band, 0.06, dur * 0.5);
  mix(h, noise_burst(r, dur, 700 * hiss, 1500, 0.7, Pass::Low, 0.08, dur * 0.4, true), float(0.5 + weight));
  mix(w, h, 1.1f, frames(0.03));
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

Wave laser(Rng& r, int variant) {
  switch (variant) {
    case 0: return zap(r, 2600, 500, 0.22, 0.3, 0.3);  // first side: clean and high
    case 1: return zap(r, 1700, 850, 0.26, 0.55, 0.9);  // second side: buzzier
    default: {                                          // turbolaser: a heavy bolt with a thump
      Wave w = zap(r, 1400, 180, 0.45, 0.5, 0.6);
      mix(w, thump(0.35, 140, 50, 0.15, 0.08), 0.5f);
      return w;
    }
  }
}

Wave energy(Rng& r, int variant) {
  switch (variant) {
    case 0: {  // ion cannon: a heavy electric thump
      Wave w = zap(r, 900, 120, 0.5, 0.6, 0.9);
      mix(w, thump(0.4, 160, 50, 0.2, 0.1), 0.6f);
      mix(w, crackle(r, 0.4, 800, 5000, 0.002, 0.15), 0.3f);
      return w;
    }
    case 1: {  // railgun: a whine, then the crack
      Wave w = tone(800, 4000, 0.12, 1.0);
      scale(w, 0.3f);
      Wave crack = noise_burst(r, 0.5, 8000, 1500, 0.8, Pass::High, 0.0002, 0.03);
      mix(crack, zap(r, 3000, 200, 0.5, 0.5, 0.5), 0.6f);
      mix(crack, thump(0.4, 140, 50, 0.2, 0.08), 0.6f);
      mix(w, crack, 1.0f, frames(0.11));
      return w;
    }
    default: {  // proton torpedo: a deep pulse rushing off
      Wave w = zap(r, 300, 90, 0.7, 0.2, 0.8);
      mix(w, whoosh(r, 600, 3000, 0.7, 0.1), 0.6f);
      return w;
    }
  }
}

// The firing sound of an entry, from what the weapon media table says it is.
Wave firing_sound(const media::sample_role& role, Rng& r) {
  static const double hiss[] = {1.0, 0.8, 0.7, 0.75, 1.25, 0.9, 1.12};
  const double size = role.size;
  switch (role.family) {
    case media::SOUND_MACHINE_GUN: return machine_gun(r, size);
    case media::SOUND_ROTARY_GUN: return rotary_gun(r, size);
    case media::SOUND_REVOLVER_GUN: return revolver_gun(r, size);
    case media::SOUND_CANNON: return cannon_shot(r, size, role.variant);
    case media::SOUND_FLAK: return flak_gun(r, size);
    case media::SOUND_SHIP_GUN: return ship_gun(r, size);
    case media::SOUND_BOMB: return bomb_release(r, size);
    case media::SOUND_ROCKET:
      if (size < 0.3) {  // light rockets leave in a ripple
        Wave w;
        for (int k = 0; k < 4; k++) mix(w, rocket(r, size, 0.7), 0.45f, frames(0.07 * k * r.range(0.8f, 1.2f)));
        return w;
      }
      return rocket(r, size, 0.7 + 0.5 * size);
    case media::SOUND_MISSILE: return missile(r, size, 1.1 + 0.8 * size, hiss[role.variant % 7]);
    case media::SOUND_LASER: return laser(r, role.variant);
    case media::SOUND_ENERGY: return energy(r, role.variant);
  }
  return click(r, 1000, 0.05);
}

// How loud a shot is for its kind and size: the loudest tenth of a second, A-weighted, in dB of
// a full-scale sine, at the volume the game plays it.
double firing_loudness(const media::sample_role& role) {
  const double size = role.size;
  switch (role.family) {
    case media::SOUND_MACHINE_GUN: return -26 + 4 * std::log2(size / 7.7);
    case media::SOUND_ROTARY_GUN: return -26 + 4 * std::log2(size / 7.62);
    case media::SOUND_REVOLVER_GUN: return -20;
    case media::SOUND_CANNON: return -21 + 3.5 * std::log2(size / 20) + (role.variant == 2 ? 1.5 : 0);
    case media::SOUND_FLAK: return -18 + 2 * std::log2(size / 25);
    case media::SOUND_SHIP_GUN: return -14;
    case media::SOUND_BOMB: return -26 + 4 * size;
    case media::SOUND_ROCKET: return -21 + 3 * size;
    case media::SOUND_MISSILE: return -20 + 3 * size;
    case media::SOUND_LASER: return -21 + 3 * size;
    case media::SOUND_ENERGY: return -19 + 2 * size;
  }
  return -24;
}

// The volume the weapons play an entry at (the first row that names it).
int firing_volume(int entry) {
  for (const media::weapon_media& m : media::weapon_media_table)
    if (m.fire_sample == entry && m.fire_volume > 0) return m.fire_volume;
  return 128;
}

// --- blasts -----------------------------------------------------------------------------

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

// What sets one explosion apart from another: more than its size.
struct Blast {
  double size;     // 0 small .. 1 huge: length and weight
  double pitch;    // the whole blast pitched up or down
  double near;     // 1 close by (bright, hard attack), 0 far off (dark, soft, late rolls)
  double crack;    // the first crack
  double debris;   // debris falling after
  double crackle;  // fire crackling in the 1-4 kHz band
  int rolls;       // secondary rolls of the fireball
  double metal;    // plates ringing
  double colour;   // the body's resonance, Hz: what the blast sounds like more than its size
};

Wave blast(Rng& r, const Blast& b) {
  const double dur = 0.9 + 2.2 * b.size, p = b.pitch;
  Wave w = noise_burst(r, 0.08, 3000 * p, 1200 * p, 0.7, Pass::High, 0.0003, 0.006 + 0.006 * b.size);
  scale(w, float(1.4 * b.crack));
  const double attack = 0.002 + 0.03 * (1 - b.near);
  mix(w, noise_burst(r, dur, (700 + 3000 * b.near) * p, (90 + 150 * b.near) * p, 0.7, Pass::Low, attack, 0.1 + 0.45 * b.size), 1.5f);
  mix(w, noise_burst(r, dur, 700 * p, 80 * p, 0.8, Pass::Low, 0.01, 0.2 + 0.6 * b.size, true), 1.1f);
  mix(w, thump(dur, (85 - 25 * b.size) * p, 28 * p, 0.4, 0.15 + 0.35 * b.size, 0.004 + 0.02 * (1 - b.near)),
      float(0.8 + 0.6 * b.size));
  for (int k = 0; k < b.rolls; k++) {
    double at = (0.1 + 0.25 * (1 - b.near)) + k * r.range(0.18f, 0.35f) * (0.6 + b.size);
    mix(w, noise_burst(r, dur * 0.6, (600 + 1200 * b.near) * p, 150 * p, 0.8, Pass::Low, 0.03, 0.1 + 0.2 * b.size, true),
        r.range(0.4f, 0.7f), frames(at));
  }
  if (b.debris > 0) {
    Wave bits = crackle(r, dur, 60 + 80 * b.size, 1800 * p, 0.004, dur * 0.3);
    filter(bits, 4500, 0.7, Pass::Low);
    mix(w, bits, float(b.debris * 0.4), frames(0.05 + 0.1 * (1 - b.near)));
  }
  if (b.crackle > 0) mix(w, crack_layer(r, dur, 90 + 200 * b.crackle, 0.3), float(b.crackle * 0.5), frames(0.02));
  if (b.metal > 0)
    for (int k = 0; k < 3; k++) mix(w, metal_hit(r, 0.6), float(b.metal * 0.3), frames(0.15 + 0.3 * k * r.range(0.7f, 1.3f)));
  Wave out(w.begin(), w.begin() + std::min<long>(long(w.size()), frames(dur)));
  Wave body = out;
  filter(body, b.colour, 1.4, Pass::Band);
  mix(out, body, 3.5f);
  if (b.near < 0.5) filter(out, 1500 + 4000 * b.near, 0.7, Pass::Low);  // distance takes the top off
  filter(out, 50, 0.7, Pass::High);  // below that it is felt, not heard, and only eats headroom
  fade_out(out, dur * 0.3);
  saturate(out, 2.2f);
  return out;
}

// The ten explosions picked at random, the two heavy ones and the breaking wreck: sizes,
// pitches a third to half an octave apart, near and far, with or without crack and debris.
// clang-format off
constexpr Blast EXPLOSIONS[10] = {
//  size  pitch near crack debris crackle rolls metal colour
  {0.35, 1.000, 1.00, 1.0, 0.6,  0.3,    1,    0.0,  5400}, // 20: close, sharp, debris (also the heavy ground burst)
  {0.45, 0.743, 0.45, 0.3, 0.0,  0.5,    3,    0.0,  168},  // 21: far off, a dark triple roll
  {0.30, 1.246, 0.35, 0.8, 0.0,  0.0,    2,    0.0,  1067}, // 22: pitched up, two rolls, no debris
  {0.20, 1.679, 0.90, 1.0, 0.3,  0.0,    0,    0.6,  1040}, // 23: small and high, plates ringing
  {0.55, 0.587, 0.30, 0.0, 0.0,  0.6,    4,    0.0,  414},  // 24: a rumbling fireball further off
  {0.35, 0.937, 0.90, 0.3, 0.0,  1.0,    1,    0.0,  2250}, // 25: burning, crackling
  {0.40, 1.056, 1.00, 0.6, 1.0,  0.0,    0,    0.0,  150},  // 26: a dull bang and a shower of debris
  {0.30, 0.990, 0.60, 0.0, 0.2,  0.0,    1,    1.0,  909},  // 27: metal torn apart
  {0.45, 0.890, 0.45, 1.0, 0.0,  0.6,    2,    0.0,  3600}, // 28: crack high above, then a low roll
  {0.60, 0.523, 0.50, 0.4, 0.8,  0.0,    2,    0.3,  162},  // 29: the biggest, deep
};
constexpr Blast HEAVY_EXPLOSIONS[2] = {
  {0.90, 0.745, 0.90, 1.0, 1.0,  0.8,    2,    0.0,  526},  // 15: on the ground: earth and stones thrown up
  {1.00, 0.555, 0.50, 0.7, 0.2,  1.0,    4,    0.0,  281},  // 16: a deep blast rolling on
};
constexpr Blast BREAKING_WRECK = {1.00, 0.659, 0.30, 0.6, 0.6,  0.6,    3,    1.0,  711};
// clang-format on

// Flak: a sharp airburst crack with little body and a dry echo.
Wave airburst(Rng& r, double size) {
  double dur = 0.5 + 0.9 * size;
  Wave w = noise_burst(r, 0.1, 5000, 1500, 0.8, Pass::High, 0.0002, 0.008 + 0.01 * size);
  mix(w, noise_burst(r, dur, 3000, 250, 0.8, Pass::Low, 0.001, 0.05 + 0.15 * size), 1.3f);
  mix(w, thump(dur, 140 - 60 * size, 40, 0.2, 0.06 + 0.15 * size), float(0.8 + 0.4 * size));
  mix(w, noise_burst(r, dur, 700, 200, 0.7, Pass::Low, 0.03, 0.1 + 0.3 * size, true), 0.5f, frames(0.09 + 0.1 * size));
  mix(w, crack_layer(r, dur * 0.7, 120, 1.0), 0.5f);  // shrapnel whizzing out
  fade_out(w, dur * 0.3);
  saturate(w, 2.0f);
  return w;
}
// Debris landing: a heavy thud with scattered clatter.
Wave debris(Rng& r, double size) {
  double dur = 0.5 + 0.5 * size;
  Wave w = thump(dur, 120 - 40 * size, 45, 0.1, 0.06 + 0.06 * size, 0.002);
  mix(w, noise_burst(r, dur, 1500, 200, 0.8, Pass::Low, 0.001, 0.04 + 0.05 * size), 1.1f);
  int bits = 3 + int(r.uni() * 4);
  for (int k = 0; k < bits; k++)
    mix(w, metal_hit(r, 0.0), r.range(0.2f, 0.45f), frames(r.range(0.04f, float(dur * 0.6))));
  mix(w, crackle(r, dur, 120, 1800, 0.003, dur * 0.3), 0.5f);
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

// Thunder. A near strike is a sharp crack and a tearing roll of crackle before the rumble; from
// further off the air has taken the top away and only a low rumble rolls in, late and soft,
// with its upper edge (1-2 kHz, smooth, no crackle) left for small speakers.
struct Thunder {
  double near;     // 1 overhead, 0 far off
  double dur;      // seconds
  double body;     // where the rumble sits, Hz
  double edge;     // the smooth upper edge of the rumble, Hz
  double edge_gain;
  int rolls;       // rumbles rolling in after the first
  double spread;   // seconds over which they come
};

Wave thunder(Rng& r, const Thunder& th) {
  const int n = frames(th.dur);
  const double onset = th.near > 0.5 ? 0.0 : 0.15 + 0.3 * (1 - th.near);
  // The rolls: bursts swelling and dying away, the first the strongest.
  std::vector<std::pair<double, double>> rolls = {{onset + 0.03, 1.0}};
  for (int k = 0; k < th.rolls; k++) rolls.push_back({onset + 0.1 + r.uni() * th.spread, r.range(0.35f, 0.9f)});
  const double swell = 0.04 + 0.25 * (1 - th.near);
  Wave env(size_t(n), 0.0f);
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE, a = 0;
    for (auto& [at, amp] : rolls) {
      double d = t - at;
      if (d > 0) a += amp * (1 - std::exp(-d / swell)) * std::exp(-d / (0.3 + 0.45 * amp));
    }
    env[size_t(i)] = float(a * std::exp(-t / (th.dur * 0.55)));
  }
  // The rumble: dark noise under a low-pass that closes as the roll goes on.
  Wave body = brown(n, r), edge = pink(n, r);
  normalize(body, 1.0f);
  normalize(edge, 1.0f);
  Svf lp, hp, ebp;
  hp.set(th.body * 0.55, 0.7);
  Wave w(size_t(n), 0.0f);
  for (int i = 0; i < n; i++) {
    double t = double(i) / RATE;
    if ((i & 15) == 0) {
      lp.set(glide(th.body * 1.6, th.body * 0.7, t / th.dur), 0.9);
      ebp.set(th.edge, 1.2);
    }
    float x = hp.hp(lp.lp(body[size_t(i)])) * 3.0f + ebp.bp(edge[size_t(i)]) * float(th.edge_gain);
    w[size_t(i)] = x * env[size_t(i)];
  }
  normalize(w, 1.0f);
  mix(w, thump(th.dur, th.body * 0.6, th.body * 0.35, th.dur * 0.5, th.dur * 0.25, 0.02 + 0.2 * (1 - th.near)), 0.3f,
      frames(onset + 0.02));
  if (th.near > 0.5) {
    // The crack: the channel of air snapping, a few milliseconds of everything.
    Wave crack = noise_burst(r, 0.05, 9000, 2500, 0.7, Pass::High, 0.0002, 0.005);
    mix(crack, noise_burst(r, 0.08, 5000, 1200, 0.8, Pass::Band, 0.0003, 0.012), 1.2f);
    mix(w, crack, 5.0f);
    // The tearing: dense crackle and ripping noise racing away over the first second.
    Wave tear = crackle(r, 1.1, 2600, 2800, 0.002, 0.35);
    filter(tear, 1200, 0.7, Pass::High);
    Wave rip = noise_burst(r, 1.1, 3200, 900, 1.0, Pass::Band, 0.004, 0.3);
    Wave gate = white(int(rip.size()), r);
    filter(gate, 40, 0.7, Pass::Low);
    normalize(gate, 1.0f);
    for (size_t i = 0; i < rip.size(); i++) rip[i] *= std::max(0.0f, gate[i]) * 1.6f;
    mix(tear, rip, 1.0f);
    fade_out(tear, 0.5);
    mix(w, tear, 0.35f, frames(0.012));
  } else {
    // Distance takes the top away, and steeply.
    filter(w, 1300 + 2000 * th.near, 0.7, Pass::Low);
    filter(w, 1300 + 2000 * th.near, 0.7, Pass::Low);
  }
  filter(w, 40, 0.7, Pass::High);
  w.resize(size_t(n));
  fade_out(w, th.dur * 0.4);
  saturate(w, th.near > 0.5 ? 1.8f : 1.3f);
  return w;
}

// clang-format off
constexpr Thunder THUNDERS[3] = {
//  near dur  body edge  edge_gain rolls spread
  {1.0, 4.0, 260, 1400, 2.0,     6,    1.6},  // 94: overhead
  {0.4, 4.5, 260, 1000, 2.4,     8,    2.2},  // 95: a few kilometres off
  {0.0, 5.0, 70,  1000, 3.2,     5,    2.8},  // 96: far off
};
// clang-format on

// --- craft and machines -----------------------------------------------------------------

// Afterburner loop: a roar band over a dark rumble, a tearing edge and the turbine's whine,
// with a slow flutter. The whine and the flutter repeat a whole number of times in the loop.
// The whine sits well under the roar: the ear weighs 2.4 kHz far above the roar's band, so
// any louder and every boost whistles.
Wave afterburner_loop(Rng& r) {
  int len = frames(2.0), fade = frames(0.25);
  int n = len + fade;
  Wave b = brown(n, r), p = pink(n, r), p2 = pink(n, r), wn = white(n, r);
  normalize(b, 1.0f);
  normalize(p, 1.0f);
  normalize(p2, 1.0f);
  Svf rumble, roar, edge, hiss;
  rumble.set(160, 0.7);
  roar.set(420, 1.1);
  edge.set(1500, 1.0);
  hiss.set(5000, 0.7);
  Wave w(size_t(n), 0.0f);
  for (int i = 0; i < n; i++) {
    float x = rumble.lp(b[size_t(i)]) * 0.8f + roar.bp(p[size_t(i)]) * 3.0f + edge.bp(p2[size_t(i)]) * 0.7f +
              hiss.hp(wn[size_t(i)]) * 0.06f;
    w[size_t(i)] = x;
  }
  normalize(w, 1.0f);
  saturate(w, 1.5f);
  Wave out = make_loop(w, len, fade);
  const double r0 = rms(out), seconds = double(len) / RATE;
  for (int i = 0; i < len; i++) {
    double t = double(i) / RATE;
    double flutter = 1.0 + 0.12 * std::sin(2 * PI * 7.0 * t) + 0.05 * std::sin(2 * PI * 19.0 * t);
    out[size_t(i)] *= float(flutter);
    double whine = std::sin(2 * PI * std::round(2400 * seconds) / seconds * t) +
                   0.35 * std::sin(2 * PI * std::round(4800 * seconds) / seconds * t + 1.0) +
                   0.5 * std::sin(2 * PI * std::round(1150 * seconds) / seconds * t + 2.0);
    out[size_t(i)] += float(0.10 * r0 * std::sqrt(2.0) * whine);
  }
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

Wave finish(Wave w, float target) {
  remove_dc(w);
  fade_in(w, 0.0015);  // short enough to keep the attack, long enough not to click
  fade_out(w, 0.004);
  normalize(w, target);
  return w;
}

// One recipe per entry that is not a firing sound.
Wave recipe(int i, Rng& r) {
  switch (i) {
    case 0: {  // afterburner lights: a whoomp that opens up
      Wave w = whoosh(r, 200, 1800, 0.8, 0.15);
      mix(w, thump(0.5, 70, 40, 0.3, 0.12, 0.02), 0.7f);
      mix(w, noise_burst(r, 0.8, 300, 900, 0.7, Pass::Low, 0.05, 0.3, true), 0.9f);
      return w;
    }
    case 1: {  // afterburner dies: the roar falls and darkens
      Wave w = noise_burst(r, 0.8, 1500, 150, 0.7, Pass::Low, 0.005, 0.22, true);
      mix(w, whoosh(r, 2000, 300, 0.6, 0.05), 0.6f);
      return w;
    }
    case 2: return afterburner_loop(r);
    // The menu sounds play over the menu music, which is thin above 2.5 kHz: they are pitched
    // there so that they carry without being loud.
    case 4: return click(r, 3300, 0.05);  // push button (id)
    case 5: return click(r, 2700, 0.06);  // push button
    case 6: {                             // check box: snap
      Wave w = click(r, 3800, 0.03);
      mix(w, click(r, 2900, 0.04), 0.8f, frames(0.035));
      return w;
    }
    case 7: {  // list opens: two rising blips
      Wave w = tone(2400, 2800, 0.05, 0.03);
      mix(w, tone(3000, 3500, 0.07, 0.04), 1.0f, frames(0.045));
      return w;
    }
    case 8: {  // entry picked
      Wave w = tone(3000, 3000, 0.06, 0.02, 0.3);
      mix(w, click(r, 3800, 0.03), 0.5f);
      return w;
    }
    case 9: {  // cancelled: two falling blips
      Wave w = tone(3300, 2900, 0.05, 0.03);
      mix(w, tone(2700, 2300, 0.08, 0.04), 1.0f, frames(0.05));
      return w;
    }
    case 11: {  // the new screen lands: a swoosh into a bright chime
      Wave w = whoosh(r, 1500, 5000, 0.3, 0.7);
      Wave c = tone(2093, 2093, 0.5, 0.15);
      mix(c, tone(3136, 3136, 0.5, 0.12), 0.6f);
      mix(w, c, 0.7f, frames(0.2));
      mix(w, thump(0.2, 120, 70, 0.1, 0.05), 0.2f, frames(0.2));
      return w;
    }
    case 12: {  // two aircraft collide: a crunch of metal
      Wave w = metal_hit(r, 1.0);
      mix(w, metal_hit(r, 0.7), 0.7f, frames(0.04));
      mix(w, thump(0.6, 90, 40, 0.2, 0.12), 1.0f);
      mix(w, noise_burst(r, 0.7, 2000, 300, 0.8, Pass::Low, 0.002, 0.15), 0.8f);
      mix(w, crackle(r, 0.7, 300, 3000, 0.003, 0.2), 0.4f, frames(0.03));
      saturate(w, 1.8f);
      return w;
    }
    case 14: {  // a dud: a clank and nothing
      Wave w = metal_hit(r, 0.3);
      mix(w, thump(0.3, 140, 80, 0.05, 0.05), 0.8f);
      mix(w, ring(r, 0.4, 600, 4, 0.7, 0.12), 0.15f, frames(0.01));
      return w;
    }
    case 15: case 16: return blast(r, HEAVY_EXPLOSIONS[i - 15]);
    case 17: return airburst(r, 0.2);  // 25 mm flak burst
    case 18: return airburst(r, 0.8);  // 85 mm flak burst
    case 19: {                         // a large craft breaks apart
      Wave w = blast(r, BREAKING_WRECK);
      Wave groan = tone(180, 70, 1.6, 0.7, 0.6);
      filter(groan, 900, 1.0, Pass::Low);
      mix(w, groan, 0.3f, frames(0.3));
      return w;
    }
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:
      return blast(r, EXPLOSIONS[i - 20]);
    case 30: case 31: case 32: case 33: return debris(r, 0.2 + 0.25 * (i - 30));
    case 44: {  // airbrake: hydraulics and air
      Wave w = tone(220, 330, 0.5, 0.3, 0.8);
      filter(w, 1200, 0.8, Pass::Low);
      scale(w, 0.3f);
      mix(w, whoosh(r, 500, 2500, 0.7, 0.35), 1.0f);
      mix(w, mechanical(r, 1, 0, 1800), 0.5f);
      return w;
    }
    case 45: {  // flare: a pop and a hot fizz
      Wave w = noise_burst(r, 0.06, 3000, 1000, 0.8, Pass::Low, 0.0005, 0.012);
      mix(w, thump(0.1, 250, 120, 0.05, 0.02), 0.6f);
      mix(w, noise_burst(r, 1.0, 3500, 2500, 1.5, Pass::Band, 0.02, 0.4), 0.6f, frames(0.03));
      mix(w, crackle(r, 1.0, 400, 4500, 0.002, 0.4), 0.3f, frames(0.03));
      return w;
    }
    case 50: {  // helicopter skids touch down
      Wave w = thump(0.35, 110, 60, 0.1, 0.06, 0.003);
      mix(w, noise_burst(r, 0.3, 1200, 300, 0.8, Pass::Low, 0.002, 0.05), 0.8f);
      mix(w, metal_hit(r, 0.1), 0.25f, frames(0.01));
      mix(w, mechanical(r, 2, 0.07, 900), 0.3f, frames(0.05));
      return w;
    }
    case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 63:
      return metal_hit(r, 0.15 * (i - 56) / 1.05);  // shells striking
    case 65: {  // wheels touch the strip: a squeal and the weight settling
      Wave w = tone(1250, 1150, 0.25, 0.12);
      mix(w, noise_burst(r, 0.25, 2500, 1500, 3.0, Pass::Band, 0.005, 0.1), 0.8f);
      Wave second = w;
      mix(w, second, 0.6f, frames(0.18));
      mix(w, thump(0.4, 100, 55, 0.1, 0.08, 0.003), 0.8f, frames(0.02));
      return w;
    }
    case 71: return beeps(3, 880, 0.12, 0.08, 0.5);        // low fuel
    case 75: return tone(1200, 300, 0.45, 0.25, 0.4);       // lock lost
    case 76: return warble(1150, 1500, 0.9, 12);            // missile warning, player 1
    case 77: return warble(950, 1250, 0.9, 9);              // missile warning, player 2
    case 78: return mechanical(r, 2, 0.05, 2400);           // empty slot: a dry clack
    case 80: {                                              // intro zoom: a rising rush
      Wave w = whoosh(r, 150, 4000, 1.3, 0.75);
      Wave t = tone(110, 440, 1.3, 1.2, 0.5);
      fade_in(t, 0.9);
      mix(w, t, 0.25f);
      return w;
    }
    case 83: return rain_loop(r);
    case 85: {  // rearmed: loading clicks and a confirming chime
      Wave w = mechanical(r, 4, 0.09, 1500);
      Wave c = tone(880, 880, 0.35, 0.12);
      mix(c, tone(1318.5, 1318.5, 0.35, 0.12), 0.7f, frames(0.08));
      mix(w, c, 0.6f, frames(0.38));
      return w;
    }
    case 87: return rotor_loop(r, 19.0, 2100, 0.3);  // light helicopter rotor
    case 88: return rotor_loop(r, 14.0, 1500, 1.0);  // heavy helicopter rotor
    case 90: {                                       // shield takes a hit: an electric ring
      Wave w = zap(r, 1800, 900, 0.35, 0.7, 0.5);
      mix(w, ring(r, 0.35, 1600, 5, 0.4, 0.08), 0.3f);
      return w;
    }
    case 92: return splash(r, 1.0);
    case 93: return splash(r, 0.2);
    case 94: case 95: case 96: return thunder(r, THUNDERS[i - 94]);
  }
  return click(r, 1400, 0.05);  // unused entries: a faint tick
}

// How loud each sound is heard in the game: the volume it is played at and the loudness it is
// made to there (see firing_loudness). A volume of 0 leaves the sound as it is made.
struct Level {
  int volume;
  double loudness;
};

Level level_of(int i) {
  if (const media::sample_role* role = media::find_sample_role(i)) return {firing_volume(i), firing_loudness(*role)};
  if (i >= 4 && i <= 9) return {128, -28.5};      // menu clicks: under every shot, over the menu music
  if (i >= 20 && i <= 29) return {200, -10};      // explosions
  if (i >= 30 && i <= 33) return {128, -15};      // debris landing
  if (i >= 56 && i <= 63) return {110, -17};      // shells striking
  if (i >= 94 && i <= 96) return {250, -8.0 - 2.0 * (i - 94)};  // thunder, near to far
  switch (i) {
    case 0: return {64, -23};    // afterburner lights
    case 1: return {64, -25};    // and goes out
    case 2: return {64, -27};    // the afterburner roar (over its whole loop)
    case 10: return {128, -21};  // chaff
    case 11: return {128, -27};  // screen transition
    case 12: return {128, -12};  // collision
    case 14: return {128, -19};  // dud
    case 15: case 16: case 19: return {255, -8};  // heavy explosions, breaking wreck
    case 17: return {80, -14};   // 25 mm flak burst
    case 18: return {255, -10};  // 85 mm flak burst (played at 300, which the player takes as full)
    case 44: return {64, -25};   // airbrake
    case 45: return {128, -21};  // flare
    case 50: return {128, -23};  // helicopter touchdown
    case 65: return {128, -22};  // landing
    case 71: return {255, -14};  // low fuel: clear, never above a blast
    case 75: return {128, -17};  // lock lost
    case 76: case 77: return {128, -14};  // missile warnings
    case 78: return {128, -29};  // empty slot
    case 80: return {160, -14};  // intro zoom
    case 83: return {32, -34};   // rain (over its whole loop)
    case 85: return {128, -22};  // rearmed
    case 87: case 88: return {64, -27};  // rotors (over their whole loop)
    case 90: return {128, -17};  // shield hit
    case 92: return {128, -14};  // large splash
    case 93: return {80, -18};   // small splash
  }
  return {0, 0};
}

Wave make_wave(int i, Rng& r) {
  const media::sample_role* role = media::find_sample_role(i);
  Wave w = role ? firing_sound(*role, r) : recipe(i, r);
  const bool loop = std::find(std::begin(SFX_LOOPS), std::end(SFX_LOOPS), i) != std::end(SFX_LOOPS);
  if (!loop) w = finish(w, 0.9f);
  Level l = level_of(i);
  if (l.volume > 0) set_loudness(w, l.loudness - 20 * std::log10(std::min(l.volume, 255) / 255.0), loop);
  else if (!loop) normalize(w, 0.3f);
  return w;
}

}  // namespace

Sample make_sfx_sample(int index) {
  Rng rng(uint32_t(index) + 1000);
  Sample s;
  s.rate = RATE;
  s.data = to_pcm16(make_wave(index, rng));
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
