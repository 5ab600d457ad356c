/*
 * Runs the whole instrument program under scripted key steps and checks switching on, switching
 * off and restarting. Each test first queues its steps, then HeadlessRunProgram plays them; the
 * lambdas given to Then run during the program, so they copy screens, states and parameters into
 * locals that are checked after it returns. A step placed directly after a power key sees the
 * splash or the black display, and the main menu needs START_UP_STEPS more. The parameterised
 * tests repeat the switching off from a list of open screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/language.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "tests/menus/screen_steps.h"

namespace {

using Picture = std::vector<std::uint8_t>;

// Returns a copy, because the display goes on changing while later steps run.
Picture LcdNow() { return Picture(HeadlessLcd(), HeadlessLcd() + SCREEN_WIDTH * SCREEN_HEIGHT); }

// Colour 0 is black on this display.
bool IsBlack(const Picture& picture) {
  return std::all_of(picture.begin(), picture.end(), [](std::uint8_t c) { return c == 0; });
}

// The splash screen as the start-up draws it.
Picture SplashPicture() {
  // Draws into the shared frame buffer, so the tests call it only after the program has returned
  // and the pictures from the run have been copied.
  DrawSplashScreen();
  return Picture(FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Time left for the instrument to go off (it goes off at once: the screens take the power
// sequence without waiting for the host).
constexpr int POWER_OFF_STEPS = 3;
// At 100 ms a step this is about a second, enough for the splash to give way to the main menu.
constexpr int START_UP_STEPS = 10;
constexpr int LOAD_DEFAULTS_STEPS = 10;  // "LOAD FACTORY DEFAULTS" stays for a second

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};

TEST_F(StartUp, OnlyPowerStartsTheInstrumentWhichShowsTheSplashThenTheMainMenu) {
  Picture whileOff, splash;
  std::vector<ScreenText> menu;
  ScreenSteps steps;
  // The three keys before power must have no effect: the display is still black after them.
  steps.Press({panel::F1, panel::ENTER, panel::ESC}).Then([&] { whileOff = LcdNow(); })
      .Press(panel::POWER).Then([&] { splash = LcdNow(); })
      .Idle(START_UP_STEPS).Look(menu);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(IsBlack(whileOff));
  EXPECT_TRUE(splash == SplashPicture());
  EXPECT_TRUE(Shows(menu, "MAIN MENU"));
  EXPECT_TRUE(ShowsHighlighted(menu, "L1 CONTINUOUS"));
}

TEST_F(StartUp, FirstStartClearsMenuSettingsAndTakesTheHostLanguage) {
  HeadlessSettings settings;
  settings.language = LANGUAGE_GERMAN;
  // Replaces the reset from SetUp, since the host language has to be in place before the
  // instrument starts.
  HeadlessReset(settings);
  std::vector<ScreenText> menu;
  ScreenSteps steps;
  steps.Then([] {
         // Fills more than the area under test with ones before the first start, so that zeros
         // found later must come from the start itself.
         const std::vector<std::uint16_t> ones(600, 1);
         NvWrite(0, ones.data(), 600);
       })
      .Press(panel::POWER).Idle(START_UP_STEPS).Look(menu);
  HeadlessRunProgram(steps);
  // The first start clears words 0 to 511.
  EXPECT_EQ(std::count(NvWords(), NvWords() + 512, 0), 512);
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), static_cast<std::uint32_t>(LANGUAGE_GERMAN));
  EXPECT_TRUE(Shows(menu, "HAUPTMEN\xC3\x9C"));  // HAUPTMENÜ in UTF-8
}

TEST_F(StartUp, SecondStartInTheSameRunKeepsMemoryAndLanguage) {
  HeadlessSettings settings;
  settings.language = LANGUAGE_GERMAN;
  HeadlessReset(settings);
  std::uint32_t languageAfterSecondStart = 0;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS)
      .Press(panel::POWER).Idle(POWER_OFF_STEPS)
      .Then([] {
        // Word 2 lies in the area that the first start cleared. It is set while the instrument is
        // off, so that a second clearing would show.
        const std::uint16_t on = 1;
        NvWrite(2, &on, 1);
        // The host now asks for French. The second start must not take it over, as the language
        // was already chosen at the first.
        HeadlessCurrentSettings().language = LANGUAGE_FRENCH;
      })
      .Press(panel::POWER).Idle(START_UP_STEPS)
      .Then([&] { languageAfterSecondStart = GetParam(PARAM_LANGUAGE); });
  HeadlessRunProgram(steps);
  EXPECT_EQ(NvWords()[2], 1);
  EXPECT_EQ(languageAfterSecondStart, static_cast<std::uint32_t>(LANGUAGE_GERMAN));
}

TEST_F(StartUp, FreshBlockGetsTheArcingSetupAndABackupOfTheStartingSettings) {
  std::uint32_t modeInMenu = 0;
  std::string presetName;
  std::uint32_t presetMode = 0, presetRange = 0, presetType = 0;
  std::uint32_t rangeInBackup = 0;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS).Then([&] {
    modeInMenu = GetParam(PARAM_MODE);
    // Guards the running settings while slot 0 is read, since the load overwrites them all.
    BackupParams();
    LoadSetupSlot(0, nullptr, nullptr);
    presetName = GetParamText(PARAM_SETUP_NAME);
    presetMode = GetParam(PARAM_MODE);
    presetRange = GetParam(PARAM_RANGE);
    presetType = GetParam(PARAM_SETUP_TYPE);
    RestoreParams();
    // Differs from the range in the backup, so the load that follows has something to change; the
    // last check of the test depends on this.
    SetParam(PARAM_RANGE, RANGE_32000_M);
    LoadSetupSlot(BACKUP_SLOT, nullptr, nullptr);
    rangeInBackup = GetParam(PARAM_RANGE);
  });
  HeadlessRunProgram(steps);
  EXPECT_EQ(SetupCount, 1);
  EXPECT_EQ(presetName, "ARCING");
  EXPECT_EQ(presetMode, MODE_ARCING);
  EXPECT_EQ(presetRange, 37u);  // 6400 m
  EXPECT_EQ(presetType, 76u);   // SETUP
  // The arcing setup is only stored: the instrument itself starts in another mode.
  EXPECT_NE(modeInMenu, MODE_ARCING);
  // The backup holds what the instrument started with, measuring defaults included.
  EXPECT_EQ(rangeInBackup, GetParam(PARAM_RANGE));
  EXPECT_NE(rangeInBackup, RANGE_32000_M);
}

// One way into a screen, used by both PowerInAnyScreen tests. The keys are pressed one step at a
// time from the main menu, and a case that must be caught in a passing state sets a small
// settleSteps and the text that proves it.
struct OpenScreen {
  const char* name;
  std::vector<KeyEvent> keys;  // from the main menu
  int settleSteps = 15;        // steps between the last key and the power key
  const char* shows = nullptr; // a text the screen shows just before the power key
};

// Inherits the reset from StartUp and adds the screen to open as the parameter.
class PowerInAnyScreen : public StartUp, public ::testing::WithParamInterface<OpenScreen> {};

TEST_P(PowerInAnyScreen, TurnsTheDisplayBlackAndTheNextPowerStartsAgain) {
  Picture off, splash;
  std::vector<ScreenText> inScreen, menu;
  std::int32_t stateWhenOff = -1;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS);
  // After the keys, the look counts as the last settling step, so the idle is one step shorter: 14
  // and 1 for the default of 15.
  for (KeyEvent key : GetParam().keys) steps.Press(key);
  // The step after the power key comes 100 ms after it.
  steps.Idle(GetParam().settleSteps - 1).Look(inScreen)
      .Press(panel::POWER)
      .Then([&] {
        // Runs one step after the power key, by which time all nested screens must have closed.
        off = LcdNow();
        stateWhenOff = FirmwareState;
      })
      .Press(panel::POWER).Then([&] { splash = LcdNow(); })
      .Idle(START_UP_STEPS).Look(menu);
  HeadlessRunProgram(steps);
  // Proves that the keys really left the main menu; otherwise the case would only test switching
  // off from there.
  EXPECT_FALSE(Shows(inScreen, "MAIN MENU"));
  if (GetParam().shows != nullptr) {
    EXPECT_TRUE(Shows(inScreen, GetParam().shows));
  }
  EXPECT_TRUE(IsBlack(off));
  EXPECT_EQ(stateWhenOff, FW_OFF);
  EXPECT_TRUE(splash == SplashPicture());
  EXPECT_TRUE(Shows(menu, "MAIN MENU"));
}

// A second press while the screens are still unwinding (both presses reach the instrument
// together) must not cut the unwinding short: the instrument still goes off instead of
// staying on behind a frozen display.
TEST_P(PowerInAnyScreen, SecondPowerWhileUnwindingStillTurnsTheDisplayBlack) {
  Picture off, splash;
  std::int32_t stateWhenOff = -1;
  std::vector<ScreenText> menu;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS);
  for (KeyEvent key : GetParam().keys) steps.Press(key);
  steps.Idle(GetParam().settleSteps)
      .Then([] {
        // Both calls run within one step, so the instrument cannot take an event between them. The
        // second press finds the state already FW_STOPPING and must still leave a full unwinding
        // sequence in the queue.
        KeyPut(panel::POWER);
        KeyPut(panel::POWER);
      })
      .Idle(POWER_OFF_STEPS)
      .Then([&] {
        off = LcdNow();
        stateWhenOff = FirmwareState;
      })
      .Press(panel::POWER).Then([&] { splash = LcdNow(); })
      .Idle(START_UP_STEPS).Look(menu);
  HeadlessRunProgram(steps);
  EXPECT_TRUE(IsBlack(off));
  // A black display alone would not do: the state shows that the program really went off and can
  // take the next power key as a start.
  EXPECT_EQ(stateWhenOff, FW_OFF);
  EXPECT_TRUE(splash == SplashPicture());
  EXPECT_TRUE(Shows(menu, "MAIN MENU"));
}

using namespace panel;
// Seven screens for each of the two tests. WlanScan and WlanPassword begin with the same seven
// keys; WlanScan then waits only 2 steps so that power strikes during the scan, while WlanPassword
// presses ENTER once more and settles for the full 15. The names become part of the test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Screens, PowerInAnyScreen,
    ::testing::Values(
        OpenScreen{"HelpPage", {F5, ENTER}},
        OpenScreen{"WaveformsThreeDeep", {F5, UP, UP, ENTER}},
        OpenScreen{"AboutScreen", {UP, UP, ENTER}},
        OpenScreen{"GeneralSettings", {UP, ENTER}},
        OpenScreen{"DataTransfer", {UP, UP, UP, UP, UP, ENTER}},
        OpenScreen{"WlanScan", {UP, UP, UP, UP, ENTER, DOWN, ENTER}, 2, "SCANNING NETWORKS"},
        OpenScreen{"WlanPassword", {UP, UP, UP, UP, ENTER, DOWN, ENTER, ENTER}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, FactoryDefaultsRestartWithoutThePowerKey) {
  std::vector<ScreenText> menu;
  std::int32_t stateAfter = -1;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS)
      .Then([] {
        // Gives the defaults something to undo: the language must be English at the end.
        SetParam(PARAM_LANGUAGE, LANGUAGE_ITALIAN);
        LoadFactoryDefaults();
      })
      .Idle(LOAD_DEFAULTS_STEPS + POWER_OFF_STEPS + START_UP_STEPS).Look(menu)
      .Then([&] { stateAfter = FirmwareState; });
  HeadlessRunProgram(steps);
  // No second power key was sent in the 23 idle steps, so the instrument has gone through its
  // restart by itself.
  EXPECT_EQ(stateAfter, FW_RUNNING);
  EXPECT_TRUE(Shows(menu, "MAIN MENU"));
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), static_cast<std::uint32_t>(LANGUAGE_ENGLISH));
}

}  // namespace
