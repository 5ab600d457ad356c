/*
 * Converts between byte runs and 16-bit words; "ABC" packed into two words gives 0x4241 and
 * 0x0043.
 */
#include "platform/word_bytes.h"

void PackBytesIntoWords(std::uint16_t* words, std::int32_t wordCount, const char* bytes,
                        std::int32_t byteCount) {
  auto byte = [&](std::int32_t i) -> std::uint16_t {
    // The index is tested before bytes is touched, which permits nullptr with a count of 0.
    return i < byteCount ? static_cast<unsigned char>(bytes[i]) : 0;
  };
  for (std::int32_t w = 0; w < wordCount; ++w) {
    words[w] = static_cast<std::uint16_t>(byte(2 * w) | byte(2 * w + 1) << 8);
  }
}

void UnpackBytesFromWords(char* bytes, std::int32_t byteCount, const std::uint16_t* words) {
  for (std::int32_t i = 0; i < byteCount; ++i) {
    bytes[i] = static_cast<char>(i % 2 == 0 ? words[i / 2] & 0xFF : words[i / 2] >> 8);
  }
}
