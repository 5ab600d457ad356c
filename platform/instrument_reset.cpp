#include "platform/instrument_reset.h"

#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "platform/device.h"
#include "ui/date_time.h"

// One line per module that keeps state. A module that adds state adds its reset here.
void ResetInstrumentState() {
  ResetDeviceServices();
  ResetFrameBuffer();
  ResetLanguage();
  ResetDateTime();
}
