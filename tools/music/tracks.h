// The music of mod/: each track's file name (also its label in the music menu) and song.
#pragma once
#include <string>
#include <vector>

#include "music/song.h"

namespace music {

struct Track {
  std::string file;
  Song song;
};

std::vector<Track> tracks();
// The file's bytes: ProTracker for ".mod", FastTracker XM otherwise.
std::vector<uint8_t> track_bytes(const Track& t);

}  // namespace music
