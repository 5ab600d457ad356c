#include <gtest/gtest.h>

#include <vector>

#include "gfx/string_ids.h"
#include "menus/data_transfer.h"
#include "menus/menu.h"
#include "tests/menus/screen_steps.h"

namespace {

// Handlers that note which id chose them.
std::vector<int> calls;

int NoteCall(int id) {
  calls.push_back(id);
  return 0;
}

int NoteCallAndClose(int id) {
  calls.push_back(id);
  return 1;
}

// The export-format labels RES and PDF are shown only while ExportKeysShown is set, so a
// test table can hide items at will.
constexpr int HIDDEN_A = STR_RES;
constexpr int HIDDEN_B = STR_PDF;

// Hidden items at both ends of the list: moving past either end must wrap onto the
// visible items on the other side.
const MenuItem HIDDEN_ENDS_ITEMS[] = {
    {40, 30, HIDDEN_A, nullptr, NoteCall, 0, 0},
    {40, -1, STR_SHORT, nullptr, NoteCall, 0, 0},
    {40, -1, STR_OPEN, nullptr, NoteCall, 0, 0},
    {40, -1, STR_MISMATCH, nullptr, NoteCall, 0, 0},
    {40, -1, HIDDEN_B, nullptr, NoteCall, 0, 0},
    {0, 0, 0, nullptr, nullptr, 0, 0},
};
const MenuScreen HIDDEN_ENDS_MENU = {
    STR_TYPICAL_WAVEFORMS, 0, {{STR_HELP, NoteCallAndClose}, {0, nullptr}, {0, nullptr},
                               {0, nullptr}, {HIDDEN_A, NoteCall}, {0, nullptr}},
    HIDDEN_ENDS_ITEMS,
};

// A line that hides itself when chosen (it is shown only while ExportKeysShown is set).
int HideChosenLine(int id) {
  calls.push_back(id);
  ExportKeysShown = false;
  return 0;
}

const MenuItem SELF_HIDING_ITEMS[] = {
    {40, 30, STR_SHORT, nullptr, NoteCall, 0, 0},
    {40, -1, HIDDEN_A, nullptr, HideChosenLine, 0, 0},
    {40, -1, STR_OPEN, nullptr, NoteCall, 0, 0},
    {0, 0, 0, nullptr, nullptr, 0, 0},
};
const MenuScreen SELF_HIDING_MENU = {
    STR_TYPICAL_WAVEFORMS, 0, {{0, nullptr}, {0, nullptr}, {0, nullptr},
                               {0, nullptr}, {0, nullptr}, {0, nullptr}},
    SELF_HIDING_ITEMS,
};

// The second item carries a help text of its own.
const MenuItem HELP_TEXT_ITEMS[] = {
    {40, 30, STR_SHORT, nullptr, NoteCall, 0, 0},
    {40, -1, STR_OPEN, nullptr, NoteCall, STR_HELP_MENU, STR_RESULT_CANNOT_BE_SAVED},
    {0, 0, 0, nullptr, nullptr, 0, 0},
};
const MenuScreen HELP_TEXT_MENU = {
    STR_TYPICAL_WAVEFORMS, 0, {{0, nullptr}, {0, nullptr}, {0, nullptr},
                               {0, nullptr}, {0, nullptr}, {0, nullptr}},
    HELP_TEXT_ITEMS,
};

class MenuEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    calls.clear();
  }

  // Runs the menu at depth 0 (as the main menu runs) while the steps press keys.
  int Run(const MenuScreen& menu, ScreenSteps& steps, bool exportKeysShown = false) {
    int result = -1;
    HeadlessRunWith(
        [&] {
          PrepareInstrument();
          ExportKeysShown = exportKeysShown;
          result = RunMenu(menu, 0);
        },
        steps);
    return result;
  }
};

TEST_F(MenuEngine, ArrowsWrapAroundOverHiddenItemsInBothDirections) {
  ScreenSteps steps;
  steps.Press({panel::UP, panel::ENTER})                 // from SHORT up: past both hidden ends
      .Press({panel::DOWN, panel::ENTER})                // from MISMATCH down: back to SHORT
      .Press({panel::DOWN, panel::DOWN, panel::ENTER})   // OPEN, MISMATCH
      .Press(panel::POWER);
  EXPECT_EQ(Run(HIDDEN_ENDS_MENU, steps), MENU_CLOSED);
  EXPECT_EQ(calls, (std::vector<int>{STR_MISMATCH, STR_SHORT, STR_MISMATCH}));
}

TEST_F(MenuEngine, StartsOnFirstVisibleItemAndHidesHiddenItemsAndLabels) {
  std::vector<ScreenText> screen;
  ScreenSteps steps;
  steps.Look(screen).Press(panel::ENTER).Press(panel::F5).Press(panel::POWER);
  Run(HIDDEN_ENDS_MENU, steps);
  EXPECT_EQ(calls, std::vector<int>{STR_SHORT});  // F5's label is hidden: no call
  EXPECT_TRUE(ShowsHighlighted(screen, "SHORT"));
  EXPECT_FALSE(Shows(screen, "RES"));
  EXPECT_FALSE(Shows(screen, "PDF"));
  EXPECT_TRUE(ShowsAt(screen, "SHORT", 40, 30 + 12));  // a hidden item still sets the top
  EXPECT_EQ(SoftKeyLabel(screen, 1), "HELP");
  EXPECT_EQ(SoftKeyLabel(screen, 5), "");
}

