#pragma once

// Brings every module of the instrument back to its state at host start, as if the
// program had just been started. Tests call it before each scenario.
void ResetInstrumentState();
