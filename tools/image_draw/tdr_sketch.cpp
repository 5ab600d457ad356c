/*
 * Draws the parts of a reflection sketch in black. The shape functions return heights in pixels
 * above the baseline and can be added together; DrawTrace samples such a sum and turns it into
 * rows, which count downwards.
 */
#include "tools/image_draw/tdr_sketch.h"

#include <algorithm>
#include <cmath>

// The keys appear only from a height of 22; in a lower box the display leaves no room for them.
int DrawInstrument(Canvas& canvas, int x, int top, int height, const std::vector<int>& terminalRows) {
  const int width = 28;
  canvas.FrameRect(x, top, width, height, BLACK, 2);
  // The display with a pulse on it.
  const int sx = x + 5, sy = top + 5, sw = 14, sh = std::min(10, height - 10);
  canvas.FrameRect(sx, sy, sw, sh, BLACK);
  const int base = sy + sh - 3;
  canvas.HLine(sx + 2, base, sw - 4, BLACK);
  canvas.VLine(sx + 4, sy + 2, base - sy - 2, BLACK);
  canvas.VLine(sx + 9, base - 3, 3, BLACK);
  // Keys under the display.
  for (int k = 0; k < 3 && sy + sh + 4 < top + height - 2; ++k) canvas.FillRect(sx + 1 + 5 * k, sy + sh + 3, 3, 2, BLACK);
  const int terminal = x + width;
  for (int row : terminalRows) {
    canvas.FillRect(terminal - 1, row - 1, 4, 3, BLACK);
  }
  // The last column of the terminal tabs, which stick out of the box.
  return terminal + 2;
}

void DrawPair(Canvas& canvas, const PairWires& pair, bool dashed) {
  for (int row : {pair.top, pair.Bottom()}) {
    if (dashed) {
      canvas.DashedLine(pair.x0, row, pair.x1, row, BLACK, 4, 3);
    } else {
      // HLine takes a length, so + 1 includes column x1.
      canvas.HLine(pair.x0, row, pair.x1 - pair.x0 + 1, BLACK);
    }
  }
}

double Pulse(double x, double at, double width, double height) {
  const double u = (x - at) / width;
  return height * std::exp(-u * u);
}

// 0.4289 is the maximum of u e^(-u^2), at u = 0.707, so the swings reach exactly -height and
// +height, 0.707 width either side of 'at'.
double SShape(double x, double at, double width, double height) {
  const double u = (x - at) / width;
  return height / 0.4289 * u * std::exp(-u * u);
}

// The fixed 0.8 makes the peak equal height when decay is about 17 times rise; at ten times it
// reaches about 0.89 of it.
double Hump(double x, double at, double rise, double decay, double height) {
  if (x < at) return 0;
  const double t = x - at;
  return height * (1 - std::exp(-t / rise)) * std::exp(-t / decay) / 0.8;
}

// Peaks about 1.2 columns after 'at', at roughly 0.95 of height.
double Launch(double x, double at, double height) {
  if (x < at) return 0;
  const double t = x - at;
  // Steep front, short tail.
  return height * (1 - std::exp(-t / 0.8)) * std::exp(-t / 3.0) / 0.55;
}

void DrawTrace(Canvas& canvas, const TracePlot& plot, const TraceShape& shape, int thickness) {
  std::vector<Point> points;
  for (double x = plot.x0; x <= plot.x1; x += 0.5) {
    double y = plot.baseline - shape(x);
    // An excess becomes a flat line at the limit: baseline 100, shape 50 and top 60 give row 60.
    y = std::clamp(y, static_cast<double>(plot.top), static_cast<double>(plot.bottom));
    points.push_back({x, y});
  }
  canvas.Polyline(points, BLACK, thickness);
}

void DrawBaseline(Canvas& canvas, const TracePlot& plot) {
  canvas.DashedLine(plot.x0, plot.baseline, plot.x1, plot.baseline, BLACK, 1, 3);
}

void DrawGuide(Canvas& canvas, int x, int y0, int y1) { canvas.DashedLine(x, y0, x, y1, BLACK, 1, 2); }
