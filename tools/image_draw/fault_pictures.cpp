// The waveform pictures of the help pages: the instrument on a pair with the fault, and
// under it the trace as the display shows it, each echo right below the place it comes from.
// The pictures carry no words (they serve every language); the page texts name the parts.

#include <cmath>

#include "tools/image_draw/lettering.h"
#include "tools/image_draw/pictures.h"
#include "tools/image_draw/tdr_sketch.h"

namespace {

const Lettering SymbolLettering{Face::SANS_BOLD, 10};
const Lettering SmallLettering{Face::SANS, 9};

// A break in a wire: the two ends bend away from each other.
void DrawBrokenWire(Canvas& canvas, int x, int row, int direction) {
  canvas.FillRect(x - 3, row, 7, 1, WHITE);
  canvas.Line(x - 4, row, x - 2, row + 2 * direction, BLACK);
  canvas.Line(x + 4, row, x + 2, row - 2 * direction, BLACK);
}

// Far end of a pair: the wires just stop, marked with short end posts.
void DrawFarEnd(Canvas& canvas, const PairWires& pair) {
  canvas.FillRect(pair.x1, pair.top - 1, 2, 3, BLACK);
  canvas.FillRect(pair.x1, pair.Bottom() - 1, 2, 3, BLACK);
}

void DrawJointSleeve(Canvas& canvas, int x, const PairWires& pair) {
  canvas.FrameRect(x - 5, pair.top - 4, 11, pair.gap + 9, BLACK);
  canvas.FrameRect(x - 4, pair.top - 3, 9, pair.gap + 7, BLACK);
}

// Capacitor across the pair: leads from each wire to a plate.
void DrawCapacitorAcross(Canvas& canvas, int x, const PairWires& pair) {
  const int middle = pair.Middle();
  canvas.VLine(x, pair.top, middle - 2 - pair.top, BLACK);
  canvas.VLine(x, middle + 3, pair.Bottom() - middle - 2, BLACK);
  canvas.FillRect(x - 6, middle - 2, 13, 2, BLACK);
  canvas.FillRect(x - 6, middle + 2, 13, 2, BLACK);
  canvas.FillRect(x - 1, pair.top - 1, 3, 3, BLACK);
  canvas.FillRect(x - 1, pair.Bottom() - 1, 3, 3, BLACK);
}

// Series inductor in a wire: four loops.
void DrawCoil(Canvas& canvas, int x, int row, int up) {
  canvas.FillRect(x - 1, row, 18, 1, WHITE);
  for (int k = 0; k < 4; ++k) {
    const double cx = x + 2 + 4 * k;
    for (double a = 0; a <= M_PI; a += 0.05) canvas.Set(static_cast<int>(std::lround(cx + 2 * std::cos(a))),
                                                         static_cast<int>(std::lround(row - up * 3 * std::sin(a))), BLACK);
  }
}

void DrawLoadCoil(Canvas& canvas, int x, const PairWires& pair) {
  DrawCoil(canvas, x, pair.top, 1);
  DrawCoil(canvas, x, pair.Bottom(), -1);
  // The common core between the two windings.
  canvas.HLine(x - 1, pair.Middle() - 1, 19, BLACK);
  canvas.HLine(x - 1, pair.Middle() + 1, 19, BLACK);
}

void DrawShortAcross(Canvas& canvas, int x, const PairWires& pair) {
  canvas.FillRect(x - 1, pair.top, 3, pair.gap + 1, BLACK);
  canvas.FillRect(x - 2, pair.top - 2, 5, 3, BLACK);
  canvas.FillRect(x - 2, pair.Bottom() - 1, 5, 3, BLACK);
}

// A water drop, its point upwards, about 5 x 7 pixels.
void DrawDrop(Canvas& canvas, int x, int y) {
  canvas.Set(x, y - 5, BLACK);
  canvas.FillRect(x, y - 4, 1, 2, BLACK);
  canvas.FillRect(x - 1, y - 3, 3, 2, BLACK);
  canvas.FillRect(x - 2, y - 1, 5, 2, BLACK);
  canvas.FillRect(x - 1, y + 1, 3, 1, BLACK);
}

// A vertical double arrow: the part moves to and fro.
void DrawToAndFro(Canvas& canvas, int x, int top, int bottom) {
  canvas.VLine(x, top + 2, bottom - top - 3, BLACK);
  for (int k = 0; k < 3; ++k) {
    canvas.HLine(x - k, top + k, 2 * k + 1, BLACK);
    canvas.HLine(x - k, bottom - k, 2 * k + 1, BLACK);
  }
}

void DrawFaultFreeStart(Canvas& canvas, const PairWires& pair, int instrumentTop, int instrumentHeight) {
  DrawInstrument(canvas, 0, instrumentTop, instrumentHeight, {pair.top, pair.Bottom()});
  DrawPair(canvas, pair);
}

// 101: a capacitor across the pair; its echo is a negative dip.
void DrawCapacitanceNetwork(Canvas& canvas) {
  const PairWires pair{30, 262, 8, 16};
  DrawFaultFreeStart(canvas, pair, 3, 26);
  const int fault = 150;
  DrawCapacitorAcross(canvas, fault, pair);
  DrawText(canvas, fault + 9, pair.Middle() + 4, "C", SymbolLettering, BLACK);
  DrawFarEnd(canvas, pair);
  const TracePlot plot{30, 262, 58, 34, 80};
  DrawGuide(canvas, fault, pair.Bottom() + 4, plot.baseline - 4);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) {
    return Launch(x, 32, 22) + Pulse(x, fault, 7, -14) + Pulse(x, fault + 16, 9, 3);
  });
}

