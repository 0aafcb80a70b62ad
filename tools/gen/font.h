// Colour fonts of the game library, rendered from a TrueType face with FreeType.
//
// A glyph pixel is a palette index (0 transparent). The game draws these fonts through the
// library's default palette, so a style names default-palette indices: one body colour per
// row of the character cell (a vertical gradient) and a softer index for the anti-aliased rim.
#pragma once
#include <string>
#include <vector>

#include "gen/content.h"

namespace gen {

struct FontStyle {
  std::string file;   // a DejaVu face under KESTRUM_FONT_DIR
  int pixel_size = 10;
  int height = 10;    // rows of every glyph (the font's text_height)
  int baseline = 8;   // row of the baseline, from the top
  std::vector<uint8_t> body;  // index per row; rows past the end take the last entry
  std::vector<uint8_t> rim;   // index per row for partly covered pixels
  int rim_from = 72;          // coverage (0-255) from which a pixel is drawn at all
  int body_from = 150;        // coverage from which it takes the body colour
  int extra_advance = 0;      // added to every advance (letter spacing)
};

// Characters first..last; false (with a message) when the face cannot be read.
bool render_font(const FontStyle& style, Font& out, std::string& error, int first = 32, int last = 255);

// Width in pixels of Latin-1 text in the font, as the game library measures it (a character
// the font lacks counts as '^').
int text_width(const Font& font, const std::string& text);

inline Object font_object(std::string name, Font f) {
  Object o;
  o.name = std::move(name);
  o.kind = Kind::Font;
  o.font = std::move(f);
  return o;
}

}  // namespace gen
