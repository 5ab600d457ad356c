// The 4-bit pictures: the two warning triangles and the connection diagram.

#include <cmath>

#include "tools/image_draw/lettering.h"
#include "tools/image_draw/pictures.h"

namespace {

void DrawWarningTriangle(Canvas& canvas) {
  const std::vector<Point> outer{{19.5, 0}, {39.5, 29.5}, {-0.5, 29.5}};
  const std::vector<Point> inner{{19.5, 5}, {35.2, 27.3}, {3.8, 27.3}};
  canvas.FillPolygon(outer, BLACK);
  canvas.FillPolygon(inner, YELLOW);
}

void DrawExclamationTriangle(Canvas& canvas) {
  DrawWarningTriangle(canvas);
  canvas.FillPolygon({{18, 10}, {22, 10}, {21, 20}, {19, 20}}, BLACK);
  canvas.FillRect(18, 22, 4, 3, BLACK);
}

void DrawLightningTriangle(Canvas& canvas) {
  DrawWarningTriangle(canvas);
  canvas.FillPolygon({{22, 8}, {15, 19}, {19.5, 19}, {16, 26}, {25, 15}, {20.5, 15}, {24, 8}}, BLACK);
}

// A 4 mm socket of the terminal panel.
void DrawSocket(Canvas& canvas, int cx, int cy, Colour ring) {
  canvas.FillCircle(cx, cy, 7, ring);
  canvas.FillCircle(cx, cy, 4, BLACK);
  canvas.FillCircle(cx, cy, 1.5, GREY);
}

void DrawEarthSymbol(Canvas& canvas, int cx, int top, Colour c) {
  canvas.FillRect(cx - 1, top, 2, 6, c);
  canvas.FillRect(cx - 9, top + 6, 18, 2, c);
  canvas.FillRect(cx - 6, top + 10, 12, 2, c);
  canvas.FillRect(cx - 3, top + 14, 6, 2, c);
}

// A test lead: a thick cable along the points, ending in a clip.
void DrawLead(Canvas& canvas, const std::vector<Point>& points, Colour c) {
  canvas.Polyline(points, BLACK, 5);
  canvas.Polyline(points, c, 3);
}

void DrawClip(Canvas& canvas, double x, double y, Colour c) {
  canvas.FillPolygon({{x - 6, y - 4}, {x + 5, y - 2}, {x + 5, y + 2}, {x - 6, y + 4}}, BLACK);
  canvas.FillPolygon({{x - 5, y - 3}, {x + 4, y - 1}, {x + 4, y + 1}, {x - 5, y + 3}}, c);
  canvas.Line(x + 4, y - 2, x + 9, y - 1, BLACK, 1);
  canvas.Line(x + 4, y + 2, x + 9, y + 1, BLACK, 1);
}

// The page writes "Station Ground" at the top from column 152 and, in red, "Faulty core"
// at column 188, row 52; those places are left free.
void DrawConnectionDiagram(Canvas& canvas) {
  const Lettering label{Face::SANS_BOLD, 10};
  // Terminal panel of the instrument.
  canvas.FillRect(2, 16, 92, 150, BLACK);
  canvas.FillRect(4, 18, 88, 146, GREY);
  canvas.FillRect(8, 22, 80, 14, NAVY);
  DrawText(canvas, 48, 33, "VELKARO", Lettering{Face::SANS_BOLD, 9}, WHITE, Align::CENTRE);
  struct Socket {
    int row;
    Colour ring;
    const char* name;
  };
  const Socket sockets[] = {{52, GREEN, ""}, {92, RED, "HV"}, {132, BLACK, "0"}};
  for (const Socket& s : sockets) {
    DrawSocket(canvas, 70, s.row, s.ring);
    if (*s.name) DrawText(canvas, 34, s.row + 4, s.name, label, WHITE, Align::CENTRE);
  }
  DrawEarthSymbol(canvas, 34, sockets[0].row - 8, WHITE);
  // High-voltage warning beside the HV socket.
  canvas.FillPolygon({{34, 100}, {42, 113}, {26, 113}}, BLACK);
  canvas.FillPolygon({{34, 103}, {40, 112}, {28, 112}}, YELLOW);
  canvas.Line(35, 104, 33, 108, BLACK);
  canvas.Line(33, 108, 35, 108, BLACK);
  canvas.Line(35, 108, 33, 111, BLACK);

  // The cable comes in from the right; its cores are fanned out at the cut end.
  const int cableLeft = 262, cableTop = 100, cableBottom = 132;
  canvas.FillRect(cableLeft, cableTop, 316 - cableLeft, cableBottom - cableTop, BLACK);
  canvas.FillRect(cableLeft + 2, cableTop + 2, 316 - cableLeft - 2, cableBottom - cableTop - 4, GREY);
  canvas.FillRect(cableLeft - 6, cableTop + 4, 8, cableBottom - cableTop - 8, OLIVE);  // the sheath
  canvas.FrameRect(cableLeft - 6, cableTop + 4, 8, cableBottom - cableTop - 8, BLACK);
  struct Core {
    double endX, endY;
    Colour c;
  };
  const Core cores[] = {{236, 104, BLUE}, {230, 112, YELLOW}, {228, 122, WHITE}, {232, 130, GREEN}, {238, 138, CYAN}};
  for (int i = 0; i < 5; ++i) {
    const double fromY = cableTop + 7 + 4.5 * i;
    canvas.Line(cableLeft - 6, fromY, cores[i].endX, cores[i].endY, BLACK, 4);
    canvas.Line(cableLeft - 6, fromY, cores[i].endX, cores[i].endY, cores[i].c, 2);
    canvas.FillRect(static_cast<int>(cores[i].endX) - 3, static_cast<int>(cores[i].endY) - 1, 3, 2, OLIVE);
  }
  // The faulty core, red, led up towards its label.
  const std::vector<Point> faulty{{cableLeft - 6, cableTop + 5}, {240, 90}, {226, 72}};
  canvas.Polyline(faulty, BLACK, 4);
  canvas.Polyline(faulty, RED, 2);

  // Station ground: the earth bar under its label.
  const int groundX = 190;
  canvas.FillRect(150, 15, 80, 5, BLACK);
  canvas.FillRect(151, 16, 78, 3, GREEN);
  for (int x = 152; x < 229; x += 6) canvas.FillRect(x, 16, 3, 3, YELLOW);
  DrawEarthSymbol(canvas, groundX, 20, BLACK);

  // Leads: green from the protective earth socket to the station ground, red high-voltage
  // lead to the faulty core, black lead to the sheath. Right of the "Faulty core" label
  // nothing is drawn: in other languages the label is longer.
  DrawLead(canvas, {{77, 52}, {112, 52}, {138, 26}, {152, 24}}, GREEN);
  DrawClip(canvas, 156, 23, GREEN);
  DrawLead(canvas, {{77, 92}, {140, 92}, {190, 76}, {210, 72}}, RED);
  DrawClip(canvas, 216, 71, RED);
  DrawLead(canvas, {{77, 132}, {140, 132}, {190, 152}, {248, 152}, {254, 136}}, BLACK);
  DrawClip(canvas, 252, 132, BLACK);
}

}  // namespace

std::vector<PictureRecipe> ColourPictures() {
  return {
      {"120.png", 40, 30, DrawExclamationTriangle},
      {"121.png", 40, 30, DrawLightningTriangle},
      {"122.png", 316, 172, DrawConnectionDiagram},
  };
}