// 102: joints along the pair, each with an S-shaped echo.
void DrawJoints(Canvas& canvas) {
  const PairWires pair{30, 276, 10, 10};
  DrawFaultFreeStart(canvas, pair, 3, 26);
  const int joints[] = {95, 165, 235};
  for (int x : joints) DrawJointSleeve(canvas, x, pair);
  DrawFarEnd(canvas, pair);
  const TracePlot plot{30, 276, 66, 38, 95};
  for (int x : joints) DrawGuide(canvas, x, pair.Bottom() + 7, plot.baseline - 17);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) {
    return Launch(x, 32, 26) + SShape(x, joints[0], 5, 13) + SShape(x, joints[1], 5, 10) + SShape(x, joints[2], 5, 8);
  });
}

// 103: load coils in the pair; the first coil gives a large positive hump, and behind it the
// line shows nothing more.
void DrawLoadCoils(Canvas& canvas) {
  const PairWires pair{30, 255, 9, 14};
  DrawFaultFreeStart(canvas, pair, 3, 26);
  const int coils[] = {110, 200};
  for (int x : coils) DrawLoadCoil(canvas, x, pair);
  DrawFarEnd(canvas, pair);
  const int first = coils[0];
  const TracePlot plot{30, 255, 74, 36, 86};
  DrawGuide(canvas, first, pair.Bottom() + 5, plot.baseline - 30);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 26) + Hump(x, first, 5, 45, 26); });
}

// 104: a loose contact in a joint; the long-time test draws the trace thick where the pair
// changes while it is measured.
void DrawLooseContact(Canvas& canvas) {
  const PairWires pair{30, 252, 9, 12};
  DrawFaultFreeStart(canvas, pair, 3, 24);
  const int fault = 150;
  DrawJointSleeve(canvas, fault, pair);
  // The upper wire is parted inside the joint; its end moves.
  canvas.FillRect(fault - 2, pair.top, 5, 1, WHITE);
  canvas.Line(fault - 2, pair.top, fault + 1, pair.top - 2, BLACK);
  DrawToAndFro(canvas, fault + 11, pair.top - 3, pair.Bottom() + 3);
  DrawToAndFro(canvas, fault - 11, pair.top - 3, pair.Bottom() + 3);
  DrawFarEnd(canvas, pair);
  const TracePlot plot{30, 252, 54, 30, 71};
  DrawGuide(canvas, fault, pair.Bottom() + 6, plot.baseline - 14);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 22) + Pulse(x, 250, 3, 10); });
  // The band between the lowest and the highest of many passes.
  const double width = 6, spread = 9;
  for (int x = fault - 14; x <= fault + 14; ++x) {
    const double reach = Pulse(x, fault, width, spread);
    const int top = static_cast<int>(std::lround(plot.baseline - reach));
    const int bottom = static_cast<int>(std::lround(plot.baseline + reach));
    for (int y = top; y <= bottom + 1; ++y) {
      if (y <= top + 1 || y >= bottom || (x + y) % 2 == 0) canvas.Set(x, y, BLACK);
    }
  }
}

