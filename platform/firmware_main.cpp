#include "gfx/frame_buffer.h"
#include "platform/device.h"
#include "platform/instrument.h"

void FirmwareMain() {
  SetOutputLine(80, 1);
  ScreenInit();
  while (GetKey() != KEY_POWER) {
  }
}
