#pragma once

// The tour's screens with the measuring screen on every built-in scenario added
// ("cable.NAME": the scenario connected, its settings given, measured in its mode on its
// model).

#include <vector>

#include "line/scenario.h"
#include "menus/tour_screens.h"

std::vector<TourScreen> TourScreensWithScenarios();
// The scenario a tour screen measures, or nullptr.
const Scenario* TourScenario(const char* screenId);
