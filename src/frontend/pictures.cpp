#include "frontend/pictures.h"

#include <jpgalleg.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/resources.h"
#include "match/level.h"
#include "match/setup.h"
#include "services/config.h"
#include "services/files.h"
#include "services/log.h"
#include "services/random.h"
#include "ui/draw_effects.h"

BITMAP* title_image = nullptr;

namespace {

constexpr int GFX_LOGO = 47;
constexpr int NAME_SIZE = 100;  // candidate names of at most 99 characters
constexpr int MAX_TITLES = 100;
constexpr int MAX_BACKGROUNDS = 25;
// 32769 / 2^30, a little below 1 / 32767: even the largest random value gives an index below n.
constexpr float RANDOM_INDEX_FACTOR = 3.0518509e-05f;

int display_depth() {
  if (Colormode == 15 || Colormode == 16 || Colormode == 24 || Colormode == 32) return Colormode;
  return get_color_depth();
}

BITMAP* fallback_picture() {
  return datafile_entry_ok(gfx_dat, GFX_LOGO, DAT_BITMAP) ? static_cast<BITMAP*>(gfx_dat[GFX_LOGO].dat) : nullptr;
}

bool is_jpeg_name(const char* name) {
  const char* ext = get_extension(name);
  return std::strstr(ext, "jpg") || std::strstr(ext, "jpeg");
}

// The usable names of the list; a name too long for its block would name another file cut.
std::vector<std::string> collect_candidates(file_entry* list, int limit, bool jpeg_only) {
  std::vector<std::string> names;
  for (file_entry* e = list; e && int(names.size()) < limit; e = e->next) {
    if (std::strlen(e->name) >= NAME_SIZE) continue;
    if (jpeg_only && !is_jpeg_name(e->name)) continue;
    log_printf("- Found '%s'", e->name);
    names.emplace_back(e->name);
  }
  file_list_free(list);
  return names;
}

// The JPEG loader registers ".jpg" only; ".jpeg" names are candidates too.
void register_jpeg_extension() {
  static bool done = false;
  if (done) return;
  register_bitmap_file_type("jpeg", load_jpg, nullptr);
  done = true;
}

// One candidate loaded from the folder, or null (then the caller takes the fallback).
BITMAP* load_candidate(const std::vector<std::string>& names, const char* folder) {
  if (names.empty()) return nullptr;
  const int n = int(names.size());
  int i = int(double(game_rand()) * double(n) * double(RANDOM_INDEX_FACTOR));
  if (i >= n) i = n - 1;
  log_printf("Using %s", names[i].c_str());
  char path_buffer[512];
  std::snprintf(path_buffer, sizeof path_buffer, "./%s/%s", folder, names[i].c_str());
  register_jpeg_extension();
  BITMAP* picture = load_bitmap(path_buffer, nullptr);
  if (!picture) log_printf("error loading %s", path_buffer);
  return picture;
}

// Scales the picture into a new w x h bitmap of the display depth, through 32-bit copies.
BITMAP* scaled_copy(BITMAP* picture, int w, int h, int* progress) {
  BITMAP* target = create_bitmap_ex(display_depth(), w, h);
  if (target) clear_to_color(target, makecol_depth(display_depth(), 0, 0, 0));
  if (progress) draw_loading_progress(*progress);
  BITMAP* work = target && picture ? create_bitmap_ex(32, picture->w, picture->h) : nullptr;
  BITMAP* scaled = nullptr;
  if (work) {
    blit(picture, work, 0, 0, 0, 0, picture->w, picture->h);
    scaled = resize_bitmap_bilinear(work, w, h);  // frees work
  }
  if (progress) draw_loading_progress(*progress);
  if (scaled) {
    blit(scaled, target, 0, 0, 0, 0, w, h);
    destroy_bitmap(scaled);
  }
  return target;
}

}  // namespace

void load_title_image() {
  file_entry* list = find_files("titles/*.*");
  log_printf("Titleimage search...");
  const std::vector<std::string> names = collect_candidates(list, MAX_TITLES, false);
  BITMAP* loaded = load_candidate(names, "titles");
  BITMAP* picture = loaded ? loaded : fallback_picture();
  set_color_conversion(COLORCONV_EXPAND_HI_TO_TRUE);
  BITMAP* made = scaled_copy(picture, screen_width, screen_height, nullptr);
  if (loaded) destroy_bitmap(loaded);
  if (!made) return;  // no memory: the old picture stays
  if (title_image) destroy_bitmap(title_image);
  title_image = made;
}

void load_level_background(int* progress) {
  char pattern[16];
  std::snprintf(pattern, sizeof pattern, "bg/%c*.*", backdrop_letter);
  file_entry* list = find_files(pattern);
  log_printf("Backgroundimage search...");
  if (progress) draw_loading_progress(*progress);
  const std::vector<std::string> names = collect_candidates(list, MAX_BACKGROUNDS, true);
  BITMAP* loaded = load_candidate(names, "bg");
  BITMAP* picture = loaded ? loaded : fallback_picture();
  if (progress) draw_loading_progress(*progress);
  if (backdrop_image) destroy_bitmap(backdrop_image);
  backdrop_image = nullptr;
  set_color_conversion(COLORCONV_EXPAND_HI_TO_TRUE | COLORCONV_DITHER);
  backdrop_image = scaled_copy(picture, 2 * screen_width, 2 * screen_height, progress);
  if (loaded) destroy_bitmap(loaded);
}
