#include "render/turned_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/bands.h"
#include "platform/draw_effects.h"
#include "render/draw_area.h"
#include "services/resources.h"

namespace {

// What the kept pictures may hold at most; the least recently drawn go first beyond it.
constexpr size_t BUDGET_BYTES = size_t(24) << 20;
// A kept picture not drawn for this many frames is let go.
constexpr unsigned IDLE_FRAMES = 120;
// A picture turned to one step in two windows of this many frames running is kept.
constexpr unsigned SEEN_FRAMES = 4;

struct turn_key {
  const BITMAP* picture;
  int32_t cx, cy;
  uint16_t step;
  uint8_t mirrored, depth;
  bool operator==(const turn_key& o) const {
    return picture == o.picture && cx == o.cx && cy == o.cy && step == o.step && mirrored == o.mirrored &&
           depth == o.depth;
  }
};

uint64_t mix(uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  return h ^ (h >> 31);
}

struct turn_key_hash {
  size_t operator()(const turn_key& k) const {
    const uint64_t a = uint64_t(reinterpret_cast<uintptr_t>(k.picture));
    const uint64_t b = (uint64_t(uint16_t(k.cx)) << 48) ^ (uint64_t(uint16_t(k.cy)) << 32) ^ (uint64_t(k.step) << 16) ^
                       (uint64_t(k.mirrored) << 8) ^ uint64_t(k.depth);
    return size_t(mix(a ^ mix(b)));
  }
};

struct kept_picture {
  RLE_SPRITE* rle = nullptr;  // none: the turned picture has no pixel at all
  int dx = 0, dy = 0;         // its top-left corner from the pivot's place
  int reach = 0;              // the turned picture lies within this many pixels of the pivot
  size_t bytes = 0;
  unsigned last_frame = 0;
  std::list<turn_key>::iterator in_order;
};

std::unordered_map<turn_key, kept_picture, turn_key_hash> kept;

// Plain and mirrored pictures as run-length sprites, kept for the whole match: a view draws
// the same few again and again.
struct plain_key {
  const BITMAP* picture;
  bool mirrored;
  uint8_t depth;
  bool operator==(const plain_key& o) const {
    return picture == o.picture && mirrored == o.mirrored && depth == o.depth;
  }
};
struct plain_key_hash {
  size_t operator()(const plain_key& k) const {
    return size_t(mix(uint64_t(reinterpret_cast<uintptr_t>(k.picture)) ^ (uint64_t(k.mirrored) << 1) ^
                      (uint64_t(k.depth) << 56)));
  }
};
std::unordered_map<plain_key, RLE_SPRITE*, plain_key_hash> plain;
std::list<turn_key> by_use;  // most recently drawn first
std::unordered_set<turn_key, turn_key_hash> seen_now, seen_before;
size_t kept_bytes = 0, plain_bytes = 0;
unsigned frame = 0;

// What is still kept when the program ends goes with it: freed before the tables above are
// destroyed, so nothing kept is left without an owner. Only the run-length sprites, which
// need nothing of the library, which may be shut down by then.
struct free_kept_at_exit {
  ~free_kept_at_exit() {
    for (auto& [key, k] : kept)
      if (k.rle) destroy_rle_sprite(k.rle), k.rle = nullptr;
    for (auto& [key, rle] : plain)
      if (rle) destroy_rle_sprite(rle), rle = nullptr;
  }
} free_kept_at_exit_instance;
turned_picture_counts counts;

// What a band drew while the tables above were only read: the kept pictures it drew (kept is
// not changed while bands draw, so the pointers hold), the turns it asked for that were not
// kept, and the plain pictures it drew without a run-length copy.
struct turn_miss {
  turn_key key;
  BITMAP* picture;
  fixed angle;
};
struct band_journal {
  std::vector<kept_picture*> hits;
  std::vector<turn_miss> misses;
  std::vector<std::pair<plain_key, BITMAP*>> plain_misses;
  long served = 0, turned = 0;
};
band_journals<band_journal> journals;

// The turns a frame of the match asked to keep, made beside the next tick (on the keeping
// lane, see bands.h) and kept once that tick is done; until then they are drawn as the
// library turns them, which gives the same pixels.
struct turns_to_keep {
  std::vector<turn_miss> asked;     // in the order the frame's closes noted them
  std::vector<kept_picture> made;   // one for each, once made
  std::unordered_set<turn_key, turn_key_hash> keys;
  bool noting = false;  // the frame's closes note instead of making; `made` is filled once
                        // they are handed over
  // Made but never kept when the program ends: freed with it (the keeping lane's thread,
  // made on first use, has ended before this).
  ~turns_to_keep() {
    for (kept_picture& k : made)
      if (k.rle) destroy_rle_sprite(k.rle);
  }
};
turns_to_keep later;
BITMAP* keeping_scratch = nullptr;  // the keeping lane's own

// The pictures of sprites.dat and gfx.dat, which nothing changes while the files are loaded.
const DATAFILE* listed_from[2] = {nullptr, nullptr};
std::vector<const BITMAP*> listed;  // sorted
// Most draws ask about the picture asked about last (one memo per drawing thread).
thread_local const BITMAP* last_asked = nullptr;
thread_local bool last_answer = false;
unsigned listed_round = 0;  // new with every new list, so the memos of other threads lapse
thread_local unsigned asked_round = 0;

void let_go_of_everything_kept();

// The list follows the data files; called outside bands only.
void refresh_listed() {
  if (sprites_dat != listed_from[0] || gfx_dat != listed_from[1]) {
    // Other files: what was kept came from pictures that may be gone.
    turned_pictures_settle();
    let_go_of_everything_kept();
    listed.clear();
    last_asked = nullptr;
    listed_from[0] = sprites_dat;
    listed_from[1] = gfx_dat;
    for (const DATAFILE* file : listed_from)
      if (file)
        for (const DATAFILE* d = file; d->type != DAT_END; ++d)
          if (d->type == DAT_BITMAP && d->dat) listed.push_back(static_cast<const BITMAP*>(d->dat));
    std::sort(listed.begin(), listed.end(), std::less<const BITMAP*>());
    listed_round++;
  }
}

bool may_keep(const BITMAP* s) {
  if (!journals.open) refresh_listed();
  if (asked_round != listed_round) {
    asked_round = listed_round;
    last_asked = nullptr;
  }
  if (s != last_asked) {
    last_asked = s;
    last_answer = std::binary_search(listed.begin(), listed.end(), s, std::less<const BITMAP*>());
  }
  return last_answer;
}

// Where pictures are turned before they are kept: one for each band that keeps pictures at
// once (the first also when drawing on one thread).
BITMAP* scratches[MOST_BANDS] = {};

void let_go(const turn_key& k) {
  auto it = kept.find(k);
  if (it == kept.end()) return;
  if (it->second.rle) destroy_rle_sprite(it->second.rle);
  kept_bytes -= it->second.bytes;
  by_use.erase(it->second.in_order);
  kept.erase(it);
}

void library_turn(BITMAP* bmp, BITMAP* s, int x, int y, int cx, int cy, fixed angle, bool mirrored) {
  if (mirrored)
    pivot_sprite_v_flip(bmp, s, x, y, cx, cy, angle);
  else
    pivot_sprite(bmp, s, x, y, cx, cy, angle);
}

bool is_mask(BITMAP* b, int depth, int x, int y, int mask) {
  switch (depth) {
    case 15:
    case 16: return reinterpret_cast<const uint16_t*>(b->line[y])[x] == mask;
    case 32: return int(reinterpret_cast<const uint32_t*>(b->line[y])[x]) == mask;
    default: return getpixel(b, x, y) == mask;
  }
}

// Turns the picture once into the scratch bitmap and keeps its drawn pixels (on any thread,
// each with a scratch bitmap of its own).
kept_picture make_kept(BITMAP* s, int cx, int cy, fixed angle, bool mirrored, int depth, BITMAP*& scratch) {
  kept_picture k;
  k.reach = turned_reach(s, cx, cy);
  const int size = 2 * k.reach + 1;
  if (!scratch || bitmap_color_depth(scratch) != depth || scratch->w < size || scratch->h < size) {
    const int side = std::max({size, 128, scratch ? scratch->w : 0});
    if (scratch) destroy_bitmap(scratch);
    scratch = create_bitmap_ex(depth, side, side);
    if (!scratch) return k;
  }
  const int mask = bitmap_mask_color(scratch);
  set_clip_rect(scratch, 0, 0, size - 1, size - 1);
  rectfill(scratch, 0, 0, size - 1, size - 1, mask);
  library_turn(scratch, s, k.reach, k.reach, cx, cy, angle, mirrored);

  // The box of the drawn pixels: each row read from the left up to its first drawn pixel and
  // from the right down to the box's right edge so far, not pixel by pixel across.
  int x0 = size, y0 = size, x1 = -1, y1 = -1;
  for (int y = 0; y < size; y++) {
    int left = 0;
    while (left < size && is_mask(scratch, depth, left, y, mask)) left++;
    if (left == size) continue;
    x0 = std::min(x0, left);
    y0 = std::min(y0, y), y1 = y;
    int right = size - 1;
    while (right > std::max(left, x1) && is_mask(scratch, depth, right, y, mask)) right--;
    x1 = std::max(x1, right);
  }
  set_clip_rect(scratch, 0, 0, scratch->w - 1, scratch->h - 1);
  if (x1 < 0) return k;  // nothing drawn: kept as nothing
  BITMAP* part = create_sub_bitmap(scratch, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  if (!part) return k;
  {
    // The library builds every run-length sprite in one buffer of its own.
    std::lock_guard<std::mutex> hold(library_scratch_lock());
    k.rle = get_rle_sprite(part);
  }
  destroy_bitmap(part);
  k.dx = x0 - k.reach;
  k.dy = y0 - k.reach;
  k.bytes = sizeof(RLE_SPRITE) + (k.rle ? size_t(k.rle->size) : 0) + 64;
  return k;
}

}  // namespace

int turned_reach(const BITMAP* s, int cx, int cy) {
  const double rx = std::max(std::abs(cx), std::abs(s->w - cx)), ry = std::max(std::abs(cy), std::abs(s->h - cy));
  return int(std::ceil(std::sqrt(rx * rx + ry * ry))) + 2;
}

int turn_step(fixed angle) { return ((angle + 0x4000) >> 15) & 0x1FF; }

fixed step_angle(fixed angle) { return fixed(turn_step(angle)) << 15; }

namespace {

kept_picture& add_kept(const turn_key& key, kept_picture k) {
  by_use.push_front(key);
  k.in_order = by_use.begin();
  kept_bytes += k.bytes;
  return kept.emplace(key, k).first->second;
}

// A picture of the data files turned to its step, kept from now on (or found kept already).
kept_picture& keep_turned(const turn_key& key, BITMAP* s, fixed angle) {
  auto it = kept.find(key);
  if (it != kept.end()) return it->second;
  return add_kept(key, make_kept(s, key.cx, key.cy, angle, key.mirrored, key.depth, scratches[0]));
}

void let_go_beyond_budget() {
  while (kept_bytes > BUDGET_BYTES && by_use.size() > 1) let_go(by_use.back());
}

// Kept only once seen again within a few frames: a picture that turns on every frame is
// cheaper to turn than to keep.
bool seen_again(const turn_key& key) { return seen_before.count(key) || !seen_now.insert(key).second; }

}  // namespace

void draw_turned(BITMAP* bmp, BITMAP* s, int x, int y, int cx, int cy, fixed angle, bool mirrored) {
  if (!bmp || !s || s->w <= 0 || s->h <= 0) return;
  // A picture clipped away whole draws nothing.
  const int reach = turned_reach(s, cx, cy);
  if (!draw_area(bmp).meets(x - reach, y - reach, x + reach, y + reach)) return;
  band_journal* j = journals.current();
  const int depth = bitmap_color_depth(bmp);
  if (bitmap_color_depth(s) != depth || !may_keep(s)) {
    if (j)
      j->turned++;
    else
      counts.turned++;
    library_turn(bmp, s, x, y, cx, cy, angle, mirrored);
    return;
  }
  // Turned to the step's own angle, kept or not, so a picture does not shift once it is kept.
  const turn_key key{s, cx, cy, uint16_t(turn_step(angle)), uint8_t(mirrored), uint8_t(depth)};
  angle = step_angle(angle);
  auto it = kept.find(key);
  kept_picture* k = it == kept.end() ? nullptr : &it->second;
  if (j) {
    // A band only reads: a picture not kept yet is turned here and noted, and kept (or not)
    // once every band is done.
    if (!k) {
      j->turned++;
      j->misses.push_back({key, s, angle});
      library_turn(bmp, s, x, y, cx, cy, angle, mirrored);
      return;
    }
    j->served++;
    j->hits.push_back(k);
  } else {
    if (!k) {
      if (!seen_again(key)) {
        counts.turned++;
        library_turn(bmp, s, x, y, cx, cy, angle, mirrored);
        return;
      }
      // Kept first in use: what goes beyond the budget is never this one.
      k = &keep_turned(key, s, angle);
      let_go_beyond_budget();
    } else {
      by_use.splice(by_use.begin(), by_use, k->in_order);
    }
    k->last_frame = frame;
    counts.served++;
  }
  if (k->rle) draw_rle_sprite(bmp, k->rle, x + k->dx, y + k->dy);
}

namespace {
RLE_SPRITE* make_plain(BITMAP* s, bool mirrored, int depth) {
  std::lock_guard<std::mutex> hold(library_scratch_lock());
  if (!mirrored) return get_rle_sprite(s);
  RLE_SPRITE* rle = nullptr;
  if (BITMAP* flipped = create_bitmap_ex(depth, s->w, s->h)) {
    clear_to_color(flipped, bitmap_mask_color(flipped));
    draw_sprite_h_flip(flipped, s, 0, 0);
    rle = get_rle_sprite(flipped);
    destroy_bitmap(flipped);
  }
  return rle;
}

RLE_SPRITE* keep_plain(const plain_key& key, BITMAP* s) {
  auto it = plain.find(key);
  if (it == plain.end()) {
    RLE_SPRITE* rle = make_plain(s, key.mirrored, key.depth);
    it = plain.emplace(key, rle).first;
    if (rle) plain_bytes += sizeof(RLE_SPRITE) + size_t(rle->size);
  }
  return it->second;
}

void draw_sprite_as_asked(BITMAP* bmp, BITMAP* s, int x, int y, bool mirrored) {
  if (mirrored)
    draw_sprite_h_flip(bmp, s, x, y);
  else
    draw_sprite(bmp, s, x, y);
}
}  // namespace

void draw_plain(BITMAP* bmp, BITMAP* s, int x, int y, bool mirrored) {
  if (!bmp || !s || s->w <= 0 || s->h <= 0) return;
  if (!draw_area(bmp).meets(x, y, x + s->w - 1, y + s->h - 1)) return;
  const int depth = bitmap_color_depth(bmp);
  if (bitmap_color_depth(s) != depth || !may_keep(s)) {
    draw_sprite_as_asked(bmp, s, x, y, mirrored);
    return;
  }
  const plain_key key{s, mirrored, uint8_t(depth)};
  RLE_SPRITE* rle;
  if (band_journal* j = journals.current()) {
    auto it = plain.find(key);
    if (it == plain.end()) {
      // The same pixels straight from the picture; the copy is made once the bands are done.
      j->plain_misses.emplace_back(key, s);
      draw_sprite_as_asked(bmp, s, x, y, mirrored);
      return;
    }
    rle = it->second;
  } else {
    rle = keep_plain(key, s);
  }
  if (rle) draw_rle_sprite(bmp, rle, x, y);
}

void turned_pictures_open_bands() {
  refresh_listed();
  journals.open = true;
}

void turned_pictures_close_bands() {
  journals.open = false;
  // Every band's kept pictures first: what the turns below make may push some out.
  for (band_journal& j : journals.of)
    for (kept_picture* k : j.hits) {
      by_use.splice(by_use.begin(), by_use, k->in_order);
      k->last_frame = frame;
    }
  // A turn asked for by several bands (a picture across a band's edge) counts once, as it
  // does when one thread draws the view.
  std::unordered_set<turn_key, turn_key_hash> asked;
  std::vector<const turn_miss*> to_make;
  for (band_journal& j : journals.of) {
    for (const turn_miss& m : j.misses)
      if (asked.insert(m.key).second && !kept.count(m.key) && !later.keys.count(m.key) && seen_again(m.key))
        to_make.push_back(&m);
    for (const auto& [key, s] : j.plain_misses) keep_plain(key, s);
    counts.served += j.served;
    counts.turned += j.turned;
  }
  if (later.noting) {
    for (const turn_miss* m : to_make) {
      later.asked.push_back(*m);
      later.keys.insert(m->key);
    }
  } else {
    // Turned side by side, each band of the list with its own scratch bitmap, then kept in order.
    std::vector<kept_picture> made(to_make.size());
    const int parts = std::min<int>(view_bands(), int(to_make.size() + 3) / 4);
    if (parts > 0)
      run_bands(parts, [&](int part) {
        for (size_t i = size_t(part); i < to_make.size(); i += size_t(parts)) {
          const turn_miss& m = *to_make[i];
          made[i] = make_kept(m.picture, m.key.cx, m.key.cy, m.angle, m.key.mirrored, m.key.depth, scratches[part]);
        }
      });
    for (size_t i = 0; i < to_make.size(); i++) add_kept(to_make[i]->key, made[i]).last_frame = frame;
  }
  for (band_journal& j : journals.of) j = band_journal{};
  let_go_beyond_budget();
}

void turned_pictures_keep_later(bool later_on) { later.noting = later_on; }

std::function<void()> turned_pictures_hand_over() {
  later.noting = false;
  if (later.asked.empty() || !later.made.empty()) return {};
  later.made.assign(later.asked.size(), kept_picture{});
  return [] {
    for (size_t i = 0; i < later.asked.size(); i++) {
      const turn_miss& m = later.asked[i];
      later.made[i] = make_kept(m.picture, m.key.cx, m.key.cy, m.angle, m.key.mirrored, m.key.depth, keeping_scratch);
    }
  };
}

void turned_pictures_settle() {
  if (later.asked.empty()) return;
  take_or_finish_aside(ASIDE_KEEPING);
  if (!later.made.empty())
    for (size_t i = 0; i < later.asked.size(); i++) {
      kept_picture& k = later.made[i];
      // Kept meanwhile by a draw outside the bands: the one made here is not needed.
      if (kept.count(later.asked[i].key)) {
        if (k.rle) destroy_rle_sprite(k.rle);
        continue;
      }
      add_kept(later.asked[i].key, k).last_frame = frame;
    }
  later.asked.clear();
  later.made.clear();
  later.keys.clear();
  later.noting = false;
  let_go_beyond_budget();
}

void turned_pictures_next_frame() {
  turned_pictures_settle();
  frame++;
  // Seen twice within a few frames: smoke that flickers between three pictures comes back to
  // each every third frame.
  if (frame % SEEN_FRAMES == 0) {
    seen_before.swap(seen_now);
    seen_now.clear();
  }
  while (!by_use.empty()) {
    const kept_picture& k = kept.at(by_use.back());
    if (frame - k.last_frame <= IDLE_FRAMES) break;
    let_go(by_use.back());
  }
}

namespace {
void let_go_of_everything_kept() {
  for (auto& [key, k] : kept)
    if (k.rle) destroy_rle_sprite(k.rle);
  kept.clear();
  by_use.clear();
  kept_bytes = 0;
  for (auto& [key, rle] : plain)
    if (rle) destroy_rle_sprite(rle);
  plain.clear();
  plain_bytes = 0;
}
}  // namespace

void release_turned_pictures() {
  turned_pictures_settle();
  let_go_of_everything_kept();
  by_use.clear();
  seen_now.clear();
  seen_before.clear();
  frame = 0;  // the next match's frames see again and let go as this one's did
  kept_bytes = 0;
  counts = {};
  listed.clear();
  listed_round++;
  listed_from[0] = listed_from[1] = nullptr;
  for (BITMAP*& scratch : scratches) {
    if (scratch) destroy_bitmap(scratch);
    scratch = nullptr;
  }
  if (keeping_scratch) destroy_bitmap(keeping_scratch);
  keeping_scratch = nullptr;
}

turned_picture_counts turned_picture_stats() {
  turned_picture_counts c = counts;
  c.kept = int(kept.size());
  c.bytes = kept_bytes + plain_bytes;
  return c;
}
