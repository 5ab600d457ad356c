#pragma once

// Where every output goes (pictures, dumps, GIFs, movies, the memory file). A regular file
// (or a new one) is written beside its target, in a temporary created exclusively in the
// same folder (TARGET.XXXXXX.part, never opened through a link), and renamed over the
// target once complete and on the disk: a reader never sees half a file, a failed or
// killed run leaves the old file as it was. A symbolic link is followed: its target is
// replaced, the link stays. An existing file that is not a regular one (a pipe, a terminal,
// /dev/stdout) is written into directly, so outputs can be piped, unless the caller refuses
// such files. A temporary of ours left by a killed run (no writer holds it) is removed at
// the next write of the same target.

#include <sys/types.h>

#include <cstdio>
#include <string>

struct OutputFileOptions {
  mode_t mode = 0666;         // before the umask
  bool refuseSpecial = false;  // a pipe or device is an error, not written into
  bool sync = false;           // on the disk before the rename (the memory file)
};

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an output not committed is abandoned: nothing is put in place

  // Opens the output for path. Returns 1, or 0 with a message in error.
  int Open(const std::string& path, std::string& error, OutputFileOptions options = {});
  // The output as a stream (made at the first call) or as a descriptor; use one of them.
  std::FILE* Stream();
  int Descriptor() const { return descriptor_; }
  // Closes the output and puts it in place. written is false when the caller's writing
  // failed (errno still says why): then nothing is put in place. Returns 1, or 0 with
  // "cannot write PATH: REASON" in error.
  int Commit(bool written, std::string& error);
  // Drops the output: the temporary is removed, the target stays as it was.
  void Abandon();

  bool IsOpen() const { return descriptor_ >= 0; }
  const std::string& Target() const { return target_; }

 private:
  int Fail(const std::string& what, int code, std::string& error);

  std::FILE* stream_ = nullptr;
  int descriptor_ = -1;
  std::string path_;       // as the caller names it
  std::string target_;     // the file that is replaced (the link's target for a link)
  std::string temporary_;  // empty when writing directly
  bool sync_ = false;
};

// Writes contents to path through OutputFile. Returns 1, or 0 with a message in error.
int WriteWholeFile(const std::string& path, const std::string& contents, std::string& error,
                   OutputFileOptions options = {});

// The path a symbolic link points at (links to links followed, relative targets taken
// from the link's folder); the path itself when it is no link. Returns 1, or 0 with a
// message in error.
int ResolveOutputLinks(const std::string& path, std::string& resolved, std::string& error);
