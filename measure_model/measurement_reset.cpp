#include "measure/model/measurement_reset.h"

#include "measure/model/acquisition.h"
#include "measure/model/cursor_marker.h"
#include "measure/model/screen_layout.h"
#include "measure/model/selected_param.h"
#include "measure/model/trace_buffers.h"
#include "measure/model/zoom_window.h"

void ResetMeasurementModel() {
  ResetTraceBuffers();
  ResetAcquisition();
  ResetScreenLayout();
  ResetZoomWindow();
  ResetCursorMarker();
  ResetSelectedParam();
}
