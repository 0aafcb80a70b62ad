/*
 * Runs modal boxes over the current draw target: messages, yes/no questions and a file selector.
 * skinned_box_create saves the background and makes a picture with a client area inside it;
 * callers draw into the client, show it with skinned_box_redraw and put the background back with
 * skinned_box_destroy. The selector keeps its listing in selector_state, redraws it before each
 * key and rebuilds it when the folder changes. Its entry kinds are 0 for files, 1 for folders and
 * 2 for places whose name is a full path.
 */
#include "ui/file_selector.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "services/resources.h"
#include "platform/platform.h"
#include "services/config.h"
#include "services/files.h"
#include "services/language.h"
#include "ui/menu.h"

namespace {

// skin_images holds gfx.dat 188-195 in order.
enum { SKIN_BL, SKIN_B, SKIN_BR, SKIN_SIDE, SKIN_RIGHT, SKIN_TL, SKIN_T, SKIN_TR };

bool have_skins() {
  for (BITMAP* b : skin_images)
    if (!b) return false;
  return true;
}

// Takes the first font that is set, ending with the library's own, so text can be measured even
// before the fonts are loaded.
FONT* kit_font(FONT* f) { return f ? f : (box_font ? box_font : font); }

int white() { return makecol(255, 255, 255); }

// The text of a path kept to its buffer: at most FILE_PATH_SIZE - 1 characters.
void set_bounded(std::string& s, const std::string& value) { s = value.substr(0, FILE_PATH_SIZE - 1); }

file_entry make_entry(int kind, const char* name, const char* shown) {
  file_entry e{};
  e.kind = uint8_t(kind);
  std::snprintf(e.name, sizeof e.name, "%s", name);
  std::snprintf(e.display_name, sizeof e.display_name, "%s", shown);
  return e;
}

// Returns null when the box cannot be made; message_box and yes_no_box then still wait for their
// key, as skinned_box_destroy accepts null.
skinned_box* text_box(const char* title, const char* text, const char* prompt, int color) {
  FONT* f = kit_font(nullptr);
  skinned_box* box = skinned_box_create(screen_width / 2 - 250, screen_height / 2 - 50, 500, 100, f, title, color);
  if (!box) return nullptr;
  const int th = text_height(f);
  BITMAP* c = box->client;
  clear_to_color(c, scale_color(color, 0.2f));
  textout_ex(c, f, text ? text : "", 10, 2 * th, white(), -1);
  rectfill(c, 0, c->h - th - 2, c->w - 1, c->h - 1, scale_color(color, 0.6f));
  textout_ex(c, f, get_text(prompt), 10, c->h - th - 1, white(), -1);
  // The drawing above reached only the box's picture; this brings it to the screen.
  skinned_box_redraw(box);
  return box;
}

}  // namespace

int scale_color(int color, float factor) {
  auto scaled = [factor](int v) {
    int s = int(float(v) * factor);
    // Factors above 1 brighten and need the upper limit: 200 at 1.8 gives 360, kept to 255.
    return s < 0 ? 0 : s > 255 ? 255 : s;
  };
  return makecol(scaled(getr(color)), scaled(getg(color)), scaled(getb(color)));
}

