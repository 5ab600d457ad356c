#include "host/display_image.h"

#include <array>

#include "gfx/frame_buffer.h"

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

std::array<std::uint32_t, 256> BuildLookup() {
  std::array<std::uint32_t, 256> lookup{};
  for (int i = 0; i < 256; ++i) {
    const PaletteColour& colour = Palette[i & 15];
    lookup[i] = kOpaqueBlack | std::uint32_t{colour.red} << 16 |
                std::uint32_t{colour.green} << 8 | colour.blue;
  }
  return lookup;
}

}  // namespace

void ConvertFrameToRgb32(const std::uint8_t* indices, std::uint32_t* pixels) {
  static const std::array<std::uint32_t, 256> lookup = BuildLookup();
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) pixels[i] = lookup[indices[i]];
}

void FillRgb32Black(std::uint32_t* pixels) {
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) pixels[i] = kOpaqueBlack;
}
