// The line under test: building the echo after a setting change (a 10-element chain at
// the 16000 m range), and one acquisition from a built echo with noise and smoothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "line/simulated_line.h"

namespace {

// 16000 m of PE04/PE06 with a bridged tap, a wet length, a bad joint and a resistive
// fault: ten elements.
LineDescription TenElementLine() {
  auto section = [](CableKind kind, double metres, ElementKind element = ElementKind::Section) {
    LineElement e;
    e.kind = element;
    e.cable.kind = kind;
    e.length = metres;
    return e;
  };
  LineElement splice;
  splice.kind = ElementKind::Splice;
  splice.ohms = 0.1;
  LineElement joint;
  joint.kind = ElementKind::SeriesResistor;
  joint.ohms = 20.0;
  LineElement fault;
  fault.kind = ElementKind::ShuntFault;
  fault.ohms = 5000.0;
  LineElement wet = section(CableKind::PE06, 300.0, ElementKind::WetSection);
  wet.factor = 3.0;
  LineDescription line;
  line.pair1.elements = {section(CableKind::PE06, 4000.0), splice, section(CableKind::PE04, 3000.0),
                         section(CableKind::PE05, 200.0, ElementKind::BridgedTap), joint,
                         section(CableKind::PE04, 2500.0), wet, fault, section(CableKind::PE04, 3000.0),
                         section(CableKind::PE09, 3000.0)};
  line.pair2 = line.pair1;
  return line;
}

// As the instrument asks at 16000 m (V/2 100 m/us): 3 us pulse, 100 ns a sample.
AcquisitionSettings RangeSettings() {
  AcquisitionSettings settings;
  settings.echo.pulseSeconds = 3e-6;
  settings.echo.secondsPerSample = 16000.0 * 319.0 / 320.0 * 1e-8 / 1595.0;
  settings.echo.sourceOhms = 100.0;
  settings.frontEnd.gainDb = 90.0;
  settings.frontEnd.averaged = 1024;
  return settings;
}

void BM_EchoAfterSettingChange(benchmark::State& state) {
  SimulatedLine line(TenElementLine());
  AcquisitionSettings settings = RangeSettings();
  std::vector<std::int16_t> samples(1596);
  bool wider = false;
  for (auto _ : state) {
    // Each pass a new pulse width, as after a PULSE key: the echo is built again.
    wider = !wider;
    settings.echo.pulseSeconds = wider ? 6e-6 : 3e-6;
    line.Acquire(settings, samples.data());
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_EchoAfterSettingChange)->Unit(benchmark::kMillisecond);

void BM_AcquisitionWithNoiseAndSmoothing(benchmark::State& state) {
  SimulatedLine line(TenElementLine());
  const AcquisitionSettings settings = RangeSettings();
  std::vector<std::int16_t> samples(1596);
  line.Acquire(settings, samples.data());  // the echo is built once
  for (auto _ : state) {
    line.Acquire(settings, samples.data());
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_AcquisitionWithNoiseAndSmoothing)->Unit(benchmark::kMicrosecond);

}  // namespace