// 105: cable Z1 joined to cable Z2, and the four echoes for Z2 much greater, greater,
// smaller and much smaller than Z1. Columns beyond 311 stay empty: the page draws the
// picture from column 8.
void DrawMismatch(Canvas& canvas) {
  const PairWires cableOne{30, 170, 16, 8};
  const PairWires cableTwo{171, 300, 13, 14};
  DrawInstrument(canvas, 0, 9, 22, {cableOne.top, cableOne.Bottom()});
  DrawPair(canvas, cableOne);
  canvas.FillRect(cableTwo.x0, cableTwo.top - 1, cableTwo.x1 - cableTwo.x0, 2, BLACK);
  canvas.FillRect(cableTwo.x0, cableTwo.Bottom(), cableTwo.x1 - cableTwo.x0, 2, BLACK);
  canvas.FillRect(170, cableTwo.top - 1, 2, cableTwo.gap + 3, BLACK);
  const char* labels[] = {"Z2 >> Z1", "Z2 > Z1", "Z2 < Z1", "Z2 << Z1"};
  const double heights[] = {10, 5, -5, -10};
  for (int i = 0; i < 4; ++i) {
    const int baseline = 46 + 21 * i;
    const TracePlot plot{30, 240, baseline, baseline - 11, baseline + 11};
    DrawBaseline(canvas, plot);
    DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 10) + Pulse(x, 171, 5, heights[i]); });
    DrawText(canvas, 252, baseline + 4, labels[i], SmallLettering, BLACK);
  }
  DrawGuide(canvas, 171, cableTwo.Bottom() + 4, 122);
}

// 106: an open pair: a positive echo, and nothing from the far end behind it.
void DrawOpenPair(Canvas& canvas) {
  const PairWires pair{30, 150, 6, 10};
  DrawFaultFreeStart(canvas, pair, 0, 22);
  const int fault = 150;
  DrawBrokenWire(canvas, fault, pair.top, 1);
  DrawBrokenWire(canvas, fault, pair.Bottom(), -1);
  DrawPair(canvas, PairWires{fault + 5, 250, pair.top, pair.gap}, true);
  DrawFarEnd(canvas, PairWires{fault + 5, 250, pair.top, pair.gap});
  const TracePlot plot{30, 252, 55, 26, 65};
  DrawGuide(canvas, fault, pair.Bottom() + 4, plot.baseline - 17);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 24) + Pulse(x, fault + 1, 4, 14); });
}

// 107: a cable with a broken metallic sheath; the leads go to the sheath and to all the
// conductors together. The break reflects like an open.
void DrawOpenSheath(Canvas& canvas) {
  const int left = 60, right = 296, sheathTop = 8, sheathBottom = 40, fault = 190;
  // Conductors, bundled at the near end to one lead.
  const int conductorRows[] = {16, 20, 24, 28, 32};
  for (int row : conductorRows) {
    canvas.HLine(left + 8, row, right - left - 8, BLACK);
    canvas.Line(left + 8, row, left - 2, 24, BLACK);
  }
  // The sheath: thick lines above and below, with the ragged break.
  canvas.FillRect(left, sheathTop, right - left, 3, BLACK);
  canvas.FillRect(left, sheathBottom - 2, right - left, 3, BLACK);
  for (int row : {sheathTop, sheathBottom - 2}) {
    canvas.FillRect(fault - 9, row, 19, 3, WHITE);
    // Ragged ends of the torn sheath.
    const int leftEnds[] = {fault - 6, fault - 9, fault - 5};
    const int rightEnds[] = {fault + 5, fault + 9, fault + 6};
    for (int k = 0; k < 3; ++k) {
      canvas.HLine(fault - 10, row + k, leftEnds[k] - fault + 11, BLACK);
      canvas.HLine(rightEnds[k], row + k, fault + 11 - rightEnds[k], BLACK);
    }
  }
  // Cable end.
  canvas.FillEllipse(right, 24, 3, 17, WHITE);
  canvas.Circle(right, 24, 2, BLACK);
  for (int row = sheathTop; row <= sheathBottom; ++row) {
    const double u = (row - 24.0) / 16.5;
    canvas.Set(right + static_cast<int>(std::lround(3 * std::sqrt(std::max(0.0, 1 - u * u)))), row, BLACK);
  }
  // The instrument: one lead to the sheath, one to the bundled conductors.
  const int terminal = DrawInstrument(canvas, 0, 10, 28, {18, 30});
  canvas.Line(terminal, 18, 40, 18, BLACK);
  canvas.Line(40, 18, 48, 9, BLACK);
  canvas.Line(48, 9, left, 9, BLACK);
  canvas.FillRect(left - 2, 7, 4, 5, BLACK);
  canvas.Line(terminal, 30, 44, 30, BLACK);
  canvas.Line(44, 30, left - 2, 24, BLACK);
  canvas.FillRect(left - 4, 22, 4, 5, BLACK);
  const TracePlot plot{30, 296, 86, 52, 99};
  DrawGuide(canvas, fault, sheathBottom + 4, plot.baseline - 20);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 32) + Pulse(x, fault + 1, 5, 16) + Pulse(x, 292, 3, 6); });
}

