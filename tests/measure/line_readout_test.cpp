// Measuring a connected line: the echo lands where the cable's length and the velocity in
// use put it, each mode measures its own pair, and without a line nothing changes.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/host_timers.h"
#include "host/line_connection.h"
#include "line/echo.h"
#include "measure_model/acquisition.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sample_table.h"
#include "measure_model/sampler_request.h"
#include "measure_model/velocity.h"
#include "tests/measure/measure_fixture.h"

namespace {

class LineReadout : public MeasureTest {
 protected:
  void TearDown() override {
    DisconnectLine();
    MeasureTest::TearDown();
  }

  static LineDescription OpenPair(CableKind kind, double metres) {
    LineElement section;
    section.cable.kind = kind;
    section.length = metres;
    LineDescription line;
    line.pair1.elements = {section};
    line.pair2 = line.pair1;
    return line;
  }

  // Where the cursor goes on the rise of the highest echo after the launch: the first
  // sample a quarter of the way up from the base line before it.
  static int RiseOfHighestEcho(int from) {
    int peak = from;
    for (int i = from; i < TRACE_LEN; ++i) {
      if (MainTrace[i] > MainTrace[peak]) peak = i;
    }
    const int base = MainTrace[peak - 60];
    int i = peak - 60;
    while (4 * (MainTrace[i] - base) < MainTrace[peak] - base) ++i;
    return i;
  }

  static void Acquire(std::uint32_t mode = MODE_L1_CONTINUOUS) {
    SetParam(PARAM_MODE, mode);
    SimulateAcquisition(0);
    StoreTrace(MainTrace);
  }
};

TEST_F(LineReadout, OpenAt350MetresReadsItsLengthAtTheCablesVelocityAndTenPercentShortBelowIt) {
  const double metres = 350.0;
  ConnectLine(OpenPair(CableKind::PE04, metres));
  Set({{PARAM_RANGE, STR_RANGE_640_M}, {PARAM_PULSE, STR_PULSE_30_NS}, {PARAM_GAIN, STR_GAIN_30_DB},
       {PARAM_SMOOTH, STR_SMOOTH_2}, {PARAM_PV_UNIT, PV_UNIT_V_HALF}});
  Cable pe04;
  pe04.kind = CableKind::PE04;
  // The cable's velocity for this pulse: the phase velocity at its centre frequency.
  const float cableHalfVelocity = static_cast<float>(PhaseVelocity(pe04, 0.443 / 30e-9) / 2e6);
  for (const float factor : {1.0f, 0.9f}) {
    StoreVelocity(cableHalfVelocity * factor);
    Acquire();
    const float read = RiseOfHighestEcho(100) * MetresPerSample();
    EXPECT_NEAR(read, factor * metres, MetresPerSample()) << "velocity x " << factor;
  }
}

TEST_F(LineReadout, EachModeMeasuresItsOwnPair) {
  LineDescription line = OpenPair(CableKind::PE05, 300.0);
  line.pair2.farEnd = FarEnd::Short;
  ConnectLine(line);
  Set({{PARAM_RANGE, STR_RANGE_640_M}, {PARAM_PULSE, STR_PULSE_30_NS}, {PARAM_GAIN, STR_GAIN_30_DB}});
  Acquire(MODE_L1_CONTINUOUS);
  const Trace l1 = MainTrace;
  Acquire(MODE_L2_CONTINUOUS);
  const Trace l2 = MainTrace;
  Acquire(MODE_L1_MINUS_L2);
  const Trace difference = MainTrace;
  const int echo = static_cast<int>(600.0 / HighFrequencyVelocity(line.pair1.elements[0].cable) / SecondsPerSample());
  const auto extreme = [&](const Trace& t, bool high) {
    return high ? *std::max_element(t.begin() + echo, t.begin() + echo + 100)
                : *std::min_element(t.begin() + echo, t.begin() + echo + 100);
  };
  EXPECT_GT(extreme(l1, true), l1[echo - 10] + 10);   // the open's positive echo
  EXPECT_LT(extreme(l2, false), l2[echo - 10] - 10);  // the short's negative one
  // The difference: nothing before the ends, both echoes after.
  EXPECT_NEAR(difference[echo / 2], 4, 3);
  EXPECT_GT(extreme(difference, true), 20);
}

TEST_F(LineReadout, TheSamplerTakesOneAcquisitionOfALineATick) {
  ConnectLine(OpenPair(CableKind::PE04, 200.0));
  Acquire();
  EXPECT_FALSE(AcquisitionReady());
  HostTickTimer();
  EXPECT_TRUE(AcquisitionReady());
  DisconnectLine();
  Acquire();
  EXPECT_TRUE(AcquisitionReady());  // the recording is ready at once, as always
}

TEST_F(LineReadout, WithoutALineTheRecordedWaveformIsMeasured) {
  Acquire();
  for (int i = 0; i < TRACE_LEN; ++i) ASSERT_EQ(RawTrace[i], SampleTable[i] + SAMPLE_OFFSET) << i;
}

}  // namespace
