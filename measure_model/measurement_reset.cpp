/*
 * Puts the measurement model back to its start values by calling each module's own reset in turn;
 * the state stays in those modules, none here.
 */
#include "measure_model/measurement_reset.h"

#include "measure_model/acquisition.h"
#include "measure_model/arcing_generator.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/measuring_state.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"

void ResetMeasurementModel() {
  ResetTraceBuffers();
  ResetAcquisition();
  ResetZoomWindow();
  ResetCursorMarker();
  ResetSelectedParam();
  ResetMeasuringState();
  ResetArcingGenerator();
}
