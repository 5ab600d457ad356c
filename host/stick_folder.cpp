/*
 * Keeps one folder of the computer as the stick and lists, reads, writes and makes folders below
 * it. The functions that touch files first check that the stick is present, then check each level
 * of the folder name and add it to the stick's path, and only then open anything. The folder and
 * the write observer are shared by the whole file, so SetStickFolder has to run before a stick is
 * seen. When a system call fails, the folder is looked at again to tell a removed stick from other
 * errors.
 */
#include "host/stick_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/host_boundary.h"

namespace {

std::string stickFolder;
std::function<void(const std::string&)> writeObserver;

// stat follows links, so the chosen folder itself may be a link; the levels below it are checked
// with lstat.
bool IsDirectory(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder on the stick itself: a link there could lead a write anywhere on the computer.
bool IsFolderOnStick(const std::string& path) {
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder's path on the computer; the folder names are the instrument's own, but each
// level is checked like a file name all the same. existing: every level is a folder on
// the stick (not a link).
bool FolderPath(const std::string& folder, std::string& path, bool& existing) {
  path = stickFolder;
  existing = true;
  std::size_t begin = 0;
  // The <= gives one more turn after a final '/': "A/" yields the levels "A" and "", and the empty
  // one is refused, as is an empty folder name.
  while (begin <= folder.size()) {
    std::size_t end = folder.find('/', begin);
    if (end == std::string::npos) end = folder.size();
    const std::string level = folder.substr(begin, end - begin);
    if (!StickNameIsPlain(level)) return false;
    path += '/';
    path += level;
    if (!IsFolderOnStick(path)) existing = false;
    begin = end + 1;
  }
  return true;
}

// What a failed write means: a stick that is gone, one that is full, or another error.
int WriteFailure(int error) {
  // A removed stick can fail with various errors, so the folder is looked at first. That look may
  // change errno, which is why the error comes in as a parameter.
  if (!IsDirectory(stickFolder)) return HOST_STICK_REMOVED;
  // EFBIG is what a write past the file-size limit gives once SIGXFSZ is ignored.
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return HOST_STICK_FULL;
  return HOST_STICK_WRITE_ERROR;
}

int ReadFailure() { return IsDirectory(stickFolder) ? HOST_STICK_READ_ERROR : HOST_STICK_REMOVED; }

bool WriteAll(int fd, const std::vector<std::uint8_t>& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so the loop goes on from done. A result of 0 sets no
    // errno, so ENOSPC is put there and the failure counts as a full stick.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void SetStickFolder(const std::string& path) {
  stickFolder = path;
  while (stickFolder.size() > 1 && stickFolder.back() == '/') stickFolder.pop_back();
}

const std::string& StickFolder() { return stickFolder; }

void SetStickWriteObserver(std::function<void(const std::string& path)> observer) {
  writeObserver = std::move(observer);
}

bool StickNameIsPlain(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == ' ' || c == '.';
  });
}

bool StickFolderPresent() { return !stickFolder.empty() && IsDirectory(stickFolder); }

int StickFolderListFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  if (!StickFolderPresent()) return HOST_STICK_NO_DEVICE;
  std::string path;
  bool existing = false;
  if (!FolderPath(folder, path, existing) || !existing) return HOST_STICK_NO_FOLDER;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return ReadFailure();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!StickNameIsPlain(name)) continue;
    struct stat info{};
    if (::lstat((path + '/' + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      names.push_back(name);
    }
  }
  ::closedir(dir);
  // readdir promises no order, so the names are sorted to give the same list each time.
  std::sort(names.begin(), names.end());
  return HOST_STICK_OK;
}

// A file longer than limit still gives HOST_STICK_OK, but with limit + 1 bytes: at a limit of 100,
// a size of 101 tells the caller that it was too long.
int StickFolderReadFile(const std::string& folder, const std::string& name, std::size_t limit,
                      std::vector<std::uint8_t>& data) {
  data.clear();
  if (!StickFolderPresent()) return HOST_STICK_NO_DEVICE;
  std::string path;
  bool existing = false;
  if (!FolderPath(folder, path, existing) || !existing) return HOST_STICK_NO_FOLDER;
  if (!StickNameIsPlain(name)) return HOST_STICK_READ_ERROR;
  const int fd = ::open((path + '/' + name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ReadFailure();
  struct stat info{};
  // Asked of the open descriptor, so the file tested is the one being read, even if the name
  // changes meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return HOST_STICK_READ_ERROR;
  }
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      data.clear();
      return ReadFailure();
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
    if (data.size() > limit) {
      data.resize(limit + 1);
      break;
    }
  }
  ::close(fd);
  return HOST_STICK_OK;
}

int StickFolderWriteFile(const std::string& folder, const std::string& name,
                       const std::vector<std::uint8_t>& data) {
  if (!StickFolderPresent()) return HOST_STICK_NO_DEVICE;
  std::string path;
  bool existing = false;
  if (!FolderPath(folder, path, existing) || !StickNameIsPlain(name)) return HOST_STICK_WRITE_ERROR;
  if (!existing) return HOST_STICK_NO_FOLDER;
  // A file-size limit must show as a full stick, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string target = path + '/' + name;
  // The data goes to a second name in the same folder and is renamed over the target only when
  // complete, so a failed write leaves an earlier file as it was. The leading '.' keeps this name
  // out of the listing.
  const std::string beside = path + "/.~" + name;
  ::unlink(beside.c_str());  // a leftover of an earlier failed write
  const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return WriteFailure(errno);
  // fsync comes before the rename, so the data is handed to the device before the target's name
  // leads to it.
  bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  // errno is saved before close can overwrite it; an error of close itself counts only when
  // nothing failed earlier.
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(beside.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(beside.c_str());
    return WriteFailure(error);
  }
  if (writeObserver) writeObserver(target);
  return HOST_STICK_OK;
}

// Levels are made one at a time from the top, so those already made stay when a later one is
// refused or fails.
int StickFolderMakeFolder(const std::string& folder) {
  if (!StickFolderPresent()) return HOST_STICK_NO_DEVICE;
  std::string path = stickFolder;
  std::size_t begin = 0;
  while (begin <= folder.size()) {
    std::size_t end = folder.find('/', begin);
    if (end == std::string::npos) end = folder.size();
    const std::string level = folder.substr(begin, end - begin);
    if (!StickNameIsPlain(level)) return HOST_STICK_WRITE_ERROR;
    path += '/' + level;
    if (IsFolderOnStick(path)) {
      begin = end + 1;
      continue;
    }
    // EEXIST means that something other than a folder, such as a file or a link, holds the name,
    // since folders were passed over above.
    if (::mkdir(path.c_str(), 0755) != 0) return errno == EEXIST ? HOST_STICK_WRITE_ERROR : WriteFailure(errno);
    begin = end + 1;
  }
  return HOST_STICK_OK;
}

// The stick of the host boundary is this folder, on every back end.
bool HostStickPresent() { return StickFolderPresent(); }
int HostStickListFiles(const std::string& folder, std::vector<std::string>& names) {
  return StickFolderListFiles(folder, names);
}
int HostStickReadFile(const std::string& folder, const std::string& name, std::size_t limit,
                      std::vector<std::uint8_t>& data) {
  return StickFolderReadFile(folder, name, limit, data);
}
int HostStickWriteFile(const std::string& folder, const std::string& name,
                       const std::vector<std::uint8_t>& data) {
  return StickFolderWriteFile(folder, name, data);
}
int HostStickMakeFolder(const std::string& folder) { return StickFolderMakeFolder(folder); }
