#include "life_cycle/firmware_main.h"

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "platform/host_boundary.h"
#include "measure/cable_library.h"
#include "measure/measuring_screen.h"
#include "measure_model/measuring_defaults.h"
#include "measure/recall_from_memory.h"
#include "menus/device_info.h"
#include "menus/menu.h"
#include "menus/menu_hooks.h"
#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "life_cycle/instrument.h"
#include "store/result_store.h"
#include "store/store_list.h"
#include "transfer/stick_transfer.h"

namespace {

// Output line 80 is on while the instrument starts, up to the end of the self-test.
constexpr int START_UP_OUTPUT_LINE = 80;
constexpr std::uint32_t SPLASH_MS = 500;

// Set by the first language choice of a host run, so that later starts keep the user's
// choice.
bool hostLanguageTaken;

void ClearMenuSettings() {
  static const std::uint16_t zeros[NV_MENU_SETTINGS_WORDS] = {};
  NvWrite(NV_MENU_SETTINGS, zeros, NV_MENU_SETTINGS_WORDS);
}

void ClearStores() {
  DeleteAllSetups(0);
  AddPresetSetups();
  DeleteAllResults(0);
  ClearMenuSettings();
}

void RestoreSetupBackup() {
  RestoreParams();
  BackupParamsIfNone();
}

// English stays for any host language without its own texts. Fresh parameters (a memory
// without a parameter block, as a movie that starts from an empty memory gives on every
// loop) hold no choice of the user's to keep: they take the host's language again.
void TakeHostLanguage(bool freshParameters) {
  if (hostLanguageTaken && !freshParameters) return;
  hostLanguageTaken = true;
  const int language = HostUserLanguage();
  if (language >= LANGUAGE_RUSSIAN && language <= LANGUAGE_FRENCH) {
    SetParam(PARAM_LANGUAGE, static_cast<std::uint32_t>(language));
    RebuildParamTable(0);
  }
}

void RegisterMeasurementScreens() {
  MenuScreenHooks screens;
  screens.measuringScreen = MeasuringScreen;
  screens.recallFromMemory = RecallFromMemory;
  screens.cableLibrary = CableLibraryMenu;
  screens.stickTransfer = RunStickTransfer;
  SetMenuScreenHooks(screens);
}

void ShowSelfTest() {
  ClearScreen();
  SetTextPos(160, 80);
  DrawTextRight(STR_SELFTEST);
  SetTextPos(170, 80);
  DrawText(STR_PASSED);
}

}  // namespace

void FirmwareMain() {
  SetOutputLine(START_UP_OUTPUT_LINE, 1);
  ScreenInit();
  UseFixedEnglish();
  DrawSplashScreen();
  HardwareService();
  InstallMeasuringScreenHooks();
  InstallStoreListHooks();

  LoadDeviceInfoDefaults();
  ParseDeviceType(DeviceInfo.deviceTypeCode);
  InstallParamSetHooks();
  const int freshParameters = RebuildParamTable(0);
  InitSetupStore();
  if (freshParameters == 1) ClearStores();
  RestoreSetupBackup();
  TakeHostLanguage(freshParameters == 1);
  DelayMs(SPLASH_MS);

  ShowSelfTest();
  SetOutputLine(START_UP_OUTPUT_LINE, 0);
  ClockCommit();
  CheckResultStore();
  ClearScreen();
  ShowBatterySymbol(1);
  SetStartupMeasuringDefaults(freshParameters);
  // The backup was taken before the measuring defaults of a fresh block were set; taken
  // again now, it carries them over the next power-off.
  if (freshParameters == 1) SaveSetupSlot(BACKUP_SLOT);

  RegisterMeasurementScreens();
  RunMainMenu();
}

void ResetFirmwareMain() { hostLanguageTaken = false; }
