#include "host/nv_memory_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/files/output_file.h"
#include "host/movie.h"
#include "platform/device.h"

namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'K', 'A', 'R', 'N', 'V'};
constexpr int kHeaderBytes = 16;
constexpr int kDataBytes = 2 * NV_WORDS;
constexpr std::uint32_t kCheckIntervalMs = 1000;
constexpr int kMostSetAsideNames = 100;

// Header, words and check sum must add up to the size that CheckFile demands: 16 + 131072 + 4 =
// 131092 bytes.
static_assert(NV_FILE_BYTES == kHeaderBytes + kDataBytes + 4);

struct Keeping {
  bool active = false;
  std::string path;    // as the user named it
  std::string target;  // the file written: the link's target for a link
  int lockDescriptor = -1;
  std::vector<std::uint16_t> inFile;  // what the file holds now
  bool matched = false;               // the memory was the file's at writeCount
  std::uint32_t writeCount = 0;
  // Lets the first check through whatever the clock reads, since lastCheckMs means nothing before
  // it.
  bool checkedOnce = false;
  std::uint32_t lastCheckMs = 0;
};

Keeping keeping;

// The usual CRC-32, one table lookup per byte; the table is built on the first call. A change to
// the polynomial, the start value or the final inversion would make every file already written
// fail CheckFile.
std::uint32_t Crc32(const unsigned char* bytes, std::size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ ((value & 1) ? 0xEDB88320u : 0);
      entries[i] = value;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Shifting instead of copying the value gives little-endian order on any machine: 1 is stored as
// 01 00 00 00.
void Put32(unsigned char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t Get32(const unsigned char* bytes) {
  // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a high byte of 0x80
  // or more would be shifted into the sign bit.
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::vector<unsigned char> Encode(const std::uint16_t* words) {
  std::vector<unsigned char> bytes(NV_FILE_BYTES);
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  Put32(&bytes[8], NV_FILE_VERSION);
  Put32(&bytes[12], NV_WORDS);
  for (int i = 0; i < NV_WORDS; ++i) {
    // Word i starts at byte 16 + 2 * i, low byte first, so word 3 takes bytes 22 and 23.
    bytes[kHeaderBytes + 2 * i] = static_cast<unsigned char>(words[i]);
    bytes[kHeaderBytes + 2 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
  }
  // Computed last, because the sum covers the header as well as the words.
  Put32(&bytes[kHeaderBytes + kDataBytes], Crc32(bytes.data(), kHeaderBytes + kDataBytes));
  return bytes;
}

// The reason the bytes are not a memory file, or empty when they are one.
std::string CheckFile(const std::vector<unsigned char>& bytes) {
  // The size tests come first: the ones below read at fixed offsets, up to the last four bytes of
  // a full-sized file.
  if (bytes.size() < static_cast<std::size_t>(NV_FILE_BYTES)) return "it is too short";
  if (bytes.size() > static_cast<std::size_t>(NV_FILE_BYTES)) return "it is too long";
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "it is not a memory file";
  if (Get32(&bytes[8]) != NV_FILE_VERSION) return "it has an unknown format version";
  if (Get32(&bytes[12]) != static_cast<std::uint32_t>(NV_WORDS)) return "it has a wrong size";
  if (Get32(&bytes[kHeaderBytes + kDataBytes]) != Crc32(bytes.data(), kHeaderBytes + kDataBytes)) {
    return "its check sum is wrong";
  }
  return {};
}

constexpr int kNotRegular = -2;

// Reads the whole file. Returns 1, 0 when it does not exist, -1 when it cannot be read,
// kNotRegular for a pipe, a device or a folder, which are never opened for long: a pipe
// would block the start, and a device is nobody's memory.
int ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes, int* error) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    *error = errno;
    return errno == ENOENT ? 0 : -1;
  }
  if (!S_ISREG(status.st_mode)) return kNotRegular;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    *error = errno;
    return errno == ENOENT ? 0 : -1;
  }
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return kNotRegular;  // replaced meanwhile
  }
  bytes->clear();
  unsigned char chunk[65536];
  ssize_t got;
  // One byte more than a memory file may hold is enough to call it too long.
  while ((got = read(descriptor, chunk, sizeof chunk)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      close(descriptor);
      return -1;
    }
    bytes->insert(bytes->end(), chunk, chunk + got);
    if (bytes->size() > static_cast<std::size_t>(NV_FILE_BYTES)) break;
  }
  close(descriptor);
  return 1;
}

// Takes the lock on FILE.lock that says one program keeps the file. The lock file itself
// holds nothing and stays (removing it would let two programs lock different files).
// Returns 1 when locked, 0 when another program holds it, -1 when the folder takes no
// file (error says why).
int LockMemoryFile(const std::string& target, int* descriptor, int* error) {
  const std::string name = target + ".lock";
  *descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (*descriptor < 0) {
    *error = errno;
    return -1;
  }
  if (flock(*descriptor, LOCK_EX | LOCK_NB) == 0) return 1;
  *error = errno;
  close(*descriptor);
  *descriptor = -1;
  return *error == EWOULDBLOCK ? 0 : -1;
}

// Puts the words of a checked memory file into the memory.
void LoadWords(const std::vector<unsigned char>& bytes) {
  std::vector<std::uint16_t> loaded(NV_WORDS);
  for (int i = 0; i < NV_WORDS; ++i) {
    loaded[i] = static_cast<std::uint16_t>(bytes[kHeaderBytes + 2 * i] |
                                           bytes[kHeaderBytes + 2 * i + 1] << 8);
  }
  NvWrite(0, loaded.data(), NV_WORDS);
}

