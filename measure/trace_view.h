#pragma once

// The measuring area: waveforms turned into pixels, composed per measuring mode, and the
// overview strip of the whole waveform.

#include <cstdint>

#include "measure_model/trace_buffers.h"

// Draws the 320 columns of trace in colour, raised by offset trace units, joining each
// column to the previous one with a vertical run.
void PlotTrace(const Trace& trace, std::uint32_t colour, std::int32_t offset);

// White over the measuring area between its frame lines.
void ClearMeasuringArea();

// The two frame lines of the measuring area.
void DrawMeasuringFrame();

// Composes the measuring area for the current mode, then the marker and the cursor.
// incremental: nothing is cleared, the waveforms are drawn again over erased lines.
void DrawMeasuringArea(bool incremental);

// The overview strip: with trace nullptr its background (the visible window white), else
// every 25th sample of trace in colour. Nothing in the full-screen layout or while the
// overview is not enabled.
void DrawOverview(const Trace* trace, std::uint32_t colour);

// Back to program start (the saved long-time window).
void ResetTraceView();
