/*
 * Plays samples panned by team and picks random ones from runs of neighbouring entries. The random
 * players share play_from_group, which passes its pick to play_team_sound, where a missing sample
 * is silently skipped.
 */
#include "world/sound.h"

#include "catalogue/start_up.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/unit.h"

SAMPLE* sfx_sample(int entry) { return catalogue_sample(entry); }

void play_team_sound(const SAMPLE* sample, int volume, int pan, int frequency, int loop, int team) {
  if (!sample) return;
  if (pan == PAN_BY_TEAM) {
    switch (team) {
      case 0: pan = 30; break;
      case 1: pan = 210; break;
      case NO_TEAM: pan = 128; break;
      default: return;
    }
  }
  platform.play_sample(sample, volume, pan, frequency, loop);
}

namespace {

// first + game_rand() x (count / 32767 just below the quotient): never reaches first + count.
void play_from_group(const unit* u, int first, float factor, int volume) {
  int entry = first + scale_random(game_rand(), factor);
  play_team_sound(sfx_sample(entry), volume, PAN_BY_TEAM, 1000, 0, u ? u->team : NO_TEAM);
}

}  // namespace

// The factor is about 10 / 32767, so entries 20 to 29 can play; the next two groups likewise cover
// 30 to 33 and 15 to 16.
void play_random_explosion_sound(const unit* u) { play_from_group(u, 20, 0.00030518509f, 200); }
void play_random_debris_sound(const unit* u) { play_from_group(u, 30, 0.00012207404f, 128); }
void play_random_heavy_explosion_sound(const unit* u) { play_from_group(u, 15, 0.000061037019f, 255); }
