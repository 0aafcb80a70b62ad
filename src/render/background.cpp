/*
 * Gathers the files that match the level's backdrop letter, loads one or takes the fallback
 * picture, and puts a scaled copy into backdrop_image.
 */
#include "render/background.h"

#include <cstdio>
#include <string>
#include <vector>

#include "render/view_state.h"
#include "services/config.h"
#include "services/files.h"
#include "services/log.h"
#include "services/picture_files.h"
#include "world/level.h"

namespace {
constexpr int MAX_BACKGROUNDS = 25;
}  // namespace

void load_level_background(const std::function<void()>& progress_step) {
  char pattern[16];
  std::snprintf(pattern, sizeof pattern, "bg/%c*.*", backdrop_letter);
  file_entry* list = find_files(pattern);
  log_printf("Backgroundimage search...");
  if (progress_step) progress_step();
  const std::vector<std::string> names = collect_candidates(list, MAX_BACKGROUNDS, true);
  BITMAP* loaded = load_candidate(names, "bg");
  BITMAP* picture = loaded ? loaded : fallback_picture();
  if (progress_step) progress_step();
  if (backdrop_image) destroy_bitmap(backdrop_image);
  // Cleared before scaling, because progress_step may run meanwhile and must not meet a pointer to
  // the destroyed bitmap.
  backdrop_image = nullptr;
  set_color_conversion(COLORCONV_EXPAND_HI_TO_TRUE | COLORCONV_DITHER);
  backdrop_image = scaled_copy(picture, 2 * screen_width, 2 * screen_height, progress_step);
  // Only a picture loaded here is freed; the fallback stays with its owner.
  if (loaded) destroy_bitmap(loaded);
}
