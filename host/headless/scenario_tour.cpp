/*
 * Builds the tour's screen list from the fixed table plus one screen for each built-in scenario,
 * and finds the scenario again from a screen's id through the shared prefix.
 */
#include "host/headless/scenario_tour.h"

#include <cstring>
#include <deque>
#include <string>

#include "host/scenario_settings.h"
#include "params/device_variant.h"

namespace {

constexpr const char* PREFIX = "cable.";

}  // namespace

std::vector<TourScreen> TourScreensWithScenarios() {
  static std::deque<std::string> texts;  // the screens' ids and keys stay put
  std::vector<TourScreen> screens(TourScreens, TourScreens + TourScreenCount);
  // Each scenario's model is parsed before its menu keys are made, so the caller's DeviceVariant
  // is kept here and put back after the loop.
  const DeviceVariantInfo before = DeviceVariant;
  for (const Scenario& s : BuiltInScenarios()) {
    ParseDeviceType(s.settings.model.empty() ? "00E1A" : s.settings.model.c_str());
    texts.push_back(PREFIX + s.name);
    const char* id = texts.back().c_str();
    texts.push_back(ScenarioMenuKeys(s.settings) + " start +3000 start");
    screens.push_back({id, texts.back().c_str()});
  }
  DeviceVariant = before;
  return screens;
}

const Scenario* TourScenario(const char* screenId) {
  if (std::strncmp(screenId, PREFIX, std::strlen(PREFIX)) != 0) return nullptr;
  return FindBuiltInScenario(screenId + std::strlen(PREFIX));
}
