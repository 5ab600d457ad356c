/*
 * Converts between the stored integer velocity and natural units, and derives a new velocity from
 * a known distance. The PV unit selects scale and limits, the cable type selects the plain or
 * loaded pair of limits. A new velocity ends in StoreVelocity, whose table rebuild brings the
 * other units into line.
 */
#include "measure_model/velocity.h"

#include <cmath>

#include "measure_model/distance_scale.h"
#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

struct VelocityLimits {
  std::uint32_t unit;
  float normalMin, normalMax;
  float loadedMin, loadedMax;
};
// A loaded cable is some ten times slower than a plain one.
constexpr VelocityLimits VELOCITY_LIMITS[] = {
    {PV_UNIT_PVF, 0.3f, 0.999f, 0.008f, 0.2f},
    {PV_UNIT_V, 90.0f, 299.0f, 2.4f, 60.0f},
    {PV_UNIT_V_HALF, 45.0f, 149.0f, 1.2f, 30.0f},
    {PV_UNIT_VOP, 30.0f, 99.9f, 0.8f, 20.0f},
};

// Returns null for a unit without a row; GetVelocity and both limits then answer 0.
const VelocityLimits* LimitsInUse() {
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  for (const VelocityLimits& limits : VELOCITY_LIMITS) {
    if (limits.unit == unit) return &limits;
  }
  return nullptr;
}

bool LoadedCable() { return GetParam(PARAM_CABLE) == CABLE_LOADED; }

// Stored units per natural unit.
float StoredPerNatural() { return GetParam(PARAM_PV_UNIT) == PV_UNIT_PVF ? 1000.0f : 10.0f; }

bool KnownUnit() { return LimitsInUse() != nullptr; }

}  // namespace

bool IsVelocityParam(std::int32_t item) {
  switch (item) {
    case PARAM_PVF: case PARAM_V: case PARAM_V_HALF: case PARAM_VOP:
    case PARAM_LOADED_PVF: case PARAM_LOADED_V: case PARAM_LOADED_V_HALF: case PARAM_LOADED_VOP:
      return true;
    default:
      return false;
  }
}

// A stored 667 reads as 0.667 in PVF, a stored 2000 as 200.0 in V.
float GetVelocity() {
  if (!KnownUnit()) return 0.0f;
  const auto stored = static_cast<std::int32_t>(GetParam(ActiveVelocityParam()));
  return static_cast<float>(stored) / StoredPerNatural();
}

float VelocityMin() {
  const VelocityLimits* limits = LimitsInUse();
  if (limits == nullptr) return 0.0f;
  return LoadedCable() ? limits->loadedMin : limits->normalMin;
}

float VelocityMax() {
  const VelocityLimits* limits = LimitsInUse();
  if (limits == nullptr) return 0.0f;
  return LoadedCable() ? limits->loadedMax : limits->normalMax;
}

int VelocityDecimals() { return GetParam(PARAM_PV_UNIT) == PV_UNIT_PVF ? 3 : 1; }

void StoreVelocity(float v) {
  // Rounds because a float product can fall just short of the whole number; truncation would then
  // store 666 for 0.667.
  const long stored = std::lround(v * StoredPerNatural());
  // Must precede the rebuild, which derives the other units from this value.
  SetParam(ActiveVelocityParam(), static_cast<std::uint32_t>(stored));
  RebuildParamTable(0);
}

float VelocityOfEntry(std::int32_t n) {
  // A division, so that a typed 0.999 is the same number as the limit 0.999.
  return static_cast<float>(n) / (VelocityDecimals() == 3 ? 1000.0f : 10.0f);
}

KnownDistanceRange KnownDistanceRangeFor(float measured) {
  KnownDistanceRange range{measured, 0.0f, 0.0f, 0};
  const float v = GetVelocity();
  // Without a velocity there is nothing to scale by, so both limits stay 0.
  if (v <= 0.0f) return range;
  // Distance grows in proportion to velocity. A plain cable at PVF 0.5 with 100 m measured allows
  // 60 m to 199.8 m, entered with one decimal.
  range.minimum = VelocityMin() * measured / v;
  range.maximum = VelocityMax() * measured / v;
  if (range.maximum < 100.0f) {
    range.decimals = 2;
  } else if (range.maximum < 1000.0f) {
    range.decimals = 1;
  }
  return range;
}

int StoreVelocityForKnownDistance(float measured, float known) {
  // The measured distance is the divisor further down.
  if (measured == 0.0f) return 0;
  const KnownDistanceRange range = KnownDistanceRangeFor(measured);
  if (known < range.minimum || known > range.maximum) return 0;
  // Measured 100 m, known 120 m at PVF 0.5 gives 0.6.
  const float v = GetVelocity() * (known / measured);
  // Checked again because float rounding at the edge of the distance range can carry the velocity
  // just past its limit.
  if (v < VelocityMin() || v > VelocityMax()) return 0;
  StoreVelocity(v);
  return 1;
}
