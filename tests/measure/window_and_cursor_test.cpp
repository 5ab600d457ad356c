/*
 * Checks the arithmetic that ties samples, screen columns and distances together, without looking
 * at pixels. Zoom decides how many samples a column takes, WindowStart which sample stands in
 * column 0, and Cursor and Marker are sample numbers in the whole waveform rather than columns.
 * The tests set this shared state, call one operation and compare the state afterwards. The later
 * tests cover the second trace's shift, the layout tables and the automatic search.
 */
#include <gtest/gtest.h>

#include "measure_model/distance_scale.h"
#include "measure_model/measuring_defaults.h"
#include "tests/measure/measure_fixture.h"
#include "tests/params/key_steps.h"

namespace {

class WindowAndCursorTest : public MeasureTest {};

struct ZoomCase {
  std::uint32_t zoom;
  std::int32_t cursorBefore;  // with ZOOM OFF
  std::int8_t step;
  std::int32_t windowStart, windowEnd;
};

TEST_F(WindowAndCursorTest, ZoomCentresTheWindowOnTheCursorWithinTheWaveform) {
  // The window spans 319 steps, so at 2.5X, with 2 samples per step, it is 638 samples long.
  // Centred on 800 it starts at 800 - 319 = 481. For 1500 that would be 1181, but the end may not
  // pass 1595, so it starts at 957.
  const ZoomCase cases[] = {
      {ZOOM_2_5X_VALUE, 800, 2, 481, 1119},
      {ZOOM_2_5X_VALUE, 1500, 2, 957, 1595},
      {ZOOM_2_5X_VALUE, 100, 2, 0, 638},
      {ZOOM_5X_VALUE, 800, 1, 641, 960},
      {ZOOM_5X_VALUE, 1595, 1, 1276, 1595},
      {ZOOM_OFF_VALUE, 800, 5, 0, 1595},
  };
  for (const ZoomCase& c : cases) {
    Zoom(ZOOM_OFF_VALUE);
    // The cursor is set while the zoom is off, so that the zoom applied next is the one step under
    // test.
    Cursor = c.cursorBefore;
    SetParam(PARAM_ZOOM, c.zoom);
    ApplyZoomWindow();
    EXPECT_EQ(ZoomStep, c.step) << c.zoom << " cursor " << c.cursorBefore;
    EXPECT_EQ(Cursor, c.cursorBefore) << "same relative place at the same length";
    EXPECT_EQ(WindowStart, c.windowStart) << c.zoom << " cursor " << c.cursorBefore;
    EXPECT_EQ(WindowEnd(), c.windowEnd) << c.zoom << " cursor " << c.cursorBefore;
  }
}

TEST_F(WindowAndCursorTest, ZoomOffResetsTheWindow) {
  Zoom(ZOOM_5X_VALUE);
  WindowStart = 700;
  Zoom(ZOOM_OFF_VALUE);
  EXPECT_EQ(WindowStart, 0);
  EXPECT_EQ(ZoomStep, 5);
}

struct MoveCase {
  const char* what;
  std::uint32_t zoom;
  std::int32_t windowStart, cursor, steps;
  std::int32_t cursorAfter, windowAfter;
  int scrolled;
};

TEST_F(WindowAndCursorTest, CursorStaysInTheWaveformAndScrollsTheWindow) {
  // Steps count samples, not columns: at 2.5X, -20 moves the cursor from 100 to 80. The window
  // follows just far enough to keep it visible: at 5X a cursor at 429 needs a start of 429 - 319 =
  // 110. At 1590 a move by 10 stops at 1595, which the window already shows, so nothing scrolls.
  const MoveCase cases[] = {
      {"left at 0", ZOOM_OFF_VALUE, 0, 0, -5, 0, 0, 0},
      {"held right near the end", ZOOM_OFF_VALUE, 0, 1580, 50, 1595, 0, 0},
      {"right inside the window", ZOOM_5X_VALUE, 100, 200, 1, 201, 100, 0},
      {"right at the last column", ZOOM_5X_VALUE, 100, 419, 1, 420, 101, 1},
      {"held right at the last column", ZOOM_5X_VALUE, 100, 419, 10, 429, 110, 1},
      {"left at the first column", ZOOM_5X_VALUE, 100, 100, -1, 99, 99, 1},
      {"held left at the first column", ZOOM_2_5X_VALUE, 100, 100, -20, 80, 80, 1},
      {"held left at the start", ZOOM_5X_VALUE, 3, 3, -10, 0, 0, 1},
      {"held right at the end of the waveform", ZOOM_5X_VALUE, 1276, 1590, 10, 1595, 1276, 0},
  };
  for (const MoveCase& c : cases) {
    Zoom(c.zoom);
    WindowStart = c.windowStart;
    Cursor = c.cursor;
    EXPECT_EQ(MoveCursorInWindow(c.steps), c.scrolled) << c.what;
    EXPECT_EQ(Cursor, c.cursorAfter) << c.what;
    EXPECT_EQ(WindowStart, c.windowAfter) << c.what;
  }
}

TEST_F(WindowAndCursorTest, MarkerOutsideTheWindowHasNoColumnButADistance) {
  Set({{PARAM_RANGE, STR_RANGE_640_M}});
  Zoom(ZOOM_5X_VALUE);
  WindowStart = 600;
  Cursor = 1120;
  Marker = 100;
  // Samples on either side of the window give -1: 100 lies before the start at 600, and 1120 lies
  // 520 columns in, beyond column 319.
  EXPECT_EQ(ColumnOfSample(Marker), -1);
  EXPECT_EQ(ColumnOfSample(Cursor), -1) << "520 columns in: beyond the last";
  WindowStart = 1000;
  EXPECT_EQ(ColumnOfSample(Cursor), 120);
  EXPECT_NEAR(SampleDistance(Cursor), 448.0f, 0.01f);
  EXPECT_NEAR(CursorToMarkerDistance(), 1020.0f * 638.0f / 1595.0f, 0.01f);
  PlaceMarkerAtCursor();
  EXPECT_TRUE(MarkerShown);
  // Both positions are now the same sample, so the difference is exactly zero and needs no
  // tolerance.
  EXPECT_EQ(CursorToMarkerDistance(), 0.0f);
}

TEST_F(WindowAndCursorTest, SecondTraceShiftStopsAtTwiceTheHalfHeight) {
  for (bool full : {false, true}) {
    SetLayout(full);
    const int limit = full ? 194 : 126;
    SecondTraceShift = 0;
    // ShiftSecondTrace returns 0 once the limit stops it, which ends the loops. From 0, one row
    // per call, the count equals the limit: 2 * 63 = 126 or 2 * 97 = 194.
    int moves = 0;
    while (ShiftSecondTrace(+1, SecondTraceShiftLimit())) ++moves;
    EXPECT_EQ(moves, limit);
    EXPECT_EQ(SecondTraceShift, limit);
    while (ShiftSecondTrace(-1, SecondTraceShiftLimit())) ++moves;
    EXPECT_EQ(SecondTraceShift, -limit);
    EXPECT_EQ(ShiftSecondTrace(-1, SecondTraceShiftLimit()), 0);
  }
}

struct LayoutCase {
  bool full;
  std::int32_t pulseY, scaleY, cursorLabelX, smoothY, centre, half;
};

TEST_F(WindowAndCursorTest, LayoutsPlaceEveryField) {
  SetLayout(true);
  EXPECT_TRUE(FullScreen);
  EXPECT_EQ(ScreenLayout.MarkerLabelX, 0);
  EXPECT_EQ(ScreenLayout.CurMarLabelX, 70);
  EXPECT_EQ(ScreenLayout.FoundX, 250);
  const LayoutCase cases[] = {{false, 215, 164, 205, 189, 97, 63}, {true, 228, 214, 140, 1, 113, 97}};
  // Starts from the full-screen layout set above, so the cases check a switch to normal and one
  // back again.
  for (const LayoutCase& c : cases) {
    SetLayout(c.full);
    EXPECT_EQ(ScreenLayout.PulseY, c.pulseY);
    EXPECT_EQ(ScreenLayout.ScaleY, c.scaleY);
    EXPECT_EQ(ScreenLayout.CursorLabelX, c.cursorLabelX);
    EXPECT_EQ(ScreenLayout.SmoothY, c.smoothY);
    EXPECT_EQ(ScreenLayout.TraceCentreY, c.centre);
    EXPECT_EQ(ScreenLayout.TraceHalfHeight, c.half);
  }
}

TEST_F(WindowAndCursorTest, AutoSearchReportsTwoPointsWhateverMaxIs) {
  for (std::uint32_t max : {100u, 1000u, 9900u}) {
    Set({{PARAM_MAX, max}});
    // Cleared in each pass, so the 2 expected below has to come from this search and not from the
    // previous one.
    FoundCount = 0;
    int result = -1;
    KeyFeed idle;
    // The clock is read right before the run, so the difference covers this search alone.
    const std::uint64_t before = HeadlessNow();
    ASSERT_EQ(HeadlessRunWith([&] { result = AutoSearch(); }, idle), 1);
    EXPECT_EQ(result, AUTO_SEARCH_FOUND);
    EXPECT_GE(HeadlessNow() - before, 1000u) << "the search takes a second";
    EXPECT_EQ(FoundCount, 2);
    EXPECT_EQ(FoundIndex, 0);
    EXPECT_EQ(FoundPoints[0].cursor, 205);
    EXPECT_EQ(FoundPoints[0].range, 32);
    EXPECT_EQ(FoundPoints[0].pulse, 82);
    EXPECT_EQ(FoundPoints[0].gain, 8);
    EXPECT_EQ(FoundPoints[1].cursor, 1120);
    EXPECT_EQ(FoundPoints[1].range, 34);
    EXPECT_EQ(FoundPoints[1].pulse, 18);
    EXPECT_EQ(FoundPoints[1].gain, 40);
  }
}

}  // namespace
