/*
 * Picks the picture shown behind the front-end screens and keeps a copy of it scaled to the
 * display.
 */
#include "frontend/pictures.h"

#include <string>
#include <vector>

#include "services/config.h"
#include "services/files.h"
#include "services/log.h"
#include "services/picture_files.h"

BITMAP* title_image = nullptr;

namespace {
constexpr int MAX_TITLES = 100;
}  // namespace

void load_title_image() {
  file_entry* list = find_files("titles/*.*");
  log_printf("Titleimage search...");
  const std::vector<std::string> names = collect_candidates(list, MAX_TITLES, false);
  BITMAP* loaded = load_candidate(names, "titles");
  // Only a picture loaded here is destroyed below; the fallback is merely borrowed. The source has
  // to live until scaled_copy is done with it.
  BITMAP* picture = loaded ? loaded : fallback_picture();
  set_color_conversion(COLORCONV_EXPAND_HI_TO_TRUE);
  BITMAP* made = scaled_copy(picture, screen_width, screen_height, nullptr);
  if (loaded) destroy_bitmap(loaded);
  if (!made) return;  // no memory: the old picture stays
  if (title_image) destroy_bitmap(title_image);
  title_image = made;
}
