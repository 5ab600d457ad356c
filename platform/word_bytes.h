#pragma once

// Bytes held two to a 16-bit word, the first in the low half: how texts are kept in the
// non-volatile memory and how its words are written out as bytes.

#include <cstdint>

// Fills wordCount words from the first byteCount bytes; bytes beyond byteCount (and
// the high half of the last word of an odd count) are zero. byteCount may be 0 and
// bytes then nullptr.
void PackBytesIntoWords(std::uint16_t* words, std::int32_t wordCount, const char* bytes,
                        std::int32_t byteCount);

// Byte i of the words, for i < byteCount, into bytes. No terminator is added.
void UnpackBytesFromWords(char* bytes, std::int32_t byteCount, const std::uint16_t* words);
