#pragma once

// The instrument's proportional bitmap font and the text functions. Text is drawn opaque
// (each character cell is first filled with BackColour) at TextX, TextY, which every
// character advances. Codes 192..255 follow the interface language: Cyrillic letters in
// RUSSIAN, Latin-1 letters in the other languages; the language is read on every
// character, so a change shows with the next character drawn.

#include <cstdint>

#include "gfx/language.h"

// One font: per language index a glyph table and a width table. The ENGLISH tables hold
// codes 0..255; the others only codes 192..255 (index = code - 192). A glyph is height
// 16-bit rows, top row first, bit 15 the leftmost pixel.
struct FontDescriptor {
  const std::uint16_t* glyphs[LANGUAGE_COUNT];
  const std::uint8_t* widths[LANGUAGE_COUNT];
  std::uint16_t height;
};

constexpr int FONT_COUNT = 1;
constexpr int FONT_FIRST_LANGUAGE_CODE = 192;  // first code that depends on the language
extern const FontDescriptor FontTable[FONT_COUNT];

// Pixel rows of the current font; line spacing of the layouts.
extern std::uint16_t FontHeight;

// Makes a font current; an index without a font is ignored.
void SelectFont(std::uint32_t font);
// The index of the current font, for callers that select another and restore it.
std::uint32_t CurrentFont();

std::uint32_t CharWidth(std::uint8_t c);
// The width and glyph rows of c in the current font for a language index 0..4, whatever
// the interface language (glyph sheets, font dumps).
std::uint32_t CharWidthIn(std::uint8_t c, int languageIndex);
const std::uint16_t* GlyphRowsIn(std::uint8_t c, int languageIndex);
void DrawChar(std::uint8_t c);
void DrawString(const char* text);
std::uint32_t StringWidth(const char* text);
// Right-aligned at TextX (starting no further left than column 0).
void DrawStringRight(const char* text);
// Centred on TextX (starting no further left than column 0).
void DrawStringCentred(const char* text);
// printf-style into a 128-byte buffer, then drawn; returns the number of characters
// drawn. A longer text is cut after 127 characters.
int DrawFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One character as DrawChar handled it, for an observer of the text on the screen (the
// text record behind the headless host's text dump). drawn is false for a character cut
// at the right or bottom edge: nothing was painted, and endX is the text position after it.
struct DrawnCharacter {
  std::uint8_t code;
  int language;  // language index 0..4 at the time it was drawn
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t width;   // painted columns (0 when cut)
  std::uint32_t height;  // painted rows (0 when cut)
  std::uint32_t endX;
  std::uint32_t fore;
  std::uint32_t back;
  const std::uint16_t* rows;  // the glyph's rows, bit 15 the leftmost pixel; null when cut
  bool drawn;
};
using CharacterObserver = void (*)(const DrawnCharacter& character);
// Installs the observer (null for none, as in the desktop program) and returns the one it
// replaces, so that an observer can pass every character on.
CharacterObserver SetCharacterObserver(CharacterObserver observer);

// Back to host start: font 0 selected. The observer stays: the host chose it.
void ResetFont();
