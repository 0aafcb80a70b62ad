// A data file is read whole before the library's loader sees it: the loader does not survive a
// cut or damaged file (it crashes on its way out), so every object must be complete first.
#pragma once
#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Whether `path` opens as a packed file and every object in it is whole, as load_datafile will
// read it. The datafile password must be set as for load_datafile. `why` tells what failed.
bool datafile_whole(const char* path, std::string* why = nullptr);

// The same check on the unpacked bytes (what the packed file reads as, from "ALL." on).
bool datafile_bytes_whole(const uint8_t* data, size_t size, std::string* why = nullptr);

// load_datafile of a file read whole first; null for a missing one, and for a damaged one,
// which is logged ("- NAME is damaged (...)").
DATAFILE* load_whole_datafile(const char* name);
