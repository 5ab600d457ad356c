/*
 * Draws the one or two wire pairs of a scenario into an in-memory cairo image and hands back its
 * pixels, or stores them as PNG. DrawScenarioPicture makes the surface, sets scale and font, and
 * calls DrawPair once per pair, each in its own strip. DrawPair first gives every element a width,
 * then walks the chain with a running x, drawing symbols and collecting the places of the fault
 * markers, which it draws last. Colour, font size and line width are state of the cairo context,
 * so they are set before the helpers that draw with them.
 */
#include "host/scenario_picture/scenario_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/cairo_fonts/cairo_fonts.h"

namespace {

constexpr double PAIR_HEIGHT = SCENARIO_PICTURE_PAIR_HEIGHT;
constexpr double WIRE_GAP = 8.0;        // between the two wires of a pair
constexpr double LEFT = 40.0;           // the socket's room
constexpr double RIGHT = 22.0;          // the far end's room
constexpr double POINT_WIDTH = 18.0;    // a joint, a resistor, coils, a tap
constexpr double SECTION_MINIMUM = 34.0;

struct Colour {
  double r, g, b;
};
const Colour INK{0.1, 0.1, 0.1};
const Colour FAULT{0.85, 0.1, 0.1};
const Colour WATER{0.15, 0.4, 0.85};
const Colour LABEL{0.35, 0.35, 0.35};

void Use(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// y is the baseline. Centring uses the advance width at the current font size, so the size has to
// be set before the call.
void Text(cairo_t* cr, const std::string& text, double x, double y, bool centred = true) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, centred ? x - extents.x_advance / 2 : x, y);
  cairo_show_text(cr, text.c_str());
}

std::string Metres(double m) {
  std::ostringstream text;
  if (m >= 10000.0) {
    text << m / 1000.0 << " km";
  } else {
    text << m << " m";
  }
  return text.str();
}

std::string CableLabel(const Cable& cable) {
  if (cable.kind != CableKind::Ideal) return CableKindName(cable.kind);
  std::ostringstream text;
  text << cable.idealImpedance << " ohm";
  return text.str();
}

// 4700 gives "4.7k" and 220 gives "220"; there is no step above k, so 1500000 becomes "1500k".
std::string Ohms(double ohms) {
  std::ostringstream text;
  if (ohms >= 1000.0) {
    text << ohms / 1000.0 << "k";
  } else {
    text << ohms;
  }
  return text.str();
}

// A small resistor between (x, y0) and (x, y1), vertical, or horizontal at y from x0 to x1.
void VerticalResistor(cairo_t* cr, double x, double y0, double y1) {
  // The box takes 6 px about the middle. Between wires 8 px apart that leaves a 1 px lead at each
  // end; with less than 6 px the leads would run into the box.
  const double mid = (y0 + y1) / 2;
  Line(cr, x, y0, x, mid - 3);
  cairo_rectangle(cr, x - 2.5, mid - 3, 5, 6);
  cairo_stroke(cr);
  Line(cr, x, mid + 3, x, y1);
}

void HorizontalResistor(cairo_t* cr, double x0, double x1, double y) {
  const double mid = (x0 + x1) / 2;
  Line(cr, x0, y, mid - 5, y);
  cairo_rectangle(cr, mid - 5, y - 2.5, 10, 5);
  cairo_stroke(cr);
  Line(cr, mid + 5, y, x1, y);
}

