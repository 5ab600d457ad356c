#include <gtest/gtest.h>

#include "measure_model/measuring_defaults.h"
#include "measure_model/measuring_modes.h"
#include "tests/measure/measure_fixture.h"

namespace {

class MeasuringDefaultsTest : public MeasureTest {};

struct RowCase {
  std::uint32_t range, pulse, gain, smooth;
};

// PULSE 3 ns, GAIN 90 dB and SMOOTH 9 before the change show what the row keeps.
TEST_F(MeasuringDefaultsTest, SelectedRangeBringsItsRowAndZoomOff) {
  const RowCase rows[] = {
      {29, 81, 20, 88}, {30, 81, 20, 88}, {31, 81, 20, 88}, {32, 81, 20, 88},
      {33, 17, 40, 88}, {34, 82, 21, 91}, {35, 18, 45, 94}, {36, 84, 47, 96},
      {37, 52, 50, 99}, {38, 86, 51, 99},
  };
  SelectedParam = PARAM_RANGE;
  for (const RowCase& row : rows) {
    Set({{PARAM_PULSE, 80}, {PARAM_GAIN, 51}, {PARAM_SMOOTH, 98}, {PARAM_ZOOM, 56}});
    SetParam(PARAM_RANGE, row.range);
    ApplyRangeDefaults(SelectedParam);
    EXPECT_EQ(GetParam(PARAM_PULSE), row.pulse) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_GAIN), row.gain) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_SMOOTH), row.smooth) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE) << "range " << row.range;
    EXPECT_EQ(ZoomStep, 5);
  }
}

TEST_F(MeasuringDefaultsTest, LoadedRangeOf32000KeepsPulseGainSmooth) {
  StartAs("00E2A");
  Set({{PARAM_CABLE, CABLE_LOADED}});
  Set({{PARAM_RANGE, 39}, {PARAM_GAIN, 44}, {PARAM_SMOOTH, 92},
       {PARAM_ZOOM, 55}});
  const std::uint32_t pulse = GetParam(PARAM_PULSE);
  SelectedParam = PARAM_RANGE;
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_RANGE), 39u);
  EXPECT_EQ(GetParam(PARAM_PULSE), pulse);
  EXPECT_EQ(GetParam(PARAM_GAIN), 44u);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), 92u);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, WithAnotherSelectionOnlyTheRulesApply) {
  Set({{PARAM_RANGE, 29}, {PARAM_PULSE, 80}, {PARAM_ZOOM, 56}});
  SetParam(PARAM_PULSE, 87);  // 6 us: not offered at 16 m
  SelectedParam = PARAM_PULSE;
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_5X_VALUE);
  EXPECT_EQ(GetParam(PARAM_PULSE), 83u) << "the first pulse offered at 16 m";
}

TEST_F(MeasuringDefaultsTest, ArcingAndCoaxialOverrideSmoothAndGain) {
  SelectedParam = PARAM_RANGE;
  Set({{PARAM_MODE, MODE_ARCING}, {PARAM_RANGE, 35}});
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), 92u);
  EXPECT_EQ(GetParam(PARAM_GAIN), 40u);
  EXPECT_EQ(GetParam(PARAM_PULSE), 18u);

  StartAs("00ECA");
  SelectedParam = PARAM_RANGE;
  Set({{PARAM_GAIN, 44}, {PARAM_RANGE, 35}});
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), 88u) << "coaxial: SMOOTH off";
  EXPECT_EQ(GetParam(PARAM_GAIN), 44u) << "coaxial: GAIN kept";
  EXPECT_EQ(GetParam(PARAM_PULSE), 18u);
}

TEST_F(MeasuringDefaultsTest, FreshBlockStartsAt1600mWithItsRowWhateverIsSelected) {
  for (std::int32_t selected : {SELECTED_NONE, static_cast<std::int32_t>(PARAM_GAIN)}) {
    StartAs("00E1A");
    SelectedParam = selected;
    Set({{PARAM_ZOOM, 55}});
    SetStartupMeasuringDefaults(true);
    EXPECT_EQ(GetParam(PARAM_RANGE), 35u);
    EXPECT_EQ(GetParam(PARAM_PULSE), 18u) << "100 ns";
    EXPECT_EQ(GetParam(PARAM_GAIN), 45u) << "48 dB";
    EXPECT_EQ(GetParam(PARAM_SMOOTH), 94u) << "5";
    EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
  }
}

TEST_F(MeasuringDefaultsTest, KeptBlockOnlyTurnsZoomOff) {
  Set({{PARAM_RANGE, 34}, {PARAM_PULSE, 80}, {PARAM_ZOOM, 55}});
  SetStartupMeasuringDefaults(false);
  EXPECT_EQ(GetParam(PARAM_RANGE), 34u);
  EXPECT_EQ(GetParam(PARAM_PULSE), 80u);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, FoundPointTakesItsSettingsAndPlacesTheCursor) {
  FoundCount = 2;
  FoundIndex = 1;
  FoundPoints[0] = {205, 32, 82, 8};
  FoundPoints[1] = {1120, 34, 18, 40};
  Marker = 700;
  Set({{PARAM_SMOOTH, 92}, {PARAM_ZOOM, 55}});
  ApplyFoundPoint();
  EXPECT_EQ(Cursor, 1120);
  EXPECT_EQ(Marker, 0);
  EXPECT_EQ(GetParam(PARAM_RANGE), 34u);
  EXPECT_EQ(GetParam(PARAM_PULSE), 18u);
  EXPECT_EQ(GetParam(PARAM_GAIN), 40u);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), 88u);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, FoundIndexOutsideTheListChangesNothing) {
  FoundCount = 2;
  FoundPoints[0] = {205, 32, 82, 8};
  Cursor = 300;
  for (std::int32_t index : {-1, 2, 1000}) {
    FoundIndex = index;
    ApplyFoundPoint();
    EXPECT_EQ(Cursor, 300) << index;
  }
}

}  // namespace
