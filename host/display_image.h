#pragma once

// The LCD view's picture: the frame buffer's colour indices in 32-bit 0xFFRRGGBB pixels,
// as the desktop back ends draw them.

#include <cstdint>

void ConvertFrameToRgb32(const std::uint8_t* indices, std::uint32_t* pixels);
// Black for the off page.
void FillRgb32Black(std::uint32_t* pixels);
