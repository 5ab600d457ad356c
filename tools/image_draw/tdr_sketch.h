#pragma once

// The common parts of the waveform pictures: the instrument, the pair it is connected to,
// and the reflection trace drawn as the instrument's display shows it, the fault in the
// cable standing right above its echo in the trace.

#include <functional>
#include <vector>

#include "tools/image_draw/canvas.h"

// A pair of wires between x0 and x1; 'top' is the upper wire, 'gap' the distance to the lower.
struct PairWires {
  int x0;
  int x1;
  int top;
  int gap;
  int Bottom() const { return top + gap; }
  int Middle() const { return top + gap / 2; }
};

// The instrument as a small box with its display, its terminals on the right at the rows
// of the wires. Returns the column of the terminals.
int DrawInstrument(Canvas& canvas, int x, int top, int height, const std::vector<int>& terminalRows);
void DrawPair(Canvas& canvas, const PairWires& pair, bool dashed = false);

// The shape of a trace: a sum of pulses in pixels above the baseline.
using TraceShape = std::function<double(double x)>;
double Pulse(double x, double at, double width, double height);
// Down first, then up for a positive height (the S of a joint).
double SShape(double x, double at, double width, double height);
// A sudden rise at 'at' that dies away slowly: the hump behind a load coil.
double Hump(double x, double at, double rise, double decay, double height);
// The launch pulse at the start of the trace.
double Launch(double x, double at, double height);

struct TracePlot {
  int x0;
  int x1;
  int baseline;
  int top;     // the trace is cut above this row
  int bottom;  // and below this one
};
void DrawTrace(Canvas& canvas, const TracePlot& plot, const TraceShape& shape, int thickness = 2);
void DrawBaseline(Canvas& canvas, const TracePlot& plot);
// A dotted guide from a fault down to its echo.
void DrawGuide(Canvas& canvas, int x, int y0, int y1);
