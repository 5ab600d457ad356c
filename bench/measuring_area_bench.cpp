// One pass of the measuring loop (an acquisition, the whole measuring area with the
// overview, and the read-outs) against a raw loop that writes the same pixels straight
// into memory: the measuring area cleared, the 320 vertical runs of the waveform, the
// overview background and its 64 runs, the cursor and marker lines and the three read-out
// fields.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/page_buffer.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "measure/cursor_view.h"
#include "measure_model/acquisition.h"
#include "measure_model/cursor_marker.h"
#include "measure/screen_layout.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "measure/trace_view.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "life_cycle/instrument_reset.h"

namespace {

void SetUpMeasurement() {
  ResetInstrumentState();
  ParseDeviceType("00E1A");
  RebuildParamTable(0);
  SetParam(PARAM_RANGE, RANGE_1600_M);
  RebuildParamTable(0);
  ZoomStep = GetZoomStep();
  SetLayout(false);
  Cursor = 1120;
  Marker = 205;
  MarkerShown = true;
  BeginAcquisitions();
}

void MeasuringPasses(benchmark::State& state) {
  SetUpMeasurement();
  for (auto _ : state) {
    TakeAcquisition();
    DrawMeasuringArea(false);
    DrawReadouts();
    benchmark::DoNotOptimize(FrameBuffer[97 * SCREEN_WIDTH + 100]);
    benchmark::ClobberMemory();
  }
}

// As the desktop program draws: without the headless host's text record, which this
// program starts at load time like velkaro-headless.
void AcquisitionAndMeasuringArea(benchmark::State& state) {
  const AreaFilledObserver areas = SetAreaFilledObserver(nullptr);
  const CharacterObserver characters = SetCharacterObserver(nullptr);
  MeasuringPasses(state);
  SetAreaFilledObserver(areas);
  SetCharacterObserver(characters);
}
BENCHMARK(AcquisitionAndMeasuringArea);

// As velkaro-headless draws, keeping the record of the texts on the screen.
void AcquisitionAndMeasuringAreaWithTextRecord(benchmark::State& state) { MeasuringPasses(state); }
BENCHMARK(AcquisitionAndMeasuringAreaWithTextRecord);

// The rows of the 320 columns and the 64 overview columns for the waveform, as the
// views compute them; the raw loop then only writes.
struct Runs {
  std::vector<int> top, length;
};

Runs RunsOf(const Trace& trace, int columns, int step, int centre, int half, int shift) {
  Runs runs;
  int previous = -1;
  for (int c = 0; c < columns; ++c) {
    const int v = std::clamp(trace[c * step] >> shift, -half, half);
    const int y = centre - v;
    if (previous < 0) previous = y;
    runs.top.push_back(std::min(previous, y));
    runs.length.push_back(std::abs(y - previous) + 1);
    previous = y;
  }
  return runs;
}

void RawPixelLoop(benchmark::State& state) {
  SetUpMeasurement();
  TakeAcquisition();
  const Runs area = RunsOf(MainTrace, 320, 5, 97, 63, 1);
  const Runs overview = RunsOf(MainTrace, 64, 25, 195, 15, 3);
  PageBuffer<std::uint8_t> cells(std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT, PageOffsetOf(FrameBuffer), 15);
  std::uint8_t colour = 0;
  for (auto _ : state) {
    std::uint8_t* p = cells.data();
    for (int y = 33; y <= 161; ++y) std::memset(p + y * SCREEN_WIDTH, 15, SCREEN_WIDTH);
    for (int c = 0; c < 320; ++c) {
      for (int k = 0; k < area.length[c]; ++k) p[(area.top[c] + k) * SCREEN_WIDTH + c] = colour;
    }
    for (int y = 179; y <= 211; ++y) std::memset(p + y * SCREEN_WIDTH + 6, 15, 66);
    for (int c = 0; c < 64; ++c) {
      for (int k = 0; k < overview.length[c]; ++k) p[(overview.top[c] + k) * SCREEN_WIDTH + 7 + c] = colour;
    }
    for (int y = 33; y <= 161; ++y) {
      p[y * SCREEN_WIDTH + 41] = 4;
      p[y * SCREEN_WIDTH + 224] = 10;
    }
    for (int field = 0; field < 3; ++field) {
      for (int y = 0; y < 11; ++y) std::memset(p + (177 + 12 * field + y) * SCREEN_WIDTH + 269, colour, 51);
    }
    colour = static_cast<std::uint8_t>(colour ^ 1);
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RawPixelLoop);

}  // namespace
