/*
 * Drives the selected screen item through its changes: which item is selected, how far one key
 * moves its value, and where that value is shown. The tests put parameters in place with the
 * fixture's Set, name the item either by writing SelectedParam or through ChooseSelectedParam, and
 * then pass a key to StepSelectedParam. Its return value tells whether anything changed, and the
 * new value is read back from the parameter or from FoundIndex. FoundCount is shared state that
 * matters here, because with points found the counter takes the place of an empty selection.
 */
#include <gtest/gtest.h>

#include "measure/selection_view.h"
#include "measure_model/measuring_modes.h"
#include "platform/device.h"
#include "tests/measure/measure_fixture.h"

namespace {

class SelectedParamTest : public MeasureTest {};

// before and after are raw stored values: entry numbers for lists (16 m is 29) and tenths for V/2
// (100.0 is 1000). changed is what StepSelectedParam returns.
struct StepCase {
  const char* what;
  ParamId param;
  std::uint32_t before;
  std::uint32_t key;
  int changed;
  std::uint32_t after;
};

TEST_F(SelectedParamTest, ArrowsStepListsByOneAndNumbersByOneOrTen) {
  // List entries are stepped in list order, not by arithmetic on their numbers: GAIN up goes from
  // 20 to 8. Numbers stop at their limit, and a shortened step still counts as a change: 1495 + 10
  // would be 1505, so 1499 is stored and 1 returned.
  const StepCase cases[] = {
      {"16 m down: smallest range", PARAM_RANGE, 29, KEY_DOWN, 0, 29},
      {"16 m up", PARAM_RANGE, 29, KEY_UP, 1, 30},
      {"16 m held up: lists step by one", PARAM_RANGE, 29, KEY_UP_LONG, 1, 30},
      {"16000 m up: largest non-loaded range", PARAM_RANGE, 38, KEY_UP, 0, 38},
      {"1600 m down", PARAM_RANGE, 35, KEY_DOWN_LONG, 1, 34},
      {"GAIN 0 dB up", PARAM_GAIN, 20, KEY_UP, 1, 8},
      {"GAIN 90 dB up: first entry", PARAM_GAIN, 51, KEY_UP, 0, 51},
      {"V/2 100.0 held up", PARAM_V_HALF, 1000, KEY_UP_LONG, 1, 1010},
      {"V/2 100.0 up", PARAM_V_HALF, 1000, KEY_UP, 1, 1001},
      {"V/2 149.5 held up stops at the maximum", PARAM_V_HALF, 1495, KEY_UP_LONG, 1, 1499},
      {"V/2 149.9 up: at the maximum", PARAM_V_HALF, 1499, KEY_UP, 0, 1499},
      {"V/2 45.5 held down stops at the minimum", PARAM_V_HALF, 455, KEY_DOWN_LONG, 1, 450},
      {"V/2 100.0 held down", PARAM_V_HALF, 1000, KEY_DOWN_LONG, 1, 990},
      {"left is no step", PARAM_V_HALF, 1000, KEY_LEFT, 0, 1000},
  };
  for (const StepCase& c : cases) {
    StartAs("00E1A");
    Set({{c.param, c.before}});
    // A starting value that was not stored as given would make the step result meaningless, so the
    // test ends here.
    ASSERT_EQ(GetParam(c.param), c.before) << c.what;
    SelectedParam = static_cast<std::int32_t>(c.param);
    EXPECT_EQ(StepSelectedParam(c.key), c.changed) << c.what;
    EXPECT_EQ(GetParam(c.param), c.after) << c.what;
  }
}

TEST_F(SelectedParamTest, RangeUpFrom16mBringsThe32mDefaults) {
  // These settings differ from the expected 32 m defaults, so the checks below cannot pass on
  // values left as they were.
  Set({{PARAM_RANGE, STR_RANGE_16_M}, {PARAM_PULSE, STR_PULSE_60_NS}, {PARAM_GAIN, STR_GAIN_42_DB},
       {PARAM_SMOOTH, STR_SMOOTH_4}, {PARAM_ZOOM, STR_ZOOM_5X}});
  SelectedParam = PARAM_RANGE;
  EXPECT_FALSE(SelectionCanStepDown(SelectionRangeOf(PARAM_RANGE)));
  ASSERT_EQ(StepSelectedParam(KEY_UP), 1);
  EXPECT_EQ(GetParam(PARAM_RANGE), STR_RANGE_32_M);
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_6_NS) << "6 ns";
  EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_0_DB) << "0 dB";
  EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_OFF) << "OFF";
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(SelectedParamTest, LargestRangeDependsOnCableAndMode) {
  const std::pair<std::uint32_t, std::uint32_t> settings[][2] = {
      {{PARAM_CABLE, CABLE_NON_LOADED}, {PARAM_RANGE, STR_RANGE_16000_M}},
      {{PARAM_CABLE, CABLE_LOADED}, {PARAM_RANGE, STR_RANGE_32000_M}},
      {{PARAM_MODE, MODE_ARCING}, {PARAM_RANGE, STR_RANGE_6400_M}},
  };
  for (const auto& s : settings) {
    StartAs("00E2A");
    // Cable or mode is stored in a call of its own before the range, because it decides which
    // ranges are offered.
    Set({s[0]});
    Set({s[1]});
    ASSERT_EQ(GetParam(PARAM_RANGE), s[1].second);
    const SelectionRange range = SelectionRangeOf(PARAM_RANGE);
    EXPECT_TRUE(range.isList);
    EXPECT_EQ(range.current, 0) << "largest range offered is the first list entry";
    EXPECT_FALSE(SelectionCanStepUp(range));
  }
}

