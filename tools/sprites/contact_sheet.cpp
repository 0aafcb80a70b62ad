// Review sheet: every picture on a sky-coloured ground with its index above it, written as an
// uncompressed PNG (stored deflate blocks) so nothing beyond the standard library is needed.
#include <algorithm>
#include <cstdio>
#include <string>

#include "sprites/sprites.h"

namespace spr {

namespace {

// Holds zeros until init_crc() runs, so write_contact_sheet() fills it before the first chunk(); a
// checksum taken earlier would come out wrong.
uint32_t crc_table[256];
void init_crc() {
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
}
uint32_t crc(const std::vector<uint8_t>& d, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < d.size(); i++) c = crc_table[(c ^ d[i]) & 255] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
void be32(std::vector<uint8_t>& d, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) d.push_back(uint8_t(v >> s));
}
// The length written first counts the data alone, while the checksum covers the four type letters
// and the data. That is why start is taken after the length has gone in: crc() then skips
// everything before the type.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  be32(out, uint32_t(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(out, crc(out, start));
}

// 3 x 5 digits.
const char* const DIGITS[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
                                "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

void text(Image& img, int x, int y, int n, uint32_t c) {
  std::string s = std::to_string(n);
  for (char ch : s) {
    // n must not be negative: DIGITS is indexed by the digit's value, and a minus sign has no
    // entry.
    const char* g = DIGITS[ch - '0'];
    for (int i = 0; i < 15; i++)
      if (g[i] == '1') img.set(x + i % 3, y + i / 3, c);
    x += 4;
  }
}

}  // namespace

bool write_contact_sheet(const std::vector<Image>& pics, const std::string& path, int first) {
  const int W = 1000, pad = 4;
  const uint32_t sky = gen::rgb(120, 160, 210), label = gen::rgb(255, 255, 255);
  // lay out in rows
  struct Place { int x, y; };
  std::vector<Place> at(pics.size());
  int x = pad, y = pad, row_h = 0;
  for (size_t i = 0; i < pics.size(); i++) {
    // Three digits of 4 pixels take 12, so a narrow picture still gets a cell of 14. The 8 extra
    // rows hold the 5-row digits and the gaps around them; the picture itself starts 7 rows down.
    int w = std::max(pics[i].w, 14), h = pics[i].h + 8;
    if (x + w > W - pad) x = pad, y += row_h + pad, row_h = 0;
    at[i] = {x, y};
    x += w + pad;
    row_h = std::max(row_h, h);
  }
  const int H = y + row_h + pad;
  Image sheet(W, H, gen::rgb(60, 70, 80));
  for (size_t i = 0; i < pics.size(); i++) {
    const Image& p = pics[i];
    text(sheet, at[i].x, at[i].y, first + int(i), label);
    for (int yy = 0; yy < p.h; yy++)
      for (int xx = 0; xx < p.w; xx++) {
        uint32_t c = p.get(xx, yy);
        sheet.set(at[i].x + xx, at[i].y + 7 + yy, c == MAGENTA ? sky : c);
      }
  }
  // raw scanlines with filter byte 0, in stored deflate blocks
  std::vector<uint8_t> raw;
  raw.reserve(size_t(H) * (W * 3 + 1));
  for (int yy = 0; yy < H; yy++) {
    raw.push_back(0);
    for (int xx = 0; xx < W; xx++) {
      uint32_t c = sheet.get(xx, yy);
      raw.push_back(uint8_t(c >> 16)), raw.push_back(uint8_t(c >> 8)), raw.push_back(uint8_t(c));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block's length field has 16 bits, so the data is cut at 65535 bytes. A sheet 100 rows
  // high has 100 * 3001 = 300100 raw bytes and needs five blocks, the last of 37960 and marked
  // final.
  for (size_t off = 0; off < raw.size() || off == 0; off += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - off);
    z.push_back(off + n >= raw.size() ? 1 : 0);
    z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8)), z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + off, raw.begin() + off + n);
    if (off + n >= raw.size()) break;
  }
  uint32_t a = 1, b = 0;
  // Adler-32 needs b to add the a that already includes this byte, so the two updates can't swap.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  be32(z, (b << 16) | a);

  init_crc();
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> hdr;
  be32(hdr, W), be32(hdr, H);
  hdr.insert(hdr.end(), {8, 2, 0, 0, 0});
  chunk(png, "IHDR", hdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose() comes first in the test so the file is closed even after a short write, and a failed
  // last flush also returns false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace spr
