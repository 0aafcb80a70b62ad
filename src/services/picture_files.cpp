/*
 * Turns a list of file names into one bitmap of the requested size. collect_candidates keeps the
 * usable names, load_candidate draws one of them, reads its size through picture_file_size and
 * only then lets load_bitmap decode it, and scaled_copy brings a picture to its final size and
 * depth. The size readers share one open file and its position, so the order of their reads
 * follows the file's layout. A failed load gives null, for which fallback_picture supplies a
 * bitmap from gfx_dat.
 */
#include "services/picture_files.h"

#include <jpgalleg.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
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
  // Both tests are needed, since "jpeg" does not contain "jpg".
  return std::strstr(ext, "jpg") || std::strstr(ext, "jpeg");
}

int get_byte(std::FILE* f) { return std::fgetc(f); }
// Two bytes, big- or little-endian; -1 at the end of the file.
int get_be16(std::FILE* f) {
  // Separate declarators fix the order, so a is read before b; the bytes 01 02 give 258 here and
  // 513 in get_le16.
  const int a = get_byte(f), b = get_byte(f);
  return a < 0 || b < 0 ? -1 : (a << 8) | b;
}
int get_le16(std::FILE* f) {
  const int a = get_byte(f), b = get_byte(f);
  return a < 0 || b < 0 ? -1 : a | (b << 8);
}
// Four bytes as a signed 32-bit number; FILE_END at the end of the file.
constexpr long FILE_END = LONG_MIN;
long get_le32(std::FILE* f) {
  const int lo = get_le16(f), hi = get_le16(f);
  // The halves are joined unsigned, because shifting a half of 0x8000 or more would overflow an
  // int. The int32_t cast then restores the sign: FF FF FF FF reads as -1, so -1 cannot mark the
  // end of the file here.
  return lo < 0 || hi < 0 ? FILE_END : long(int32_t(uint32_t(lo) | (uint32_t(hi) << 16)));
}
long get_be32(std::FILE* f) {
  const int hi = get_be16(f), lo = get_be16(f);
  return hi < 0 || lo < 0 ? FILE_END : long(int32_t((uint32_t(hi) << 16) | uint32_t(lo)));
}

// The frame header (SOF0..SOF15 but DHT, JPG and DAC) that comes before the first scan.
bool jpeg_size(std::FILE* f, int& w, int& h) {
  if (get_byte(f) != 0xFF || get_byte(f) != 0xD8) return false;
  for (;;) {
    // Each segment starts with FF, and more FF bytes may follow as filling; the inner loop runs
    // past them, leaving the marker code or -1 in c.
    int c = get_byte(f);
    if (c != 0xFF) return false;
    while (c == 0xFF) c = get_byte(f);
    if (c < 0 || c == 0xD9 || c == 0xDA) return false;  // the end or a scan before any frame
    if (c == 0x01 || (c >= 0xD0 && c <= 0xD8)) continue;  // markers without a length
    const int length = get_be16(f);
    // The length counts its own two bytes, so a smaller one is malformed; the test also catches
    // the -1 of the end of the file.
    if (length < 2) return false;
    if (c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC) {
      get_byte(f);  // sample precision
      // The height is stored before the width.
      h = get_be16(f);
      w = get_be16(f);
      return w >= 0 && h >= 0;
    }
    // A length of 16 leaves 14 bytes to skip before the next marker.
    if (std::fseek(f, length - 2, SEEK_CUR) != 0) return false;
  }
}

bool bmp_size(std::FILE* f, int& w, int& h) {
  if (get_byte(f) != 'B' || get_byte(f) != 'M' || std::fseek(f, 14, SEEK_SET) != 0) return false;
  const long header = get_le32(f);
  if (header == 12) {  // the OS/2 header holds 16-bit sizes
    w = get_le16(f);
    h = get_le16(f);
    return w >= 0 && h >= 0;
  }
  // Rejects FILE_END as well, and any header too short to hold the two 32-bit sizes.
  if (header < 16) return false;
  const long lw = get_le32(f), lh = get_le32(f);
  // A negative height is valid, so it is compared with FILE_END alone.
  if (lw < 0 || lh == FILE_END) return false;
  w = int(std::min(lw, long(INT_MAX)));
  // Where long has 64 bits, a height of -2147483648 negates to one more than INT_MAX, and the
  // limit keeps it in an int.
  h = int(std::min(lh < 0 ? -lh : lh, long(INT_MAX)));  // negative: rows from the top
  return true;
}

