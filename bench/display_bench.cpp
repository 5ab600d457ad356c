// Drawing and presenting costs against the plain memory operations they are bounded by.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "bench/page_buffer.h"
#include "gfx/frame_buffer.h"
#include "host/display_image.h"
#include "host/headless/script.h"

namespace {

constexpr std::size_t CELLS = std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT;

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
  PageBuffer<std::uint8_t> cells(CELLS, PageOffsetOf(FrameBuffer));
  int colour = 0;
  for (auto _ : state) {
    std::memset(cells.data(), colour, cells.size());
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetFullScreen);

// Two screens that differ in every cell, and the picture shown, each on pages of its own.
struct WholeNewScreens {
  PageBuffer<std::uint8_t> frames[2] = {{CELLS, BUFFER_OFFSET[0]}, {CELLS, BUFFER_OFFSET[1]}};
  PageBuffer<std::uint8_t> shown{CELLS, BUFFER_OFFSET[2]};
  PageBuffer<std::uint32_t> pixels{CELLS, BUFFER_OFFSET[3]};

  WholeNewScreens() {
    for (std::size_t i = 0; i < CELLS; ++i) {
      frames[0][i] = static_cast<std::uint8_t>(i & 15);
      frames[1][i] = static_cast<std::uint8_t>((i + 1) & 15);
    }
  }
};

std::array<std::uint32_t, 256> PaletteLookup() {
  std::array<std::uint32_t, 256> lookup{};
  for (int i = 0; i < 256; ++i) {
    const PaletteColour& colour = Palette[i & 15];
    lookup[i] = 0xFF000000u | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
  }
  return lookup;
}

// What the desktop program's LCD view does when a whole new screen is presented: the
// cells that differ from the picture shown, then their colours as 32-bit pixels.
void PresentWholeNewScreen(benchmark::State& state) {
  WholeNewScreens screens;
  int next = 0;
  for (auto _ : state) {
    const DisplayArea copied = CopyChangedCells(screens.frames[next].data(), screens.shown.data(), WHOLE_DISPLAY);
    ConvertAreaToRgb32(screens.shown.data(), copied, screens.pixels.data(), SCREEN_WIDTH);
    next = 1 - next;
    benchmark::DoNotOptimize(screens.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentWholeNewScreen);

// The plain operations a whole new screen is bounded by: the screens compared, the new
// one copied, and its cells looked up in the palette one by one.
void PlainWholeNewScreen(benchmark::State& state) {
  WholeNewScreens screens;
  const std::array<std::uint32_t, 256> lookup = PaletteLookup();
  int next = 0;
  for (auto _ : state) {
    const std::uint8_t* frame = screens.frames[next].data();
    std::uint8_t* shown = screens.shown.data();
    std::uint32_t* pixels = screens.pixels.data();
    if (std::memcmp(frame, shown, CELLS) != 0) std::memcpy(shown, frame, CELLS);
    for (std::size_t i = 0; i < CELLS; ++i) pixels[i] = lookup[shown[i]];
    next = 1 - next;
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainWholeNewScreen);

// The conversion alone over the whole display, against a plain lookup loop over the same
// cells into the same picture.
void ConvertWholeScreenToRgb32(benchmark::State& state) {
  WholeNewScreens screens;
  for (auto _ : state) {
    ConvertAreaToRgb32(screens.frames[0].data(), WHOLE_DISPLAY, screens.pixels.data(), SCREEN_WIDTH);
    benchmark::DoNotOptimize(screens.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ConvertWholeScreenToRgb32);

void PlainLookupWholeScreen(benchmark::State& state) {
  WholeNewScreens screens;
  const std::array<std::uint32_t, 256> lookup = PaletteLookup();
  for (auto _ : state) {
    const std::uint8_t* cells = screens.frames[0].data();
    std::uint32_t* pixels = screens.pixels.data();
    for (std::size_t i = 0; i < CELLS; ++i) pixels[i] = lookup[cells[i]];
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainLookupWholeScreen);

// The once-a-second battery refresh: the symbol's area redrawn the same, so nothing is
// copied or converted.
void PresentUnchangedArea(benchmark::State& state) {
  PageBuffer<std::uint8_t> shown(CELLS, BUFFER_OFFSET[2]);
  std::memcpy(shown.data(), FrameBuffer, CELLS);
  const DisplayArea battery = {290, 0, 30, 12};
  for (auto _ : state) {
    const DisplayArea copied = CopyChangedCells(FrameBuffer, shown.data(), battery);
    benchmark::DoNotOptimize(copied);
  }
}
BENCHMARK(PresentUnchangedArea);

// A whole 32-bit picture copied, source and destination half a page apart.
void MemcpyFullFrameRgb32(benchmark::State& state) {
  PageBuffer<std::uint32_t> source(CELLS, BUFFER_OFFSET[0], 0xFF102030u);
  PageBuffer<std::uint32_t> pixels(CELLS, BUFFER_OFFSET[2]);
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
