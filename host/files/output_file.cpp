#include "host/files/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kTemporarySuffix = ".part";
constexpr int kRandomLetters = 6;  // mkstemp's XXXXXX
// A temporary this young may belong to a writer that has just created it and not yet
// locked it: it is left for a later write to clean up.
constexpr std::time_t kStaleAfterSeconds = 10;

std::string Reason(int code) { return std::strerror(code != 0 ? code : EIO); }

mode_t CurrentUmask() {
  static const mode_t mask = [] {
    const mode_t old = umask(022);
    umask(old);
    return old;
  }();
  return mask;
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

// Whether entry is one of the temporaries a write of target may leave: NAME.XXXXXX.part,
// or NAME.part and NAME.new of earlier versions.
bool IsTemporaryName(const std::string& entry, const std::string& name) {
  if (entry == name + ".part" || entry == name + ".new") return true;
  const std::size_t length = name.size() + 1 + kRandomLetters + std::strlen(kTemporarySuffix);
  return entry.size() == length && entry.compare(0, name.size() + 1, name + ".") == 0 &&
         entry.compare(entry.size() - std::strlen(kTemporarySuffix), std::string::npos,
                       kTemporarySuffix) == 0;
}

// Removes the temporaries of target that killed runs of ours left: regular files of this
// user, no longer locked by a writer, and not just created.
void RemoveStaleTemporaries(const std::string& target) {
  std::string folder, name;
  SplitPath(target, folder, name);
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(directory)) {
    if (!IsTemporaryName(entry->d_name, name)) continue;
    const int descriptor = openat(dirfd(directory), entry->d_name,
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && status.st_nlink == 1 &&
        now - status.st_mtime >= kStaleAfterSeconds && flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      unlinkat(dirfd(directory), entry->d_name, 0);
    }
    close(descriptor);
  }
  closedir(directory);
}

bool WriteAll(int descriptor, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(descriptor, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int ResolveOutputLinks(const std::string& path, std::string& resolved, std::string& error) {
  constexpr int kMaximumLinks = 40;
  resolved = path;
  for (int depth = 0; depth < kMaximumLinks; ++depth) {
    struct stat status {};
    if (lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 1;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(resolved.c_str(), target.data(), PATH_MAX);
    if (length < 0) {
      error = "cannot follow " + resolved + ": " + Reason(errno);
      return 0;
    }
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (next.empty() || next[0] != '/') {
      const std::size_t slash = resolved.rfind('/');
      if (slash != std::string::npos) next = resolved.substr(0, slash + 1) + next;
    }
    resolved = next;
  }
  error = "cannot follow " + path + ": " + Reason(ELOOP);
  return 0;
}

OutputFile::~OutputFile() { Abandon(); }

int OutputFile::Fail(const std::string& what, int code, std::string& error) {
  error = what + " " + path_ + ": " + Reason(code);
  Abandon();
  return 0;
}

int OutputFile::Open(const std::string& path, std::string& error, OutputFileOptions options) {
  Abandon();
  path_ = path;
  if (ResolveOutputLinks(path, target_, error) == 0) return 0;
  struct stat status {};
  if (stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) return Fail("cannot write", EISDIR, error);
    if (options.refuseSpecial) {
      error = "cannot write " + path + ": it is not a regular file";
      return 0;
    }
    // A pipe or a device is written into; it is never created here (no O_CREAT).
    descriptor_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) return Fail("cannot write", errno, error);
    if (fstat(descriptor_, &status) != 0 || S_ISREG(status.st_mode)) {
      return Fail("cannot write", EEXIST, error);  // it was replaced meanwhile
    }
    return 1;
  }
  sync_ = options.sync;
  RemoveStaleTemporaries(target_);
  std::string pattern = target_ + "." + std::string(kRandomLetters, 'X') + kTemporarySuffix;
  // mkostemps creates the name with O_CREAT | O_EXCL: a link planted there is never
  // followed, and no other writer shares the temporary.
  descriptor_ = mkostemps(pattern.data(), static_cast<int>(std::strlen(kTemporarySuffix)), O_CLOEXEC);
  if (descriptor_ < 0) return Fail("cannot write", errno, error);
  temporary_ = pattern;
  flock(descriptor_, LOCK_EX | LOCK_NB);  // marks it as a live writer's for the cleanup above
  // The mode a plain create would give; the owner keeps reading and writing it whatever the
  // umask says (the browser build reports a umask of 0777).
  const mode_t permissions = (options.mode & ~CurrentUmask()) | (options.mode & (S_IRUSR | S_IWUSR));
  if (fchmod(descriptor_, permissions) != 0) return Fail("cannot write", errno, error);
  return 1;
}

std::FILE* OutputFile::Stream() {
  if (stream_ == nullptr && descriptor_ >= 0) stream_ = fdopen(descriptor_, "wb");
  return stream_;
}

int OutputFile::Commit(bool written, std::string& error) {
  const int callerError = errno;
  if (descriptor_ < 0) {
    error = "cannot write " + path_;
    return 0;
  }
  if (!written) return Fail("cannot write", callerError, error);
  if (stream_ != nullptr && (std::fflush(stream_) != 0 || std::ferror(stream_) != 0)) {
    return Fail("cannot write", errno, error);
  }
  // On the disk before the name: a crash then leaves the old file, not an empty new one.
  if (sync_ && !temporary_.empty() && fsync(descriptor_) != 0) return Fail("cannot write", errno, error);
  const int closed = stream_ != nullptr ? std::fclose(stream_) : close(descriptor_);
  const int closeError = errno;
  stream_ = nullptr;
  descriptor_ = -1;
  if (closed != 0) return Fail("cannot write", closeError, error);
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return Fail("cannot write", errno, error);
  }
  temporary_.clear();
  return 1;
}

void OutputFile::Abandon() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  } else if (descriptor_ >= 0) {
    close(descriptor_);
  }
  stream_ = nullptr;
  descriptor_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

int WriteWholeFile(const std::string& path, const std::string& contents, std::string& error,
                   OutputFileOptions options) {
  OutputFile output;
  if (output.Open(path, error, options) == 0) return 0;
  const bool written = WriteAll(output.Descriptor(), contents.data(), contents.size());
  return output.Commit(written, error);
}