bool pcx_size(std::FILE* f, int& w, int& h) {
  if (get_byte(f) != 0x0A || std::fseek(f, 4, SEEK_SET) != 0) return false;
  const int x0 = get_le16(f), y0 = get_le16(f), x1 = get_le16(f), y1 = get_le16(f);
  // Testing y1 is enough for the end of the file: it is read last, so it fails too when an earlier
  // read ran out. The corners are inclusive, so 0 to 319 is 320 wide.
  if (y1 < 0 || x1 < x0 || y1 < y0) return false;
  w = x1 - x0 + 1;
  h = y1 - y0 + 1;
  return true;
}

bool tga_size(std::FILE* f, int& w, int& h) {
  if (std::fseek(f, 12, SEEK_SET) != 0) return false;
  w = get_le16(f);
  h = get_le16(f);
  return w >= 0 && h >= 0;
}

// An IFF file: the BMHD chunk gives the size.
bool lbm_size(std::FILE* f, int& w, int& h) {
  char id[4];
  // The second seek passes the form's length and its type.
  if (std::fread(id, 1, 4, f) != 4 || std::memcmp(id, "FORM", 4) != 0 || std::fseek(f, 8, SEEK_CUR) != 0)
    return false;
  for (;;) {
    if (std::fread(id, 1, 4, f) != 4) return false;
    const long length = get_be32(f);
    // A negative length would move the file position backwards and could repeat the same chunks
    // for ever; FILE_END is negative too.
    if (length < 0) return false;
    if (std::memcmp(id, "BMHD", 4) == 0) {
      w = get_be16(f);
      h = get_be16(f);
      return w >= 0 && h >= 0;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 6.
    if (std::fseek(f, length + (length & 1), SEEK_CUR) != 0) return false;
  }
}

// The JPEG loader registers ".jpg" only; ".jpeg" names are candidates too.
void register_jpeg_extension() {
  static bool done = false;
  if (done) return;
  register_bitmap_file_type("jpeg", load_jpg, nullptr);
  done = true;
}
}  // namespace

bool picture_file_size(const char* path, int& w, int& h) {
  // Longer extensions are cut to 7 characters, which still match none of the names below. On
  // false, w and h may have been overwritten and must not be used.
  char ext[8] = {};
  std::snprintf(ext, sizeof ext, "%s", get_extension(path));
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  bool ok = false;
  if (std::strcmp(ext, "jpg") == 0 || std::strcmp(ext, "jpeg") == 0) ok = jpeg_size(f, w, h);
  else if (std::strcmp(ext, "bmp") == 0) ok = bmp_size(f, w, h);
  else if (std::strcmp(ext, "pcx") == 0) ok = pcx_size(f, w, h);
  else if (std::strcmp(ext, "tga") == 0) ok = tga_size(f, w, h);
  else if (std::strcmp(ext, "lbm") == 0) ok = lbm_size(f, w, h);
  std::fclose(f);
  return ok;
}

int display_depth() {
  if (Colormode == 15 || Colormode == 16 || Colormode == 24 || Colormode == 32) return Colormode;
  return get_color_depth();
}

BITMAP* fallback_picture() {
  // The bitmap stays the property of gfx_dat, so a caller must not destroy it as it would a loaded
  // picture.
  return datafile_entry_ok(gfx_dat, GFX_LOGO, DAT_BITMAP) ? static_cast<BITMAP*>(gfx_dat[GFX_LOGO].dat) : nullptr;
}


std::vector<std::string> collect_candidates(file_entry* list, int limit, bool jpeg_only) {
  std::vector<std::string> names;
  // The limit counts accepted names, not entries looked at.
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
  // Worked in double, as in float the largest product would round up to n. With 4 names the random
  // value 16384 gives about 2.00006, so index 2.
  int i = int(double(game_rand()) * double(n) * double(RANDOM_INDEX_FACTOR));
  if (i >= n) i = n - 1;
  log_printf("Using %s", names[i].c_str());
  char path_buffer[512];
  std::snprintf(path_buffer, sizeof path_buffer, "./%s/%s", folder, names[i].c_str());
  int w = 0, h = 0;
  if (!picture_file_size(path_buffer, w, h)) {
    log_printf("- the size of %s cannot be read", path_buffer);
    log_printf("error loading %s", path_buffer);
    return nullptr;
  }
  if (w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
    log_printf("- %s is %d x %d, larger than %d x %d", path_buffer, w, h, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
    log_printf("error loading %s", path_buffer);
    return nullptr;
  }
  // Must come before load_bitmap, which finds its loader by the extension.
  register_jpeg_extension();
  BITMAP* picture = load_bitmap(path_buffer, nullptr);
  if (!picture) log_printf("error loading %s", path_buffer);
  return picture;
}

// Through 32-bit copies, so the smooth scaling works at every depth.
BITMAP* scaled_copy(BITMAP* picture, int w, int h, const std::function<void()>& progress_step) {
  // Cleared first, so a null picture or a failed working copy still returns a black bitmap; only a
  // failed target gives null. The caller owns the result and keeps picture.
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
