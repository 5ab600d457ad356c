#include <gtest/gtest.h>

#include <functional>

#include "gfx/frame_buffer.h"
#include "measure/cursor_view.h"
#include "measure_model/acquisition.h"
#include "measure_model/measuring_modes.h"
#include "measure/scale_view.h"
#include "measure/selection_view.h"
#include "measure/trace_view.h"
#include "params/param_values.h"
#include "tests/measure/measure_fixture.h"
#include "tests/support/reference_picture.h"

namespace {

const std::string kReferences = VELKARO_SOURCE_DIR "/tests/measure/references";

class MeasuringAreaPictures : public MeasureTest {
 protected:
  // Measures n times in the mode at the range, as the measuring loop would.
  static void Measure(std::uint32_t mode, std::uint32_t range, int acquisitions) {
    Set({{PARAM_MODE, mode}});
    Set({{PARAM_RANGE, range}});
    ResetEnvelopes();
    BeginAcquisitions();
    for (int i = 0; i < acquisitions; ++i) TakeAcquisition();
  }
  static void Place(std::uint32_t zoom, std::int32_t cursor, std::int32_t marker) {
    Zoom(ZOOM_OFF_VALUE);
    Cursor = cursor;
    Marker = marker;
    MarkerShown = true;
    SetParam(PARAM_ZOOM, zoom);
    ApplyZoomWindow();
  }
  // The measuring area with its frame, scale, labels and read-outs on a white screen.
  static void DrawArea() {
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
    DrawMeasuringFrame();
    DrawMeasuringArea(false);
    DrawScale();
    DrawReadoutLabels();
    DrawReadouts();
  }
};

struct PictureCase {
  const char* name;
  std::function<void()> setUp;
};

TEST_F(MeasuringAreaPictures, ReferencePicturesOfTheMeasuringArea) {
  const PictureCase cases[] = {
      {"normal_layout_1600m",
       [] {
         Measure(MODE_L1_CONTINUOUS, RANGE_1600_M, 1);
         Place(ZOOM_OFF_VALUE, 1120, 205);
       }},
      {"full_screen_layout_640m",
       [] {
         SetLayout(true);
         Measure(MODE_L1_CONTINUOUS, RANGE_640_M, 1);
         Place(ZOOM_OFF_VALUE, 1120, 205);
       }},
      // 5x around the far-end echo: the marker at the joint echo lies left of the window,
      // so only its read-outs show; L2 is drawn blue, raised by 20 units.
      {"zoomed_two_lines_16m_marker_left",
       [] {
         Measure(MODE_L1_AND_L2, RANGE_16_M, 2);
         Place(ZOOM_5X_VALUE, 1130, 205);
         SecondTraceShift = 20;
       }},
      // The envelope of a long-time test at 2.5x; the overview shows the window in white.
      {"long_time_envelope_overview_2_5x",
       [] {
         Measure(MODE_L1_LONG_TIME, RANGE_320_M, LONG_TIME_DISCARDED + 3);
         Place(ZOOM_2_5X_VALUE, 1120, 1300);
       }},
  };
  for (const PictureCase& c : cases) {
    StartAs("00E1A");
    c.setUp();
    DrawArea();
    EXPECT_TRUE(reference_picture::MatchesReference(kReferences, c.name, FrameBuffer)) << c.name;
  }
}

TEST_F(MeasuringAreaPictures, ReferencePictureOfTheSelectedRangeField) {
  Measure(MODE_L1_CONTINUOUS, RANGE_16_M, 1);
  Place(ZOOM_OFF_VALUE, 800, 0);
  DrawArea();
  DrawParamValueById(PARAM_RANGE, static_cast<std::uint32_t>(ScreenLayout.RangeX),
                     static_cast<std::uint32_t>(ScreenLayout.RangeY));
  SelectParam(PARAM_RANGE);
  EXPECT_TRUE(reference_picture::MatchesReference(kReferences, "selected_range_16m", FrameBuffer));
}

}  // namespace
