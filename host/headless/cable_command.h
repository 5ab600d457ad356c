#pragma once

// The script commands of the cable under test: `cable NAME` connects a built-in scenario,
// `cable FILE` the scenario file (.toml) or line file (line/line_file.h) at that path,
// `cable none` the recorded cable; `cable settings` gives the instrument the settings the
// connected scenario suggests (host/scenario_settings.h).

#include <string>

#include "host/headless/script.h"

int CheckCable(const ScriptLine& line, std::string& error);
int RunCable(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunCableSettings(ScriptRun& script, const ScriptLine& line, std::string& error);

// velkaro-headless --cables: the built-in scenarios, name TAB English description a line.
std::string BuiltInScenarioList();
