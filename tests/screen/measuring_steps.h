#pragma once

// Support for the measuring-screen scenarios: the screen run in a mode as the main menu
// starts it, a stored result to view, the front-panel keys the screen uses, and a probe
// that looks at the instrument at a finer pace than the 100 ms of ScreenSteps, so that
// single acquisitions can be told apart.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gfx/frame_buffer.h"
#include "measure/measuring_screen.h"
#include "measure_model/acquisition.h"
#include "measure/screen_layout.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "store/result_store.h"
#include "tests/menus/screen_steps.h"
#include "tests/store/result_store_steps.h"

namespace panel {
constexpr KeyEvent DIGIT_0 = 19;
constexpr KeyEvent MARKER = 21;
constexpr KeyEvent START = 27;
}  // namespace panel

constexpr std::uint32_t TDR = MEASURING_MODE_TDR;

// Runs the measuring screen the way a main-menu item starts it, in mode, on a model
// (nullptr: the default), after before (settings of the test). True when it returned.
inline bool RunMeasuringScreen(std::uint32_t mode, HeadlessInput& input,
                               const char* deviceType = nullptr,
                               const std::function<void()>& before = {}) {
  bool returned = false;
  HeadlessRunWith(
      [&] {
        PrepareInstrument(deviceType);
        SetParam(PARAM_MEASURING_MODE, TDR);
        SetParam(PARAM_MODE, mode);
        RebuildParamTable(0);
        if (before) before();
        MeasuringScreen(0);
        returned = true;
      },
      input);
  return returned;
}

// A waveform of the mode taken and stored as result 0 under name, then viewed as the store
// list (flags 0) or the interrupted-test recovery (MS_INTERRUPTED) shows it.
inline bool ViewStoredResult(std::uint32_t mode, std::uint32_t flags, HeadlessInput& input) {
  bool returned = false;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        SetParam(PARAM_MEASURING_MODE, TDR);
        SetParam(PARAM_MODE, mode);
        RebuildParamTable(0);
        SimulateAcquisition(0);
        StoreTrace(MainTrace);
        TraceState = TRACE_VALID;
        StoreResult("VIEWED", mode);
        InstallMeasuringScreenHooks();
        CurrentResult = 0;
        ViewResult(flags);
        returned = true;
      },
      input);
  return returned;
}

// Dark pixels of the waveforms in the measuring area of the normal layout (rows 33..161),
// leaving out the cursor and marker lines.
inline int WaveformPixels() {
  int count = 0;
  for (int y = 33; y <= 161; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const std::uint8_t c = FrameBuffer[y * SCREEN_WIDTH + x];
      if (c == COLOUR_BLACK || c == COLOUR_BLUE) ++count;
    }
  }
  return count;
}

// Steps every few milliseconds. Each host event lets the measuring screen take one
// acquisition, so a probe at this pace sees the state after each of them.
class FineSteps : public HeadlessInput {
 public:
  explicit FineSteps(std::uint64_t stepMs) : stepMs_(stepMs) {}

  FineSteps& Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  FineSteps& Press(KeyEvent event) {
    return Then([event] { KeyPut(event); });
  }
  FineSteps& Repeat(int times, const std::function<void()>& step) {
    for (int i = 0; i < times; ++i) Then(step);
    return *this;
  }

  bool NextTime(std::uint64_t& time) override {
    if (next_ >= steps_.size() + 3) return false;
    time = last_ + stepMs_;
    return true;
  }
  void RunDue() override {
    const std::size_t step = next_++;
    last_ = HeadlessNow();
    if (step < steps_.size()) steps_[step]();
  }

 private:
  std::uint64_t stepMs_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  std::uint64_t last_ = 0;
};
