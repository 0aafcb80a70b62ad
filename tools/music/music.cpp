// mod/: the music. Five tracks, each composed here from chord plans, motifs and drum
// patterns, with instruments synthesized into the module:
//   intro.mod        the opening: strings, horns, timpani; plays on into the menus
//   hangar.xm        calm menu music: electric piano, soft drums
//   dogfight.xm      fast battle music: driving drums and bass, saw lead
//   storm_front.xm   dark, heavy battle music: brass over a string ostinato
//   tailwind.xm      bright, heroic flying music: horns, guitar, organ
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "gen/generate.h"
#include "music/composer.h"
#include "music/instruments.h"
#include "music/tracks.h"

namespace music {
namespace {

// Collects one track as it is composed. Each track function sets the channel count, tempo and mix
// on song, appends its instruments, then calls add() once per part and lays drums, bass, chords
// and melody into the returned pattern. finish() comes last, because it writes the speed, tempo
// and loop effects into cells of the first and last patterns. The order list simply counts up with
// the patterns, so an order position and a pattern index are the same number here.
struct Builder {
  Song song;
  // song.channels must be final before the first call, since the pattern takes its width from it.
  // The reference points into the patterns vector, so the next add() may move the pattern and
  // leave it dangling; finish one part before adding another.
  Pattern& add() {
    song.patterns.emplace_back(64, song.channels);
    song.order.push_back(int(song.patterns.size()) - 1);
    return song.patterns.back();
  }
  // A loose pattern of the song's width that is in neither the pattern list nor the order, meant
  // for material that is overlaid on a real one.
  Pattern blank(int rows = 64) const { return Pattern(rows, song.channels); }
  // Speed and tempo in the first row (the MOD format keeps them nowhere else); the loop back
  // to the restart position in the last.
  Song finish() {
    // Needs at least one pattern and two channels. Only fx and param of the chosen cells are
    // replaced, so a note there still plays, but write_mod drops a cell's volume when an effect
    // occupies it.
    Pattern& first = song.patterns.front();
    // Effect F serves for both settings: trackers read a parameter below 32 as speed in ticks per
    // row and one from 32 up as tempo. Two channels are needed because a cell holds a single
    // effect.
    first.at(0, song.channels - 1).fx = 0xF, first.at(0, song.channels - 1).param = song.speed;
    first.at(0, song.channels - 2).fx = 0xF, first.at(0, song.channels - 2).param = song.tempo;
    Pattern& last = song.patterns.back();
    // Effect B jumps to the order position in its parameter once the row has played, so
    // song.restart has to be set before finish() is called.
    last.at(last.rows - 1, song.channels - 1).fx = 0xB;
    last.at(last.rows - 1, song.channels - 1).param = song.restart;
    return song;
  }
};

// Chord roots as scale steps: 0 the tonic chord, 5 the sixth, and so on; 10 and up add the
// seventh (15 is the sixth with its seventh).
Bars bars(std::initializer_list<int> roots) {
  Bars b;
  // The tens digit is only a flag, which limits roots to 0-9. For example {10, 15, 13, 4} becomes
  // steps 0, 5 and 3 with their sevenths, then step 4 as a plain chord.
  for (int r : roots) b.push_back({r % 10, r >= 10});
  return b;
}

// Where the channels of a band stand, in the order the XM songs lay them out: drums 0-3,
// bass 4, the first chord set 5-7, lead 8, arpeggio 9, the second chord set 10-12, echo 13.
// Kick and bass lean to either side of the middle, the chords spread wide, lead and echo stand
// on opposite sides, as the players of the old four-channel trackers heard them.
std::vector<int> band_pans() { return {160, 88, 192, 72, 92, 32, 128, 224, 88, 184, 224, 128, 32, 204}; }

// --- intro.mod --------------------------------------------------------------------------
Song intro() {
  Builder b;
  b.song.title = "Kestrum";
  b.song.channels = 12;
  // At speed 6 a row lasts 6 * 2.5 / 84 = 0.179 s, so a pattern of 64 rows takes about 11.4 s.
  b.song.tempo = 84;
  // write_mod scales instrument and cell volumes by this percentage and rounds down: the strings'
  // 34 becomes 34 * 85 / 100 = 28.
  b.song.mix = 85;
  // Cells number instruments from 1, with 0 for none, so this list starts at 1 and must keep the
  // order of the push_back calls below. A new instrument goes into both at the same place.
  enum { STRINGS = 1, CELLOS, BRASS, TIMPANI, HARP, BOOM, SNARE, CRASH, BELL };
  auto& ins = b.song.instruments;
  ins.push_back(make_instrument(Timbre::Strings, "strings", 72, 79, 34));
  // The third number, mod_base, fixes what the MOD can play: 60 covers notes 36 to 71, and
  // write_mod clamps anything outside to the nearest end. Bass note 38 becomes index 38 - 36 = 2,
  // period 762.
  ins.push_back(make_instrument(Timbre::Strings, "cellos", 48, 60, 42));
  ins.push_back(make_instrument(Timbre::Brass, "horns", 67, 79, 50));
  ins.push_back(make_instrument(Timbre::Timpani, "timpani", 45, 60, 50));
  ins.push_back(make_instrument(Timbre::Pluck, "harp", 72, 84, 36));
  ins.push_back(make_drum(Drum::Boom, "boom", 56));
  ins.push_back(make_drum(Drum::Snare, "snare", 30));
  ins.push_back(make_drum(Drum::Crash, "cymbal", 36));
  ins.push_back(make_instrument(Timbre::Bell, "celesta", 84, 96, 34));
  // SPARE has to stay the last channel and free of notes: finish() puts the speed effect there,
  // and the end of this function edits that same cell.
  enum { TIMP, PERC, BASS, PAD0, PAD1, PAD2, LEAD, ARP, PAD3, PAD4, PAD5, SPARE };
  const std::vector<std::vector<int>> pad_chs = {{PAD0, PAD1, PAD2}, {PAD3, PAD4, PAD5}};
  Key key = minor_key(50);  // D minor
  Motif theme = make_motif(11, false), lift = make_motif(23, false);
  Voicing voicing;
  int step = 9;

  {  // dawn: a low drone, the strings rising in, a timpani roll into the theme
    Bars c = bars({0, 0, 5, 6});
    Pattern& p = b.add();
    drums(p, TIMP, BOOM, "X...............................................................");
    bass(p, BASS, CELLOS, key, c, "R...............", 38, -1, true);
    // Half a pattern with two bars, laid over rows 32-63. Its roots 5 and 6 are the last two of
    // the drone's four bars at 16 rows each, so strings and cellos agree on the harmony.
    Pattern high = b.blank(32);
    pad(high, pad_chs, STRINGS, key, bars({5, 6}), 66, voicing);
    overlay(p, high, 32);
    fill(p, TIMP, TIMPANI, 48, 1, 45);
  }
  struct Part {
    // An initializer_list only refers to its numbers. The braces written directly in the parts
    // table keep them alive as long as the table; a Part filled from a temporary list elsewhere
    // would be left dangling.
    std::initializer_list<int> chords;
    int melody;  // 0 none, 1 theme, 2 lift, 3 theme on the celesta
    bool crash, march, harp, roll;
  };
  const Part parts[] = {
      {{0, 5, 2, 6}, 1, true, false, false, false},
      {{0, 5, 3, 4}, 1, false, true, true, false},
      {{5, 6, 0, 0}, 2, false, true, true, false},
      {{0, 5, 2, 6}, 1, true, true, true, false},
      {{5, 2, 6, 0}, 3, false, false, true, false},
      {{3, 5, 6, 6}, 2, false, true, true, true},
      {{0, 5, 6, 0}, 1, true, true, true, false},
  };
  for (const Part& part : parts) {
    Bars c = bars(part.chords);
    Pattern& p = b.add();
    // The bass writer doubles as a timpani part that follows the chord roots. The boom and the
    // closing roll use the same channel, so they are laid afterwards.
    bass(p, TIMP, TIMPANI, key, c, "R.......R.......", 38, 44);
    if (part.crash) drums(p, TIMP, BOOM, std::string("X") + std::string(63, '.'));
    if (part.crash) drums(p, PERC, CRASH, std::string("X") + std::string(63, '.'));
    if (part.march) drums(p, PERC, SNARE, ".....o.o....o.o.o..o..o.o..o.xo.", 40);
    // Changes only the instrument of the first cell, so the cymbal owns the downbeat where the
    // march shares its channel; note and volume stay as the calls above left them.
    if (part.crash && part.march) p.at(0, PERC).ins = CRASH;
    bass(p, BASS, CELLOS, key, c, "R.......R...F...", 38, -1, true);
    pad(p, pad_chs, STRINGS, key, c, 66, voicing);
    if (part.harp) arpeggio(p, ARP, HARP, key, c, 72, "01242104", 2);
    if (part.melody == 1) melody(p, LEAD, BRASS, key, c, theme, 5, 13, step);
    if (part.melody == 2) melody(p, LEAD, BRASS, key, c, lift, 8, 15, step);
    if (part.melody == 3) {
      // Seven scale steps make an octave, and the bounds 12 and 20 are likewise the horns' 5 and
      // 13 plus 7. Working on a copy leaves step where the last horn phrase had it.
      int high = step + 7;
      melody(p, LEAD, BELL, key, c, theme, 12, 20, high);
    }
    if (part.roll) fill(p, TIMP, TIMPANI, 48, 1, 45);
  }
  // Looping back to position 1 skips the dawn, which is heard once.
  b.song.restart = 1;
  // The dawn runs slower, so that the theme breaks in as the title appears (about 15 s in).
  Song s = b.finish();
  // finish() has already put effect F on this cell with speed 6, so only the parameter changes.
  // Speed 8 stretches the 64 rows to 64 * 8 * 2.5 / 84 = 15.2 s.
  s.patterns[0].at(0, SPARE).param = 8;
  // A speed lasts until the next speed effect, so without this the whole piece would stay at the
  // dawn's pace. The tempo was not touched and needs no repeat.
  s.patterns[1].at(0, SPARE).fx = 0xF;
  s.patterns[1].at(0, SPARE).param = s.speed;
  return s;
}

// --- hangar.xm ----------------------------------------------------------------------------
Song hangar() {
  Builder b;
  b.song.title = "Hangar";
  b.song.pans = band_pans();
  b.song.channels = 14;
  b.song.tempo = 96;
  b.song.mix = 82;
  // The suffix _I keeps instrument names apart from the channel names below: both enums are
  // unscoped in one function, so BASS could not appear in each.
  enum { KICK = 1, RIM, SHAKER, HAT, CRASH, BASS_I, EP, LEAD_I, BELL, PAD_I, PLUCK };
  auto& ins = b.song.instruments;
  ins.push_back(make_drum(Drum::Kick, "kick", 52));
  ins.push_back(make_drum(Drum::Rim, "rim", 34));
  ins.push_back(make_drum(Drum::Shaker, "shaker", 20, 170));
  ins.push_back(make_drum(Drum::HatClosed, "hat", 22, 90));
  ins.push_back(make_drum(Drum::Crash, "crash", 26));
  ins.push_back(make_instrument(Timbre::PluckBass, "bass", 40, 60, 50));
  ins.push_back(make_instrument(Timbre::EPiano, "e.piano", 60, 72, 26));
  ins.push_back(make_instrument(Timbre::Lead, "lead", 72, 84, 28));
  ins.push_back(make_instrument(Timbre::Bell, "bell", 79, 96, 30));
  ins.push_back(make_instrument(Timbre::Pad, "pad", 60, 72, 18));
  ins.push_back(make_instrument(Timbre::Pluck, "pluck", 72, 84, 24, 160));
  // Channels 10-12 have no names here; they are the second chord set and appear below as plain
  // numbers.
  enum { K, S, H, C, BASS, EP0, EP1, EP2, LEAD, ARP, ECHO = 13 };
  Key key = major_key(53);  // F major
  Motif a = make_motif(5, false), bm = make_motif(9, false);
  Voicing voicing, pad_voicing;
  int step = 7;
  struct Part {
    std::initializer_list<int> chords;
    int drums;   // -1 breakdown (a soft pad and the pluck alone), 0 none, 1 light, 2 full
    int melody;  // 0 none, 1 a, 2 b, 3 a on the bell
    bool arp, crash;
  };
  const Part parts[] = {
      {{10, 15, 13, 4}, 0, 0, false, false}, {{10, 15, 13, 14}, 2, 1, false, true}, {{10, 12, 13, 14}, 2, 1, false, false},
      {{15, 13, 10, 4}, 2, 2, true, true},   {{13, 14, 12, 15}, 2, 2, true, false}, {{13, 10, 13, 14}, 1, 0, true, false},
      {{15, 13, 10, 4}, -1, 0, true, false}, {{13, 14, 12, 15}, -1, 3, true, false}, {{10, 15, 11, 14}, 1, 3, true, false},
      {{10, 15, 11, 14}, 2, 3, true, true},  {{15, 13, 10, 4}, 2, 1, true, false},  {{13, 14, 12, 15}, 2, 2, false, true},
      {{13, 14, 10, 0}, 2, 2, false, false},
  };
  for (const Part& part : parts) {
    Bars c = bars(part.chords);
    Pattern& p = b.add();
    if (part.drums < 0) {  // the floor drops away: the pluck over a low pad, nothing else
      // A held note sounds on across pattern borders until its channel gets something new, so
      // every channel that falls silent is released. The remaining three are LEAD and ARP, filled
      // below, and ECHO, which is either played or released.
      release(p, {K, S, H, C, BASS, EP0, EP1, EP2, 10, 11, 12});
      pad(p, {{LEAD}}, PAD_I, key, c, 60, pad_voicing, 18);
      arpeggio(p, ARP, PLUCK, key, c, 74, "0124", 2, 26);
      // The bell borrows the echo channel because LEAD is holding the pad in this section.
      if (part.melody == 3) melody(p, ECHO, BELL, key, c, a, 5, 13, step, 28);
      else release(p, {ECHO});
      continue;
    }
    if (part.drums) {
      drums(p, K, KICK, part.drums == 2 ? "X......x..x....." : "X.........x.....");
      drums(p, S, RIM, "....x.......x..o");
      drums(p, H, SHAKER, "xoxoxoxoxoxoxoxo");
      if (part.drums == 2) drums(p, C, HAT, "..x...x...x...x.");
    } else {
      drums(p, H, SHAKER, "o...o...o...o.o.");
    }
    // The crash shares its channel with the hat, whose figure leaves row 0 empty, so the two do
    // not collide.
    if (part.crash) drums(p, C, CRASH, std::string("X") + std::string(63, '.'));
    bass(p, BASS, BASS_I, key, c, part.drums ? "R.....R...R..A.." : "R...............", 41);
    pad(p, {{EP0, EP1, EP2}, {10, 11, 12}}, EP, key, c, 62, voicing, -1, 8);
    // The arpeggio channel also carries a held pad voice in parts without drums. The opening part
    // does that, and the second, with full drums and no arpeggio, needs the release to end it.
    if (part.arp) arpeggio(p, ARP, PLUCK, key, c, 74, "0124", 2);
    else if (!part.drums) pad(p, {{ARP}}, PAD_I, key, c, 69, pad_voicing);
    else release(p, {ARP});
    if (!part.melody) release(p, {LEAD});  // the last phrase's held note must not drone on
    if (part.melody == 1) melody(p, LEAD, LEAD_I, key, c, a, 5, 13, step);
    if (part.melody == 2) melody(p, LEAD, LEAD_I, key, c, bm, 8, 15, step);
    if (part.melody == 3) melody(p, LEAD, BELL, key, c, a, 5, 13, step);
    // Comes after the melodies because the echo is taken from what they put on LEAD.
    echo(p, LEAD, ECHO, 3, 14);
  }
  b.song.restart = 1;
  return b.finish();
}

// --- dogfight.xm --------------------------------------------------------------------------
Song dogfight() {
  Builder b;
  b.song.title = "Dogfight";
  b.song.pans = band_pans();
  b.song.channels = 13;
  // A row lasts 6 * 2.5 / 150 = 0.1 s, so each part takes 6.4 s.
  b.song.tempo = 150;
  b.song.mix = 72;
  enum { KICK = 1, SNARE, HAT, OPEN, CRASH, TOM_LO, TOM_HI, BASS_I, LEAD_I, STRINGS, PLUCK, CLAP };
  auto& ins = b.song.instruments;
  ins.push_back(make_drum(Drum::Kick, "kick", 52));
  ins.push_back(make_drum(Drum::Snare, "snare", 40));
  ins.push_back(make_drum(Drum::HatClosed, "hat", 24, 100));
  ins.push_back(make_drum(Drum::HatOpen, "open hat", 22, 160));
  ins.push_back(make_drum(Drum::Crash, "crash", 32));
  ins.push_back(make_drum(Drum::TomLow, "tom low", 44, 100));
  ins.push_back(make_drum(Drum::TomHigh, "tom high", 40, 156));
  ins.push_back(make_instrument(Timbre::Bass, "bass", 40, 60, 42));
  ins.push_back(make_instrument(Timbre::SawLead, "lead", 72, 84, 30));
  ins.push_back(make_instrument(Timbre::Strings, "strings", 64, 79, 16));
  ins.push_back(make_instrument(Timbre::Pluck, "pluck", 72, 84, 22, 90));
  ins.push_back(make_drum(Drum::Clap, "clap", 30, 140));
  enum { K, S, H, C, BASS, P0, P1, P2, LEAD, ARP };
  Key key = minor_key(52);  // E minor
  Motif a = make_motif(3, true), bm = make_motif(8, true);
  Voicing voicing;
  int step = 7;
  struct Part {
    std::initializer_list<int> chords;
    int drums;   // 0 breakdown, 1 kick and hats, 2 full, 3 half-time, 4 build
    int melody;  // 0 none, 1 a, 2 b
    bool pad, arp, crash, fill;
  };
  const Part parts[] = {
      {{0, 5, 2, 6}, 1, 0, false, true, false, true}, {{0, 5, 2, 6}, 2, 1, true, false, true, false},
      {{0, 5, 6, 6}, 2, 1, true, true, false, true},  {{3, 5, 6, 0}, 2, 2, true, true, true, false},
      {{3, 5, 6, 6}, 2, 2, true, true, false, true},  {{5, 6, 0, 0}, 3, 0, true, true, true, false},
      {{5, 6, 3, 6}, 4, 0, true, true, false, true},  {{0, 5, 2, 6}, 2, 1, true, true, true, false},
      {{0, 5, 6, 6}, 2, 1, true, false, false, true}, {{3, 5, 6, 0}, 2, 2, true, true, true, false},
      {{3, 5, 6, 6}, 2, 2, true, true, false, true},  {{5, 6, 0, 0}, 0, 0, true, true, false, false},
      {{5, 6, 3, 6}, 0, 0, true, true, false, false}, {{0, 5, 2, 6}, 1, 0, true, true, false, true},
      {{0, 5, 2, 6}, 2, 1, true, false, true, false}, {{0, 5, 6, 6}, 2, 1, true, true, false, true},
      {{3, 5, 6, 0}, 3, 0, true, true, true, false},  {{5, 6, 3, 6}, 4, 0, true, true, false, true},
      {{3, 5, 6, 0}, 2, 2, true, true, true, false},  {{3, 5, 6, 6}, 2, 2, true, true, false, true},
  };
  for (const Part& part : parts) {
    Bars c = bars(part.chords);
    Pattern& p = b.add();
    // Handled before the switch and left with continue, so the pad, arp, crash and fill flags of a
    // breakdown row are not read.
    if (part.drums == 0) {  // breakdown: the strings and the pluck alone, low
      release(p, {K, S, H, C, BASS, LEAD});
      pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 64, voicing, 16);
      arpeggio(p, ARP, PLUCK, key, c, 76, "0124210401242104", 1, 30);
      continue;
    }
    switch (part.drums) {
      case 1:
        drums(p, K, KICK, "X...x...x...x...");
        drums(p, H, HAT, "xoxoxoxoxoxoxoxo");
        break;
      case 2:
        drums(p, K, KICK, "X...x...x...x.x.");
        drums(p, S, SNARE, "....X.......X...");
        drums(p, H, HAT, "xoxoxoxoxoxoxoxo");
        drums(p, C, OPEN, "..x...x...x...x.");
        break;
      case 3:
        drums(p, K, KICK, "X...............");
        // One clap on row 8 of the bar instead of snares on rows 4 and 12 halves the felt pace
        // while the tempo stays the same.
        drums(p, S, CLAP, "........x.......");
        drums(p, H, HAT, "o.o.o.o.o.o.o.o.");
        break;
      case 4:
        drums(p, K, KICK, "X...x...x...x...");
        // A roll written out over all 64 rows: 2, 4, 8 and then 16 strokes per bar, doubling each
        // time.
        drums(p, S, SNARE, "x.......x.......x...x...x...x...x.x.x.x.x.x.x.x.xxxxxxxxxxxxxxxx", 52);
        drums(p, H, HAT, "xoxoxoxoxoxoxoxo");
        break;
    }
    if (part.crash) drums(p, C, CRASH, std::string("X") + std::string(63, '.'));
    // The build already ends in its own roll, and both build parts have fill set, so without this
    // test the last bar of that roll would be wiped.
    if (part.fill && part.drums != 4) {
      // Empties the last bar of the snare channel first, so that no stroke of the regular beat is
      // left among the fill.
      for (int r = 48; r < 64; r++) p.at(r, S) = Cell{};
      fill(p, S, SNARE, 48, 2);
      // The toms fall on rows 58 (high) and 62 (low), where the full beat has open hats on the
      // same channel, so they must be laid after the beat.
      drums(p, C, TOM_HI, std::string(56, '.') + "..x.....");
      drums(p, C, TOM_LO, std::string(56, '.') + "......x.");
    }
    if (part.drums == 3)
      bass(p, BASS, BASS_I, key, c, "R...............", 40);
    else
      bass(p, BASS, BASS_I, key, c, "R.ROR.R.R.ROR.OA", 40);
    if (part.pad)
      pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 64, voicing);
    else
      release(p, {P0, P1, P2, 10, 11, 12});
    // Parts without the arpeggio need no release, because the plucked sample dies away by itself.
    if (part.arp) arpeggio(p, ARP, PLUCK, key, c, 76, "0124210401242104", 1, 40);
    if (!part.melody) release(p, {LEAD});
    if (part.melody == 1) melody(p, LEAD, LEAD_I, key, c, a, 5, 13, step);
    if (part.melody == 2) melody(p, LEAD, LEAD_I, key, c, bm, 8, 15, step);
  }
  b.song.restart = 1;
  return b.finish();
}

