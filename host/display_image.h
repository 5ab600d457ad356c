#pragma once

// What the back ends share to show the frame buffer: the cells of a changed area that
// really differ from the picture shown, and their palette colours as 32-bit pixels.

#include <cstddef>
#include <cstdint>

#include "platform/host_boundary.h"

// Copies the cells of area that differ between frame and shown (both 320 x 240 colour
// indices, row-major) into shown, looking only at the rows given (all of the area's without).
// Returns the smallest rectangle around them; width 0 when none differs.
DisplayArea CopyChangedCells(const std::uint8_t* frame, std::uint8_t* shown, const DisplayArea& area,
                             const DisplayRows* rows = nullptr);

// Writes the palette colours of the area's cells as 0xFFRRGGBB pixels into a picture of
// stride pixels a row.
void ConvertAreaToRgb32(const std::uint8_t* indices, const DisplayArea& area, std::uint32_t* pixels,
                        std::size_t stride);

constexpr DisplayArea WHOLE_DISPLAY = {0, 0, 320, 240};
