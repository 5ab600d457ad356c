/*
 * Checks how parameter values are edited with keys and drawn, on a headless screen. Most tests go
 * through Edit, which queues the keys in a KeyFeed, prepares the instrument inside
 * HeadlessRunWith, applies the presets and calls EditParamById, noting the texts on the screen
 * during and after the edit. The result flags tell whether the value changed and whether a redraw
 * is due. Parameter values last from one Edit to the next within a test, so the order of the
 * checks matters; tests that need several looks or a text set beforehand drive the feed
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "tests/params/key_steps.h"
#include "ui/date_time.h"

namespace {

// Not a key: where Edit looks at the screen.
constexpr std::uint32_t KEY_LOOK = 0xFFFEu;

class ParamValues : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Edits a parameter at (170, y) with the first key while the feed presses the others.
  std::uint32_t Edit(ParamId id, std::uint32_t key, const std::vector<std::uint32_t>& keys,
                     std::uint32_t y = 57, const char* deviceType = nullptr) {
    KeyFeed feed;
    // Without KEY_LOOK all keys are pressed first and the screen is noted after them. With it, the
    // keys are split around the look. One KEY_LOOK per call is expected; with two, the first would
    // be fed as a key.
    std::vector<std::uint32_t> before = keys, after;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == KEY_LOOK) {
        before.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i));
        after.assign(keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, keys.end());
      }
    }
    feed.Keys(before).Look(afterKeys).Keys(after);
    // A value that no test expects, so an edit that never returned shows up in the comparison.
    std::uint32_t result = 0xDEAD;
    HeadlessRunWith(
        [&] {
          PrepareInstrument(deviceType);
          // Set after the instrument is prepared, so that the preparation cannot replace them. The
          // rebuild then clamps them and applies what depends on them.
          for (const auto& [param, value] : presets) SetParam(param, value);
          if (!presets.empty()) RebuildParamTable(0);
          result = EditParamById(id, 170, y, key);
          screen = TextsOnScreen();
        },
        feed);
    return result;
  }

  // Applied by each later call of Edit in the same test until they are changed.
  std::vector<std::pair<ParamId, std::uint32_t>> presets;
  std::vector<ScreenText> screen;     // when the edit has returned
  std::vector<ScreenText> afterKeys;  // at KEY_LOOK, or once the feed's keys were taken
};

constexpr std::uint32_t kChanged = EDIT_CHANGED | EDIT_REDRAW;

TEST_F(ParamValues, EnumerationStepsWithoutWrapping) {
  EXPECT_EQ(Edit(PARAM_RANGE, KEY_RIGHT, {}), 0u);  // "16 m" is the last entry
  EXPECT_EQ(GetParam(PARAM_RANGE), 29u);
  EXPECT_TRUE(ShowsAt(screen, "16 m", 170, 57));
  // The list runs from long to short ranges, so a step left from the last entry leads to 30, the
  // next longer one.
  EXPECT_EQ(Edit(PARAM_RANGE, KEY_LEFT, {}), kChanged);
  EXPECT_EQ(GetParam(PARAM_RANGE), 30u);
  presets = {{PARAM_GAIN, 51}};
  EXPECT_EQ(Edit(PARAM_GAIN, KEY_LEFT, {}), 0u);  // "90 dB" is the first entry
  EXPECT_EQ(GetParam(PARAM_GAIN), 51u);
}

TEST_F(ParamValues, StepKeysChangeNoSwitchTextOrNumberButRedrawTheField) {
  for (ParamId id : {PARAM_KEY_BEEP, PARAM_OPERATOR_NAME, PARAM_SERVICE_FUNCTION, PARAM_MAX}) {
    for (std::uint32_t key : {KEY_LEFT, KEY_RIGHT}) {
      EXPECT_EQ(Edit(id, key, {}), 0u) << id;
    }
  }
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 1u);
  // The screen is the one of the last Edit, so MAX has to stay last in the list of ids above.
  EXPECT_TRUE(ShowsAt(screen, "  1000", 170, 57));  // MAX, width 6
  EXPECT_TRUE(ShowsAt(screen, "m", 170 + 8 * CharWidth('0'), 57));
}

TEST_F(ParamValues, EnterTogglesASwitch) {
  EXPECT_EQ(Edit(PARAM_KEY_BEEP, KEY_ENTER, {}), kChanged);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 0u);
}

TEST_F(ParamValues, ChangingPvUnitShowsTheOtherVelocityAtOnce) {
  EXPECT_EQ(Edit(PARAM_PV_UNIT, KEY_RIGHT, {}), kChanged);
  EXPECT_EQ(GetParam(PARAM_PV_UNIT), PV_UNIT_VOP);
  // Edit does not rebuild here, since there are no presets; the editor itself updated the
  // dependent rows.
  EXPECT_EQ(GetParamAccess(PARAM_VOP), ACC_EDIT);
  EXPECT_EQ(GetParamAccess(PARAM_V_HALF), ACC_HIDDEN);
}

TEST_F(ParamValues, TextIsEditedOnACopy) {
  // Three presses of the same key step through its letters and make one character, "L", not three.
  EXPECT_EQ(Edit(PARAM_OPERATOR_NAME, KEY_ENTER, {KEY_5, KEY_5, KEY_5, KEY_ENTER}), kChanged);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "L");
  // KEY_ESC empties the entry's text, but not the parameter's.
  EXPECT_EQ(Edit(PARAM_OPERATOR_NAME, KEY_ENTER, {KEY_2, KEY_ESC}), EDIT_REDRAW);
}

TEST_F(ParamValues, EscapedTextEntryKeepsTheValue) {
  KeyFeed feed;
  feed.Keys({KEY_2, KEY_ESC});
  std::uint32_t result = 0;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        // Presets carry numbers only, so the text is written here by hand, between preparing the
        // instrument and editing.
        std::strcpy(GetParamText(PARAM_OPERATOR_NAME), "SMITH");
        result = EditParamById(PARAM_OPERATOR_NAME, 170, 57, KEY_ENTER);
      },
      feed);
  EXPECT_EQ(result, EDIT_REDRAW);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "SMITH");
}

TEST_F(ParamValues, NumbersTakeDigitsUpToTheirFieldAndAreClamped) {
  EXPECT_EQ(Edit(PARAM_SERVICE_FUNCTION, KEY_ENTER, {KEY_4, KEY_3, KEY_2, KEY_1, KEY_ENTER}),
            kChanged);
  EXPECT_EQ(GetParam(PARAM_SERVICE_FUNCTION), 4321u);
  // Eight digits are pressed but the field takes seven. The clamp then brings the number down to
  // the parameter's maximum.
  EXPECT_EQ(Edit(PARAM_SERVICE_FUNCTION, KEY_ENTER,
                 {KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_ENTER}),
            kChanged);
  EXPECT_EQ(GetParam(PARAM_SERVICE_FUNCTION), 65535u);  // 9999999 typed, seven digits
  // The value is still the one from the edit above, so 65535 after KEY_ESC shows that the typed 1
  // was dropped.
  EXPECT_EQ(Edit(PARAM_SERVICE_FUNCTION, KEY_ENTER, {KEY_1, KEY_ESC}), EDIT_REDRAW);
  EXPECT_EQ(GetParam(PARAM_SERVICE_FUNCTION), 65535u);
}

TEST_F(ParamValues, FixedPointNoValueOnlyWhereAllowed) {
  // KEY_ENTER on an empty entry asks for "no value". DIAMETER allows it and stores 0x8000; MAX
  // does not and keeps its 1000.
  EXPECT_EQ(Edit(PARAM_DIAMETER, KEY_ENTER, {KEY_ENTER}), kChanged);
  EXPECT_EQ(GetParam(PARAM_DIAMETER) & 0xFFFF, 0x8000u);
  EXPECT_EQ(Edit(PARAM_MAX, KEY_ENTER, {KEY_ENTER}), EDIT_REDRAW);
  EXPECT_EQ(GetParam(PARAM_MAX), 1000u);
  EXPECT_EQ(Edit(PARAM_MAX, KEY_ENTER, {KEY_5, KEY_0, KEY_0, KEY_0, KEY_ENTER}), kChanged);
  EXPECT_EQ(GetParam(PARAM_MAX), 5000u);
  // Typing the value that is already stored asks for a redraw but reports no change, unlike
  // accepting the current entry of a list.
  EXPECT_EQ(Edit(PARAM_MAX, KEY_ENTER, {KEY_5, KEY_0, KEY_0, KEY_0, KEY_ENTER}), EDIT_REDRAW);
}

TEST_F(ParamValues, DateTimeShowsAndSetsTheClock) {
  const std::uint32_t clockBefore = 123456789;
  KeyFeed feed;
  // Fourteen digits: 15 06 2025, then 12 00 00. The last digit completes the entry, so no
  // KEY_ENTER follows.
  feed.Keys({KEY_1, KEY_5, KEY_0, KEY_6, KEY_2, KEY_0, KEY_2, KEY_5, KEY_1, KEY_2, KEY_0, KEY_0,
             KEY_0, KEY_0});
  std::uint32_t result = 0;
  std::string shownBefore;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        SetClock(clockBefore);
        char text[64];
        FormatParamValue(FindParam(PARAM_DATE_TIME), text, sizeof text, 1);
        shownBefore = text;
        result = EditParamById(PARAM_DATE_TIME, 170, 57, KEY_ENTER);
      },
      feed);
  EXPECT_EQ(result, kChanged);
  // The clock counts seconds from the start of 2000: 123456789 is 1428 days, which lead to 29
  // November 2003, and 77589 seconds, which are 21:33:09.
  EXPECT_EQ(shownBefore, "29/11/2003-21:33:09");
  DateTime = DateTimeFields{2025, 6, 15, 12, 0, 0, 0};
  // Turns the fields of the global DateTime into its seconds, for comparison with the clock.
  FieldsToSeconds();
  EXPECT_GE(GetClock(), DateTime.seconds);
  // The clock runs on after the edit, hence the two seconds of tolerance.
  EXPECT_LE(GetClock(), DateTime.seconds + 2);
  EXPECT_EQ(GetParam(PARAM_DATE_TIME), 0u);  // the clock, not the stored value, changed
}

TEST_F(ParamValues, DateTimeValueTakesTheEnteredSeconds) {
  EXPECT_EQ(Edit(PARAM_TIME, KEY_ENTER,
                 {KEY_0, KEY_2, KEY_0, KEY_1, KEY_2, KEY_0, KEY_0, KEY_0, KEY_0, KEY_0, KEY_0,
                  KEY_0, KEY_0, KEY_5}),
            kChanged);
  // 2 January 2000, 00:00:05 is one day and five seconds after the start of the count: 86400 + 5.
  EXPECT_EQ(GetParam(PARAM_TIME), 86405u);
}

TEST_F(ParamValues, ListBelowTheScreenMovesUpToEndOnTheFieldRow) {
  // Without an impedance set the full list of nine impedances is offered.
  EXPECT_EQ(Edit(PARAM_IMPED, KEY_ENTER, {KEY_LOOK, KEY_ESC}, 200, "00E1"), EDIT_REDRAW);
  EXPECT_TRUE(ShowsAt(afterKeys, "25 Ohm", 170, 112));  // 200 - 99 + 11
  EXPECT_TRUE(ShowsAt(afterKeys, "600 Ohm", 170, 200));
  EXPECT_EQ(GetParam(PARAM_IMPED), 115u);
}

TEST_F(ParamValues, ListNeverStartsAboveTheFirstRow) {
  // Seventeen rows ending at 150 would begin at 150 - 16 * 11 = -26, so the list is held at row 35
  // and reaches below the field.
  EXPECT_EQ(Edit(PARAM_MODE, KEY_ENTER, {KEY_LOOK, KEY_ESC}, 150), EDIT_REDRAW);
  EXPECT_TRUE(ShowsAt(afterKeys, "L1 CONTINUOUS", 170, 35));
}

TEST_F(ParamValues, LongListShowsSeventeenRowsAndScrollsToItsLastEntry) {
  std::vector<ScreenText> opened, atEnd;
  KeyFeed feed;
  feed.Look(opened);
  // Nineteen steps lead from the first of 20 entries to the last. The further KEY_DOWN below must
  // change nothing.
  for (int i = 0; i < 19; ++i) feed.Keys({KEY_DOWN});
  feed.Keys({KEY_DOWN}).Look(atEnd).Keys({KEY_ENTER});
  std::uint32_t result = 0;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        result = EditParamById(PARAM_MODE, 170, 35, KEY_ENTER);
      },
      feed);
  EXPECT_EQ(result, kChanged);
  EXPECT_EQ(GetParam(PARAM_MODE), MODE_ARCING);
  EXPECT_TRUE(ShowsAt(opened, "L1 CONTINUOUS", 170, 35));
  EXPECT_TRUE(ShowsAt(opened, "CONTINUOUS", 170, 35 + 11 * 13));
  EXPECT_TRUE(ShowsAt(opened, "LONG TIME", 170, 35 + 11 * 16));
  EXPECT_FALSE(Shows(opened, "CABLE & MEMORY"));  // the 18th entry is below the window
  EXPECT_TRUE(Shows(opened, "\\x19"));    // down arrow
  // Three entries scrolled: the window starts at the fourth, "L1 SINGLE".
  EXPECT_TRUE(ShowsAt(atEnd, "L1 SINGLE", 170, 35));
  EXPECT_TRUE(ShowsAt(atEnd, "ARCING", 170, 35 + 11 * 16));
  EXPECT_TRUE(ShowsHighlighted(atEnd, "ARCING"));
  EXPECT_TRUE(Shows(atEnd, "\\x18"));  // up arrow
}

TEST_F(ParamValues, ListOpensOnALateEntryAndScrollsBackUpOneEntryAtATime) {
  std::vector<ScreenText> opened, atTop, scrolled;
  KeyFeed feed;
  feed.Look(opened);
  // From the last of the 17 rows, sixteen steps reach the first one without scrolling. The long
  // press that follows finds no row above and has to scroll.
  for (int i = 0; i < 16; ++i) feed.Keys({KEY_UP});
  feed.Look(atTop).Keys({KEY_UP_LONG}).Look(scrolled).Keys({KEY_ENTER});
  std::uint32_t result = 0;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        SetParam(PARAM_MODE, MODE_ARCING);  // the 20th entry
        result = EditParamById(PARAM_MODE, 170, 35, KEY_ENTER);
      },
      feed);
  // The selection sits on the last row; the window starts at the fourth entry.
  EXPECT_TRUE(ShowsAt(opened, "L1 SINGLE", 170, 35));
  EXPECT_TRUE(ShowsAt(opened, "ARCING", 170, 35 + 11 * 16));
  EXPECT_TRUE(ShowsHighlighted(opened, "ARCING"));
  EXPECT_TRUE(ShowsHighlighted(atTop, "L1 SINGLE"));
  EXPECT_TRUE(ShowsAt(atTop, "L1 SINGLE", 170, 35));
  // On the first row a further step up scrolls by one entry and keeps the bar there.
  EXPECT_TRUE(ShowsAt(scrolled, "L2 CONTINUOUS", 170, 35));
  EXPECT_TRUE(ShowsHighlighted(scrolled, "L2 CONTINUOUS"));
  EXPECT_TRUE(ShowsAt(scrolled, "CABLE - MEMORY", 170, 35 + 11 * 16));
  EXPECT_EQ(result, kChanged);
  // The entry scrolled to, not the one highlighted before the last key.
  EXPECT_EQ(GetParam(PARAM_MODE), 57u);
}

TEST_F(ParamValues, AcceptingTheCurrentEntryCountsAsAChange) {
  EXPECT_EQ(Edit(PARAM_LANGUAGE, KEY_ENTER, {KEY_ENTER}), kChanged);
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 245u);
}

TEST_F(ParamValues, ListSelectionMovesAndStopsAtBothEnds) {
  // UP stays on the first entry, then the selection goes to the second, third, second, third,
  // fourth and fifth. The last two DOWN keys find no further entry.
  EXPECT_EQ(Edit(PARAM_LANGUAGE, KEY_ENTER, {KEY_UP, KEY_DOWN, KEY_DOWN, KEY_UP, KEY_DOWN,
                                             KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}),
            kChanged);
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 249u);
}

TEST_F(ParamValues, OtherKeysNeverChangeAValue) {
  for (std::uint32_t key : {KEY_UP, KEY_ESC, KEY_F1, KEY_5}) {
    EXPECT_EQ(Edit(PARAM_GAIN, key, {}), 0u);
    EXPECT_EQ(GetParam(PARAM_GAIN), 20u);
  }
  EXPECT_EQ(Edit(PARAM_SAVE, KEY_ENTER, {}), 0u);  // actions have no editor
  EXPECT_EQ(Edit(9999, KEY_ENTER, {}), 0u);
}

TEST_F(ParamValues, MeasuringModeHasAShortName) {
  EXPECT_EQ(ShortParamName(PARAM_MEASURING_MODE), 4u);
  // A parameter without a short name gives back its own id.
  EXPECT_EQ(ShortParamName(PARAM_RANGE), PARAM_RANGE);
}

}  // namespace
