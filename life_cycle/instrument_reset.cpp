/*
 * Resets the instrument by calling one reset function per module in a fixed sequence, then putting
 * the hooks in place. The calls return nothing, so a caller gets no sign of a failure.
 */
#include "life_cycle/instrument_reset.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "gfx/text_runs.h"
#include "menus/data_transfer.h"
#include "menus/device_info.h"
#include "menus/menu.h"
#include "menus/wlan.h"
#include "measure/measuring_screen.h"
#include "measure_model/measurement_reset.h"
#include "measure/trace_view.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "life_cycle/firmware_main.h"
#include "store/result_store.h"
#include "store/store_list.h"
#include "ui/date_time.h"

// One line per module that keeps state. A module that adds state adds its reset here.
void ResetInstrumentState() {
  ResetDeviceServices();
  ResetFrameBuffer();
  ResetLanguage();
  ResetFont();
  ResetTextRuns();
  ResetSoftKeys();
  ResetDateTime();
  ResetParamTable();
  ResetSetupStore();
  ResetResultStore();
  ResetDeviceInfo();
  ResetMenuEngine();
  ResetDataTransfer();
  ResetWlan();
  ResetMeasurementModel();
  ResetTraceView();
  ResetMeasuringScreen();
  // These calls install hooks instead of resetting. They follow ResetMenuEngine and
  // ResetMeasuringScreen, so nothing those resets do can undo what is installed here.
  InstallMeasuringScreenHooks();
  InstallStoreListHooks();
  ResetFirmwareMain();
}
