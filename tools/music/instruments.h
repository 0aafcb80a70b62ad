// The synthesized instruments of the music modules. Sustained ones loop over a whole number
// of cycles so that their loops are seamless and in tune; plucked and struck ones decay.
#pragma once
#include "music/song.h"

namespace music {

enum class Timbre {
  Strings,  // bowed ensemble: detuned saws, slow attack
  Pad,      // warm synth pad
  Brass,    // horn section, swelling brightness
  Lead,     // square lead with bite
  SawLead,  // bright saw lead
  Bass,     // round synth bass
  PluckBass,
  Organ,
  EPiano,
  Pluck,    // harp, guitar-like
  Bell,
  Timpani,
};

enum class Drum { Kick, Snare, HatClosed, HatOpen, Crash, Clap, TomLow, TomHigh, Shaker, Boom, Rim };

Instrument make_instrument(Timbre t, const std::string& name, int center, int mod_base, int volume = 64, int pan = 128);
Instrument make_drum(Drum d, const std::string& name, int volume = 64, int pan = 128);

}  // namespace music
