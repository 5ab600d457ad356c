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
#include "tests/measure/built_in_scenario_names.h"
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
    if (!IsCableLength(e)) continue;
    const double part = std::min(e.length, metres - covered);
    if (part <= 0.0) break;
    seconds += 2.0 * part / PhaseVelocity(e.cable, f);
    covered += part;
  }
  return static_cast<int>(seconds / SecondsPerSample());
}

// The swing of the echo of a point metres away on the first pair, from the course the trace
// took just before it (the launch's tail still falls on a long cable), over a window of a
// few pulse widths, and the sign of its leading edge: the first swing of half the largest
// (a short crushed length dips and then rises again).
struct Swing {
  int at = 0;
  int high = 0;
  int low = 0;
  int sign = 0;
};

Swing SwingAt(const std::vector<int>& trace, const PairChain& pair, double metres) {
  Swing swing;
  const double pulseSeconds = SamplerRequest(CurrentMode(), 0).pulseSeconds;
  // Its leading edge travels at the cables' high-frequency velocity, its bulk at the
  // velocity of the pulse's centre frequency.
  swing.at = EchoSample(pair, metres, 1e9);
  const int late = EchoSample(pair, metres, 0.443 / pulseSeconds);
  if (swing.at >= TRACE_LEN) return swing;
  const int pulseSamples = std::max(4, static_cast<int>(pulseSeconds / SecondsPerSample()));
  const int from = std::max(pulseSamples + 1, swing.at - pulseSamples / 2);
  const int to = std::min(TRACE_LEN - 1, late + 3 * pulseSamples + 8);
  const double slope = static_cast<double>(trace[from] - trace[from - pulseSamples]) / pulseSamples;
  const auto course = [&](int i) { return static_cast<int>(trace[from] + slope * (i - from)); };
  for (int i = from; i < to; ++i) {
    swing.high = std::max(swing.high, trace[i] - course(i));
    swing.low = std::max(swing.low, course(i) - trace[i]);
  }
  for (int i = from; i < to && swing.sign == 0; ++i) {
    const int d = trace[i] - course(i);
    if (2 * std::abs(d) >= std::max(swing.high, swing.low)) swing.sign = d > 0 ? 1 : -1;
  }
  return swing;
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
    const Swing s = SwingAt(trace, scenario->line.pair1, fault.metres);
    ASSERT_LT(s.at, TRACE_LEN) << fault.what << " beyond the range";
    EXPECT_EQ(s.sign, fault.echo) << fault.what << " at sample " << s.at << ": +" << s.high << " -" << s.low;
    EXPECT_GT(std::max(s.high, s.low), 300) << fault.what << " too small to see at sample " << s.at;
  }
}

// The insulation fault of the arcing scenario is out of the pulse's sight until it arcs.
TEST_F(MeasureTest, TheArcingScenariosFaultShowsOnlyInTheArc) {
  const Scenario* scenario = FindBuiltInScenario("arcing-fault");
  ASSERT_NE(scenario, nullptr);
  ChooseScenario(*scenario);
  std::string skipped;
  ApplyScenarioSettings(scenario->settings, skipped);
  SimulateAcquisition(1);
  const std::vector<int> arced(RawTrace.begin(), RawTrace.end());
  SimulateAcquisition(0);
  const std::vector<int> plain(RawTrace.begin(), RawTrace.end());
  const Swing withArc = SwingAt(arced, scenario->line.pair1, scenario->faults[0].metres);
  const Swing without = SwingAt(plain, scenario->line.pair1, scenario->faults[0].metres);
  EXPECT_GT(withArc.low, 20 * std::max(without.high, without.low))
      << "arced -" << withArc.low << ", plain +" << without.high << " -" << without.low;
  ChooseRecordedCable();
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ScenarioEcho, testing::ValuesIn(BuiltInScenarioNames()), ScenarioTestName);

}  // namespace

namespace {

// The main menu's path to each suggested mode, on the model that offers it.
class ScenarioMenuPath : public MeasureTest {};

TEST_F(ScenarioMenuPath, LeadsToTheSuggestedModeOnEachModel) {
  struct Case {
    const char* model;
    const char* mode;
    const char* keys;
  };
  const Case cases[] = {
      {"00E1A", "L1", "enter"},
      {"00E1A", "L1&L2", "down down down down down enter"},
      {"00E1A", "L1-L2", "down down down down down down enter"},
      {"00E1A", "XTALK", "down down down down down down down enter"},
      {"00E3A", "XTALK", "down down down down enter"},
      {"00ECA", "L1", "enter"},
      {"00E1A", "ARCING", "f4 f2 enter"},
      {"00E3A", "L1-L2", "enter"},  // not on a single-pair model: the first mode
  };
  for (const Case& c : cases) {
    StartAs(c.model);
    ScenarioSettings settings;
    settings.mode = c.mode;
    EXPECT_EQ(ScenarioMenuKeys(settings), c.keys) << c.model << " " << c.mode;
  }
}

}  // namespace
