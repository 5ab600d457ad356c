#include "measure/acquisition.h"

// The acquisition model is not yet available: the measuring defaults are left to it.
void SetStartupMeasuringDefaults(int) {}
