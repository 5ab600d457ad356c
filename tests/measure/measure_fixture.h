#pragma once

// A fresh instrument for the measurement tests: defaults loaded for the two-pair model,
// the measuring screen's start state (normal layout, nothing selected).

#include <gtest/gtest.h>

#include <string>

#include "measure_model/cursor_marker.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "life_cycle/instrument_reset.h"

class MeasureTest : public ::testing::Test {
 protected:
  void SetUp() override { StartAs("00E1A"); }
  void TearDown() override { ResetInstrumentState(); }

  static void StartAs(const std::string& deviceType) {
    ResetInstrumentState();
    ParseDeviceType(deviceType.c_str());
    RebuildParamTable(0);
  }
  // Sets parameters and rebuilds, as a parameter page would.
  static void Set(std::initializer_list<std::pair<ParamId, std::uint32_t>> values) {
    for (const auto& [id, value] : values) SetParam(id, value);
    RebuildParamTable(0);
  }
  static void Zoom(std::uint32_t zoom) {
    SetParam(PARAM_ZOOM, zoom);
    ZoomStep = GetZoomStep();
  }
};

// ZOOM values.
constexpr std::uint32_t ZOOM_OFF_VALUE = STR_OFF;
constexpr std::uint32_t ZOOM_2_5X_VALUE = STR_ZOOM_2_5X;
constexpr std::uint32_t ZOOM_5X_VALUE = STR_ZOOM_5X;
