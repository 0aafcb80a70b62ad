#include "services/picture_files.h"

#include <jpgalleg.h>

#include <cstdio>
#include <cstring>

#include "platform/draw_effects.h"
#include "platform/random.h"
#include "services/config.h"
#include "services/log.h"
#include "services/resources.h"

namespace {
constexpr int GFX_LOGO = 47;
constexpr int NAME_SIZE = 100;  // candidate names of at most 99 characters
// 32769 / 2^30, a little below 1 / 32767: even the largest random value gives an index below n.
constexpr float RANDOM_INDEX_FACTOR = 3.0518509e-05f;

bool is_jpeg_name(const char* name) {
  const char* ext = get_extension(name);
  return std::strstr(ext, "jpg") || std::strstr(ext, "jpeg");
}

// The JPEG loader registers ".jpg" only; ".jpeg" names are candidates too.
void register_jpeg_extension() {
  static bool done = false;
  if (done) return;
  register_bitmap_file_type("jpeg", load_jpg, nullptr);
  done = true;
}
}  // namespace

int display_depth() {
  if (Colormode == 15 || Colormode == 16 || Colormode == 24 || Colormode == 32) return Colormode;
  return get_color_depth();
}

BITMAP* fallback_picture() {
  return datafile_entry_ok(gfx_dat, GFX_LOGO, DAT_BITMAP) ? static_cast<BITMAP*>(gfx_dat[GFX_LOGO].dat) : nullptr;
}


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

// Through 32-bit copies, so the smooth scaling works at every depth.
BITMAP* scaled_copy(BITMAP* picture, int w, int h, const std::function<void()>& progress_step) {
  BITMAP* target = create_bitmap_ex(display_depth(), w, h);
  if (target) clear_to_color(target, makecol_depth(display_depth(), 0, 0, 0));
  if (progress_step) progress_step();
  BITMAP* work = target && picture ? create_bitmap_ex(32, picture->w, picture->h) : nullptr;
  BITMAP* scaled = nullptr;
  if (work) {
    blit(picture, work, 0, 0, 0, 0, picture->w, picture->h);
    scaled = resize_bitmap_bilinear(work, w, h);  // frees work
  }
  if (progress_step) progress_step();
  if (scaled) {
    blit(scaled, target, 0, 0, 0, 0, w, h);
    destroy_bitmap(scaled);
  }
  return target;
}
