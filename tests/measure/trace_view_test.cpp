/*
 * Draws traces, the overview, the scale and the readouts into the frame buffer and checks single
 * pixels, columns and text positions. The tests set the shared measuring state first (MainTrace,
 * the envelopes, Cursor, Marker, WindowStart, TraceState), then call a drawing function and
 * inspect the result with RowsIn and HasTextAt. Drawing adds to what is already there, so tests
 * that loop over cases whiten the screen where old pixels would disturb the next check. The last
 * test exercises the comparison with stored reference pictures itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/frame_buffer.h"
#include "gfx/text_runs.h"
#include "measure/cursor_view.h"
#include "measure_model/measuring_modes.h"
#include "measure/readout_format.h"
#include "measure/scale_view.h"
#include "measure/trace_view.h"
#include "tests/gfx/text_run_lines.h"
#include "tests/measure/measure_fixture.h"
#include "tests/support/reference_picture.h"

namespace {

class TraceViewTest : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    StartTextRecord();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  }
  // Whether a run starts at (x, y) with this text.
  static bool HasTextAt(unsigned x, unsigned y, const std::string& text) {
    for (const TextRunLine& run : ScreenTextRuns()) {
      // rfind with position 0 matches at the start of the run alone, so text that follows the
      // number is allowed.
      if (run.x == x && run.y == y && run.text.rfind(text, 0) == 0) return true;
    }
    return false;
  }
  // Rows of column x in the given colour, top to bottom, within the measuring area.
  static std::vector<int> RowsIn(int x, std::uint32_t colour) {
    std::vector<int> rows;
    // The scan runs over the whole screen height, so an expected list has to hold each pixel of
    // that colour in the column, also those outside the trace area.
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      if (GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) == colour) rows.push_back(y);
    }
    return rows;
  }
};

struct RowCase {
  bool full;
  std::int8_t sample;
  std::int32_t offset;
  int row;
};

TEST_F(TraceViewTest, SamplesLandOnTheirRowsAndStopAtTheEdges) {
  // The normal layout has its centre at row 97 and moves one row per two sample units: 101 gives
  // 50 rows up, row 47, and -3 rounds to 2 rows down, row 99. Full screen has its centre at row
  // 113 and moves three rows per four units: -4 lands on 116. There an offset of 10 lifts the
  // trace by 15 rows to 98, and 100 stops at the edge, 113 - 97 = 16.
  const RowCase cases[] = {
      {false, 127, 0, 34},   {false, -128, 0, 160}, {false, 0, 126, 34},  {false, 0, 0, 97},
      {false, 101, 0, 47},   {false, -3, 0, 99},    {false, 0, -126, 160}, {true, 101, 0, 113 - 76},
      {true, 127, 0, 17},    {true, -128, 0, 209},   {true, 0, 100, 16},     {true, 0, -100, 210},  {true, 0, 10, 98},    {true, -4, 0, 116},
  };
  for (const RowCase& c : cases) {
    SetLayout(c.full);
    // RowsIn would otherwise still find the row of the previous case.
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
    Trace flat;
    // A constant trace needs no joining lines, so the column holds exactly one pixel of its
    // colour.
    flat.fill(c.sample);
    PlotTrace(flat, COLOUR_BLUE, c.offset);
    EXPECT_EQ(RowsIn(100, COLOUR_BLUE), std::vector<int>{c.row})
        << (c.full ? "full screen " : "normal ") << int(c.sample) << " offset " << c.offset;
  }
}

TEST_F(TraceViewTest, StepsAreJoinedByVerticalRuns) {
  Trace step;
  step.fill(0);
  // ZOOM OFF shows five samples per column, so 500 / 5 gives column 100. The value 40 lies 20 rows
  // above the centre, at row 77. The joining line belongs wholly to the column where the new value
  // begins, which leaves columns 99 and 101 with one row each.
  for (int i = 500; i < TRACE_LEN; ++i) step[i] = 40;  // column 100 at ZOOM OFF
  PlotTrace(step, COLOUR_BLACK, 0);
  EXPECT_EQ(RowsIn(99, COLOUR_BLACK), std::vector<int>{97});
  std::vector<int> run;
  for (int y = 77; y <= 97; ++y) run.push_back(y);
  EXPECT_EQ(RowsIn(100, COLOUR_BLACK), run);
  EXPECT_EQ(RowsIn(101, COLOUR_BLACK), std::vector<int>{77});
}

struct OverviewCase {
  std::uint32_t zoom;
  std::int32_t windowStart;
  int firstWhite, lastWhite;  // overview columns k
};

TEST_F(TraceViewTest, OverviewShowsTheVisibleWindowInWhite) {
  // An overview column stands for 25 samples. At 2.5X the window from 481 spans 319 steps of 2
  // samples and ends at 1119, so the white part runs from 481 / 25 = 19 to 1119 / 25 = 44.
  const OverviewCase cases[] = {
      {ZOOM_OFF_VALUE, 0, 0, 63}, {ZOOM_2_5X_VALUE, 481, 19, 44}, {ZOOM_5X_VALUE, 1276, 51, 63}};
  for (const OverviewCase& c : cases) {
    Zoom(c.zoom);
    WindowStart = c.windowStart;
    // No trace is passed, so row 190 shows just the background colours.
    DrawOverview(nullptr, 0);
    for (int k = 0; k < 64; ++k) {
      const bool white = k >= c.firstWhite && k <= c.lastWhite;
      EXPECT_EQ(GetPixel(static_cast<std::uint32_t>(7 + k), 190), white ? COLOUR_WHITE : COLOUR_GREY)
          << "zoom " << c.zoom << " column " << k;
    }
  }
  SetLayout(true);
  // The loop above left an overview on the screen, and its frame would still be black at the pixel
  // checked below.
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  DrawOverview(nullptr, 0);
  EXPECT_EQ(GetPixel(6, 179), COLOUR_WHITE) << "no overview in the full-screen layout";
}

TEST_F(TraceViewTest, NoTraceLeavesOnlyCursorMarkerAndOverviewBackground) {
  TraceState = TRACE_NONE;
  // If TraceState were ignored, this trace would show as a line at row 97 - 25 = 72. Cursor 500
  // and marker 1000 fall on columns 100 and 200 at five samples per column.
  MainTrace.fill(50);
  Cursor = 500;
  Marker = 1000;
  MarkerShown = true;
  DrawMeasuringArea(false);
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    for (int y = 33; y <= 161; ++y) {
      const std::uint32_t expected = x == 100 ? COLOUR_RED : x == 200 ? COLOUR_DARK_GREEN : COLOUR_WHITE;
      ASSERT_EQ(GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(GetPixel(6, 179), COLOUR_BLACK) << "overview frame";
}

TEST_F(TraceViewTest, LongTimeAreaKeepsEarlierWaveformsUntilTheWindowChanges) {
  Set({{PARAM_MODE, MODE_L1_LONG_TIME}});
  TraceState = TRACE_VALID;
  // The latest acquisition lies inside the envelope.
  MainTrace.fill(0);
  MinEnvelope.fill(0);
  MaxEnvelope.fill(0);
  DrawMeasuringArea(false);
  // The value 20 lies on row 87 and the earlier 0 on row 97. Trace and envelopes are equal, so
  // each acquisition gives one row per column, and two rows mean that both waveforms are still
  // standing.
  MainTrace.fill(20);
  MinEnvelope.fill(20);
  MaxEnvelope.fill(20);
  DrawMeasuringArea(true);  // a cursor move
  EXPECT_EQ(RowsIn(150, COLOUR_BLACK), (std::vector<int>{87, 97}));
  DrawMeasuringArea(false);  // the next acquisition
  EXPECT_EQ(RowsIn(150, COLOUR_BLACK), (std::vector<int>{87, 97}));
  Zoom(ZOOM_5X_VALUE);
  DrawMeasuringArea(false);
  EXPECT_EQ(RowsIn(150, COLOUR_BLACK), std::vector<int>{87}) << "a new window clears the area";
}

struct ScaleCase {
  std::uint32_t range;
  std::uint32_t zoom;
  std::int32_t cursor;
  const char* left;
  const char* right;
  const char* cursorReadout;
};

TEST_F(TraceViewTest, ScaleAndReadoutsTakeTheirPrecisionFromTheFullScale) {
  // The full scale sets the decimals: 15.95 has two, 638.0 one and 1595 none. In the 640 m range a
  // sample is 638 / 1595 = 0.4 m, so the cursor at 800 reads 320.0, and the 2.5X window from 481
  // to 1119 reads 192.4 and 447.6. Leading blanks in the expected text are part of the check.
  const ScaleCase cases[] = {
      {RANGE_16_M, ZOOM_OFF_VALUE, 1595, "0.00", "15.95", "15.95"},
      {RANGE_640_M, ZOOM_OFF_VALUE, 1120, "0.0", "638.0", "448.0"},
      {RANGE_640_M, ZOOM_2_5X_VALUE, 800, "192.4", "447.6", "320.0"},
      {RANGE_1600_M, ZOOM_OFF_VALUE, 3, "0", " 1595", "    3"},
  };
  for (const ScaleCase& c : cases) {
    Set({{PARAM_RANGE, c.range}});
    // The cursor is placed with the zoom off, and ApplyZoomWindow then centres the new window on
    // it. This order keeps the previous case's window out of the result.
    Zoom(ZOOM_OFF_VALUE);
    Cursor = c.cursor;
    SetParam(PARAM_ZOOM, c.zoom);
    ApplyZoomWindow();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
    ResetTextRuns();
    DrawScale();
    DrawReadouts();
    EXPECT_TRUE(HasTextAt(8, 164, c.left)) << c.left << "\n" << TextRunsText();
    EXPECT_TRUE(HasTextAt(269, 164, c.right)) << c.right << "\n" << TextRunsText();
    EXPECT_TRUE(HasTextAt(269, 177, c.cursorReadout)) << c.cursorReadout << "\n" << TextRunsText();
  }
}

TEST_F(TraceViewTest, ScrollArrowsAreGreyWhereTheWindowCannotMove) {
  // At 5X the window spans samples start to start + 319, so 1276 is the last possible start: 1276
  // + 319 = 1595.
  const std::pair<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> cases[] = {
      {0, {COLOUR_GREY, COLOUR_BLACK}}, {500, {COLOUR_BLACK, COLOUR_BLACK}}, {1276, {COLOUR_BLACK, COLOUR_GREY}}};
  for (const auto& [start, colours] : cases) {
    Zoom(ZOOM_5X_VALUE);
    // Set after Zoom, because a change of zoom places the window itself.
    WindowStart = start;
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
    DrawScale();
    // Returns the first colour other than white in the 6 by 11 pixel box. A missing arrow gives
    // white, which no case expects, so it fails too.
    const auto colourIn = [](int x0) {
      for (int x = x0; x < x0 + 6; ++x) {
        for (int y = 165; y < 176; ++y) {
          const std::uint32_t c = GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
          if (c != COLOUR_WHITE) return c;
        }
      }
      return COLOUR_WHITE;
    };
    EXPECT_EQ(colourIn(1), colours.first) << "left arrow, window at " << start;
    EXPECT_EQ(colourIn(314), colours.second) << "right arrow, window at " << start;
  }
}

TEST_F(TraceViewTest, MarkerLeftOfTheWindowHasNoLineButItsReadouts) {
  Set({{PARAM_RANGE, RANGE_640_M}});
  Zoom(ZOOM_5X_VALUE);
  WindowStart = 1000;
  Cursor = 1120;
  // Sample 205 is left of the window, yet its distance is still shown: 205 * 0.4 = 82.0, and from
  // the cursor (1120 - 205) * 0.4 = 366.0. The cursor stands in column 1120 - 1000 = 120.
  Marker = 205;
  MarkerShown = true;
  ResetTextRuns();
  DrawMeasuringArea(false);
  DrawReadouts();
  EXPECT_EQ(RowsIn(120, COLOUR_RED).size(), 129u) << "cursor line rows 33..161";
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    ASSERT_NE(GetPixel(static_cast<std::uint32_t>(x), 100), COLOUR_DARK_GREEN) << x;
  }
  EXPECT_TRUE(HasTextAt(269, 189, " 82.0")) << TextRunsText();
  EXPECT_TRUE(HasTextAt(269, 201, "366.0")) << TextRunsText();
}

TEST_F(TraceViewTest, MismatchWritesActualAndDifferencePictures) {
  const std::string folder = ::testing::TempDir() + "references_check";
  std::filesystem::create_directories(folder);
  std::string error;
  // The reference is made from the current frame buffer, so the first comparison has to match.
  ASSERT_EQ(WritePngIndexed(folder + "/check.png", FrameBuffer, SCREEN_WIDTH, SCREEN_HEIGHT, error), 1);
  EXPECT_TRUE(reference_picture::MatchesReference(folder, "check", FrameBuffer));
  // The rest needs a real comparison against the stored picture, so it is left out while
  // references are being updated.
  if (reference_picture::UpdatingReferences()) return;
  PutPixel(10, 10, COLOUR_RED);
  const ::testing::AssertionResult result = reference_picture::MatchesReference(folder, "check", FrameBuffer);
  EXPECT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
  // remove returns true just when the file existed, so these lines prove that both pictures were
  // written and also clear them away. The path is relative to the working directory.
  EXPECT_TRUE(std::filesystem::remove("reference-failures/check.actual.png"));
  EXPECT_TRUE(std::filesystem::remove("reference-failures/check.diff.png"));
}

}  // namespace
