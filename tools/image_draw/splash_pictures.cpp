// The two pictures of the start-up sequence: the maker's emblem with its caption, and the
// product name with the contact line, which is drawn over the emblem picture's lower part.

#include <cmath>

#include "tools/image_draw/lettering.h"
#include "tools/image_draw/pictures.h"

namespace {

// A black disc with a white ring; on it, in white, a cable pair with a fault and above it
// the pulse that runs out and the echo coming back from the fault.
void DrawEmblem(Canvas& canvas, int cx, int cy, int r) {
  canvas.FillCircle(cx, cy, r, BLACK);
  canvas.Circle(cx, cy, r - 5, WHITE, 2);
  const int left = cx - r + 14, right = cx + r - 14;
  const int base = cy + 6;
  const int fault = cx + 18;
  std::vector<Point> trace;
  for (double x = left; x <= right; x += 0.5) {
    const double t = x - (left + 6);
    double y = 0;
    if (t > 0) y += 36 * (1 - std::exp(-t / 1.2)) * std::exp(-t / 5.0) / 0.6;
    const double u = (x - fault) / 5.0;
    y += 17 * std::exp(-u * u);
    trace.push_back({x, base - y});
  }
  canvas.Polyline(trace, WHITE, 3);
  canvas.FillRect(left, cy + 17, right - left, 3, WHITE);
  canvas.FillRect(left, cy + 25, right - left, 3, WHITE);
  canvas.FillRect(fault - 2, cy + 15, 5, 15, WHITE);
}

// Rows 174 and below are covered by the product picture.
void DrawMakerPicture(Canvas& canvas) {
  DrawEmblem(canvas, 160, 68, 56);
  DrawText(canvas, 160, 148, "CABLE FAULT LOCATION", Lettering{Face::SANS_BOLD, 16}, BLACK, Align::CENTRE);
  DrawText(canvas, 160, 166, "time domain reflectometry", Lettering{Face::SANS, 12}, BLACK, Align::CENTRE);
}

void DrawProductPicture(Canvas& canvas) {
  canvas.FillRect(20, 1, 280, 2, BLACK);
  DrawText(canvas, 160, 41, "VELKARO", Lettering{Face::SANS_BOLD, 40}, BLACK, Align::CENTRE);
  DrawText(canvas, 160, 60, "Demonstration software - measurement simulated", Lettering{Face::SANS, 11}, BLACK,
           Align::CENTRE);
}

}  // namespace

std::vector<PictureRecipe> SplashPictures() {
  return {
      {"splash1.png", 320, 240, DrawMakerPicture},
      {"splash2.png", 320, 66, DrawProductPicture},
  };
}
