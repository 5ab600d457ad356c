#pragma once

// The built-in scenarios as the parameters of a test suite over all of them, each test
// named after its scenario (open-pair runs as .../open_pair).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/scenario.h"

inline std::vector<std::string> BuiltInScenarioNames() {
  std::vector<std::string> names;
  for (const Scenario& s : BuiltInScenarios()) names.push_back(s.name);
  return names;
}

inline std::string ScenarioTestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}
