#pragma once

// The distance scale line under the measuring area: the distances of the first and last
// column and the scroll arrows.

void DrawScale();

// After a ZOOM change: ApplyZoomWindow, then DrawScale.
void ApplyZoom();
