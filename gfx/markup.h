#pragma once

// The markup of help pages, warning pages and message bodies: a text of the string table
// whose words are flowed into lines, wrapped before x 319, with embedded layout codes:
//   \n            end the line (back to the margin, 11 pixels down)
//   \tNNN         column NNN
//   \tCtext       the rest of the line centred on x 160;   \tLtext  right-aligned to x 319
//   \tcNNNtext    column NNN, the rest centred on NNN;     \tlNNNtext  right-aligned to NNN
//   \vNNN         row NNN
//   \rNNN         margin and column NNN (this and every following line)
//   \f0..\f3      font 0;  \fcNN  text colour NN (0..15)
//   \bID,X,Y;     catalogue image at (8 * X, Y), or (X, Y) when X has 3 or more characters
//   \bxln,X,Y,LEN;  \byln,X,Y,LEN;  horizontal and vertical lines in the text colour
// Numbers have exactly 3 (columns, rows) or 2 (colours) characters; each \b field ends at
// its comma or semicolon or after 7 characters.

#include <cstdint>

#include "gfx/string_table.h"

constexpr std::uint32_t MARKUP_START_X = 1;
constexpr std::uint32_t MARKUP_START_Y = 35;
constexpr std::uint32_t MARKUP_RIGHT_LIMIT = 319;  // a word or space must end before it
constexpr std::uint32_t MARKUP_CENTRE_X = 160;

// Renders the text of id in the current language, starting at (1, 35). Afterwards the font
// current at the call is selected again and the normal colours are set; TextX and TextY
// are left where the text ended.
void DrawMarkup(StringId id);
// The same for a terminated text that is not in the string table.
void DrawMarkupText(const char* text);
