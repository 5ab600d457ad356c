/*
 * Turns waveforms into pixels, in the measuring area through the zoom window and in a small strip
 * that spans the waveform at a coarse step. DrawMeasuringArea sets the order: strip background,
 * cleared area or long-time envelopes, second trace, main trace, then cursor and marker, so later
 * layers lie on top. The window, layout and trace state are shared globals read afresh on each
 * drawing. The one state kept here is the window of the last long-time drawing.
 */
#include "measure/trace_view.h"

#include <algorithm>
#include <cmath>

#include "gfx/frame_buffer.h"
#include "measure/cursor_view.h"
#include "measure_model/measuring_modes.h"
#include "measure/screen_layout.h"
#include "measure_model/zoom_window.h"
#include "params/param_ids.h"

namespace {

// The overview strip: 64 columns, every 25th sample, a frame at (6, 179).
constexpr int OVERVIEW_COLUMNS = 64;
constexpr int OVERVIEW_SAMPLE_STEP = 25;
constexpr std::int32_t OVERVIEW_LEFT = 7;
constexpr std::int32_t OVERVIEW_TOP = 180;
constexpr std::int32_t OVERVIEW_HEIGHT = 31;
constexpr std::int32_t OVERVIEW_CENTRE_Y = 195;
constexpr std::int32_t OVERVIEW_HALF_HEIGHT = 15;

// The window of the last long-time drawing: while it stays, earlier acquisitions stay.
struct SavedWindow {
  std::int32_t start = 0;
  std::int32_t step = 0;
  std::int32_t length = 0;
};
SavedWindow savedLongTimeWindow;

// Joins each column to the previous one's row with a vertical run (a one-column FillRect,
// which is what VLine draws on screen).
struct ColumnJoiner {
  // Negative until the first column, which therefore draws a single pixel. Going from row 100 to
  // row 97 fills rows 97 to 100, 4 pixels high. Each waveform needs a fresh joiner, or its first
  // column would be tied to the previous waveform's end.
  std::int32_t previous = -1;
  void Draw(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (previous < 0) previous = y;
    const std::int32_t top = std::min(previous, y);
    FillRect(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(top), 1,
             static_cast<std::uint32_t>(std::abs(y - previous) + 1), colour);
    previous = y;
  }
};

// A memory overlay has its second trace before anything is measured; L1 & L2 needs a measurement,
// and arcing needs the arc to have happened.
bool ShowsSecondTrace(std::uint32_t mode) {
  if (mode == MODE_L1_AND_L2) return TraceState != TRACE_NONE;
  if (IsMemoryOverlayMode(mode)) return true;
  if (mode == MODE_ARCING) return TraceState == TRACE_ARCED;
  return false;
}

void DrawLongTimeEnvelopes(bool incremental) {
  const SavedWindow now{WindowStart, ZoomStep, TRACE_LEN};
  // Old envelopes fit the screen only while start and step stay the same, so a moved or zoomed
  // window wipes them. With an unchanged window even a full redraw leaves them standing.
  if (now.start != savedLongTimeWindow.start || now.step != savedLongTimeWindow.step ||
      now.length != savedLongTimeWindow.length) {
    ClearMeasuringArea();
  }
  savedLongTimeWindow = now;
  PlotTrace(MinEnvelope, COLOUR_BLACK, 0);
  PlotTrace(MaxEnvelope, COLOUR_BLACK, 0);
  if (!incremental) {
    DrawOverview(&MinEnvelope, COLOUR_BLACK);
    DrawOverview(&MaxEnvelope, COLOUR_BLACK);
  }
}

}  // namespace

void PlotTrace(const Trace& trace, std::uint32_t colour, std::int32_t offset) {
  const std::int32_t half = ScreenLayout.TraceHalfHeight;
  const std::int32_t centre = ScreenLayout.TraceCentreY;
  // Example for the column limit below: with 10 samples after WindowStart and a step of 4, 10 / 4
  // + 1 gives 3 columns, at samples 0, 4 and 8 of the window.
  const std::int32_t step = ZoomStep;
  // The window invariant keeps every column inside the waveform; a broken window draws
  // only the columns that are.
  const std::int32_t columns =
      step <= 0 || WindowStart < 0 ? 0 : std::min<std::int32_t>(TRACE_COLUMNS, (TRACE_LEN - 1 - WindowStart) / step + 1);
  const std::int8_t* samples = trace.data() + WindowStart;
  ColumnJoiner joiner;
  if (FullScreen) {
    // Full screen draws samples at about 3/4 height instead of 1/2, so the offset grows by the
    // same 1.5: a sample of 100 rises 75 rows instead of 50, an offset of 10 becomes 15.
    const std::int32_t shift = static_cast<std::int32_t>(static_cast<float>(offset) * 1.5f);
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::int32_t s = samples[c * step];
      joiner.Draw(c, centre - std::clamp(s - (s >> 2) + shift, -half, half), colour);
    }
  } else {
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::int32_t s = samples[c * step];
      joiner.Draw(c, centre - std::clamp((s >> 1) + offset, -half, half), colour);
    }
  }
}

