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

void ConvertFrameToRgb32Full(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) FrameBuffer[i] = static_cast<std::uint8_t>(i & 15);
  for (auto _ : state) {
    ConvertFrameToRgb32(FrameBuffer, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ConvertFrameToRgb32Full);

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

}  // namespace
