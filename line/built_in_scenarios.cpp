#include <cstdio>
#include <cstdlib>

#include "line/scenario.h"

#include "built_in_scenario_texts.inc"

namespace {

// A built-in scenario that does not parse is a fault of the build's data: stop with its
// message (the tests load every one).
std::vector<Scenario> ParseBuiltIns() {
  std::vector<Scenario> scenarios;
  for (const BuiltInScenarioText& entry : BUILT_IN_SCENARIO_TEXTS) {
    Scenario scenario;
    std::string error;
    if (ParseScenario(entry.text, entry.fileName, scenario, error) == 0) {
      std::fprintf(stderr, "built-in scenario refused: %s\n", error.c_str());
      std::abort();
    }
    scenarios.push_back(std::move(scenario));
  }
  return scenarios;
}

}  // namespace

const std::vector<Scenario>& BuiltInScenarios() {
  static const std::vector<Scenario> scenarios = ParseBuiltIns();
  return scenarios;
}

const Scenario* FindBuiltInScenario(const std::string& name) {
  for (const Scenario& scenario : BuiltInScenarios()) {
    if (scenario.name == name) return &scenario;
  }
  return nullptr;
}
