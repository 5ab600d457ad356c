// One reset of every device-service module, for ResetInstrumentState.

#include "platform/device.h"
#include "platform/device_reset.h"

void ResetDeviceServices() {
  ResetKeyQueue();
  ResetTimeBase();
  ResetNvMemory();
  ResetHardwareHooks();
  FirmwareState = FW_OFF;
}
