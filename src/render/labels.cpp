#include "render/labels.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/bands.h"

namespace {

struct kept_label {
  RLE_SPRITE* rle = nullptr;  // none: the text has no pixel
  int dx = 0;                 // its left edge from the centre
};

struct label_key {
  const FONT* f;
  int colour, depth;
  std::string text;
};
// A key to look up with, over the caller's text: no copy of the text for every label drawn.
struct label_probe {
  const FONT* f;
  int colour, depth;
  std::string_view text;
};
label_probe probe(const label_key& k) { return {k.f, k.colour, k.depth, k.text}; }
const label_probe& probe(const label_probe& k) { return k; }

struct label_key_hash {
  using is_transparent = void;
  template <typename K>
  size_t operator()(const K& key) const {
    const label_probe& k = probe(key);
    return std::hash<std::string_view>()(k.text) ^ (size_t(reinterpret_cast<uintptr_t>(k.f)) * 31) ^
           (size_t(unsigned(k.colour)) << 7) ^ size_t(k.depth);
  }
};
struct label_key_equal {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const label_probe &x = probe(a), &y = probe(b);
    return x.f == y.f && x.colour == y.colour && x.depth == y.depth && x.text == y.text;
  }
};
std::unordered_map<label_key, kept_label, label_key_hash, label_key_equal> labels;
std::unordered_map<label_key, int, label_key_hash, label_key_equal> lengths;  // colour and depth 0

// Freed before the table is destroyed when the program ends (see turned_pictures.cpp).
struct free_labels_at_exit {
  ~free_labels_at_exit() {
    for (auto& [key, k] : labels)
      if (k.rle) destroy_rle_sprite(k.rle), k.rle = nullptr;
  }
} free_labels_at_exit_instance;

// Labels and lengths a band needed that were not kept yet: kept once the bands are done.
struct band_journal {
  std::vector<label_key> labels, lengths;
};
band_journals<band_journal> journals;

void draw_label_text(BITMAP* bmp, FONT* f, const char* text, int x, int y, int colour) {
  textout_centre_ex(bmp, f, text, x + 1, y + 1, makecol_depth(bitmap_color_depth(bmp), 0, 0, 0), -1);
  textout_centre_ex(bmp, f, text, x, y, colour, -1);
}

kept_label make_label(FONT* f, const char* text, int colour, int depth) {
  kept_label k;
  const int len = text_length(f, text), h = text_height(f);
  k.dx = -(len / 2);
  BITMAP* b = create_bitmap_ex(depth, len + 2, h + 2);
  if (!b) return k;
  clear_to_color(b, bitmap_mask_color(b));
  textout_ex(b, f, text, 1, 1, makecol_depth(depth, 0, 0, 0), -1);
  textout_ex(b, f, text, 0, 0, colour, -1);
  k.rle = get_rle_sprite(b);
  destroy_bitmap(b);
  return k;
}

}  // namespace

void draw_shadowed_label(BITMAP* bmp, FONT* f, const char* text, int x, int y, int colour) {
  if (!bmp || !f || !text) return;
  const int depth = bitmap_color_depth(bmp);
  if (colour == bitmap_mask_color(bmp)) {  // would vanish in a kept copy
    draw_label_text(bmp, f, text, x, y, colour);
    return;
  }
  auto it = labels.find(label_probe{f, colour, depth, text});
  if (it == labels.end()) {
    label_key key{f, colour, depth, text};
    if (band_journal* j = journals.current()) {
      // The same pixels from the two text calls; the copy is made once the bands are done.
      draw_label_text(bmp, f, text, x, y, colour);
      j->labels.push_back(std::move(key));
      return;
    }
    it = labels.emplace(std::move(key), make_label(f, text, colour, depth)).first;
  }
  const kept_label& k = it->second;
  if (k.rle) draw_rle_sprite(bmp, k.rle, x + k.dx, y);
}

int kept_text_length(FONT* f, const char* text) {
  if (!f || !text) return 0;
  auto it = lengths.find(label_probe{f, 0, 0, text});
  if (it == lengths.end()) {
    label_key key{f, 0, 0, text};
    if (band_journal* j = journals.current()) {
      j->lengths.push_back(std::move(key));
      return text_length(f, text);
    }
    it = lengths.emplace(std::move(key), text_length(f, text)).first;
  }
  return it->second;
}

void labels_open_bands() { journals.open = true; }

void labels_close_bands() {
  journals.open = false;
  for (band_journal& j : journals.of) {
    for (label_key& key : j.labels)
      if (!labels.count(key)) {
        kept_label k = make_label(const_cast<FONT*>(key.f), key.text.c_str(), key.colour, key.depth);
        labels.emplace(std::move(key), k);
      }
    for (label_key& key : j.lengths)
      if (!lengths.count(key)) {
        const int n = text_length(const_cast<FONT*>(key.f), key.text.c_str());
        lengths.emplace(std::move(key), n);
      }
    j = band_journal{};
  }
}

void release_labels() {
  lengths.clear();
  for (auto& [key, k] : labels)
    if (k.rle) destroy_rle_sprite(k.rle);
  labels.clear();
}
