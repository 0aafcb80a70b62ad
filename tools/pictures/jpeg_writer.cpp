/*
 * Copies an Image pixel by pixel into a 24-bit Allegro bitmap and writes that out as a JPEG
 * through jpgalleg.
 */
#include <allegro.h>
#include <jpgalleg.h>

#include "pictures/pictures.h"

namespace gen::pictures {

bool save_jpeg(const Image& img, const std::string& path, int quality) {
  BITMAP* bmp = create_bitmap_ex(24, img.w, img.h);
  if (!bmp) return false;
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      uint32_t p = img.px[size_t(y) * img.w + x];
      // makecol24 puts the channels in the order Allegro's 24-bit bitmaps use.
      _putpixel24(bmp, x, y, makecol24(int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255));
    }
  int rc = save_jpg_ex(path.c_str(), bmp, nullptr, quality, JPG_SAMPLING_444, nullptr);
  destroy_bitmap(bmp);
  return rc == 0;
}

}  // namespace gen::pictures