TEST_F(MenuEngine, EscapeIsIgnoredInTheMainMenu) {
  std::vector<ScreenText> screen;
  ScreenSteps steps;
  steps.Press({panel::DOWN, panel::ESC}).Look(screen).Press(panel::ENTER).Press(panel::POWER);
  EXPECT_EQ(Run(HIDDEN_ENDS_MENU, steps), MENU_CLOSED);
  EXPECT_EQ(calls, std::vector<int>{STR_OPEN});  // the highlight stayed where it was
  EXPECT_TRUE(ShowsHighlighted(screen, "OPEN"));
}

TEST_F(MenuEngine, HandlerResultZeroRedrawsWithTheSameItemHighlighted) {
  std::vector<ScreenText> screen;
  ScreenSteps steps;
  steps.Press({panel::DOWN, panel::DOWN, panel::ENTER}).Look(screen).Press(panel::POWER);
  Run(HIDDEN_ENDS_MENU, steps);
  EXPECT_TRUE(Shows(screen, "TYPICAL WAVEFORMS"));
  EXPECT_TRUE(ShowsHighlighted(screen, "MISMATCH"));
  EXPECT_FALSE(ShowsHighlighted(screen, "SHORT"));
}

TEST_F(MenuEngine, HighlightMovesOnWhenAHandlerHidesTheHighlightedItem) {
  std::vector<ScreenText> shown, afterHiding;
  ScreenSteps steps;
  steps.Press(panel::DOWN).Look(shown).Press(panel::ENTER).Look(afterHiding)
      .Press(panel::ENTER).Press(panel::POWER);
  Run(SELF_HIDING_MENU, steps, true);
  EXPECT_TRUE(ShowsHighlighted(shown, "RES"));
  EXPECT_FALSE(Shows(afterHiding, "RES"));
  EXPECT_TRUE(ShowsHighlighted(afterHiding, "OPEN"));
  EXPECT_FALSE(ShowsHighlighted(afterHiding, "SHORT"));
  EXPECT_EQ(calls, (std::vector<int>{HIDDEN_A, STR_OPEN}));
}

TEST_F(MenuEngine, HelpKeyShowsTheItemsHelpTextUntilEscapeOrOnlyRedraws) {
  std::vector<ScreenText> withoutText, helpText, afterEnter, back;
  ScreenSteps steps;
  steps.Press(panel::HELP).Look(withoutText)
      .Press({panel::DOWN, panel::HELP}).Look(helpText)
      .Press(panel::ENTER).Look(afterEnter)
      .Press(panel::ESC).Look(back)
      .Press(panel::ENTER).Press(panel::POWER);
  Run(HELP_TEXT_MENU, steps);
  EXPECT_TRUE(ShowsHighlighted(withoutText, "SHORT"));
  EXPECT_TRUE(Shows(helpText, "HELP MENU"));
  EXPECT_TRUE(Shows(helpText, "The test result cannot be saved."));
  EXPECT_FALSE(Shows(helpText, "SHORT"));
  EXPECT_TRUE(Shows(afterEnter, "The test result cannot be saved."));
  EXPECT_TRUE(ShowsHighlighted(back, "OPEN"));
  EXPECT_EQ(calls, std::vector<int>{STR_OPEN});  // ENTER in the help text chose nothing
}

TEST_F(MenuEngine, NonZeroHandlerResultClosesOnlyNestedMenus) {
  // In the main menu (depth 0) a closing handler only redraws; nested, it closes the menu.
  ScreenSteps steps;
  steps.Press({panel::F1, panel::F1}).Press(panel::POWER);
  EXPECT_EQ(Run(HIDDEN_ENDS_MENU, steps), MENU_CLOSED);
  EXPECT_EQ(calls, (std::vector<int>{STR_HELP, STR_HELP}));
}

struct TopCase {
  const char* name;
  MenuItem items[4];
  int index;
  int top;
};

class MenuItemTopCases : public ::testing::TestWithParam<TopCase> {};

TEST_P(MenuItemTopCases, RunningTopCountsOnlyShownLines) {
  HeadlessReset();
  ExportKeysShown = false;
  const TopCase& c = GetParam();
  const MenuScreen menu = {0, 0, {}, c.items};
  EXPECT_EQ(MenuItemTop(menu, c.index), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuItemTopCases,
    ::testing::Values(
        TopCase{"RelativeLinesAddTwelve",
                {{9, 50, STR_SHORT}, {9, -1, STR_OPEN}, {9, -3, STR_JOINTS}, {}}, 2, 50 + 12 + 34},
        TopCase{"HiddenRelativeItemAddsNothing",
                {{9, 50, STR_SHORT}, {9, -1, HIDDEN_A}, {9, -1, STR_OPEN}, {}}, 2, 62},
        TopCase{"HiddenAbsoluteItemStillSetsTheTop",
                {{9, 50, STR_SHORT}, {9, 80, HIDDEN_A}, {9, -1, STR_OPEN}, {}}, 2, 92},
        TopCase{"HiddenItemItselfReportsTheRunningTop",
                {{9, 50, STR_SHORT}, {9, -1, HIDDEN_A}, {}, {}}, 1, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuItemCount, CountsItemsBeforeTheEndAndAtLeastOne) {
  const MenuItem three[] = {{9, 50, STR_SHORT}, {9, -1, STR_OPEN}, {9, -1, STR_JOINTS}, {}};
  const MenuItem endFirst[] = {{}, {}};
  const MenuItem zeroX[] = {{9, 50, STR_SHORT}, {0, -1, STR_OPEN}, {9, -1, STR_JOINTS}, {}};
  EXPECT_EQ(MenuItemCount(MenuScreen{0, 0, {}, three}), 3);
  EXPECT_EQ(MenuItemCount(MenuScreen{0, 0, {}, endFirst}), 1);
  EXPECT_EQ(MenuItemCount(MenuScreen{0, 0, {}, zeroX}), 1);
}

}  // namespace
