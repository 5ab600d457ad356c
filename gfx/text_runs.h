#pragma once

// The record of the texts in the frame buffer, behind the headless host's text dump and the
// scenario tests. It keeps one record per character cell that the font painted (the latest
// one in each place) and reads the screen back when asked: a character is listed only
// while its cell shows its glyph in its colours, or exactly inverted. Characters that
// follow each other on a row (the next starts where the last ended, same colours, both
// shown the same way) form one run. So the dump is what the frame buffer shows, whatever
// was drawn over it since.
//
// The record runs only where it is started (the headless host): the desktop program never
// dumps text and pays nothing for it.

#include <string>

// Attaches the record to the font and the frame buffer; it then stays attached for the
// life of the program. Further calls do nothing.
void StartTextRecord();

// One line per run on the screen, in the order the runs were started:
//   x y fg bg "text"[ INV][ CUT][ CLASH]
// INV: the run's pixels are there exactly inverted. CUT: the right or bottom edge cut the
// run; its text still holds the characters that were cut, so the dump shows what the
// layout tried to draw. CLASH: a character of the run was drawn across part of another
// text that still shows, or a letter of it follows a letter of another text on its row,
// in the same colours, with less than two blank columns between them (they read as one
// word). A text is what was drawn character after character without a break. A text cut whole at the bottom edge is listed until something is
// filled over its place.
// The text is UTF-8; a line feed shows as \n, a backslash as \\, a quote as \", and any
// other byte without a printable character as \xNN.
std::string TextRunsText();

// Forgets every recorded character (the record stays attached).
void ResetTextRuns();
