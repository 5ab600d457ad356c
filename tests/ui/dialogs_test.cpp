/*
 * Runs the two modal dialogs, a message box and a yes/no question, against scripted key presses on
 * the headless host. RunScriptAround calls a dialog while the script built by Presses feeds it
 * keys, and the headless clock, read as the dialog returns, tells which key ended it. Screen text
 * is read back only after the dialog has closed. The tests share global instrument state, so the
 * fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"
#include "tests/gfx/text_run_lines.h"
#include "ui/dialogs.h"

namespace {

constexpr StringId kTitle = 157;  // "HELP MENU"
constexpr StringId kBody = 226;   // "\tCThe test result cannot be saved.\n"

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInstrumentState(); }
  void TearDown() override { ResetInstrumentState(); }

  // Presses the keys 100 ms apart, starting at 100 ms.
  static std::string Presses(const std::vector<std::string>& keys) {
    // The n-th key is pressed at n x 100 ms, so a dialog ended by the fourth key returns at 400.
    std::string script;
    for (const std::string& key : keys) script += "wait 100\npress " + key + "\n";
    return script + "wait 100\n";
  }
};

TEST_F(DialogsTest, MessageBoxIgnoresEnterAndPowerAndClosesOnEsc) {
  std::uint64_t closedAt = 0;
  std::string error;
  const int returned = RunScriptAround(
      [&] {
        MessageBox(kTitle, kBody);
        closedAt = HeadlessNow();
      },
      Presses({"enter", "power", "f2", "esc"}), error);
  ASSERT_EQ(returned, 1) << error;
  EXPECT_EQ(closedAt, 400u);
}

TEST_F(DialogsTest, MessageBoxShowsTitleCentredAtTheTopAndTheBodyBelow) {
  std::string error;
  ASSERT_EQ(RunScriptAround([] { MessageBox(kTitle, kBody); }, Presses({"esc"}), error), 1) << error;
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "HELP MENU");
  EXPECT_EQ(runs[0].y, DIALOG_TITLE_Y);
  EXPECT_EQ(runs[0].x, 160 - StringWidth("HELP MENU") / 2);
  // The "\tC" prefix and the newline of kBody are layout codes and must not show up as text.
  EXPECT_EQ(runs[1].text, "The test result cannot be saved.");
  EXPECT_EQ(runs[1].y, 35u);
}

TEST_F(DialogsTest, MessageBoxWithoutBodyDrawsNothingAndReadsNoKey) {
  // A uniform fill makes a stray pixel of another colour show up in the comparison, and the queued
  // ESC would be missing from the count if the box read keys.
  std::memset(FrameBuffer, COLOUR_CYAN, sizeof FrameBuffer);
  const std::vector<std::uint8_t> before(FrameBuffer, FrameBuffer + sizeof FrameBuffer);
  KeyPut(KEY_EVENT_ESC);
  MessageBox(kTitle, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(FrameBuffer, FrameBuffer + sizeof FrameBuffer), before);
  EXPECT_EQ(KeyQueueCount(), 1);
}

TEST_F(DialogsTest, PowerSequenceUnwindsMessageBox) {
  std::string error;
  const int returned = RunScriptAround(
      [] {
        // The first test presses power without setting this state and its box stays open; here the
        // same key has to end the box.
        FirmwareState = FW_RUNNING;
        MessageBox(kTitle, kBody);
      },
      Presses({"power"}), error);
  ASSERT_EQ(returned, 1) << error;
  EXPECT_EQ(KeyQueueCount(), 30);  // power and ESC taken from the 32 events
}

struct AnswerCase {
  std::vector<std::string> keys;
  int answer;
  // 100 ms times the position of the answering key: F2 as the fifth key gives 500.
  std::uint64_t answeredAt;
};

TEST_F(DialogsTest, AskYesNoIsAnsweredOnlyByF2AndF5) {
  const AnswerCase cases[] = {
      {{"f2"}, 1, 100},
      {{"f5"}, 0, 100},
      {{"esc", "enter", "f1", "f6", "f2"}, 1, 500},
      {{"esc", "1", "f5"}, 0, 300},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.keys.back() + " after " + std::to_string(c.keys.size() - 1) + " other keys");
    // SetUp runs once per test, not once per case, so each case needs its own reset.
    ResetInstrumentState();
    // -1 is neither answer, so a call that never returned cannot pass as a "no".
    int answer = -1;
    std::uint64_t answeredAt = 0;
    std::string error;
    const int returned = RunScriptAround(
        [&] {
          answer = AskYesNo(kTitle, kBody);
          answeredAt = HeadlessNow();
        },
        Presses(c.keys), error);
    ASSERT_EQ(returned, 1) << error;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(answeredAt, c.answeredAt);
  }
}

TEST_F(DialogsTest, AskYesNoLabelsF2YesAndF5No) {
  std::string error;
  ASSERT_EQ(RunScriptAround([] { AskYesNo(kTitle, kBody); }, Presses({"f5"}), error), 1) << error;
  bool yes = false, no = false;
  for (const TextRunLine& run : ScreenTextRuns()) {
    // The label must start within the given x range; a label that is not drawn leaves its flag
    // false.
    if (run.text == "YES") yes = run.y == 228 && run.x >= 55 && run.x < 106;
    if (run.text == "NO") no = run.y == 228 && run.x >= 214 && run.x < 265;
  }
  EXPECT_TRUE(yes);
  EXPECT_TRUE(no);
}

TEST_F(DialogsTest, PowerSequenceAnswersAskYesNoWithNo) {
  int answer = -1;
  std::string error;
  const int returned = RunScriptAround(
      [&] {
        FirmwareState = FW_RUNNING;
        answer = AskYesNo(kTitle, kBody);
      },
      Presses({"power"}), error);
  ASSERT_EQ(returned, 1) << error;
  EXPECT_EQ(answer, 0);
  // One event fewer than the 32 of the sequence: the question ends on the first event it takes,
  // where the message box takes two.
  EXPECT_EQ(KeyQueueCount(), 31);
}

}  // namespace