// x and y place the outer corner, while w and h are the size of the client area; the borders come
// on top. Without skins and with a font 8 px high, a 500 x 100 box has a 504 x 114 picture, its
// client starting at (2, 12).
skinned_box* skinned_box_create(int x, int y, int w, int h, FONT* f, const char* title, int color) {
  BITMAP* s = platform.draw_target();
  if (w < 1 || h < 1) return nullptr;
  f = kit_font(f);
  title = title ? title : "";
  const int depth = s ? bitmap_color_depth(s) : get_color_depth();
  auto* box = new skinned_box{};
  box->x = x;
  box->y = y;
  box->w = w;
  box->h = h;
  box->flag = 1;
  int left, top;
  // The skin is used only when all eight images are there; one missing image selects the plain
  // box.
  if (have_skins()) {
    BITMAP* const* k = skin_images;
    left = k[SKIN_SIDE]->w;
    top = k[SKIN_T]->h;
    const int pw = w + k[SKIN_SIDE]->w + k[SKIN_RIGHT]->w, ph = h + k[SKIN_T]->h + k[SKIN_B]->h;
    box->picture = create_bitmap_ex(depth, pw, ph);
    if (box->picture) {
      clear_to_color(box->picture, makecol_depth(depth, 0, 0, 0));
      // The tiles step by their own size, which must be at least 1 px for the loops to end; blit
      // clips the last one at the edge.
      for (int yy = 0; yy < ph; yy += k[SKIN_SIDE]->h) {
        blit(k[SKIN_SIDE], box->picture, 0, 0, 0, yy, k[SKIN_SIDE]->w, k[SKIN_SIDE]->h);
        blit(k[SKIN_SIDE], box->picture, 0, 0, left + w, yy, k[SKIN_SIDE]->w, k[SKIN_SIDE]->h);
      }
      for (int xx = 0; xx < pw; xx += k[SKIN_T]->w) blit(k[SKIN_T], box->picture, 0, 0, xx, 0, k[SKIN_T]->w, top);
      for (int xx = 0; xx < pw; xx += k[SKIN_B]->w)
        blit(k[SKIN_B], box->picture, 0, 0, xx, top + h, k[SKIN_B]->w, k[SKIN_B]->h);
      // The corners come last, as the edge tiles run the full length and would cover them.
      blit(k[SKIN_TL], box->picture, 0, 0, 0, 0, k[SKIN_TL]->w, k[SKIN_TL]->h);
      blit(k[SKIN_TR], box->picture, 0, 0, pw - k[SKIN_TR]->w, 0, k[SKIN_TR]->w, k[SKIN_TR]->h);
      blit(k[SKIN_BL], box->picture, 0, 0, 0, ph - k[SKIN_BL]->h, k[SKIN_BL]->w, k[SKIN_BL]->h);
      blit(k[SKIN_BR], box->picture, 0, 0, pw - k[SKIN_BR]->w, ph - k[SKIN_BR]->h, k[SKIN_BR]->w, k[SKIN_BR]->h);
      // Centred in the top border: a border of 20 px and a font of 8 put the text at y 6.
      textout_ex(box->picture, f, title, k[SKIN_TL]->w, (top - text_height(f)) / 2, makecol(0, 0, 0), -1);
    }
    box->title_offset = 0;
  } else {
    const int th = text_height(f);
    left = 2;
    top = th + 4;
    box->picture = create_bitmap_ex(depth, w + 4, h + top + 2);
    if (box->picture) {
      clear_to_color(box->picture, scale_color(color, 1.8f));
      rect(box->picture, 0, 0, box->picture->w - 1, box->picture->h - 1, scale_color(color, 0.3f));
      textout_ex(box->picture, f, title, 6, 2, scale_color(color, 0.3f), -1);
    }
    box->title_offset = 6;
  }
  // The picture is the one bitmap the box cannot do without; when saved is missing, the box works
  // but its background is not restored.
  if (!box->picture) {
    delete box;
    return nullptr;
  }
  // Shares the picture's pixels, so whatever is drawn into the client is already in the picture
  // that skinned_box_redraw copies.
  box->client = create_sub_bitmap(box->picture, left, top, w, h);
  box->saved = create_bitmap_ex(depth, box->picture->w, box->picture->h);
  // Takes what the box is about to cover, so it must run before the first redraw. Overlapping
  // boxes have to be destroyed in the reverse order of their creation, or an older background is
  // put over a newer one.
  if (box->saved && s) blit(s, box->saved, x, y, 0, 0, box->saved->w, box->saved->h);
  return box;
}

int skinned_box_redraw(skinned_box* box) {
  BITMAP* s = platform.draw_target();
  if (!box || !s) return 1;
  hide_pointer();
  blit(box->picture, s, 0, 0, box->x, box->y, box->picture->w, box->picture->h);
  show_pointer();
  return 1;
}

int skinned_box_destroy(skinned_box* box) {
  if (!box) return 1;
  BITMAP* s = platform.draw_target();
  if (s && box->saved) {
    hide_pointer();
    blit(box->saved, s, 0, 0, box->x, box->y, box->saved->w, box->saved->h);
    show_pointer();
  }
  // A sub-bitmap has to go before the bitmap whose pixels it uses.
  if (box->client) destroy_bitmap(box->client);
  if (box->saved) destroy_bitmap(box->saved);
  destroy_bitmap(box->picture);
  delete box;
  return 1;
}

