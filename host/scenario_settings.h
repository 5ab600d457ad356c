#pragma once

// Gives the instrument the settings a scenario suggests (mode, RANGE, PULSE, GAIN and
// velocity), as its parameter pages would: each one the model offers is set, the others
// stay as they are, and the table is rebuilt. While the instrument is on and no
// measurement runs (a menu stands).

#include <string>

#include "line/scenario.h"

// The number of settings given; the ones the model does not offer are named in skipped.
int ApplyScenarioSettings(const ScenarioSettings& settings, std::string& skipped);

// The keys from the main menu to the measuring screen in the mode the settings suggest (on
// the model running): "down" as often as the main menu needs, then "enter"; ARCING through
// the preset setup "ARCING" (F4, F2, ENTER). Just "enter" when the model has no such mode.
std::string ScenarioMenuKeys(const ScenarioSettings& settings);
