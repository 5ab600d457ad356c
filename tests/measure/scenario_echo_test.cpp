// Every built-in scenario, measured on the settings it suggests: each fault's echo comes
// back where the cable puts it, with the sign its kind of fault gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/cable_choice.h"
#include "host/scenario_settings.h"
#include "line/cable_types.h"
#include "measure_model/acquisition.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sampler_request.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "tests/measure/measure_fixture.h"

namespace {

class ScenarioEcho : public MeasureTest, public testing::WithParamInterface<std::string> {
 protected:
  void TearDown() override {
    ChooseRecordedCable();
    MeasureTest::TearDown();
  }

  // The trace of the suggested mode; in ARCING the arced acquisition less the plain one,
  // which is what the arc changes.
  static std::vector<int> Measure() {
    const bool arcing = CurrentMode() == MODE_ARCING;
    SimulateAcquisition(arcing ? 1 : 0);
    std::vector<int> trace(RawTrace.begin(), RawTrace.end());
    if (arcing) {
      SimulateAcquisition(0);
      for (int i = 0; i < TRACE_LEN; ++i) trace[i] -= RawTrace[i];
    }
    return trace;
  }
};

// The sample at which the echo of a point metres away arrives: the line's own travel time
// at the velocity of the cables on the way for frequency f, whatever velocity is set.
int EchoSample(const PairChain& pair, double metres, double f) {
  double seconds = 0.0;
  double covered = 0.0;
  for (const LineElement& e : pair.elements) {
    if (e.kind != ElementKind::Section && e.kind != ElementKind::SplitSection && e.kind != ElementKind::WetSection) {
      continue;
    }
    const double part = std::min(e.length, metres - covered);
    if (part <= 0.0) break;
    seconds += 2.0 * part / PhaseVelocity(e.cable, f);
    covered += part;
  }
  return static_cast<int>(seconds / SecondsPerSample());
}

TEST_P(ScenarioEcho, EachFaultEchoesWithItsSignOnTheSuggestedSettings) {
  const Scenario* scenario = FindBuiltInScenario(GetParam());
  ASSERT_NE(scenario, nullptr);
  StartAs(scenario->settings.model.empty() ? "00E1A" : scenario->settings.model);
  ChooseScenario(*scenario);
  std::string skipped;
  ApplyScenarioSettings(scenario->settings, skipped);
  EXPECT_EQ(skipped, "");
  const std::vector<int> trace = Measure();
  for (const ScenarioFault& fault : scenario->faults) {
    const double pulseSeconds = SamplerRequest(CurrentMode(), 0).pulseSeconds;
    // Its leading edge travels at the cables' high-frequency velocity, its bulk at the
    // velocity of the pulse's centre frequency.
    const int at = EchoSample(scenario->line.pair1, fault.metres, 1e9);
    const int late = EchoSample(scenario->line.pair1, fault.metres, 0.443 / pulseSeconds);
    ASSERT_LT(at, TRACE_LEN) << fault.what << " beyond the range";
    // The echo's swing over a window of a few pulse widths, from the course the trace
    // took just before it (the launch's tail still falls on a long cable).
    const int pulseSamples = std::max(4, static_cast<int>(pulseSeconds / SecondsPerSample()));
    const int from = std::max(pulseSamples + 1, at - pulseSamples / 2);
    const int to = std::min(TRACE_LEN - 1, late + 3 * pulseSamples + 8);
    const double slope = static_cast<double>(trace[from] - trace[from - pulseSamples]) / pulseSamples;
    int high = 0;
    int low = 0;
    for (int i = from; i < to; ++i) {
      const int course = static_cast<int>(trace[from] + slope * (i - from));
      high = std::max(high, trace[i] - course);
      low = std::max(low, course - trace[i]);
    }
    // The sign of the echo's leading edge: the first swing of half the largest (a short
    // crushed length dips and then rises again).
    int sign = 0;
    for (int i = from; i < to && sign == 0; ++i) {
      const int swing = trace[i] - static_cast<int>(trace[from] + slope * (i - from));
      if (2 * std::abs(swing) >= std::max(high, low)) sign = swing > 0 ? 1 : -1;
    }
    EXPECT_EQ(sign, fault.echo) << fault.what << " at sample " << at << ": +" << high << " -" << low;
    EXPECT_GT(std::max(high, low), 300) << fault.what << " too small to see at sample " << at;
  }
}

std::vector<std::string> BuiltInNames() {
  std::vector<std::string> names;
  for (const Scenario& s : BuiltInScenarios()) names.push_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ScenarioEcho, testing::ValuesIn(BuiltInNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
