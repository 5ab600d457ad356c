/*
 * Checks how texts are fetched by id, copied into buffers, measured and drawn, and that each of
 * these follows the current language. The fixture owns the language value and hands its address to
 * the string table once. After that a test switches language by calling UseLanguage or by
 * assigning the value alone. Expected texts come from TextInLanguage, from literals, or from
 * drawing the same bytes a second time and comparing whole screens.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "life_cycle/instrument_reset.h"

namespace {

constexpr std::int32_t kLanguages[] = {LANGUAGE_ENGLISH, LANGUAGE_RUSSIAN, LANGUAGE_GERMAN,
                                       LANGUAGE_ITALIAN, LANGUAGE_FRENCH};

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstrumentState();
    UseLanguage(LANGUAGE_ENGLISH);
  }
  void TearDown() override { ResetInstrumentState(); }

  // The string table keeps the address and reads the value when a text is needed, so the variable
  // must live as long as texts are used. That is why it is a member and not a local of the test.
  void UseLanguage(std::int32_t value) {
    language_ = value;
    SetLanguageReference(&language_);
  }

  static std::vector<std::uint8_t> Screen() { return {FrameBuffer, FrameBuffer + sizeof FrameBuffer}; }

  std::int32_t language_ = LANGUAGE_ENGLISH;
};

TEST_F(StringTableTest, TextCharWalksEveryTextToItsTerminatorAndStaysThere) {
  // Short, empty, padded, over-long and help-page texts.
  const StringId ids[] = {STR_EMPTY, STR_YES, STR_USB_STICK_OK, STR_INTERRUPTED_TEST_QUESTION,
                          STR_MAIN_MENU_LABELS_SINGLE_PAIR_MODEL, STR_HELP_JOINTS, STR_HELP_ARC_START_SECOND_TDR};
  for (const std::int32_t language : kLanguages) {
    UseLanguage(language);
    for (const StringId id : ids) {
      // TextInLanguage counts languages from 0, while the language values start at
      // LANGUAGE_ENGLISH, hence the subtraction.
      const std::string expected = TextInLanguage(id, language - LANGUAGE_ENGLISH);
      std::string walked;
      std::uint32_t i = 0;
      for (unsigned char c; (c = TextChar(id, i)) != 0; ++i) walked += static_cast<char>(c);
      EXPECT_EQ(walked, expected) << "id " << id << " language " << language;
      EXPECT_EQ(TextChar(id, static_cast<std::uint32_t>(expected.size())), 0);
      // An index far beyond the end must still give 0 and not a character of some other text.
      EXPECT_EQ(TextChar(id, static_cast<std::uint32_t>(expected.size()) + 1000), 0);
    }
  }
}

TEST_F(StringTableTest, GetTextCutsTheTextToTheBufferAndAlwaysTerminatesIt) {
  // Exactly three letters and the terminator, so the text must arrive uncut.
  char exact[4];
  std::memset(exact, 'x', sizeof exact);
  GetText(exact, STR_YES);
  EXPECT_STREQ(exact, "YES");

  char small[6];
  std::memset(small, 'x', sizeof small);
  GetText(small, STR_MAIN_MENU);
  // Six bytes leave room for five characters, so the cut falls after the space and the space is
  // kept.
  EXPECT_STREQ(small, "MAIN ");

  char untouched[2] = {'x', 'y'};
  // With a size of 0 there is no room even for a terminator, so nothing may be written.
  GetText(untouched, 0, STR_MAIN_MENU);
  EXPECT_EQ(untouched[0], 'x');

  char full[TEXT_BUFFER_BYTES];
  GetText(full, STR_RECOVER_RESULT_QUESTION);
  EXPECT_STREQ(full, TextInLanguage(STR_RECOVER_RESULT_QUESTION, 0));
}

TEST_F(StringTableTest, AppendTextAddsAtTheTerminatorAndStopsAtTheBufferEnd) {
  // "L1 & MEMORY" takes 11 of the 16 bytes. Of the next text only 4 characters fit, since the last
  // byte belongs to the terminator.
  char text[16];
  GetText(text, STR_L1_AND_PREFIX);
  AppendText(text, STR_MEMORY);
  EXPECT_STREQ(text, "L1 & MEMORY");
  AppendText(text, STR_MAIN_MENU);
  EXPECT_STREQ(text, "L1 & MEMORYMAIN");  // 15 bytes and the terminator

  // Without a terminator in the buffer there is no place to append at, so the four bytes must stay
  // as they are. They are compared by length because they do not form a C string.
  char noTerminator[4] = {'a', 'b', 'c', 'd'};
  AppendText(noTerminator, STR_YES);
  EXPECT_EQ(std::string(noTerminator, 4), "abcd");
}

TEST_F(StringTableTest, ChangingTheLanguageValueChangesTheNextTextWithoutAnyOtherCall) {
  char text[TEXT_BUFFER_BYTES];
  GetText(text, STR_YES);
  EXPECT_STREQ(text, "YES");
  const int englishWidth = TextWidth(STR_YES);

  // Only the value changes here, with no new call to SetLanguageReference.
  language_ = LANGUAGE_RUSSIAN;
  GetText(text, STR_YES);
  EXPECT_STREQ(text, "\xC4\xC0");  // DA in code page 1251
  EXPECT_EQ(TextWidth(STR_YES), static_cast<int>(CharWidthIn(0xC4, 1) + CharWidthIn(0xC0, 1)));
  EXPECT_NE(TextWidth(STR_YES), englishWidth);

  // Drawn with the Cyrillic glyphs: the same bytes drawn in German show Latin letters.
  ClearScreen();
  SetTextPos(10, 10);
  DrawText(STR_YES);
  const std::vector<std::uint8_t> russian = Screen();
  ClearScreen();
  language_ = LANGUAGE_GERMAN;
  SetTextPos(10, 10);
  DrawString("\xC4\xC0");
  EXPECT_NE(Screen(), russian);
  ClearScreen();
  // Going back to Russian must reproduce the first screen exactly, which shows that the difference
  // above came from the glyphs and not from the position or leftover pixels.
  language_ = LANGUAGE_RUSSIAN;
  SetTextPos(10, 10);
  DrawString("\xC4\xC0");
  EXPECT_EQ(Screen(), russian);
}

TEST_F(StringTableTest, AlignedDrawingUsesTheTextOfTheCurrentLanguage) {
  UseLanguage(LANGUAGE_FRENCH);
  char text[TEXT_BUFFER_BYTES];
  GetText(text, STR_MAIN_MENU);
  const int width = static_cast<int>(StringWidth(text));
  EXPECT_EQ(TextWidth(STR_MAIN_MENU), width);

  SetTextPos(200, 50);
  DrawTextRight(STR_MAIN_MENU);
  // Right-aligned text ends at the given position, so after drawing the pen is back at 200.
  EXPECT_EQ(TextX, 200u);
  SetTextPos(160, 50);
  DrawTextCentred(STR_MAIN_MENU);
  // The text starts half its width, rounded down, left of 160, and the pen ends one full width
  // further: a width of 51 would give 160 - 25 + 51 = 186.
  EXPECT_EQ(TextX, static_cast<std::uint32_t>(160 - width / 2 + width));
  SetTextPos(5, 70);
  DrawText(STR_MAIN_MENU);
  EXPECT_EQ(TextX, static_cast<std::uint32_t>(5 + width));
}

TEST_F(StringTableTest, EachLanguageNamesItselfAndTheOthersInItsOwnWords) {
  // The language names are the values of LANGUAGE: each language has its own wording,
  // and the width follows it.
  for (const std::int32_t language : kLanguages) {
    UseLanguage(language);
    char name[TEXT_BUFFER_BYTES];
    GetText(name, STR_ENGLISH);
    EXPECT_EQ(TextWidth(STR_ENGLISH), static_cast<int>(StringWidth(name)));
    if (language != LANGUAGE_ENGLISH) {
      EXPECT_STRNE(name, "ENGLISH") << language;
    }
  }
  // A language value is also the id of that language's name, so the two numberings must be changed
  // together.
  EXPECT_EQ(STR_ENGLISH, static_cast<StringId>(LANGUAGE_ENGLISH));
  EXPECT_EQ(STR_FRENCH, static_cast<StringId>(LANGUAGE_FRENCH));
}

}  // namespace