void DrawPair(cairo_t* cr, const PairChain& pair, const std::vector<ScenarioFault>& faults, const char* label,
              double top, bool markFaults) {
  // With top at 0 the wires lie at 26 and 34, a section's labels at 23 and 43, and the fault
  // markers between 9 and 15. A tap's label, at 51, is the lowest text.
  const double y0 = top + 26.0;  // upper wire
  const double y1 = y0 + WIRE_GAP;
  cairo_set_line_width(cr, 1.2);
  // The socket.
  Use(cr, INK);
  cairo_rectangle(cr, 4, y0 - 7, 24, WIRE_GAP + 14);
  cairo_stroke(cr);
  cairo_set_font_size(cr, 8.0);
  Text(cr, label, 16, y1 + 2.5);
  Line(cr, 28, y0, LEFT, y0);
  Line(cr, 28, y1, LEFT, y1);

  // The room of each element: points a fixed width, sections by their share of the length.
  const double metres = std::max(PairLength(pair), 1.0);
  int points = 0;
  for (const LineElement& e : pair.elements) points += IsCableLength(e) ? 0 : 1;
  // What the points leave over is shared among the sections. From 17 points on it is negative (298
  // - 306 = -8), and the sections then rest on SECTION_MINIMUM.
  const double room = SCENARIO_PICTURE_WIDTH - LEFT - RIGHT - points * POINT_WIDTH;
  std::vector<double> widths;
  double sum = 0.0;
  for (const LineElement& e : pair.elements) {
    const double w = IsCableLength(e) ? std::max(SECTION_MINIMUM, room * e.length / metres) : POINT_WIDTH;
    widths.push_back(w);
    sum += w;
  }
  // The minimum widths can push the sum past the space, so all widths are scaled to fill it.
  // Sections of 1 m and 99 m in a 100 m pair get 34 and 295.02, together 329.02; times 298 /
  // 329.02 they become about 30.8 and 267.2. The floor of 1.0 keeps an empty chain from dividing
  // by zero.
  const double stretch = (SCENARIO_PICTURE_WIDTH - LEFT - RIGHT) / std::max(sum, 1.0);
  for (double& w : widths) w *= stretch;

  const std::vector<double> positions = ElementPositions(pair);
  double x = LEFT;
  std::vector<std::pair<double, double>> faultPlaces;  // x, metres
  for (std::size_t i = 0; i < pair.elements.size(); ++i) {
    const LineElement& e = pair.elements[i];
    const double w = widths[i];
    const double mid = x + w / 2;
    Use(cr, INK);
    cairo_set_font_size(cr, 7.0);
    switch (e.kind) {
      case ElementKind::Section:
        Line(cr, x, y0, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        Use(cr, LABEL);
        Text(cr, CableLabel(e.cable), mid, y0 - 3);
        Text(cr, Metres(e.length), mid, y1 + 9);
        break;
      case ElementKind::SplitSection:
        // The wires crossed at both ends of the split.
        Line(cr, x, y0, x + 5, y1);
        Line(cr, x, y1, x + 5, y0);
        Line(cr, x + 5, y0, x + w - 5, y0);
        Line(cr, x + 5, y1, x + w - 5, y1);
        Line(cr, x + w - 5, y0, x + w, y1);
        Line(cr, x + w - 5, y1, x + w, y0);
        Use(cr, FAULT);
        Text(cr, "split", mid, y0 - 3);
        Use(cr, LABEL);
        Text(cr, Metres(e.length), mid, y1 + 9);
        break;
      case ElementKind::WetSection:
        Line(cr, x, y0, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        Use(cr, WATER);
        cairo_rectangle(cr, x, y0 + 1.5, w, WIRE_GAP - 3);
        cairo_fill(cr);
        Text(cr, "wet", mid, y0 - 3);
        Use(cr, LABEL);
        Text(cr, Metres(e.length), mid, y1 + 9);
        break;
      case ElementKind::Splice:
        Line(cr, x, y0, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        // The stroke before and the fill between the dots leave no current point, so cairo joins
        // neither dot to anything by a line.
        cairo_arc(cr, mid, y0, 2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, mid, y1, 2, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      case ElementKind::SeriesResistor:
        HorizontalResistor(cr, x, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        Use(cr, FAULT);
        Text(cr, Ohms(e.ohms), mid, y1 + 9);
        break;
      case ElementKind::ShuntFault:
        Line(cr, x, y0, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        Use(cr, FAULT);
        if (e.ohms == 0.0) {
          Line(cr, mid, y0, mid, y1);
          Text(cr, "short", mid, y1 + 9);
        } else {
          VerticalResistor(cr, mid, y0, y1);
          Text(cr, Ohms(e.ohms) + (e.breakdownVolts > 0 ? " arc" : ""), mid, y1 + 9);
        }
        break;
      case ElementKind::BridgedTap: {
        Line(cr, x, y0, x + w, y0);
        Line(cr, x, y1, x + w, y1);
        // The tap hangs below, its end open.
        Line(cr, mid - 2, y1, mid - 2, y1 + 10);
        Line(cr, mid + 2, y1, mid + 2, y1 + 10);
        Use(cr, LABEL);
        Text(cr, "tap " + Metres(e.length), mid, y1 + 17);
        break;
      }
      case ElementKind::LoadCoils:
        Line(cr, x, y1, x + w, y1);
        for (int k = 0; k < 3; ++k) {
          // y grows downward, so the arc from pi to 2 pi is the upper half circle.
          cairo_arc(cr, x + 4 + k * 5 + 2.5, y0, 2.5, M_PI, 2 * M_PI);
          cairo_stroke(cr);
        }
        Use(cr, LABEL);
        Text(cr, "coils", mid, y1 + 9);
        break;
    }
    for (const ScenarioFault& f : faults) {
      const double at = positions[i];
      // A cable length takes a fault within 0.5 m of its position, unless it is the first element.
      // A point takes one within 1 m or 2 % of the pair's length, whichever is more: 10 m on a 500
      // m pair. Load coils also take any fault beyond them.
      const bool here = IsCableLength(e) ? std::fabs(f.metres - at) < 0.5 && i > 0
                                     : std::fabs(f.metres - at) < std::max(1.0, 0.02 * metres) ||
                                           (e.kind == ElementKind::LoadCoils && f.metres >= at);
      // Each distance is marked once, at the first element that takes it. The exact comparison of
      // doubles works because the stored value is a copy of f.metres; two faults at one distance
      // share a marker.
      const bool placed = std::any_of(faultPlaces.begin(), faultPlaces.end(),
                                      [&](const auto& p) { return p.second == f.metres; });
      if (here && !placed && markFaults) faultPlaces.emplace_back(IsCableLength(e) ? x : mid, f.metres);
    }
    x += w;
  }
  // The far end.
  Use(cr, INK);
  switch (pair.farEnd) {
    case FarEnd::Open:
      break;
    case FarEnd::Short:
      Line(cr, x, y0, x, y1);
      break;
    case FarEnd::Resistance:
      Line(cr, x, y0, x + 6, y0);
      Line(cr, x, y1, x + 6, y1);
      VerticalResistor(cr, x + 6, y0, y1);
      break;
  }
  cairo_set_font_size(cr, 7.0);
  Use(cr, LABEL);
  const char* endName = pair.farEnd == FarEnd::Open ? "open" : pair.farEnd == FarEnd::Short ? "short" : "";
  Text(cr, endName, x + 10, y1 + 9);
  // A fault the chain does not place (at the far end, say) goes where its distance falls.
  if (markFaults) {
    for (const ScenarioFault& f : faults) {
      const bool placed = std::any_of(faultPlaces.begin(), faultPlaces.end(),
                                      [&](const auto& p) { return p.second == f.metres; });
      // Only a fault within 2 % of the length from the far end is put there; one that matches
      // neither an element nor the end gets no marker.
      if (!placed && std::fabs(f.metres - PairLength(pair)) < 0.02 * metres) faultPlaces.emplace_back(x, f.metres);
    }
  }
  Use(cr, FAULT);
  cairo_set_font_size(cr, 8.0);
  for (const auto& [fx, m] : faultPlaces) {
    cairo_move_to(cr, fx, y0 - 11);
    cairo_line_to(cr, fx - 3.5, y0 - 17);
    cairo_line_to(cr, fx + 3.5, y0 - 17);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The text is centred no further right than 342, which leaves 18 px for its right half when
    // the marker stands at the far end.
    Text(cr, Metres(m), std::min(fx, SCENARIO_PICTURE_WIDTH - 18.0), top + 8);
  }
}

}  // namespace

ScenarioPicture DrawScenarioPicture(const Scenario& scenario, int scale) {
  ReleaseCairoFontsAtExit();
  scale = std::clamp(scale, 1, 8);
  const int pairs = scenario.twoPairs ? 2 : 1;
  ScenarioPicture picture;
  picture.width = SCENARIO_PICTURE_WIDTH * scale;
  picture.height = static_cast<int>(PAIR_HEIGHT) * pairs * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  // From here on coordinates, line widths and font sizes are in unscaled units, so DrawPair needs
  // to know nothing of the scale.
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // On two pairs the faults are the first pair's unless it is sound.
  DrawPair(cr, scenario.line.pair1, scenario.faults, pairs == 2 ? "L1" : "TDR", 0.0, true);
  if (pairs == 2) DrawPair(cr, scenario.line.pair2, scenario.faults, "L2", PAIR_HEIGHT, true);
  // Pending drawing must be flushed before the pixel memory is read directly.
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // A cairo row may be longer than the picture's. Copying row by row packs the pixels without
  // padding, which the stride of width * 4 in WriteScenarioPicture relies on. The data belongs to
  // the surface, so the copy comes before the destroy.
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width], data + y * stride,
                static_cast<std::size_t>(picture.width) * 4);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return picture;
}

int WriteScenarioPicture(const Scenario& scenario, const std::string& path, int scale, std::string& error) {
  const ScenarioPicture picture = DrawScenarioPicture(scenario, scale);
  // The surface borrows the pixels instead of copying them, so picture has to outlive it. Writing
  // the PNG only reads them, which the const_cast counts on.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data())), CAIRO_FORMAT_ARGB32,
      picture.width, picture.height, picture.width * 4);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot be written (" + cairo_status_to_string(status) + ")";
    return 0;
  }
  return 1;
}
