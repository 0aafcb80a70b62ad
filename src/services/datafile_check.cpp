/*
 * Walks a data file's object tree without building anything, so that damage is found before
 * load_datafile parses the same file. load_whole_datafile calls datafile_whole, which reads the
 * packed file into memory; datafile_bytes_whole then checks the magic and hands the rest to
 * checker::objects. That unpacks an object where needed and passes it to checker::object, which
 * measures it by type and calls objects again for a nested file.
 */
#include "services/datafile_check.h"

#include <allegro.h>

#include <cstdio>
#include <vector>

#include "services/log.h"

namespace {

// Far above any data file of the game; a file that unpacks to more is refused.
constexpr size_t MAX_UNPACKED = size_t(512) << 20;
// Bounds the recursion between objects and object: the top file is depth 0, so eight levels of
// FILE inside it pass and a ninth is refused.
constexpr int MAX_NESTING = 8;

// Packs four characters with the first in the top byte, as u32 reads them: "ALL." gives
// 0x414C4C2E.
constexpr uint32_t id(char a, char b, char c, char d) {
  return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
         uint32_t(uint8_t(d));
}

// Big-endian reads that fail, rather than run past the end.
struct reader {
  const uint8_t* p;
  size_t left;
  // The one place that moves p. It compares before moving, so a failed call leaves the reader
  // where it was.
  bool bytes(size_t n) {
    if (n > left) return false;
    p += n;
    left -= n;
    return true;
  }
  bool u8(uint32_t& v) {
    if (left < 1) return false;
    v = p[0];
    return bytes(1);
  }
  bool u16(uint32_t& v) {
    if (left < 2) return false;
    v = (uint32_t(p[0]) << 8) | p[1];
    return bytes(2);
  }
  bool s16(int32_t& v) {
    uint32_t u;
    if (!u16(u)) return false;
    v = int16_t(uint16_t(u));
    return true;
  }
  bool u32(uint32_t& v) {
    if (left < 4) return false;
    v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    return bytes(4);
  }
  bool s32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = int32_t(u);
    return true;
  }
};

struct checker {
  std::string why;
  // Keeps the first reason only, and returns false so that a caller can report and leave in one
  // statement.
  bool fail(const std::string& text) {
    if (why.empty()) why = text;
    return false;
  }
  bool objects(reader& r, int depth);
  bool object(uint32_t type, reader body, int depth);
};

// The library's LZSS: a 4096-byte ring starting at 4078, zero-filled; flag bits from the low end.
bool unpack_lzss(const uint8_t* in, size_t size, size_t want, std::vector<uint8_t>& out) {
  // Nine bytes in give at most 144 out: a larger promise is damage, not packing.
  if (want / 16 > size + 1) return false;
  uint8_t ring[4096] = {};
  unsigned r = 4078;
  size_t i = 0;
  out.clear();
  out.reserve(want);
  while (out.size() < want && i < size) {
    const unsigned flags = in[i++];
    for (int bit = 0; bit < 8 && out.size() < want && i < size; ++bit) {
      if (flags & (1u << bit)) {
        const uint8_t c = in[i++];
        out.push_back(c);
        ring[r] = c;
        r = (r + 1) & 4095;
      } else {
        if (i + 1 >= size) return false;
        // A pair holds a 12-bit ring position and a 4-bit length less 3. After a first literal A,
        // stored at 4078, the bytes EE F0 give position 0xFEE (4078) and length 3. Each copied
        // byte goes back into the ring at once, so the run reads its own output and yields AAA.
        const unsigned at = in[i] | ((in[i + 1] & 0xF0u) << 4);
        const unsigned len = (in[i + 1] & 0x0Fu) + 3;
        i += 2;
        for (unsigned k = 0; k < len && out.size() < want; ++k) {
          const uint8_t c = ring[(at + k) & 4095];
          out.push_back(c);
          ring[r] = c;
          r = (r + 1) & 4095;
        }
      }
    }
  }
  return out.size() == want;
}

