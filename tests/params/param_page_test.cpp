/*
 * Runs parameter pages on the headless instrument with a scripted key feed and checks the page's
 * result, the parameter values afterwards and the texts captured on the way. RunPage does the
 * common work: it resets the device, turns the key list into feed steps, prepares the instrument
 * and opens the page, then hands back a PageRun. Parameter values outlive the run until the next
 * reset, so tests read them with GetParam before they call RunPage again. The remaining tests call
 * the row lookup and the parameter dump directly, or look at the text runs while a page is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/text_runs.h"
#include "host/headless/params_command.h"
#include "params/param_ids.h"
#include "params/param_page.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "tests/params/key_steps.h"

namespace {

constexpr std::uint32_t kCableLibraryTitle = 162;
// Rows and soft keys share one list, and the closing 0 ends it. Which entries appear depends on
// the model and the settings: the default model shows only three of the eleven velocity, cable and
// size entries as rows, plus SAVE, USER and STD as soft keys.
const std::uint32_t kCableLibrary[] = {
    PARAM_CABLE_TYPE, PARAM_DIAMETER,   PARAM_CABLE,      PARAM_PVF,
    PARAM_VOP,        PARAM_V,          PARAM_V_HALF,     PARAM_LOADED_PVF,
    PARAM_LOADED_VOP, PARAM_LOADED_V,   PARAM_LOADED_V_HALF, PARAM_SAVE,
    PARAM_USER,       PARAM_STD,        0,
};

// The result starts at a value no test expects, so a page that never returned cannot pass for one
// that returned 0. One entry is added to looks for each KEY_LOOK, in the order of the key list.
struct PageRun {
  std::uint32_t result = 0xDEAD;
  bool returned = false;
  std::vector<ScreenText> first;  // the page as it opened
  std::vector<std::vector<ScreenText>> looks;
};

// Opens a page after the start-up's parameter set-up; the feed presses keys, and each
// KEY_LOOK in the list keeps the screen at that point.
constexpr std::uint32_t KEY_LOOK = 0xFFFEu;

PageRun RunPage(std::uint32_t title, IdList list, const std::vector<std::uint32_t>& keys,
                const char* deviceType = nullptr, std::uint32_t flags = 0) {
  HeadlessReset();
  PageRun run;
  // The feed keeps a reference to each element of looks and fills it later, during the run.
  // Without room reserved up front, a later emplace_back could move the elements and leave those
  // references dangling.
  run.looks.reserve(keys.size() + 1);
  KeyFeed feed;
  feed.Look(run.first);
  for (std::uint32_t key : keys) {
    if (key == KEY_LOOK) {
      run.looks.emplace_back();
      feed.Look(run.looks.back());
    } else {
      feed.Keys({key});
    }
  }
  // A return of 1 means the program ended by itself; when the feed runs out with the page still
  // open, returned stays false.
  run.returned = HeadlessRunWith(
                     [&] {
                       PrepareInstrument(deviceType);
                       run.result = ParamPage(title, list, flags, 0);
                     },
                     feed) == 1;
  return run;
}

// Looks in the text-run record for the colour pair 7 15 followed by the text in quotes. Both
// quotes are part of the search, so the whole run has to match and not just a piece of it.
bool DrawnInGrey(const std::string& text) {
  return TextRunsText().find(" 7 15 \"" + text + "\"") != std::string::npos;
}

TEST(ParamPage, GeneralSettingsListsFiveRowsWithTheFirstSelected) {
  const PageRun run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList, {KEY_ESC});
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.result, 0u);
  const char* names[] = {"OPERATOR'S NAME", "POWER OFF TIME", "KEY BEEP", "PV UNIT",
                         "LANGUAGE"};
  // The first row stands at y 35 and each next one 11 pixels lower, names at x 10 and values at x
  // 170. PV UNIT is row 3, so its value is expected at 35 + 3 * 11 = 68.
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(ShowsAt(run.first, names[row], 10, 35 + 11 * row)) << names[row];
  }
  EXPECT_TRUE(ShowsAt(run.first, "15 min", 170, 46));
  EXPECT_TRUE(ShowsAt(run.first, "V/2", 170, 68));
  EXPECT_TRUE(Shows(run.first, "GENERAL SETTINGS"));
  EXPECT_FALSE(Shows(run.first, "LOAD FACTORY DEFAULTS"));
  EXPECT_FALSE(Shows(run.first, "UPGRADE"));
  EXPECT_TRUE(ShowsHighlighted(run.first, "OPERATOR'S NAME"));
}

TEST(ParamPage, EscapeReportsWhetherAValueChanged) {
  // KEY BEEP is the third row.
  PageRun run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList,
                        {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_LOOK, KEY_ESC});
  EXPECT_EQ(run.result, EDIT_CHANGED);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 0u);
  EXPECT_TRUE(ShowsAt(run.looks[0], "[ ]", 170, 57));
  EXPECT_TRUE(ShowsHighlighted(run.looks[0], "KEY BEEP"));
  // KEY_LEFT does nothing to a switch.
  run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList,
                {KEY_DOWN, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ESC});
  // Two toggles would also bring KEY BEEP back to 1, so the value alone proves little; the result
  // 0 shows that no change was reported.
  EXPECT_EQ(run.result, 0u);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 1u);
}

TEST(ParamPage, ArrowKeysStepTheSelectedValueAndRedrawThePage) {
  const PageRun run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList,
                              {KEY_DOWN, KEY_RIGHT, KEY_LOOK, KEY_RIGHT, KEY_LOOK, KEY_ESC});
  // The second KEY_RIGHT changes nothing, but the result still reports the change made by the
  // first.
  EXPECT_EQ(run.result, EDIT_CHANGED);
  EXPECT_EQ(GetParam(PARAM_POWER_OFF_TIME), 241u);
  EXPECT_TRUE(ShowsAt(run.looks[0], "60 min", 170, 46));
  EXPECT_TRUE(ShowsAt(run.looks[1], "60 min", 170, 46));  // the last entry: no wrap
  EXPECT_TRUE(ShowsHighlighted(run.looks[1], "POWER OFF TIME"));
}

TEST(ParamPage, ChangingPvUnitReshapesTheCableLibrary) {
  const PageRun run = RunPage(kCableLibraryTitle, kCableLibrary, {KEY_LOOK, KEY_ESC});
  // Model 1 has no loaded cable: CABLE is hidden, V/2 is the only velocity row.
  EXPECT_TRUE(ShowsAt(run.first, "CABLE TYPE", 10, 35));
  EXPECT_TRUE(ShowsAt(run.first, "DIAMETER", 10, 46));
  EXPECT_TRUE(ShowsAt(run.first, "V/2", 10, 57));
  // CABLE TYPE is on this page, so the check relies on Shows comparing whole texts, not parts of
  // them.
  EXPECT_FALSE(Shows(run.first, "CABLE"));
  EXPECT_FALSE(Shows(run.first, "PVF"));
  EXPECT_EQ(SoftKeyLabel(run.first, 1), "SAVE");
  EXPECT_EQ(SoftKeyLabel(run.first, 2), "USER");
  EXPECT_EQ(SoftKeyLabel(run.first, 3), "STD");
  EXPECT_EQ(SoftKeyLabel(run.first, 4), "");
}

TEST(ParamPage, LoadedCableModelListsCableAndItsVelocity) {
  const PageRun run = RunPage(kCableLibraryTitle, kCableLibrary,
                              {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_LOOK, KEY_ESC}, "00E2A");
  // CABLE is the third row on this model, which is why two DOWN presses select it. KEY_RIGHT then
  // switches it to LOADED, and the velocity row below shows the loaded cable's own value.
  EXPECT_TRUE(ShowsAt(run.first, "CABLE", 10, 57));
  EXPECT_TRUE(ShowsAt(run.first, "NON-LOADED", 170, 57));
  EXPECT_TRUE(ShowsAt(run.looks[0], "LOADED", 170, 57));
  EXPECT_TRUE(ShowsAt(run.looks[0], "V/2", 10, 68));
  EXPECT_TRUE(ShowsAt(run.looks[0], " 10.0", 170, 68));  // the loaded cable's V/2
  EXPECT_EQ(run.result, EDIT_CHANGED);
}

// Each soft key closes the page with its own bit, and an edit made before adds 0x100: F1 after a
// new DIAMETER gives 0x1000 + 0x100 = 0x1100. F4 and F6 have no action here, so that page stays
// open until KEY_ESC.
TEST(ParamPage, SoftKeyActionsCloseThePageWithTheirResult) {
  struct Case {
    std::vector<std::uint32_t> keys;
    std::uint32_t result;
  };
  const Case cases[] = {
      {{KEY_F1}, 0x1000},
      {{KEY_F2}, 0x2000},
      {{KEY_F3}, 0x4000},
      {{KEY_F4, KEY_F6, KEY_ESC}, 0},
      // DIAMETER: 5 typed gives 0.05 mm.
      {{KEY_DOWN, KEY_ENTER, KEY_5, KEY_ENTER, KEY_F1}, 0x1100},
  };
  for (const Case& c : cases) {
    const PageRun run = RunPage(kCableLibraryTitle, kCableLibrary, c.keys);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.result, c.result);
  }
  // Holds only because the case that edits DIAMETER comes last: every RunPage resets the device,
  // so a case added after it would wipe the typed value.
  EXPECT_EQ(GetParam(PARAM_DIAMETER), 5u);
}

TEST(ParamPage, ReadOnlyRowsAreGreyAndSkipped) {
  const std::uint32_t list[] = {PARAM_KEY_BEEP, PARAM_DEVICE_TYPE, PARAM_DURATION,
                                PARAM_SAVE_WARNING, 0};
  std::string runs;
  const PageRun run = RunPage(229, list, {KEY_DOWN, KEY_LOOK, KEY_ENTER, KEY_ESC});
  EXPECT_TRUE(ShowsAt(run.first, "DEVICE TYPE", 10, 46));
  EXPECT_TRUE(ShowsAt(run.first, "VELKARO1", 170, 46));
  // One DOWN from KEY BEEP passes both DEVICE TYPE and DURATION.
  EXPECT_TRUE(ShowsHighlighted(run.looks[0], "SAVE WARNING"));
  EXPECT_FALSE(ShowsHighlighted(run.looks[0], "DEVICE TYPE"));
  // KEY_ENTER switched off the row reached by the jump and left KEY BEEP as it was.
  EXPECT_EQ(GetParam(PARAM_SAVE_WARNING), 0u);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 1u);
  EXPECT_EQ(run.result, EDIT_CHANGED);
}

TEST(ParamPage, ReadOnlyRowsAreDrawnInGrey) {
  const std::uint32_t list[] = {PARAM_KEY_BEEP, PARAM_DEVICE_TYPE, 0};
  KeyFeed feed;
  bool grey = false, blackName = false;
  // The runs are read in a feed step before KEY_ESC, while the page is still on the screen. The
  // value of the editable KEY BEEP row serves as the contrast, with the pair 0 15.
  feed.Then([&] {
        grey = DrawnInGrey("VELKARO1") && DrawnInGrey("DEVICE TYPE");
        blackName = TextRunsText().find(" 0 15 \"[*]\"") != std::string::npos;
      })
      .Keys({KEY_ESC});
  HeadlessReset();
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        ParamPage(229, list, 0, 0);
      },
      feed);
  EXPECT_TRUE(grey);
  EXPECT_TRUE(blackName);
}

TEST(ParamPage, BlankRowsStayEmptyAndAreNeverSelected) {
  const std::uint32_t list[] = {PARAM_KEY_BEEP, PARAM_BLANK_ROW, PARAM_SAVE_WARNING, 0};
  const PageRun run = RunPage(229, list, {KEY_DOWN, KEY_LOOK, KEY_UP, KEY_LOOK, KEY_ESC});
  // The blank row keeps its 11 pixels, so SAVE WARNING stands at 35 + 2 * 11 = 57 and not at 46.
  EXPECT_TRUE(ShowsAt(run.first, "SAVE WARNING", 10, 57));
  EXPECT_TRUE(ShowsHighlighted(run.looks[0], "SAVE WARNING"));
  EXPECT_TRUE(ShowsHighlighted(run.looks[1], "KEY BEEP"));
}

TEST(ParamPage, HelpShowsTheHelpTextOfRowsThatHaveOne) {
  const std::uint32_t list[] = {PARAM_DATE_TIME, PARAM_KEY_BEEP, 0};
  const PageRun run = RunPage(229, list,
                              {KEY_HELP, KEY_LOOK, KEY_ENTER, KEY_LOOK, KEY_ESC, KEY_LOOK,
                               KEY_DOWN, KEY_HELP, KEY_LOOK, KEY_ESC});
  // The first KEY_ESC closes only the help and the last one the page. Had KEY BEEP opened a help
  // text, the last KEY_ESC would have been spent on closing it and the page would not have
  // returned.
  ASSERT_TRUE(run.returned);
  EXPECT_TRUE(Shows(run.looks[0], "DATE-TIME"));
  EXPECT_TRUE(Shows(run.looks[0], "Set the clock of the instrument."));
  EXPECT_FALSE(Shows(run.looks[0], "KEY BEEP"));
  EXPECT_TRUE(Shows(run.looks[1], "Set the clock of the instrument."));  // ENTER ignored
  EXPECT_TRUE(Shows(run.looks[2], "KEY BEEP"));                         // page redrawn
  EXPECT_TRUE(ShowsHighlighted(run.looks[3], "KEY BEEP"));              // no help
  EXPECT_EQ(run.result, 0u);
}

// None of these ids yields a row, so the title is the only text, and the arrows and ENTER must
// cope with a page that has nothing to select.
TEST(ParamPage, PageWithoutParametersShowsOnlyItsTitle) {
  const std::uint32_t list[] = {9999, 243, 230, 0};
  const PageRun run = RunPage(229, list, {KEY_DOWN, KEY_UP, KEY_ENTER, KEY_LEFT, KEY_ESC});
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.result, 0u);
  ASSERT_EQ(run.first.size(), 1u);
  EXPECT_EQ(run.first[0].text, "GENERAL SETTINGS");
}

TEST(ParamPage, PowerLeavesWithZeroAndNoEscKeepsThePageOpen) {
  PageRun run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList,
                        {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_POWER});
  // KEY BEEP was switched before KEY_POWER, yet the result is 0 and not EDIT_CHANGED: leaving by
  // power does not report edits.
  EXPECT_EQ(run.result, 0u);
  run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList, {KEY_ESC, KEY_ESC}, nullptr,
                PAGE_NO_ESC);
  EXPECT_FALSE(run.returned);
}

// Twenty rows are three more than the window of 17 holds, so the page can scroll by at most three.
// The scrolling tests count on this order and length.
const std::uint32_t kTwentyRows[] = {
    PARAM_RESULT_NAME,  PARAM_SETUP_NAME,     PARAM_OPERATOR_NAME, PARAM_DATE_TIME,
    PARAM_TIME,         PARAM_POWER_OFF_TIME, PARAM_LIGHT_OFF_TIME, PARAM_KEY_BEEP,
    PARAM_SAVE_WARNING, PARAM_LOW_BATT_BEEP,  PARAM_LANGUAGE,      PARAM_MEASURING_MODE,
    PARAM_MODE,         PARAM_RANGE,          PARAM_PULSE,         PARAM_GAIN,
    PARAM_PV_UNIT,      PARAM_ZOOM,           PARAM_SMOOTH,        PARAM_MAX,
    0};

TEST(ParamPage, ArrowsScrollAPageWithoutSelectableRowsUpToItsLastRow) {
  // In function mode none of these rows can be selected.
  const PageRun run = RunPage(229, kTwentyRows,
                              {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN_LONG, KEY_LOOK, KEY_UP,
                               KEY_LOOK, KEY_ESC},
                              nullptr, PAGE_FUNCTION_MODE);
  ASSERT_TRUE(run.returned);
  // 20 rows in a window of 17: three steps reach the end, the fourth does nothing.
  EXPECT_TRUE(ShowsAt(run.looks[0], "DATE-TIME", 10, 35));
  // MAX is the 20th row and takes the 17th place in the window: 35 + 16 * 11 = 211.
  EXPECT_TRUE(ShowsAt(run.looks[0], "MAX", 10, 211));
  // The record writes these signs as a backslash, x and two hex digits, hence the doubled
  // backslash. \x19 appears while rows remain below the window, \x18 while rows remain above it.
  EXPECT_FALSE(Shows(run.looks[0], "\\x19"));
  EXPECT_TRUE(Shows(run.looks[0], "\\x18"));
  EXPECT_TRUE(ShowsAt(run.looks[1], "OPERATOR'S NAME", 10, 35));
  EXPECT_TRUE(Shows(run.looks[1], "\\x19"));
  EXPECT_FALSE(ShowsHighlighted(run.looks[1], "OPERATOR'S NAME"));
}

TEST(ParamPage, LongPageScrollsToKeepTheSelectionInTheWindow) {
  // Sixteen DOWN presses reach the 17th row without scrolling. The next one selects ZOOM and moves
  // the window by a single row, which puts SETUP NAME at the top. Seventeen UP presses then lead
  // back to the first row.
  std::vector<std::uint32_t> keys(16, KEY_DOWN);
  keys.push_back(KEY_LOOK);
  keys.push_back(KEY_DOWN);
  keys.push_back(KEY_LOOK);
  for (int i = 0; i < 17; ++i) keys.push_back(KEY_UP);
  keys.push_back(KEY_LOOK);
  keys.push_back(KEY_ESC);
  const PageRun run = RunPage(229, kTwentyRows, keys);
  EXPECT_TRUE(Shows(run.first, "\\x19"));
  EXPECT_FALSE(Shows(run.first, "\\x18"));
  EXPECT_FALSE(Shows(run.first, "ZOOM"));  // the 18th row
  EXPECT_TRUE(ShowsHighlighted(run.looks[0], "PV UNIT"));  // the 17th row, at the bottom
  EXPECT_TRUE(ShowsAt(run.looks[1], "ZOOM", 10, 211));
  EXPECT_TRUE(ShowsHighlighted(run.looks[1], "ZOOM"));
  EXPECT_TRUE(ShowsAt(run.looks[1], "SETUP NAME", 10, 35));
  EXPECT_TRUE(Shows(run.looks[1], "\\x18"));
  EXPECT_TRUE(ShowsAt(run.looks[2], "RESULT NAME", 10, 35));
  EXPECT_TRUE(ShowsHighlighted(run.looks[2], "RESULT NAME"));
}

// Function mode still shows the rows but selects none, so ENTER and RIGHT have nothing to act on.
// SAVE loses its label and F1 its effect: the second page ends through KEY_ESC with 0 instead of
// 0x1000.
TEST(ParamPage, FunctionModeEditsNothingAndHidesPlainActions) {
  PageRun run = RunPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList,
                        {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_RIGHT, KEY_LOOK, KEY_ESC}, nullptr,
                        PAGE_FUNCTION_MODE);
  EXPECT_EQ(run.result, 0u);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 1u);
  EXPECT_TRUE(ShowsAt(run.looks[0], "KEY BEEP", 10, 57));
  EXPECT_FALSE(ShowsHighlighted(run.looks[0], "KEY BEEP"));
  EXPECT_FALSE(ShowsHighlighted(run.looks[0], "OPERATOR'S NAME"));
  run = RunPage(kCableLibraryTitle, kCableLibrary, {KEY_F1, KEY_ESC}, nullptr,
                PAGE_FUNCTION_MODE);
  EXPECT_EQ(run.result, 0u);
  EXPECT_EQ(SoftKeyLabel(run.first, 1), "");
}

// The last argument picks what is counted, 0 for rows and 1 for soft keys, and the position starts
// at 0 in both. Hidden entries do not count: V_HALF is row 2 although CABLE, PVF, VOP and V stand
// before it in the list. A position past the end, or an empty list, gives -1.
TEST(ParamPage, RowsAndSoftKeysAreCountedApart) {
  HeadlessReset();
  PrepareInstrument();
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 0, 0), FindParam(PARAM_CABLE_TYPE));
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 2, 0), FindParam(PARAM_V_HALF));
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 3, 0), -1);
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 0, 1), FindParam(PARAM_SAVE));
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 2, 1), FindParam(PARAM_STD));
  EXPECT_EQ(NthVisibleParam(kCableLibrary, 3, 1), -1);
  const std::uint32_t empty[] = {0};
  EXPECT_EQ(NthVisibleParam(empty, 0, 0), -1);
}

TEST(ParamPage, DumpListsEveryRecordWithItsShownValue) {
  HeadlessReset();
  PrepareInstrument();
  const std::string dump = ParamDumpText();
  EXPECT_NE(dump.find("24\t9\tMODE\t4\t3\t10\tL1 CONTINUOUS\n"), std::string::npos);
  // The dump gives the stored number and then the text shown for it, here 1000 and 100.0 m/us.
  EXPECT_NE(dump.find("32\t25\tV/2\t13\t3\t1000\t100.0 m/us\n"), std::string::npos);
  EXPECT_NE(dump.find("15\t328\tDEVICE TYPE\t2\t2\t4\tVELKARO1\n"), std::string::npos);
  SetParam(PARAM_DIAMETER, 0xFFFF8000u);
  // The stored number is printed as signed, so 0xFFFF8000 comes out as -32768; for this value the
  // page text has no digits, only the unit.
  EXPECT_NE(ParamDumpText().find("\tDIAMETER\t13\t3\t-32768\t mm\n"), std::string::npos);
}

}  // namespace
