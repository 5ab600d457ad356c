// The scenarios' pictures are drawn from the scenarios: a strip per pair, a red mark for each
// fault where the chain has it, the water of a wet section in blue.

#include <gtest/gtest.h>

#include "host/scenario_picture/scenario_picture.h"

namespace {

// Pixels of a colour family in columns [x0, x1): red (the faults) or blue (water).
int Count(const ScenarioPicture& p, bool red, int x0 = 0, int x1 = SCENARIO_PICTURE_WIDTH) {
  int n = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      n += red ? (r > 180 && g < 90 && b < 90) : (b > 180 && r < 90 && g < 150);
    }
  }
  return n;
}

TEST(ScenarioPicture, EachPairIsAStripAndEachFaultIsMarkedWhereItIs) {
  for (const Scenario& s : BuiltInScenarios()) {
    const ScenarioPicture p = DrawScenarioPicture(s);
    EXPECT_EQ(p.width, SCENARIO_PICTURE_WIDTH) << s.name;
    EXPECT_EQ(p.height, SCENARIO_PICTURE_PAIR_HEIGHT * (s.twoPairs ? 2 : 1)) << s.name;
    EXPECT_GT(Count(p, true), 20) << s.name << ": no fault marked";
  }
  // The wet section's water, and its mark in the middle third (800 m of 2000 m, not to scale).
  const ScenarioPicture wet = DrawScenarioPicture(*FindBuiltInScenario("wet-section"));
  EXPECT_GT(Count(wet, false), 50);
  EXPECT_EQ(Count(wet, true, 0, SCENARIO_PICTURE_WIDTH / 3), 0);
  EXPECT_GT(Count(wet, true, SCENARIO_PICTURE_WIDTH / 3, 2 * SCENARIO_PICTURE_WIDTH / 3), 20);
  // Twice the scale, twice the size.
  const ScenarioPicture big = DrawScenarioPicture(*FindBuiltInScenario("two-pairs"), 2);
  EXPECT_EQ(big.width, 2 * SCENARIO_PICTURE_WIDTH);
  EXPECT_EQ(big.height, 4 * SCENARIO_PICTURE_PAIR_HEIGHT);
}

}  // namespace
