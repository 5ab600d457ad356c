// The movie reader with playback: any file as the movie, played for half a minute of
// virtual time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/headless/script.h"
#include "host/movie.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  std::FILE* file = std::fopen(MOVIE_FILE_NAME, "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string error;
  RunScriptText("menu play\nwait 30000\nmenu play\nwait 500\n", error);
  return 0;
}