// 108: a short between the wires: a negative echo, nothing from the far end behind it.
void DrawShortedPair(Canvas& canvas) {
  const PairWires pair{30, 252, 8, 12};
  DrawFaultFreeStart(canvas, pair, 3, 22);
  const int fault = 150;
  DrawShortAcross(canvas, fault, pair);
  DrawFarEnd(canvas, pair);
  const TracePlot plot{30, 252, 52, 30, 80};
  DrawGuide(canvas, fault, pair.Bottom() + 4, plot.baseline - 4);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Launch(x, 32, 20) + Pulse(x, fault + 1, 4, -22); });
}

// 109: two bridge taps. Where a tap leaves the pair the echo goes down; the open end of the
// tap, drawn at its distance along the line, gives a positive echo.
void DrawBridgeTaps(Canvas& canvas) {
  const PairWires pair{30, 300, 5, 8};
  DrawFaultFreeStart(canvas, pair, 0, 20);
  DrawFarEnd(canvas, pair);
  struct Tap {
    int from;
    int end;
  };
  const Tap taps[] = {{95, 155}, {195, 250}};
  const int tapTop = 22, tapGap = 8;
  for (const Tap& tap : taps) {
    canvas.VLine(tap.from, pair.top, tapTop - pair.top + 1, BLACK);
    canvas.VLine(tap.from + 4, pair.Bottom(), tapTop + tapGap - pair.Bottom() + 1, BLACK);
    canvas.FillRect(tap.from - 1, pair.top - 1, 3, 3, BLACK);
    canvas.FillRect(tap.from + 3, pair.Bottom() - 1, 3, 3, BLACK);
    canvas.HLine(tap.from, tapTop, tap.end - tap.from, BLACK);
    canvas.HLine(tap.from + 4, tapTop + tapGap, tap.end - tap.from - 4, BLACK);
    DrawFarEnd(canvas, PairWires{tap.from, tap.end, tapTop, tapGap});
  }
  const TracePlot plot{30, 310, 58, 36, 75};
  for (const Tap& tap : taps) {
    DrawGuide(canvas, tap.from + 2, tapTop + tapGap + 4, plot.baseline - 4);
    DrawGuide(canvas, tap.end, tapTop + tapGap + 4, plot.baseline - 12);
  }
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) {
    return Launch(x, 32, 20) + Pulse(x, taps[0].from + 2, 4, -9) + Pulse(x, taps[0].end + 1, 4, 10) +
           Pulse(x, taps[1].from + 2, 4, -7) + Pulse(x, taps[1].end + 1, 4, 8) + Pulse(x, 301, 3, 6);
  });
}

