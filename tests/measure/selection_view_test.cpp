/*
 * Checks what selecting and stepping an item leaves on the screen. SetUp starts the text record
 * and whitens the frame buffer, then the tests call SelectParam or AdjustSelectedParam. The
 * outcome is read in two ways: as pixels, for the inverted field and the arrow colours, and as
 * recorded text runs, for the value shown. A black arrow means that a step in that direction is
 * possible, a grey one that the limit is reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/text_runs.h"
#include "measure/selection_view.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "tests/gfx/text_run_lines.h"
#include "tests/measure/measure_fixture.h"

namespace {

class SelectionViewTest : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    StartTextRecord();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  }
  static std::vector<std::uint8_t> Screen() { return {FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT}; }
  // Colours of the up arrow's tip and of the down arrow's tip beside a field.
  static std::pair<std::uint32_t, std::uint32_t> ArrowTips(const SelectionField& f) {
    // For GAIN, with x 220, y 215 and width 35, the tips are read at (259, 216) and (259, 224).
    const auto x = static_cast<std::uint32_t>(f.x + f.width + 4);
    return {GetPixel(x, static_cast<std::uint32_t>(f.y + 1)), GetPixel(x, static_cast<std::uint32_t>(f.y + 9))};
  }
};

TEST_F(SelectionViewTest, SelectingAgainGivesTheScreenBackExactly) {
  // The value is drawn before the snapshot, so deselecting has to bring back its text and not just
  // a white field.
  DrawParamValueById(PARAM_GAIN, static_cast<std::uint32_t>(ScreenLayout.GainX),
                     static_cast<std::uint32_t>(ScreenLayout.GainY));
  const std::vector<std::uint8_t> before = Screen();
  SelectParam(PARAM_GAIN);
  const SelectionField field = SelectionFieldOf(PARAM_GAIN);
  EXPECT_EQ(GetPixel(static_cast<std::uint32_t>(field.x + field.width - 1), static_cast<std::uint32_t>(field.y)),
            COLOUR_BLACK) << "field inverted";
  EXPECT_EQ(ArrowTips(field), std::make_pair(COLOUR_BLACK, COLOUR_GREY)) << "0 dB: no smaller gain";
  SelectParam(PARAM_GAIN);
  EXPECT_EQ(SelectedParam, SELECTED_NONE);
  EXPECT_TRUE(Screen() == before);
}

TEST_F(SelectionViewTest, RedrawnScreenGetsTheHighlightBackWithCurrentLimits) {
  Set({{PARAM_RANGE, STR_RANGE_16000_M}});
  SelectParam(PARAM_RANGE);
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);  // the screen draws itself anew
  // With -1 the selection stays and its highlight is drawn again. Passing PARAM_RANGE a second
  // time would deselect it.
  SelectParam(-1);
  EXPECT_EQ(SelectedParam, static_cast<std::int32_t>(PARAM_RANGE));
  EXPECT_EQ(ArrowTips(SelectionFieldOf(PARAM_RANGE)), std::make_pair(COLOUR_GREY, COLOUR_BLACK))
      << "16000 m: the largest range offered";
}

TEST_F(SelectionViewTest, FoundCounterStepsAndShowsItsPosition) {
  FoundCount = 2;
  FoundIndex = 0;
  SelectParam(SELECTED_NONE);
  ASSERT_EQ(SelectedParam, SELECTED_FOUND_COUNTER);
  const SelectionField field = SelectionFieldOf(SELECTED_FOUND_COUNTER);
  EXPECT_EQ(ArrowTips(field), std::make_pair(COLOUR_BLACK, COLOUR_GREY));
  // Drops the runs recorded while selecting, so the single run counted below comes from the step.
  ResetTextRuns();
  EXPECT_EQ(AdjustSelectedParam(KEY_UP), 1);
  EXPECT_EQ(ArrowTips(field), std::make_pair(COLOUR_GREY, COLOUR_BLACK));
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  ASSERT_EQ(runs.size(), 1u) << TextRunsText();
  // FoundIndex counts from 0 and the display from 1: index 1 of 2 points reads 2/2.
  EXPECT_EQ(runs[0].text, "2/2");
  EXPECT_EQ(runs[0].x, 257u);
  EXPECT_EQ(runs[0].fore, COLOUR_WHITE) << "white on black";
  EXPECT_EQ(AdjustSelectedParam(KEY_UP), 0);
  EXPECT_EQ(AdjustSelectedParam(KEY_DOWN), 1);
  // The record was not reset since the first step, so the redrawn counter must have replaced its
  // old text at the head of the list.
  EXPECT_EQ(ScreenTextRuns().at(0).text, "1/2");
}

TEST_F(SelectionViewTest, SteppedVelocityShowsItsNumber) {
  SelectParam(PARAM_V_HALF);
  EXPECT_EQ(AdjustSelectedParam(KEY_UP_LONG), 1);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1010u);
  // The stored 1010 is in tenths and must appear as 101.0. The last run is taken because selecting
  // the item may have recorded earlier ones.
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  ASSERT_FALSE(runs.empty());
  EXPECT_NE(runs.back().text.find("101.0"), std::string::npos) << TextRunsText();
  EXPECT_EQ(runs.back().y, 203u);
}

// The counter and its arrows stand on the row under the battery symbol: two white columns
// stay between them and the symbol.
TEST_F(SelectionViewTest, FoundCounterAndItsArrowsKeepClearOfTheBatterySymbol) {
  FoundCount = 2;
  FoundIndex = 0;
  SelectParam(SELECTED_NONE);
  ASSERT_EQ(SelectedParam, SELECTED_FOUND_COUNTER);
  constexpr std::uint32_t BATTERY_LEFT = 298, BATTERY_BOTTOM = 7;
  // Covers rows 8 to 19 from column 296 to the right edge. The counter field ends at column 287
  // and its arrow tips lie at column 292, so both stay left of this area.
  for (std::uint32_t y = BATTERY_BOTTOM + 1; y <= BATTERY_BOTTOM + 12; ++y) {
    for (std::uint32_t x = BATTERY_LEFT - 2; x < SCREEN_WIDTH; ++x) {
      EXPECT_EQ(GetPixel(x, y), COLOUR_WHITE) << x << "," << y;
    }
  }
}

}  // namespace
