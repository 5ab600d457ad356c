#pragma once

// A caption burnt into a video frame: a dark band across the frame from row top down with
// the text in white, large enough to read on a screen across a room (its size follows the
// band's), wrapped onto a second line and made smaller only when it must. Drawn with
// cairo's text (DejaVu Sans), so every language of the instrument shows.

#include <cstdint>
#include <string>

// Rows a caption band takes under a display picture of that height.
int CaptionBandRows(int displayHeight);

// Draws text (UTF-8) into rows top..height of the RGB24 frame (width x height x 3 bytes);
// nothing for an empty text.
void DrawCaptionBand(std::uint8_t* rgb, int width, int height, int top, const std::string& text);