// 115: a wet section: water raises the capacitance, so its beginning gives a negative and
// its end a positive echo. The page writes "Wet section" into the free space under the brace
// (columns 164..210, rows 55..77).
void DrawWetSection(Canvas& canvas) {
  const PairWires pair{30, 312, 14, 10};
  DrawFaultFreeStart(canvas, pair, 7, 24);
  DrawFarEnd(canvas, pair);
  const int start = 145, end = 222;
  // Water around the pair.
  for (int x = start + 6, k = 0; x <= end - 5; x += 8, ++k) {
    DrawDrop(canvas, x, pair.top - 4 - (k % 2) * 3);
    DrawDrop(canvas, x + 3, pair.Bottom() + 7 + (k % 2) * 3);
  }
  canvas.VLine(start, pair.top - 12, pair.gap + 26, BLACK);
  canvas.VLine(end, pair.top - 12, pair.gap + 26, BLACK);
  // Brace under the section pointing at the label.
  const int braceTop = pair.Bottom() + 16, middle = (start + end) / 2;
  canvas.Line(start, braceTop, start + 3, braceTop + 3, BLACK);
  canvas.HLine(start + 3, braceTop + 3, middle - start - 6, BLACK);
  canvas.Line(middle - 3, braceTop + 3, middle, braceTop + 6, BLACK);
  canvas.Line(middle, braceTop + 6, middle + 3, braceTop + 3, BLACK);
  canvas.HLine(middle + 3, braceTop + 3, end - middle - 6, BLACK);
  canvas.Line(end - 3, braceTop + 3, end, braceTop, BLACK);
  const TracePlot plot{30, 312, 96, 62, 108};
  DrawGuide(canvas, start, braceTop + 2, plot.baseline - 4);
  DrawGuide(canvas, end, braceTop + 2, plot.baseline - 14);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) {
    return Launch(x, 32, 30) + Pulse(x, start + 1, 5, -10) + Pulse(x, end + 1, 5, 10) + Pulse(x, 310, 2, 5);
  });
}

// 116: crosstalk between two pairs split at one joint and resplit at the next; the pulse sent
// into L1 comes back on L2 from the split and the resplit.
void DrawCrosstalk(Canvas& canvas) {
  const int rows[] = {12, 20, 32, 40};  // L1 a, L1 b, L2 a, L2 b
  const int split = 115, resplit = 225, end = 312;
  const int terminal = DrawInstrument(canvas, 0, 7, 38, {rows[0], rows[1], rows[2], rows[3]});
  DrawText(canvas, terminal + 2, rows[0] - 2, "L1", SmallLettering, BLACK);
  DrawText(canvas, terminal + 2, rows[3] + 10, "L2", SmallLettering, BLACK);
  canvas.HLine(terminal, rows[0], end - terminal, BLACK);
  canvas.HLine(terminal, rows[3], end - terminal, BLACK);
  // L1 b and L2 a change places between the split and the resplit.
  for (int from : {terminal, resplit + 4}) {
    const int to = from == terminal ? split - 4 : end;
    canvas.HLine(from, rows[1], to - from, BLACK);
    canvas.HLine(from, rows[2], to - from, BLACK);
  }
  canvas.HLine(split + 4, rows[1], resplit - split - 8, BLACK);
  canvas.HLine(split + 4, rows[2], resplit - split - 8, BLACK);
  for (int x : {split, resplit}) {
    canvas.Line(x - 4, rows[1], x + 4, rows[2], BLACK);
    canvas.Line(x - 4, rows[2], x + 4, rows[1], BLACK);
    canvas.FrameRect(x - 7, rows[0] - 4, 15, rows[3] - rows[0] + 9, BLACK);
  }
  DrawFarEnd(canvas, PairWires{terminal, end, rows[0], rows[1] - rows[0]});
  DrawFarEnd(canvas, PairWires{terminal, end, rows[2], rows[3] - rows[2]});
  // The pulse goes out on L1 and comes back on L2.
  canvas.Arrow(45, 4, split - 14, 4, BLACK, 1, 3);
  canvas.Arrow(split - 14, 47, 45, 47, BLACK, 1, 3);
  const TracePlot plot{30, 312, 74, 55, 89};
  DrawGuide(canvas, split, 50, plot.baseline - 18);
  DrawGuide(canvas, resplit, 50, plot.baseline - 4);
  DrawBaseline(canvas, plot);
  DrawTrace(canvas, plot, [&](double x) { return Pulse(x, split, 4, 14) + Pulse(x, resplit, 4, -11); });
}

}  // namespace

std::vector<PictureRecipe> FaultPictures() {
  return {
      {"101.png", 270, 81, DrawCapacitanceNetwork}, {"102.png", 282, 96, DrawJoints},
      {"103.png", 261, 87, DrawLoadCoils},         {"104.png", 260, 72, DrawLooseContact},
      {"105.png", 320, 123, DrawMismatch},          {"106.png", 260, 66, DrawOpenPair},
      {"107.png", 300, 100, DrawOpenSheath},        {"108.png", 260, 81, DrawShortedPair},
      {"109.png", 320, 76, DrawBridgeTaps},         {"115.png", 320, 109, DrawWetSection},
      {"116.png", 320, 90, DrawCrosstalk},
  };
}