// --- storm_front.xm -------------------------------------------------------------------------
Song storm_front() {
  Builder b;
  b.song.title = "Storm Front";
  b.song.pans = band_pans();
  b.song.channels = 13;
  b.song.tempo = 112;
  b.song.mix = 86;
  enum { KICK = 1, SNARE, HAT, CRASH, TOM_LO, TOM_HI, BOOM, BASS_I, BRASS, STRINGS, OSTINATO, TIMPANI };
  auto& ins = b.song.instruments;
  ins.push_back(make_drum(Drum::Kick, "kick", 60));
  ins.push_back(make_drum(Drum::Snare, "snare", 50));
  ins.push_back(make_drum(Drum::HatClosed, "hat", 20, 100));
  ins.push_back(make_drum(Drum::Crash, "crash", 32));
  ins.push_back(make_drum(Drum::TomLow, "tom low", 48, 100));
  ins.push_back(make_drum(Drum::TomHigh, "tom high", 44, 156));
  ins.push_back(make_drum(Drum::Boom, "boom", 56));
  ins.push_back(make_instrument(Timbre::Bass, "bass", 40, 60, 48));
  ins.push_back(make_instrument(Timbre::Brass, "brass", 67, 79, 42));
  ins.push_back(make_instrument(Timbre::Strings, "strings", 60, 79, 18));
  ins.push_back(make_instrument(Timbre::Strings, "ostinato", 60, 72, 26, 150));
  ins.push_back(make_instrument(Timbre::Timpani, "timpani", 43, 60, 44));
  enum { K, S, H, C, BASS, P0, P1, P2, LEAD, ARP };
  Key key = phrygian_key(48);  // C phrygian: the flat second darkens it
  Motif a = make_motif(31, false), bm = make_motif(37, false);
  Voicing voicing;
  int step = 7;
  struct Part {
    std::initializer_list<int> chords;
    int drums;   // -1 breakdown, 0 timpani only, 1 half-time, 2 toms
    int melody;  // 0 none, 1 a, 2 b
    bool crash, fill;
  };
  const Part parts[] = {
      {{0, 0, 1, 0}, 0, 0, false, true}, {{0, 1, 0, 6}, 1, 1, true, false},  {{0, 3, 1, 0}, 1, 1, false, true},
      {{5, 1, 6, 0}, 1, 2, true, false}, {{5, 1, 6, 6}, 1, 2, false, true},  {{3, 3, 1, 1}, 2, 0, true, false},
      {{0, 0, 1, 0}, -1, 0, false, false}, {{0, 3, 1, 0}, -1, 0, false, false}, {{3, 3, 1, 1}, 0, 0, false, true},
      {{0, 1, 0, 6}, 1, 1, true, false}, {{0, 3, 1, 0}, 1, 1, false, true},  {{5, 1, 6, 0}, 1, 2, true, false},
      {{5, 1, 6, 6}, 2, 2, false, true}, {{3, 1, 6, 0}, 1, 2, false, true},  {{0, 1, 0, 6}, 1, 1, true, false},
  };
  for (const Part& part : parts) {
    Bars c = bars(part.chords);
    Pattern& p = b.add();
    if (part.drums < 0) {  // the storm's eye: the ostinato and the strings, hushed
      release(p, {K, S, H, C, BASS, LEAD});
      pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 62, voicing, 18);
      arpeggio(p, ARP, OSTINATO, key, c, 62, "00400242", 2, 28);
      continue;
    }
    switch (part.drums) {
      case 0:
        // This figure is 32 rows long, half the length of the crash figure, so the boom comes
        // round twice in a pattern, on rows 0 and 32.
        drums(p, K, BOOM, std::string("X") + std::string(31, '.'));
        // The timpani borrow the cymbal channel. Neither part with drums 0 sets crash; one that
        // did would put both on row 0 of the same channel.
        bass(p, C, TIMPANI, key, c, "R.......R.....RR", 36, 40);
        break;
      case 1:
        drums(p, K, KICK, "X.....x...X.....");
        drums(p, S, SNARE, "........X.......");
        drums(p, H, HAT, "x.o.x.o.x.o.x.oo");
        break;
      case 2:
        drums(p, K, BOOM, std::string("X") + std::string(31, '.'));
        drums(p, S, TOM_LO, "X..x..X...x..x..");
        drums(p, H, TOM_HI, "......x.......x.");
        break;
    }
    if (part.crash) drums(p, C, CRASH, std::string("X") + std::string(63, '.'));
    if (part.fill) {
      for (int r = 48; r < 64; r++) p.at(r, S) = Cell{};
      // The timpani-only parts have no snare, so their fill is played on the low tom to keep the
      // colour dark.
      fill(p, S, part.drums == 0 ? TOM_LO : SNARE, 48, 1);
    }
    // Strokes on rows 0, 3, 6, 8, 11 and 14 group each half bar as 3 + 3 + 2, pulling against the
    // straight hats.
    bass(p, BASS, BASS_I, key, c, "R..R..R.R..R..R.", 36);
    pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 62, voicing);
    // The same figure runs through the breakdowns as well, so this channel is refilled in every
    // part and is never released.
    arpeggio(p, ARP, OSTINATO, key, c, 62, "00400242", 2, 40);
    if (!part.melody) release(p, {LEAD});
    if (part.melody == 1) melody(p, LEAD, BRASS, key, c, a, 5, 13, step);
    if (part.melody == 2) melody(p, LEAD, BRASS, key, c, bm, 7, 14, step);
  }
  b.song.restart = 1;
  return b.finish();
}


