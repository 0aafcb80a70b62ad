// Pictures picked at random from a folder of the game (titles/, bg/) and scaled smoothly to
// the size the game needs; shared by the title picture and the level background.
#pragma once
#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

#include "services/files.h"

// The colour depth pictures are made in: Colormode when it names one, else the current depth.
int display_depth();

// gfx.dat 47, the picture taken when a folder has none that loads (null without gfx.dat).
BITMAP* fallback_picture();

// The usable names of the list, logged as found, at most `limit`; frees the list. A name too
// long for its block would name another file cut, so it is passed over.
std::vector<std::string> collect_candidates(file_entry* list, int limit, bool jpeg_only);

// Pictures come from outside: one larger than this on either side is refused before it is
// decoded (its decoding alone would take hundreds of megabytes).
constexpr int MAX_PICTURE_SIDE = 4096;

// The size a picture file declares in its header, read by the format its extension names
// (JPEG, BMP, PCX, TGA, LBM: the ones load_bitmap reads); false when it cannot be read.
bool picture_file_size(const char* path, int& w, int& h);

// One candidate of "./folder/" chosen at random and loaded, or null (then the caller takes the
// fallback). A picture whose size cannot be read, or that is larger than MAX_PICTURE_SIDE,
// is logged and not decoded.
BITMAP* load_candidate(const std::vector<std::string>& names, const char* folder);

// The picture scaled into a new w x h bitmap of the display depth (black where it cannot be
// scaled); progress_step, when given, is called twice on the way.
BITMAP* scaled_copy(BITMAP* picture, int w, int h, const std::function<void()>& progress_step);
