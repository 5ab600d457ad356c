#include "platform/instrument_reset.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "ui/date_time.h"

// One line per module that keeps state. A module that adds state adds its reset here.
void ResetInstrumentState() {
  ResetDeviceServices();
  ResetFrameBuffer();
  ResetLanguage();
  ResetFont();
  ResetSoftKeys();
  ResetDateTime();
  ResetParamTable();
}
