#pragma once

#include <cstdint>
#include <string>

// Writes an 8-bit RGB picture (3 bytes a pixel, row-major) as PNG, through OutputFile
// (output_file.h: a regular file appears only when complete, a link's target is replaced,
// a pipe or device is written into). Returns 1 on success; on failure 0 with a message in
// error and no file left behind.
int WritePngRgb(const std::string& path, const std::uint8_t* rgb, int width, int height,
                std::string& error);

// Writes a picture of palette indices (one byte a pixel) in the display's palette colours.
int WritePngIndexed(const std::string& path, const std::uint8_t* indices, int width, int height,
                    std::string& error);

// Writes a text or binary file the same way.
int WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error);
