/*
 * Holds which samples the screen columns show: the first sample, the samples per column, and the
 * offset of the second trace. FollowZoomSetting must run after ZOOM changes, because WindowEnd
 * works with the stored step.
 */
#include "measure_model/zoom_window.h"

#include <algorithm>

#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_table.h"

std::int8_t ZoomStep = 5;
std::int32_t WindowStart = 0;
std::int32_t SecondTraceShift = 0;

std::int8_t GetZoomStep() {
  switch (GetParam(PARAM_ZOOM)) {
    case STR_OFF:
      // Asking for the step also moves the window back to the launch instant when ZOOM is off.
      WindowStart = 0;
      return 5;
    case STR_ZOOM_2_5X:
      return 2;
    case STR_ZOOM_5X:
    default:
      return 1;
  }
}

void FollowZoomSetting() { ZoomStep = GetZoomStep(); }

std::int32_t WindowEnd() { return WindowStart + (TRACE_COLUMNS - 1) * ZoomStep; }

int ShiftSecondTrace(int direction, std::int32_t limit) {
  if (direction > 0 && SecondTraceShift < limit) {
    ++SecondTraceShift;
    return 1;
  }
  if (direction < 0 && SecondTraceShift > -limit) {
    --SecondTraceShift;
    return 1;
  }
  return 0;
}

void ResetZoomWindow() {
  ZoomStep = 5;
  WindowStart = 0;
  SecondTraceShift = 0;
}
