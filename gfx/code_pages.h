#pragma once

#include <string>

// The two code pages of the instrument's font. Bytes 32..126 are ASCII in both; bytes
// 192..255 are the Cyrillic letters of code page 1251 in RUSSIAN (capital A to small YA,
// without YO) and the Latin-1 letters of code page 1252 in the other languages. Bytes
// 128..159 are the font's own Greek letters and technical signs, the same in all
// languages, and not the characters code page 1252 puts there (no euro sign, no
// typographic quotes, no ligature oe). Bytes 127 and 160..191 hold only solid blocks.
// Codes 1..31 are spacers, symbols and layout codes; they map onto themselves.

// The Unicode code point that a byte shows, or -1 when the font has no character for it.
// russian is nonzero for the RUSSIAN code page.
int CodePageToUnicode(unsigned char byte, int russian);

// The byte that shows a Unicode code point, or -1 when the font cannot show it.
int UnicodeToCodePage(int codePoint, int russian);

// Appends a code point below 0x10000 to a UTF-8 text; a negative one (a byte the font has
// no character for) as '?'.
void AppendUtf8(std::string& out, int codePoint);
