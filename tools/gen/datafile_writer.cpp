// Writes data files in the game library's own format, through its packfile routines so that
// compression and the password scramble are exactly what load_datafile expects.
#include "gen/content.h"

#include <allegro.h>

namespace gen {
namespace {

constexpr long id(const char (&s)[5]) {
  return (long(s[0]) << 24) | (long(s[1]) << 16) | (long(s[2]) << 8) | long(s[3]);
}

void put_property(PACKFILE* f, long type, const std::string& value) {
  pack_mputl(id("prop"), f);
  pack_mputl(type, f);
  pack_mputl(long(value.size()), f);
  pack_fwrite(value.data(), long(value.size()), f);
}

// Pixels go as little-endian 5.6.5 words at 15 and 16 bits, as R, G, B bytes at 24 and 32, and as
// R, G, B, A at -32.
void put_bitmap(PACKFILE* c, const Object& o) {
  const Image& img = o.image;
  pack_mputw(o.depth, c);
  pack_mputw(img.w, c);
  pack_mputw(img.h, c);
  for (uint32_t p : img.px) {
    int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    switch (o.depth) {
      case 15:
      case 16:
        pack_iputw(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3), c);
        break;
      case -32:
        pack_putc(r, c);
        pack_putc(g, c);
        pack_putc(b, c);
        pack_putc((p >> 24) & 255, c);
        break;
      default:
        pack_putc(r, c);
        pack_putc(g, c);
        pack_putc(b, c);
        break;
    }
  }
}

void put_font(PACKFILE* c, const Font& font) {
  pack_mputw(0, c);  // the ranged format
  pack_mputw(int(font.ranges.size()), c);
  for (const FontRange& r : font.ranges) {
    pack_putc(8, c);  // colour glyphs
    pack_mputl(r.first, c);
    pack_mputl(r.last, c);
    for (const FontRange::Glyph& g : r.glyphs) {
      pack_mputw(g.w, c);
      pack_mputw(g.h, c);
      pack_fwrite(g.px.data(), long(g.px.size()), c);
    }
  }
}

void put_sample(PACKFILE* c, const Sample& s) {
  pack_mputw(16, c);
  pack_mputw(s.rate, c);
  pack_mputl(long(s.data.size()), c);
  // The library keeps 16-bit samples unsigned, little-endian words in data files.
  for (int16_t v : s.data) pack_iputw(int(uint16_t(int(v) + 32768)), c);
}

}  // namespace

bool write_datafile(const std::string& path, const DataFile& objects, const char* password) {
  packfile_password(password && *password ? password : nullptr);
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
  if (!f) {
    packfile_password(nullptr);
    return false;
  }
  pack_mputl(id("ALL."), f);
  pack_mputl(long(objects.size()), f);
  for (const Object& o : objects) {
    put_property(f, id("NAME"), o.name);
    long type = o.kind == Kind::Bitmap ? id("BMP ")
              : o.kind == Kind::Font   ? id("FONT")
              : o.kind == Kind::Sample ? id("SAMP")
                                       : id("DATA");
    pack_mputl(type, f);
    PACKFILE* c = pack_fopen_chunk(f, FALSE);
    if (!c) {
      pack_fclose(f);
      packfile_password(nullptr);
      return false;
    }
    switch (o.kind) {
      case Kind::Bitmap: put_bitmap(c, o); break;
      case Kind::Font: put_font(c, o.font); break;
      case Kind::Sample: put_sample(c, o.sample); break;
      case Kind::Data: pack_fwrite(o.data.data(), long(o.data.size()), c); break;
    }
    f = pack_fclose_chunk(c);
  }
  bool ok = f && !pack_ferror(f);
  if (f) ok = pack_fclose(f) == 0 && ok;
  packfile_password(nullptr);
  return ok;
}

}  // namespace gen
