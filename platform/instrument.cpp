#include "platform/instrument.h"

#include "platform/device.h"

namespace {

void WaitForPowerWhileOff() {
  FirmwareState = FW_OFF;
  while (KeyGetEvent() != KEY_EVENT_POWER) {
  }
}

// The rest of the power-off sequence and anything pressed meanwhile.
void DrainQueue() {
  while (KeyAvailable() != 0) KeyGetEvent();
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
