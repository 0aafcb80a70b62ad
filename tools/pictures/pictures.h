// The picture renderer's inner pieces: the scenes of the title and background pictures and the
// JPEG writer they share with the level previews.
#pragma once
#include <string>
#include <vector>

#include "gen/content.h"

namespace gen::pictures {

// Saves a picture as a JPEG file of the given quality (1-100); false when it cannot be written.
bool save_jpeg(const Image& img, const std::string& path, int quality);

struct Scene {
  std::string folder, name;  // "titles" or "bg", and the file name
  int w, h;
  bool wraps;                // a background repeats across the view, so its edges must join
  Image (*render)(int w, int h, bool wraps);
};

// Every picture the game gets, in the order they are written.
std::vector<Scene> scenes();

}  // namespace gen::pictures
