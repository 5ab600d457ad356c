/*
 * Draws the cursor and marker as vertical lines over the trace and writes their distances as
 * numbers. The sample indices Cursor and Marker, shared with the model, are turned into screen
 * columns for the lines and into metres for the read-outs. Nothing here remembers where a line was
 * drawn, so erasing recomputes the column and must run before the index or the zoom window
 * changes.
 */
#include "measure/cursor_view.h"

#include <cstdlib>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure_model/trace_buffers.h"
#include "measure/screen_layout.h"
#include "measure_model/zoom_window.h"
#include "measure/readout_format.h"

namespace {

// The values stand 64 pixels right of their labels, in a field of five 8-pixel blanks.
constexpr std::int32_t READOUT_VALUE_OFFSET = 64;
constexpr int READOUT_FIELD_BLANKS = 5;

void DrawLineAtColumn(std::int32_t column, std::uint32_t colour) {
  const std::int32_t half = ScreenLayout.TraceHalfHeight;
  // One pixel longer than the trace at both ends: a centre of 100 and a half height of 50 give 103
  // pixels, y 49 to 151.
  VLine(static_cast<std::uint32_t>(column),
        static_cast<std::uint32_t>(ScreenLayout.TraceCentreY - half - 1),
        static_cast<std::uint32_t>(2 * half + 3), colour);
}

void DrawMarkerLine(std::uint32_t colour) {
  const std::int32_t column = ColumnOfSample(Marker);
  // A negative column is no place on the screen: cast to unsigned it would become a huge x.
  if (column >= 0) DrawLineAtColumn(column, colour);
}

void DrawCursorLine(std::uint32_t colour) {
  const std::int32_t column = ColumnOfSample(Cursor);
  if (column >= 0) DrawLineAtColumn(column, colour);
}

void ClearReadoutField(std::int32_t labelX, std::int32_t labelY) {
  SetTextPos(static_cast<std::uint32_t>(labelX + READOUT_VALUE_OFFSET),
             static_cast<std::uint32_t>(labelY));
  for (int i = 0; i < READOUT_FIELD_BLANKS; ++i) DrawChar(CHAR_BLANK_8);
}

void DrawReadoutValue(std::int32_t labelX, std::int32_t labelY, float metres, int decimals) {
  char text[32];
  FormatReadoutMetres(text, sizeof text, metres, decimals, 5);
  SetTextPos(static_cast<std::uint32_t>(labelX + READOUT_VALUE_OFFSET),
             static_cast<std::uint32_t>(labelY));
  DrawString(text);
  DrawChar(CHAR_BLANK_3);
  DrawText(STR_UNIT_M);
}

}  // namespace

void DrawMarker() {
  if (MarkerShown) DrawMarkerLine(COLOUR_DARK_GREEN);
}

void DrawCursorAndMarker() {
  DrawMarker();
  // Drawn after the marker, so red wins where both share a column.
  DrawCursorLine(COLOUR_RED);
}

// Unlike DrawMarker it ignores MarkerShown, so a line still on the screen goes even when the
// marker is already hidden.
void EraseMarker() { DrawMarkerLine(COLOUR_WHITE); }

void EraseCursorAndMarker() {
  EraseMarker();
  DrawCursorLine(COLOUR_WHITE);
}

void DrawReadouts() {
  const MeasuringLayout& l = ScreenLayout;
  const float fullScale = FullScaleDistance();
  // Metres per sample step: TRACE_LEN samples have TRACE_LEN - 1 gaps, so the last index reads the
  // full scale.
  const float d = fullScale / static_cast<float>(TRACE_LEN - 1);
  const int decimals = DistanceDecimals(fullScale);
  ClearReadoutField(l.CursorLabelX, l.CursorLabelY);
  ClearReadoutField(l.MarkerLabelX, l.MarkerLabelY);
  ClearReadoutField(l.CurMarLabelX, l.CurMarLabelY);
  ForeColour = COLOUR_RED;
  DrawReadoutValue(l.CursorLabelX, l.CursorLabelY, static_cast<float>(Cursor) * d, decimals);
  // The fields were blanked above, so without a marker its distance and the difference stay empty.
  if (MarkerShown) {
    ForeColour = COLOUR_DARK_GREEN;
    DrawReadoutValue(l.MarkerLabelX, l.MarkerLabelY, static_cast<float>(Marker) * d, decimals);
    SetNormalColours();
    if (FullScreen) ForeColour = COLOUR_GREY;
    DrawReadoutValue(l.CurMarLabelX, l.CurMarLabelY,
                     static_cast<float>(std::abs(Marker - Cursor)) * d, decimals);
  }
  SetNormalColours();
}

void DrawReadoutLabels() {
  if (FullScreen) return;
  const MeasuringLayout& l = ScreenLayout;
  ForeColour = COLOUR_RED;
  SetTextPos(static_cast<std::uint32_t>(l.CursorLabelX), static_cast<std::uint32_t>(l.CursorLabelY));
  DrawText(STR_CURSOR_LABEL);
  ForeColour = COLOUR_DARK_GREEN;
  SetTextPos(static_cast<std::uint32_t>(l.MarkerLabelX), static_cast<std::uint32_t>(l.MarkerLabelY));
  DrawText(STR_MARKER_LABEL);
  ForeColour = COLOUR_BLACK;
  SetTextPos(static_cast<std::uint32_t>(l.CurMarLabelX), static_cast<std::uint32_t>(l.CurMarLabelY));
  DrawText(STR_CURSOR_MARKER_LABEL);
  SetNormalColours();
}
