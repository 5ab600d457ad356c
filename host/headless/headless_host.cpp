#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "gfx/text_runs.h"
#include "host/front_panel.h"
#include "host/host_main.h"
#include "host/host_timers.h"
#include "menus/device_info.h"
#include "host/movie.h"
#include "platform/device.h"
#include "platform/life_cycle/instrument_reset.h"

namespace {

// A run leaves the instrument's waits this way: the instrument code has no handlers, so
// the unwinding reaches the run function, which reports the status.
struct RunEnded {
  int status;
};

constexpr int kTimerSecond = -1;
constexpr int kTimerTick = -2;
constexpr int kTimerDelay = -3;

struct Timer {
  std::uint64_t due;
  std::uint64_t order;  // among timers due at the same time, the one started first fires first
  std::uint32_t period;  // 0 for one-shot
  std::function<void()> callback;
};

struct HostState {
  HeadlessSettings settings;
  std::uint64_t now = 0;
  std::uint64_t nextOrder = 0;
  std::map<int, Timer> timers;
  std::uint8_t lcd[SCREEN_WIDTH * SCREEN_HEIGHT] = {};
  HeadlessInput* input = nullptr;
};

HostState host;

// The headless host keeps the text record from program start: its dumps, and the tests
// that read the screen through it, may ask at any moment.
const bool textRecordStarted = [] {
  StartTextRecord();
  return true;
}();

void StartTimer(int id, std::uint32_t milliseconds, std::uint32_t period,
                std::function<void()> callback) {
  host.timers[id] = Timer{host.now + milliseconds, host.nextOrder++, period, std::move(callback)};
}

void StartPanelTimers() {
  StartTimer(kTimerSecond, SECOND_TIMER_MS, SECOND_TIMER_MS, HostSecondTimer);
  StartTimer(kTimerTick, TICK_TIMER_MS, TICK_TIMER_MS, HostTickTimer);
}

// The timer that fires next, or the end of the map.
std::map<int, Timer>::iterator EarliestTimer() {
  return std::min_element(host.timers.begin(), host.timers.end(), [](const auto& a, const auto& b) {
    if (a.second.due != b.second.due) return a.second.due < b.second.due;
    return a.second.order < b.second.order;
  });
}

void FireTimersDueNow() {
  for (;;) {
    auto timer = EarliestTimer();
    if (timer == host.timers.end() || timer->second.due > host.now) return;
    std::function<void()> callback = timer->second.callback;
    if (timer->second.period != 0) {
      timer->second.due += timer->second.period;
      timer->second.order = host.nextOrder++;
    } else {
      host.timers.erase(timer);
    }
    callback();
  }
}

template <typename Body>
int RunGuarded(Body body) {
  try {
    body();
  } catch (const RunEnded& ended) {
    host.input = nullptr;
    return ended.status;
  }
  host.input = nullptr;
  return -1;
}

}  // namespace

void HeadlessReset(const HeadlessSettings& settings) {
  StartTextRecord();
  ResetInstrumentState();
  ResetFrontPanel();
  ResetMovie();
  host = HostState{};
  host.settings = settings;
  if (!settings.deviceType.empty()) SetDeviceTypeOverride(settings.deviceType.c_str());
}

HeadlessSettings& HeadlessCurrentSettings() { return host.settings; }

std::uint64_t HeadlessNow() { return host.now; }

const std::uint8_t* HeadlessLcd() { return host.lcd; }

void HeadlessEndRun(int status) { throw RunEnded{status}; }

void HeadlessStartTimer(int id, std::uint32_t milliseconds, std::function<void()> callback) {
  StartTimer(id, milliseconds, 0, std::move(callback));
}

void HeadlessStopTimer(int id) { host.timers.erase(id); }

int HeadlessRunProgram(HeadlessInput& input) {
  host.input = &input;
  StartPanelTimers();
  const int status = RunGuarded([] { HostStartInstrument(); });
  return status < 0 ? 0 : status;
}

int HeadlessRunWith(const std::function<void()>& body, HeadlessInput& input) {
  host.input = &input;
  if (host.timers.find(kTimerTick) == host.timers.end()) StartPanelTimers();
  bool returned = false;
  RunGuarded([&] {
    body();
    returned = true;
  });
  return returned ? 1 : 0;
}

// --- The host boundary -------------------------------------------------------------------

void HostPresent() {
  if (DisplayPage == DISPLAY_PAGE_FRAME_BUFFER) {
    std::memcpy(host.lcd, FrameBuffer, sizeof host.lcd);
  } else {
    std::memset(host.lcd, 0, sizeof host.lcd);
  }
}

void HostWaitAndDispatch() {
  std::uint64_t inputTime = 0;
  const bool inputPending = host.input != nullptr && host.input->NextTime(inputTime);
  if (!inputPending) throw RunEnded{0};
  auto timer = EarliestTimer();
  const bool timerFirst = timer != host.timers.end() && timer->second.due < inputTime;
  host.now = std::max(host.now, timerFirst ? timer->second.due : inputTime);
  FireTimersDueNow();
  if (host.input->NextTime(inputTime) && inputTime <= host.now) host.input->RunDue();
}

int HostStartDelayTimer(std::uint32_t milliseconds) {
  StartTimer(kTimerDelay, milliseconds, 0, DelayTimerExpired);
  return 1;
}

void HostStopDelayTimer() { host.timers.erase(kTimerDelay); }

void HostQuit() { throw RunEnded{0}; }

int HostUserLanguage() { return host.settings.language; }

HostDateTime HostLocalTime() { return host.settings.localTime; }
