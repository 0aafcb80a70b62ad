// The four fonts of gfx.dat. Glyph colours are indices of the library's default palette:
//   15/31 white, 16-31 the grey ramp, 44 yellow, 68 (252,252,124), 92 (252,252,180),
//   67 (252,220,124), 76 (124,252,252), 100 (180,252,252), 148/164 dark teal / olive.
#include "gfx/gfx_parts.h"

namespace gen::gfx {

FontStyle font_style(int index) {
  FontStyle s;
  switch (index) {
    case 26:  // panel font: narrow digits, pale cyan like the instruments
      s.file = "DejaVuSansCondensed-Bold.ttf";
      s.pixel_size = 9;
      s.height = 10;
      s.baseline = 8;
      s.body = {100, 100, 100, 100, 76, 76, 76, 76, 76, 76};
      s.rim = {148};
      break;
    case 184:  // labels: white fading to light grey
      s.file = "DejaVuSans.ttf";
      s.pixel_size = 9;
      s.height = 10;
      s.baseline = 8;
      s.body = {31, 31, 31, 31, 30, 30, 30, 29, 29, 29};
      s.rim = {27};
      break;
    case 186:  // messages and the clock: pale gold
      s.file = "DejaVuSansCondensed-Bold.ttf";
      s.pixel_size = 11;
      s.height = 12;
      s.baseline = 10;
      s.body = {92, 92, 92, 92, 92, 68, 68, 68, 68, 67, 67, 67};
      s.rim = {164};
      break;
    case 187:  // headlines: white into warm yellow
      s.file = "DejaVuSans-Bold.ttf";
      s.pixel_size = 12;
      s.height = 14;
      s.baseline = 11;
      s.body = {31, 31, 31, 31, 92, 92, 92, 68, 68, 68, 68, 68, 68, 68};
      s.rim = {164};
      break;
  }
  return s;
}

bool make_font(int index, Font& out, std::string& error) { return render_font(font_style(index), out, error); }

}  // namespace gen::gfx