// --- tailwind.xm ----------------------------------------------------------------------------
Song tailwind() {
  Builder b;
  b.song.title = "Tailwind";
  b.song.pans = band_pans();
  b.song.channels = 14;
  b.song.tempo = 132;
  b.song.mix = 78;
  enum { KICK = 1, SNARE, HAT, OPEN, CRASH, TOM_LO, TOM_HI, BASS_I, BRASS, STRINGS, PLUCK, ORGAN };
  auto& ins = b.song.instruments;
  ins.push_back(make_drum(Drum::Kick, "kick", 54));
  ins.push_back(make_drum(Drum::Snare, "snare", 44));
  ins.push_back(make_drum(Drum::HatClosed, "hat", 22, 100));
  ins.push_back(make_drum(Drum::HatOpen, "open hat", 20, 160));
  ins.push_back(make_drum(Drum::Crash, "crash", 30));
  ins.push_back(make_drum(Drum::TomLow, "tom low", 44, 100));
  ins.push_back(make_drum(Drum::TomHigh, "tom high", 40, 156));
  ins.push_back(make_instrument(Timbre::Bass, "bass", 40, 60, 44));
  ins.push_back(make_instrument(Timbre::Brass, "horns", 69, 84, 40));
  ins.push_back(make_instrument(Timbre::Strings, "strings", 64, 79, 16));
  ins.push_back(make_instrument(Timbre::Pluck, "guitar", 67, 79, 24, 90));
  ins.push_back(make_instrument(Timbre::Organ, "organ", 60, 72, 14, 170));
  enum { K, S, H, C, BASS, P0, P1, P2, LEAD, ARP, ECHO = 13 };
  Key key = major_key(55);  // G major
  Motif a = make_motif(41, false), bm = make_motif(47, true);
  Voicing voicing, organ;
  int step = 7;
  struct Part {
    std::initializer_list<int> chords;
    int drums;   // 0 breakdown, 1 hats and kick, 2 full
    int melody;  // 0 none, 1 a, 2 b
    bool crash, fill;
  };
  const Part parts[] = {
      {{0, 4, 5, 3}, 1, 0, false, true}, {{0, 4, 5, 3}, 2, 1, true, false}, {{0, 4, 5, 3}, 2, 1, false, true},
      {{3, 0, 4, 4}, 2, 2, true, false}, {{5, 3, 0, 4}, 2, 2, false, true}, {{3, 4, 5, 5}, 1, 0, true, false},
      {{3, 4, 1, 4}, 2, 0, false, true}, {{5, 3, 0, 4}, 0, 0, false, false}, {{3, 4, 5, 5}, 0, 0, false, false},
      {{0, 4, 5, 3}, 1, 1, false, true}, {{0, 4, 5, 3}, 2, 1, true, false}, {{3, 0, 4, 4}, 2, 2, false, false},
      {{5, 3, 0, 4}, 2, 2, false, true}, {{3, 4, 5, 5}, 1, 0, true, false}, {{3, 4, 1, 4}, 2, 0, false, true},
      {{0, 4, 5, 3}, 2, 1, true, false}, {{3, 0, 4, 4}, 2, 2, false, false}, {{3, 4, 0, 0}, 2, 2, false, true},
  };
  for (const Part& part : parts) {
    Bars c = bars(part.chords);
    Pattern& p = b.add();
    if (part.drums == 0) {  // breakdown: the guitar over soft strings, the band gone
      release(p, {K, S, H, C, BASS, LEAD, ECHO});
      pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 64, voicing, 16);
      arpeggio(p, ARP, PLUCK, key, c, 67, "0.12.40.2.14.20.", 1, 34);
      continue;
    }
    drums(p, K, KICK, part.drums == 2 ? "X.....x.X.x....." : "X.......X.......");
    if (part.drums == 2) drums(p, S, SNARE, "....X.......X...");
    drums(p, H, HAT, "x.o.x.o.x.o.x.oo");
    if (part.crash) drums(p, C, CRASH, std::string("X") + std::string(63, '.'));
    else drums(p, C, OPEN, "..............x.");
    if (part.fill) {
      // Clears only the last half bar: the snare on row 60 goes and the one on row 52 stays. High
      // toms then take rows 56 and 58, and low toms rows 60 and 62 on the cymbal channel, after
      // any open hat there.
      for (int r = 56; r < 64; r++) p.at(r, S) = Cell{};
      drums(p, S, TOM_HI, std::string(56, '.') + "x.x.....");
      drums(p, C, TOM_LO, std::string(56, '.') + "....x.x.");
    }
    bass(p, BASS, BASS_I, key, c, "R.R.R.RFR.R.R.OA", 40);
    pad(p, {{P0, P1, P2}, {10, 11, 12}}, STRINGS, key, c, 64, voicing);
    // The organ fills the lead channel when there is no tune, which also ends the last melody
    // note, so LEAD needs no release here.
    if (part.melody == 0) pad(p, {{LEAD}}, ORGAN, key, c, 71, organ);
    arpeggio(p, ARP, PLUCK, key, c, 67, "0.12.40.2.14.20.", 1, 44);
    if (part.melody == 1) melody(p, LEAD, BRASS, key, c, a, 6, 14, step);
    if (part.melody == 2) melody(p, LEAD, BRASS, key, c, bm, 8, 15, step);
    // Tied to the melody so that the organ chords on LEAD are not echoed; otherwise the tail of
    // the previous echo is released.
    if (part.melody) echo(p, LEAD, ECHO, 3, 12);
    else release(p, {ECHO});
  }
  b.song.restart = 1;
  return b.finish();
}

}  // namespace

