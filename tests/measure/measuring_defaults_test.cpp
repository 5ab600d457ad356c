/*
 * Checks how choosing a range, starting up and taking over a found echo set PULSE, GAIN, SMOOTH
 * and ZOOM. ApplyRangeDefaults goes by the selection passed to it: with RANGE selected it loads
 * the row of the range in use, with PULSE selected it only corrects a pulse the range does not
 * offer. State passes through the parameter table and globals such as SelectedParam and
 * FoundIndex, so each test writes them before the call and reads them back after it.
 */
#include <gtest/gtest.h>

#include "measure_model/measuring_defaults.h"
#include "measure_model/measuring_modes.h"
#include "tests/measure/measure_fixture.h"

namespace {

class MeasuringDefaultsTest : public MeasureTest {};

// The settings expected once the range is chosen, as the string ids that the parameters hold for
// their values.
struct RowCase {
  std::uint32_t range, pulse, gain, smooth;
};

// PULSE 3 ns, GAIN 90 dB and SMOOTH 9 before the change show what the row keeps.
TEST_F(MeasuringDefaultsTest, SelectedRangeBringsItsRowAndZoomOff) {
  const RowCase rows[] = {
      {STR_RANGE_16_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
      {STR_RANGE_32_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
      {STR_RANGE_64_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
      {STR_RANGE_160_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
      {STR_RANGE_320_M, STR_PULSE_10_NS, STR_GAIN_12_DB, STR_OFF},
      {STR_RANGE_640_M, STR_PULSE_30_NS, STR_GAIN_30_DB, STR_SMOOTH_2},
      {STR_RANGE_1600_M, STR_PULSE_100_NS, STR_GAIN_48_DB, STR_SMOOTH_5},
      {STR_RANGE_3200_M, STR_PULSE_300_NS, STR_GAIN_66_DB, STR_SMOOTH_7},
      {STR_RANGE_6400_M, STR_PULSE_1_US, STR_GAIN_84_DB, STR_SMOOTH_10},
      {STR_RANGE_16000_M, STR_PULSE_3_US, STR_GAIN_90_DB, STR_SMOOTH_10},
  };
  SelectedParam = PARAM_RANGE;
  for (const RowCase& row : rows) {
    // Put back for each row, or the values of the row before would still stand. No row has 3 ns or
    // SMOOTH 9; 90 dB is also the gain of the 16000 m row, so there PULSE and SMOOTH show the
    // change.
    Set({{PARAM_PULSE, STR_PULSE_3_NS}, {PARAM_GAIN, STR_GAIN_90_DB}, {PARAM_SMOOTH, STR_SMOOTH_9},
         {PARAM_ZOOM, STR_ZOOM_5X}});
    SetParam(PARAM_RANGE, row.range);
    ApplyRangeDefaults(SelectedParam);
    EXPECT_EQ(GetParam(PARAM_PULSE), row.pulse) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_GAIN), row.gain) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_SMOOTH), row.smooth) << "range " << row.range;
    EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE) << "range " << row.range;
    EXPECT_EQ(ZoomStep, 5);
  }
}

// The 32000 m range brings no settings of its own: choosing it turns ZOOM off and leaves the rest.
TEST_F(MeasuringDefaultsTest, LoadedRangeOf32000KeepsPulseGainSmooth) {
  StartAs("00E2A");
  Set({{PARAM_CABLE, CABLE_LOADED}});
  Set({{PARAM_RANGE, STR_RANGE_32000_M}, {PARAM_GAIN, STR_GAIN_42_DB},
       {PARAM_SMOOTH, STR_SMOOTH_3}, {PARAM_ZOOM, STR_ZOOM_2_5X}});
  // Read after the rebuild, because the rules may already have replaced the pulse; what counts is
  // that ApplyRangeDefaults leaves it alone.
  const std::uint32_t pulse = GetParam(PARAM_PULSE);
  SelectedParam = PARAM_RANGE;
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_RANGE), STR_RANGE_32000_M);
  EXPECT_EQ(GetParam(PARAM_PULSE), pulse);
  EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_42_DB);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_SMOOTH_3);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, WithAnotherSelectionOnlyTheRulesApply) {
  Set({{PARAM_RANGE, STR_RANGE_16_M}, {PARAM_PULSE, STR_PULSE_3_NS}, {PARAM_ZOOM, STR_ZOOM_5X}});
  // Plain SetParam does not rebuild the table, so the correction is left to ApplyRangeDefaults.
  SetParam(PARAM_PULSE, STR_PULSE_6_US);  // 6 us: not offered at 16 m
  SelectedParam = PARAM_PULSE;
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_5X_VALUE);
  // The 16 m row would give 6 ns and turn ZOOM off; 60 ns with ZOOM still at 5x shows that the row
  // was not loaded.
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_60_NS) << "the first pulse offered at 16 m";
}