// Gives the bytes per pixel as stored, not as in memory: plain 32-bit pixels are kept as three
// bytes, while -32 marks those with an alpha byte, kept as four.
bool bitmap_depth_ok(int32_t bits, int& bytes) {
  switch (bits) {
    case 8: bytes = 1; return true;
    case 15: case 16: bytes = 2; return true;
    case 24: bytes = 3; return true;
    case 32: bytes = 3; return true;
    case -32: bytes = 4; return true;
    default: return false;
  }
}

// The reader comes by value and spans just this object's bytes, so a wrong length inside fails
// here instead of reaching into the next object.
bool checker::object(uint32_t type, reader b, int depth) {
  if (type == id('F', 'I', 'L', 'E')) return objects(b, depth + 1);
  if (type == id('B', 'M', 'P', ' ') || type == id('C', 'M', 'P', ' ') || type == id('X', 'C', 'M', 'P')) {
    int32_t bits;
    uint32_t w, h;
    int bytes = 0;
    if (!b.s16(bits) || !b.u16(w) || !b.u16(h)) return fail("bitmap header cut");
    if (!bitmap_depth_ok(bits, bytes)) return fail("bitmap of unknown depth");
    if (!b.bytes(size_t(w) * h * bytes)) return fail("bitmap pixels cut");
    return true;
  }
  if (type == id('R', 'L', 'E', ' ')) {
    int32_t bits, size;
    uint32_t w, h;
    int bytes = 0;
    if (!b.s16(bits) || !b.u16(w) || !b.u16(h) || !b.s32(size)) return fail("sprite header cut");
    if (!bitmap_depth_ok(bits, bytes) || size < 0 || !b.bytes(size_t(size))) return fail("sprite cut");
    return true;
  }
  if (type == id('F', 'O', 'N', 'T')) {
    int32_t format;
    if (!b.s16(format)) return fail("font header cut");
    // Fixed fonts hold 95 glyphs, 8 pixels wide at one byte a row: format 8 takes 760 bytes,
    // format 16 takes 1520.
    if (format == 8 || format == 16) return b.bytes(size_t(95) * format) || fail("font cut");
    if (format == -1) {
      for (int c = 0; c < 95; ++c) {
        uint32_t w, h;
        if (!b.u16(w) || !b.u16(h) || !b.bytes(size_t(w) * h)) return fail("font glyph cut");
      }
      return true;
    }
    if (format != 0) return fail("font of unknown format");
    uint32_t ranges;
    if (!b.u16(ranges)) return fail("font header cut");
    for (uint32_t i = 0; i < ranges; ++i) {
      uint32_t mono;
      int32_t first, last;
      if (!b.u8(mono) || !b.s32(first) || !b.s32(last)) return fail("font range cut");
      if ((mono != 1 && mono != 8) || first < 0 || last < first) return fail("font range damaged");
      // Each glyph takes at least its two sizes: a count beyond that is damage, not a font.
      if (uint64_t(last - first) + 1 > b.left / 4) return fail("font range cut");
      for (int32_t c = first; c <= last; ++c) {
        uint32_t w, h;
        if (!b.u16(w) || !b.u16(h)) return fail("font glyph cut");
        // One-bit rows are padded to whole bytes: a 10 x 12 glyph takes 2 * 12 = 24 bytes, against
        // 120 at a byte a pixel.
        const size_t bytes = mono == 1 ? size_t((w + 7) / 8) * h : size_t(w) * h;
        if (!b.bytes(bytes)) return fail("font glyph cut");
      }
    }
    return true;
  }
  if (type == id('S', 'A', 'M', 'P')) {
    int32_t bits, length;
    uint32_t freq;
    if (!b.s16(bits) || !b.u16(freq) || !b.s32(length)) return fail("sample header cut");
    // A negative depth means stereo: -16 with length 1000 needs 1000 * 2 * 2 = 4000 bytes.
    const int channels = bits < 0 ? 2 : 1;
    if (bits < 0) bits = -bits;
    if ((bits != 8 && bits != 16) || length < 0) return fail("sample header damaged");
    if (!b.bytes(size_t(length) * channels * (bits / 8))) return fail("sample data cut");
    return true;
  }
  if (type == id('M', 'I', 'D', 'I')) {
    uint32_t divisions;
    if (!b.u16(divisions)) return fail("music header cut");
    for (int t = 0; t < 32; ++t) {
      int32_t length;
      if (!b.s32(length) || length < 0 || !b.bytes(size_t(length))) return fail("music track cut");
    }
    return true;
  }
  if (type == id('P', 'A', 'L', ' ')) return b.bytes(256 * 4) || fail("palette cut");
  // The JPEG loader's own decoder would meet the damage: not taken from a data file.
  if (type == id('J', 'P', 'E', 'G')) return fail("JPEG object");
  return true;  // anything else is kept as raw bytes
}