// The first of FILE.bad, FILE.bad.2, ... that does not exist yet, so that an earlier
// damaged file is never replaced.
std::string SetAsideName(const std::string& path) {
  // lstat does not follow links, so a dangling link counts as a taken name too. After 100 taken
  // names the result is empty, which the caller treats like a failed move.
  for (int n = 1; n <= kMostSetAsideNames; ++n) {
    const std::string name = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
    struct stat status;
    if (lstat(name.c_str(), &status) != 0 && errno == ENOENT) return name;
  }
  return {};
}

// Nothing written since the memory last matched the file: no need to compare 128 KB.
int WriteIfChanged(std::string* message) {
  const std::uint32_t writes = NvWriteCount();
  if (keeping.matched && writes == keeping.writeCount) return 1;
  const std::uint16_t* words = NvWords();
  if (std::memcmp(words, keeping.inFile.data(), kDataBytes) != 0) {
    if (WriteNvMemoryFile(keeping.target, message) == 0) {
      if (keeping.target != keeping.path) {
        *message = "The memory file " + keeping.path + " cannot be written" +
                   message->substr(message->find(':'));
      }
      return 0;
    }
    keeping.inFile.assign(words, words + NV_WORDS);
  }
  keeping.matched = true;
  keeping.writeCount = writes;
  return 1;
}

}  // namespace

int WriteNvMemoryFile(const std::string& path, std::string* message) {
  const std::vector<unsigned char> bytes = Encode(NvWords());
  OutputFileOptions options;
  options.mode = 0600;  // the memory holds the WLAN password
  options.refuseSpecial = true;
  options.sync = true;
  std::string error;
  if (WriteWholeFile(path, std::string(bytes.begin(), bytes.end()), error, options) == 0) {
    const std::size_t reason = error.rfind(": ");
    *message = "The memory file " + path + " cannot be written: " +
               (reason == std::string::npos ? error : error.substr(reason + 2));
    return 0;
  }
  return 1;
}

NvFileStart StartKeepingNvMemory(const std::string& path, std::string* message) {
  ResetNvMemoryKeeping();
  message->clear();
  std::string target;
  if (ResolveOutputLinks(path, target, *message) == 0) {
    *message = "The memory file " + path + " cannot be read (" + *message +
               "). The instrument starts with an empty memory and the file is left as it is.";
    return NV_FILE_NOT_KEPT;
  }
  std::vector<unsigned char> bytes;
  int error = 0;
  int read = ReadWholeFile(target, &bytes, &error);
  const std::uint16_t* words = NvWords();
  if (read == kNotRegular) {
    *message = "The memory file " + path + " is not a regular file. The instrument starts with "
               "an empty memory and the file is left as it is.";
    return NV_FILE_NOT_KEPT;
  }
  int lockError = 0;
  const int locked = read < 0 ? -1 : LockMemoryFile(target, &keeping.lockDescriptor, &lockError);
  if (locked == 0) {
    // Another program keeps the file: its contents are shown, nothing is written over them.
    if (read > 0 && CheckFile(bytes).empty()) LoadWords(bytes);
    *message = "The memory file " + path + " is in use by another VELKARO program. The "
               "instrument starts with what it holds, and changes made here are not kept.";
    return NV_FILE_IN_USE;
  }
  if (read < 0) {
    *message = "The memory file " + path + " cannot be read (" + std::strerror(error) +
               "). The instrument starts with an empty memory and the file is left as it is.";
    return NV_FILE_NOT_KEPT;
  }
  if (read > 0) {
    const std::string damage = CheckFile(bytes);
    if (!damage.empty()) {
      const std::string aside = SetAsideName(target);
      if (aside.empty() || std::rename(target.c_str(), aside.c_str()) != 0) {
        *message = "The memory file " + path + " is damaged (" + damage +
                   ") and cannot be moved aside. The instrument starts with an empty memory "
                   "and the file is left as it is.";
        ResetNvMemoryKeeping();  // not kept: another program may have it
        return NV_FILE_NOT_KEPT;
      }
      *message = "The memory file " + path + " is damaged (" + damage + "). It is kept as " +
                 aside + " and the instrument starts with an empty memory.";
    } else {
      LoadWords(bytes);
    }
  }
  keeping.active = true;
  keeping.path = path;
  keeping.target = target;
  // What the file holds: a missing or set-aside file counts as the empty memory, so the
  // first change creates it.
  keeping.inFile.assign(words, words + NV_WORDS);
  if (locked < 0) {
    *message = "The memory file " + path + " cannot be written (" + std::strerror(lockError) +
               "). What is stored while the program runs is lost at its end unless the "
               "folder can be written by then.";
    return NV_FILE_CANNOT_WRITE;
  }
  if (read == 0) return NV_FILE_NEW;
  return message->empty() ? NV_FILE_LOADED : NV_FILE_SET_ASIDE;
}

int KeepNvMemoryIfChanged(std::uint32_t nowMs, std::string* message) {
  // A movie played from its own state holds the movie's memory, not the user's: the file
  // keeps the user's until the playback gives it back.
  if (!keeping.active || MovieHoldsMemory()) return 1;
  if (keeping.checkedOnce && nowMs - keeping.lastCheckMs < kCheckIntervalMs) return 1;
  keeping.checkedOnce = true;
  keeping.lastCheckMs = nowMs;
  return WriteIfChanged(message);
}

int KeepNvMemoryNow(std::string* message) {
  if (!keeping.active || MovieHoldsMemory()) return 1;
  return WriteIfChanged(message);
}

bool KeepingNvMemory() { return keeping.active; }

// Empty while no memory is kept.
const std::string& NvMemoryFilePath() { return keeping.path; }

void ResetNvMemoryKeeping() {
  if (keeping.lockDescriptor >= 0) close(keeping.lockDescriptor);
  keeping = Keeping{};
}
