// Ticks, seconds clock, delays and the wait for host events.

#include <algorithm>

#include "host/host.h"
#include "platform/device.h"
#include "platform/device_reset.h"

namespace {

struct TimeBaseState {
  std::uint32_t ticks = 0;    // 10 ms units
  std::uint32_t seconds = 0;  // since 2000-01-01 00:00:00
  bool delayElapsed = false;
};

TimeBaseState timeBase;

}  // namespace

bool DisplayChanged = false;
DisplayArea DisplayChangedArea = {0, 0, 0, 0};
std::int32_t DisplayPage = DISPLAY_PAGE_OFF;

void MarkDisplayChanged(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  DisplayChanged = true;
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

std::uint32_t GetTicks() {
  KeyAvailable();
  return timeBase.ticks;
}

std::uint32_t GetClock() { return timeBase.seconds; }

void SetClock(std::uint32_t seconds) { timeBase.seconds = seconds; }

void TickAdvance() { timeBase.ticks += 5; }

void ClockAdvance() { timeBase.seconds += 1; }

void DelayTimerExpired() { timeBase.delayElapsed = true; }

void DelayMs(std::uint32_t milliseconds) {
  timeBase.delayElapsed = false;
  if (HostStartDelayTimer(milliseconds) == 0) return;
  while (!timeBase.delayElapsed) PumpHostEvents();
  HostStopDelayTimer();
}

void PumpHostEvents() {
  // While the firmware unwinds after power or restarts, the screens it passes through
  // are not shown.
  if (DisplayChanged && FirmwareState < FW_STOPPING) {
    HostPresent(DisplayChangedArea);
    DisplayChangedArea = DisplayArea{0, 0, 0, 0};
  }
  DisplayChanged = false;
  HostWaitAndDispatch();
}

void ResetTimeBase() {
  timeBase = TimeBaseState{};
  DisplayChanged = false;
  DisplayChangedArea = DisplayArea{0, 0, 0, 0};
  DisplayPage = DISPLAY_PAGE_OFF;
}
