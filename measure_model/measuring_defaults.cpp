#include "measure_model/measuring_defaults.h"

#include "measure_model/cursor_marker.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "params/param_ids.h"
#include "platform/device.h"

namespace {

// Values (string ids) that the defaults set.
constexpr std::uint32_t PULSE_3_NS = 80;
constexpr std::uint32_t PULSE_6_NS = 81;
constexpr std::uint32_t PULSE_10_NS = 17;
constexpr std::uint32_t PULSE_30_NS = 82;
constexpr std::uint32_t PULSE_100_NS = 18;
constexpr std::uint32_t PULSE_300_NS = 84;
constexpr std::uint32_t PULSE_1_US = 52;
constexpr std::uint32_t PULSE_3_US = 86;
constexpr std::uint32_t GAIN_0_DB = 20;
constexpr std::uint32_t GAIN_6_DB = 8;
constexpr std::uint32_t GAIN_12_DB = 40;
constexpr std::uint32_t GAIN_30_DB = 21;
constexpr std::uint32_t GAIN_48_DB = 45;
constexpr std::uint32_t GAIN_66_DB = 47;
constexpr std::uint32_t GAIN_84_DB = 50;
constexpr std::uint32_t GAIN_90_DB = 51;
constexpr std::uint32_t SMOOTH_OFF = 88;
constexpr std::uint32_t SMOOTH_2 = 91;
constexpr std::uint32_t SMOOTH_3 = 92;
constexpr std::uint32_t SMOOTH_5 = 94;
constexpr std::uint32_t SMOOTH_7 = 96;
constexpr std::uint32_t SMOOTH_10 = 99;
constexpr std::uint32_t ZOOM_OFF = 88;
constexpr std::uint32_t RANGE_3200_M = 36;
constexpr std::uint32_t RANGE_6400_M = 37;
constexpr std::uint32_t RANGE_16000_M = 38;

// The search is simulated; it takes a second as the real one would at least.
constexpr std::uint32_t AUTO_SEARCH_MS = 1000;

struct RangeDefaults {
  std::uint32_t range, pulse, gain, smooth;
};
constexpr RangeDefaults RANGE_DEFAULTS[] = {
    {RANGE_16_M, PULSE_6_NS, GAIN_0_DB, SMOOTH_OFF},
    {RANGE_32_M, PULSE_6_NS, GAIN_0_DB, SMOOTH_OFF},
    {RANGE_64_M, PULSE_6_NS, GAIN_0_DB, SMOOTH_OFF},
    {RANGE_160_M, PULSE_6_NS, GAIN_0_DB, SMOOTH_OFF},
    {RANGE_320_M, PULSE_10_NS, GAIN_12_DB, SMOOTH_OFF},
    {RANGE_640_M, PULSE_30_NS, GAIN_30_DB, SMOOTH_2},
    {RANGE_1600_M, PULSE_100_NS, GAIN_48_DB, SMOOTH_5},
    {RANGE_3200_M, PULSE_300_NS, GAIN_66_DB, SMOOTH_7},
    {RANGE_6400_M, PULSE_1_US, GAIN_84_DB, SMOOTH_10},
    {RANGE_16000_M, PULSE_3_US, GAIN_90_DB, SMOOTH_10},
    // 32000 m keeps PULSE, GAIN and SMOOTH as they are.
};

constexpr FoundPoint SIMULATED_FOUND_POINTS[FOUND_POINT_CAPACITY] = {
    {205, RANGE_160_M, PULSE_30_NS, GAIN_6_DB},
    {1120, RANGE_640_M, PULSE_100_NS, GAIN_12_DB},
};

// The defaults of the current RANGE, whatever is selected; no rebuild.
void ApplyRangeRow() {
  const std::uint32_t range = GetParam(PARAM_RANGE);
  for (const RangeDefaults& row : RANGE_DEFAULTS) {
    if (row.range != range) continue;
    SetParam(PARAM_PULSE, row.pulse);
    if (!DeviceVariant.coaxModel) SetParam(PARAM_GAIN, row.gain);
    SetParam(PARAM_SMOOTH, row.smooth);
  }
  if (DeviceVariant.coaxModel) SetParam(PARAM_SMOOTH, SMOOTH_OFF);
  if (GetParam(PARAM_MODE) == MODE_ARCING) {
    SetParam(PARAM_SMOOTH, SMOOTH_3);
    SetParam(PARAM_GAIN, GAIN_12_DB);
  }
  SetParam(PARAM_ZOOM, ZOOM_OFF);
  ZoomStep = GetZoomStep();
}

}  // namespace

void ApplyRangeDefaults() {
  if (SelectedParam == static_cast<std::int32_t>(PARAM_RANGE)) ApplyRangeRow();
  RebuildParamTable(0);
}

void SetStartupMeasuringDefaults(bool defaultsLoaded) {
  if (defaultsLoaded) {
    SetParam(PARAM_RANGE, RANGE_1600_M);
    SetParam(PARAM_PULSE, PULSE_3_NS);
    SetParam(PARAM_GAIN, GAIN_0_DB);
    SetParam(PARAM_SMOOTH, SMOOTH_OFF);
    // A fresh block takes the whole 1600 m row, whichever parameter happens to be selected.
    ApplyRangeRow();
    RebuildParamTable(0);
  }
  SetParam(PARAM_ZOOM, ZOOM_OFF);
}

int AutoSearch() {
  FoundIndex = 0;
  FoundCount = FOUND_POINT_CAPACITY;
  for (int i = 0; i < FOUND_POINT_CAPACITY; ++i) FoundPoints[i] = SIMULATED_FOUND_POINTS[i];
  DelayMs(AUTO_SEARCH_MS);
  return AUTO_SEARCH_FOUND;
}

void ApplyFoundPoint() {
  // The index may come from a stored result: a point outside the list is not applied.
  if (FoundIndex < 0 || FoundIndex >= FoundCount || FoundIndex >= FOUND_POINT_CAPACITY) return;
  const FoundPoint& point = FoundPoints[FoundIndex];
  Marker = 0;
  Cursor = point.cursor;
  SetParam(PARAM_RANGE, static_cast<std::uint32_t>(point.range));
  SetParam(PARAM_PULSE, static_cast<std::uint32_t>(point.pulse));
  SetParam(PARAM_GAIN, static_cast<std::uint32_t>(point.gain));
  SetParam(PARAM_SMOOTH, SMOOTH_OFF);
  SetParam(PARAM_ZOOM, ZOOM_OFF);
  ZoomStep = GetZoomStep();
}
