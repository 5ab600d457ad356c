#pragma once

// Gives the instrument the settings a scenario suggests (mode, RANGE, PULSE, GAIN and
// velocity), as its parameter pages would: each one the model offers is set, the others
// stay as they are, and the table is rebuilt. While the instrument is on and no
// measurement runs (a menu stands).

#include <string>

#include "line/scenario.h"

// The number of settings given; the ones the model does not offer are named in skipped.
int ApplyScenarioSettings(const ScenarioSettings& settings, std::string& skipped);
