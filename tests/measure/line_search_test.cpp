// The automatic search on a connected line: it finds the real echoes, nearest first, each
// at the range, pulse and gain it shows best; without a line it reports the recorded
// waveform's two echoes as it always did.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "host/line_connection.h"
#include "line/cable_types.h"
#include "measure_model/acquisition.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_defaults.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sampler_request.h"
#include "measure_model/velocity.h"
#include "tests/measure/measure_fixture.h"
#include "tests/params/key_steps.h"

namespace {

struct SearchCase {
  const char* what;
  const char* lineFile;
  std::uint32_t mode;
  CableKind cable;      // the cable up to the fault, whose velocity is set
  std::uint32_t max;    // MAX, metres
  double faultMetres;   // where the first found point must be
  int polarity;         // +1 its echo rises, -1 it falls
};

class LineSearch : public MeasureTest {
 protected:
  void TearDown() override {
    DisconnectLine();
    MeasureTest::TearDown();
  }

  static void ConnectText(const std::string& text) {
    // Named after the test: the tests may run side by side.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / (name + ".line");
    std::ofstream(path) << text;
    std::string error;
    ASSERT_EQ(ConnectLineFile(path.string(), error), 1) << error;
  }

  static int RunSearch() {
    int result = -1;
    KeyFeed idle;
    EXPECT_EQ(HeadlessRunWith([&] { result = AutoSearch(); }, idle), 1);
    return result;
  }

  static double PulseSecondsOf(std::int32_t pulse) {
    SetParam(PARAM_PULSE, static_cast<std::uint32_t>(pulse));
    return SamplerRequest(MODE_L1_CONTINUOUS, 0).pulseSeconds;
  }

  // The found point's distance at the velocity in use.
  static double MetresAt(const FoundPoint& point) {
    const std::uint32_t range = GetParam(PARAM_RANGE);
    SetParam(PARAM_RANGE, static_cast<std::uint32_t>(point.range));
    const double metres = point.cursor * MetresPerSample();
    SetParam(PARAM_RANGE, range);
    return metres;
  }

  // The way MainTrace goes across the cursor: the mean of a pulse's width after it less
  // the mean of one before.
  static double StepAtCursor(int width) {
    double before = 0.0;
    double after = 0.0;
    for (int k = 1; k <= width; ++k) {
      before += MainTrace[std::max(0, Cursor - k)];
      after += MainTrace[std::min(TRACE_LEN - 1, Cursor + k)];
    }
    return (after - before) / width;
  }
};

TEST_F(LineSearch, PutsTheCursorOnTheFaultWithItsPolarity) {
  const SearchCase cases[] = {
      {"open end", "section PE04 450\nend open\n", MODE_L1_AUTO, CableKind::PE04, 1000, 450.0, +1},
      {"short", "section PE05 120\nend short\n", MODE_L1_AUTO, CableKind::PE05, 1000, 120.0, -1},
      {"short, coaxial", "section RG-59 35\nend short\n", MODE_L1_AUTO, CableKind::RG59, 1000, 35.0, -1},
      {"wet section", "section PE04 800\nwet PE04 50 4\nsection PE04 1150\n", MODE_L1_AUTO, CableKind::PE04, 2500,
       800.0, -1},
      {"bridged tap", "section PE05 300\ntap PE05 150\nsection PE05 400\n", MODE_L1_AUTO, CableKind::PE05, 1000,
       300.0, -1},
      {"split pair in crosstalk", "section PE04 200\nsplit PE04 100\nsection PE04 300\n", MODE_XTALK_AUTO,
       CableKind::PE04, 1000, 200.0, +1},
      {"long pair, open", "section PE06 1900\n", MODE_L1_AUTO, CableKind::PE06, 2500, 1900.0, +1},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartAs("00E1A");
    ConnectText(c.lineFile);
    Set({{PARAM_MODE, c.mode}, {PARAM_MAX, c.max}, {PARAM_PV_UNIT, PV_UNIT_V_HALF}});
    ASSERT_EQ(RunSearch(), AUTO_SEARCH_FOUND);
    ASSERT_GE(FoundCount, 1);
    for (int i = 0; i + 1 < FoundCount; ++i) {
      EXPECT_LT(MetresAt(FoundPoints[i]), MetresAt(FoundPoints[i + 1])) << "nearest first";
    }
    FoundIndex = 0;
    ApplyFoundPoint();
    RebuildParamTable(0);
    // The operator's velocity is the cable's at the pulse the point was found with.
    Cable cable;
    cable.kind = c.cable;
    const double pulse = PulseSecondsOf(FoundPoints[0].pulse);
    StoreVelocity(static_cast<float>(PhaseVelocity(cable, 0.443 / pulse) / 2e6));
    const double read = Cursor * MetresPerSample();
    EXPECT_NEAR(read, c.faultMetres, 0.02 * c.faultMetres);
    SetParam(PARAM_MODE, c.mode == MODE_XTALK_AUTO ? MODE_XTALK : MODE_L1_CONTINUOUS);
    SimulateAcquisition(0);
    StoreTrace(MainTrace);
    const int width = std::max(2, static_cast<int>(pulse / SecondsPerSample()));
    const double step = StepAtCursor(width);
    EXPECT_EQ(step > 0 ? 1 : -1, c.polarity) << "step " << step;
    EXPECT_GT(std::abs(step), 4.0) << "the echo shows on the display";
  }
}

TEST_F(LineSearch, FindsNothingOnAMatchedLineNorBeyondMax) {
  const struct {
    const char* what;
    const char* lineFile;
    std::uint32_t max;
  } cases[] = {
      {"matched", "section ideal 100 0.66 600\nend 100\n", 1000},
      {"short beyond MAX", "section ideal 100 0.66 1400\nend short\n", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartAs("00E1A");
    ConnectText(c.lineFile);
    Set({{PARAM_MODE, MODE_L1_AUTO}, {PARAM_MAX, c.max}});
    const std::uint32_t range = GetParam(PARAM_RANGE);
    EXPECT_EQ(RunSearch(), AUTO_SEARCH_NOT_FOUND);
    EXPECT_EQ(FoundCount, 0);
    EXPECT_EQ(GetParam(PARAM_RANGE), range) << "the settings are as they were";
  }
}

}  // namespace
