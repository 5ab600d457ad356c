/*
 * Holds the cursor and marker as sample indices and fits them to the visible window, sharing
 * WindowStart and ZoomStep with the zoom code. Cursor steps scroll the window only at its edges,
 * while a zoom change centres it anew. Metres are computed on demand.
 */
#include "measure_model/cursor_marker.h"

#include <algorithm>
#include <cstdlib>

#include "measure_model/distance_scale.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"

std::int32_t Cursor = 0;
std::int32_t Marker = 0;
bool MarkerShown = false;

int MoveCursorInWindow(std::int32_t steps) {
  Cursor = std::clamp(Cursor + steps, 0, TRACE_LEN - 1);
  const std::int32_t span = (TRACE_COLUMNS - 1) * ZoomStep;
  if (steps > 0 && Cursor > WindowStart + span) {
    WindowStart = Cursor - span;
    return 1;
  }
  if (steps < 0 && Cursor < WindowStart) {
    WindowStart = Cursor;
    return 1;
  }
  return 0;
}

void PlaceMarkerAtCursor() {
  Marker = Cursor;
  MarkerShown = true;
}

float SampleDistance(std::int32_t sample) {
  return static_cast<float>(sample) * MetresPerSample();
}

float CursorToMarkerDistance() {
  return static_cast<float>(std::abs(Marker - Cursor)) * MetresPerSample();
}

std::int32_t ColumnOfSample(std::int32_t sample) {
  // Tested before dividing: integer division rounds towards zero, so with ZoomStep 4 a sample 3
  // before the window would land in column 0. A ZoomStep of 0 would divide by zero.
  if (sample < WindowStart || ZoomStep <= 0) return -1;
  const std::int32_t column = (sample - WindowStart) / ZoomStep;
  return column < TRACE_COLUMNS ? column : -1;
}

void ApplyZoomWindow() {
  const float cursorPlace = static_cast<float>(Cursor) / TRACE_LEN;
  const float markerPlace = static_cast<float>(Marker) / TRACE_LEN;
  FollowZoomSetting();
  Cursor = std::clamp(static_cast<std::int32_t>(TRACE_LEN * cursorPlace), 0, TRACE_LEN - 1);
  Marker = std::clamp(static_cast<std::int32_t>(TRACE_LEN * markerPlace), 0, TRACE_LEN - 1);
  const std::int32_t span = (TRACE_COLUMNS - 1) * ZoomStep;
  WindowStart = Cursor - span / 2;
  // The limit at 0 comes last, so a span longer than the waveform still starts at sample 0.
  if (WindowStart > TRACE_LEN - 1 - span) WindowStart = TRACE_LEN - 1 - span;
  if (WindowStart < 0) WindowStart = 0;
}

void ResetCursorMarker() {
  Cursor = 0;
  Marker = 0;
  MarkerShown = false;
}
