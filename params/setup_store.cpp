#include "params/setup_store.h"

#include "params/param_ids.h"

// The bodies follow in the next steps; until then no setup is stored.
int SetupImageSize;
int SetupCount;
bool BackupValid;

const std::uint32_t KeepOnLoadIds[] = {
    PARAM_OPERATOR_NAME, PARAM_POWER_OFF_TIME, PARAM_LIGHT_OFF_TIME, PARAM_LANGUAGE,
    PARAM_KEY_BEEP,      PARAM_SAVE_WARNING,   PARAM_LOW_BATT_BEEP,  PARAM_RESULT_NAME,
    PARAM_PV_UNIT,       0,
};

int InitSetupStore() { return 0; }
void AddPresetSetups() {}
void ComputeSetupImageSize() {}
void WriteSetupCount() {}
int LoadSetupSlot(int slot, IdList, IdList) { return slot; }
void SaveSetupSlot(int) {}
void BackupParams() {}
void BackupParamsIfNone() {}
void RestoreParams() {}
int DeleteSetup(int, int) { return 0; }
int DeleteAllSetups(int) { return 1; }
int SaveSetup() { return 0; }
void ResetSetupStore() {
  SetupImageSize = 0;
  SetupCount = 0;
  BackupValid = false;
}
