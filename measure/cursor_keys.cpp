/*
 * Both operations erase the lines before the model changes, since erasing finds the old columns
 * from Cursor and Marker; the scale is redrawn only after a scroll.
 */
#include "measure/cursor_keys.h"

#include "measure/cursor_view.h"
#include "measure/scale_view.h"
#include "measure/trace_view.h"
#include "measure_model/cursor_marker.h"

void MoveCursor(std::int32_t steps) {
  EraseCursorAndMarker();
  if (MoveCursorInWindow(steps)) {
    DrawMeasuringArea(false);
    DrawScale();
  } else {
    DrawMeasuringArea(true);
  }
  DrawReadouts();
}

void SetMarker() {
  EraseCursorAndMarker();
  PlaceMarkerAtCursor();
  DrawMeasuringArea(true);
  DrawReadouts();
}
