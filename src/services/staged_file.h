// A file replaced whole or not at all: the new bytes go to a temporary file beside it, which
// takes the old file's place only once every write, the flush to disk and the close worked.
#pragma once
#include <cstdio>
#include <string>

class staged_file {
 public:
  // `path` is the file to replace; a link is followed, so the link stays. Until it is whole
  // the new file is the path's name plus `suffix` in the same folder, or with no suffix
  // ".NAME.part", hidden from a listing.
  explicit staged_file(const std::string& path, const char* suffix = nullptr);
  ~staged_file() { abandon(); }
  staged_file(const staged_file&) = delete;
  staged_file& operator=(const staged_file&) = delete;

  // Makes the temporary file, first removing one left by a run stopped while writing. False
  // when the path names something other than a plain file, or the folder takes no new file.
  bool open();
  FILE* get() const { return file_; }
  // False once a write has failed; asked right after the writes, so errno is still theirs.
  bool healthy();
  // Flushed, synced, as long on disk as written, closed, given the old file's permissions and
  // moved over it. On failure the temporary file is gone and the old file stays.
  bool commit();
  // Drops what was written; the old file stays.
  void abandon();

  const std::string& target() const { return target_; }
  std::string why() const;

 private:
  std::string target_, temporary_;
  FILE* file_ = nullptr;
  int error_ = 0;
};
