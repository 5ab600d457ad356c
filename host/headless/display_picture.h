#pragma once

// The display as a picture: the LCD view's palette indices in RGB, enlarged by a whole
// factor with nearest neighbour, so that manuals get sharp pixels at any size.

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/script.h"

constexpr int DISPLAY_PICTURE_MAX_SCALE = 8;

// Reads a scale word of 1 to DISPLAY_PICTURE_MAX_SCALE. Returns 1 and the scale, or 0.
int ParseDisplayScale(const std::string& word, int& scale);

// The picture of palette indices (width x height) enlarged scale times, 3 bytes a pixel.
std::vector<std::uint8_t> ScaledDisplayRgb(const std::uint8_t* indices, int width, int height,
                                           int scale);

// Writes the LCD view as a PNG enlarged scale times.
int WriteDisplayPng(const std::string& path, const std::uint8_t* indices, int scale,
                    std::string& error);

// Reads a PNG as 8-bit RGB. Returns 1, or 0 with a message in error.
int ReadPngRgb(const std::string& path, std::vector<std::uint8_t>& rgb, int& width, int& height,
               std::string& error);

// The script command "shot FILE.png [SCALE]".
int CheckShot(const ScriptLine& line, std::string& error);
int RunShot(ScriptRun& script, const ScriptLine& line, std::string& error);
