/*
 * Finds a text by id and language, then copies, draws, measures or walks it. CurrentText asks
 * LanguageIndex afresh on each call, and the draw and width functions use the table's text
 * directly, without a buffer. TextInLanguage and TextLength take the language from the caller and
 * check its range too.
 */
#include "gfx/string_table.h"

#include <cstring>

#include "gfx/font.h"
#include "gfx/language.h"
#include "gfx/string_texts.h"
#include "platform/check.h"

namespace {

const char* CurrentText(StringId id) {
  VELKARO_CHECK(id < STRING_COUNT);
  return STRING_TEXTS[id][LanguageIndex()];
}

// Copies at most size - 1 bytes of text to destination and terminates it.
void CopyCut(char* destination, std::size_t size, const char* text) {
  // With size 0, size - 1 would wrap to a huge limit.
  if (size == 0) return;
  std::size_t length = std::strlen(text);
  if (length > size - 1) length = size - 1;
  std::memcpy(destination, text, length);
  destination[length] = 0;
}

}  // namespace

void GetText(char* destination, std::size_t size, StringId id) {
  CopyCut(destination, size, CurrentText(id));
}

void AppendText(char* destination, std::size_t size, StringId id) {
  const void* terminator = std::memchr(destination, 0, size);
  if (terminator == nullptr) return;  // no terminator within the buffer: nothing to append to
  const std::size_t used = static_cast<const char*>(terminator) - destination;
  // The terminator was found inside the buffer, so size - used is at least 1. With size 8 and 5
  // bytes used, 2 more bytes and the terminator fit.
  CopyCut(destination + used, size - used, CurrentText(id));
}

void DrawText(StringId id) { DrawString(CurrentText(id)); }

void DrawTextRight(StringId id) { DrawStringRight(CurrentText(id)); }

void DrawTextCentred(StringId id) { DrawStringCentred(CurrentText(id)); }

int TextWidth(StringId id) { return static_cast<int>(StringWidth(CurrentText(id))); }

unsigned char TextChar(StringId id, std::uint32_t index) {
  VELKARO_CHECK(id < STRING_COUNT);
  const int language = LanguageIndex();
  // Comparing with the stored length first keeps a large index from reading past the text.
  if (index >= STRING_LENGTHS[id][language]) return 0;
  return static_cast<unsigned char>(STRING_TEXTS[id][language][index]);
}

const char* TextInLanguage(StringId id, int languageIndex) {
  VELKARO_CHECK(id < STRING_COUNT && languageIndex >= 0 && languageIndex < LANGUAGE_COUNT);
  return STRING_TEXTS[id][languageIndex];
}

std::uint32_t TextLength(StringId id, int languageIndex) {
  VELKARO_CHECK(id < STRING_COUNT && languageIndex >= 0 && languageIndex < LANGUAGE_COUNT);
  return STRING_LENGTHS[id][languageIndex];
}
