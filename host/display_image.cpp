#include "host/display_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gfx/frame_buffer.h"

static_assert(WHOLE_DISPLAY.width == SCREEN_WIDTH && WHOLE_DISPLAY.height == SCREEN_HEIGHT);

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

std::uint64_t Eight(const std::uint8_t* cells) {
  std::uint64_t value;
  std::memcpy(&value, cells, sizeof value);
  return value;
}

std::array<std::uint32_t, 256> BuildLookup() {
  std::array<std::uint32_t, 256> lookup{};
  for (int i = 0; i < 256; ++i) {
    // The 16 colours repeat through the 256 entries, so a cell's byte can index the table without
    // being masked first.
    const PaletteColour& colour = Palette[i & 15];
    lookup[i] = kOpaqueBlack | std::uint32_t{colour.red} << 16 |
                std::uint32_t{colour.green} << 8 | colour.blue;
  }
  return lookup;
}

}  // namespace

DisplayArea CopyChangedCells(const std::uint8_t* frame, std::uint8_t* shown, const DisplayArea& area,
                             const DisplayRows* rows) {
  // The bounds start inside out, so the first differing row sets them all; if none differs, bottom
  // stays at or above top and the result is empty.
  std::uint32_t left = area.x + area.width, right = area.x;
  std::uint32_t top = area.y + area.height, bottom = area.y;
  for (std::uint32_t y = area.y; y < area.y + area.height; ++y) {
    if (rows != nullptr && !HasRow(*rows, y)) continue;
    const std::size_t start = std::size_t{SCREEN_WIDTH} * y + area.x;
    if (std::memcmp(frame + start, shown + start, area.width) == 0) continue;
    // The row differs somewhere: its first and last differing cells, eight at a time first.
    const std::uint8_t* a = frame + start;
    const std::uint8_t* b = shown + start;
    // first is inclusive and last exclusive. With differences only at cells 100 and 205 of a
    // 320-cell row, first steps to 96 and then 100, last to 208 and then 206. The single steps
    // need no bound because memcmp has found a difference.
    std::uint32_t first = 0, last = area.width;
    while (first + 8 <= last && Eight(a + first) == Eight(b + first)) first += 8;
    while (a[first] == b[first]) ++first;
    while (last >= first + 8 && Eight(a + last - 8) == Eight(b + last - 8)) last -= 8;
    while (a[last - 1] == b[last - 1]) --last;
    std::memcpy(shown + start + first, frame + start + first, last - first);
    left = std::min(left, area.x + first);
    right = std::max(right, area.x + last);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (bottom <= top) return DisplayArea{0, 0, 0, 0};
  return DisplayArea{left, top, right - left, bottom - top};
}

// Aligned to a cache line, so that its loop keeps one place in the processor's cache of decoded
// instructions whatever code the linker puts before it: placed 16 or 32 bytes further on, the
// same loop took up to 1.3 times as long.
__attribute__((aligned(64))) void ConvertAreaToRgb32(const std::uint8_t* indices, const DisplayArea& area,
                                                     std::uint32_t* pixels, std::size_t stride) {
  static const std::array<std::uint32_t, 256> lookup = BuildLookup();
  // In locals: the area is read through a reference that the pixels written might alias, so
  // the compiler would otherwise load it again at every pixel.
  const std::uint32_t* const colours = lookup.data();
  const std::size_t width = area.width;
  const std::uint32_t top = area.y, bottom = area.y + area.height;
  const std::uint8_t* from = indices + std::size_t{SCREEN_WIDTH} * top + area.x;
  std::uint32_t* to = pixels + stride * top + area.x;
  for (std::uint32_t y = top; y < bottom; ++y, from += SCREEN_WIDTH, to += stride) {
    std::size_t k = 0;
    // Four cells at a time, their colours stored at once.
    for (; k + 4 <= width; k += 4) {
      const std::uint32_t four[4] = {colours[from[k]], colours[from[k + 1]], colours[from[k + 2]],
                                     colours[from[k + 3]]};
      std::memcpy(to + k, four, sizeof four);
    }
    for (; k < width; ++k) to[k] = colours[from[k]];
  }
}
