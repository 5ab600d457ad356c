/*
 * Turns the measuring parameters into a distance scale: the range gives a time window, and that
 * time multiplied by the selected velocity gives the full-scale distance. MetresPerSample spreads
 * this over the sample intervals. A RANGE missing from the table counts as 0 m, which makes the
 * time and the distances 0 too.
 */
#include "measure_model/distance_scale.h"

#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"

namespace {

// Half the light velocity used throughout, in m/s.
constexpr float HALF_LIGHT_VELOCITY = 1.5e8f;

struct RangeRow {
  std::uint32_t range;
  std::int32_t metres;
};
constexpr RangeRow RANGE_METRES[] = {
    {RANGE_16_M, 16},       {RANGE_32_M, 32},     {RANGE_64_M, 64},
    {RANGE_160_M, 160},     {RANGE_320_M, 320},   {RANGE_640_M, 640},
    {RANGE_1600_M, 1600},   {RANGE_3200_M, 3200}, {RANGE_6400_M, 6400},
    {RANGE_16000_M, 16000}, {RANGE_32000_M, 32000},
};

}  // namespace

std::int32_t RangeMetresOf(std::uint32_t range) {
  for (const RangeRow& row : RANGE_METRES) {
    if (row.range == range) return row.metres;
  }
  return 0;
}

std::int32_t RangeMetres() { return RangeMetresOf(GetParam(PARAM_RANGE)); }

float TimeWindow() {
  float r = static_cast<float>(RangeMetres());
  if (GetParam(PARAM_MODE) == MODE_ARCING) r = r * 1.25f;
  if (GetParam(PARAM_CABLE) == CABLE_LOADED) r = r * 10.0f;
  // The 320 display columns span 319 intervals.
  r = r - r * 0.000625f * 5.0f;
  // Two-way travel over r metres at the nominal velocity factor of 2/3.
  return r * 1.5f / HALF_LIGHT_VELOCITY;
}

// A PV UNIT value is itself the id of the parameter holding that velocity, so it is returned
// unchanged unless the cable is loaded.
ParamId ActiveVelocityParam() {
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  if (GetParam(PARAM_CABLE) == CABLE_LOADED) {
    switch (unit) {
      case PV_UNIT_PVF:
        return PARAM_LOADED_PVF;
      case PV_UNIT_V:
        return PARAM_LOADED_V;
      case PV_UNIT_V_HALF:
        return PARAM_LOADED_V_HALF;
      case PV_UNIT_VOP:
        return PARAM_LOADED_VOP;
      default:
        return unit;
    }
  }
  return unit;
}

float FullScaleDistance() {
  const float t = TimeWindow();
  const float p = static_cast<float>(static_cast<std::int32_t>(GetParam(ActiveVelocityParam())));
  switch (GetParam(PARAM_PV_UNIT)) {
    case PV_UNIT_PVF:
    case PV_UNIT_VOP:
      return p * (t * HALF_LIGHT_VELOCITY) * 0.001f;
    case PV_UNIT_V:
      return p * t * 0.1f * 1e6f * 0.5f;
    case PV_UNIT_V_HALF:
      return p * t * 0.1f * 1e6f;
    default:
      return 0.0f;
  }
}

float MetresPerSample() { return FullScaleDistance() / static_cast<float>(TRACE_LEN - 1); }