bool checker::objects(reader& r, int depth) {
  if (depth > MAX_NESTING) return fail("data files nested too deep");
  int32_t count;
  if (!r.s32(count) || count < 0) return fail("object count cut");
  for (int32_t n = 0; n < count; ++n) {
    uint32_t type;
    if (!r.u32(type)) return fail("object cut");
    // Properties come before the object's type, so each round ends by reading the next tag, until
    // one is not a property.
    while (type == id('p', 'r', 'o', 'p')) {
      uint32_t kind;
      int32_t size;
      if (!r.u32(kind) || !r.s32(size) || size < 0 || !r.bytes(size_t(size)) || !r.u32(type))
        return fail("object property cut");
    }
    // The library marks the end of a loaded array with this type, so an object carrying it would
    // cut the list short.
    if (type == uint32_t(DAT_END)) return fail("object of the end type");
    int32_t packed, unpacked;
    if (!r.s32(packed) || !r.s32(unpacked) || packed < 0) return fail("object size cut");
    const uint8_t* body = r.p;
    if (!r.bytes(size_t(packed))) return fail("object cut");
    // The sign tells the storage: 300 means 300 plain bytes, which packed must equal; -300 means
    // LZSS data that unpacks to 300.
    if (unpacked >= 0) {
      if (unpacked != packed) return fail("object sizes differ");
      if (!object(type, reader{body, size_t(packed)}, depth)) return false;
    } else {
      // Widened before negating, as -2147483648 has no positive int32_t.
      const size_t want = size_t(-int64_t(unpacked));
      if (want > MAX_UNPACKED) return fail("object too large");
      std::vector<uint8_t> plain;
      if (!unpack_lzss(body, size_t(packed), want, plain)) return fail("packed object cut");
      if (!object(type, reader{plain.data(), plain.size()}, depth)) return false;
    }
  }
  return true;
}

}  // namespace

bool datafile_bytes_whole(const uint8_t* data, size_t size, std::string* why) {
  checker c;
  reader r{data, size};
  uint32_t magic;
  bool ok = r.u32(magic) && magic == id('A', 'L', 'L', '.') ? c.objects(r, 0) : c.fail("not a data file");
  if (why) *why = c.why;
  return ok;
}

bool datafile_whole(const char* path, std::string* why) {
  PACKFILE* f = pack_fopen(path, F_READ_PACKED);
  if (!f) {
    if (why) *why = "cannot be opened";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t block[65536];
  long n;
  while ((n = pack_fread(block, sizeof block, f)) > 0) {
    bytes.insert(bytes.end(), block, block + n);
    // Stops within one block past the limit; the size test after the loop tells this from a normal
    // end.
    if (bytes.size() > MAX_UNPACKED) break;
  }
  const bool read_error = pack_ferror(f) != 0;
  pack_fclose(f);
  if (read_error || bytes.size() > MAX_UNPACKED) {
    if (why) *why = read_error ? "cannot be read" : "too large";
    return false;
  }
  return datafile_bytes_whole(bytes.data(), bytes.size(), why);
}

// The check and the load each open the file, so the packfile password must stay set across both.
DATAFILE* load_whole_datafile(const char* name) {
  std::string why;
  if (!datafile_whole(name, &why)) {
    if (exists(name)) log_printf("- %s is damaged (%s)", name, why.c_str());
    return nullptr;
  }
  return load_datafile(name);
}
