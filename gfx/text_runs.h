#pragma once

// A record of the texts in the frame buffer, for the headless host's text dump and the
// scenario tests. The font reports every character it draws or cuts; a run is what one
// string or character call drew, and a character that continues a run (same row, same
// colours, starting where the run ended) joins it. A run keeps the pixels it drew, so the
// dump lists only runs whose pixels are still on the screen, or exactly inverted.

#include <cstdint>
#include <string>

// Called by the font. rows are the glyph's rows (bit 15 = leftmost pixel).
void NoteTextDrawn(std::uint8_t c, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                   std::uint32_t height, const std::uint16_t* rows, int language);
// A character cut at the right or bottom edge; endX is the text position after it.
void NoteTextCut(std::uint8_t c, std::uint32_t x, std::uint32_t y, std::uint32_t endX, int language);

// Called by FillRect: runs lying wholly inside the filled rectangle are overwritten.
void NoteAreaFilled(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

// One line per run still on the screen, in drawing order:
//   x y fg bg "text"[ INV][ CUT]
// INV: the run's pixels are there exactly inverted. CUT: the right or bottom edge cut the
// run; its text still holds the characters that were cut, so the dump shows what the
// layout tried to draw.
// The text is UTF-8; a line feed shows as \n, a backslash as \\, a quote as \", and any
// other byte without a printable character as \xNN.
std::string TextRunsText();

void ResetTextRuns();
