#pragma once

// A scenario as a line diagram: the socket on the left, each pair's chain of sections and
// faults from left to right (not to scale: every section gets room for its label), the far
// end on the right, and each fault's distance marked in red above it.

#include <cstdint>
#include <string>
#include <vector>

#include "line/scenario.h"

struct ScenarioPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB, row by row
};

// At scale 1 the picture is SCENARIO_PICTURE_WIDTH wide, and 52 px high per pair.
constexpr int SCENARIO_PICTURE_WIDTH = 360;
ScenarioPicture DrawScenarioPicture(const Scenario& scenario, int scale = 1);

// Writes the picture as PNG: 1, or 0 with a message.
int WriteScenarioPicture(const Scenario& scenario, const std::string& path, int scale, std::string& error);
