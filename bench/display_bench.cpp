// Drawing and presenting costs against the plain memory operations they are bounded by.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/display_image.h"
#include "host/headless/script.h"

namespace {

void FillRectFullScreen(benchmark::State& state) {
  std::uint32_t colour = 0;
  for (auto _ : state) {
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, colour);
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(FrameBuffer[colour]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FillRectFullScreen);

void MemsetFullScreen(benchmark::State& state) {
  std::vector<std::uint8_t> cells(SCREEN_WIDTH * SCREEN_HEIGHT);
  int colour = 0;
  for (auto _ : state) {
    std::memset(cells.data(), colour, cells.size());
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetFullScreen);

// What the desktop program's LCD view does when a whole new screen is presented: the
// cells that differ from the picture shown, then their colours as 32-bit pixels.
void PresentWholeNewScreen(benchmark::State& state) {
  std::vector<std::uint8_t> frames[2] = {std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT),
                                         std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT)};
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    frames[0][i] = static_cast<std::uint8_t>(i & 15);
    frames[1][i] = static_cast<std::uint8_t>((i + 1) & 15);
  }
  std::vector<std::uint8_t> shown(SCREEN_WIDTH * SCREEN_HEIGHT);
  std::vector<std::uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  int next = 0;
  for (auto _ : state) {
    const DisplayArea copied = CopyChangedCells(frames[next].data(), shown.data(), WHOLE_DISPLAY);
    ConvertAreaToRgb32(shown.data(), copied, pixels.data(), SCREEN_WIDTH);
    next = 1 - next;
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentWholeNewScreen);

// The once-a-second battery refresh: the symbol's area redrawn the same, so nothing is
// copied or converted.
void PresentUnchangedArea(benchmark::State& state) {
  std::vector<std::uint8_t> shown(FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT);
  const DisplayArea battery = {290, 0, 30, 12};
  for (auto _ : state) {
    const DisplayArea copied = CopyChangedCells(FrameBuffer, shown.data(), battery);
    benchmark::DoNotOptimize(copied);
  }
}
BENCHMARK(PresentUnchangedArea);

void MemcpyFullFrameRgb32(benchmark::State& state) {
  std::vector<std::uint32_t> source(SCREEN_WIDTH * SCREEN_HEIGHT, 0xFF102030u);
  std::vector<std::uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (auto _ : state) {
    std::memcpy(pixels.data(), source.data(), pixels.size() * sizeof pixels[0]);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemcpyFullFrameRgb32);

// One hour of virtual time with the instrument switched on and idle.
void IdleHourOfVirtualTime(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    const int status = RunScriptText("press power\nwait 3600000\n", error);
    benchmark::DoNotOptimize(status);
  }
}
BENCHMARK(IdleHourOfVirtualTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// A minute of a held arrow key in the main menu: the highlight steps round the list, one
// item every 100 ms.
void HeldKeyMinuteOfVirtualTime(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    const int status = RunScriptText(
"press power\nwait 3000\nhold down 60000\n", error);
    benchmark::DoNotOptimize(status);
  }
}
BENCHMARK(HeldKeyMinuteOfVirtualTime)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
