#pragma once

// Keeping the instrument's non-volatile memory in a file between runs (--memory FILE):
// read once at start, then written whole, atomically (a temporary file renamed over the
// old one, host/files/output_file.h), whenever it has changed and the host waits, at most
// once a second, and at the end of the program. A damaged file is never overwritten: it is
// moved aside as FILE.bad and the instrument starts with an empty memory. A symbolic link
// is followed (its target is the file); anything but a regular file is refused and left
// alone. One program keeps a file at a time: it holds a lock on FILE.lock, and a second
// program on the same file starts with its contents but keeps nothing.
//
// File: "VELKARNV", format version (u32), word count (u32), the 65,536 words, CRC-32 of
// all that (u32); every number little-endian.

#include <cstdint>
#include <string>

constexpr std::uint32_t NV_FILE_VERSION = 1;
constexpr int NV_FILE_BYTES = 8 + 4 + 4 + 2 * 65536 + 4;

enum NvFileStart {
  NV_FILE_LOADED,      // the memory was read from the file
  NV_FILE_NEW,         // no file yet: an empty memory, written at the first change
  NV_FILE_SET_ASIDE,   // damaged: kept as FILE.bad (or FILE.bad.N), an empty memory
  NV_FILE_NOT_KEPT,    // unreadable, no regular file, or could not be set aside: left alone
  NV_FILE_IN_USE,      // another program keeps it: read, but not written
  NV_FILE_CANNOT_WRITE,  // read (or new), but its folder takes no file: writes are tried
};

// Starts keeping the memory in path: reads it into the memory and remembers what the file
// holds. The result says how it went; message is set for anything but NV_FILE_LOADED and
// NV_FILE_NEW.
NvFileStart StartKeepingNvMemory(const std::string& path, std::string* message);

// The host waits: writes the memory when it differs from the file and the last check is at
// least a second ago. nowMs is any millisecond clock. Returns 0 when a write failed (the
// message says why; later waits try again), else 1.
int KeepNvMemoryIfChanged(std::uint32_t nowMs, std::string* message);
// The program ends: writes the memory if it changed. Returns 0 on a failed write.
int KeepNvMemoryNow(std::string* message);

bool KeepingNvMemory();
const std::string& NvMemoryFilePath();

// Writes the whole memory to path atomically (mode 0600: the memory holds the WLAN
// password). Returns 1, or 0 with a message.
int WriteNvMemoryFile(const std::string& path, std::string* message);

// Back to program start: nothing kept, the lock given up.
void ResetNvMemoryKeeping();
