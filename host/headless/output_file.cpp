/*
 * Writes an output either directly or through a ".part" file that is renamed over its target. The
 * order is Open, writing to Stream, then Commit; whatever was not committed is dropped by the
 * destructor or by the next Open. A non-empty temporary_ marks an unfinished file that still has
 * to be renamed or removed.
 */
#include "host/headless/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Reads errno, so call it straight after the failing call, before another one can change it.
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The path a symbolic link points at, relative targets taken from the link's folder; the
// path itself when it is no link. Links to links are followed up to a limit.
int ResolveLinks(const std::string& path, std::string& resolved, std::string& error) {
  constexpr int kMaximumLinks = 40;
  resolved = path;
  for (int depth = 0; depth < kMaximumLinks; ++depth) {
    struct stat status {};
    // A failing lstat also ends the search with success, because a file that does not exist yet is
    // a valid output. Other problems show up when the file is opened.
    if (lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 1;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(resolved.c_str(), target.data(), PATH_MAX);
    if (length < 0) {
      error = SystemError("cannot follow", resolved);
      return 0;
    }
    // readlink adds no terminating zero, so the length bounds the text.
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (next.empty() || next[0] != '/') {
      const std::size_t slash = resolved.rfind('/');
      // A link /a/b/c pointing at ../d becomes /a/b/../d.
      if (slash != std::string::npos) next = resolved.substr(0, slash + 1) + next;
    }
    resolved = next;
  }
  // No system call failed here, so errno is set by hand to give the message its reason.
  errno = ELOOP;
  error = SystemError("cannot follow", path);
  return 0;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

int OutputFile::Open(const std::string& path, std::string& error) {
  Abandon();
  path_ = path;
  struct stat status {};
  // stat follows links, so a link to a pipe or device is written into directly as well.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      errno = EISDIR;
      error = SystemError("cannot write", path);
      return 0;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) error = SystemError("cannot write", path);
    return file_ != nullptr ? 1 : 0;
  }
  if (ResolveLinks(path, target_, error) == 0) return 0;
  // The temporary file sits in the target's folder, which lets rename replace the target in one
  // step within the same file system.
  temporary_ = target_ + ".part";
  file_ = std::fopen(temporary_.c_str(), "wb");
  if (file_ == nullptr) {
    error = SystemError("cannot write", path);
    temporary_.clear();
    return 0;
  }
  return 1;
}

int OutputFile::Commit(bool written, std::string& error) {
  if (file_ == nullptr) {
    error = "cannot write " + path_;
    return 0;
  }
  const bool closed = std::fclose(file_) == 0;
  // The stream is gone after fclose even when that fails, so it must not be closed again. Buffered
  // data may be flushed only there, which is why its result counts as a write result.
  file_ = nullptr;
  if (!written || !closed) {
    error = "cannot write " + path_;
    Abandon();
    return 0;
  }
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = SystemError("cannot write", path_);
    Abandon();
    return 0;
  }
  temporary_.clear();
  return 1;
}

void OutputFile::Abandon() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}
