// The PNG reader behind `expect shot` on any file: it reads a picture or says it cannot,
// and a picture it reads has the size it says.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/display_picture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  std::FILE* file = std::fopen("in.png", "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  std::string error;
  if (ReadPngRgb("in.png", rgb, width, height, error) == 1) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
