#pragma once

// The screen furniture: the bar of six soft-key label boxes along the bottom edge and the
// battery symbol in the top right corner. ClearScreen redraws both, so every screen starts
// with six empty boxes and then labels the keys it uses.

#include <cstdint>

#include "gfx/string_table.h"

constexpr std::uint32_t SOFT_KEY_COUNT = 6;
constexpr std::uint32_t SOFT_KEY_LEFT = 2;     // x of box 1
constexpr std::uint32_t SOFT_KEY_PITCH = 53;   // box width plus the 2-pixel gap
constexpr std::uint32_t SOFT_KEY_WIDTH = 51;
constexpr std::uint32_t SOFT_KEY_TOP = 227;
constexpr std::uint32_t SOFT_KEY_HEIGHT = 13;
constexpr std::uint32_t SOFT_KEY_TEXT_Y = 228;
constexpr std::uint32_t SOFT_KEY_LABEL_BYTES = 32;  // a label is at most 31 bytes

// Slots are 1..6 (slot n belongs to key Fn); any other slot number does nothing.
void ClearSoftKey(std::uint32_t slot);
void ClearSoftKeys();
// White on the black box, centred; afterwards the normal colours are set.
void DrawSoftKeyLabel(std::uint32_t slot, const char* text);
void SetSoftKey(std::uint32_t slot, StringId id);

// The whole screen in the background colour, then the furniture.
void ClearScreen();
// The display at power-on: backlight on, font 0, normal colours, a cleared screen, the
// entry indicator off.
void ScreenInit();

void DrawScreenFurniture();

// 1 shows the battery symbol, 0 hides it; the setting lasts across firmware restarts.
void ShowBatterySymbol(int shown);
int BatterySymbolShown();
// Draws the symbol for BatteryLevel; nothing while it is hidden.
void DrawBatterySymbol();

// Back to host start: the battery symbol hidden.
void ResetSoftKeys();
