// The GIF writer on any sequence of frames: scales 1 to 4, pictures of any colour indices
// (changed in boxes of any size, or the off page), and holds from nothing to hours (the
// longest GIF delay is split into repeats). The file must decode again with giflib into
// the frames' count and size.

#include <gif_lib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/gif/gif_recorder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EnterScratchFolder();
  const int scale = 1 + data[0] % GIF_MAXIMUM_SCALE;
  std::vector<std::uint8_t> picture(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  std::uint32_t time = 0;
  {
    GifRecorder gif;
    if (!gif.Start("out.gif", scale, Palette)) std::abort();
    gif.AddFrame(nullptr, 0);  // as every recorder starts: the display as it is
    // Six bytes a frame: the hold (with a shift for long ones), a box corner, its size and
    // colour; a colour of 0xFF is the off page.
    for (std::size_t i = 1; i + 6 <= size; i += 6) {
      const std::uint8_t* f = data + i;
      time += static_cast<std::uint32_t>(f[0]) << (f[1] >> 5);
      const int x = f[2] % SCREEN_WIDTH, y = f[3] % SCREEN_HEIGHT;
      const int width = 1 + f[4] % (SCREEN_WIDTH - x), height = 1 + (f[1] & 31) * 8 % (SCREEN_HEIGHT - y);
      for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) picture[row * SCREEN_WIDTH + column] = f[5] & 15;
      }
      if (!gif.AddFrame(f[5] == 0xFF ? nullptr : picture.data(), time)) {
        std::fprintf(stderr, "%s\n", gif.Error().c_str());
        std::abort();
      }
    }
    if (!gif.Finish(time + 1)) std::abort();
  }
  int status = 0;
  GifFileType* file = DGifOpenFileName("out.gif", &status);
  if (file == nullptr) std::abort();
  if (DGifSlurp(file) != GIF_OK || file->SWidth != SCREEN_WIDTH * scale ||
      file->SHeight != SCREEN_HEIGHT * scale || file->ImageCount < 1) {
    std::abort();
  }
  DGifCloseFile(file, &status);
  return 0;
}
