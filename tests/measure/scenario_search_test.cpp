// The automatic search on every built-in scenario: a found point lies within 2 % of the
// scenario's first fault, with the fault's polarity; where no auto search can see the fault
// (arcing shows it, or it lies beyond the largest MAX) the search finds nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/cable_choice.h"
#include "host/headless/headless_host.h"
#include "host/scenario_settings.h"
#include "line/cable_types.h"
#include "measure_model/acquisition.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_defaults.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sampler_request.h"
#include "measure_model/velocity.h"
#include "tests/measure/built_in_scenario_names.h"
#include "tests/measure/measure_fixture.h"
#include "params/device_variant.h"
#include "tests/params/key_steps.h"

namespace {

class ScenarioSearch : public MeasureTest, public testing::WithParamInterface<std::string> {
 protected:
  void TearDown() override {
    ChooseRecordedCable();
    MeasureTest::TearDown();
  }
};

// The cable the echo travels through to the fault, by length.
Cable CableTo(const PairChain& pair, double metres) {
  Cable longest;
  double most = 0.0;
  double covered = 0.0;
  for (const LineElement& e : pair.elements) {
    if (!IsCableLength(e)) continue;
    const double part = std::min(e.length, metres - covered);
    if (part <= 0.0) break;
    if (part > most) {
      most = part;
      longest = e.cable;
    }
    covered += part;
  }
  return longest;
}

// What the search makes of a scenario: the share of the fault's distance its found point
// may be off, or 0 where no auto search finds it.
double Tolerance(const Scenario& scenario) {
  // Only arcing shows the fault; and a fault beyond 9900 m lies beyond the largest MAX.
  if (scenario.settings.mode == "ARCING" || scenario.faults.at(0).metres > 9900.0) return 0.0;
  // A gauge change is no edge but a slow change of impedance with frequency: its steepest
  // point comes late.
  if (scenario.name == "gauge-change") return 0.06;
  return 0.02;
}

// The way MainTrace goes across the cursor: a pulse's width after it less one before.
double StepAtCursor(int width) {
  double step = 0.0;
  for (int k = 1; k <= width; ++k) {
    step += MainTrace[std::min(TRACE_LEN - 1, Cursor + k)] - MainTrace[std::max(0, Cursor - k)];
  }
  return step / width;
}

TEST_P(ScenarioSearch, PutsTheCursorOnTheFirstFault) {
  const Scenario* scenario = FindBuiltInScenario(GetParam());
  ASSERT_NE(scenario, nullptr);
  StartAs(scenario->settings.model.empty() ? "00E1A" : scenario->settings.model);
  ChooseScenario(*scenario);
  std::string skipped;
  ApplyScenarioSettings(scenario->settings, skipped);
  const ScenarioFault& fault = scenario->faults.at(0);
  const bool crosstalk = scenario->settings.mode == "XTALK";
  const std::uint32_t autoMode = crosstalk ? MODE_XTALK_AUTO : (DeviceVariant.coaxModel ? MODE_AUTO : MODE_L1_AUTO);
  // MAX a little beyond the fault, as an operator would set it.
  const double max = std::clamp(std::ceil(fault.metres * 1.3 / 100.0) * 100.0, 1000.0, 9900.0);
  Set({{PARAM_MODE, autoMode}, {PARAM_CABLE, CABLE_NON_LOADED}, {PARAM_MAX, static_cast<std::uint32_t>(max)}});
  int result = -1;
  KeyFeed idle;
  ASSERT_EQ(HeadlessRunWith([&] { result = AutoSearch(); }, idle), 1);
  const double tolerance = Tolerance(*scenario);
  if (tolerance == 0.0) {
    EXPECT_EQ(result, AUTO_SEARCH_NOT_FOUND);
    return;
  }
  ASSERT_EQ(result, AUTO_SEARCH_FOUND);
  // The found point nearest the fault, read at the velocity of the cable on the way for its
  // pulse.
  double nearest = 1e9;
  int polarity = 0;
  for (int i = 0; i < FoundCount; ++i) {
    FoundIndex = i;
    ApplyFoundPoint();
    RebuildParamTable(0);
    const double pulse = SamplerRequest(CurrentMode(), 0).pulseSeconds;
    // The velocity a scenario suggests belongs to its own pulse; the search picks its pulse
    // per range, and a pair's velocity changes with the frequency.
    StoreVelocity(static_cast<float>(PhaseVelocity(CableTo(scenario->line.pair1, fault.metres), 0.443 / pulse) / 2e6));
    const double read = Cursor * MetresPerSample();
    if (std::abs(read - fault.metres) >= std::abs(nearest - fault.metres)) continue;
    nearest = read;
    const std::uint32_t measuring = ::GetParam(PARAM_MODE);
    ::SetParam(PARAM_MODE, crosstalk ? MODE_XTALK : (DeviceVariant.coaxModel ? MODE_CONTINUOUS : MODE_L1_CONTINUOUS));
    SimulateAcquisition(0);
    StoreTrace(MainTrace);
    ::SetParam(PARAM_MODE, measuring);
    polarity = StepAtCursor(std::max(2, static_cast<int>(pulse / SecondsPerSample()))) > 0 ? 1 : -1;
  }
  EXPECT_NEAR(nearest, fault.metres, tolerance * fault.metres) << fault.what;
  EXPECT_EQ(polarity, fault.echo) << fault.what;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ScenarioSearch, testing::ValuesIn(BuiltInScenarioNames()), ScenarioTestName);

}  // namespace
