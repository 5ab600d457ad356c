// Movie playback through the script's `play` and the GIF export (--movie FILE --gif
// OUT.gif) on any movie file: both end, and the export leaves a whole GIF or none. A movie
// may ask for keys up to an hour after its start; the export is tried on those that end
// within two minutes, which the sanitizers play in a few seconds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/headless/gif_commands.h"
#include "host/headless/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  std::FILE* file = std::fopen("in.dat", "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string error;
  RunScriptText("play in.dat\nwait 20000\nshot after.png\n", error);
  std::uint32_t last = 0;
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    last = std::max(last, static_cast<std::uint32_t>(data[i + 1] | data[i + 2] << 8 | data[i + 3] << 16 |
                                                     static_cast<std::uint32_t>(data[i + 4]) << 24));
  }
  constexpr std::uint32_t kTwoMinutesOfFrames = 2 * 60 * 20;
  if (last <= kTwoMinutesOfFrames) WriteMovieGif("in.dat", "out.gif", 1, HeadlessSettings{}, error);
  return 0;
}
