#pragma once

// The simulated acquisition. For now only its start-up step exists.

// Start-up: the measuring parameters and traces to their defaults; defaultsLoaded is 1
// when the parameter block was just created from its defaults.
void SetStartupMeasuringDefaults(int defaultsLoaded);
