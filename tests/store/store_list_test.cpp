/*
 * Drives the list of stored results and setups with queued keys and checks the captured screens,
 * the value the list returns and the parameters left in force. Most tests describe their stored
 * data in prepare, which Run calls on the prepared instrument before the list opens; the KeyFeed
 * then answers the list, and Look copies the screen at that point of the key sequence. Names and
 * the highlight are read back from the screen by position. One test instead runs the whole program
 * from power-on, to follow the operator's settings through nested screens and a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure_model/measuring_modes.h"
#include "params/param_sets.h"
#include "params/setup_store.h"
#include "store/store_list.h"
#include "tests/params/key_steps.h"
#include "tests/screen/measuring_steps.h"
#include "tests/store/result_store_steps.h"

namespace {

// Names listed on a page, top to bottom (the first column).
std::vector<std::string> ListedNames(const std::vector<ScreenText>& screen) {
  // Goes row by row, so the order is that of the screen and not of drawing. Row n, counted from 0,
  // is at y = 35 + 11n, which puts the third at 57; title and header at 9 and 20 also start at x 1
  // and are left out.
  std::vector<std::string> names;
  for (int line = 0; line < STORE_LIST_ROWS; ++line) {
    for (const ScreenText& text : screen) {
      if (text.x == 1 && text.y == 35 + 11 * line) names.push_back(text.text);
    }
  }
  return names;
}

std::string HighlightedName(const std::vector<ScreenText>& screen) {
  for (const ScreenText& text : screen) {
    if (text.x == 1 && text.y >= 35 && text.inverted) return text.text;
  }
  return "";
}

std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) names.push_back("R" + std::to_string(i));
  return names;
}

// A filter gets no index: it judges the parameters in force, so the list has to apply those of a
// result before asking.
bool IsTwoLine() { return GetParam(PARAM_MODE) == MODE_L1_AND_L2; }

// Keeps the preparation apart from the run. HeadlessReset clears the instrument but not prepare,
// so a test can reset and call Run again with the same stored results.
class StoreList : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Stores results R0.. (MODE of each from modes, cycling) before the list opens.
  void WithResults(int count, std::vector<std::uint32_t> modes = {MODE_L1_CONTINUOUS}) {
    // The arguments are copied, because the lambda runs later, inside Run. With two modes the even
    // results get the first and the odd ones the second. StoreResult overwrites the name and MODE,
    // so both are then set to values that differ from the stored ones, which shows later whose
    // parameters are in force.
    prepare = [count, modes] {
      FillTraces(1);
      for (int i = 0; i < count; ++i) {
        StoreResult(("R" + std::to_string(i)).c_str(), modes[static_cast<std::size_t>(i) % modes.size()]);
      }
      SetText(PARAM_RESULT_NAME, "MINE");
      SetParam(PARAM_MODE, MODE_L1_SINGLE);
    };
  }

  int Run(KeyFeed& feed, int kind = LIST_RESULTS, int mode = LIST_BROWSE,
          StoreListFilter filter = nullptr) {
    int result = -1;
    HeadlessRunWith(
        [&] {
          PrepareInstrument();
          InitSetupStore();
          if (prepare) prepare();
          RebuildParamTable(0);
          result = RunStoreList(kind, mode, filter, nullptr);
        },
        feed);
    return result;
  }

  std::function<void()> prepare;
  std::vector<ScreenText> page, other;
};

TEST_F(StoreList, SeventeenResultsFillOnePageWithoutPaging) {
  WithResults(17);
  KeyFeed feed;
  feed.Look(page).Keys({KEY_ESC});
  EXPECT_EQ(Run(feed), 0);
  EXPECT_TRUE(ShowsAt(page, "STORED RESULTS", 1, 9));
  EXPECT_TRUE(ShowsAt(page, "RESULT NAME", 1, 20));
  EXPECT_TRUE(ShowsAt(page, "MODE", 150, 20));
  EXPECT_TRUE(ShowsAt(page, "L1 CONTINUOUS", 150, 35));
  EXPECT_EQ(ListedNames(page), Numbered(0, 17));
  EXPECT_EQ(HighlightedName(page), "R0");
  EXPECT_EQ(SoftKeyLabel(page, 6), "PgDn");  // the highlight can still move down
  EXPECT_EQ(SoftKeyLabel(page, 5), "");
  EXPECT_EQ(SoftKeyLabel(page, 3), "DELETE");
  EXPECT_EQ(SoftKeyLabel(page, 1), "EMPTY");
  HeadlessReset();
  KeyFeed last;
  // With a single page PgDn goes to the last entry, and its label disappears there because nothing
  // lies below.
  last.Keys({KEY_F6}).Look(page).Keys({KEY_ESC});
  Run(last);
  EXPECT_EQ(ListedNames(page), Numbered(0, 17));
  EXPECT_EQ(HighlightedName(page), "R16");
  EXPECT_EQ(SoftKeyLabel(page, 6), "");
  EXPECT_EQ(SoftKeyLabel(page, 5), "PgUp");
}

TEST_F(StoreList, EighteenthResultGetsAPageOfItsOwnOrScrollsInByOne) {
  WithResults(18);
  KeyFeed paged;
  paged.Keys({KEY_F6}).Look(page).Keys({KEY_F5}).Look(other).Keys({KEY_ESC});
  Run(paged);
  EXPECT_EQ(ListedNames(page), std::vector<std::string>{"R17"});
  EXPECT_EQ(ListedNames(other), Numbered(0, 17));
  // Sixteen DOWN keys reach R16 on the last row without scrolling; the next one moves the window
  // by one line, where PgDn would start a page at R17.
  std::vector<std::uint32_t> keys(16, KEY_DOWN);
  HeadlessReset();
  KeyFeed scrolled;
  scrolled.Keys(keys).Look(other).Keys({KEY_DOWN}).Look(page).Keys({KEY_ESC});
  Run(scrolled);
  EXPECT_EQ(HighlightedName(other), "R16");
  EXPECT_EQ(ListedNames(page), Numbered(1, 18));
  EXPECT_EQ(HighlightedName(page), "R17");
}

TEST_F(StoreList, DeletingTheOnlyEntryOfALaterPageShowsTheOneBefore) {
  WithResults(18);
  KeyFeed feed;
  // PgDn highlights R17 alone on its page, F3 deletes and F2 confirms. The page start then steps
  // back by one, from 17 to 16, and not by a whole page, so R16 is listed alone.
  feed.Keys({KEY_F6, KEY_F3, KEY_F2}).Look(page).Keys({KEY_ESC});
  Run(feed);
  EXPECT_EQ(UsedResults(), 17);
  EXPECT_EQ(ListedNames(page), Numbered(16, 17));
  EXPECT_EQ(HighlightedName(page), "R16");
  EXPECT_TRUE(DirectoryInvariantsHold());
}

TEST_F(StoreList, ResultWithoutANameIsListedAsNoName) {
  prepare = [] {
    FillTraces(1);
    StoreResult("", MODE_L1_CONTINUOUS);
  };
  KeyFeed feed;
  feed.Look(page).Keys({KEY_ESC});
  Run(feed);
  EXPECT_EQ(ListedNames(page), std::vector<std::string>{"no_name"});
}

TEST_F(StoreList, EmptyWithAFilterDeletesOnlyTheMatchingEntries) {
  WithResults(6, {MODE_L1_CONTINUOUS, MODE_L1_AND_L2});
  KeyFeed feed;
  feed.Look(other).Keys({KEY_F1}).Look(page).Keys({KEY_F2}).Look(page).Keys({KEY_ESC});
  Run(feed, LIST_RESULTS, LIST_BROWSE, IsTwoLine);
  EXPECT_EQ(ListedNames(other), (std::vector<std::string>{"R1", "R3", "R5"}));
  EXPECT_EQ(ListedNames(page), std::vector<std::string>{});
  EXPECT_EQ(UsedResults(), 3);
  CurrentResult = 0;
  EXPECT_TRUE(DirectoryInvariantsHold());
  std::vector<std::string> left;
  for (int i = 0; i < 3; ++i) {
    // A directory entry holds only state and position, so the names of the remaining results are
    // read from their parameter records. R0, R2 and R4 have moved to entries 0 to 2.
    ASSERT_GT(ReadRecord(RecordBuffer, static_cast<std::int32_t>(ResultDirectory[i].start)), 0);
    DeserializeParams(RecordBuffer, RECORD_MAX_WORDS);
    left.push_back(GetParamText(PARAM_RESULT_NAME));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"R0", "R2", "R4"}));
}

TEST_F(StoreList, EmptyStoreShowsAnEmptyPageThatOnlyEscLeaves) {
  KeyFeed feed;
  feed.Keys({KEY_ENTER, KEY_DOWN, KEY_F1, KEY_F3, KEY_F6}).Look(page).Keys({KEY_ESC});
  EXPECT_EQ(Run(feed), 0);
  EXPECT_TRUE(Shows(page, "STORED RESULTS"));
  EXPECT_EQ(ListedNames(page), std::vector<std::string>{});
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(SoftKeyLabel(page, slot), "") << slot;
}

TEST_F(StoreList, EscBringsBackEveryParameterOfTheOperator) {
  WithResults(3, {MODE_L1_AND_L2, MODE_L1_LONG_TIME});
  KeyFeed feed;
  // ESC leaves the measuring screen that shows the result, then the list.
  feed.Keys({KEY_DOWN, KEY_ENTER, KEY_ESC, KEY_F6, KEY_ESC});
  Run(feed);
  // Viewing R1 puts its name and long-time MODE in force; leaving the list must bring back the
  // operator's.
  EXPECT_STREQ(GetParamText(PARAM_RESULT_NAME), "MINE");
  EXPECT_EQ(GetParam(PARAM_MODE), MODE_L1_SINGLE);
}

TEST_F(StoreList, PickingAResultAppliesItsParametersAndMakesItCurrent) {
  WithResults(3, {MODE_L1_CONTINUOUS, MODE_L1_AND_L2});
  KeyFeed feed({KEY_DOWN, KEY_ENTER});
  // LIST_PICK ends with the picked result's parameters in force, so no backup of the operator's
  // may stay valid.
  EXPECT_EQ(Run(feed, LIST_RESULTS, LIST_PICK), STORE_LIST_CHOSEN);
  EXPECT_EQ(CurrentResult, 1);
  EXPECT_STREQ(GetParamText(PARAM_RESULT_NAME), "R1");
  EXPECT_EQ(GetParam(PARAM_MODE), MODE_L1_AND_L2);
  EXPECT_FALSE(BackupValid);
}

std::uint32_t modeShown;
std::uint32_t flagsShown;
// Called in place of the measuring screen. It notes the mode at that moment, since the list has
// restored the operator's by the time the run ends.
int ShowResult(std::uint32_t flags) {
  modeShown = GetParam(PARAM_MODE);
  flagsShown = flags;
  return 0;
}

TEST_F(StoreList, BrowsedResultIsShownWithItsParametersAndTheListComesBack) {
  WithResults(2, {MODE_L1_CONTINUOUS, MODE_L1_AND_L2});
  // The copy is needed: a lambda that called prepare itself would call itself without end once
  // assigned to it.
  const auto stored = prepare;
  prepare = [stored] {
    stored();
    SetResultViewer(ShowResult);
  };
  KeyFeed feed;
  feed.Keys({KEY_DOWN, KEY_ENTER}).Look(page).Keys({KEY_ESC});
  EXPECT_EQ(Run(feed), 0);
  EXPECT_EQ(modeShown, MODE_L1_AND_L2);
  EXPECT_EQ(flagsShown, MS_VIEW);
  EXPECT_EQ(ListedNames(page), (std::vector<std::string>{"R0", "R1"}));
  EXPECT_EQ(HighlightedName(page), "R1");
  EXPECT_EQ(GetParam(PARAM_MODE), MODE_L1_SINGLE);
}

struct NestedCase {
  const char* what;
  std::vector<KeyEvent> keys;  // in the cable library page, opened while a result is viewed
  int setups;                  // stored then, with the preset ARCING
};

struct MeasuringSettings {
  std::uint32_t range = 0, pulse = 0, gain = 0, smooth = 0;
  bool operator==(const MeasuringSettings&) const = default;
};

MeasuringSettings SettingsNow() {
  return {GetParam(PARAM_RANGE), GetParam(PARAM_PULSE), GetParam(PARAM_GAIN),
          GetParam(PARAM_SMOOTH)};
}

// A result measured at 1600 m is viewed from RECALL FROM MEMORY while the operator works
// at 640 m; the cable library opened from its velocity screen stores a setup or lists the
// stored cables, which puts the settings aside once more. Back in the main menu, and after
// the next power-on, the operator's settings are in force.
TEST_F(StoreList, OperatorsSettingsComeBackAfterASetupListOrSaveOpenedWhileViewingAResult) {
  const NestedCase cases[] = {
      {"a cable setup saved", {panel::F1, panel::DIGIT_3, KEY_PAUSE, panel::ENTER}, 2},
      {"the stored cables listed", {panel::F2, panel::ESC}, 1},
  };
  for (const NestedCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    MeasuringSettings stored, operatorsOwn, inMenu, afterRestart;
    std::vector<ScreenText> menu;
    ScreenSteps steps;
    steps.Press(panel::POWER).Idle(30);
    // L1 CONTINUOUS at its 1600 m: measured and saved as result "A".
    steps.Press(panel::ENTER).Idle(5).Press(panel::START).Idle(10).Press(panel::START).Idle(5);
    // Steps are only queued here and run in HeadlessRunProgram, so the lambdas refer to locals
    // that live until the end of the case.
    steps.Then([&] { stored = SettingsNow(); });
    steps.Press({panel::F1, panel::F1, panel::DIGIT_2}).Idle(15).Press(panel::ENTER).Idle(5);
    // RANGE one step down to 640 m, and back to the main menu.
    steps.Press({panel::F4, panel::DOWN, panel::ESC}).Idle(5);
    steps.Then([&] { operatorsOwn = SettingsNow(); });
    // MEMORY, RESULT, ENTER: the result viewed; F3 velocity, F3 cable library.
    steps.Press({panel::F4, panel::F1, panel::ENTER}).Idle(10).Press({panel::F3, panel::F3});
    steps.Idle(3);
    for (KeyEvent key : c.keys) {
      // KEY_PAUSE is not pressed but turned into a wait of 15 idle steps before ENTER.
      if (key == static_cast<KeyEvent>(KEY_PAUSE)) {
        steps.Idle(15);
      } else {
        steps.Press(key).Idle(3);
      }
    }
    // Out of the library, the viewed result and the list.
    steps.Press({panel::ESC, panel::ESC, panel::ESC}).Idle(5).Look(menu);
    steps.Then([&] { inMenu = SettingsNow(); });
    steps.Press(panel::POWER).Idle(10).Press(panel::POWER).Idle(30);
    steps.Then([&] { afterRestart = SettingsNow(); });
    HeadlessRunProgram(steps);
    // The two ranges must differ, or a screen that kept the viewed result's settings would pass.
    ASSERT_EQ(stored.range, RANGE_1600_M);
    ASSERT_EQ(operatorsOwn.range, RANGE_640_M);
    EXPECT_TRUE(Shows(menu, "MAIN MENU"));
    EXPECT_EQ(SetupCount, c.setups);
    EXPECT_TRUE(inMenu == operatorsOwn);
    EXPECT_TRUE(afterRestart == operatorsOwn);
    EXPECT_EQ(inMenu.range, RANGE_640_M);
    EXPECT_EQ(afterRestart.range, RANGE_640_M);
  }
}

// Stores setups S0.. with RANGE 16 m, 32 m, ... and an operator of their own.
void StoreSetups(int count) {
  // Clears the store first, preset included, so that S0 gets slot 0 and the list shows these
  // setups alone.
  DeleteAllSetups(0);
  const std::uint32_t ranges[] = {RANGE_16_M, RANGE_32_M, RANGE_64_M, RANGE_160_M};
  for (int i = 0; i < count; ++i) {
    SetText(PARAM_SETUP_NAME, ("S" + std::to_string(i)).c_str());
    SetText(PARAM_OPERATOR_NAME, "STORED");
    SetParam(PARAM_RANGE, ranges[i % 4]);
    SaveSetupSlot(SetupCount++);
  }
  WriteSetupCount();
  SetText(PARAM_OPERATOR_NAME, "ME");
  SetParam(PARAM_RANGE, RANGE_640_M);
}

TEST_F(StoreList, SetupChosenInBrowseModeIsLoadedKeepingTheDeviceSettings) {
  prepare = [] { StoreSetups(3); };
  KeyFeed feed;
  feed.Look(page).Keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
  EXPECT_EQ(Run(feed, LIST_SETUPS, LIST_BROWSE), STORE_LIST_CHOSEN);
  EXPECT_TRUE(ShowsAt(page, "STORED SETUPS", 1, 9));
  EXPECT_TRUE(ShowsAt(page, "SETUP TYPE", 150, 20));
  EXPECT_EQ(ListedNames(page), (std::vector<std::string>{"S0", "S1", "S2"}));
  // S2 was stored with the third range, 64 m, and with operator STORED: the range is taken over,
  // the operator name is not.
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_64_M);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "ME");
}

TEST_F(StoreList, SetupPickedByIndexLeavesTheParametersAsTheyWere) {
  prepare = [] { StoreSetups(3); };
  KeyFeed feed({KEY_DOWN, KEY_ENTER});
  // The index 1 is added to STORE_LIST_CHOSEN. S1 holds 32 m, yet RANGE stays at the 640 m set
  // before the list opened.
  EXPECT_EQ(Run(feed, LIST_SETUPS, LIST_PICK_INDEX), STORE_LIST_CHOSEN + 1);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
}

TEST_F(StoreList, DeletingASetupAsksAndMovesTheOthersUp) {
  prepare = [] { StoreSetups(3); };
  KeyFeed feed;
  feed.Keys({KEY_F3}).Look(other).Keys({KEY_F2}).Look(page).Keys({KEY_ESC});
  Run(feed, LIST_SETUPS);
  EXPECT_TRUE(Shows(other, "DELETE"));
  // S0 was highlighted and is gone, so the former second setup is now first.
  EXPECT_EQ(ListedNames(page), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(SetupCount, 2);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
}

}  // namespace
