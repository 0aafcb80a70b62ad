// A fresh working folder per test: the services read and write relative paths.
#pragma once
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Switches the process to a new folder under /tmp for the object's lifetime. The working folder
// belongs to the whole process, so nested objects must end in reverse order.
class temp_dir {
 public:
  temp_dir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/kestrum_test_XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~temp_dir() {
    std::filesystem::current_path(old_);
    // With an error code remove_all reports a failed delete instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path old_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  // A final line feed adds no empty line: "a\n" gives one entry.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes `bytes` as a packed file of the library under `password` (null for none).
inline bool write_packed(const std::string& path, const std::string& bytes, const char* password) {
  packfile_password(password);
  PACKFILE* f = pack_fopen(path.c_str(), "wp");
  packfile_password(nullptr);
  if (!f) return false;
  bool ok = pack_fwrite(bytes.data(), long(bytes.size()), f) == long(bytes.size());
  pack_fclose(f);
  return ok;
}