int message_box(const char* title, const char* text, int color) {
  skinned_box* box = text_box(title, text, "PRESS_ANY_KEY_TO_CONTINUE", color);
  platform.clear_keys();  // a key pressed before the box does not close it unseen
  platform.read_key();
  skinned_box_destroy(box);
  return 1;
}

int yes_no_box(const char* title, const char* text, int color) {
  skinned_box* box = text_box(title, text, "TYPE_YES_OR_NO", color);
  int answer = 0;
  for (;;) {
    // The scancode is in the upper bits and the character in the low byte; going by the scancode
    // ignores upper and lower case.
    const int scancode = platform.read_key() >> 8;
    if (scancode == KEY_J || scancode == KEY_Y || scancode == KEY_Z) {
      answer = -1;
      break;
    }
    if (scancode == KEY_N || scancode == KEY_ESC) break;
  }
  skinned_box_destroy(box);
  return answer;
}

// Shortens the path in place and returns -1, or 0 when there is no such level. With levels 1,
// "./a/b/" first loses its last separator and is then cut after the one before it, giving "./a/".
int path_up(char* path, int levels) {
  if (!path || !*path || std::strcmp(path, "./") == 0 || std::strcmp(path, "/") == 0) return 0;
  auto is_sep = [](char c) { return c == '/' || c == '\\'; };
  int separators = 0, only = -1;
  for (int i = 0; path[i]; ++i)
    if (is_sep(path[i])) {
      ++separators;
      only = i;
    }
  // A single separator that is not the first character leaves no parent to cut to, so "titles/"
  // becomes "./". Such a path has at least two characters, so the copy fits its buffer.
  if (separators == 1 && only != 0) {
    std::strcpy(path, "./");
    return -1;
  }
  size_t len = std::strlen(path);
  // The closing separator would otherwise count as a level of its own.
  if (len > 1 && is_sep(path[len - 1])) path[--len] = '\0';
  int seen = 0;
  for (size_t i = len; i-- > 0;) {
    if (is_sep(path[i]) && ++seen == levels) {
      path[i + 1] = '\0';
      return -1;
    }
  }
  return 0;
}

// Also rewrites the backslashes of path itself: "c:\game\a.exe" becomes "c:/game/a.exe" and out
// gets "c:/game/". Without a separator out is empty.
void path_directory_part(char* path, char* out, int out_size) {
  if (!out || out_size < 1) return;
  out[0] = '\0';
  if (!path) return;
  int last = -1;
  for (int i = 0; i < FILE_PATH_SIZE && path[i]; ++i) {
    if (path[i] == '\\') path[i] = '/';
    if (path[i] == '/') last = i;
  }
  if (last < 0) return;
  // Keeps one byte for the terminator; a longer folder is cut to fit.
  const int n = last + 1 < out_size ? last + 1 : out_size - 1;
  std::memcpy(out, path, size_t(n));
  out[n] = '\0';
}

file_entry* drive_list() {
  file_entry* list = nullptr;
  for (char c = 'c'; c <= 'z'; ++c) {
    char pattern[8], name[8], shown[8];
    std::snprintf(pattern, sizeof pattern, "%c:/*", c);
    al_ffblk info;
    // A drive is listed only when the search finds an entry in its root, so absent and empty
    // drives are passed over.
    if (al_findfirst(pattern, &info, FA_DIREC | FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH) != 0) continue;
    al_findclose(&info);
    std::snprintf(name, sizeof name, "%c:/", c);
    std::snprintf(shown, sizeof shown, "[%c:]", c);
    const file_entry e = make_entry(2, name, shown);
    file_list_append(&list, &e);
  }
  char exe[FILE_PATH_SIZE], folder[FILE_PATH_SIZE];
  get_executable_name(exe, sizeof exe);
  path_directory_part(exe, folder, sizeof folder);
  // Kind 2 like the drives, because its name is a full path that replaces the selector's folder
  // and is not appended to it.
  const file_entry e = make_entry(2, folder, "[PROGDIR:]");
  file_list_append(&list, &e);
  return list;
}

