/*
 * Plays key sequences on the arcing screen and checks its texts, soft keys, waveforms and arc
 * count, from arming to the high voltage and back to a stopped result. A test first queues
 * presses, pauses and looks in ScreenSteps; they take effect when RunMeasuringScreen plays them.
 * The vectors and variables handed to the steps are therefore filled during that call, and the
 * expectations must follow it. The queues end with the keys that leave the screen, and the tests
 * assert that the call reports success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/string_ids.h"
#include "measure/measuring_screen_state.h"
#include "tests/screen/measuring_steps.h"

namespace {

class ArcingSequence : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // START, then F1 "ARCING" once the first waveform is there.
  static void StartAndArm(ScreenSteps& steps, std::vector<ScreenText>& first) {
    // The look comes before F1, so first holds the screen as it was before arming.
    steps.Press(panel::START).Idle().Look(first).Press(panel::F1).Idle();
  }
};

TEST_F(ArcingSequence, ArmingTakesTheSecondWaveformInvertedAndCompressed) {
  std::vector<ScreenText> first, armed, armedFull, afterF1;
  ScreenSteps steps;
  StartAndArm(steps, first);
  // F2 twice enters the full screen and ESC leaves it, so the F1 that follows is tried on the
  // normal armed layout.
  steps.Look(armed).Press(panel::F2).Press(panel::F2).Idle().Look(armedFull).Press(panel::ESC);
  steps.Press(panel::F1).Idle().Look(afterF1);
  steps.Press(panel::START).Press(panel::ESC);
  // The cable is set to loaded beforehand, so the check below proves that the mode itself changes
  // it.
  ASSERT_TRUE(RunMeasuringScreen(MODE_ARCING, steps, "00E2A",
                                 [] { SetParam(PARAM_CABLE, CABLE_LOADED); }));
  EXPECT_EQ(GetParam(PARAM_CABLE), CABLE_NON_LOADED) << "arcing measures non-loaded cables";
  EXPECT_EQ(SoftKeyLabel(first, 1), "ARCING");
  EXPECT_TRUE(Shows(first, "RANGE"));

  EXPECT_EQ(TraceState, TRACE_ARCED);
  const auto lowest = std::min_element(SecondTrace.begin(), SecondTrace.end());
  // The echo lies at sample 1137 of the main trace; half of that is 568.5, next to 569. It is a
  // minimum here because the second waveform is inverted.
  EXPECT_EQ(lowest - SecondTrace.begin(), 569) << "the far-end echo, compressed by two";
  EXPECT_LE(*lowest, -100);
  EXPECT_EQ(MainTrace[1137], 101) << "the first measurement stays";
  EXPECT_EQ(SoftKeyLabel(armed, 1), "");
  EXPECT_EQ(SoftKeyLabel(armed, 3), "VOLT");
  EXPECT_EQ(SoftKeyLabel(armed, 4), "MODE");
  EXPECT_EQ(SoftKeyLabel(armed, 5), "START");
  EXPECT_TRUE(Shows(armed, "SINGLE"));
  EXPECT_TRUE(Shows(armed, "SURGE"));
  EXPECT_TRUE(ShowsAt(armed, "1 kV", 149, 177));
  EXPECT_FALSE(Shows(armed, "RANGE"));
  EXPECT_FALSE(Shows(armed, "IMPED:"));
  EXPECT_EQ(SoftKeyLabel(armedFull, 3), "VOLT");
  EXPECT_FALSE(Shows(armedFull, "SURGE")) << "the full-screen read-outs keep their row";
  EXPECT_FALSE(Shows(afterF1, "STORE TO MEMORY")) << "F1 does nothing while armed";
  EXPECT_TRUE(Shows(afterF1, "VOLT"));
}

TEST_F(ArcingSequence, StartKeysSwitchTheHighVoltageOnAndStopDischarges) {
  std::vector<ScreenText> firstStart, cancelled, charging, arced, discharging, off;
  // The starting values here match none of the expected results, so a step that did not run cannot
  // pass for a good one.
  std::int16_t arcsAfterSingle = -1;
  std::uint32_t layoutWhileOn = 2;
  ScreenSteps steps;
  std::vector<ScreenText> first;
  StartAndArm(steps, first);
  // The high voltage takes two different START keys, F5 and then F6. ENTER between them has to
  // bring back the first stage.
  steps.Press(panel::F5).Idle().Look(firstStart).Press(panel::ENTER).Idle().Look(cancelled);
  steps.Press(panel::F5).Press(panel::F6).Idle(5).Look(charging);
  // Outside the high voltage these two presses would enter the full screen.
  steps.Press(panel::F2).Press(panel::F2).Then([&] { layoutWhileOn = FullScreen ? 1 : 0; });
  // The count is read 30 pauses after the arc was seen, which leaves SINGLE time to arc again if
  // it wrongly repeated.
  steps.Idle(20).Look(arced).Idle(30).Then([&] { arcsAfterSingle = ArcingValue1; });
  // F6 is STOP by now. The first look catches the discharge under way, the second comes after it
  // has ended.
  steps.Press(panel::F6).Idle(3).Look(discharging).Idle(10).Look(off);
  steps.Press(panel::START).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_ARCING, steps));
  EXPECT_EQ(SoftKeyLabel(firstStart, 5), "");
  EXPECT_EQ(SoftKeyLabel(firstStart, 6), "START");
  EXPECT_EQ(SoftKeyLabel(cancelled, 5), "START") << "another key cancels the first START";
  EXPECT_EQ(SoftKeyLabel(cancelled, 6), "");
  EXPECT_TRUE(ShowsAt(charging, "! ! !  HIGH VOLTAGE ON  ! ! !", 71, 2));
  EXPECT_TRUE(Shows(charging, "CHARGING"));
  EXPECT_EQ(SoftKeyLabel(charging, 6), "STOP");
  EXPECT_EQ(layoutWhileOn, 0u) << "ZOOM keys are ignored while the high voltage is on";
  EXPECT_TRUE(Shows(arced, "ARC"));
  EXPECT_TRUE(Shows(arced, "! ! !  HIGH VOLTAGE ON  ! ! !"));
  EXPECT_EQ(arcsAfterSingle, 1) << "SINGLE arcs once";
  EXPECT_TRUE(Shows(discharging, "DISCHARGING"));
  EXPECT_FALSE(Shows(off, "! ! !  HIGH VOLTAGE ON  ! ! !"));
  EXPECT_EQ(SoftKeyLabel(off, 5), "START");
}

TEST_F(ArcingSequence, RepeatedModeArcsAgainWhileTheVoltageIsOn) {
  std::int16_t arcs = -1;
  std::vector<ScreenText> armed, first;
  ScreenSteps steps;
  StartAndArm(steps, first);
  // F4 changes SINGLE to REPEATED before the start. The 100 pauses make up the ten seconds named
  // below, so one pause is 100 ms.
  steps.Press(panel::F4).Idle().Look(armed).Press(panel::F5).Press(panel::F6).Idle(100);
  steps.Then([&] { arcs = ArcingValue1; });
  steps.Press(panel::START).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_ARCING, steps));
  EXPECT_TRUE(Shows(armed, "REPEATED"));
  // Ten seconds hold three whole periods of three seconds.
  EXPECT_GE(arcs, 3) << "an arc every three seconds over ten seconds";
}

// A new ARCING VOLTAGE re-arms: the arcs counted so far start again and the second
// waveform is taken again.
TEST_F(ArcingSequence, NewVoltageReArmsTheSequence) {
  std::int16_t arcsBefore = -1, arcsAfter = -1;
  std::int32_t stateAfter = -1;
  std::vector<ScreenText> first, after;
  ScreenSteps steps;
  StartAndArm(steps, first);
  // One arc is made and the voltage switched off again, with 15 pauses for the discharge, before
  // the setting is changed.
  steps.Press(panel::F5).Press(panel::F6).Idle(25).Press(panel::F6).Idle(15);
  steps.Then([&] { arcsBefore = ArcingValue1; });
  // F3 selects the voltage and DOWN moves it from 1 kV to 2 kV.
  steps.Press(panel::F3).Press(panel::DOWN).Press(panel::ENTER).Idle(2).Look(after);
  steps.Then([&] {
    // Copied while the screen is still armed, before START and ESC end the sequence.
    arcsAfter = ArcingValue1;
    stateAfter = TraceState;
  });
  steps.Press(panel::START).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_ARCING, steps));
  EXPECT_EQ(arcsBefore, 1);
  EXPECT_EQ(arcsAfter, 0);
  EXPECT_EQ(stateAfter, TRACE_ARCED);
  EXPECT_EQ(GetParam(PARAM_ARCING_VOLTAGE), static_cast<std::uint32_t>(STR_ARCING_2_KV));
  EXPECT_TRUE(ShowsAt(after, "2 kV", 149, 177));
}

TEST_F(ArcingSequence, StoppedSequenceOffersSaveWithBothWaveforms) {
  std::vector<ScreenText> first, stopped, store;
  ScreenSteps steps;
  StartAndArm(steps, first);
  // START without high voltage stops the sequence, and F1 changes its meaning from ARCING to SAVE.
  steps.Press(panel::START).Idle().Look(stopped).Press(panel::F1).Idle().Look(store);
  // One ESC leaves the store screen, the other the measuring screen.
  steps.Press(panel::ESC).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_ARCING, steps));
  EXPECT_TRUE(Shows(stopped, "READY"));
  EXPECT_EQ(SoftKeyLabel(stopped, 1), "SAVE");
  EXPECT_EQ(SoftKeyLabel(stopped, 4), "RANGE");
  EXPECT_TRUE(Shows(store, "STORE TO MEMORY"));
  EXPECT_EQ(SoftKeyLabel(store, 1), "RESULT");
  EXPECT_EQ(SoftKeyLabel(store, 2), "SETUP");
  EXPECT_EQ(TraceState, TRACE_ARCED) << "a saved result carries the second waveform";
}

}  // namespace
