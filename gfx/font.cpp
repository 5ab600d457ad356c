/*
 * Draws text into the frame buffer one character at a time, starting at the shared TextX and TextY
 * and moving TextX on by each glyph's width. The string functions measure first where alignment
 * needs it, then leave all painting and edge handling to DrawChar. DrawChar takes widths and rows
 * from a private copy of the selected font descriptor, choosing the table by character code and
 * interface language. An optional observer is told about each character after TextX has its final
 * value.
 */
#include "gfx/font.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/font0_tables.h"
#include "gfx/frame_buffer.h"

namespace {

constexpr int FORMAT_BUFFER_SIZE = 128;
// Points into the ENGLISH table at its first letter glyph. The lookup subtracts
// FONT_FIRST_LANGUAGE_CODE from the code, so this offset has to be that same code for the Latin
// languages to show the right letters.
constexpr const std::uint16_t* kLatinLetters = Font0LatinGlyphs + FONT0_CYRILLIC_FIRST * FONT0_HEIGHT;
constexpr const std::uint8_t* kLatinLetterWidths = Font0LatinWidths + FONT0_CYRILLIC_FIRST;

// The array order is the language index: 0 is ENGLISH, 1 the Cyrillic letters, and 2 to 4 share
// the Latin letters.
constexpr FontDescriptor kFont0 = {
    {Font0LatinGlyphs, Font0CyrillicGlyphs, kLatinLetters, kLatinLetters, kLatinLetters},
    {Font0LatinWidths, Font0CyrillicWidths, kLatinLetterWidths, kLatinLetterWidths, kLatinLetterWidths},
    FONT0_HEIGHT};

// The current font: its index and a copy of its descriptor. Font 0 from the start, so that
// text drawn before ScreenInit still finds its tables.
struct FontState {
  std::uint32_t index = 0;
  FontDescriptor current = kFont0;
};

FontState font;

CharacterObserver characterObserver = nullptr;

// Calls the observer without a null test, so the caller must make it. endX is read from TextX
// here, which is why this runs after the position has moved and the starting x is passed in
// separately.
void NoteCharacter(std::uint8_t c, int language, std::uint32_t x, std::uint32_t width,
                   const std::uint16_t* rows, bool drawn) {
  characterObserver(DrawnCharacter{c, language, x, TextY, drawn ? width : 0, drawn ? FontHeight : 0u,
                                   TextX, ForeColour, BackColour, drawn ? rows : nullptr, drawn});
}

// Codes from 192 come from the language's own tables, except in ENGLISH.
bool UsesLanguageTable(std::uint8_t c, int language) { return c >= FONT_FIRST_LANGUAGE_CODE && language != 0; }

// FontHeight is also the number of rows from one glyph to the next, so it must match the current
// font; any other value would address the middle of a glyph. Code 193 in language 1 starts at row
// 1 * FontHeight of that language's table.
const std::uint16_t* GlyphRows(std::uint8_t c, int language) {
  if (UsesLanguageTable(c, language)) {
    return font.current.glyphs[language] + (c - FONT_FIRST_LANGUAGE_CODE) * FontHeight;
  }
  return font.current.glyphs[0] + c * FontHeight;
}

std::uint32_t WidthIn(std::uint8_t c, int language) {
  return UsesLanguageTable(c, language) ? font.current.widths[language][c - FONT_FIRST_LANGUAGE_CODE]
                                        : font.current.widths[0][c];
}

// Paints only the set bits, since DrawChar has already filled the cell: a row of 0xA000 sets
// columns 0 and 2.
void PaintGlyph(const std::uint16_t* rows, std::uint32_t width) {
  for (std::uint32_t r = 0; r < FontHeight; ++r) {
    const std::uint16_t bits = rows[r];
    if (bits == 0) continue;
    for (std::uint32_t k = 0; k < width; ++k) {
      if (bits & (0x8000u >> k)) PutPixel(TextX + k, TextY + r, ForeColour);
    }
  }
}

}  // namespace

const FontDescriptor FontTable[FONT_COUNT] = {kFont0};

std::uint16_t FontHeight = FONT0_HEIGHT;

void SelectFont(std::uint32_t index) {
  // Leaves both the font and FontHeight as they were, so the two stay in step.
  if (index >= FONT_COUNT) return;
  const FontDescriptor& descriptor = FontTable[index];
  font.index = index;
  font.current = descriptor;
  FontHeight = descriptor.height;
}

std::uint32_t CurrentFont() { return font.index; }

std::uint32_t CharWidth(std::uint8_t c) { return WidthIn(c, LanguageIndex()); }

std::uint32_t CharWidthIn(std::uint8_t c, int languageIndex) {
  return WidthIn(c, languageIndex >= 0 && languageIndex < LANGUAGE_COUNT ? languageIndex : 0);
}

const std::uint16_t* GlyphRowsIn(std::uint8_t c, int languageIndex) {
  return GlyphRows(c, languageIndex >= 0 && languageIndex < LANGUAGE_COUNT ? languageIndex : 0);
}

void DrawChar(std::uint8_t c) {
  // Read once, so that the width, the rows and the observer's record all belong to the same
  // language.
  const int language = LanguageIndex();
  const std::uint32_t width = WidthIn(c, language);
  const std::uint32_t x = TextX;
  // A character that does not fit whole is not drawn: at the right edge the line ends
  // there (every further character fails the same test), at the bottom nothing moves.
  if (std::uint64_t{TextX} + width > SCREEN_WIDTH) {
    TextX = SCREEN_WIDTH;
    if (characterObserver != nullptr) NoteCharacter(c, language, x, width, nullptr, false);
    return;
  }
  if (std::uint64_t{TextY} + FontHeight > SCREEN_HEIGHT) {
    if (characterObserver != nullptr) NoteCharacter(c, language, x, width, nullptr, false);
    return;
  }
  const std::uint16_t* rows = GlyphRows(c, language);
  FillRect(TextX, TextY, width, FontHeight, BackColour);
  PaintGlyph(rows, width);
  TextX += width;
  if (characterObserver != nullptr) NoteCharacter(c, language, x, width, rows, true);
}

void DrawString(const char* text) {
  for (const char* p = text; *p != 0; ++p) DrawChar(static_cast<std::uint8_t>(*p));
}

std::uint32_t StringWidth(const char* text) {
  std::uint32_t width = 0;
  for (const char* p = text; *p != 0; ++p) width += CharWidth(static_cast<std::uint8_t>(*p));
  return width;
}

void DrawStringRight(const char* text) {
  // With TextX at 100 and a width of 30 the text starts at 70 and leaves TextX at 100 again. A
  // text wider than TextX starts at 0 and runs past the anchor.
  const std::uint32_t width = StringWidth(text);
  TextX = TextX > width ? TextX - width : 0;
  DrawString(text);
}

void DrawStringCentred(const char* text) {
  const std::uint32_t half = StringWidth(text) / 2;
  TextX = TextX > half ? TextX - half : 0;
  DrawString(text);
}

int DrawFormatted(const char* format, ...) {
  char buffer[FORMAT_BUFFER_SIZE];
  std::va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  DrawString(buffer);
  // vsnprintf returns the length the whole text would have had, so a 200-character result is
  // reported as 127. Characters cut at the screen edge still count.
  return length < FORMAT_BUFFER_SIZE ? length : FORMAT_BUFFER_SIZE - 1;
}

CharacterObserver SetCharacterObserver(CharacterObserver observer) {
  const CharacterObserver replaced = characterObserver;
  characterObserver = observer;
  return replaced;
}

void ResetFont() { SelectFont(0); }
