#pragma once

// The cursor and marker lines and the distance read-outs.

#include <cstdint>

void DrawMarker();
void DrawCursorAndMarker();
void EraseMarker();
void EraseCursorAndMarker();

// The cursor, marker and cursor-to-marker distances.
void DrawReadouts();

// The labels "CURSOR:", "MARKER:" and "CUR-MAR:" (normal layout only).
void DrawReadoutLabels();