// Mode 0 lists files and folders, -1 folders only, and other values just the drives. When the
// pattern matches nothing the result is null, without the drives.
file_entry* directory_listing(const char* pattern, int mode) {
  al_ffblk info;
  if (!pattern || al_findfirst(pattern, &info, FA_DIREC | FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH) != 0)
    return nullptr;
  file_entry *folders = nullptr, *files = nullptr;
  do {
    if (std::strcmp(info.name, ".") == 0 || std::strcmp(info.name, "..") == 0) continue;
    const bool folder = info.attrib & FA_DIREC;
    if (mode != 0 && !(mode == -1 && folder)) continue;
    file_entry e = make_entry(folder ? 1 : 0, info.name, info.name);
    e.size = folder ? 0 : int32_t(info.size);
    e.attrib = info.attrib;
    e.time = int32_t(info.time);
    file_list_append(folder ? &folders : &files, &e);
  } while (al_findnext(&info) == 0);
  al_findclose(&info);
  file_entry* drives = drive_list();
  // Fixes the order on screen: folders, then files, then drives.
  folders = file_list_concat(folders, files);
  folders = file_list_concat(folders, drives);
  file_list_free(files);
  file_list_free(drives);
  return folders;
}

namespace {

// The list belongs to this state but has no destructor to free it, so file_selector does that at
// the end. current and first_shown point into the list and are null when it is empty.
struct selector_state {
  std::string folder, typed;
  file_entry* list = nullptr;
  file_entry* current = nullptr;
  file_entry* first_shown = nullptr;
  std::string pattern;
  int mode = 0;

  // The folder and pattern are joined as they stand, so the folder must already end in a
  // separator. Freeing the old list invalidates current and first_shown, which is why both are set
  // again here.
  void relist() {
    file_list_free(list);
    list = directory_listing((folder + pattern).c_str(), mode);
    current = first_shown = list;
    set_bounded(typed, list ? list->name : "");
  }
};

// Start, limit and step must stay the same as in the row loop of draw_selector, or scrolling goes
// wrong. A font 8 px high and a client of 100 rows give y 13, 23 and so on to 73, which is 7 rows.
int visible_rows(BITMAP* c, int th) {
  int rows = 0;
  for (int y = th + 5; y < c->h - 3 * th; y += th + 2) ++rows;
  return rows;
}

void draw_selector(const selector_state& st, BITMAP* c, FONT* f, int color) {
  const int th = text_height(f);
  clear_to_color(c, scale_color(color, 0.2f));
  rectfill(c, 0, 0, c->w - 1, th + 1, scale_color(color, 0.6f));
  textout_ex(c, f, st.folder.c_str(), 10, 1, white(), -1);
  rectfill(c, 2, th + 5, c->w - 3, c->h - 2 * th, scale_color(color, 0.2f));
  // The columns are as wide as these sample texts in the current font, and are placed from the
  // right edge.
  const int size_w = text_length(f, " 999.999.999.999"), attr_w = text_length(f, " XXXXX ");
  const int size_x = c->w - 10 - size_w, attr_x = size_x - attr_w;
  const file_entry* e = st.first_shown;
  for (int y = th + 5; e && y < c->h - 3 * th; y += th + 2, e = e->next) {
    static const float text_shade[3][2] = {{0.6f, 0.9f}, {0.9f, 1.2f}, {1.5f, 2.0f}};
    // An unknown kind is treated as a file, which keeps the index inside the table; lit picks the
    // brighter second column.
    const int kind = e->kind < 3 ? e->kind : 0, lit = e == st.current;
    rectfill(c, 2, y, c->w - 3, y + th + 1, scale_color(color, lit ? 0.4f : 0.2f));
    const int ink = scale_color(color, text_shade[kind][lit]);
    textout_ex(c, f, e->display_name, 10, y + 1, ink, -1);
    char right[64];
    if (kind == 1) std::snprintf(right, sizeof right, "%s", get_text("FILELIST_DIRECTORY"));
    else if (kind == 2) std::snprintf(right, sizeof right, "%s", get_text("FILELIST_DRIVE"));
    else
      std::snprintf(right, sizeof right, "%c%c%c%c%c    % 13d", e->attrib & FA_DIREC ? 'D' : '.',
                    e->attrib & FA_RDONLY ? 'R' : '.', e->attrib & FA_SYSTEM ? 'S' : '.',
                    e->attrib & FA_HIDDEN ? 'H' : '.', e->attrib & FA_ARCH ? 'A' : '.', e->size);
    textout_right_ex(c, f, right, c->w - 10, y + 1, ink, -1);
  }
  vline(c, attr_x, th + 5, c->h - 2 * th, scale_color(color, 0.5f));
  vline(c, size_x, th + 5, c->h - 2 * th, scale_color(color, 0.5f));
  rectfill(c, 0, c->h - th - 2, c->w - 1, c->h - 1, scale_color(color, 0.6f));
  // The typed text has at most FILE_PATH_SIZE - 1 characters, so two more bytes hold the added
  // character and the terminator.
  char typed[FILE_PATH_SIZE + 2];
  std::snprintf(typed, sizeof typed, "%s%c", st.typed.c_str(), char(255));
  textout_ex(c, f, typed, 10, c->h - th - 1, white(), -1);
}

void move_current(selector_state& st, bool down, int rows) {
  if (!st.current) return;
  file_entry* next = down ? st.current->next : st.current->prev;
  if (!next) return;
  // Compared before current changes: leaving the top row upwards moves the window up with it.
  if (!down && st.current == st.first_shown) st.first_shown = next;
  if (down) {
    const file_entry* last = st.first_shown;
    // Walks to the bottom visible row, 6 links on when 7 rows fit. In a shorter list it ends at
    // null, which never equals current, so nothing scrolls.
    for (int i = 1; last && i < rows; ++i) last = last->next;
    if (st.current == last && st.first_shown->next) st.first_shown = st.first_shown->next;
  }
  st.current = next;
  // Moving the selection replaces whatever was typed.
  set_bounded(st.typed, next->name);
}

}  // namespace

