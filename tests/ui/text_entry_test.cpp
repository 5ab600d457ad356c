/*
 * Checks the text fields that are filled by tapping number keys several times. RunEntry starts one
 * of three editors on a fresh headless host, feeds it the keys and collects the closing key, the
 * text, the screen and the indicator state seen during entry. A table of key sequences covers the
 * tapping rules. The remaining tests cover what happens on Escape, on an emptied field and on the
 * screen, including the full-table editor, which hides what is typed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "platform/device.h"
#include "tests/params/key_steps.h"
#include "ui/text_entry.h"

namespace {

// Chooses the editor that RunEntry calls.
enum class Table { kLetters, kDigits, kFull };

// What one entry left behind. indicatorDuring stays -1 if the state was never sampled.
struct Entry {
  std::uint32_t key = 0;
  std::string text;
  std::vector<ScreenText> screen;
  int indicatorDuring = -1;
};

// Runs one entry of a field with cells cells on the headless host.
Entry RunEntry(Table table, const char* initial, int cells, const std::vector<std::uint32_t>& keys) {
  HeadlessReset();
  Entry entry;
  char buf[32] = {};
  // The initial text must fit the 32 bytes with its terminator, so 31 characters at most.
  std::strcpy(buf, initial);
  KeyFeed steps;
  // The sampling step comes before the keys, so it sees the indicator while the editor is open and
  // not after it has closed.
  steps.Then([&] { entry.indicatorDuring = EntryIndicatorState(); }).Keys(keys);
  HeadlessRunWith(
      [&] {
        switch (table) {
          case Table::kLetters:
            entry.key = EditText(buf, 20, 60, cells);
            break;
          case Table::kDigits:
            entry.key = EditDigits(buf, 20, 60, cells);
            break;
          case Table::kFull:
            entry.key = EditTextFull(buf, 20, 60, cells);
            break;
        }
        // Taken as soon as the editor returns, so it shows the field as the editor leaves it.
        entry.screen = TextsOnScreen();
      },
      steps);
  entry.text = buf;
  return entry;
}

// cells counts one more than the characters that fit: a field of 4 holds three.
struct TapCase {
  const char* what;
  Table table;
  const char* initial;
  int cells;
  std::vector<std::uint32_t> keys;
  const char* expected;
};

// In the letter table key 2 runs A, B, C, 2 and then A again, so five quick taps give A. Another
// character key or a pause fixes the current character, but ignored keys do not: 2, RIGHT, UP, F1,
// 2 still gives B. In a full field the last typed character can be cycled, as 4, 4 turns G into H,
// while initial text cannot be changed by tapping. LEFT ends the cycle too, and the next key fills
// the erased cell.
const TapCase kTapCases[] = {
    {"three quick taps give the third letter", Table::kLetters, "", 16,
     {KEY_2, KEY_2, KEY_2, KEY_ENTER}, "C"},
    {"the sequence wraps after its digit", Table::kLetters, "", 16,
     {KEY_2, KEY_2, KEY_2, KEY_2, KEY_2, KEY_ENTER}, "A"},
    {"a pause starts a new character", Table::kLetters, "", 16,
     {KEY_2, KEY_PAUSE, KEY_2, KEY_ENTER}, "AA"},
    {"a one-character key repeats as a new character", Table::kLetters, "", 16,
     {KEY_1, KEY_1, KEY_ENTER}, "11"},
    {"key 0 gives a space on the second tap", Table::kLetters, "", 16,
     {KEY_0, KEY_0, KEY_ENTER}, " "},
    {"key 0 comes back to the digit on the third tap", Table::kLetters, "", 16,
     {KEY_0, KEY_0, KEY_0, KEY_ENTER}, "0"},
    {"another key starts the next character", Table::kLetters, "", 16,
     {KEY_2, KEY_3, KEY_3, KEY_ENTER}, "AE"},
    {"marker types a minus", Table::kLetters, "", 16, {KEY_MARKER, KEY_7, KEY_ENTER}, "-P"},
    {"typing goes on after the initial text", Table::kLetters, "AB", 16,
     {KEY_9, KEY_ENTER}, "ABW"},
    {"left erases the character just typed", Table::kLetters, "", 16,
     {KEY_2, KEY_3, KEY_LEFT, KEY_ENTER}, "A"},
    {"a second left erases the previous character", Table::kLetters, "", 16,
     {KEY_2, KEY_3, KEY_LEFT, KEY_LEFT, KEY_ENTER}, ""},
    {"left at the first cell erases it and stays", Table::kLetters, "", 16,
     {KEY_2, KEY_LEFT, KEY_LEFT, KEY_4, KEY_ENTER}, "G"},
    {"after a left the next key fills the erased cell", Table::kLetters, "", 16,
     {KEY_2, KEY_3, KEY_LEFT, KEY_4, KEY_ENTER}, "AG"},
    {"held left deletes too", Table::kLetters, "AB", 16, {KEY_LEFT_LONG, KEY_ENTER}, "A"},
    {"a full field ignores other keys", Table::kLetters, "", 4,
     {KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_ENTER}, "ADG"},
    {"a full field still cycles its last character", Table::kLetters, "", 4,
     {KEY_2, KEY_3, KEY_4, KEY_4, KEY_ENTER}, "ADH"},
    {"an initially full field is kept by enter", Table::kLetters, "ABC", 4, {KEY_ENTER}, "ABC"},
    {"an initially full field takes no new character", Table::kLetters, "ABC", 4,
     {KEY_5, KEY_ENTER}, "ABC"},
    {"arrows and soft keys are ignored", Table::kLetters, "", 16,
     {KEY_2, KEY_RIGHT, KEY_UP, KEY_F1, KEY_2, KEY_ENTER}, "B"},
    {"the full table has lower case", Table::kFull, "", 16,
     {KEY_2, KEY_2, KEY_2, KEY_2, KEY_ENTER}, "a"},
    {"the full table's key 8 ends with a double quote", Table::kFull, "", 16,
     {KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_8, KEY_ENTER}, "\""},
    {"digits take one character a key", Table::kDigits, "", 8,
     {KEY_4, KEY_4, KEY_2, KEY_ENTER}, "442"},
    {"marker types nothing among digits", Table::kDigits, "", 8,
     {KEY_MARKER, KEY_5, KEY_ENTER}, "5"},
};

TEST(TextEntry, MultiTapSequencesGiveTheExpectedText) {
  for (const TapCase& c : kTapCases) {
    const Entry entry = RunEntry(c.table, c.initial, c.cells, c.keys);
    EXPECT_EQ(entry.key, KEY_ENTER) << c.what;
    EXPECT_EQ(entry.text, c.expected) << c.what;
  }
}

// The refusal looks like an Escape to the caller: KEY_ESC and an empty text, with the old content
// gone. The call needs no key feed because it returns without waiting for one.
TEST(TextEntry, AFieldWithCellsOfNoWidthIsRefusedWithAnEmptyText) {
  HeadlessReset();
  char buf[8] = "ABC";
  EXPECT_EQ(EditTextField(buf, 20, 60, 8, 0, LetterTaps, 0), KEY_ESC);
  EXPECT_STREQ(buf, "");
}

// The initial NAME is not restored, so a caller that wants to keep it must hold its own copy.
TEST(TextEntry, EscapeLeavesAnEmptyTextAndSwitchesTheIndicatorBackOff) {
  const Entry entry = RunEntry(Table::kLetters, "NAME", 16, {KEY_2, KEY_ESC});
  EXPECT_EQ(entry.key, KEY_ESC);
  EXPECT_EQ(entry.text, "");
  EXPECT_EQ(entry.indicatorDuring, 1);
  EXPECT_EQ(EntryIndicatorState(), 0);
}

// Digits differ from letters here: an entry left empty brings the old number back into the buffer
// and onto the screen, after ENTER as well as ESC. The fifth LEFT presses on a field that is
// already empty. The returned key is still the one pressed, so it alone does not tell whether the
// number changed.
TEST(TextEntry, DigitsRestoreAndRedrawTheOldNumberWhenLeftEmpty) {
  for (std::uint32_t last : {KEY_ESC, KEY_ENTER}) {
    const Entry entry = RunEntry(Table::kDigits, "1234", 8,
                                 {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT, last});
    EXPECT_EQ(entry.key, last);
    EXPECT_EQ(entry.text, "1234");
    EXPECT_TRUE(ShowsAt(entry.screen, "1234", 20, 60));
  }
}

TEST(TextEntry, FieldIsLightOnDarkWhileEditedAndNormalAfterwards) {
  HeadlessReset();
  char buf[16] = {};
  // A pixel in the empty part of the field, well right of the text.
  const std::uint32_t x = 20 + 12 * CharWidth('W');
  // Holds 99 until the step before ENTER reads the pixel, while the field is still open.
  std::uint32_t during = 99;
  KeyFeed steps;
  steps.Keys({KEY_6, KEY_PAUSE, KEY_6}).Then([&] { during = GetPixel(x, 65); }).Keys({KEY_ENTER});
  std::vector<ScreenText> after;
  // The texts are read inside the run, directly after the editor has redrawn the field in normal
  // colours.
  HeadlessRunWith([&] { EditText(buf, 20, 60, 16); after = TextsOnScreen(); }, steps);
  EXPECT_EQ(during, COLOUR_BLACK);
  EXPECT_EQ(GetPixel(x, 65), COLOUR_WHITE);
  EXPECT_TRUE(ShowsAt(after, "MM", 20, 60));
}

// Two taps of 2 give B and, after the pause, 3 gives D. The buffer must hold these letters, while
// the screen shows neither them nor the stars once the entry is over.
TEST(TextEntry, MaskedEntryKeepsTheRealCharactersAndLeavesTheFieldBlank) {
  const Entry entry = RunEntry(Table::kFull, "", 16, {KEY_2, KEY_2, KEY_PAUSE, KEY_3, KEY_ENTER});
  EXPECT_EQ(entry.text, "BD");
  EXPECT_FALSE(Shows(entry.screen, "BD"));
  EXPECT_FALSE(Shows(entry.screen, "**"));
}

TEST(TextEntry, MaskedEntryShowsOneStarPerCharacterWhileTyping) {
  HeadlessReset();
  char buf[16] = {};
  std::vector<ScreenText> during;
  KeyFeed steps;
  // There is no pause after the last key, so the character that could still be cycled has to be
  // masked as well.
  steps.Keys({KEY_2, KEY_2, KEY_PAUSE, KEY_3}).Look(during).Keys({KEY_ENTER});
  HeadlessRunWith([&] { EditTextFull(buf, 20, 60, 16); }, steps);
  bool starsOnly = true;
  for (const ScreenText& t : during) {
    // Only texts on the field's own row count. One character other than a star there means that
    // typed text was shown.
    if (t.y == 60 && t.text.find_first_not_of('*') != std::string::npos) starsOnly = false;
  }
  EXPECT_TRUE(starsOnly);
  EXPECT_TRUE(Shows(during, "**"));
}

}  // namespace
