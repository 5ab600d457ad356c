#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "measure/measuring_screen_state.h"
#include "measure_model/measuring_modes.h"
#include "tests/screen/measuring_steps.h"

// The measuring screen within the instrument's life cycle: power pressed in any state of
// the screen (and of the screens it opens) switches the instrument off and keeps an unsaved
// result for the next power-on; the start-up gives the measuring defaults and the preset
// arcing setup.

namespace {

bool LcdIsBlack() {
  const std::uint8_t* lcd = HeadlessLcd();
  return std::all_of(lcd, lcd + SCREEN_WIDTH * SCREEN_HEIGHT, [](std::uint8_t c) { return c == 0; });
}

class LifeCycle : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Power on and wait for the main menu (or the question before it).
  static ScreenSteps& PowerOn(ScreenSteps& steps) { return steps.Press(panel::POWER).Idle(20); }
  // The main-menu item at position index (0 = the first), opened.
  static ScreenSteps& OpenItem(ScreenSteps& steps, int index) {
    for (int i = 0; i < index; ++i) steps.Press(panel::DOWN);
    return steps.Press(panel::ENTER).Idle(3);
  }
};

// Main-menu positions of the default two-pair model.
constexpr int ITEM_L1_CONTINUOUS = 0;
constexpr int ITEM_L1_LONG_TIME = 2;

// Not a key: a second passes, so that a long-time test has folded acquisitions.
constexpr KeyEvent LONG_TIME_FOLDED = -1;

struct PowerCase {
  const char* name;
  int item;
  std::vector<KeyEvent> keys;  // from the opened measuring screen to the state under test
  bool unsavedKept;            // the next power-on offers the interrupted test
};

