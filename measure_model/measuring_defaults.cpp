#include "measure_model/measuring_defaults.h"

#include "measure_model/cursor_marker.h"
#include "measure_model/line_search.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "params/param_ids.h"
#include "platform/device.h"

namespace {

// The search takes a second, as the instrument's own at least.
constexpr std::uint32_t AUTO_SEARCH_MS = 1000;

struct RangeDefaults {
  std::uint32_t range, pulse, gain, smooth;
};
constexpr RangeDefaults RANGE_DEFAULTS[] = {
    {RANGE_16_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
    {RANGE_32_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
    {RANGE_64_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
    {RANGE_160_M, STR_PULSE_6_NS, STR_GAIN_0_DB, STR_OFF},
    {RANGE_320_M, STR_PULSE_10_NS, STR_GAIN_12_DB, STR_OFF},
    {RANGE_640_M, STR_PULSE_30_NS, STR_GAIN_30_DB, STR_SMOOTH_2},
    {RANGE_1600_M, STR_PULSE_100_NS, STR_GAIN_48_DB, STR_SMOOTH_5},
    {RANGE_3200_M, STR_PULSE_300_NS, STR_GAIN_66_DB, STR_SMOOTH_7},
    {RANGE_6400_M, STR_PULSE_1_US, STR_GAIN_84_DB, STR_SMOOTH_10},
    {RANGE_16000_M, STR_PULSE_3_US, STR_GAIN_90_DB, STR_SMOOTH_10},
    // 32000 m keeps PULSE, GAIN and SMOOTH as they are.
};

constexpr FoundPoint SIMULATED_FOUND_POINTS[FOUND_POINT_CAPACITY] = {
    {205, RANGE_160_M, STR_PULSE_30_NS, STR_GAIN_6_DB},
    {1120, RANGE_640_M, STR_PULSE_100_NS, STR_GAIN_12_DB},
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
  if (DeviceVariant.coaxModel) SetParam(PARAM_SMOOTH, STR_OFF);
  if (GetParam(PARAM_MODE) == MODE_ARCING) {
    SetParam(PARAM_SMOOTH, STR_SMOOTH_3);
    SetParam(PARAM_GAIN, STR_GAIN_12_DB);
  }
  SetParam(PARAM_ZOOM, STR_OFF);
  FollowZoomSetting();
}

}  // namespace

void ApplyRangeDefaults(std::int32_t changed) {
  if (changed == static_cast<std::int32_t>(PARAM_RANGE)) ApplyRangeRow();
  RebuildParamTable(0);
}

void SetStartupMeasuringDefaults(bool defaultsLoaded) {
  if (defaultsLoaded) {
    SetParam(PARAM_RANGE, RANGE_1600_M);
    SetParam(PARAM_PULSE, STR_PULSE_3_NS);
    SetParam(PARAM_GAIN, STR_GAIN_0_DB);
    SetParam(PARAM_SMOOTH, STR_OFF);
    // A fresh block takes the whole 1600 m row, whichever parameter happens to be selected.
    ApplyRangeRow();
    RebuildParamTable(0);
  }
  SetParam(PARAM_ZOOM, STR_OFF);
}

int AutoSearch() {
  const int found = SearchConnectedLine();
  if (found < 0) {
    // The recorded waveform: its two echoes.
    FoundIndex = 0;
    FoundCount = FOUND_POINT_CAPACITY;
    for (int i = 0; i < FOUND_POINT_CAPACITY; ++i) FoundPoints[i] = SIMULATED_FOUND_POINTS[i];
  }
  DelayMs(AUTO_SEARCH_MS);
  return found == 0 ? AUTO_SEARCH_NOT_FOUND : AUTO_SEARCH_FOUND;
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
  SetParam(PARAM_SMOOTH, STR_OFF);
  SetParam(PARAM_ZOOM, STR_OFF);
  FollowZoomSetting();
}
