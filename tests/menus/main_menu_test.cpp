/*
 * Drives the main menu from outside, as a user would, for several device type codes, and checks
 * which lines, soft keys and sub-menus appear and what the keys change. Each test queues keys,
 * looks and parameter reads in a ScreenSteps, and Run prepares the instrument and plays them.
 * Lists are expected to end with POWER pressed in the main menu, since that is what makes
 * RunMainMenu return; a POWER pressed in a sub-menu only leads back to the main menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/menu.h"
#include "params/param_ids.h"
#include "tests/menus/screen_steps.h"

namespace {

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Runs the main menu of the device type; true when it returned (power in the main menu).
  static bool Run(const char* deviceType, ScreenSteps& steps) {
    // Set only once RunMainMenu has come back, so it stays false if the steps run out while the
    // menu is still waiting for a key.
    bool returned = false;
    HeadlessRunWith(
        [&] {
          PrepareInstrument(deviceType);
          RunMainMenu();
          returned = true;
        },
        steps);
    return returned;
  }
};

struct VariantCase {
  const char* name;
  const char* deviceType;
  std::vector<ScreenText> shown;  // texts with their positions
  std::vector<std::string> absent;
  std::string f1Label;
};

// MainMenu supplies the reset and Run, the interface supplies the case. Inside this class
// GetParam() means the test's case and hides the free GetParam(id) that reads an instrument
// parameter.
class MainMenuVariants : public MainMenu, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(MainMenuVariants, EachModelShowsItsOwnMainMenu) {
  const VariantCase& c = GetParam();
  std::vector<ScreenText> screen;
  ScreenSteps steps;
  steps.Look(screen).Press(panel::POWER);
  // Stops here when the menu never returned, as the checks below would then say little.
  ASSERT_TRUE(Run(c.deviceType, steps));
  EXPECT_TRUE(Shows(screen, "MAIN MENU"));
  for (const ScreenText& text : c.shown) {
    EXPECT_TRUE(ShowsAt(screen, text.text, text.x, text.y))
        << text.text << " at " << text.x << "," << text.y;
  }
  // Shows compares whole texts, so "CONTINUOUS" can be absent while "L1 CONTINUOUS" is on the
  // screen.
  for (const std::string& text : c.absent) EXPECT_FALSE(Shows(screen, text)) << text;
  EXPECT_EQ(SoftKeyLabel(screen, 1), c.f1Label);
  EXPECT_EQ(SoftKeyLabel(screen, 4), "MEMORY");
  EXPECT_EQ(SoftKeyLabel(screen, 5), "HELP");
  EXPECT_EQ(SoftKeyLabel(screen, 6), "IMPED");
}

// The same line may sit at another height on another model: USB STICK is at y 164 on the two-pair
// and single-pair models but at 144 on the coaxial one.
INSTANTIATE_TEST_SUITE_P(
    Models, MainMenuVariants,
    ::testing::Values(
        VariantCase{"DefaultTwoPair", nullptr,
                    {{125, 26, "L1 CONTINUOUS"}, {125, 74, "L2 SINGLE"}, {125, 88, "L1 & L2"},
                     {125, 124, "XTALK AUTO"}, {125, 138, "L1 & MEMORY"},
                     {125, 164, "USB STICK"}, {125, 212, "SETTINGS"}},
                    {"CONTINUOUS", "NON-LOADED", "LOADED"}, ""},
        VariantCase{"LoadedCableTwoPair", "00E2A",
                    {{125, 74, "L2 SINGLE"}, {125, 212, "SETTINGS"}},
                    {"CONTINUOUS"}, "CABLE"},
        VariantCase{"SinglePair", "00E3A",
                    {{125, 26, "L1 CONTINUOUS"}, {125, 62, "L1 SINGLE"}, {125, 88, "XTALK"},
                     {125, 100, "XTALK AUTO"}, {125, 126, "L1 & MEMORY"},
                     {125, 138, "L1 - MEMORY"}, {125, 164, "USB STICK"}},
                    {"L2 SINGLE", "L1 & L2", "L1 - L2"}, ""},
        VariantCase{"Coaxial", "00ECA",
                    {{125, 46, "CONTINUOUS"}, {125, 82, "SINGLE"}, {125, 106, "CABLE & MEMORY"},
                     {125, 144, "USB STICK"}, {125, 192, "SETTINGS"}},
                    {"L1 CONTINUOUS", "XTALK"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, PowerThreeLevelsDeepReturnsToMainMenuAndSecondPowerEndsIt) {
  std::vector<ScreenText> waveforms, afterFirstPower;
  ScreenSteps steps;
  // The first POWER must close both the waveforms and the help menu, with no ESC between; the
  // second one ends the main menu and lets Run return true.
  steps.Press(panel::F5)                                   // HELP MENU
      .Press({panel::UP, panel::UP, panel::ENTER})         // PC CONTROL, TYPICAL WAVEFORMS
      .Look(waveforms)
      .Press(panel::POWER)
      .Look(afterFirstPower)
      .Press(panel::POWER);
  EXPECT_TRUE(Run(nullptr, steps));
  EXPECT_TRUE(Shows(waveforms, "CAPACITANCE NETWORK"));
  EXPECT_TRUE(Shows(afterFirstPower, "MAIN MENU"));
  EXPECT_TRUE(ShowsHighlighted(afterFirstPower, "L1 CONTINUOUS"));
}

TEST_F(MainMenu, EscapeLeavesSubMenuToItsParentButNotTheMainMenu) {
  std::vector<ScreenText> help, main;
  ScreenSteps steps;
  // The first ESC leaves the waveforms for the help menu, the second leaves help for the main
  // menu, and the third must do nothing, so the look after it still finds the main menu.
  steps.Press(panel::F5).Press({panel::UP, panel::UP, panel::ENTER, panel::ESC}).Look(help)
      .Press(panel::ESC).Press(panel::ESC).Look(main).Press(panel::POWER);
  EXPECT_TRUE(Run(nullptr, steps));
  EXPECT_TRUE(Shows(help, "HELP MENU"));
  EXPECT_TRUE(ShowsHighlighted(help, "TYPICAL WAVEFORMS"));
  EXPECT_TRUE(Shows(main, "MAIN MENU"));
}

TEST_F(MainMenu, CableKeyTogglesLoadingOnlyOnLoadedCableModels) {
  struct Case {
    const char* deviceType;
    bool toggles;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"00E2A", true}, Case{"00E3A", false}}) {
    // SetUp resets only once for the whole test, while each case needs a fresh start: the null
    // case sets no override of its own, and a cable setting could carry over.
    HeadlessReset();
    std::vector<ScreenText> before, after;
    std::uint32_t cableBefore = 0, cableAfter = 0;
    ScreenSteps steps;
    // The parameter is read one step after each look, with no key between, so the value and the
    // screen describe the same state.
    steps.Look(before)
        .Then([&] { cableBefore = GetParam(PARAM_CABLE); })
        .Press(panel::F1)
        .Look(after)
        .Then([&] { cableAfter = GetParam(PARAM_CABLE); })
        .Press(panel::POWER);
    Run(c.deviceType, steps);
    const char* code = c.deviceType != nullptr ? c.deviceType : "default";
    EXPECT_EQ(cableAfter != cableBefore, c.toggles) << code;
    // The starting value is not assumed: the expected text follows from the parameter as read, so
    // the check holds whichever way the toggle goes.
    if (c.toggles) {
      const std::string shownBefore = cableBefore == CABLE_LOADED ? "LOADED" : "NON-LOADED";
      const std::string shownAfter = cableAfter == CABLE_LOADED ? "LOADED" : "NON-LOADED";
      EXPECT_TRUE(ShowsAt(before, shownBefore, 2, 213)) << code;
      EXPECT_TRUE(ShowsAt(after, shownAfter, 2, 213)) << code;
    } else {
      EXPECT_FALSE(Shows(after, "LOADED")) << code;
      EXPECT_FALSE(Shows(after, "NON-LOADED")) << code;
    }
  }
}

TEST_F(MainMenu, HelpMenuListsPairComparisonOnlyOnTwoPairModels) {
  struct Case {
    const char* deviceType;
    bool listed;
    const char* thirdItem;  // reached with two presses of the down arrow
  };
  // Where PAIR COMPARISON is not listed, two presses of DOWN land on another topic, so the
  // highlighted third item also shows that no gap is left in the list.
  for (const Case& c : {Case{nullptr, true, "PAIR COMPARISON"},
                        Case{"00E3A", false, "COMPARISON TO MEMORY"},
                        Case{"00ECA", false, "PROPAGATION VELOCITY"}}) {
    HeadlessReset();
    std::vector<ScreenText> help;
    ScreenSteps steps;
    // One POWER leaves the help menu, the other ends the main menu.
    steps.Press({panel::F5, panel::DOWN, panel::DOWN}).Look(help).Press(panel::POWER).Press(panel::POWER);
    Run(c.deviceType, steps);
    const char* code = c.deviceType != nullptr ? c.deviceType : "default";
    EXPECT_TRUE(Shows(help, "HELP MENU")) << code;
    EXPECT_EQ(Shows(help, "PAIR COMPARISON"), c.listed) << code;
    EXPECT_TRUE(ShowsHighlighted(help, c.thirdItem)) << code;
  }
}

TEST_F(MainMenu, ImpedanceChangedWithF6ShowsInTheRedrawnMenu) {
  std::vector<ScreenText> before, after;
  std::uint32_t impedBefore = 0, impedAfter = 0;
  ScreenSteps steps;
  // DOWN comes first to move the highlight off the first line, so that L1 AUTO still being
  // highlighted afterwards proves the redraw kept the place.
  steps.Press(panel::DOWN).Look(before).Then([&] { impedBefore = GetParam(PARAM_IMPED); })
      .Press({panel::F6, panel::DOWN, panel::ENTER}).Look(after)
      .Then([&] { impedAfter = GetParam(PARAM_IMPED); })
      .Press(panel::POWER);
  Run(nullptr, steps);
  // Needed before the texts are compared: with an unchanged value, the same text would be expected
  // both present and absent below.
  ASSERT_NE(impedAfter, impedBefore);
  // The parameter's value is itself a string id, so it can be passed straight to TextInLanguage.
  EXPECT_TRUE(ShowsAt(before, TextInLanguage(impedBefore, 0), 268, 213));
  EXPECT_TRUE(ShowsAt(after, TextInLanguage(impedAfter, 0), 268, 213));
  EXPECT_FALSE(Shows(after, TextInLanguage(impedBefore, 0)));
  EXPECT_TRUE(ShowsHighlighted(after, "L1 AUTO"));
}

TEST_F(MainMenu, LanguageChangedInGeneralSettingsShowsAtOnceInTheMenu) {
  std::vector<ScreenText> page, menu;
  ScreenSteps steps;
  // UP from the first line wraps round to SETTINGS at the end of the menu.
  steps.Press({panel::UP, panel::ENTER})  // SETTINGS: the GENERAL SETTINGS page
      .Look(page)
      .Press({panel::DOWN, panel::DOWN, panel::DOWN, panel::DOWN})  // LANGUAGE
      .Press({panel::RIGHT, panel::RIGHT, panel::ESC})              // RUSSIAN, GERMAN
      .Look(menu)
      .Press(panel::POWER);
  Run(nullptr, steps);
  EXPECT_TRUE(Shows(page, "GENERAL SETTINGS"));
  // Read after the run, which is enough because no later step touches the language.
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 247u);
  EXPECT_TRUE(Shows(menu, "HAUPTMEN\xC3\x9C"));  // HAUPTMENÜ in UTF-8
  // The highlight is still on the settings line, now with its text from language index 2, the one
  // that goes with the German title above.
  EXPECT_TRUE(ShowsHighlighted(menu, TextInLanguage(STR_SETTINGS, 2)));
}

}  // namespace