// Returns -1 with the chosen path in out, or 0 after Esc or when the box cannot be made. out, when
// given, must hold FILE_PATH_SIZE bytes.
int file_selector(const char* folder, const char* pattern, char* out, const char* title, int mode, int color) {
  FONT* f = kit_font(nullptr);
  skinned_box* box = skinned_box_create(50, 50, screen_width - 100, screen_height - 100, f, title, color);
  if (!box) return 0;
  selector_state st;
  set_bounded(st.folder, folder ? folder : "./");
  // relist needs the closing separator; the size test keeps the folder within its limit when it is
  // added.
  if (!st.folder.empty() && st.folder.back() != '/' && st.folder.back() != '\\' &&
      st.folder.size() < FILE_PATH_SIZE - 1)
    st.folder += '/';
  st.pattern = pattern ? pattern : "*";
  st.mode = mode;
  st.relist();
  const int rows = visible_rows(box->client, text_height(f));

  int result = 0;
  for (;;) {
    draw_selector(st, box->client, f, color);
    skinned_box_redraw(box);
    const int k = platform.read_key(), scancode = k >> 8, ch = k & 0xff;
    if (scancode == KEY_ESC) break;
    if (scancode == KEY_BACKSPACE) {
      if (!st.typed.empty()) st.typed.pop_back();
    } else if (scancode == KEY_ENTER) {
      // Enter moves into a drive, but on a file or folder it ends the selection; folders are
      // opened with the right arrow. With an empty list Enter does nothing.
      if (st.current && st.current->kind == 2) {
        set_bounded(st.folder, st.current->name);
        st.relist();
      } else if (st.current) {
        // Uses the typed text and not the entry's name, so an edited or new file name can be
        // returned.
        if (out) std::snprintf(out, FILE_PATH_SIZE, "%s%s", st.folder.c_str(), st.typed.c_str());
        result = -1;
        break;
      }
    } else if (scancode == KEY_LEFT) {
      char path[FILE_PATH_SIZE];
      // path_up cuts its argument in place, so it works on a copy in a plain buffer.
      std::snprintf(path, sizeof path, "%s", st.folder.c_str());
      path_up(path, 1);
      st.folder = path;
      st.relist();
    } else if (scancode == KEY_RIGHT) {
      if (st.current && st.current->kind == 1) {
        // The added separator keeps the folder ready for relist.
        set_bounded(st.folder, st.folder + st.current->name + "/");
        st.relist();
      } else if (st.current && st.current->kind == 2) {
        set_bounded(st.folder, st.current->name);
        st.relist();
      }
    } else if (scancode == KEY_UP || scancode == KEY_DOWN) {
      move_current(st, scancode == KEY_DOWN, rows);
    } else if (ch >= 32 && st.typed.size() < FILE_PATH_SIZE - 1) {
      st.typed += char(ch);
    }
  }
  file_list_free(st.list);
  skinned_box_destroy(box);
  return result;
}