TEST_F(SelectedParamTest, FoundCounterStepsBetweenItsPoints) {
  FoundCount = 2;
  FoundIndex = 0;
  ChooseSelectedParam(SELECTED_NONE);
  EXPECT_EQ(SelectedParam, SELECTED_FOUND_COUNTER) << "stands in for no selection";
  EXPECT_EQ(StepSelectedParam(KEY_UP_LONG), 1);
  EXPECT_EQ(FoundIndex, 1) << "held keys step the counter by one: it has only two points";
  EXPECT_FALSE(SelectionCanStepUp(SelectionRangeOf(SELECTED_FOUND_COUNTER)));
  EXPECT_EQ(StepSelectedParam(KEY_UP), 0);
  EXPECT_EQ(StepSelectedParam(KEY_DOWN), 1);
  EXPECT_EQ(FoundIndex, 0);
  EXPECT_EQ(StepSelectedParam(KEY_DOWN), 0);
}

TEST_F(SelectedParamTest, SameItemAgainDeselects) {
  ChooseSelectedParam(PARAM_GAIN);
  EXPECT_EQ(SelectedParam, static_cast<std::int32_t>(PARAM_GAIN));
  ChooseSelectedParam(PARAM_ZOOM);
  EXPECT_EQ(SelectedParam, static_cast<std::int32_t>(PARAM_ZOOM));
  ChooseSelectedParam(PARAM_ZOOM);
  EXPECT_EQ(SelectedParam, SELECTED_NONE);
  EXPECT_EQ(StepSelectedParam(KEY_UP), 0) << "nothing selected";
  // Nothing is selected at this point. The first call below selects ZOOM and the second deselects
  // it, which now ends at the counter instead of SELECTED_NONE.
  FoundCount = 2;
  ChooseSelectedParam(PARAM_ZOOM);
  ChooseSelectedParam(PARAM_ZOOM);
  EXPECT_EQ(SelectedParam, SELECTED_FOUND_COUNTER);
}

struct FieldCase {
  std::int32_t item;
  bool full;
  SelectionField field;
};

TEST_F(SelectedParamTest, EachItemHasItsValueField) {
  const FieldCase cases[] = {
      {SELECTED_FOUND_COUNTER, false, {257, 9, 31}}, {PARAM_RANGE, false, {160, 215, 50}},
      {PARAM_PULSE, false, {266, 215, 46}},          {PARAM_GAIN, false, {220, 215, 35}},
      {PARAM_V_HALF, false, {110, 203, 40}},         {PARAM_LOADED_VOP, true, {110, 228, 40}},
      {PARAM_ZOOM, true, {61, 228, 46}},             {PARAM_SMOOTH, true, {130, 1, 46}},
      {PARAM_IMPED, false, {149, 177, 50}},          {PARAM_MODE, false, {0, 0, 0}},
  };
  for (const FieldCase& c : cases) {
    // The layout must be set before the field is asked for, since positions differ between
    // layouts. MODE has no value field and yields zeros.
    SetLayout(c.full);
    const SelectionField f = SelectionFieldOf(c.item);
    EXPECT_EQ(f.x, c.field.x) << c.item;
    EXPECT_EQ(f.y, c.field.y) << c.item;
    EXPECT_EQ(f.width, c.field.width) << c.item;
  }
}

}  // namespace
