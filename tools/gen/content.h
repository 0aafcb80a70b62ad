// The content generator's shared vocabulary: pictures, samples and data-file objects in
// memory, written out by the data-file writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr uint32_t MAGENTA = 0xFF00FF;  // transparent in every picture
constexpr uint32_t CYAN = 0x00FFFF;     // punches holes in decals

constexpr uint32_t rgb(int r, int g, int b) {
  return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// A truecolour picture, 0xRRGGBB per pixel (0xAARRGGBB when stored with alpha).
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  Image() = default;
  Image(int w_, int h_, uint32_t fill = MAGENTA) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint32_t get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : MAGENTA; }
  void set(int x, int y, uint32_t c) {
    if (inside(x, y)) px[size_t(y) * w + x] = c;
  }
};

// Mono signed 16-bit sound.
struct Sample {
  int rate = 22050;
  std::vector<int16_t> data;
};

// One glyph range of a colour font: 8-bit glyphs whose pixels index the game palette
// (0 is transparent).
struct FontRange {
  int first = 32, last = 255;
  struct Glyph {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
  };
  std::vector<Glyph> glyphs;  // last - first + 1 of them
};
struct Font {
  std::vector<FontRange> ranges;
};

enum class Kind { Bitmap, Font, Sample, Data };

struct Object {
  std::string name;
  Kind kind = Kind::Data;
  Image image;     // Bitmap
  int depth = 16;  // Bitmap: 15, 16, 24, 32, or -32 for RGBA
  Font font;       // Font
  Sample sample;   // Sample
  std::vector<uint8_t> data;  // Data (binary or text)
};

using DataFile = std::vector<Object>;

inline Object bitmap_object(std::string name, Image img, int depth = 16) {
  Object o;
  o.name = std::move(name);
  o.kind = Kind::Bitmap;
  o.image = std::move(img);
  o.depth = depth;
  return o;
}
inline Object sample_object(std::string name, Sample s) {
  Object o;
  o.name = std::move(name);
  o.kind = Kind::Sample;
  o.sample = std::move(s);
  return o;
}
inline Object data_object(std::string name, const std::string& bytes) {
  Object o;
  o.name = std::move(name);
  o.kind = Kind::Data;
  o.data.assign(bytes.begin(), bytes.end());
  return o;
}

// Writes a data file of the game library's format, packed under `password` (nullptr or ""
// for none). The game library must be installed (SYSTEM_NONE is enough). Returns false on
// any write failure.
bool write_datafile(const std::string& path, const DataFile& objects, const char* password);

}  // namespace gen
