// File lists: the result of a wildcard search as a doubly linked list on the heap.
#pragma once
#include <cstdint>

struct file_entry {
  file_entry* next;
  file_entry* prev;
  uint8_t kind;  // 0 file, 1 directory, 2 drive or the program's own folder
  int32_t size;
  int32_t attrib;  // FA_RDONLY, FA_HIDDEN, FA_SYSTEM, FA_ARCH, FA_DIREC
  int32_t time;
  char name[512];
  char display_name[512];
};

// Every plain file (hidden ones too, no folders) matching the pattern, in search order;
// null when nothing matches. The caller frees it with file_list_free.
file_entry* find_files(const char* pattern);

// Appends a heap copy of `entry` as the new tail of the list at *head.
void file_list_append(file_entry** head, const file_entry* entry);

// Appends copies of every entry of `other` to `list`; returns the head. `other` is unchanged.
file_entry* file_list_concat(file_entry* list, const file_entry* other);

// Frees `list` and every entry after it; null does nothing.
void file_list_free(file_entry* list);