void ClearMeasuringArea() {
  const std::int32_t half = ScreenLayout.TraceHalfHeight;
  // Stops one row short of the frame lines on both sides: with centre 100 and half height 50 it
  // fills rows 49 to 151, and the lines stand at 48 and 152.
  FillRect(0, static_cast<std::uint32_t>(ScreenLayout.TraceCentreY - half - 1), SCREEN_WIDTH,
           static_cast<std::uint32_t>(2 * half + 3), COLOUR_WHITE);
}

void DrawMeasuringFrame() {
  const std::int32_t half = ScreenLayout.TraceHalfHeight;
  HLine(0, static_cast<std::uint32_t>(ScreenLayout.TraceCentreY - half - 2), SCREEN_WIDTH,
        COLOUR_BLACK);
  HLine(0, static_cast<std::uint32_t>(ScreenLayout.TraceCentreY + half + 2), SCREEN_WIDTH,
        COLOUR_BLACK);
}

void DrawMeasuringArea(bool incremental) {
  const std::uint32_t mode = CurrentMode();
  // Must come before the waveforms, because the background fills the whole strip and would cover
  // their overview lines.
  if (!incremental) DrawOverview(nullptr, 0);
  if (IsLongTimeMode(mode) && TraceState != TRACE_NONE) {
    DrawLongTimeEnvelopes(incremental);
  } else if (!incremental) {
    ClearMeasuringArea();
  }
  if (ShowsSecondTrace(mode)) {
    PlotTrace(SecondTrace, COLOUR_BLUE, SecondTraceShift);
    if (!incremental) DrawOverview(&SecondTrace, COLOUR_BLUE);
  }
  if (TraceState != TRACE_NONE) {
    PlotTrace(MainTrace, COLOUR_BLACK, 0);
    if (!incremental) DrawOverview(&MainTrace, COLOUR_BLACK);
  }
  DrawCursorAndMarker();
}

void DrawOverview(const Trace* trace, std::uint32_t colour) {
  if (FullScreen || !OverviewEnabled) return;
  if (trace == nullptr) {
    const std::int32_t a = WindowStart / OVERVIEW_SAMPLE_STEP;
    // 320 screen columns of ZoomStep samples, at 25 samples per strip column, are 64 * ZoomStep /
    // 5 strip columns. WindowStart 250 with step 1 gives a = 10 and b = 22.
    const std::int32_t b = static_cast<std::int32_t>(static_cast<float>(a) +
                                                     64.0f * static_cast<float>(ZoomStep) / 5.0f);
    FrameRect(OVERVIEW_LEFT - 1, OVERVIEW_TOP - 1, OVERVIEW_COLUMNS + 2, OVERVIEW_HEIGHT + 2,
              COLOUR_BLACK);
    // Columns a..b white, the others grey: three rectangles instead of 64 columns.
    const std::int32_t firstWhite = std::clamp(a, 0, OVERVIEW_COLUMNS);
    // The lower bound firstWhite keeps the three ranges in order, without overlap, when the window
    // reaches past the strip.
    const std::int32_t endWhite = std::clamp(b + 1, firstWhite, OVERVIEW_COLUMNS);
    const auto fillColumns = [](std::int32_t from, std::int32_t to, std::uint32_t colour) {
      if (to > from) {
        FillRect(static_cast<std::uint32_t>(OVERVIEW_LEFT + from), OVERVIEW_TOP,
                 static_cast<std::uint32_t>(to - from), OVERVIEW_HEIGHT, colour);
      }
    };
    fillColumns(0, firstWhite, COLOUR_GREY);
    fillColumns(firstWhite, endWhite, COLOUR_WHITE);
    fillColumns(endWhite, OVERVIEW_COLUMNS, COLOUR_GREY);
    return;
  }
  ColumnJoiner joiner;
  for (std::int32_t k = 0; k < OVERVIEW_COLUMNS; ++k) {
    // Dividing by 8 brings samples to -16..15; the clamp trims -16 so that the line stays within
    // rows 180 to 210 of the strip.
    const std::int32_t s = std::clamp((*trace)[OVERVIEW_SAMPLE_STEP * k] >> 3,
                                      -OVERVIEW_HALF_HEIGHT, OVERVIEW_HALF_HEIGHT);
    joiner.Draw(OVERVIEW_LEFT + k, OVERVIEW_CENTRE_Y - s, colour);
  }
}

// The zeroed length cannot match TRACE_LEN, so the next long-time drawing clears the area first.
void ResetTraceView() { savedLongTimeWindow = SavedWindow{}; }
