// Ticks, seconds clock, delays and the wait for host events.

#include <algorithm>
#include <iterator>

#include "platform/host_boundary.h"
#include "platform/device.h"
#include "platform/device_reset.h"

namespace {

// A waiting service answers without waiting for the host while the instrument has work in
// hand. A loop that asks again and again without taking a key is waiting for time to
// pass, so after this many answers in a row it waits for the next host event like any
// idle loop: no loop spins, whatever it asks. Handling one key asks a few times (the
// multi-tap entry four), so a burst of keys is never held up.
constexpr int kAnswersBeforeWaiting = 16;

struct TimeBaseState {
  std::uint32_t ticks = 0;    // 10 ms units
  std::uint32_t seconds = 0;  // since 2000-01-01 00:00:00
  bool delayElapsed = false;
  int answersWithoutWaiting = 0;  // since the last host wait or the last key taken
  bool ticksRead = false;         // since the last host wait
  bool waitingForKey = false;     // inside the idle key wait
};

TimeBaseState timeBase;

}  // namespace

bool DisplayChanged = false;
DisplayArea DisplayChangedArea = {0, 0, 0, 0};
DisplayRows DisplayChangedRows = {};
std::int32_t DisplayPage = DISPLAY_PAGE_OFF;

void MarkDisplayChanged(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  DisplayChanged = true;
  const std::uint32_t end = std::min<std::uint32_t>(y + height, 64 * std::size(DisplayChangedRows.words));
  for (std::uint32_t row = y; row < end;) {  // once for a pixel or a character
    const std::uint32_t count = std::min(64 - row % 64, end - row);
    DisplayChangedRows.words[row / 64] |= (~std::uint64_t{0} >> (64 - count)) << (row % 64);
    row += count;
  }
  DisplayArea& area = DisplayChangedArea;
  if (area.width == 0) {
    area = DisplayArea{x, y, width, height};
    return;
  }
  const std::uint32_t right = std::max(area.x + area.width, x + width);
  const std::uint32_t bottom = std::max(area.y + area.height, y + height);
  area.x = std::min(area.x, x);
  area.y = std::min(area.y, y);
  area.width = right - area.x;
  area.height = bottom - area.y;
}

void SetDisplayPage(std::int32_t page) {
  DisplayPage = page;
  DisplayChanged = true;
}

// The time is read while the instrument works (a multi-tap entry notes when a key came),
// so reading it never waits for the next tick.
std::uint32_t GetTicks() {
  PumpHostEventsWhileBusy();
  timeBase.ticksRead = true;
  return timeBase.ticks;
}

std::uint32_t GetClock() { return timeBase.seconds; }

void SetClock(std::uint32_t seconds) { timeBase.seconds = seconds; }

void TickAdvance() { timeBase.ticks += 5; }

void ClockAdvance() { timeBase.seconds += 1; }

void DelayTimerExpired() { timeBase.delayElapsed = true; }

// A delay holds a screen for the user to read. Once the power key has been pressed the
// screens are no longer shown, so a delay ends there and the instrument goes off at once.
void DelayMs(std::uint32_t milliseconds) {
  if (FirmwareState == FW_STOPPING) return;
  timeBase.delayElapsed = false;
  if (HostStartDelayTimer(milliseconds) == 0) return;
  while (!timeBase.delayElapsed && FirmwareState != FW_STOPPING) PumpHostEvents();
  HostStopDelayTimer();
}

void PumpHostEvents() {
  // While the firmware unwinds after power or restarts, the screens it passes through
  // are not shown.
  if (DisplayChanged && FirmwareState < FW_STOPPING) {
    HostPresent(DisplayChangedArea, DisplayChangedRows);
    DisplayChangedArea = DisplayArea{0, 0, 0, 0};
    DisplayChangedRows = DisplayRows{};
  }
  DisplayChanged = false;
  timeBase.answersWithoutWaiting = 0;
  HostWaitAndDispatch();
  timeBase.ticksRead = false;
}

bool TicksMayWaitForNextEvent() { return timeBase.waitingForKey && !timeBase.ticksRead; }

void SetWaitingForKey(bool waiting) { timeBase.waitingForKey = waiting; }

void PumpHostEventsWhileBusy() {
  if (timeBase.answersWithoutWaiting >= kAnswersBeforeWaiting) {
    PumpHostEvents();
    return;
  }
  ++timeBase.answersWithoutWaiting;
  HostDispatchPending();
}

void NoteKeyTaken() { timeBase.answersWithoutWaiting = 0; }

void ResetTimeBase() {
  timeBase = TimeBaseState{};
  DisplayChanged = false;
  DisplayChangedArea = DisplayArea{0, 0, 0, 0};
  DisplayChangedRows = DisplayRows{};
  DisplayPage = DISPLAY_PAGE_OFF;
}
