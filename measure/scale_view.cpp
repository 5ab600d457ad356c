/*
 * Prints the distances of the first and last visible column on the scale row, with a scroll arrow
 * beside each. The distances come from the zoom window and the row from ScreenLayout, so both must
 * be settled before DrawScale, which then repaints its fields in place.
 */
#include "measure/scale_view.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure/screen_layout.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "measure/readout_format.h"

namespace {

constexpr std::uint32_t SCALE_LEFT_X = 8;
constexpr std::uint32_t SCALE_RIGHT_X = 269;
constexpr std::uint32_t LEFT_ARROW_X = 1;
constexpr std::uint32_t RIGHT_ARROW_X = 314;
constexpr int SCALE_FIELD_BLANKS = 6;

void ClearScaleField(std::uint32_t x) {
  SetTextPos(x, static_cast<std::uint32_t>(ScreenLayout.ScaleY));
  for (int i = 0; i < SCALE_FIELD_BLANKS; ++i) DrawChar(CHAR_BLANK_8);
}

void DrawScaleValue(std::uint32_t x, float metres, int decimals, int width) {
  char text[32];
  FormatReadoutMetres(text, sizeof text, metres, decimals, width);
  SetTextPos(x, static_cast<std::uint32_t>(ScreenLayout.ScaleY));
  DrawString(text);
  DrawChar(CHAR_BLANK_3);
  DrawText(STR_UNIT_M);
}

void DrawArrow(std::uint32_t x, unsigned char triangle, bool available) {
  ForeColour = available ? COLOUR_BLACK : COLOUR_GREY;
  SetTextPos(x, static_cast<std::uint32_t>(ScreenLayout.ScaleY + 1));
  DrawChar(triangle);
}

}  // namespace

void DrawScale() {
  const float fullScale = FullScaleDistance();
  // Metres between neighbouring samples: TRACE_LEN samples enclose one interval fewer, so the last
  // sample lies exactly at full scale.
  const float d = fullScale / static_cast<float>(TRACE_LEN - 1);
  const int decimals = DistanceDecimals(fullScale);
  ClearScaleField(SCALE_LEFT_X);
  ClearScaleField(SCALE_RIGHT_X);
  DrawScaleValue(SCALE_LEFT_X, static_cast<float>(WindowStart) * d, decimals, 0);
  DrawScaleValue(SCALE_RIGHT_X, static_cast<float>(WindowEnd()) * d, decimals, 5);
  DrawArrow(LEFT_ARROW_X, CHAR_LEFT_TRIANGLE, WindowStart > 0);
  // Black while the window, (TRACE_COLUMNS - 1) * ZoomStep samples wide, can still move right; at
  // equality its last column already shows the last sample.
  DrawArrow(RIGHT_ARROW_X, CHAR_RIGHT_TRIANGLE,
            TRACE_LEN - 1 - (TRACE_COLUMNS - 1) * ZoomStep > WindowStart);
  SetNormalColours();
}

void ApplyZoom() {
  ApplyZoomWindow();
  DrawScale();
}
