/*
 * Writes a file's replacement under a temporary name and renames it over the target at the end.
 * The order is open, writes through get, then commit or abandon. Both of these close the stream
 * and clear file_, so a later abandon, the destructor's included, does nothing.
 */
#include "services/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The file a path stands for: a link's target, so that the link itself stays.
std::string followed(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string target = real;
      std::free(real);
      return target;
    }
  }
  return path;
}

}  // namespace

staged_file::staged_file(const std::string& path, const char* suffix) : target_(followed(path)) {
  if (suffix) {
    temporary_ = target_ + suffix;
  } else {
    // For "cfg/a.dat" slash is 3 and name is 4, which gives "cfg/.a.dat.part".
    const size_t slash = target_.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    temporary_ = target_.substr(0, name) + "." + target_.substr(name) + ".part";
  }
}

bool staged_file::open() {
  abandon();
  struct stat old;
  if (::stat(target_.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
    error_ = S_ISDIR(old.st_mode) ? EISDIR : EEXIST;
    return false;
  }
  ::unlink(temporary_.c_str());  // left by a run that was stopped while writing
  // O_EXCL makes the open fail if something already stands under the temporary name.
  const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) file_ = fdopen(fd, "wb");
  if (!file_) {
    error_ = errno;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporary_.c_str());
    }
  }
  return file_ != nullptr;
}

bool staged_file::healthy() {
  if (file_ && std::ferror(file_)) {
    if (!error_) error_ = errno;
    return false;
  }
  return file_ != nullptr;
}

bool staged_file::commit() {
  if (!healthy()) {
    abandon();
    return false;
  }
  errno = 0;
  const int fd = fileno(file_);
  bool ok = std::fflush(file_) == 0;
  struct stat old;
  // With no old file the stat fails, ok stays true and the new file keeps the mode it was created
  // with.
  if (ok && ::stat(target_.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (ok) {
    const long written = std::ftell(file_);
    struct stat st {};
    ok = written >= 0 && ::fstat(fd, &st) == 0 && st.st_size == written;
  }
  if (!ok) error_ = errno;
  // The stream is closed even after a failure; its own error counts only when nothing failed
  // before, so the first errno is kept.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (ok && !closed) {
    error_ = errno;
    ok = false;
  }
  // rename swaps the name in one step, so a reader finds either the old file or the new one.
  if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    ok = false;
  }
  if (!ok) ::unlink(temporary_.c_str());
  return ok;
}

void staged_file::abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  ::unlink(temporary_.c_str());
}

std::string staged_file::why() const { return error_ ? std::strerror(error_) : "not all of it reached the file"; }
