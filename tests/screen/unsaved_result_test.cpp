#include <gtest/gtest.h>

#include <vector>

#include "measure_model/measuring_modes.h"
#include "tests/screen/measuring_steps.h"

// A long-time result is lost only after the operator agreed: whatever is selected when a
// key would discard it, "Unsaved results will be lost." comes first, and once YES was
// answered for this result it is not asked again.

namespace {

constexpr const char* QUESTION = "Unsaved results will be lost.";

class UnsavedResultTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};

// Long enough for the five discarded acquisitions and a folded envelope.
constexpr int ENVELOPE_STEPS = 6;

TEST_F(UnsavedResultTest, EveryWayToLoseAStoppedLongTimeResultAsksFirst) {
  // ZOOM selected first: F4 asks all the same; NO keeps the envelope, and ESC asks too.
  std::vector<ScreenText> afterF4, afterNo, afterEsc;
  ScreenSteps steps;
  steps.Press(panel::START).Idle(ENVELOPE_STEPS).Press(panel::START).Idle();
  steps.Press(panel::F2).Idle().Press(panel::F4).Idle().Look(afterF4);
  steps.Press(panel::F5).Idle().Look(afterNo);  // NO
  steps.Press(panel::ESC).Idle().Look(afterEsc).Press(panel::F5);
  steps.Press(panel::ESC).Press(panel::F2);  // leave: ESC, YES
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_LONG_TIME, steps));
  EXPECT_TRUE(Shows(afterF4, QUESTION)) << "F4 with ZOOM selected";
  EXPECT_EQ(SoftKeyLabel(afterNo, 1), "SAVE") << "NO keeps the result";
  EXPECT_TRUE(Shows(afterEsc, QUESTION)) << "ESC after NO";
}

TEST_F(UnsavedResultTest, YesCountsForTheWholeResultUntilItIsGone) {
  std::vector<ScreenText> afterF4, afterUp, afterEsc;
  ScreenSteps steps;
  steps.Press(panel::START).Idle(ENVELOPE_STEPS).Press(panel::START).Idle();
  steps.Press(panel::F2).Idle().Press(panel::F4).Idle().Look(afterF4);
  steps.Press(panel::F2).Idle();  // YES: RANGE is selected
  steps.Press(panel::UP).Idle().Look(afterUp).Press(panel::ESC).Idle().Look(afterEsc);
  bool returned = RunMeasuringScreen(MODE_L1_LONG_TIME, steps);
  EXPECT_TRUE(Shows(afterF4, QUESTION));
  EXPECT_FALSE(Shows(afterUp, QUESTION)) << "the operator already agreed";
  EXPECT_EQ(SoftKeyLabel(afterUp, 1), "") << "the new range discarded the envelope";
  EXPECT_FALSE(Shows(afterEsc, QUESTION)) << "nothing is left to lose";
  EXPECT_TRUE(returned);
}

TEST_F(UnsavedResultTest, ARunningCoaxialLongTimeTestAsksBeforeItsEnvelopeIsDiscarded) {
  // The first key comes before the envelope exists (nothing to lose yet), the second one
  // when it is there.
  const struct {
    const char* what;
    KeyEvent first, second;
    bool asks;
  } cases[] = {{"RANGE selected early, then changed", panel::F4, panel::UP, true},
               {"RANGE at 16 m already: DOWN changes nothing", panel::F4, panel::DOWN, false},
               {"ZOOM selected early, then F4", panel::F2, panel::F4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    std::vector<ScreenText> afterFirst, afterSecond, afterNo;
    ScreenSteps steps;
    steps.Press(panel::START).Idle().Press(c.first).Idle().Look(afterFirst);
    steps.Idle(ENVELOPE_STEPS).Press(c.second).Idle().Look(afterSecond);
    if (c.asks) steps.Press(panel::F5);  // NO
    steps.Idle().Look(afterNo);
    steps.Press(panel::START).Idle().Press(panel::ESC).Press(panel::F2);  // stop, leave, YES
    ASSERT_TRUE(RunMeasuringScreen(MODE_LONG_TIME, steps, "00ECA"));
    EXPECT_FALSE(Shows(afterFirst, QUESTION));
    EXPECT_EQ(Shows(afterSecond, QUESTION), c.asks);
    EXPECT_EQ(SoftKeyLabel(afterNo, 1), "SAVE") << "the result is kept";
  }
}

}  // namespace

namespace {

// The velocity screen on the loaded-cable model: making the cable LOADED there, or leaving
// through its cable library with another cable, would discard a stopped long-time result;
// the question comes first, and NO leaves the result and its settings as they were.
TEST(UnsavedResultInVelocityScreen, ChangingTheCableKindAsksAndNoKeepsTheResult) {
  const struct {
    const char* what;
    bool yes;
  } cases[] = {{"NO keeps the result", false}, {"YES discards it", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    std::vector<ScreenText> asked, after;
    ScreenSteps steps;
    steps.Press(panel::START).Idle(ENVELOPE_STEPS).Press(panel::START).Idle();
    steps.Press(panel::F3).Idle().Press(panel::F1).Idle().Press(panel::ENTER).Idle().Look(asked);
    steps.Press(c.yes ? panel::F2 : panel::F5).Idle().Look(after);
    steps.Press(panel::ESC).Press(panel::F2);  // leave, YES where still asked
    ASSERT_TRUE(RunMeasuringScreen(MODE_L1_LONG_TIME, steps, "00E2A"));
    EXPECT_TRUE(Shows(asked, QUESTION));
    EXPECT_EQ(SoftKeyLabel(after, 1), c.yes ? "" : "SAVE");
    EXPECT_EQ(Shows(after, "CABLE:  0.40 mm"), !c.yes) << "NO puts the cable back";
  }
}

}  // namespace
