/*
 * Checks how a range, measuring mode, cable type and velocity unit turn into a time window and a
 * full-scale distance. The range code gives nominal metres, the mode and cable stretch the window,
 * and the velocity parameter selected by unit and cable converts that time into metres. The tests
 * work through device parameters, set either with Set or directly with SetParam, so each one has
 * to establish the state it relies on.
 */
#include <gtest/gtest.h>

#include "measure_model/distance_scale.h"
#include "measure_model/measuring_modes.h"
#include "tests/measure/measure_fixture.h"

namespace {

class DistanceScaleTest : public MeasureTest {};

TEST_F(DistanceScaleTest, RangeValuesGiveTheirMetres) {
  // Codes 29 to 39 are the ranges in rising order. The neighbours 28 and 40, and 0, are no ranges
  // and give 0 instead of failing.
  const std::pair<std::uint32_t, std::int32_t> cases[] = {
      {29, 16},   {30, 32},   {31, 64},   {32, 160},   {33, 320},  {34, 640},
      {35, 1600}, {36, 3200}, {37, 6400}, {38, 16000}, {39, 32000}, {28, 0}, {40, 0}, {0, 0}};
  for (const auto& [range, metres] : cases) EXPECT_EQ(RangeMetresOf(range), metres) << range;
}

struct FullScaleCase {
  const char* what;
  std::uint32_t range, mode, cable, unit;
  ParamId velocityParam;
  std::uint32_t velocity;
  float metres;
};

TEST_F(DistanceScaleTest, FullScaleFollowsRangeModeCableAndVelocity) {
  // Full scale is 319/320 of the nominal range: 1600 m gives 1595 m. Arcing adds a quarter,
  // 1993.75 m. The loaded case still shows 6380 m at a tenth of the velocity, so its window is ten
  // times as long. Velocities are stored in tenths, PVF in thousandths. Half the speed of light is
  // 150 m/us against the reference of 100, hence the factor 1.5 beside 0.667.
  const FullScaleCase cases[] = {
      {"defaults, 16 m", 29, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_V_HALF, PARAM_V_HALF, 1000, 15.95f},
      {"1600 m", 35, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_V_HALF, PARAM_V_HALF, 1000, 1595.0f},
      {"640 m", 34, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_V_HALF, PARAM_V_HALF, 1000, 638.0f},
      {"loaded 6400 m at 10.0 m/us", 37, MODE_L1_CONTINUOUS, CABLE_LOADED, PV_UNIT_V_HALF, PARAM_LOADED_V_HALF, 100, 6380.0f},
      {"arcing 1600 m", 35, MODE_ARCING, CABLE_NON_LOADED, PV_UNIT_V_HALF, PARAM_V_HALF, 1000, 1993.75f},
      {"V 200.0 m/us", 35, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_V, PARAM_V, 2000, 1595.0f},
      {"PVF 0.667", 35, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_PVF, PARAM_PVF, 667, 1595.0f * 0.667f * 1.5f},
      {"VOP 66.7 %", 35, MODE_L1_CONTINUOUS, CABLE_NON_LOADED, PV_UNIT_VOP, PARAM_VOP, 667, 1595.0f * 0.667f * 1.5f},
  };
  for (const FullScaleCase& c : cases) {
    StartAs("00E2A");  // the model with loaded cables
    Set({{PARAM_CABLE, c.cable}, {PARAM_MODE, c.mode}});
    // The range goes in after cable and mode, in a call of its own, and the check below stops the
    // test if the device holds another one.
    Set({{PARAM_RANGE, c.range}});
    ASSERT_EQ(GetParam(PARAM_RANGE), c.range) << c.what;
    // Not every unit is offered by every model: the formula is checked for each anyway.
    SetParam(PARAM_PV_UNIT, c.unit);
    SetParam(c.velocityParam, c.velocity);
    ASSERT_EQ(ActiveVelocityParam(), c.velocityParam) << c.what;
    ASSERT_EQ(GetParam(c.velocityParam), c.velocity) << c.what;
    EXPECT_NEAR(FullScaleDistance(), c.metres, c.metres * 1e-5f) << c.what;
  }
}

TEST_F(DistanceScaleTest, ArcingWindowIsAQuarterLongerThanTheSameRange) {
  Set({{PARAM_RANGE, STR_RANGE_1600_M}});
  const float normal = TimeWindow();
  Set({{PARAM_MODE, MODE_ARCING}});
  ASSERT_EQ(GetParam(PARAM_RANGE), STR_RANGE_1600_M);
  EXPECT_FLOAT_EQ(TimeWindow(), normal * 1.25f);
  // 1595 m times 1.5 over 1.5e8 m/s is 15.95 us, the time in which 100 m/us, the halved velocity,
  // covers 1595 m.
  EXPECT_NEAR(normal, 1600.0f * 319.0f / 320.0f * 1.5f / 1.5e8f, 1e-10f);
}

TEST_F(DistanceScaleTest, LoadedCableUsesTheLoadedParameterOfEachUnit) {
  const std::pair<std::uint32_t, ParamId> units[] = {{PV_UNIT_PVF, PARAM_LOADED_PVF},
                                                      {PV_UNIT_V, PARAM_LOADED_V},
                                                      {PV_UNIT_V_HALF, PARAM_LOADED_V_HALF},
                                                      {PV_UNIT_VOP, PARAM_LOADED_VOP}};
  StartAs("00E2A");
  for (const auto& [unit, loaded] : units) {
    SetParam(PARAM_PV_UNIT, unit);
    SetParam(PARAM_CABLE, CABLE_NON_LOADED);
    // The unit is compared directly with a parameter id: for non-loaded cables the two share their
    // numbers, so renumbering either set breaks this. Loaded cables need the separate mapping in
    // the table above.
    EXPECT_EQ(ActiveVelocityParam(), unit);
    SetParam(PARAM_CABLE, CABLE_LOADED);
    EXPECT_EQ(ActiveVelocityParam(), loaded);
  }
}

}  // namespace
