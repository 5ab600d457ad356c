// Choosing a cable scenario, as the window does when the Cable menu is clicked: the
// scenario connected (built in, or read from its file) and the first acquisition on its
// suggested settings, which builds its echo. Goal: at most 50 ms each.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/cable_choice.h"
#include "host/line_connection.h"

namespace {

constexpr int SAMPLES = 1596;

void FirstAcquisition(const Scenario& scenario, std::vector<std::int16_t>& samples) {
  const ScenarioSettings& s = scenario.settings;
  const double halfVelocity = (s.halfVelocity > 0.0 ? s.halfVelocity : 100.0) * 1e6;
  HostAcquisitionRequest request{};
  request.pulseSeconds = (s.pulseNanoseconds > 0 ? s.pulseNanoseconds : 100) * 1e-9;
  request.gainDb = s.gainDb >= 0 ? s.gainDb : 30;
  request.secondsPerSample = (s.rangeMetres > 0 ? s.rangeMetres : 1600) / halfVelocity / (SAMPLES - 1);
  request.sourceOhms = 100.0;
  request.averaged = 32;
  request.path = HOST_PATH_L1;
  AcquireFromConnectedLine(request, samples.data(), SAMPLES);
}

void BM_ChooseBuiltInScenario(benchmark::State& state) {
  const Scenario& scenario = BuiltInScenarios()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(scenario.name);
  std::vector<std::int16_t> samples(SAMPLES);
  std::string error;
  for (auto _ : state) {
    ChooseCable(scenario.name, error);
    FirstAcquisition(scenario, samples);
    benchmark::DoNotOptimize(samples.data());
  }
  ChooseRecordedCable();
}
BENCHMARK(BM_ChooseBuiltInScenario)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_ChooseScenarioFile(benchmark::State& state) {
  const std::string path = "/tmp/velkaro-bench-scenario.toml";
  std::ofstream(path) << FindBuiltInScenario("wet-section")->text;
  std::vector<std::int16_t> samples(SAMPLES);
  std::string error;
  for (auto _ : state) {
    ChooseCable(path, error);
    FirstAcquisition(*ChosenScenario(), samples);
    benchmark::DoNotOptimize(samples.data());
  }
  ChooseRecordedCable();
  std::remove(path.c_str());
}
BENCHMARK(BM_ChooseScenarioFile)->Unit(benchmark::kMillisecond);

}  // namespace
