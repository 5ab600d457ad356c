#pragma once

// The 320 x 240 display of colour indices and the drawing primitives. Every drawing
// operation ends in PutPixel or FillRect.

#include <cstdint>

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
constexpr int PALETTE_SIZE = 16;

// Row-major colour indices 0..15: cell 320 * y + x.
extern std::uint8_t FrameBuffer[SCREEN_WIDTH * SCREEN_HEIGHT];

struct PaletteColour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
extern const PaletteColour Palette[PALETTE_SIZE];

// Palette indices with a name in the instrument's layouts.
constexpr std::uint32_t COLOUR_BLACK = 0;
constexpr std::uint32_t COLOUR_NAVY = 1;
constexpr std::uint32_t COLOUR_MAROON = 2;
constexpr std::uint32_t COLOUR_PURPLE = 3;
constexpr std::uint32_t COLOUR_DARK_GREEN = 4;
constexpr std::uint32_t COLOUR_TEAL = 5;
constexpr std::uint32_t COLOUR_OLIVE = 6;
constexpr std::uint32_t COLOUR_GREY = 7;
constexpr std::uint32_t COLOUR_BLACK_2 = 8;
constexpr std::uint32_t COLOUR_BLUE = 9;
constexpr std::uint32_t COLOUR_RED = 10;
constexpr std::uint32_t COLOUR_MAGENTA = 11;
constexpr std::uint32_t COLOUR_GREEN = 12;
constexpr std::uint32_t COLOUR_CYAN = 13;
constexpr std::uint32_t COLOUR_YELLOW = 14;
constexpr std::uint32_t COLOUR_WHITE = 15;

// Drawing state, shared by every drawing module; other modules assign these directly.
extern std::uint32_t ForeColour;  // normally 0
extern std::uint32_t BackColour;  // normally 15
extern std::uint32_t TextX;
extern std::uint32_t TextY;

void PutPixel(std::uint32_t x, std::uint32_t y, std::uint32_t colour);
std::uint32_t GetPixel(std::uint32_t x, std::uint32_t y);
// Draws only when the whole rectangle lies on screen and the colour is 0..15.
void FillRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
              std::uint32_t colour);
void HLine(std::uint32_t x, std::uint32_t y, std::uint32_t length, std::uint32_t colour);
void VLine(std::uint32_t x, std::uint32_t y, std::uint32_t length, std::uint32_t colour);
void FrameRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
               std::uint32_t colour);
void InvertRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
void BlinkRect(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
void SetNormalColours();
void SetInverseColours();
void SetTextPos(std::uint32_t x, std::uint32_t y);

// Called by FillRect with every rectangle it filled, for an observer of the screen (the
// text record); null, as in the desktop program, for none. Returns the one it replaces.
using AreaFilledObserver = void (*)(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                    std::uint32_t height);
AreaFilledObserver SetAreaFilledObserver(AreaFilledObserver observer);

// Brings the frame buffer and drawing state back to host start.
void ResetFrameBuffer();