// At 1600 m the row gives 100 ns, 48 dB and SMOOTH 5. Arcing keeps only its pulse and puts 12 dB
// and SMOOTH 3 in place of the others.
TEST_F(MeasuringDefaultsTest, ArcingAndCoaxialOverrideSmoothAndGain) {
  SelectedParam = PARAM_RANGE;
  Set({{PARAM_MODE, MODE_ARCING}, {PARAM_RANGE, STR_RANGE_1600_M}});
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_SMOOTH_3);
  EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_12_DB);
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_100_NS);

  StartAs("00ECA");
  SelectedParam = PARAM_RANGE;
  // 42 dB differs from the row's 48 dB, so a gain that was loaded instead of kept would show.
  Set({{PARAM_GAIN, STR_GAIN_42_DB}, {PARAM_RANGE, STR_RANGE_1600_M}});
  ApplyRangeDefaults(SelectedParam);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_OFF) << "coaxial: SMOOTH off";
  EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_42_DB) << "coaxial: GAIN kept";
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_100_NS);
}

TEST_F(MeasuringDefaultsTest, FreshBlockStartsAt1600mWithItsRowWhateverIsSelected) {
  // ApplyRangeDefaults loads a row only for a selected RANGE, so start-up must reach the 1600 m
  // row with nothing selected and with GAIN selected alike.
  for (std::int32_t selected : {SELECTED_NONE, static_cast<std::int32_t>(PARAM_GAIN)}) {
    StartAs("00E1A");
    SelectedParam = selected;
    Set({{PARAM_ZOOM, STR_ZOOM_2_5X}});
    SetStartupMeasuringDefaults(true);
    EXPECT_EQ(GetParam(PARAM_RANGE), STR_RANGE_1600_M);
    EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_100_NS) << "100 ns";
    EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_48_DB) << "48 dB";
    EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_SMOOTH_5) << "5";
    EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
  }
}

TEST_F(MeasuringDefaultsTest, KeptBlockOnlyTurnsZoomOff) {
  // The 640 m row has 30 ns, so a pulse still at 3 ns shows that start-up with a kept block loads
  // no row.
  Set({{PARAM_RANGE, STR_RANGE_640_M}, {PARAM_PULSE, STR_PULSE_3_NS}, {PARAM_ZOOM, STR_ZOOM_2_5X}});
  SetStartupMeasuringDefaults(false);
  EXPECT_EQ(GetParam(PARAM_RANGE), STR_RANGE_640_M);
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_3_NS);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, FoundPointTakesItsSettingsAndPlacesTheCursor) {
  FoundCount = 2;
  FoundIndex = 1;
  FoundPoints[0] = {205, 32, 82, 8};
  // The two points differ in every value, so taking the wrong one would show: index 1 must give
  // cursor 1120, not 205.
  FoundPoints[1] = {1120, 34, 18, 40};
  Marker = 700;
  // A found point carries no SMOOTH or ZOOM. Both start switched on here to show that applying the
  // point turns them off, just as the marker goes from 700 to 0.
  Set({{PARAM_SMOOTH, STR_SMOOTH_3}, {PARAM_ZOOM, STR_ZOOM_2_5X}});
  ApplyFoundPoint();
  EXPECT_EQ(Cursor, 1120);
  EXPECT_EQ(Marker, 0);
  EXPECT_EQ(GetParam(PARAM_RANGE), STR_RANGE_640_M);
  EXPECT_EQ(GetParam(PARAM_PULSE), STR_PULSE_100_NS);
  EXPECT_EQ(GetParam(PARAM_GAIN), STR_GAIN_12_DB);
  EXPECT_EQ(GetParam(PARAM_SMOOTH), STR_OFF);
  EXPECT_EQ(GetParam(PARAM_ZOOM), ZOOM_OFF_VALUE);
}

TEST_F(MeasuringDefaultsTest, FoundIndexOutsideTheListChangesNothing) {
  FoundCount = 2;
  FoundPoints[0] = {205, 32, 82, 8};
  Cursor = 300;
  // With two points the valid indices are 0 and 1: -1 lies before the list, 2 is the first one
  // past it and 1000 lies far beyond.
  for (std::int32_t index : {-1, 2, 1000}) {
    FoundIndex = index;
    ApplyFoundPoint();
    EXPECT_EQ(Cursor, 300) << index;
  }
}

}  // namespace
