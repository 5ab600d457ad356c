#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/word_bytes.h"

namespace {

TEST(WordBytesTest, FirstByteGoesIntoTheLowHalfAndTheRestOfTheWordsIsZero) {
  std::uint16_t words[4];
  std::memset(words, 0xAB, sizeof words);
  // An odd count leaves the high half of its last word zero; a Latin-1 byte stays unsigned.
  PackBytesIntoWords(words, 4, "AB\xE9", 3);
  EXPECT_EQ(words[0], 0x4241);
  EXPECT_EQ(words[1], 0x00E9);
  EXPECT_EQ(words[2], 0);
  EXPECT_EQ(words[3], 0);

  PackBytesIntoWords(words, 2, nullptr, 0);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 0);
}

TEST(WordBytesTest, UnpackingGivesBackWhatWasPackedAndWritesNoMore) {
  const char text[] = "Zz\xC0\xFF" "1";
  std::uint16_t words[3];
  PackBytesIntoWords(words, 3, text, 5);
  char back[7];
  std::memset(back, '#', sizeof back);
  UnpackBytesFromWords(back, 5, words);
  EXPECT_EQ(std::memcmp(back, text, 5), 0);
  EXPECT_EQ(back[5], '#');
}

}  // namespace
