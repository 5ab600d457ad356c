// The picture decoder on any bytes, drawn anywhere on the screen and beyond it.

#include <cstddef>
#include <cstdint>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  SetNormalColours();
  const Image image{data + 2, static_cast<std::uint32_t>(size - 2)};
  DrawImage(image, data[0] * 2u, data[1]);
  ImageStreamSize(image);
  return 0;
}