class PowerInMeasuringStates : public LifeCycle, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerInMeasuringStates, PowerSwitchesOffAndKeepsAnUnsavedResult) {
  const PowerCase& c = GetParam();
  bool blackAfterPower = false;
  std::vector<ScreenText> nextStart, recovered;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, c.item);
  for (KeyEvent key : c.keys) {
    if (key == LONG_TIME_FOLDED) {
      steps.Idle(10);
    } else {
      steps.Press(key).Idle(2);
    }
  }
  steps.Press(panel::POWER).Idle(5).Then([&] { blackAfterPower = LcdIsBlack(); });
  PowerOn(steps).Look(nextStart);
  if (c.unsavedKept) steps.Press(panel::F2).Idle(3).Look(recovered);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(blackAfterPower);
  EXPECT_EQ(Shows(nextStart, "INTERRUPTED TEST"), c.unsavedKept);
  if (c.unsavedKept) {
    EXPECT_TRUE(Shows(recovered, "MEMORY"));
    EXPECT_EQ(SoftKeyLabel(recovered, 1), "SAVE");
    // With the settings it was measured with, so that saving it keeps its envelope.
    EXPECT_TRUE(Shows(recovered, "MODE: L1 LONG TIME  NAME: no_name"));
  } else {
    EXPECT_TRUE(Shows(nextStart, "MAIN MENU"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, PowerInMeasuringStates,
    ::testing::Values(
        PowerCase{"Ready", ITEM_L1_CONTINUOUS, {}, false},
        PowerCase{"Measuring", ITEM_L1_CONTINUOUS, {panel::START}, false},
        PowerCase{"StoreScreen", ITEM_L1_CONTINUOUS, {panel::START, panel::START, panel::F1}, false},
        PowerCase{"LongTimeRunning", ITEM_L1_LONG_TIME, {panel::START, LONG_TIME_FOLDED}, true},
        PowerCase{"LongTimeFullScreen", ITEM_L1_LONG_TIME,
                  {panel::START, LONG_TIME_FOLDED, panel::F2, panel::F2}, true},
        PowerCase{"UnsavedQuestionOpen", ITEM_L1_LONG_TIME,
                  {panel::START, LONG_TIME_FOLDED, panel::START, panel::ESC}, true},
        PowerCase{"ParameterSelected", ITEM_L1_LONG_TIME,
                  {panel::START, LONG_TIME_FOLDED, panel::START, panel::F4}, true},
        PowerCase{"VelocityScreen", ITEM_L1_CONTINUOUS, {panel::START, panel::START, panel::F3},
                  false},
        PowerCase{"VelocityTyped", ITEM_L1_CONTINUOUS,
                  {panel::START, panel::START, panel::F3, panel::F2, panel::DIGIT_1}, false},
        PowerCase{"KnownDistanceEntry", ITEM_L1_CONTINUOUS,
                  {panel::START, panel::START, panel::F3, panel::F5, panel::DIGIT_1}, false},
        PowerCase{"CableLibraryPage", ITEM_L1_CONTINUOUS,
                  {panel::START, panel::START, panel::F3, panel::F3}, false},
        PowerCase{"StandardCableLibrary", ITEM_L1_CONTINUOUS,
                  {panel::START, panel::START, panel::F3, panel::F3, panel::F3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycle, RecoveredResultIsKeptAgainWhenPowerGoesBeforeItIsSaved) {
  std::vector<ScreenText> third;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, ITEM_L1_LONG_TIME).Press(panel::START).Idle(10);
  steps.Press(panel::POWER).Idle(5);
  PowerOn(steps).Press(panel::F2).Idle(3);  // recover it
  steps.Press(panel::POWER).Idle(5);
  PowerOn(steps).Look(third);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(Shows(third, "INTERRUPTED TEST"));
}

TEST_F(LifeCycle, RecoveredLongTimeTestIsSavedWithItsEnvelope) {
  int traceRecords = -1;
  std::uint32_t savedMode = 0;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, ITEM_L1_LONG_TIME).Press(panel::START).Idle(10);
  steps.Press(panel::POWER).Idle(5);
  PowerOn(steps).Press(panel::F2).Idle(3);  // recover it
  steps.Press(panel::F1).Idle().Press(panel::F1).Idle().Press(panel::DIGIT_2).Idle(15);
  steps.Press(panel::ENTER).Idle(3).Then([&] {
    traceRecords = RecordsOf(0, RECORD_TRACE);
    savedMode = ::GetParam(PARAM_MODE);
  });
  HeadlessRunProgram(steps);
  EXPECT_EQ(UsedResults(), 1);
  EXPECT_EQ(traceRecords, 12) << "the waveform and both envelopes";
  EXPECT_EQ(savedMode, MODE_L1_LONG_TIME);
}

// F1 "SAVE", F2 "SETUP": the settings of the measurement become a stored setup of type
// SETUP, which RECALL FROM MEMORY then offers and measures with.
TEST_F(LifeCycle, SetupSavedFromTheMeasuringScreenIsRecalledIntoIt) {
  std::vector<ScreenText> store, setups, recalled;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, ITEM_L1_LONG_TIME).Press(panel::F1).Idle();  // nothing to save yet
  steps.Press(panel::START).Idle(10).Press(panel::START).Idle().Press(panel::F1).Idle();
  steps.Look(store).Press(panel::F2).Idle().Press(panel::DIGIT_3).Idle(15);
  steps.Press(panel::ENTER).Idle(2).Press(panel::ESC).Press(panel::F2).Idle(2);
  steps.Press(panel::F4).Idle().Press(panel::F2).Idle(2).Look(setups);
  steps.Press(panel::DOWN).Press(panel::ENTER).Idle(3).Look(recalled);
  steps.Press(panel::ESC).Idle().Press(panel::POWER).Idle(3);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(Shows(store, "STORE TO MEMORY"));
  EXPECT_TRUE(Shows(setups, "ARCING"));
  EXPECT_TRUE(Shows(setups, "D"));
  EXPECT_TRUE(Shows(setups, "L1 LONG TIME"));
  EXPECT_TRUE(Shows(recalled, "MODE: L1 LONG TIME"));
  EXPECT_TRUE(Shows(recalled, "READY"));
}

TEST_F(LifeCycle, PowerInTheStoreListSwitchesOff) {
  bool blackAfterPower = false;
  std::vector<ScreenText> list;
  ScreenSteps steps;
  PowerOn(steps);
  steps.Press(panel::F4).Idle().Press(panel::F2).Idle(2).Look(list);
  steps.Press(panel::POWER).Idle(5).Then([&] { blackAfterPower = LcdIsBlack(); });
  HeadlessRunProgram(steps);
  EXPECT_TRUE(Shows(list, "STORED SETUPS"));
  EXPECT_TRUE(blackAfterPower);
}

TEST_F(LifeCycle, CableLibraryItemOpensTheCablePageAndPowerSwitchesOff) {
  constexpr int ITEM_CABLE_LIBRARY = 13;
  bool blackAfterPower = false;
  std::vector<ScreenText> page, library;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, ITEM_CABLE_LIBRARY).Look(page).Press(panel::F3).Idle(2).Look(library);
  steps.Press(panel::POWER).Idle(5).Then([&] { blackAfterPower = LcdIsBlack(); });
  HeadlessRunProgram(steps);
  EXPECT_TRUE(Shows(page, "CABLE LIBRARY"));
  EXPECT_TRUE(Shows(page, "CABLE TYPE"));
  EXPECT_EQ(SoftKeyLabel(page, 3), "STD");
  EXPECT_TRUE(ShowsAt(library, "STANDARD CABLES", 5, 24));
  EXPECT_TRUE(blackAfterPower);
}

// The preset ARCING setup is the way into the arcing mode: listed after a fresh start,
// loaded, measured, armed and switched to high voltage.
TEST_F(LifeCycle, PresetArcingSetupLeadsFromPowerOnToTheHighVoltageBanner) {
  std::vector<ScreenText> recall, setups, loaded, armed, highVoltage;
  ScreenSteps steps;
  PowerOn(steps);
  steps.Press(panel::F4).Idle().Look(recall).Press(panel::F2).Idle(2).Look(setups);
  steps.Press(panel::ENTER).Idle(2).Look(loaded);
  steps.Press(panel::START).Idle(2).Press(panel::F1).Idle(2).Look(armed);
  steps.Press(panel::F5).Press(panel::F6).Idle(3).Look(highVoltage);
  // Power with the high voltage on: off at once, pulses stopped, a clean next start.
  bool blackAfterPower = false;
  int pulseLineAfterPower = -1;
  std::vector<ScreenText> nextStart;
  steps.Press(panel::POWER).Idle(5).Then([&] {
    blackAfterPower = LcdIsBlack();
    pulseLineAfterPower = OutputLineState(16);
  });
  PowerOn(steps).Look(nextStart);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(blackAfterPower);
  EXPECT_EQ(pulseLineAfterPower, 0);
  EXPECT_TRUE(Shows(nextStart, "MAIN MENU"));
  EXPECT_EQ(ArcKeyState, ARC_KEYS_IDLE);
  EXPECT_TRUE(Shows(recall, "RECALL FROM MEMORY"));
  EXPECT_EQ(SoftKeyLabel(recall, 1), "RESULT");
  EXPECT_EQ(SoftKeyLabel(recall, 2), "SETUP");
  EXPECT_TRUE(Shows(setups, "STORED SETUPS"));
  EXPECT_TRUE(ShowsHighlighted(setups, "ARCING"));
  EXPECT_TRUE(Shows(loaded, "MODE: ARCING"));
  EXPECT_TRUE(Shows(loaded, "6400 m"));
  EXPECT_EQ(SoftKeyLabel(armed, 3), "VOLT");
  EXPECT_TRUE(Shows(highVoltage, "! ! !  HIGH VOLTAGE ON  ! ! !"));
}

// A fresh parameter block measures at 1600 m, and keeps it over power off and on.
TEST_F(LifeCycle, FreshStartMeasuresAt1600MetresAcrossPowerOffAndOn) {
  std::vector<ScreenText> first, second;
  std::uint32_t rangeFirst = 0, rangeSecond = 0;
  ScreenSteps steps;
  PowerOn(steps);
  OpenItem(steps, ITEM_L1_CONTINUOUS).Look(first).Then([&] { rangeFirst = GetParam(PARAM_RANGE); });
  steps.Press(panel::POWER).Idle(5);
  PowerOn(steps);
  OpenItem(steps, ITEM_L1_CONTINUOUS).Look(second).Then([&] { rangeSecond = GetParam(PARAM_RANGE); });
  HeadlessRunProgram(steps);
  EXPECT_EQ(rangeFirst, RANGE_1600_M);
  EXPECT_EQ(rangeSecond, RANGE_1600_M);
  EXPECT_TRUE(Shows(first, "1600 m"));
  EXPECT_TRUE(Shows(second, "1600 m"));
  EXPECT_TRUE(Shows(second, "48 dB"));
}

// Every measuring item of every model's main menu opens the screen in its mode and measures.
struct ModelCase {
  const char* name;
  const char* deviceType;
  int items;  // measuring items at the top of the main menu
};

class EveryMeasuringItem : public LifeCycle, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(EveryMeasuringItem, StartsItsModeAndMeasures) {
  const ModelCase& c = GetParam();
  HeadlessSettings settings;
  settings.deviceType = c.deviceType;
  HeadlessReset(settings);
  std::vector<std::uint32_t> modes;
  std::vector<int> pixels;
  ScreenSteps steps;
  PowerOn(steps);
  // The memory modes need a stored waveform: one is saved first from the first item.
  OpenItem(steps, 0).Press(panel::START).Idle().Press(panel::START).Idle();
  steps.Press(panel::F1).Idle().Press(panel::F1).Idle().Press(panel::DIGIT_2).Idle(15);
  steps.Press(panel::ENTER).Idle(2).Press(panel::ESC).Idle();
  for (int item = 0; item < c.items; ++item) {
    OpenItem(steps, item);
    steps.Press(panel::ENTER).Idle();  // picks the stored waveform of a memory mode
    steps.Press(panel::START).Idle(15).Then([&] {
      modes.push_back(::GetParam(PARAM_MODE));
      pixels.push_back(WaveformPixels());
    });
    // Stop (or let a single mode end), answer a question, leave, back to the first item.
    steps.Press(panel::START).Idle().Press(panel::ESC).Press(panel::F2).Idle(2);
    steps.Press(panel::ESC).Idle();
    for (int i = 0; i < item; ++i) steps.Press(panel::UP);
  }
  HeadlessRunProgram(steps);
  ASSERT_EQ(static_cast<int>(modes.size()), c.items);
  for (int i = 0; i < c.items; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(ClassOfMode(modes[i]), ModeClass::Unknown);
    EXPECT_GT(pixels[i], 0) << "mode " << modes[i] << " shows a waveform";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryMeasuringItem,
                         ::testing::Values(ModelCase{"TwoPair", "00E1A", 11},
                                           ModelCase{"LoadedCable", "00E2A", 11},
                                           ModelCase{"SinglePair", "00E3A", 8},
                                           ModelCase{"Coaxial", "00ECA", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
