// A small keyboard-driven dialog kit: boxes skinned with the frame pictures of gfx.dat, a
// message box, a yes-or-no box, a folder lister with drives and a full-screen file selector.
#pragma once
#include <allegro.h>

#include <cstdint>

struct file_entry;

// The colour with red, green and blue each scaled by the factor, kept within 0..255.
int scale_color(int color, float factor);

struct skinned_box {
  BITMAP* picture;
  BITMAP* client;  // sub-bitmap of picture: the content area
  BITMAP* saved;   // the screen under the box
  int32_t x, y, w, h;  // position and client size
  int32_t flag;
  int32_t title_offset;  // 0 with skins, 6 without
};

// Nothing is shown yet; the screen under (x, y) is saved.
skinned_box* skinned_box_create(int x, int y, int w, int h, FONT* f, const char* title, int color);
int skinned_box_redraw(skinned_box* box);
// Puts the saved screen back and frees the box.
int skinned_box_destroy(skinned_box* box);

int message_box(const char* title, const char* text, int color);
// -1 yes (J, Y or Z), 0 no (N or Esc).
int yes_no_box(const char* title, const char* text, int color);

// In place, within `size` bytes; -1 when the path was shortened.
int path_up(char* path, int levels);
// Slashes for backslashes in the path itself; the part up to the last separator into out.
void path_directory_part(char* path, char* out, int out_size);

file_entry* drive_list();
// Mode -1 folders only, 0 everything, other values nothing; null when the search finds nothing.
file_entry* directory_listing(const char* pattern, int mode);

constexpr int FILE_PATH_SIZE = 512;
// -1 with `out` (FILE_PATH_SIZE bytes) holding folder and name; 0 when left with Esc.
int file_selector(const char* folder, const char* pattern, char* out, const char* title, int mode, int color);
