/*
 * Runs simulated acquisitions in the different measuring modes and compares the stored traces with
 * values worked out from the recorded sample table. A test sets the mode, then either calls
 * SimulateAcquisition and StoreTrace itself or lets TakeAcquisition run the whole step after
 * BeginAcquisitions. The traces, envelopes, trace state and long-time phase are shared globals, so
 * the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "measure_model/acquisition.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sample_table.h"
#include "platform/device.h"
#include "tests/measure/measure_fixture.h"

namespace {

class AcquisitionTest : public MeasureTest {};

// The offset is added at full resolution before the shift drops the low eight bits; shifting first
// could lose a carry and come out one step lower.
int TableValue(int i) { return (SampleTable[i] + SAMPLE_OFFSET) >> 8; }

struct AmplitudeCase {
  std::uint32_t mode;
  bool half;
};

TEST_F(AcquisitionTest, SecondPairModesAcquireAtHalfAmplitude) {
  const AmplitudeCase cases[] = {
      {MODE_L1_CONTINUOUS, false}, {MODE_L2_CONTINUOUS, true}, {MODE_L1_SINGLE, false},
      {MODE_L2_SINGLE, true},      {MODE_CONTINUOUS, false},   {MODE_XTALK, false},
      {MODE_L1_MINUS_L2, false},   {MODE_L1_AUTO, false},      {MODE_L1_AND_MEMORY, false},
  };
  for (const AmplitudeCase& c : cases) {
    Set({{PARAM_MODE, c.mode}});
    SimulateAcquisition(0);
    StoreTrace(MainTrace);
    EXPECT_EQ(MainTrace[7], c.half ? 28 : 57) << "mode " << c.mode << ": launch peak";
    for (int i = 0; i < TRACE_LEN; ++i) {
      // Halving comes before the shift, as the low bits still count. A launch peak of 57 lies
      // between 14592 and 14847 before the shift; half of that is 7296 to 7423, which gives 28
      // throughout.
      const int q = (SampleTable[i] + SAMPLE_OFFSET) / (c.half ? 2 : 1);
      ASSERT_EQ(MainTrace[i], q >> 8) << "mode " << c.mode << " sample " << i;
    }
    EXPECT_EQ(OutputLineState(16), 1) << "pulse output on after an acquisition";
  }
}

// One picture takes two acquisitions. The first fills only the main trace and returns a partial
// result, and the second fills the other trace at half amplitude and makes the picture valid.
TEST_F(AcquisitionTest, TwoLineModeAlternatesFullL1AndHalfL2StartingWithL1) {
  Set({{PARAM_MODE, MODE_L1_AND_L2}});
  BeginAcquisitions();
  EXPECT_EQ(TakeAcquisition(), ACQUISITION_PARTIAL);
  EXPECT_EQ(TraceState, TRACE_NONE) << "no picture before the L2 acquisition";
  EXPECT_EQ(MainTrace[7], 57);
  EXPECT_EQ(SecondTrace[7], 0);
  EXPECT_EQ(TakeAcquisition(), ACQUISITION_PICTURE);
  EXPECT_EQ(TraceState, TRACE_VALID);
  EXPECT_EQ(SecondTrace[7], 28);
  EXPECT_EQ(SecondTrace[1137], 50);
}

TEST_F(AcquisitionTest, LongTimeCyclesAmplitudeAndFoldsAfterFiveDiscarded) {
  Set({{PARAM_MODE, MODE_L1_LONG_TIME}});
  ResetEnvelopes();
  BeginAcquisitions();
  std::vector<int> peaks;
  for (int k = 0; k < LONG_TIME_DISCARDED; ++k) {
    EXPECT_EQ(TakeAcquisition(), ACQUISITION_DISCARDED) << k;
    peaks.push_back(MainTrace[1137]);
  }
  EXPECT_EQ(TraceState, TRACE_NONE);
  EXPECT_EQ(MaxEnvelope[1137], MAX_ENVELOPE_RESET) << "discarded acquisitions are not folded";
  EXPECT_EQ(MinEnvelope[1137], MIN_ENVELOPE_RESET);
  // Three folded acquisitions cover one full turn of the amplitude cycle, so the envelopes must
  // span exactly its largest and smallest peak, 101 and 60, wherever the cycle stands after the
  // discarded ones.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(TakeAcquisition(), ACQUISITION_PICTURE);
    peaks.push_back(MainTrace[1137]);
  }
  EXPECT_EQ(TraceState, TRACE_VALID);
  EXPECT_EQ(MaxEnvelope[1137], 101);
  EXPECT_EQ(MinEnvelope[1137], 60);
  // Every three consecutive acquisitions show 101, 80 and 60 in some rotation.
  for (std::size_t k = 0; k + 3 <= peaks.size(); ++k) {
    std::vector<int> three(peaks.begin() + k, peaks.begin() + k + 3);
    std::sort(three.begin(), three.end());
    EXPECT_EQ(three, (std::vector<int>{60, 80, 101})) << "from acquisition " << k;
  }
}

// The phase outlives a single acquisition, so it must return to 0 in another mode; otherwise an
// ordinary measurement could come out at a reduced amplitude instead of the full 101.
TEST_F(AcquisitionTest, LongTimePhaseRestartsOutsideLongTimeModes) {
  Set({{PARAM_MODE, MODE_L2_LONG_TIME}});
  SimulateAcquisition(0);
  EXPECT_NE(LongTimePhase, 0);
  Set({{PARAM_MODE, MODE_L1_CONTINUOUS}});
  SimulateAcquisition(0);
  EXPECT_EQ(LongTimePhase, 0);
  StoreTrace(MainTrace);
  EXPECT_EQ(MainTrace[1137], 101);
}

TEST_F(AcquisitionTest, MemoryDifferenceOfEqualTracesIsZeroAndIsLimited) {
  Set({{PARAM_MODE, MODE_L1_MINUS_MEMORY}});
  SimulateAcquisition(0);
  // The measured trace itself serves as the stored one, and it has to survive BeginAcquisitions
  // for the difference to be zero.
  StoreTrace(SecondTrace);
  BeginAcquisitions();
  EXPECT_EQ(TakeAcquisition(), ACQUISITION_PICTURE);
  EXPECT_TRUE(std::all_of(MainTrace.begin(), MainTrace.end(), [](std::int8_t s) { return s == 0; }));

  struct Case {
    std::int8_t measured, stored, difference;
  };
  // The limit is symmetric: 127 - (-128) = 255 is cut to 127, and -128 - 127 = -255 to -127, never
  // to -128. The pair -100 and 27 reaches -127 exactly, without being cut.
  const Case limits[] = {{127, -128, 127}, {-128, 127, -127}, {100, -20, 120}, {-100, 27, -127},
                         {0, 0, 0}};
  for (const Case& c : limits) {
    MainTrace.fill(c.measured);
    SecondTrace.fill(c.stored);
    SubtractStoredTrace();
    EXPECT_EQ(MainTrace[0], c.difference) << int(c.measured) << " - " << int(c.stored);
  }
}

TEST_F(AcquisitionTest, ArcingMeasurementIsTheFirstHalfCompressedAndInverted) {
  Set({{PARAM_MODE, MODE_ARCING}});
  SimulateAcquisition(1);
  StoreTrace(SecondTrace);
  // Sample 569 comes from table entry 1138, next to the 1137 that the other tests read. Negating
  // before the shift rounds downwards: a height of 101.5 steps reads 101 upright but -102
  // inverted.
  EXPECT_EQ(SecondTrace[569], -102);
  EXPECT_EQ(*std::min_element(SecondTrace.begin(), SecondTrace.end()), -102);
  // Every second table entry is taken, so 790 samples reach up to entry 1578, and the rest of the
  // trace is zero.
  for (int i = 0; i < 790; ++i) ASSERT_EQ(SecondTrace[i], (-(SampleTable[2 * i] + SAMPLE_OFFSET)) >> 8) << i;
  for (int i = 790; i < TRACE_LEN; ++i) ASSERT_EQ(SecondTrace[i], 0) << i;
  SimulateAcquisition(0);
  StoreTrace(MainTrace);
  EXPECT_EQ(MainTrace[1137], TableValue(1137)) << "variant 0 is the normal measurement";
}

TEST_F(AcquisitionTest, EnvelopesResetToTheirExtremes) {
  // Filling with 3 first makes any entry that the reset skips stand out.
  MinEnvelope.fill(3);
  MaxEnvelope.fill(3);
  ResetEnvelopes();
  EXPECT_TRUE(std::all_of(MinEnvelope.begin(), MinEnvelope.end(), [](std::int8_t s) { return s == 127; }));
  EXPECT_TRUE(std::all_of(MaxEnvelope.begin(), MaxEnvelope.end(), [](std::int8_t s) { return s == -127; }));
}

TEST_F(AcquisitionTest, PulseOutputTakesOnlyOnAndOff) {
  PulseOutput(1);
  EXPECT_EQ(OutputLineState(16), 1);
  PulseOutput(2);
  EXPECT_EQ(OutputLineState(16), 1);
  PulseOutput(0);
  EXPECT_EQ(OutputLineState(16), 0);
}

}  // namespace
