// The content generator's steps. Each family of content lives in a folder of tools/ and
// fills its data file or writes its files; generate_all runs them in order.
#pragma once
#include <string>

#include "gen/content.h"

namespace gen {

struct Context {
  std::string out;      // the folder the game runs from
  std::string content;  // hand-written sources (content/ of the repository)
  const char* password = KESTRUM_DATAFILE_PASSWORD;
};

// Each returns false after printing what went wrong to stderr.
bool make_gfx(const Context& ctx, DataFile& gfx);          // tools/gfx: gfx.dat 0-195
bool make_sprites(const Context& ctx, DataFile& sprites);  // tools/sprites: sprites.dat 0-816
bool make_sfx(const Context& ctx, DataFile& sfx);          // tools/sfx: sfx.dat 0-96
bool make_language(const Context& ctx);                    // tools/lang: lang_eng.dat, lang_ger.dat
bool make_levels(const Context& ctx);                      // tools/levels: lvl/*.lvl
bool make_pictures(const Context& ctx);                    // tools/pictures: titles/, bg/
bool make_music(const Context& ctx);                       // tools/music: mod/

// Writes the three data files and the manifest, runs every other step.
bool generate_all(const std::string& out, const std::string& content);

// One line per entry: "file index bitmap width height depth", "file index sample length rate",
// "file index font height first last", "file index data size".
std::string manifest_lines(const std::string& file, const DataFile& objects);

}  // namespace gen
