#pragma once

// Lettering for the pictures: DejaVu faces rendered by FreeType in monochrome, so that
// every letter is crisp pixels without smoothing.

#include <string>

#include "tools/image_draw/canvas.h"

enum class Face { SANS, SANS_BOLD, CONDENSED, CONDENSED_BOLD, SERIF_BOLD };
enum class Align { LEFT, CENTRE, RIGHT };

struct Lettering {
  Face face = Face::SANS;
  int size = 11;  // pixels per em
};

// Fails the program with a message when the font files cannot be loaded.
void OpenLettering(const std::string& fontFolder);
void CloseLettering();

// Width in pixels of a UTF-8 text.
int TextWidth(const std::string& text, Lettering lettering);
// Height in pixels of the capital letters above the baseline.
int CapHeight(Lettering lettering);
// Draws a UTF-8 text with its baseline at y; x is its left end, centre or right end.
// Returns the width.
int DrawText(Canvas& canvas, int x, int baseline, const std::string& text, Lettering lettering,
             Colour colour, Align align = Align::LEFT);
