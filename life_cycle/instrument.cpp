#include "life_cycle/instrument.h"

#include "platform/device.h"

namespace {

void WaitForPowerWhileOff() {
  FirmwareState = FW_OFF;
  while (KeyGetEvent() != KEY_EVENT_POWER) {
  }
}

// The rest of the power-off sequence and anything pressed meanwhile. They are taken at
// once: waiting for a host event per leftover event would keep the instrument deaf to the
// power key for about a second and a half after it went off, and a movie's power event
// in that time would be lost.
void DrainQueue() {
  while (KeyQueueCount() > 0) KeyGetEvent();
}

}  // namespace

void RunInstrument() {
  for (;;) {
    SetDisplayPage(DISPLAY_PAGE_OFF);
    if (FirmwareState != FW_RESTART) WaitForPowerWhileOff();
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    FirmwareState = FW_RUNNING;
    FirmwareMain();
    DrainQueue();
  }
}
