// The frame buffer and its primitives. Every cell write goes through PutPixel or FillRect.

#include "gfx/frame_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/device.h"

std::uint8_t FrameBuffer[SCREEN_WIDTH * SCREEN_HEIGHT];

const PaletteColour Palette[PALETTE_SIZE] = {
    {0, 0, 0},       {0, 0, 128},   {128, 0, 0},   {128, 0, 128},
    {0, 128, 0},     {0, 128, 128}, {128, 128, 0}, {128, 128, 128},
    {0, 0, 0},       {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0},     {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

std::uint32_t ForeColour = COLOUR_BLACK;
std::uint32_t BackColour = COLOUR_WHITE;
std::uint32_t TextX = 0;
std::uint32_t TextY = 0;

namespace {

// The blink period of BlinkRect: more than 60 ticks (600 ms).
constexpr std::uint32_t kBlinkTicks = 60;

AreaFilledObserver areaFilledObserver = nullptr;

bool OnScreen(std::uint32_t x, std::uint32_t y) { return x < SCREEN_WIDTH && y < SCREEN_HEIGHT; }

}  // namespace

void PutPixel(std::uint32_t x, std::uint32_t y, std::uint32_t colour) {
  if (OnScreen(x, y) && colour < PALETTE_SIZE) {
    FrameBuffer[SCREEN_WIDTH * y + x] = static_cast<std::uint8_t>(colour);
    MarkDisplayChanged(x, y, 1, 1);
  }
  DisplayChanged = true;
}

std::uint32_t GetPixel(std::uint32_t x, std::uint32_t y) {
  return OnScreen(x, y) ? FrameBuffer[SCREEN_WIDTH * y + x] : 0;
}

void FillRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
              std::uint32_t colour) {
  // No partial clipping: a rectangle that is not wholly on screen draws nothing. The
  // 64-bit sums keep huge widths from wrapping around into the screen.
  if (width == 0 || height == 0 || colour >= PALETTE_SIZE) return;
  const std::uint64_t right = std::uint64_t{x} + width - 1;
  const std::uint64_t bottom = std::uint64_t{y} + height - 1;
  if (x >= SCREEN_WIDTH || right >= SCREEN_WIDTH || y >= SCREEN_HEIGHT || bottom >= SCREEN_HEIGHT) {
    return;
  }
  std::uint8_t* row = FrameBuffer + SCREEN_WIDTH * y + x;
  if (width == 1) {
    // Vertical lines (waveform columns, cursor lines): a call of memset per pixel would
    // cost more than the pixel.
    for (std::uint32_t r = 0; r < height; ++r, row += SCREEN_WIDTH) {
      *row = static_cast<std::uint8_t>(colour);
    }
  } else {
    for (std::uint32_t r = 0; r < height; ++r, row += SCREEN_WIDTH) {
      std::memset(row, static_cast<int>(colour), width);
    }
  }
  if (areaFilledObserver != nullptr) areaFilledObserver(x, y, width, height);
  MarkDisplayChanged(x, y, width, height);
}

void HLine(std::uint32_t x, std::uint32_t y, std::uint32_t length, std::uint32_t colour) {
  if (length == 0 || x >= SCREEN_WIDTH) return;
  if (std::uint64_t{x} + length > SCREEN_WIDTH) length = SCREEN_WIDTH - x;
  FillRect(x, y, length, 1, colour);
}

void VLine(std::uint32_t x, std::uint32_t y, std::uint32_t length, std::uint32_t colour) {
  if (x >= SCREEN_WIDTH) return;
  FillRect(x, y, 1, length, colour);
}

void FrameRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
               std::uint32_t colour) {
  // An empty rectangle has no edges (y + height - 1 would wrap to the row above).
  if (width == 0 || height == 0) return;
  HLine(x, y, width, colour);
  HLine(x, y + height - 1, width, colour);
  VLine(x, y, height, colour);
  VLine(x + width - 1, y, height, colour);
}

void InvertRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  // Cut to the screen; the far edges are summed in 64 bits so that a huge width or height
  // neither wraps around nor walks billions of cells that are not there.
  if (x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT || width == 0 || height == 0) return;
  width = static_cast<std::uint32_t>(std::min<std::uint64_t>(width, SCREEN_WIDTH - x));
  height = static_cast<std::uint32_t>(std::min<std::uint64_t>(height, SCREEN_HEIGHT - y));
  // A colour outside the palette is never written: such cells keep their colour.
  const std::uint32_t back = BackColour;
  std::uint8_t inverted[PALETTE_SIZE];
  for (std::uint32_t c = 0; c < PALETTE_SIZE; ++c) {
    const std::uint32_t colour = c == back ? ForeColour : back;
    inverted[c] = static_cast<std::uint8_t>(colour < PALETTE_SIZE ? colour : c);
  }
  std::uint8_t* row = FrameBuffer + SCREEN_WIDTH * y + x;
  for (std::uint32_t r = 0; r < height; ++r, row += SCREEN_WIDTH) {
    for (std::uint32_t k = 0; k < width; ++k) row[k] = inverted[row[k] & 15];
  }
  MarkDisplayChanged(x, y, width, height);
}

void BlinkRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  InvertRect(x, y, width, height);
  bool inverted = true;
  std::uint32_t since = GetTicks();
  while (IdlePoll() == 0) {
    if (GetTicks() > since + kBlinkTicks) {
      InvertRect(x, y, width, height);
      inverted = !inverted;
      since = GetTicks();
    }
  }
  if (inverted) InvertRect(x, y, width, height);
}

void SetNormalColours() {
  ForeColour = COLOUR_BLACK;
  BackColour = COLOUR_WHITE;
}

void SetInverseColours() {
  ForeColour = COLOUR_WHITE;
  BackColour = COLOUR_BLACK;
}

void SetTextPos(std::uint32_t x, std::uint32_t y) {
  TextX = x;
  TextY = y;
}

AreaFilledObserver SetAreaFilledObserver(AreaFilledObserver observer) {
  const AreaFilledObserver replaced = areaFilledObserver;
  areaFilledObserver = observer;
  return replaced;
}

void ResetFrameBuffer() {
  std::memset(FrameBuffer, 0, sizeof FrameBuffer);
  SetNormalColours();
  SetTextPos(0, 0);
}
