#include "host/headless/cable_command.h"

#include "host/cable_choice.h"
#include "host/scenario_settings.h"

// A file is read when the script is checked, so that a bad file stops the run before
// anything happens, and again when the command runs.
int CheckCable(const ScriptLine& line, std::string& error) {
  const std::string& what = line.args[0];
  if (what == "none" || FindBuiltInScenario(what) != nullptr) return 1;
  Scenario scenario;
  return ReadScenarioFile(what, scenario, error);
}

int RunCable(ScriptRun&, const ScriptLine& line, std::string& error) { return ChooseCable(line.args[0], error); }

int RunCableSettings(ScriptRun&, const ScriptLine&, std::string& error) {
  const Scenario* scenario = ChosenScenario();
  if (scenario == nullptr) {
    error = "no scenario is connected";
    return 0;
  }
  std::string skipped;
  ApplyScenarioSettings(scenario->settings, skipped);
  return 1;
}

std::string BuiltInScenarioList() {
  std::string list;
  for (const Scenario& s : BuiltInScenarios()) list += s.name + "\t" + s.descriptions[0] + "\n";
  return list;
}