// Composes all the songs afresh on each call and returns them by value. The extension of each name
// decides the format that track_bytes() writes.
std::vector<Track> tracks() {
  return {{"intro.mod", intro()}, {"hangar.xm", hangar()}, {"dogfight.xm", dogfight()}, {"storm_front.xm", storm_front()},
          {"tailwind.xm", tailwind()}};
}

std::vector<uint8_t> track_bytes(const Track& t) {
  // The length test comes first because size() - 4 would wrap round for a shorter name and make
  // compare throw. The match is case-sensitive, and any other ending is written as XM.
  bool mod = t.file.size() > 4 && t.file.compare(t.file.size() - 4, 4, ".mod") == 0;
  return mod ? write_mod(t.song) : write_xm(t.song);
}

}  // namespace music

namespace gen {

bool make_music(const Context& ctx) {
  std::string dir = ctx.out + "/mod";
  // The result is not checked: the directory may exist from an earlier run, and a real failure
  // shows when a file below cannot be opened. Only this last level is created, so ctx.out must
  // already exist.
  mkdir(dir.c_str(), 0755);
  for (const music::Track& t : music::tracks()) {
    std::vector<uint8_t> bytes = music::track_bytes(t);
    std::ofstream f(dir + "/" + t.file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open stays failed through the write, so one test covers both cases.
    // The first failure stops the run and leaves the files already written in place.
    if (!f) {
      std::fprintf(stderr, "kestrum_gen: cannot write mod/%s\n", t.file.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace gen
