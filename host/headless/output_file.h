#pragma once

// Where the headless tool's outputs go. A regular file (or a new one) is written beside its
// path and renamed over it when complete, so a reader never sees half a file and a failed
// run leaves none. A symbolic link is followed: its target is replaced, the link stays. An
// existing file that is not a regular one (a pipe, a terminal, /dev/stdout) is written
// into directly, so outputs can be piped.

#include <cstdio>
#include <string>

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens the output for path. Returns 1, or 0 with a message in error.
  int Open(const std::string& path, std::string& error);
  std::FILE* Stream() const { return file_; }
  // Closes the output and puts it in place. written is 0 when writing failed: then nothing
  // is put in place. Returns 1, or 0 with a message in error.
  int Commit(bool written, std::string& error);

 private:
  void Abandon();

  std::FILE* file_ = nullptr;
  std::string path_;       // as the script names it
  std::string target_;     // the file that is replaced (the link's target for a link)
  std::string temporary_;  // empty when writing directly
};
