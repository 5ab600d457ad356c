#pragma once

// The cursor and marker lines and the distance read-outs.

#include <cstdint>

void DrawMarker();
void DrawCursorAndMarker();
void EraseMarker();
void EraseCursorAndMarker();

// The arrow keys of the measuring screen: moves the cursor, scrolls and redraws.
void MoveCursor(std::int32_t steps);

// KEY_MARKER: drops the marker at the cursor and redraws.
void SetMarker();

// The cursor, marker and cursor-to-marker distances.
void DrawReadouts();

// The labels "CURSOR:", "MARKER:" and "CUR-MAR:" (normal layout only).
void DrawReadoutLabels();
