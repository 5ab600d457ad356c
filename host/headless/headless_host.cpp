/*
 * Implements the host boundary on a virtual clock, so the instrument runs without a window or real
 * time. One HostState holds the clock, the timers sorted by firing time, the current input source
 * and a copy of the LCD. A run function sets the input, makes sure the panel timers run and calls
 * instrument code; each wait in there moves the clock to the next event, fires timers and lets the
 * input act. A run is cut short by throwing RunEnded, which RunGuarded catches, so waiting and
 * quitting belong inside a run function.
 */
#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/text_runs.h"
#include "host/display_image.h"
#include "host/front_panel.h"
#include "host/host_main.h"
#include "host/host_timers.h"
#include "host/cable_choice.h"
#include "host/line_connection.h"
#include "host/report_pdf/report_pdf.h"
#include "menus/device_info.h"
#include "host/movie.h"
#include "host/stick_folder.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"

namespace {

// A run leaves the instrument's waits this way: the instrument code has no handlers, so
// the unwinding reaches the run function, which reports the status.
struct RunEnded {
  int status;
};

// Ids below zero for the host's own timers: they share one list with the timers an input starts,
// and StartTimer replaces a timer of equal id, so an input must keep to other ids.
constexpr int kTimerSecond = -1;
constexpr int kTimerTick = -2;
constexpr int kTimerDelay = -3;

struct Timer {
  int id;
  std::uint64_t due;
  std::uint64_t order;  // among timers due at the same time, the one started first fires first
  std::uint32_t period;  // 0 for one-shot
  std::function<void()> callback;
};

bool FiresBefore(const Timer& a, const Timer& b) {
  return a.due != b.due ? a.due < b.due : a.order < b.order;
}

struct HostState {
  HeadlessSettings settings;
  std::uint64_t now = 0;
  std::uint64_t nextOrder = 0;
  std::vector<Timer> timers;  // in the order they fire: the next one first
  std::uint8_t lcd[SCREEN_WIDTH * SCREEN_HEIGHT] = {};
  std::int32_t shownPage = DISPLAY_PAGE_OFF;
  std::uint64_t presents = 0;
  DisplayArea lastPresented = {0, 0, 0, 0};
  HeadlessInput* input = nullptr;
  std::uint64_t waits = 0;  // host waits the instrument made (HostWaitAndDispatch)
  std::vector<std::pair<int, std::function<void()>>> presentObservers;
  int nextObserverToken = 1;
};

HostState host;
void (*resetHook)() = nullptr;

// The headless host keeps the text record from program start: its dumps, and the tests
// that read the screen through it, may ask at any moment.
const bool textRecordStarted = [] {
  StartTextRecord();
  return true;
}();

void InsertTimer(Timer timer) {
  host.timers.insert(std::upper_bound(host.timers.begin(), host.timers.end(), timer, FiresBefore),
                     std::move(timer));
}

void StopTimer(int id) {
  std::erase_if(host.timers, [id](const Timer& timer) { return timer.id == id; });
}

bool TimerRuns(int id) {
  return std::any_of(host.timers.begin(), host.timers.end(), [id](const Timer& timer) { return timer.id == id; });
}

void StartTimer(int id, std::uint32_t milliseconds, std::uint32_t period,
                std::function<void()> callback) {
  StopTimer(id);
  InsertTimer(Timer{id, host.now + milliseconds, host.nextOrder++, period, std::move(callback)});
}

void StartPanelTimers() {
  StartTimer(kTimerSecond, SECOND_TIMER_MS, SECOND_TIMER_MS, HostSecondTimer);
  StartTimer(kTimerTick, TICK_TIMER_MS, TICK_TIMER_MS, HostTickTimer);
}

// A timer leaves the list, and a periodic one goes back in, before its callback runs, so the
// callback may stop or restart it by id. The next due time counts from the last due time, not from
// now: with period 50, due 100 and the clock at 230 it fires for 100, 150 and 200 and is left due
// at 250.
void FireTimersDueNow() {
  while (!host.timers.empty() && host.timers.front().due <= host.now) {
    Timer timer = std::move(host.timers.front());
    host.timers.erase(host.timers.begin());
    if (timer.period != 0) {
      Timer again = timer;
      again.due += timer.period;
      again.order = host.nextOrder++;
      InsertTimer(std::move(again));
    }
    timer.callback();
  }
}

// Gives the status of the RunEnded that cut body short, or -1 when body returned by itself. Both
// ways drop the input pointer, since the source belongs to the caller and may be gone after the
// run.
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

void SetHeadlessResetHook(void (*hook)()) { resetHook = hook; }

// The hook runs while the old clock and settings still stand; the assignment after it drops
// timers, observers and counters. The settings argument must not be the reference
// HeadlessCurrentSettings gives, as that object is cleared before it is copied.
void HeadlessReset(const HeadlessSettings& settings) {
  StartTextRecord();
  ResetInstrumentState();
  ResetFrontPanel();
  ResetMovie();
  SetStickFolder("");
  SetStickWriteObserver(nullptr);
  if (resetHook != nullptr) resetHook();
  host = HostState{};
  host.settings = settings;
  if (!settings.deviceType.empty()) SetDeviceTypeOverride(settings.deviceType.c_str());
  ChooseRecordedCable();
  RegisterCableMovieHooks();
  if (settings.scenario != nullptr) {
    ChooseScenario(*settings.scenario, settings.scenarioFile);
  } else if (settings.line != nullptr) {
    ConnectLine(*settings.line);
  }
}

int AddHeadlessPresentObserver(std::function<void()> observer) {
  const int token = host.nextObserverToken++;
  host.presentObservers.emplace_back(token, std::move(observer));
  return token;
}

void RemoveHeadlessPresentObserver(int token) {
  std::erase_if(host.presentObservers, [token](const auto& entry) { return entry.first == token; });
}

namespace {

void NotifyPresentObservers() {
  // Walks the live list, so an observer must not add or remove observers while it is called.
  for (const auto& [token, observer] : host.presentObservers) observer();
}

}  // namespace

HeadlessSettings& HeadlessCurrentSettings() { return host.settings; }

std::uint64_t HeadlessNow() { return host.now; }

std::uint64_t HeadlessWaitCount() { return host.waits; }

const std::uint8_t* HeadlessLcd() { return host.lcd; }

std::uint64_t HeadlessPresentCount() { return host.presents; }

DisplayArea HeadlessLastPresentedArea() { return host.lastPresented; }

void HeadlessEndRun(int status) { throw RunEnded{status}; }

void HeadlessStartTimer(int id, std::uint32_t milliseconds, std::function<void()> callback) {
  StartTimer(id, milliseconds, 0, std::move(callback));
}

void HeadlessStopTimer(int id) { StopTimer(id); }

int HeadlessRunProgram(HeadlessInput& input) {
  host.input = &input;
  StartPanelTimers();
  const int status = RunGuarded([] { HostStartInstrument(); });
  return status < 0 ? 0 : status;
}

int HeadlessRunWith(const std::function<void()>& body, HeadlessInput& input) {
  host.input = &input;
  if (!TimerRuns(kTimerTick)) StartPanelTimers();
  bool returned = false;
  RunGuarded([&] {
    body();
    returned = true;
  });
  return returned ? 1 : 0;
}

std::string HeadlessShownTexts() {
  return DisplayPage == DISPLAY_PAGE_FRAME_BUFFER ? TextRunsText() : std::string();
}

// --- The host boundary -------------------------------------------------------------------

void HostPresent(const DisplayArea& changed, const DisplayRows& rows) {
  // A page change replaces the whole view and counts as a present even if no cell differs. A reset
  // leaves the off page as the shown one, so the first frame buffer page is copied whole.
  if (DisplayPage != host.shownPage) {
    host.shownPage = DisplayPage;
    if (DisplayPage == DISPLAY_PAGE_FRAME_BUFFER) {
      std::memcpy(host.lcd, FrameBuffer, sizeof host.lcd);
    } else {
      std::memset(host.lcd, 0, sizeof host.lcd);
    }
    host.lastPresented = WHOLE_DISPLAY;
    ++host.presents;
    NotifyPresentObservers();
    return;
  }
  if (DisplayPage != DISPLAY_PAGE_FRAME_BUFFER) return;
  const DisplayArea copied = CopyChangedCells(FrameBuffer, host.lcd, changed, &rows);
  if (copied.width == 0) return;
  host.lastPresented = copied;
  ++host.presents;
  NotifyPresentObservers();
}

void HostWaitAndDispatch() {
  ++host.waits;
  std::uint64_t inputTime = 0;
  const bool inputPending = host.input != nullptr && host.input->NextTime(inputTime);
  // The panel timers repeat without end, so the input alone decides when a run is over.
  if (!inputPending) throw RunEnded{0};
  const bool timerFirst = !host.timers.empty() && host.timers.front().due < inputTime;
  // With the clock at 1000, a timer due at 1050 and input at 1200, this wait stops at 1050 and the
  // input stays for a later one. If both are due at 1200, the timer fires first, then the input
  // runs. The maximum keeps the clock from going back for an input time already past.
  host.now = std::max(host.now, timerFirst ? host.timers.front().due : inputTime);
  FireTimersDueNow();
  if (host.input->NextTime(inputTime) && inputTime <= host.now) host.input->RunDue();
}

// Only timers can be pending: the input's next step waits for the instrument to wait, so
// that a key it puts is handled before the step after it (a shot right after a key shows
// the key's effect).
void HostDispatchPending() { FireTimersDueNow(); }

int HostStartDelayTimer(std::uint32_t milliseconds) {
  StartTimer(kTimerDelay, milliseconds, 0, DelayTimerExpired);
  return 1;
}

void HostStopDelayTimer() { StopTimer(kTimerDelay); }

void HostQuit() { throw RunEnded{0}; }

int HostRenderReportPdf(const StickReport& report, std::vector<std::uint8_t>& pdf) {
  return RenderReportPdf(report, pdf);
}

int HostUserLanguage() { return host.settings.language; }

// The time as set: it does not move with the virtual clock.
HostDateTime HostLocalTime() { return host.settings.localTime; }

