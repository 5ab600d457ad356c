#pragma once

// The command-line jobs beside scripts: the screenshot tour (--tour DIR [--langs L,..]
// [--scale N]) and a movie written as GIF (--movie FILE --gif OUT.gif [--scale N]) or as
// video (--movie FILE --video OUT.webm|OUT.mp4 [--scale N] [--fps N]).

#include <string>

#include "host/headless/headless_host.h"

struct ToolRequest {
  std::string tourFolder;
  std::string languages = "en,ru,de,it,fr";
  int scale = 1;
  std::string movieFile;
  std::string gifFile;
  std::string videoFile;
  std::string frameRate;  // --fps, for a video; empty for the default
  bool Requested() const {
    return !tourFolder.empty() || !movieFile.empty() || !gifFile.empty() || !videoFile.empty() ||
           !frameRate.empty();
  }
};

// Reads the option at argv[i] when it is one of these. Returns how many words it took (0
// when it is not one of them), or -1 after printing a message.
int ParseToolOption(int argc, char** argv, int i, ToolRequest& request);

// Carries the request out. Returns the exit status, messages on stderr.
int RunToolRequest(const ToolRequest& request, const HeadlessSettings& settings);
