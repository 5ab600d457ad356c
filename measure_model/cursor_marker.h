#pragma once

// The cursor and the marker: sample indices in the waveform, and their movement.

#include <cstdint>

// Sample index of the cursor, 0..TRACE_LEN - 1; kept inside the visible window while the
// measuring screen runs.
extern std::int32_t Cursor;
// Sample index of the marker, 0..TRACE_LEN - 1; may lie outside the window.
extern std::int32_t Marker;
// Whether the marker line and its read-outs are drawn.
extern bool MarkerShown;

// Moves the cursor by steps samples, limited to the waveform, and scrolls the window so that
// the cursor stays in it. Returns 1 when the window scrolled.
int MoveCursorInWindow(std::int32_t steps);

// Drops the marker at the cursor and shows it.
void PlaceMarkerAtCursor();

// Distances in metres of a sample index and between cursor and marker.
float SampleDistance(std::int32_t sample);
float CursorToMarkerDistance();

// Display column of a sample, or -1 when it lies outside the window.
std::int32_t ColumnOfSample(std::int32_t sample);

// After a ZOOM change: cursor and marker keep their relative place, the window is centred
// on the cursor. (The view's ApplyZoom also redraws the scale.)
void ApplyZoomWindow();

// Back to program start (both 0, marker hidden).
void ResetCursorMarker();
