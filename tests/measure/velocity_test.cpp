/*
 * Checks how the velocity is read, limited, rounded and stored in its units, and how it is worked
 * out from a known distance. PV UNIT and CABLE choose which value and limits apply. Stored
 * parameters are whole numbers, thousandths for PVF and tenths for the others, while the functions
 * take and return floats in natural units.
 */
#include <gtest/gtest.h>

#include "measure_model/velocity.h"
#include "tests/measure/measure_fixture.h"

namespace {

class Velocity : public MeasureTest {};

struct UnitCase {
  std::uint32_t unit;
  std::uint32_t cable;
  float velocity;  // of the defaults
  float minimum, maximum;
  int decimals;
};

// PV UNIT is set past the table's rules, which offer only V/2 and VOP.
TEST_F(Velocity, EachUnitAndCableHasItsNaturalValueLimitsAndDecimals) {
  // The first four rows state one velocity in four units: V/2 is half of V, and VOP is PVF as a
  // percentage. A value that is no unit gives zeros and one decimal.
  const UnitCase cases[] = {
      {PV_UNIT_PVF, CABLE_NON_LOADED, 0.667f, 0.3f, 0.999f, 3},
      {PV_UNIT_V, CABLE_NON_LOADED, 200.0f, 90.0f, 299.0f, 1},
      {PV_UNIT_V_HALF, CABLE_NON_LOADED, 100.0f, 45.0f, 149.0f, 1},
      {PV_UNIT_VOP, CABLE_NON_LOADED, 66.7f, 30.0f, 99.9f, 1},
      {PV_UNIT_PVF, CABLE_LOADED, 0.067f, 0.008f, 0.2f, 3},
      {PV_UNIT_V, CABLE_LOADED, 20.0f, 2.4f, 60.0f, 1},
      {PV_UNIT_V_HALF, CABLE_LOADED, 10.0f, 1.2f, 30.0f, 1},
      {PV_UNIT_VOP, CABLE_LOADED, 6.7f, 0.8f, 20.0f, 1},
      {PARAM_RANGE, CABLE_NON_LOADED, 0.0f, 0.0f, 0.0f, 1},  // no unit
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " cable " << c.cable);
    SetParam(PARAM_PV_UNIT, c.unit);
    SetParam(PARAM_CABLE, c.cable);
    EXPECT_FLOAT_EQ(GetVelocity(), c.velocity);
    EXPECT_FLOAT_EQ(VelocityMin(), c.minimum);
    EXPECT_FLOAT_EQ(VelocityMax(), c.maximum);
    EXPECT_EQ(VelocityDecimals(), c.decimals);
  }
}

// An entry is the typed digits without the point: 999 means 0.999 as PVF and 99.9 as VOP. It has
// to become the very float used as the limit, or a typed limit could fall just outside the range.
TEST_F(Velocity, TypedLimitIsTheSameNumberAsTheLimit) {
  SetParam(PARAM_PV_UNIT, PV_UNIT_PVF);
  EXPECT_LE(VelocityOfEntry(999), VelocityMax());
  EXPECT_GE(VelocityOfEntry(300), VelocityMin());
  SetParam(PARAM_PV_UNIT, PV_UNIT_VOP);
  EXPECT_LE(VelocityOfEntry(999), VelocityMax());
}

TEST_F(Velocity, StoredVelocityIsRoundedAndDerivedIntoTheOtherUnits) {
  Set({{PARAM_PV_UNIT, PV_UNIT_V_HALF}});
  StoreVelocity(111.6071f);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1116u);
  EXPECT_EQ(GetParam(PARAM_PVF), 744u);
  EXPECT_EQ(GetParam(PARAM_V), 2232u);
  Set({{PARAM_PV_UNIT, PV_UNIT_VOP}});
  // The other units derive from the rounded value: 66.66 becomes 66.7, and 66.7 * 1.5 = 100.05 is
  // stored as 1001. The unrounded 66.66 would give 1000.
  StoreVelocity(66.66f);
  EXPECT_EQ(GetParam(PARAM_VOP), 667u);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1001u);
}

TEST_F(Velocity, KnownDistanceRangeAndDecimalsFollowTheLargestAcceptedDistance) {
  Set({{PARAM_PV_UNIT, PV_UNIT_V_HALF}});
  // The limits scale the measured distance by the V/2 limits over the present 100.0: 448 * 45 /
  // 100 = 201.6 and 448 * 149 / 100 = 667.52.
  const KnownDistanceRange metres = KnownDistanceRangeFor(448.0f);
  EXPECT_NEAR(metres.minimum, 201.6f, 1e-3f);
  EXPECT_NEAR(metres.maximum, 667.52f, 1e-3f);
  EXPECT_EQ(metres.decimals, 1);
  EXPECT_EQ(KnownDistanceRangeFor(40.0f).decimals, 2);
  EXPECT_EQ(KnownDistanceRangeFor(1000.0f).decimals, 0);

  // A measured distance of zero and a known distance above 667.52 are refused, and the stored
  // velocity stays at 1000. With 500 m the result is 100 * 500 / 448 = 111.607, stored as 1116.
  EXPECT_EQ(StoreVelocityForKnownDistance(0.0f, 10.0f), 0);
  EXPECT_EQ(StoreVelocityForKnownDistance(448.0f, 700.0f), 0);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1000u);
  EXPECT_EQ(StoreVelocityForKnownDistance(448.0f, 500.0f), 1);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1116u);
}

}  // namespace
