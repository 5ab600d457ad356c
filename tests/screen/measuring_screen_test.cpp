/*
 * Plays scripted key presses into the measuring screen and checks the texts, waveform pixels,
 * trace state and parameters that result. A test first queues keys and probes in a ScreenSteps or
 * FineSteps object; nothing happens until that object is handed to RunMeasuringScreen,
 * ViewStoredResult or HeadlessRunProgram. During the run the probes copy screen texts and globals
 * into the test's local variables, so those must outlive the run, and the expectations on them
 * come after it. ScreenSteps paces the keys 100 ms apart; the tests that must tell single
 * acquisitions apart use FineSteps at 1 ms. The instrument's state is global, so it has to be
 * reset before another run starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/measuring_screen_state.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/selected_param.h"
#include "gfx/string_ids.h"
#include "tests/screen/measuring_steps.h"

namespace {

class MeasuringScreenTest : public ::testing::Test {
 protected:
  // Runs once per TEST_F, not once per case: tests that loop over a table call HeadlessReset again
  // inside the loop, or a case would start from the state its predecessor left.
  void SetUp() override { HeadlessReset(); }
};

// Matches the tail of a text, for readouts whose beginning the test does not care about, such as a
// header that ends in ": STORED".
bool ShowsEnding(const std::vector<ScreenText>& texts, const std::string& end) {
  for (const ScreenText& text : texts) {
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // end it would wrap round to a huge position and compare would throw.
    if (text.text.size() >= end.size() &&
        text.text.compare(text.text.size() - end.size(), end.size(), end) == 0) {
      return true;
    }
  }
  return false;
}

// A selected value: inverted, or redrawn white on black after a change.
bool ShowsSelected(const std::string& text) {
  // Reads the screen as it is at the moment of the call, so it has to be called from a step during
  // the run. The quotes are part of the pattern and force a match on the whole text: "5" does not
  // match a run reading "15".
  const std::string runs = TextRunsText();
  return runs.find("15 0 \"" + text + "\"") != std::string::npos ||
         runs.find("\"" + text + "\" INV") != std::string::npos;
}

// True when at least one text is drawn inverted; a value redrawn white on black after a change
// does not count here, unlike in ShowsSelected.
bool AnyHighlighted(const std::vector<ScreenText>& texts) {
  for (const ScreenText& text : texts) {
    if (text.inverted) return true;
  }
  return false;
}

TEST_F(MeasuringScreenTest, ZoomKeyTwiceEntersFullScreenAndEscReturnsWithoutLeaving) {
  std::vector<ScreenText> full, normal;
  ScreenSteps steps;
  // The first ESC must only leave full screen. The look after it proves that the screen is still
  // open, and the second ESC is the one that lets the run return.
  steps.Press(panel::F2).Press(panel::F2).Look(full).Press(panel::ESC).Look(normal);
  steps.Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, steps));
  EXPECT_TRUE(ShowsAt(full, "READY", 1, 1));
  EXPECT_FALSE(Shows(full, "MODE: L1 CONTINUOUS"));
  EXPECT_FALSE(Shows(full, "CURSOR:"));
  EXPECT_TRUE(Shows(normal, "MODE: L1 CONTINUOUS"));
  // FindText gives a null pointer when the text is missing, so the assertion ends the test before
  // the dereference. Row 164 lies just below the waveform area, rows 33 to 161, whereas full
  // screen puts the status at the top left.
  const ScreenText* status = FindText(normal, "READY");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->y, 164);
  EXPECT_EQ(SoftKeyLabel(normal, 2), "ZOOM");
}

TEST_F(MeasuringScreenTest, ViewedResultIgnoresTheMeasuringKeysAndStart) {
  // Sized before the steps are built, because the looks fill the elements later, during the run;
  // growing the vector in between would move them.
  std::vector<std::vector<ScreenText>> after(5);
  const KeyEvent ignored[] = {panel::START, panel::F4, panel::F5, panel::F6, panel::DIGIT_0};
  ScreenSteps steps;
  for (int i = 0; i < 5; ++i) steps.Press(ignored[i]).Idle().Look(after[i]);
  steps.Press(panel::ESC);
  ASSERT_TRUE(ViewStoredResult(MODE_L1_CONTINUOUS, 0, steps));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Shows(after[i], "MEMORY"));
    EXPECT_FALSE(AnyHighlighted(after[i]));
    EXPECT_TRUE(Shows(after[i], "MODE: L1 CONTINUOUS  NAME: VIEWED"));
  }
}

TEST_F(MeasuringScreenTest, ViewedResultOffersSaveOnlyForAnInterruptedTest) {
  const struct {
    std::uint32_t flags;
    const char* f1;
  } cases[] = {{0, ""}, {MS_INTERRUPTED, "SAVE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f1);
    HeadlessReset();
    std::vector<ScreenText> screen;
    ScreenSteps steps;
    steps.Look(screen).Press(panel::ESC).Press(panel::F2);  // F2: YES, the result may go
    ASSERT_TRUE(ViewStoredResult(MODE_L1_CONTINUOUS, c.flags, steps));
    EXPECT_EQ(SoftKeyLabel(screen, 1), c.f1);
    EXPECT_TRUE(Shows(screen, "MEMORY"));
  }
}

// Probes after each millisecond step and checks the samples afterwards: as long as there is no
// valid trace the waveform area must be empty, even when the first line's data is already in its
// buffer.
TEST_F(MeasuringScreenTest, TwoLinesDrawNothingUntilTheSecondLineIsMeasured) {
  struct Seen {
    std::int32_t state;
    std::int8_t mainLaunch, secondLaunch;
    int pixels;
  };
  std::vector<Seen> seen;
  FineSteps steps(1);
  steps.Press(panel::START);
  steps.Repeat(12, [&] {
    seen.push_back({TraceState, MainTrace[7], SecondTrace[7], WaveformPixels()});
  });
  // The steps hold no ESC, so the input runs out with the screen still open; that is why the
  // return value is not checked here.
  RunMeasuringScreen(MODE_L1_AND_L2, steps);
  // These flags keep the loop from passing for nothing: the run must have been caught both with
  // line one measured alone (57 and 0) and with both lines present (57 and 28).
  bool lineOneAloneSeen = false, bothSeen = false;
  for (const Seen& s : seen) {
    if (s.state == TRACE_NONE) {
      EXPECT_EQ(s.pixels, 0);
      if (s.mainLaunch == 57 && s.secondLaunch == 0) lineOneAloneSeen = true;
    } else {
      EXPECT_EQ(s.mainLaunch, 57);    // L1 at full amplitude
      EXPECT_EQ(s.secondLaunch, 28);  // L2 at half
      EXPECT_GT(s.pixels, 0);
      bothSeen = true;
    }
  }
  EXPECT_TRUE(lineOneAloneSeen);
  EXPECT_TRUE(bothSeen);
}

// START is pressed only once. READY after the idle steps therefore means that the mode stopped by
// itself, and the trace must stay valid so that it can be saved.
TEST_F(MeasuringScreenTest, SingleModesStopAfterOneAcquisitionAndOfferSave) {
  const struct {
    std::uint32_t mode;
    const char* deviceType;
  } cases[] = {{MODE_L1_SINGLE, nullptr}, {MODE_L2_SINGLE, nullptr}, {MODE_SINGLE, "00ECA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    HeadlessReset();
    std::vector<ScreenText> screen;
    ScreenSteps steps;
    steps.Press(panel::START).Idle(2).Look(screen).Press(panel::ESC);
    ASSERT_TRUE(RunMeasuringScreen(c.mode, steps, c.deviceType));
    EXPECT_TRUE(Shows(screen, "READY"));
    EXPECT_EQ(SoftKeyLabel(screen, 1), "SAVE");
    EXPECT_EQ(TraceState, TRACE_VALID);
  }
}

// During a long-time test on one line of a pair the measuring keys and ESC do nothing;
// the coaxial LONG TIME asks before a change would lose the envelope and offers SAVE.
TEST_F(MeasuringScreenTest, LongTimeTestsKeepTheirEnvelopeAgainstTheKeys) {
  const struct {
    std::uint32_t mode;
    const char* deviceType;
    // Whether the measuring keys act while the test runs; it picks both the extra keys pressed and
    // the results expected.
    bool keysTaken;
  } cases[] = {{MODE_L1_LONG_TIME, nullptr, false},
               {MODE_L2_LONG_TIME, nullptr, false},
               {MODE_LONG_TIME, "00ECA", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    HeadlessReset();
    std::vector<ScreenText> early, running, afterF4, afterEsc;
    ScreenSteps steps;
    steps.Press(panel::START).Look(early).Idle(5).Look(running);
    // F4 raises the question only where keys are taken, and F5 then declines it, which keeps the
    // envelope. In the pair modes no question opens, so F5 is simply one more key that must be
    // ignored.
    steps.Press(panel::F4).Idle().Look(afterF4).Press(panel::F5);  // NO to a question
    if (!c.keysTaken) {
      steps.Press(panel::F1).Press(panel::F3).Press(panel::F6).Press(panel::DIGIT_0);
    }
    steps.Press(panel::ESC).Idle().Look(afterEsc);
    // Ends the run: START stops the test, ESC asks about the unsaved envelope, F2 answers yes.
    steps.Press(panel::START).Press(panel::ESC).Press(panel::F2);
    ASSERT_TRUE(RunMeasuringScreen(c.mode, steps, c.deviceType));
    EXPECT_FALSE(Shows(early, "SAVE")) << "the first acquisitions are discarded";
    EXPECT_TRUE(Shows(running, "MEAS"));
    EXPECT_EQ(SoftKeyLabel(running, 1), c.keysTaken ? "SAVE" : "");
    EXPECT_EQ(Shows(afterF4, "Unsaved results will be lost."), c.keysTaken);
    EXPECT_TRUE(Shows(afterEsc, "MEAS")) << "ESC does not end a running long-time test";
  }
}

// Records trace state and amplitude phase side by side at 1 ms steps. The pace matters: two
// acquisitions between neighbouring probes would be counted as one at most.
TEST_F(MeasuringScreenTest, LongTimeEnvelopeStartsAfterFiveDiscardedAcquisitions) {
  std::vector<std::int32_t> states;
  std::vector<int> phases;
  FineSteps steps(1);
  steps.Press(panel::START);
  steps.Repeat(12, [&] {
    states.push_back(TraceState);
    phases.push_back(LongTimePhase);
  });
  RunMeasuringScreen(MODE_L1_LONG_TIME, steps);
  // Every acquisition turns the amplitude phase; count them until the envelope appears.
  int acquisitions = 0;
  // The size of the list stands for "no envelope seen"; the assertion after the loop turns that
  // into a failure.
  std::size_t valid = states.size();
  for (std::size_t i = 1; i < states.size(); ++i) {
    if (phases[i] != phases[i - 1]) ++acquisitions;
    if (states[i] == TRACE_VALID) {
      valid = i;
      break;
    }
  }
  ASSERT_LT(valid, states.size());
  EXPECT_GE(acquisitions, 6) << "five discarded, the sixth folded";
  EXPECT_EQ(MaxEnvelope[1137], 101);
}

TEST_F(MeasuringScreenTest, MemoryModesOfAPairTakeNoMeasuringKeysTheCableOnesDo) {
  const struct {
    std::uint32_t mode;
    const char* deviceType;
    bool keysTaken;
  } cases[] = {{MODE_L1_AND_MEMORY, nullptr, false},
               {MODE_L1_MINUS_MEMORY, nullptr, false},
               {MODE_CABLE_AND_MEMORY, "00ECA", true},
               {MODE_CABLE_MINUS_MEMORY, "00ECA", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    HeadlessReset();
    std::vector<ScreenText> running, afterF4, stopped;
    ScreenSteps steps;
    steps.Press(panel::ENTER).Idle();  // the stored waveform, from the list
    steps.Press(panel::START).Idle(2).Look(running).Press(panel::F4).Look(afterF4);
    steps.Press(panel::F4).Press(panel::START).Idle().Look(stopped).Press(panel::ESC);
    // The callback runs after the mode under test has been set. It switches to the plain
    // continuous mode to take and store a waveform as "STORED", then has to put the tested mode
    // back before the screen opens.
    const bool returned = RunMeasuringScreen(c.mode, steps, c.deviceType, [&] {
      SetParam(PARAM_MODE, c.deviceType ? MODE_CONTINUOUS : MODE_L1_CONTINUOUS);
      SimulateAcquisition(0);
      StoreTrace(MainTrace);
      TraceState = TRACE_VALID;
      StoreResult("STORED", c.deviceType ? MODE_CONTINUOUS : MODE_L1_CONTINUOUS);
      InstallMeasuringScreenHooks();
      SetParam(PARAM_MODE, c.mode);
    });
    ASSERT_TRUE(returned);
    EXPECT_TRUE(Shows(running, "MEAS"));
    EXPECT_TRUE(ShowsEnding(running, ": STORED"));
    // F4 selects the range, so a highlighted "16 m" tells whether the key was accepted.
    EXPECT_EQ(ShowsHighlighted(afterF4, "16 m"), c.keysTaken);
    EXPECT_EQ(SoftKeyLabel(stopped, 1), c.keysTaken ? "SAVE" : "");
  }
}

// The header names the mode as the main menu does: its part in blue is the mode's own word
// for the memory, not the soft key's abbreviation; a result saved without a name is called
// what the store list calls it. As a user gets there: a waveform saved without a name, then
// the main menu's L1 & MEMORY item with that result picked.
TEST_F(MeasuringScreenTest, MemoryModeHeaderSpellsTheModeOutAndNamesAnUnnamedResultInEveryLanguage) {
  const struct {
    int language;
    const char* header;  // black, before the blue part
    const char* memory;  // blue
    const char* name;
  } cases[] = {
      {245, "MODE: L1 & ", "MEMORY", ": no_name"},          {246, "РЕЖИМ: L1 & ", "ПАМЯТЬ", ": без_имени"},
      {247, "MODUS: L1 & ", "SPEICHER", ": ohne_Name"},      {248, "MODO: L1 & ", "MEMORIA", ": senza_nome"},
      {249, "MODE: L1 & ", "MÉMOIRE", ": sans_nom"},
  };
  using namespace panel;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    HeadlessSettings settings;
    settings.language = c.language;
    // Replaces the reset done in SetUp, since the language is among the settings a start takes
    // from the host.
    HeadlessReset(settings);
    std::vector<ScreenText> screen;
    ScreenSteps steps;
    steps.Press(POWER).Idle(30);
    steps.Press(ENTER).Idle(2).Press(START).Idle(30).Press(START).Idle(2);  // L1 CONTINUOUS, a waveform
    steps.Press(F1).Idle(2).Press(F1).Idle(2).Press(ENTER).Idle(2).Press(ESC).Idle(2);  // saved, no name
    // The mark is still on the first item, so going up wraps round to the bottom of the menu and
    // climbs to the memory mode from there.
    for (int i = 0; i < 7; ++i) steps.Press(UP).Idle(1);
    // The first ENTER opens the item, which lists the stored results; the second picks the only
    // one.
    steps.Press(ENTER).Idle(2).Press(ENTER).Idle(3).Look(screen);  // L1 & MEMORY with the result
    HeadlessRunProgram(steps);
    EXPECT_TRUE(Shows(screen, c.header));
    EXPECT_TRUE(Shows(screen, c.memory));
    EXPECT_TRUE(ShowsEnding(screen, c.name));
  }
}

TEST_F(MeasuringScreenTest, GainChangeDiscardsTheWaveformRunningOrStopped) {
  std::vector<ScreenText> stoppedAfter;
  // Starting at -1 makes a probe that never ran fail the checks, as an initial 0 would look like
  // an empty waveform area.
  int pixelsRunningAfterChange = -1, pixelsLater = -1, pixelsStoppedAfter = -1;
  std::int32_t stateRunningAfterChange = -1;
  const auto nothing = [] {};
  FineSteps steps(1);
  steps.Press(panel::START).Repeat(5, nothing);
  // A key put at one step is taken at the next host event.
  steps.Press(panel::F5).Repeat(2, nothing).Press(panel::UP).Then(nothing).Then([&] {
    stateRunningAfterChange = TraceState;
    pixelsRunningAfterChange = WaveformPixels();
  });
  steps.Repeat(4, nothing).Then([&] { pixelsLater = WaveformPixels(); });
  // Second half: START stops the measurement, and the same gain step must now leave the area empty
  // for good, as no acquisition follows.
  steps.Press(panel::START).Repeat(3, nothing).Press(panel::F5).Repeat(2, nothing);
  steps.Press(panel::UP).Repeat(3, nothing).Then([&] {
    pixelsStoppedAfter = WaveformPixels();
    stoppedAfter = TextsOnScreen();
  });
  RunMeasuringScreen(MODE_L1_CONTINUOUS, steps);
  EXPECT_EQ(stateRunningAfterChange, TRACE_NONE);
  EXPECT_EQ(pixelsRunningAfterChange, 0);
  EXPECT_GT(pixelsLater, 0) << "the next acquisition draws the new waveform";
  EXPECT_EQ(pixelsStoppedAfter, 0);
  EXPECT_TRUE(Shows(stoppedAfter, "READY"));
  EXPECT_EQ(SoftKeyLabel(stoppedAfter, 1), "");
  // The gain is stored as the string id of its label, so the parameter is compared with a string
  // constant.
  EXPECT_EQ(GetParam(PARAM_GAIN), static_cast<std::uint32_t>(STR_GAIN_12_DB));
}

// START searches for a second, then measures at the first found point with the counter
// selected; up steps to the next point, down back; STOP clears the points.
TEST_F(MeasuringScreenTest, AutoModeSearchesThenStepsThroughTheFoundPoints) {
  std::vector<ScreenText> searching, found, second, back, stopped;
  std::int32_t cursorAtSecond = -1;
  ScreenSteps steps;
  steps.Press(panel::START).Look(searching).Idle(10).Look(found);
  // The cursor is copied during the run, because the later DOWN goes back to the first point and
  // the global would no longer show the second.
  steps.Press(panel::UP).Idle().Look(second).Then([&] { cursorAtSecond = Cursor; });
  steps.Press(panel::ENTER).Press(panel::DOWN).Idle().Look(back);
  steps.Press(panel::START).Idle().Look(stopped).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_AUTO, steps));
  EXPECT_TRUE(Shows(searching, "AUTORANGE"));
  EXPECT_TRUE(Shows(searching, "PLEASE WAIT"));
  EXPECT_TRUE(ShowsHighlighted(found, "1/2"));
  EXPECT_TRUE(Shows(found, "FOUND: "));
  EXPECT_TRUE(Shows(found, "160 m"));
  EXPECT_TRUE(ShowsHighlighted(second, "2/2"));
  EXPECT_TRUE(Shows(second, "640 m"));
  EXPECT_TRUE(Shows(second, "100 ns"));
  EXPECT_TRUE(Shows(second, "12 dB"));
  EXPECT_EQ(cursorAtSecond, 1120);
  EXPECT_TRUE(ShowsHighlighted(back, "1/2")) << "ENTER keeps the counter selected";
  EXPECT_FALSE(Shows(stopped, "1/2"));
  EXPECT_FALSE(Shows(stopped, "FOUND: "));
  EXPECT_TRUE(Shows(stopped, "READY"));
}

TEST_F(MeasuringScreenTest, StoppedAutoModeWithoutWaveformEditsMax) {
  std::vector<ScreenText> ready, edited;
  ScreenSteps steps;
  // The digits 2, 3, 0, 0 replace the old value of 1000 instead of being appended to it, and ENTER
  // stores 2300.
  steps.Look(ready).Press(panel::F4).Press(panel::DIGIT_2).Press(panel::DIGIT_3);
  steps.Press(panel::DIGIT_0).Press(panel::DIGIT_0).Press(panel::ENTER).Idle().Look(edited);
  steps.Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_AUTO, steps));
  EXPECT_EQ(SoftKeyLabel(ready, 4), "MAX");
  EXPECT_EQ(SoftKeyLabel(ready, 5), "");
  EXPECT_TRUE(Shows(ready, "MAX:"));
  EXPECT_TRUE(ShowsEnding(ready, "1000"));
  EXPECT_FALSE(Shows(ready, "RANGE"));
  EXPECT_TRUE(ShowsEnding(edited, "2300"));
  EXPECT_EQ(GetParam(PARAM_MAX), 2300u);
}

TEST_F(MeasuringScreenTest, CursorMarkerAndRangeStepFollowTheReadouts) {
  std::vector<ScreenText> moved, ranged;
  ScreenSteps steps;
  steps.Press(panel::START).Idle();
  // One press moves the cursor one column, here 5 samples: four presses reach sample 20, where
  // MARKER leaves the marker, and two more bring the cursor to 30.
  for (int i = 0; i < 4; ++i) steps.Press(panel::RIGHT);
  steps.Press(panel::MARKER).Press(panel::RIGHT).Press(panel::RIGHT).Idle().Look(moved);
  bool rangeSelected = false;
  steps.Press(panel::F4).Press(panel::UP).Idle().Look(ranged).Then([&] {
    rangeSelected = ShowsSelected("32 m");
  });
  steps.Press(panel::START).Press(panel::ESC);
  // The settings go in through the callback, before the screen opens, and the parameter table is
  // rebuilt after the change just as RunMeasuringScreen does for the mode.
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, steps, nullptr, [] {
    SetParam(PARAM_RANGE, RANGE_16_M);
    RebuildParamTable(0);
  }));
  // 16 m: 15.95 m over 1595 samples, 5 samples a column.
  // The dump shows the 3-pixel blank before the unit as \x03.
  EXPECT_TRUE(Shows(moved, " 0.30\\x03m"));  // cursor at sample 30
  EXPECT_TRUE(Shows(moved, " 0.20\\x03m"));  // marker at 20
  EXPECT_TRUE(Shows(moved, " 0.10\\x03m"));  // 10 samples apart
  EXPECT_TRUE(rangeSelected);
  EXPECT_TRUE(Shows(ranged, "6 ns"));
  EXPECT_TRUE(Shows(ranged, "MEAS"));
}

TEST_F(MeasuringScreenTest, SmoothAndVelocityAreSteppedOnTheScreen) {
  bool smoothSelected = false, velocitySelected = false;
  std::vector<ScreenText> smoothed, faster;
  ScreenSteps steps;
  steps.Press(panel::START).Idle().Press(panel::DIGIT_0).Idle().Then([&] {
    smoothSelected = ShowsSelected("OFF") || ShowsSelected("5");
  });
  steps.Press(panel::UP).Idle().Look(smoothed).Press(panel::DIGIT_0);
  steps.Press(panel::F3).Idle().Then([&] { velocitySelected = ShowsSelected(" 100.0"); });
  steps.Press(panel::UP).Idle().Look(faster);
  steps.Press(panel::START).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, steps, nullptr, [] {
    SetParam(PARAM_RANGE, RANGE_1600_M);
    RebuildParamTable(0);
  }));
  EXPECT_TRUE(smoothSelected);
  EXPECT_TRUE(velocitySelected);
  EXPECT_NE(GetParam(PARAM_SMOOTH), static_cast<std::uint32_t>(STR_OFF));
  // The velocity is held in tenths, so one step up from 100.0 reads 1001.
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1001u);
  // 1600 m at 100.0 m/us spans 1595 m; at 100.1 m/us 1596.6 m, and the scale follows.
  EXPECT_TRUE(Shows(faster, " 1597\\x03m"));
  EXPECT_TRUE(Shows(faster, "MEAS"));
}

// RANGE, GAIN, PULSE, SMOOTH cannot change during a long-time test: a selection of one of
// them is dropped when the test starts.
TEST_F(MeasuringScreenTest, LongTimeStartDropsASelectedMeasuringParameter) {
  // Both start at the value that fails, so a probe that was never reached cannot pass the test.
  bool selectedBefore = false, selectedAfter = true;
  ScreenSteps steps;
  steps.Press(panel::F4).Idle().Then([&] { selectedBefore = ShowsSelected("16 m"); });
  steps.Press(panel::START).Idle().Then([&] {
    // Checks the picture and the state behind it: the value must no longer be drawn as selected,
    // and no parameter may remain selected internally.
    selectedAfter = ShowsSelected("16 m") || SelectedParam != SELECTED_NONE;
  });
  steps.Press(panel::START).Press(panel::ESC).Press(panel::F2);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_LONG_TIME, steps));
  EXPECT_TRUE(selectedBefore);
  EXPECT_FALSE(selectedAfter);
}

}  // namespace
