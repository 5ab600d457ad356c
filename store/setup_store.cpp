#include "store/setup_store.h"

// The setup store is not yet available: no setups and no backup slot exist yet, so the
// start-up steps have nothing to do.
int InitSetupStore() { return 0; }

int DeleteAllSetups(int) { return 1; }

void RestoreParams() {}

void BackupParamsIfNone() {}
