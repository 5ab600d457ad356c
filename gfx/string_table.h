#pragma once

// The texts of the instrument: 434 texts, each in the five interface languages, looked up
// in the language the language reference points at (gfx/language.h) every time a text is
// read, so a change of LANGUAGE shows with the next text drawn. Names for the ids are in
// the generated gfx/string_ids.h (STR_YES, STR_MAIN_MENU, ...).
//
// Texts drawn or measured by id are at most TEXT_BUFFER_BYTES - 1 bytes long in every
// language (the build refuses longer ones); only INTERRUPTED_TEST_QUESTION (278) and the
// help pages 402..431 are longer, and those are read with TextChar.

#include <cstddef>
#include <cstdint>

using StringId = std::uint32_t;

constexpr StringId STRING_COUNT = 434;
constexpr std::size_t TEXT_BUFFER_BYTES = 128;

// Copies the text of the current language, terminator included, into a buffer of size
// bytes; a longer text is cut so that the terminator still fits.
void GetText(char* destination, std::size_t size, StringId id);
template <std::size_t N>
void GetText(char (&destination)[N], StringId id) {
  GetText(destination, N, id);
}

// Appends the text at the terminator of the zero-terminated text in the buffer, cut so
// that the result and its terminator fit in size bytes.
void AppendText(char* destination, std::size_t size, StringId id);
template <std::size_t N>
void AppendText(char (&destination)[N], StringId id) {
  AppendText(destination, N, id);
}

// DrawString, DrawStringRight and DrawStringCentred of the text at the text position.
void DrawText(StringId id);
void DrawTextRight(StringId id);
void DrawTextCentred(StringId id);

// StringWidth of the text in the current language, in pixels.
int TextWidth(StringId id);

// The byte at index of the text in the current language; 0 at the text's end and beyond,
// so the markup renderer can walk a text of any length.
unsigned char TextChar(StringId id, std::uint32_t index);

// The text in a given language (0 ENGLISH .. 4 FRENCH), for tools that show every language.
const char* TextInLanguage(StringId id, int languageIndex);
std::uint32_t TextLength(StringId id, int languageIndex);
