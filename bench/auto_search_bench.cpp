// The automatic search on a connected line: every range up to MAX looked at, each with
// its pilot and gain acquisitions (the echo built again for each range), on the 2 km drop
// with a wet section up to 2500 m.

#include <benchmark/benchmark.h>

#include "host/line_connection.h"
#include "life_cycle/instrument_reset.h"
#include "measure_model/line_search.h"
#include "measure_model/measuring_modes.h"
#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

LineDescription WetDrop() {
  auto section = [](double metres, ElementKind kind = ElementKind::Section) {
    LineElement e;
    e.kind = kind;
    e.cable.kind = CableKind::PE04;
    e.length = metres;
    return e;
  };
  LineElement wet = section(40.0, ElementKind::WetSection);
  wet.factor = 3.0;
  LineDescription line;
  line.pair1.elements = {section(800.0), wet, section(1160.0)};
  line.pair2 = line.pair1;
  return line;
}

void BM_AutoSearchOnAWetDrop(benchmark::State& state) {
  ResetInstrumentState();
  ParseDeviceType("00E1A");
  RebuildParamTable(0);
  SetParam(PARAM_MODE, MODE_L1_AUTO);
  SetParam(PARAM_MAX, 2500);
  ConnectLine(WetDrop());
  for (auto _ : state) benchmark::DoNotOptimize(SearchConnectedLine());
  DisconnectLine();
  ResetInstrumentState();
}
BENCHMARK(BM_AutoSearchOnAWetDrop)->Unit(benchmark::kMillisecond);

}  // namespace
