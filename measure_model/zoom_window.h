#pragma once

// The visible window of the measuring area: samples per column and the first sample shown,
// and the vertical shift of the second trace.

#include <cstdint>

// Display columns of the window.
constexpr int TRACE_COLUMNS = 320;

// Samples per display column: 5 for ZOOM "OFF", 2 for "2.5x", 1 for "5x".
extern std::int8_t ZoomStep;
// Sample shown in column 0; 0 <= WindowStart <= TRACE_LEN - 1 - 319 x ZoomStep.
extern std::int32_t WindowStart;

// The step for the current ZOOM; for "OFF" it also sets WindowStart to 0.
std::int8_t GetZoomStep();

// ZoomStep follows the current ZOOM (GetZoomStep, with its window start for "OFF").
void FollowZoomSetting();

// Sample index of the last column of the window.
std::int32_t WindowEnd();

// Vertical offset of SecondTrace in trace units, within +-limit of ShiftSecondTrace.
extern std::int32_t SecondTraceShift;
// Raises (+1) or lowers (-1) SecondTrace by one unit, no further than limit either way;
// returns 1 if it moved, 0 at a limit.
int ShiftSecondTrace(int direction, std::int32_t limit);

// Back to program start.
void ResetZoomWindow();
