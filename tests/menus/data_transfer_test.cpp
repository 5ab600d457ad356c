/*
 * Runs the data transfer menu with a prepared list of key presses and checks the screen and the
 * four stored format words. Each test queues its steps, with Look taking a copy of the screen and
 * Then running code between presses, and hands them to Run. SetUp resets the headless platform, so
 * words a test wants to start with are written after it and before Run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menus/data_transfer.h"
#include "menus/menu_tables.h"
#include "tests/menus/screen_steps.h"

namespace {

class DataTransfer : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  static void Run(ScreenSteps& steps) {
    // The closing ESC is queued last so that the menu ends and control comes back. Callers
    // therefore add their steps before calling Run.
    steps.Press(panel::ESC);
    HeadlessRunWith(
        [] {
          PrepareInstrument();
          OpenDataTransferMenu(0);
        },
        steps);
  }

  static std::vector<std::uint16_t> FormatWords() {
    return {NvWords()[0], NvWords()[1], NvWords()[2], NvWords()[3]};
  }

  // The YES/NO answers under the labels of F2..F5, "" where none is drawn.
  static std::vector<std::string> Answers(const std::vector<ScreenText>& screen) {
    std::vector<std::string> answers;
    for (int centre : {80, 132, 185, 239}) {
      std::string answer;
      for (const ScreenText& text : screen) {
        // An answer is the text on row 214 that starts less than 20 pixels left of its key's
        // centre. A missing one stays "" in its place, so the order F2 to F5 is kept.
        if (text.y == 214 && text.x < centre && text.x > centre - 20) answer = text.text;
      }
      answers.push_back(answer);
    }
    return answers;
  }
};

TEST_F(DataTransfer, FreshMemoryShowsEveryFormatOffWithItsKey) {
  std::vector<ScreenText> screen;
  ScreenSteps steps;
  steps.Look(screen);
  Run(steps);
  EXPECT_TRUE(Shows(screen, "DATA TRANSFER"));
  EXPECT_EQ(Answers(screen), (std::vector<std::string>{"NO", "NO", "NO", "NO"}));
  EXPECT_EQ(SoftKeyLabel(screen, 2), "RES");
  EXPECT_EQ(SoftKeyLabel(screen, 3), "PDF");
  EXPECT_EQ(SoftKeyLabel(screen, 4), "HTML");
  EXPECT_EQ(SoftKeyLabel(screen, 5), "CSV");
}

TEST_F(DataTransfer, ToggleWritesItsWordAndRewritesTheOthersUnchanged) {
  std::vector<ScreenText> once;
  std::vector<std::uint16_t> afterOnce, afterTwice;
  ScreenSteps steps;
  // The words are copied between the presses, as after Run just the final state could be read.
  steps.Press(panel::F3).Look(once).Then([&] { afterOnce = FormatWords(); })
      .Press(panel::F3).Then([&] { afterTwice = FormatWords(); });
  // The 7 must come back as 7: the other words are rewritten as they were, not reduced to 1. F3
  // belongs to the second word, which goes 0, 1, 0.
  const std::uint16_t stored[] = {1, 0, 0, 7};  // any non-zero word is on
  NvWrite(0, stored, 4);
  Run(steps);
  EXPECT_EQ(afterOnce, (std::vector<std::uint16_t>{1, 1, 0, 7}));
  EXPECT_EQ(Answers(once), (std::vector<std::string>{"YES", "YES", "NO", "YES"}));
  EXPECT_EQ(afterTwice, (std::vector<std::uint16_t>{1, 0, 0, 7}));
}

TEST_F(DataTransfer, OtherLinesTakeTheFormatKeysAwayAndTheKeysDoNothing) {
  std::vector<ScreenText> second, back;
  ScreenSteps steps;
  // Four DOWN presses in total lead back to the first line. The format keys are pressed on the
  // second line and ENTER on the fourth, and the words must still be zero afterwards.
  steps.Press(panel::DOWN).Look(second)
      .Press({panel::F2, panel::F3, panel::F4, panel::F5})
      .Press({panel::DOWN, panel::DOWN}).Press(panel::ENTER)  // a transfer line: no transfer
      .Press({panel::DOWN}).Look(back);                       // round to the first line
  Run(steps);
  EXPECT_EQ(Answers(second), (std::vector<std::string>{"", "", "", ""}));
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(SoftKeyLabel(second, slot), "") << slot;
  EXPECT_EQ(FormatWords(), (std::vector<std::uint16_t>{0, 0, 0, 0}));
  EXPECT_TRUE(ShowsHighlighted(back, "FROM VELKARO TO USB STICK"));
  EXPECT_EQ(Answers(back), (std::vector<std::string>{"NO", "NO", "NO", "NO"}));
  EXPECT_EQ(SoftKeyLabel(back, 2), "RES");
}

}  // namespace
