/*
 * Builds linked lists of heap-allocated entries: find_files fills one from a directory search
 * through file_list_append, which copies what it is given, so each list needs its own
 * file_list_free.
 */
#include "services/files.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

file_entry* find_files(const char* pattern) {
  char copy[512];
  std::snprintf(copy, sizeof copy, "%s", pattern ? pattern : "");
  al_ffblk info;
  // Plain files, hidden and system ones included; not folders.
  if (al_findfirst(copy, &info, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH) != 0) return nullptr;
  file_entry* head = nullptr;
  do {
    if (info.attrib & FA_DIREC) continue;
    if (std::strcmp(info.name, ".") == 0 || std::strcmp(info.name, "..") == 0) continue;
    file_entry e{};
    e.kind = 0;
    e.size = int32_t(info.size);
    e.attrib = info.attrib;
    e.time = int32_t(info.time);
    std::snprintf(e.name, sizeof e.name, "%s", info.name);
    std::snprintf(e.display_name, sizeof e.display_name, "%s", info.name);
    file_list_append(&head, &e);
  } while (al_findnext(&info) == 0);
  al_findclose(&info);
  return head;
}

void file_list_append(file_entry** head, const file_entry* entry) {
  file_entry* copy = new file_entry(*entry);
  // The copied links may belong to another list, so they are cleared before the copy is hooked in.
  copy->next = nullptr;
  copy->prev = nullptr;
  if (!*head) {
    *head = copy;
    return;
  }
  file_entry* tail = *head;
  while (tail->next) tail = tail->next;
  tail->next = copy;
  copy->prev = tail;
}

// Use the returned head: with a null list it is the first copy. other must not be list itself, or
// the walk would chase its own copies for ever.
file_entry* file_list_concat(file_entry* list, const file_entry* other) {
  for (const file_entry* e = other; e; e = e->next) file_list_append(&list, e);
  return list;
}

void file_list_free(file_entry* list) {
  while (list) {
    // Read before the delete, which takes the link with it.
    file_entry* next = list->next;
    delete list;
    list = next;
  }
}
